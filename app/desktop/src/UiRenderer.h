#pragma once

#include "GlProgram.h"
#include "TextCache.h"
#include "TextureCache.h"

#include <Engine/Math.h>
#include <Engine/Ui/Color.h>
#include <Engine/Ui/Sprite.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Canvas;
class Image;
class Resources;
class SceneObject;
class Text;
}  // namespace Engine

namespace Desktop {

struct RenderStats;

// Draws the screen canvases over the scene, lowest sorting order first: images (colour, sprite,
// fill) and rich texts (colour runs, bold, sizes, inline sprites), faded by their transparency groups.
// Quads go into one vertex buffer; each run of quads with the same texture is one draw.
class UiRenderer {
public:
    UiRenderer();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Builds the frame's quads (CPU; text textures are made here on first use).
    void Prepare(Engine::Resources& resources, TextureCache& textures, TextCache& texts);
    void Draw(GLuint target, int width, int height, RenderStats& stats);

private:
    struct Vertex {
        float x, y, u, v, r, g, b, a;
    };
    struct DrawRange {
        GLuint texture;
        GLint first;
        GLsizei count;
    };

    void Visit(const Engine::SceneObject& object, Engine::Resources& resources, TextureCache& textures, TextCache& texts);
    void AddImage(const Engine::Image& image, float alpha, TextureCache& textures, TextCache& texts);
    void AddText(const Engine::Text& text, float alpha, Engine::Resources& resources, TextureCache& textures, TextCache& texts);
    // A quad given by its four corners (bottom left, top left, top right, bottom right) and the
    // texture coordinates of its bottom left and top right.
    void AddQuad(GLuint texture, const Engine::Vector2 (&corners)[4], Engine::Vector2 uvMin, Engine::Vector2 uvMax, Engine::Color color);
    void AddTriangle(GLuint texture, const Vertex& a, const Vertex& b, const Vertex& c);
    const Engine::SpriteSheet* Sheet(const std::string& path, Engine::Resources& resources);

    GlProgram program_;
    GLuint vao_ = 0, buffer_ = 0;
    GLsizeiptr capacity_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<DrawRange> draws_;
    std::map<std::string, std::optional<Engine::SpriteSheet>, std::less<>> sheets_;
};

}  // namespace Desktop
