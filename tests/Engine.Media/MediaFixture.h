/*
 * Gives a media test its own engine runtime, helpers that create objects and run fixed 1/60 s
 * frames, and a record of the Warning and Exception messages logged while it lives.
 */
#pragma once

#include <Engine/Log.h>
#include <Engine/Runtime.h>
#include <Engine/SceneObject.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine::MediaTesting {

inline constexpr float kFrame = 1.f / 60.f;

// A fresh engine per test, objects in its persistent scene, and the warnings and exceptions logged
// meanwhile.
class MediaFixture : public ::testing::Test {
protected:
    MediaFixture() {
        Log::SetConsole(false);
        listener_ = Log::AddListener([this](LogLevel level, const std::string& message) {
            if (level == LogLevel::Warning) warnings.push_back(message);
            if (level == LogLevel::Exception) exceptions.push_back(message);
        });
    }
    ~MediaFixture() override {
        // The callback writes to warnings and exceptions through this, and both vectors are
        // destroyed before runtime. Unless it is removed here, a message logged during the
        // runtime's teardown would be pushed into a dead vector.
        Log::RemoveListener(listener_);
        Log::SetConsole(true);
    }

    SceneObject& NewObject(const std::string& name) { return runtime.scenes().persistentScene().CreateObject(name); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) runtime.RunFrame(kFrame);
    }

    Runtime runtime;
    std::vector<std::string> warnings;
    std::vector<std::string> exceptions;

private:
    int listener_ = 0;
};

}  // namespace Engine::MediaTesting
