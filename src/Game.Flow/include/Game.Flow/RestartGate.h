#pragma once

namespace Game::Flow {

// Lets one restart run at a time. A restart is under way from its RestartGame until the new gameplay
// scene is active; a RestartGame meanwhile would unload what the first one is loading (or, one frame
// later, the scene that is active while none is: "Loader"), so it is ignored with a warning.
class RestartGate {
public:
    // True when a restart may begin (it is then under way); false, with a warning, otherwise.
    bool TryBegin();
    // The new gameplay scene is active (or its switch has stopped): the next RestartGame may run.
    void End() { underWay_ = false; }
    bool underWay() const { return underWay_; }

private:
    bool underWay_ = false;
};

}  // namespace Game::Flow
