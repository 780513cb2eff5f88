/*
 * Draws the meshes and particles of a scene with OpenGL instancing. Prepare sorts the enabled mesh
 * renderers into groups, lays their instances end to end in one array, and works out the sun's
 * matrix and the particles' world positions. Draw uploads that array, renders the shadow casters'
 * depth from the sun, then draws the groups lit, opaque before see-through, and the particles
 * last. Both passes read the same instance buffer through offsets that Prepare stored in the
 * groups, so each Draw relies on the Prepare before it.
 */
#include "SceneRenderer.h"

#include <Desktop/RenderStats.h>
#include <Engine/Camera.h>
#include <Engine/Particles/ParticleSystem.h>
#include <Engine/Particles/ParticleSystemRenderer.h>
#include <Engine/Rendering/Lighting.h>
#include <Engine/Resources.h>
#include <Engine/Runtime.h>
#include <Engine/SceneObject.h>
#include <Engine/Transform.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <cstddef>

namespace Desktop {
namespace {

// 1024 texels across the 60 m square below is some 6 cm a texel, finer than the 3×3 filter's blur
// shows at a phone's size; a software rasterizer clears, fills and samples a quarter of what 2048
// would cost, and holds a quarter of the memory (the depth texture and the rasterizer's copy of it).
constexpr int kShadowMapSize = 1024;
// The sun's shadows cover a square this far around the point the camera looks at, which holds the
// character and what is near it; the distant city is lit without them.
constexpr float kShadowRadius = 30.f;
// The shadowed square is centred this far ahead of the camera, not on the camera itself, so less
// of it is spent on what lies behind.
constexpr float kShadowFocusDistance = 15.f;
// Groups not drawn for this many frames are dropped, so pictures and meshes that come and go do not pile up.
constexpr long kKeepUnusedBatches = 300;
// Where the lit and depth programs read each instance: its model matrix (four columns), then its
// surface colour and the light it gives off.
constexpr GLuint kModelAttribute = 3;
// A mat4 attribute takes four locations in a row, here 3 to 6, so the colour comes at 7. The
// numbers must match the layout lines in the shaders.
constexpr GLuint kColorAttribute = 7;
// This must stay the highest of the instance locations: the constructor enables everything from
// kModelAttribute up to it.
constexpr GLuint kEmissionAttribute = 8;

// Only the material's colour decides: alpha 1 is opaque and 0.99 is blended. The alpha of its
// picture is not looked at.
bool IsBlended(const Engine::Material& material) { return material.color.a < 1.f; }

// Normals go through the inverse transpose of the model matrix, which keeps them at right angles
// to surfaces that are scaled unevenly. Colour and emission are flat because they are the same for
// a whole instance and need no interpolation.
const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec3 aEmission;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
out vec3 vNormal;
out vec2 vUv;
out vec4 vLightPosition;
flat out vec4 vColor;
flat out vec3 vEmission;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vNormal = transpose(inverse(mat3(aModel))) * aNormal;
    vUv = aUv;
    vColor = aColor;
    vEmission = aEmission;
    vLightPosition = uLightViewProjection * world;
    gl_Position = uViewProjection * world;
}
)";

// The light direction is the way the light travels, hence the minus sign, and is taken to have
// length 1. Points outside the shadow map count as lit. The bias grows as the surface turns from
// the sun, against false self-shadowing: facing 1 gives 0.0008 and facing 0.5 gives 0.00125. Nine
// comparisons are averaged: with 3 of 9 lit, the sun's share is 0.35 + 0.65 * 3 / 9, about 0.57.
// Emission is added after the light, so it also shows in the dark.
const char* kLitFragment = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in vec4 vLightPosition;
flat in vec4 vColor;
flat in vec3 vEmission;
uniform vec3 uAmbient;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform int uHasLight;
uniform int uHasTexture;
uniform int uHasShadows;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
out vec4 fragColor;
void main() {
    vec4 base = vColor;
    if (uHasTexture == 1) base *= texture(uTexture, vUv);
    vec3 light = uAmbient;
    if (uHasLight == 1) {
        vec3 n = normalize(vNormal);
        float facing = max(dot(n, -uLightDirection), 0.0);
        float lit = 1.0;
        if (uHasShadows == 1 && facing > 0.0) {
            vec3 p = vLightPosition.xyz / vLightPosition.w * 0.5 + 0.5;
            if (p.z <= 1.0 && all(greaterThanEqual(p.xy, vec2(0.0))) && all(lessThanEqual(p.xy, vec2(1.0)))) {
                float bias = max(0.0025 * (1.0 - facing), 0.0008);
                vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
                lit = 0.0;
                for (int x = -1; x <= 1; ++x)
                    for (int y = -1; y <= 1; ++y)
                        lit += texture(uShadowMap, vec3(p.xy + vec2(x, y) * texel, p.z - bias));
                // Shade, not night: skylight still reaches what the sun does not.
                lit = 0.35 + 0.65 * lit / 9.0;
            }
        }
        light += uLightColor * facing * lit;
    }
    fragColor = vec4(base.rgb * light + vEmission, base.a);
}
)";

// Uses the same locations for position and model matrix as the lit program, so the shadow pass can
// draw with the same vertex arrays.
const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 aModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * aModel * vec4(aPosition, 1.0); }
)";

// Nothing to compute: the depth is written without the fragment shader's help, and the shadow
// framebuffer has no colour.
const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// Spreads the quad along the camera's own right and up directions, so each particle faces the
// viewer. Corners lie at 0.5 from the centre on both axes, which makes the w of aPositionSize the
// full side length.
const char* kParticleVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aPositionSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vec3 world = aPositionSize.xyz + (uRight * aCorner.x + uUp * aCorner.y) * aPositionSize.w;
    vCorner = aCorner;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

const char* kParticleFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
    // A soft round spot in the quad.
    float r = length(vCorner) * 2.0;
    float alpha = vColor.a * clamp(1.0 - r, 0.0, 1.0) * 1.6;
    if (alpha <= 0.0) discard;
    fragColor = vec4(vColor.rgb, min(alpha, 1.0));
}
)";

// Writes to the program in use, so glUseProgram comes first. glm stores matrices by column as
// OpenGL expects, so nothing is transposed.
void SetMatrix(GLint location, const Engine::Matrix4& m) { glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(m)); }

// Builds a box along the sun's rays around a point ahead of the camera. The eye stands 120 back
// against the light and the far plane is at 240, so the focus lies in the middle and tall casters
// towards the sun are still inside. These distances hold for a direction of length 1.
Engine::Matrix4 LightViewProjection(const Engine::Camera& camera, Engine::Vector3 direction) {
    const Engine::Transform& eye = camera.transform();
    const Engine::Vector3 focus = eye.position() + eye.forward() * kShadowFocusDistance;
    // lookAt breaks down when the up vector is parallel to the view. A sun straight overhead, (0,
    // -1, 0), therefore takes z as up.
    const Engine::Vector3 up = std::abs(direction.y) > 0.99f ? Engine::Vector3(0.f, 0.f, 1.f) : Engine::Vector3(0.f, 1.f, 0.f);
    const float reach = kShadowRadius * 4.f;
    const Engine::Matrix4 view = glm::lookAt(focus - direction * reach, focus, up);
    const Engine::Matrix4 projection = glm::ortho(-kShadowRadius, kShadowRadius, -kShadowRadius, kShadowRadius, 0.1f, reach * 2.f);
    return projection * view;
}

}  // namespace

// Makes the objects that live as long as the renderer: a vertex array for each primitive shape,
// the shadow map with its framebuffer, and the particle quad. The instance and particle buffers
// get no storage yet; the first upload that needs room allocates it.
SceneRenderer::SceneRenderer()
    : lit_(kLitVertex, kLitFragment), depth_(kDepthVertex, kDepthFragment), particles_(kParticleVertex, kParticleFragment) {
    glGenBuffers(1, &instanceBuffer_);
    // The enum's value is the index into meshes_, here and in the draws, so the shapes must be
    // numbered from 0 without gaps and the array must be as long as their count.
    for (int type = 0; type < static_cast<int>(meshes_.size()); ++type) {
        const Engine::Mesh& mesh = Engine::PrimitiveMesh(static_cast<Engine::PrimitiveType>(type));
        MeshBuffers& buffers = meshes_[static_cast<std::size_t>(type)];
        std::vector<float> interleaved;
        interleaved.reserve(mesh.vertices.size() * 8);
        for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
            const auto& p = mesh.vertices[i];
            const auto& n = mesh.normals[i];
            const auto& uv = mesh.uv[i];
            interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
        }
        glGenVertexArrays(1, &buffers.vao);
        glBindVertexArray(buffers.vao);
        glGenBuffers(1, &buffers.vertices);
        glBindBuffer(GL_ARRAY_BUFFER, buffers.vertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)), interleaved.data(), GL_STATIC_DRAW);
        // A vertex is 8 floats, 32 bytes: position at byte 0, normal at 12 and texture coordinates
        // at 24.
        const GLsizei stride = 8 * sizeof(float);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
        glGenBuffers(1, &buffers.indices);
        // The vertex array remembers its index buffer, so this binding must happen while
        // buffers.vao is bound. The draws then pass a null pointer, meaning offset 0 in that
        // buffer.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);
        buffers.indexCount = static_cast<GLsizei>(mesh.indices.size());
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        // Only the switches and the step of one per instance are fixed here. The pointers depend
        // on where a group starts in the instance buffer, so PointInstances sets them before each
        // draw.
        for (GLuint location = kModelAttribute; location <= kEmissionAttribute; ++location) {
            glEnableVertexAttribArray(location);
            glVertexAttribDivisor(location, 1);
        }
    }
    glBindVertexArray(0);

    glGenTextures(1, &shadowTexture_);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With the compare mode on, sampler2DShadow returns the result of a depth test instead of the
    // stored depth: towards 1 where the point is no farther from the sun than what the map holds.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    // This framebuffer has depth only. Without turning off the colour buffers, OpenGL 3.3 may
    // treat it as incomplete and draw nothing.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    // Two triangles forming a square of side 1 around the origin, so a particle's size is directly
    // its width.
    const float quad[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    glGenVertexArrays(1, &particleVao_);
    glBindVertexArray(particleVao_);
    glGenBuffers(1, &particleQuad_);
    glBindBuffer(GL_ARRAY_BUFFER, particleQuad_);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), reinterpret_cast<void*>(0));
    glGenBuffers(1, &particleBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance), reinterpret_cast<void*>(0));
    // A divisor of 1 moves on once per instance: the six corners share one particle's position,
    // size and colour.
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                          reinterpret_cast<void*>(offsetof(ParticleInstance, color)));
    glVertexAttribDivisor(2, 1);
    glBindVertexArray(0);
}

// The three programs are members and are destroyed after this body, so the OpenGL context must
// outlast the whole object.
SceneRenderer::~SceneRenderer() {
    for (auto& mesh : meshes_) {
        glDeleteVertexArrays(1, &mesh.vao);
        glDeleteBuffers(1, &mesh.vertices);
        glDeleteBuffers(1, &mesh.indices);
    }
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteFramebuffers(1, &shadowFramebuffer_);
    glDeleteTextures(1, &shadowTexture_);
    glDeleteVertexArrays(1, &particleVao_);
    glDeleteBuffers(1, &particleQuad_);
    glDeleteBuffers(1, &particleBuffer_);
}

// Alpha counts only as see-through or not: materials with alpha 0.3 and 0.7 can share a group,
// while one with alpha 1 cannot join them.
bool SceneRenderer::Batch::Holds(Engine::PrimitiveType otherMesh, const Engine::Material& material) const {
    return mesh == otherMesh && blended == IsBlended(material) && texture == material.texture;
}

// Finds the group for a mesh and material, or adds one at the end. The reference holds only until
// the next call, since adding a group can move the vector's storage.
SceneRenderer::Batch& SceneRenderer::BatchFor(Engine::PrimitiveType mesh, const Engine::Material& material) {
    // Neighbouring renderers mostly share a group (a city block, a floor): try the last one first.
    if (lastBatch_ < batches_.size() && batches_[lastBatch_].Holds(mesh, material)) return batches_[lastBatch_];
    for (std::size_t i = 0; i < batches_.size(); ++i) {
        if (batches_[i].Holds(mesh, material)) {
            lastBatch_ = i;
            return batches_[i];
        }
    }
    Batch batch;
    batch.mesh = mesh;
    batch.blended = IsBlended(material);
    batch.texture = material.texture;
    batches_.push_back(std::move(batch));
    lastBatch_ = batches_.size() - 1;
    return batches_.back();
}

// Rebuilds everything Draw needs from the scene's present state. The order matters: groups are
// filled, then unused ones dropped, and only then are offsets given out, because dropping a group
// shifts those behind it.
void SceneRenderer::Prepare(const Engine::Camera& camera) {
    ++frame_;
    // Groups outlive the frame and are only emptied: their vectors keep their memory, so a steady
    // scene hardly allocates.
    for (Batch& batch : batches_) {
        batch.casters.clear();
        batch.others.clear();
    }
    for (const Engine::MeshRenderer* renderer : Engine::MeshRenderer::enabledRenderers()) {
        const Engine::Material& material = renderer->material();
        Batch& batch = BatchFor(renderer->mesh(), material);
        // Transparent surfaces let light through: they cast no shadow.
        const bool casts = renderer->castShadows() && !batch.blended;
        (casts ? batch.casters : batch.others).push_back({renderer->transform().localToWorldMatrix(), material.color, material.emission});
    }
    // The mark is renewed before the test, so a group with members is never dropped, not even a
    // new one whose lastUsed is still 0. One last used in frame 100 stays through frame 400 and
    // goes in frame 401.
    std::erase_if(batches_, [&](Batch& batch) {
        if (!batch.casters.empty() || !batch.others.empty()) batch.lastUsed = frame_;
        return frame_ - batch.lastUsed > kKeepUnusedBatches;
    });
    // The erasure may have shifted the groups, so the remembered index no longer means anything.
    // It is only a hint, checked by Holds before use.
    lastBatch_ = 0;

    instances_.clear();
    for (Batch& batch : batches_) {
        // Casters come first within a group. The shadow pass can then draw just the leading part
        // and the lit pass the whole run from the same offset. With 3 casters and 2 others in the
        // first group, the second group starts at 5.
        batch.first = static_cast<GLint>(instances_.size());
        instances_.insert(instances_.end(), batch.casters.begin(), batch.casters.end());
        instances_.insert(instances_.end(), batch.others.begin(), batch.others.end());
    }

    const Engine::Light* sun = Engine::RenderSettings::CurrentSun();
    sunCastsShadows_ = sun != nullptr && sun->shadows();
    // Without a sun the old matrix stays in place, which does no harm: Draw then switches off both
    // the sun's light and the shadows.
    if (sun != nullptr) lightViewProjection_ = LightViewProjection(camera, sun->direction());

    particleInstances_.clear();
    for (const Engine::ParticleSystem* system : Engine::Runtime::Current().FindObjectsOfType<Engine::ParticleSystem>()) {
        const auto* look = system->sceneObject().GetComponent<Engine::ParticleSystemRenderer>();
        // A system without a renderer component is simulated but has no look, so none of its
        // particles are listed.
        if (look == nullptr) continue;
        const bool local = system->main.simulationSpace == Engine::ParticleSystemSimulationSpace::Local;
        // Particles simulated in local space follow their object and are carried into the world
        // here; the others are in world space already, and the identity leaves them as they are.
        const Engine::Matrix4 toWorld = local ? system->transform().localToWorldMatrix() : Engine::Matrix4(1.f);
        // A particle has one size, so one factor must do: the length of the matrix's x column. An
        // object scaled by (2, 1, 1) doubles its particles in both directions.
        const float scale = local ? glm::length(Engine::Vector3(toWorld[0])) : 1.f;
        for (const Engine::Particle& particle : system->particles()) {
            const Engine::Vector3 world = Engine::Vector3(toWorld * Engine::Vector4(particle.position, 1.f));
            particleInstances_.push_back({Engine::Vector4(world, particle.startSize * scale),
                                          particle.startColor * look->material.color});
        }
    }
}

// Sends all groups' instances in one go. The buffer grows to twice the need, so a slowly growing
// scene reallocates seldom: 1000 bytes reserve 2000, and a later 1500 fits. It does not shrink.
void SceneRenderer::UploadInstances() {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const auto bytes = static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance));
    if (bytes > instanceCapacity_) {
        instanceCapacity_ = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, instanceCapacity_, nullptr, GL_STREAM_DRAW);
    }
    if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instances_.data());
}

// Makes a group's first instance look like instance 0 by shifting the attribute pointers, because
// OpenGL 3.3 has no draw call that takes a base instance. The mesh's vertex array stays bound for
// the draw that follows.
void SceneRenderer::PointInstances(const MeshBuffers& mesh, GLint first) const {
    glBindVertexArray(mesh.vao);
    // glVertexAttribPointer records the buffer bound at that moment, so the instance buffer must
    // be bound before the pointers are set.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const std::size_t base = static_cast<std::size_t>(first) * sizeof(Instance);
    auto point = [&](GLuint location, std::size_t offset) {
        // All are read as four floats. The shader's aEmission is a vec3 and drops the fourth.
        glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<void*>(base + offset));
    };
    for (int column = 0; column < 4; ++column) {
        // One column for each location from 3 to 6, each a Vector4 further into the model matrix.
        point(static_cast<GLuint>(kModelAttribute + column), offsetof(Instance, model) + static_cast<std::size_t>(column) * sizeof(Engine::Vector4));
    }
    point(kColorAttribute, offsetof(Instance, color));
    point(kEmissionAttribute, offsetof(Instance, emission));
}

// Fills the shadow texture with depths seen from the sun. It leaves its own framebuffer, viewport
// and culling state behind, which Draw sets anew right after.
void SceneRenderer::DrawShadowMap(RenderStats& stats) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // The mask must be on before the clear as well, or last frame's depths would remain in the
    // map.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Both faces: thin shapes and open planes still cast.
    glDisable(GL_CULL_FACE);
    glUseProgram(depth_.id());
    SetMatrix(depth_.Uniform("uLightViewProjection"), lightViewProjection_);
    for (const Batch& batch : batches_) {
        if (batch.casters.empty()) continue;
        const MeshBuffers& mesh = meshes_[static_cast<std::size_t>(batch.mesh)];
        PointInstances(mesh, batch.first);
        // Counts only the casters, which lead the group; the instances after them are left out of
        // the map.
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(batch.casters.size()));
        ++stats.drawCalls;
    }
}

// Runs the passes for the lists of the last Prepare. It does not clear the target, so the caller
// does that first. Depth writing is on and blending off at the end, while depth testing stays on.
void SceneRenderer::Draw(const Engine::Camera& camera, Engine::Resources& resources, TextureCache& textures, GLuint target,
                         int width, int height, RenderStats& stats) {
    // This comes before the shadow pass, since both passes read the instance buffer.
    UploadInstances();
    const Engine::Light* sun = Engine::RenderSettings::CurrentSun();
    // The shadow setting dates from Prepare and the sun is asked for again here. Both must agree,
    // so a sun that has gone in between casts nothing.
    const bool shadows = sunCastsShadows_ && sun != nullptr;
    if (shadows) DrawShadowMap(stats);

    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, width, height);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The camera's view mirrors z: outward faces turn clockwise on screen.
    glFrontFace(GL_CW);

    const Engine::Matrix4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
    glUseProgram(lit_.id());
    SetMatrix(lit_.Uniform("uViewProjection"), viewProjection);
    SetMatrix(lit_.Uniform("uLightViewProjection"), lightViewProjection_);
    const Engine::Color ambient = Engine::RenderSettings::CurrentAmbientLight();
    glUniform3f(lit_.Uniform("uAmbient"), ambient.r, ambient.g, ambient.b);
    glUniform1i(lit_.Uniform("uHasLight"), sun != nullptr ? 1 : 0);
    if (sun != nullptr) {
        const Engine::Vector3 direction = sun->direction();
        const Engine::Color color = sun->color() * sun->intensity();
        glUniform3f(lit_.Uniform("uLightDirection"), direction.x, direction.y, direction.z);
        glUniform3f(lit_.Uniform("uLightColor"), color.r, color.g, color.b);
    }
    glUniform1i(lit_.Uniform("uHasShadows"), shadows ? 1 : 0);
    glUniform1i(lit_.Uniform("uTexture"), 0);
    // The samplers are of different types and must not point at the same texture unit, even when
    // no shadows are drawn: OpenGL refuses such a draw.
    glUniform1i(lit_.Uniform("uShadowMap"), 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    // Unit 0 is made active again so that the pictures bound in the loop do not replace the shadow
    // map on unit 1.
    glActiveTexture(GL_TEXTURE0);
    const GLint hasTextureAt = lit_.Uniform("uHasTexture");

    // Opaque groups first, then the see-through ones blended over them.
    for (int pass = 0; pass < 2; ++pass) {
        const bool blended = pass == 1;
        if (blended) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            // See-through surfaces are still tested against the opaque ones but leave no depth, so
            // they do not cut away others drawn later behind them.
            glDepthMask(GL_FALSE);
        }
        for (const Batch& batch : batches_) {
            const GLsizei count = static_cast<GLsizei>(batch.casters.size() + batch.others.size());
            // Groups kept from earlier frames may be empty, and each group belongs to exactly one
            // of the two passes.
            if (count == 0 || batch.blended != blended) continue;
            std::shared_ptr<const Engine::Texture> picture;
            if (!batch.texture.empty()) {
                try {
                    picture = resources.LoadTexture(batch.texture);
                } catch (const std::exception&) {
                    picture = nullptr;  // an unreadable picture: the plain colour, as images do
                }
            }
            glUniform1i(hasTextureAt, picture ? 1 : 0);
            glBindTexture(GL_TEXTURE_2D, textures.Get(picture));
            const MeshBuffers& mesh = meshes_[static_cast<std::size_t>(batch.mesh)];
            // Starts at the casters and runs through the others, which lie directly behind them in
            // the buffer.
            PointInstances(mesh, batch.first);
            glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, count);
            ++stats.drawCalls;
            stats.meshInstances += count;
        }
    }
    // Left off, the mask would also stop the next depth clear.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    DrawParticles(camera, stats);
}

// Draws all particles in one instanced call, after the meshes, so that they blend over the picture
// and are hidden by nearer opaque surfaces. It relies on the framebuffer, viewport and depth test
// that Draw has set.
void SceneRenderer::DrawParticles(const Engine::Camera& camera, RenderStats& stats) {
    if (particleInstances_.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
    const auto bytes = static_cast<GLsizeiptr>(particleInstances_.size() * sizeof(ParticleInstance));
    if (bytes > particleCapacity_) {
        particleCapacity_ = bytes * 2;
        // New storage keeps the same buffer name, so the pointers recorded in particleVao_ in the
        // constructor remain valid.
        glBufferData(GL_ARRAY_BUFFER, particleCapacity_, nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, particleInstances_.data());
    const Engine::Matrix4 view = camera.worldToCameraMatrix();
    // The rows of a view matrix's rotation are the camera's axes in world space. glm indexes by
    // column first, so row 0 is read as view[0][0], view[1][0], view[2][0].
    const Engine::Vector3 right(view[0][0], view[1][0], view[2][0]);
    const Engine::Vector3 up(view[0][1], view[1][1], view[2][1]);
    glUseProgram(particles_.id());
    SetMatrix(particles_.Uniform("uViewProjection"), camera.projectionMatrix() * view);
    glUniform3f(particles_.Uniform("uRight"), right.x, right.y, right.z);
    glUniform3f(particles_.Uniform("uUp"), up.x, up.y, up.z);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Soft spots overlap: if they wrote depth, the faint rim of one would cut holes into those
    // behind it.
    glDepthMask(GL_FALSE);
    // The quads face the camera by construction, so culling could only remove them wrongly,
    // depending on which way they wind.
    glDisable(GL_CULL_FACE);
    glBindVertexArray(particleVao_);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(particleInstances_.size()));
    ++stats.drawCalls;
    stats.particles += static_cast<int>(particleInstances_.size());
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace Desktop
