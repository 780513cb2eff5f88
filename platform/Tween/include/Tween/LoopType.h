#pragma once

namespace Tween {

// How a looping tween starts its next pass.
enum class LoopType {
    Restart,  // from the start again
    Yoyo      // back and forth: every second pass plays backwards
};

}  // namespace Tween
