#pragma once

#include <Engine/Math.h>

#include <cstdint>
#include <vector>

namespace Engine {

// The shapes a mesh renderer can show, in the sizes scene code builds with (scale the object for
// other sizes):
//   Box       a cube with edges of 1, centred on its origin
//   Sphere    diameter 1, centred
//   Capsule   along y, 2 high (its end caps included) and 1 across, centred
//   Cylinder  along y, 2 high and 1 across, centred, capped at both ends
//   Plane     10 by 10 in the x-z plane through the origin, facing +y, one-sided
enum class PrimitiveType { Box, Sphere, Capsule, Cylinder, Plane };

const char* ToString(PrimitiveType type);

// Triangle-list geometry for a renderer. Every triangle (three indices into the vertex arrays) is
// wound so that (b - a) x (c - a) points out of the shape, the way its vertex normals point. The
// camera's view matrix mirrors z (its world is left-handed), so through it front faces turn
// clockwise on screen. Where the surface has an edge (the box, the cylinder's rims) vertices are
// split so that each face keeps its own normal.
struct Mesh {
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;        // unit length, one per vertex
    std::vector<Vector2> uv;             // one per vertex, each coordinate in 0..1
    std::vector<std::uint32_t> indices;  // three per triangle
    Vector3 boundsMin{0.f};
    Vector3 boundsMax{0.f};

    std::size_t triangleCount() const { return indices.size() / 3; }
};

// The shared mesh of a primitive, generated on first use and never changed afterwards.
const Mesh& PrimitiveMesh(PrimitiveType type);

}  // namespace Engine
