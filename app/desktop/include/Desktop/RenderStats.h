#pragma once

namespace Desktop {

// What the last frame sent to the graphics driver.
struct RenderStats {
    int drawCalls = 0;
    int meshInstances = 0;
    int particles = 0;
    int uiQuads = 0;
};

}  // namespace Desktop
