#pragma once

#include <Engine/Runtime.h>
#include <Engine/Scene.h>
#include <Engine/SceneObject.h>
#include <Tween/Tween.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TweenTests {

// Frame steps that are exact in binary, so that times add up without rounding.
constexpr float kStep = 0.125f;

class TweenTest : public ::testing::Test {
protected:
    void Frames(int count, float step = kStep) {
        for (int i = 0; i < count; ++i) runtime.RunFrame(step);
    }
    // Runs frames until `seconds` have passed (seconds should be a whole number of steps).
    void Seconds(float seconds, float step = kStep) { Frames(static_cast<int>(seconds / step + 0.5f), step); }

    Engine::SceneObject& MakeObject(const std::string& name = "Object") {
        return runtime.scenes().persistentScene().CreateObject(name);
    }

    Engine::Runtime runtime;
};

inline void ExpectNear(Engine::Vector3 actual, Engine::Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace TweenTests
