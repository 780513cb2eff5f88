#include <Engine/Rendering/Mesh.h>

#include <array>
#include <cmath>
#include <stdexcept>

namespace Engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;
// Enough slices for a round silhouette at phone sizes, few enough for 5000 instances.
constexpr int kSegments = 32;
constexpr int kSphereRings = 16;
constexpr int kCapsuleCapRings = 8;

struct Builder {
    Mesh mesh;

    std::uint32_t Vertex(Vector3 position, Vector3 normal, Vector2 uv) {
        mesh.vertices.push_back(position);
        mesh.normals.push_back(glm::normalize(normal));
        mesh.uv.push_back(uv);
        return static_cast<std::uint32_t>(mesh.vertices.size() - 1);
    }
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        mesh.indices.insert(mesh.indices.end(), {a, b, c});
    }

    Mesh Finish() {
        mesh.boundsMin = mesh.boundsMax = mesh.vertices.front();
        for (const Vector3& v : mesh.vertices) {
            mesh.boundsMin = glm::min(mesh.boundsMin, v);
            mesh.boundsMax = glm::max(mesh.boundsMax, v);
        }
        return std::move(mesh);
    }
};

Mesh MakeBox() {
    Builder b;
    const std::array<Vector3, 6> faceNormals = {Vector3(1, 0, 0),  Vector3(-1, 0, 0), Vector3(0, 1, 0),
                                                Vector3(0, -1, 0), Vector3(0, 0, 1),  Vector3(0, 0, -1)};
    for (const Vector3& n : faceNormals) {
        // u x v = n, so the corners below run counter-clockwise about the outward normal.
        const Vector3 u = std::fabs(n.y) > 0.5f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
        const Vector3 v = glm::cross(n, u);
        const Vector3 centre = n * 0.5f;
        const std::uint32_t first = b.Vertex(centre - 0.5f * u - 0.5f * v, n, {0, 0});
        b.Vertex(centre + 0.5f * u - 0.5f * v, n, {1, 0});
        b.Vertex(centre + 0.5f * u + 0.5f * v, n, {1, 1});
        b.Vertex(centre - 0.5f * u + 0.5f * v, n, {0, 1});
        b.Triangle(first, first + 1, first + 2);
        b.Triangle(first, first + 2, first + 3);
    }
    return b.Finish();
}

// One ring of a surface of revolution about y: its radius and height, and the outward normal of
// the profile at that ring given as (radial part, y part).
struct Ring {
    float radius;
    float y;
    Vector2 normal;
};

// Sweeps rings (from the bottom up) around y. Each slice keeps its own seam and pole vertices so
// that texture coordinates stay continuous; triangles that would collapse at a pole are left out.
void Revolve(Builder& b, const std::vector<Ring>& rings) {
    const std::uint32_t first = static_cast<std::uint32_t>(b.mesh.vertices.size());
    const int columns = kSegments + 1;
    for (std::size_t i = 0; i < rings.size(); ++i) {
        const Ring& ring = rings[i];
        for (int j = 0; j <= kSegments; ++j) {
            const float angle = j == kSegments ? 0.f : 2.f * kPi * static_cast<float>(j) / kSegments;
            const float c = std::cos(angle);
            const float s = std::sin(angle);
            b.Vertex(Vector3(ring.radius * c, ring.y, ring.radius * s),
                     Vector3(ring.normal.x * c, ring.normal.y, ring.normal.x * s),
                     Vector2(static_cast<float>(j) / kSegments,
                             static_cast<float>(i) / static_cast<float>(rings.size() - 1)));
        }
    }
    for (std::size_t i = 0; i + 1 < rings.size(); ++i) {
        for (int j = 0; j < kSegments; ++j) {
            const auto at = [&](std::size_t ring, int column) {
                return first + static_cast<std::uint32_t>(ring * columns + static_cast<std::size_t>(column));
            };
            const std::uint32_t a = at(i, j), b2 = at(i, j + 1), c = at(i + 1, j + 1), d = at(i + 1, j);
            if (rings[i].radius > 0.f) b.Triangle(a, c, b2);
            if (rings[i + 1].radius > 0.f) b.Triangle(a, d, c);
        }
    }
}

// A flat disc closing a revolved surface at height y, facing up or down.
void Cap(Builder& b, float radius, float y, bool up) {
    const Vector3 n(0.f, up ? 1.f : -1.f, 0.f);
    const std::uint32_t centre = b.Vertex(Vector3(0.f, y, 0.f), n, {0.5f, 0.5f});
    const std::uint32_t first = static_cast<std::uint32_t>(b.mesh.vertices.size());
    for (int j = 0; j <= kSegments; ++j) {
        const float angle = j == kSegments ? 0.f : 2.f * kPi * static_cast<float>(j) / kSegments;
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        b.Vertex(Vector3(radius * c, y, radius * s), n, Vector2(0.5f + 0.5f * c, 0.5f + 0.5f * s));
    }
    for (int j = 0; j < kSegments; ++j) {
        const std::uint32_t p = first + static_cast<std::uint32_t>(j);
        if (up) {
            b.Triangle(centre, p + 1, p);
        } else {
            b.Triangle(centre, p, p + 1);
        }
    }
}

// Rings of a half sphere of the given radius around centreY, from latitude `from` to `to` (radians).
void AppendHemisphere(std::vector<Ring>& rings, float radius, float centreY, float from, float to,
                      int steps) {
    for (int k = 0; k <= steps; ++k) {
        const float latitude = from + (to - from) * static_cast<float>(k) / static_cast<float>(steps);
        const bool pole = std::fabs(std::fabs(latitude) - kPi / 2.f) < 1e-6f;
        const float c = pole ? 0.f : std::cos(latitude);
        const float s = pole ? (latitude > 0.f ? 1.f : -1.f) : std::sin(latitude);
        rings.push_back(Ring{radius * c, centreY + radius * s, Vector2(c, s)});
    }
}

Mesh MakeSphere() {
    Builder b;
    std::vector<Ring> rings;
    AppendHemisphere(rings, 0.5f, 0.f, -kPi / 2.f, kPi / 2.f, kSphereRings);
    Revolve(b, rings);
    return b.Finish();
}

Mesh MakeCapsule() {
    Builder b;
    std::vector<Ring> rings;
    // The two equator rings (bottom cap's top, top cap's bottom) bound the straight middle part.
    AppendHemisphere(rings, 0.5f, -0.5f, -kPi / 2.f, 0.f, kCapsuleCapRings);
    AppendHemisphere(rings, 0.5f, 0.5f, 0.f, kPi / 2.f, kCapsuleCapRings);
    Revolve(b, rings);
    return b.Finish();
}

Mesh MakeCylinder() {
    Builder b;
    Revolve(b, {Ring{0.5f, -1.f, Vector2(1.f, 0.f)}, Ring{0.5f, 1.f, Vector2(1.f, 0.f)}});
    Cap(b, 0.5f, 1.f, true);
    Cap(b, 0.5f, -1.f, false);
    return b.Finish();
}

Mesh MakePlane() {
    Builder b;
    constexpr int kCells = 10;
    for (int i = 0; i <= kCells; ++i) {
        for (int j = 0; j <= kCells; ++j) {
            const float u = static_cast<float>(i) / kCells;
            const float v = static_cast<float>(j) / kCells;
            b.Vertex(Vector3(10.f * u - 5.f, 0.f, 10.f * v - 5.f), Vector3(0.f, 1.f, 0.f), Vector2(u, v));
        }
    }
    for (int i = 0; i < kCells; ++i) {
        for (int j = 0; j < kCells; ++j) {
            const auto at = [](int x, int z) { return static_cast<std::uint32_t>(x * (kCells + 1) + z); };
            const std::uint32_t a = at(i, j), bx = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
            b.Triangle(a, d, c);
            b.Triangle(a, c, bx);
        }
    }
    return b.Finish();
}

}  // namespace

const char* ToString(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Box:
            return "Box";
        case PrimitiveType::Sphere:
            return "Sphere";
        case PrimitiveType::Capsule:
            return "Capsule";
        case PrimitiveType::Cylinder:
            return "Cylinder";
        case PrimitiveType::Plane:
            return "Plane";
    }
    return "Unknown";
}

const Mesh& PrimitiveMesh(PrimitiveType type) {
    // Built once, on first use from any thread, and shared read-only by every renderer.
    static const std::array<Mesh, 5> meshes = {MakeBox(), MakeSphere(), MakeCapsule(), MakeCylinder(),
                                               MakePlane()};
    const auto index = static_cast<std::size_t>(type);
    if (index >= meshes.size()) throw std::invalid_argument("Unknown primitive mesh type");
    return meshes[index];
}

}  // namespace Engine
