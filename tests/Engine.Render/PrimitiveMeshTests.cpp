/*
 * Checks the built-in meshes against geometric facts instead of stored vertex lists, so the
 * tessellation may change freely. One parameterised suite runs over the table of shapes: first the
 * arrays, normals, winding and bounds, then whether the surface closes and how much it encloses.
 * The second check welds split vertices first, since seams would otherwise look like holes. The
 * flat plane goes through the same tests but is expected to have open edges.
 */
#include <Engine/Rendering/Mesh.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

using namespace Engine;

namespace {

struct Expected {
    PrimitiveType type;
    bool closed;
    // The bounds are expected to be centred on the origin, from minus this to plus this.
    Vector3 halfExtents;
    float volume;  // of the ideal shape; closed shapes only
};

// The capsule is a cylinder of radius 0.5 and height 1 plus one whole sphere from its two caps:
// about 0.785 + 0.524 = 1.309. The cylinder is 2 high, about 1.571.
const Expected kShapes[] = {
    {PrimitiveType::Box, true, {0.5f, 0.5f, 0.5f}, 1.f},
    {PrimitiveType::Sphere, true, {0.5f, 0.5f, 0.5f}, 4.f / 3.f * 3.14159265f * 0.125f},
    {PrimitiveType::Capsule, true, {0.5f, 1.f, 0.5f}, 3.14159265f * 0.25f * (1.f + 4.f / 3.f * 0.5f)},
    {PrimitiveType::Cylinder, true, {0.5f, 1.f, 0.5f}, 3.14159265f * 0.25f * 2.f},
    {PrimitiveType::Plane, false, {5.f, 0.f, 5.f}, 0.f},
};

// Googletest finds this through the argument's namespace and names the shape in failures instead
// of dumping bytes.
void PrintTo(const Expected& shape, std::ostream* out) { *out << ToString(shape.type); }

// Vertices split for normals or texture seams are one point of the surface.
std::vector<int> WeldedIds(const Mesh& mesh) {
    std::map<std::tuple<long, long, long>, int> ids;
    std::vector<int> result;
    for (const Vector3& v : mesh.vertices) {
        // Rounds to steps of 0.0001, so tiny differences between copies of a point do not split
        // it, and -0 and 0 agree.
        const auto key =
            std::make_tuple(std::lround(v.x * 1e4f), std::lround(v.y * 1e4f), std::lround(v.z * 1e4f));
        // A known key keeps its old id, because emplace then inserts nothing; a new one gets the
        // count so far, so ids run from 0 without gaps.
        result.push_back(ids.emplace(key, static_cast<int>(ids.size())).first->second);
    }
    return result;
}

class PrimitiveMeshTest : public ::testing::TestWithParam<Expected> {};

TEST_P(PrimitiveMeshTest, HasConsistentArraysUnitNormalsAndOutwardWinding) {
    const Mesh& mesh = PrimitiveMesh(GetParam().type);
    // Asserted, not merely expected: the loops below index the arrays side by side.
    ASSERT_FALSE(mesh.vertices.empty());
    ASSERT_EQ(mesh.normals.size(), mesh.vertices.size());
    ASSERT_EQ(mesh.uv.size(), mesh.vertices.size());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        EXPECT_NEAR(glm::length(mesh.normals[i]), 1.f, 1e-5f) << i;
        EXPECT_TRUE(mesh.uv[i].x >= 0.f && mesh.uv[i].x <= 1.f && mesh.uv[i].y >= 0.f && mesh.uv[i].y <= 1.f)
            << i;
    }
    for (std::size_t t = 0; t < mesh.triangleCount(); ++t) {
        const std::uint32_t* tri = &mesh.indices[t * 3];
        // Checked before any vertex is read through these indices.
        ASSERT_LT(std::max({tri[0], tri[1], tri[2]}), mesh.vertices.size());
        // Points outwards when the corners run counter-clockwise seen from outside; its length is
        // twice the triangle's area.
        const Vector3 face = glm::cross(mesh.vertices[tri[1]] - mesh.vertices[tri[0]],
                                        mesh.vertices[tri[2]] - mesh.vertices[tri[0]]);
        ASSERT_GT(glm::length(face), 1e-7f) << "degenerate triangle " << t;
        // Smooth normals lean away from the face normal, but never to its far side.
        for (int k = 0; k < 3; ++k)
            EXPECT_GT(glm::dot(glm::normalize(face), mesh.normals[tri[k]]), 0.1f) << "triangle " << t;
    }
    EXPECT_NEAR(glm::length(mesh.boundsMin + GetParam().halfExtents), 0.f, 1e-5f);
    EXPECT_NEAR(glm::length(mesh.boundsMax - GetParam().halfExtents), 0.f, 1e-5f);
}

TEST_P(PrimitiveMeshTest, ClosedShapesAreWatertightAndEncloseTheirVolume) {
    const Expected& expected = GetParam();
    const Mesh& mesh = PrimitiveMesh(expected.type);
    const std::vector<int> id = WeldedIds(mesh);
    std::map<std::pair<int, int>, int> edges;  // directed edges between welded points
    float volume = 0.f;
    for (std::size_t t = 0; t < mesh.triangleCount(); ++t) {
        const std::uint32_t* tri = &mesh.indices[t * 3];
        // Neighbours with the same winding walk their shared edge in opposite directions: (0, 1,
        // 2) has 1 to 2 where (2, 1, 3) has 2 to 1.
        for (int k = 0; k < 3; ++k) ++edges[{id[tri[k]], id[tri[(k + 1) % 3]]}];
        // Signed volume of the tetrahedron from the origin to this triangle. Over a closed surface
        // the parts outside the shape cancel out.
        volume +=
            glm::dot(mesh.vertices[tri[0]], glm::cross(mesh.vertices[tri[1]], mesh.vertices[tri[2]])) / 6.f;
    }
    int unpaired = 0;
    for (const auto& [edge, count] : edges) {
        EXPECT_EQ(count, 1) << "edge walked twice the same way";
        if (edges.count({edge.second, edge.first}) == 0) ++unpaired;
    }
    if (!expected.closed) {
        EXPECT_GT(unpaired, 0);  // the plane has a rim
        // An open surface encloses nothing, so its volume is not compared.
        return;
    }
    EXPECT_EQ(unpaired, 0) << "a hole in the surface";
    // Positive: the faces point outwards. Close to the ideal shape's: nothing is missing or doubled.
    EXPECT_NEAR(volume, expected.volume, expected.volume * 0.03f);
}

// A plain TEST, so it runs once and not for each shape; the instantiated suite has the prefix
// Shapes/ and does not clash with it.
TEST(PrimitiveMeshTest, PlaneFacesUpAndEveryCallSharesOneMesh) {
    const Mesh& plane = PrimitiveMesh(PrimitiveType::Plane);
    for (const Vector3& n : plane.normals) EXPECT_EQ(n, Vector3(0.f, 1.f, 0.f));
    EXPECT_EQ(&PrimitiveMesh(PrimitiveType::Box), &PrimitiveMesh(PrimitiveType::Box));
    EXPECT_THROW(PrimitiveMesh(static_cast<PrimitiveType>(42)), std::invalid_argument);
}

// The lambda's result becomes part of the test name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Shapes, PrimitiveMeshTest, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(ToString(info.param.type)); });

}  // namespace
