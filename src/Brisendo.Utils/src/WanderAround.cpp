/*
 * Adds noise to a centre pose each frame while working and writes the sum to the transform.
 * LateUpdate keeps the pose it last wrote; if the transform no longer matches it, the centre is
 * worked out anew so that centre plus current noise equals the pose found. Initialise sets the
 * centre the same way, so the object does not jump at the start.
 */
#include <Brisendo.Utils/WanderAround.h>
#include <Engine/Mathf.h>
#include <Engine/Random.h>
#include <Engine/Runtime.h>
#include <Engine/Transform.h>

#include <cmath>

namespace Brisendo::Utils {
namespace {

constexpr float kNoiseRowX = 0.f;
constexpr float kNoiseRowY = 5.f;
constexpr float kNoiseRowZ = 10.f;

float Now() { return Engine::GetTime().time; }

bool SamePosition(Engine::Vector3 a, Engine::Vector3 b) {
    const Engine::Vector3 d = a - b;
    // Compares the squared distance, so moves under about 0.00001 units count as rounding.
    return glm::dot(d, d) < 1e-10f;
}

// Euler angles read back from a rotation need not be the ones written (another branch of the same
// rotation, rounding), so rotations are compared, not angles.
bool SameRotation(const Engine::Quaternion& a, const Engine::Quaternion& b) {
    // q and -q are the same rotation, hence the absolute value.
    return std::abs(glm::dot(a, b)) > 0.999999f;
}

}  // namespace

void WanderAround::Awake() { Initialise(); }

void WanderAround::StartWandering() {
    Initialise();
    isWorking = true;
}

void WanderAround::OnDestroy() { isWorking = false; }

void WanderAround::Initialise() {
    // Set before the Noise calls below, which read it; different offsets keep objects from
    // drifting in step.
    offset_ = Engine::Random::value() * 1000.f;
    const float now = Now();
    Engine::Transform& t = transform();
    startPosition_ = t.localPosition() - Noise(TranslateAmplitude, now);
    startAngles_ = t.localEulerAngles() - Noise(RotateAmplitude, now);
    lastPosition_ = t.localPosition();
    lastAngles_ = t.localEulerAngles();
}

Engine::Vector3 WanderAround::Noise(Engine::Vector3 amplitude, float time) const {
    const float x = time * TimeScale + offset_;
    return {amplitude.x * (1.f - 2.f * Engine::Mathf::PerlinNoise(x, kNoiseRowX)),
            amplitude.y * (1.f - 2.f * Engine::Mathf::PerlinNoise(x, kNoiseRowY)),
            amplitude.z * (1.f - 2.f * Engine::Mathf::PerlinNoise(x, kNoiseRowZ))};
}

void WanderAround::LateUpdate() {
    if (!isWorking) return;
    const float now = Now();
    Engine::Transform& t = transform();

    const Engine::Vector3 translate = Noise(TranslateAmplitude, now);
    // With centre 1 and noise 0.1 the last write was 1.1; found at 3 with noise 0.15 now, the
    // centre becomes 2.85 and the object stays at 3.
    if (!SamePosition(t.localPosition(), lastPosition_)) startPosition_ = t.localPosition() - translate;
    lastPosition_ = startPosition_ + translate;
    t.SetLocalPosition(lastPosition_);

    const Engine::Vector3 rotate = Noise(RotateAmplitude, now);
    if (!SameRotation(t.localRotation(), Engine::FromEulerDegrees(lastAngles_))) {
        startAngles_ = t.localEulerAngles() - rotate;
    }
    lastAngles_ = startAngles_ + rotate;
    t.SetLocalEulerAngles(lastAngles_);
}

}  // namespace Brisendo::Utils
