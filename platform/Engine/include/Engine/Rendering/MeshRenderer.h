#pragma once

#include <Engine/Behaviour.h>
#include <Engine/Rendering/Mesh.h>
#include <Engine/Ui/Color.h>

#include <string>
#include <vector>

namespace Engine {

// How a surface looks. Plain data, compared by value: renderers that share a mesh and an equal
// material can be drawn together.
struct Material {
    Color color = Colors::white;     // surface colour; alpha below 1 is drawn blended
    Color emission = Colors::black;  // light the surface gives off itself (not shaded); rgb may exceed 1
    std::string texture;  // a picture of the resources ("Textures/Roof"), tinted by color; empty: none

    bool operator==(const Material&) const = default;
};

// Draws a primitive mesh with a material at its object's transform. Data for a renderer: nothing
// here touches a graphics interface.
class MeshRenderer : public Behaviour {
public:
    ~MeshRenderer() override;

    PrimitiveType mesh() const { return mesh_; }
    void SetMesh(PrimitiveType value) { mesh_ = value; }
    const Mesh& sharedMesh() const { return PrimitiveMesh(mesh_); }

    const Material& material() const { return material_; }
    // Colours must be finite; colour channels lie in 0..1, emission channels are not negative.
    void SetMaterial(Material value);
    void SetColor(Color value);

    // Whether the renderer darkens what lies behind it from the sun (low city boxes switch it off).
    bool castShadows() const { return castShadows_; }
    void SetCastShadows(bool value) { castShadows_ = value; }

    // Every enabled renderer on an active object: what a frame draws. The order carries no meaning
    // (removal swaps the last one in, so that unloading thousands of renderers stays linear).
    static const std::vector<MeshRenderer*>& enabledRenderers();

    void OnEnable() final;
    void OnDisable() final;

private:
    void Forget();

    PrimitiveType mesh_ = PrimitiveType::Box;
    Material material_;
    bool castShadows_ = true;
    std::ptrdiff_t listIndex_ = -1;  // place in the list of enabled renderers, -1 when not listed
};

}  // namespace Engine
