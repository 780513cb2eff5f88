#pragma once

#include "GlProgram.h"
#include "TextureCache.h"

#include <Engine/Math.h>
#include <Engine/Rendering/MeshRenderer.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Camera;
class Resources;
}  // namespace Engine

namespace Desktop {

struct RenderStats;

// Draws the 3D part of a frame through a camera: every enabled mesh renderer, grouped by mesh,
// picture and whether it is see-through, so that each group is one instanced draw (and one more
// into the shadow map for its shadow casters) whatever colours its members have: each instance
// carries its own colour and emission. Lit by the scene's sun and ambient colour; then the
// particles as billboards.
class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Builds this frame's groups and instance data (CPU only).
    void Prepare(const Engine::Camera& camera);
    // Submits them; the target framebuffer is bound with a viewport of width x height.
    void Draw(const Engine::Camera& camera, Engine::Resources& resources, TextureCache& textures, GLuint target,
              int width, int height, RenderStats& stats);

private:
    // What the instanced draws read per instance.
    struct Instance {
        Engine::Matrix4 model;
        Engine::Color color;
        Engine::Color emission;  // alpha unused
    };
    struct Batch {
        Engine::PrimitiveType mesh;
        bool blended = false;
        std::string texture;
        std::vector<Instance> casters;
        std::vector<Instance> others;
        GLint first = 0;  // first instance in the instance buffer
        long lastUsed = 0;

        bool Holds(Engine::PrimitiveType otherMesh, const Engine::Material& material) const;
    };
    struct MeshBuffers {
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei indexCount = 0;
    };
    struct ParticleInstance {
        Engine::Vector4 positionSize;
        Engine::Vector4 color;
    };

    Batch& BatchFor(Engine::PrimitiveType mesh, const Engine::Material& material);
    void UploadInstances();
    void PointInstances(const MeshBuffers& mesh, GLint first) const;
    void DrawShadowMap(RenderStats& stats);
    void DrawParticles(const Engine::Camera& camera, RenderStats& stats);

    GlProgram lit_;
    GlProgram depth_;
    GlProgram particles_;
    std::array<MeshBuffers, 5> meshes_{};
    GLuint instanceBuffer_ = 0;
    GLsizeiptr instanceCapacity_ = 0;
    GLuint shadowFramebuffer_ = 0, shadowTexture_ = 0;
    GLuint particleVao_ = 0, particleQuad_ = 0, particleBuffer_ = 0;
    GLsizeiptr particleCapacity_ = 0;

    std::vector<Batch> batches_;
    std::size_t lastBatch_ = 0;
    std::vector<Instance> instances_;
    std::vector<ParticleInstance> particleInstances_;
    Engine::Matrix4 lightViewProjection_{1.f};
    bool sunCastsShadows_ = false;
    long frame_ = 0;
};

}  // namespace Desktop
