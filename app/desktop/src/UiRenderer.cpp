/*
 * Turns the UI's object tree into coloured, textured triangles on the CPU, then submits them to
 * OpenGL in the order they were made. Prepare walks the drawn canvases through Visit, while
 * AddImage and AddText append to vertices_ and to draws_, the list of texture runs over those
 * vertices. Draw uploads and issues both, so Prepare must come before it in a frame. The caches'
 * EndFrame must wait until after Draw, as it can delete textures that draws_ still names.
 * Positions are pixels from the bottom left of the target.
 */
#include "UiRenderer.h"

#include <Desktop/RenderStats.h>
#include <Engine/Resources.h>
#include <Engine/SceneObject.h>
#include <Engine/Ui/Canvas.h>
#include <Engine/Ui/CanvasGroup.h>
#include <Engine/Ui/EventSystem.h>
#include <Engine/Ui/Image.h>
#include <Engine/Ui/RectTransform.h>
#include <Engine/Ui/Text.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string_view>

namespace Desktop {
namespace {

// Maps pixels to clip space: on a target 800 wide, x 0 becomes -1, x 600 becomes 0.5 and x 800
// becomes 1. The attribute locations must match those set in the UiRenderer constructor.
const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

using Engine::Vector2;

// At needs only three of the corners, since it takes the rectangle to be a parallelogram: (0, 0)
// gives c[0], (1, 0) gives c[3] and (0, 1) gives c[1]. A rotated rectangle therefore works too.
struct Corners {
    Vector2 c[4];  // bottom left, top left, top right, bottom right
    // The point at fractions (u, v) of the rectangle.
    Vector2 At(float u, float v) const { return c[0] + u * (c[3] - c[0]) + v * (c[1] - c[0]); }
};

Corners CornersOf(const Engine::RectTransform& rect) {
    const auto world = rect.GetWorldCorners();
    Corners corners;
    for (int i = 0; i < 4; ++i) corners.c[i] = Vector2(world[static_cast<std::size_t>(i)]);
    return corners;
}

// The point where a ray from the centre of the unit square at an angle (clockwise from the fill
// origin) leaves the square.
Vector2 RadialEdge(float degrees, int origin) {
    const float a = glm::radians(degrees);
    // With y pointing up, angle 0 is straight down for origin 0 and straight up for the others; 90
    // degrees is then left or right, so both turn clockwise.
    Vector2 dir = origin == 0 ? Vector2(-std::sin(a), -std::cos(a)) : Vector2(std::sin(a), std::cos(a));
    // Stretches the direction until its longer component is 0.5, the distance from the centre to a
    // side. At 45 degrees both components are about 0.707, the reach is 0.707 and the point lands
    // exactly on a corner.
    const float reach = 0.5f / std::max(std::abs(dir.x), std::abs(dir.y));
    return Vector2(0.5f) + dir * reach;
}

}  // namespace

// The vertex array remembers the attribute layout together with the buffer bound here, so Draw
// need not set the pointers again. Growing the buffer later keeps its name, and with it this
// setup.
UiRenderer::UiRenderer() : program_(kUiVertex, kUiFragment) {
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, r)));
    glBindVertexArray(0);
}

UiRenderer::~UiRenderer() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &buffer_);
}

void UiRenderer::AddTriangle(GLuint texture, const Vertex& a, const Vertex& b, const Vertex& c) {
    // Only the latest range can grow, because moving a triangle to an earlier one would change
    // what covers what. Textures A, A, B, A give three ranges, not two.
    if (draws_.empty() || draws_.back().texture != texture) {
        draws_.push_back({texture, static_cast<GLint>(vertices_.size()), 0});
    }
    vertices_.push_back(a);
    vertices_.push_back(b);
    vertices_.push_back(c);
    draws_.back().count += 3;
}

void UiRenderer::AddQuad(GLuint texture, const Vector2 (&corners)[4], Vector2 uvMin, Vector2 uvMax, Engine::Color color) {
    if (color.a <= 0.f) return;
    auto vertex = [&](Vector2 p, float u, float v) { return Vertex{p.x, p.y, u, v, color.r, color.g, color.b, color.a}; };
    const Vertex bl = vertex(corners[0], uvMin.x, uvMin.y);
    const Vertex tl = vertex(corners[1], uvMin.x, uvMax.y);
    const Vertex tr = vertex(corners[2], uvMax.x, uvMax.y);
    const Vertex br = vertex(corners[3], uvMax.x, uvMin.y);
    // Both triangles share the diagonal from bottom left to top right; their six vertices are the
    // unit by which Draw counts quads.
    AddTriangle(texture, bl, tl, tr);
    AddTriangle(texture, bl, tr, br);
}

// A failed load is remembered as an empty optional, so a broken path is tried once and not again
// each frame. The pointer returned leads into a map node, which stays in place when other sheets
// are added.
const Engine::SpriteSheet* UiRenderer::Sheet(const std::string& path, Engine::Resources& resources) {
    auto it = sheets_.find(path);
    if (it == sheets_.end()) {
        std::optional<Engine::SpriteSheet> sheet;
        try {
            sheet = resources.LoadSpriteSheet(path);
        } catch (const std::exception&) {
            sheet.reset();  // a broken sheet shows no inline sprites; the text itself still draws
        }
        it = sheets_.emplace(path, std::move(sheet)).first;
    }
    return it->second ? &*it->second : nullptr;
}

void UiRenderer::Prepare(Engine::Resources& resources, TextureCache& textures, TextCache& texts) {
    // Cleared before the check for an event system, so that without one Draw finds nothing rather
    // than the previous frame's triangles.
    vertices_.clear();
    draws_.clear();
    Engine::EventSystem* system = Engine::EventSystem::Find();
    if (system == nullptr) return;
    for (const Engine::Canvas* canvas : system->drawnCanvases()) Visit(canvas->sceneObject(), resources, textures, texts);
}

// An inactive object or a disabled canvas hides its whole subtree, while a disabled or fully faded
// image or text hides only itself and its children are still visited. Parents are added before
// children, and an object's image before its text, so the later ones are painted on top.
void UiRenderer::Visit(const Engine::SceneObject& object, Engine::Resources& resources, TextureCache& textures, TextCache& texts) {
    if (!object.activeSelf()) return;
    if (const auto* canvas = object.GetComponent<Engine::Canvas>(); canvas != nullptr && !canvas->enabled()) return;
    const auto* image = object.GetComponent<Engine::Image>();
    const auto* text = object.GetComponent<Engine::Text>();
    if ((image != nullptr && image->enabled()) || (text != nullptr && text->enabled())) {
        const float alpha = Engine::CanvasGroup::EffectOn(object).alpha;
        if (alpha > 0.f) {
            if (image != nullptr && image->enabled()) AddImage(*image, alpha, textures, texts);
            if (text != nullptr && text->enabled()) AddText(*text, alpha, resources, textures, texts);
        }
    }
    for (const auto& child : object.children()) Visit(*child, resources, textures, texts);
}

void UiRenderer::AddImage(const Engine::Image& image, float alpha, TextureCache& textures, TextCache& texts) {
    Engine::Color color = image.color();
    color.a *= alpha;
    if (color.a <= 0.f) return;
    const Corners rect = CornersOf(image.rectTransform());
    // A plain colour draws with the atlas' white patch, so it batches with the texts around it.
    GLuint texture = texts.atlas();
    // Both corners get the same coordinates, so every vertex samples one white point and only the
    // vertex colour shows.
    Vector2 uvMin(texts.whiteU(), texts.whiteV()), uvMax = uvMin;
    if (const Engine::Sprite* sprite = image.shownSprite(); sprite != nullptr && sprite->texture) {
        texture = textures.Get(sprite->texture);
        const float w = static_cast<float>(sprite->texture->width());
        const float h = static_cast<float>(sprite->texture->height());
        // Sprite rectangles count rows from the top, as the texture's rows are stored.
        uvMin = Vector2(sprite->rect.x / w, (sprite->rect.y + sprite->rect.height) / h);
        // On a texture 100 rows high, a sprite rectangle at y 20 with height 30 gets v 0.5 at the
        // quad's bottom and 0.2 at its top.
        uvMax = Vector2((sprite->rect.x + sprite->rect.width) / w, sprite->rect.y / h);
    }
    auto uvAt = [&](Vector2 f) { return uvMin + f * (uvMax - uvMin); };
    // One fraction picks both the position and the texture coordinates, so a partial fill cuts the
    // picture off instead of squeezing it.
    auto vertex = [&](Vector2 f) {
        const Vector2 p = rect.At(f.x, f.y);
        const Vector2 uv = uvAt(f);
        return Vertex{p.x, p.y, uv.x, uv.y, color.r, color.g, color.b, color.a};
    };
    Vector2 from(0.f), to(1.f);
    if (image.type() == Engine::ImageType::Filled) {
        const float amount = image.fillAmount();
        if (amount <= 0.f) return;
        // Origin 0 fills from the left or the bottom, other origins from the opposite side. An
        // amount of 0.25 covers 0 to 0.25 in the first case and 0.75 to 1 in the second.
        const bool fromStart = image.fillOrigin() == 0;
        switch (image.fillMethod()) {
            case Engine::FillMethod::Horizontal:
                (fromStart ? to.x : from.x) = fromStart ? amount : 1.f - amount;
                break;
            case Engine::FillMethod::Vertical:
                (fromStart ? to.y : from.y) = fromStart ? amount : 1.f - amount;
                break;
            case Engine::FillMethod::Radial360: {
                // A fan from the centre, with the square's corners as fan points so that edges stay straight.
                const float sweep = amount * 360.f;
                const Vertex centre = vertex(Vector2(0.5f));
                float previous = 0.f;
                // Each step ends at the next corner of the square or at the end of the sweep. An
                // amount of 0.5 sweeps 180 degrees in three triangles: 0 to 45, 45 to 135 and 135
                // to 180. A full sweep takes five.
                for (float corner : {45.f, 135.f, 225.f, 315.f, 360.f}) {
                    const float next = std::min(corner, sweep);
                    if (next > previous) {
                        AddTriangle(texture, centre, vertex(RadialEdge(previous, image.fillOrigin())),
                                    vertex(RadialEdge(next, image.fillOrigin())));
                    }
                    previous = next;
                    if (corner >= sweep) break;
                }
                // The fan is the whole shape, so the rectangle below must not be added over it.
                return;
            }
        }
    }
    const Vertex bl = vertex({from.x, from.y}), tl = vertex({from.x, to.y}), tr = vertex({to.x, to.y}), br = vertex({to.x, from.y});
    AddTriangle(texture, bl, tl, tr);
    AddTriangle(texture, bl, tr, br);
}

// Lays the text out in two passes over the same walk: the first measures each line, the second
// places the pieces. Alignment needs the width of a line and the height of the block before the
// first quad can be placed, so both passes must see the same pieces at the same sizes.
void UiRenderer::AddText(const Engine::Text& text, float alpha, Engine::Resources& resources, TextureCache& textures,
                         TextCache& texts) {
    const auto& runs = text.runs();
    if (runs.empty()) return;
    const Engine::RectTransform& rectTransform = text.rectTransform();
    const Corners rect = CornersOf(rectTransform);
    const float units = rectTransform.rect().width;
    // Font sizes are in the rectangle's own units, so they are scaled by how large it appears. A
    // rectangle 200 units wide that spans 300 pixels gives 1.5, and size 20 is rendered at 30
    // pixels. A rectangle without width falls back to 1.
    const float pixelsPerUnit = units > 0.f ? glm::length(rect.c[3] - rect.c[0]) / units : 1.f;
    const Engine::SpriteSheet* sheet = nullptr;
    bool sheetLooked = false;

    // One piece of a line: characters of one style up to a line break, or a sprite.
    struct Piece {
        const Engine::TextRun* run;
        std::string_view characters;
        int pixelSize;
    };
    auto pixelSize = [&](const Engine::TextRun& run) {
        return std::max(1, static_cast<int>(std::lround(run.size.value_or(static_cast<float>(text.fontSize())) * pixelsPerUnit)));
    };
    // Walks the pieces line by line, calling piece(piece, line) and endLine(line) in order.
    auto walk = [&](auto&& piece, auto&& endLine) {
        int line = 0;
        for (const Engine::TextRun& run : runs) {
            if (run.isSprite()) {
                piece(Piece{&run, {}, pixelSize(run)}, line);
                continue;
            }
            std::string_view rest = run.text;
            while (true) {
                const std::size_t cut = rest.find('\n');
                piece(Piece{&run, rest.substr(0, cut), pixelSize(run)}, line);
                if (cut == std::string_view::npos) break;
                endLine(line++);
                rest = rest.substr(cut + 1);
            }
        }
        endLine(line);
    };
    // The icon's cell of the sheet, worked out in place: a Sprite copy would allocate every frame.
    struct Icon {
        const Engine::Texture* texture = nullptr;
        const std::shared_ptr<const Engine::Texture>* handle = nullptr;
        Engine::Rect rect;
    };
    auto iconOf = [&](const Engine::TextRun& run) -> Icon {
        // The sheet is looked up at the first sprite and kept for the rest of this text; a text
        // without sprites never asks for one.
        if (!sheetLooked) {
            sheet = Sheet(text.spriteSheet(), resources);
            sheetLooked = true;
        }
        // An empty icon has no texture, which makes the piece zero wide when measured and skipped
        // when placed.
        if (sheet == nullptr || !sheet->Contains(run.sprite) || !sheet->texture()) return {};
        const float w = static_cast<float>(sheet->texture()->width()) / static_cast<float>(sheet->columns());
        const float h = static_cast<float>(sheet->texture()->height()) / static_cast<float>(sheet->rows());
        // Cells are numbered along the rows from the top left: with 4 columns, sprite 5 is in
        // column 1 of row 1.
        const int column = run.sprite % sheet->columns();
        const int row = run.sprite / sheet->columns();
        return {sheet->texture().get(), &sheet->texture(), {static_cast<float>(column) * w, static_cast<float>(row) * h, w, h}};
    };
    auto widthOf = [&](const Piece& piece) -> float {
        if (piece.run->isSprite()) {
            const Icon icon = iconOf(*piece.run);
            if (icon.texture == nullptr || icon.rect.height <= 0.f) return 0.f;
            // A sprite is as tall as the run's pixel size and keeps its cell's proportions: a 64
            // by 32 cell at size 20 is 40 wide.
            return static_cast<float>(piece.pixelSize) * icon.rect.width / icon.rect.height;
        }
        return static_cast<float>(texts.Get(piece.characters, piece.pixelSize, piece.run->bold).width);
    };

    // Measure: the width and height of every line.
    struct Line {
        float width = 0.f;
        float height = 0.f;
    };
    // The array's length and kMaxLines must stay equal, as kMaxLines guards the indexing in both
    // passes. Lines from the 65th on are neither measured nor drawn.
    Line lines[64];
    constexpr int kMaxLines = 64;
    int lineCount = 0;
    // This is the least height of a line, so one that holds only a small sprite does not shrink to
    // the sprite.
    const float baseHeight = static_cast<float>(texts.LineHeight(pixelSize(Engine::TextRun{}), false));
    walk(
        [&](const Piece& piece, int line) {
            if (line >= kMaxLines) return;
            lines[line].width += widthOf(piece);
            const float height = piece.run->isSprite() ? static_cast<float>(piece.pixelSize)
                                                       : static_cast<float>(texts.LineHeight(piece.pixelSize, piece.run->bold));
            lines[line].height = std::max({lines[line].height, height, baseHeight});
        },
        [&](int line) { lineCount = std::min(line + 1, kMaxLines); });
    float blockHeight = 0.f;
    for (int i = 0; i < lineCount; ++i) blockHeight += lines[i].height;

    // Relies on the alignment values running row by row, three to a row: 5 gives column 2 and row
    // 1, which is right and middle.
    const int anchor = static_cast<int>(text.alignment());
    const int column = anchor % 3;  // left, centre, right
    const int row = anchor / 3;     // upper, middle, lower
    const Vector2 origin = rect.c[0];
    const float width = rect.c[3].x - rect.c[0].x;
    const float height = rect.c[1].y - rect.c[0].y;
    // Top is the upper edge of the next line and moves down as lines start. In a rectangle 100
    // high, a block of 40 starts at 100 for upper, 70 for middle (leaving 30 on both sides) and 40
    // for lower.
    float top = origin.y + height;
    if (row == 1) top = origin.y + (height + blockHeight) * 0.5f;
    if (row == 2) top = origin.y + blockHeight;

    float x = 0.f;
    float lineBottom = 0.f;
    auto startLine = [&](int line) {
        // Slack is negative for a line wider than the rectangle. With width 200 and a line of 260
        // it is -60, so a centred line starts 30 pixels left of the edge and overhangs both sides
        // equally.
        const float slack = width - lines[line].width;
        x = origin.x + (column == 0 ? 0.f : column == 1 ? slack * 0.5f : slack);
        top -= lines[line].height;
        lineBottom = top;
    };
    // Holds the line that was started last. Both callbacks check it, because starting a line twice
    // would lower top twice and push the rest of the text down.
    int current = -1;
    walk(
        [&](const Piece& piece, int line) {
            if (line >= kMaxLines) return;
            if (line != current) {
                startLine(line);
                current = line;
            }
            if (piece.run->isSprite()) {
                const Icon icon = iconOf(*piece.run);
                if (icon.texture == nullptr) return;
                const float w = widthOf(piece);
                const float h = static_cast<float>(piece.pixelSize);
                // Centres the sprite in its line: 24 pixels in a line of 40 leave 8 below and 8
                // above.
                const float y = lineBottom + (lines[line].height - h) * 0.5f;
                const Vector2 corners[4] = {{x, y}, {x, y + h}, {x + w, y + h}, {x + w, y}};
                const float tw = static_cast<float>(icon.texture->width());
                const float th = static_cast<float>(icon.texture->height());
                // The tint is white, so a sprite keeps its own colours and takes only the fade,
                // not the text's colour.
                AddQuad(textures.Get(*icon.handle), corners, {icon.rect.x / tw, (icon.rect.y + icon.rect.height) / th},
                        {(icon.rect.x + icon.rect.width) / tw, icon.rect.y / th}, {1.f, 1.f, 1.f, alpha});
                x += w;
                return;
            }
            const TextCache::Entry& entry = texts.Get(piece.characters, piece.pixelSize, piece.run->bold);
            // Empty pieces, such as those of blank lines, have no texture and nothing to draw, but
            // their line has already been started above.
            if (entry.texture == 0) return;
            const float w = static_cast<float>(entry.width);
            const float h = static_cast<float>(entry.height);
            // Pieces of different sizes stand on the same bottom edge of the line.
            const float y = lineBottom;
            const Vector2 corners[4] = {{x, y}, {x, y + h}, {x + w, y + h}, {x + w, y}};
            Engine::Color color = piece.run->color.value_or(text.color());
            color.a *= alpha;
            // Text is stored top row first: the quad's bottom takes the stretch's last row.
            AddQuad(entry.texture, corners, {entry.u0, entry.v1}, {entry.u1, entry.v0}, color);
            x += w;
        },
        [&](int line) {
            if (line < kMaxLines && line != current) {
                startLine(line);  // an empty line still takes its height
                current = line;
            }
        });
}

void UiRenderer::Draw(GLuint target, int width, int height, RenderStats& stats) {
    // Returning here leaves the GL state, the target and the statistics untouched.
    if (draws_.empty()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha uses a source factor of one so that an opaque target stays opaque: half-transparent
    // over 1 gives 0.5 + 0.5 = 1, where the colour's factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_.id());
    glUniform2f(program_.Uniform("uScreen"), static_cast<float>(width), static_cast<float>(height));
    glUniform1i(program_.Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const auto bytes = static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex));
    // Storage is replaced only when the frame does not fit, at twice the need: 3000 bytes allocate
    // 6000, and later frames up to that size reuse it.
    if (bytes > capacity_) {
        capacity_ = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, capacity_, nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices_.data());
    for (const DrawRange& range : draws_) {
        glBindTexture(GL_TEXTURE_2D, range.texture);
        glDrawArrays(GL_TRIANGLES, range.first, range.count);
        ++stats.drawCalls;
    }
    // Six vertices count as one quad, rounded down over the whole frame, so a lone radial fan of
    // five triangles counts as two.
    stats.uiQuads += static_cast<int>(vertices_.size() / 6);
    glBindVertexArray(0);
    // Blending is switched off again, but depth testing and culling stay off, so a later pass that
    // needs them must enable them itself.
    glDisable(GL_BLEND);
}

}  // namespace Desktop
