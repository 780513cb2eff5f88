/*
 * Gives physics tests a runtime of their own, short ways to put colliders into its persistent
 * scene, and a way to advance it by whole physics steps. Objects are placed first and shaped
 * after; the helpers return references, so a test can go on configuring what it made or reach the
 * object through its collider.
 */
#pragma once

#include <Engine/Physics/BoxCollider.h>
#include <Engine/Physics/CapsuleCollider.h>
#include <Engine/Physics/Physics.h>
#include <Engine/Physics/Rigidbody.h>
#include <Engine/Physics/SphereCollider.h>
#include <Engine/Physics/World.h>
#include <Engine/Runtime.h>
#include <Engine/Scene.h>
#include <Engine/SceneObject.h>
#include <gtest/gtest.h>

#include <string>

namespace PhysicsTesting {

using namespace Engine;

inline void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}

struct PhysicsTest : ::testing::Test {
    Runtime runtime;
    // Initialised from runtime, so it must stay declared after it.
    Scene& scene = runtime.scenes().persistentScene();

    SceneObject& Object(const std::string& name, Vector3 position = Vector3(0.f)) {
        SceneObject& o = scene.CreateObject(name);
        o.transform().SetPosition(position);
        return o;
    }
    BoxCollider& Box(const std::string& name, Vector3 position, Vector3 size, Vector3 euler = Vector3(0.f)) {
        SceneObject& o = Object(name, position);
        // The turn is about the object's own position, so the box stays centred on it.
        o.transform().SetLocalEulerAngles(euler);
        auto& box = o.AddComponent<BoxCollider>();
        box.SetSize(size);
        return box;
    }
    SphereCollider& Sphere(const std::string& name, Vector3 position, float radius) {
        auto& sphere = Object(name, position).AddComponent<SphereCollider>();
        sphere.SetRadius(radius);
        return sphere;
    }
    // Frames as long as the fixed step, so that every frame runs exactly one physics step.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) runtime.RunFrame(runtime.time().fixedDeltaTime);
    }
};

}  // namespace PhysicsTesting
