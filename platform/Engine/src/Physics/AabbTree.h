#pragma once

#include <Engine/Math.h>
#include <Engine/Physics/Bounds.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Engine::Physics::detail {

// A balanced bounding volume tree over boxes (each leaf carries a number of the caller's).
// Leaves keep a slightly enlarged box, so a body that moves a little needs no re-insertion.
// Insertion picks the sibling of least added surface; rotations keep the tree's height low.
class AabbTree {
public:
    int Insert(const Bounds& tight, float margin, int user);
    void Remove(int leaf);
    // Re-inserts the leaf when tight no longer fits in its enlarged box; true when it did.
    bool Update(int leaf, const Bounds& tight, float margin);

    // Calls visit(user) for every leaf whose box overlaps [min, max].
    template <class F>
    void QueryOverlap(Vector3 min, Vector3 max, F&& visit) const {
        if (root_ < 0) return;
        stack_.clear();
        stack_.push_back(root_);
        while (!stack_.empty()) {
            const Node& n = nodes_[stack_.back()];
            stack_.pop_back();
            if (n.max.x < min.x || n.min.x > max.x || n.max.y < min.y || n.min.y > max.y || n.max.z < min.z ||
                n.min.z > max.z) {
                continue;
            }
            if (n.IsLeaf()) {
                visit(n.user);
            } else {
                stack_.push_back(n.left);
                stack_.push_back(n.right);
            }
        }
    }

    // Calls visit(user) for every leaf whose box, grown by inflate, the segment from origin along
    // the unit dir over [0, maxT] touches.
    template <class F>
    void QueryRay(Vector3 origin, Vector3 dir, float maxT, float inflate, F&& visit) const {
        if (root_ < 0) return;
        Vector3 inv;
        for (int i = 0; i < 3; ++i) inv[i] = std::fabs(dir[i]) < 1e-12f ? 0.f : 1.f / dir[i];
        stack_.clear();
        stack_.push_back(root_);
        while (!stack_.empty()) {
            const Node& n = nodes_[stack_.back()];
            stack_.pop_back();
            if (!RayTouches(n, origin, inv, maxT, inflate)) continue;
            if (n.IsLeaf()) {
                visit(n.user);
            } else {
                stack_.push_back(n.left);
                stack_.push_back(n.right);
            }
        }
    }

private:
    struct Node {
        Vector3 min{0.f};
        Vector3 max{0.f};
        int parent = -1;
        int left = -1;
        int right = -1;
        int height = 0;  // leaves 0; -1 for a free node
        int user = -1;
        bool IsLeaf() const { return left < 0; }
    };

    static bool RayTouches(const Node& n, Vector3 o, Vector3 inv, float maxT, float inflate) {
        float tMin = 0.f;
        float tMax = maxT;
        for (int i = 0; i < 3; ++i) {
            const float lo = n.min[i] - inflate;
            const float hi = n.max[i] + inflate;
            if (inv[i] == 0.f) {
                if (o[i] < lo || o[i] > hi) return false;
                continue;
            }
            float t1 = (lo - o[i]) * inv[i];
            float t2 = (hi - o[i]) * inv[i];
            if (t1 > t2) std::swap(t1, t2);
            tMin = std::max(tMin, t1);
            tMax = std::min(tMax, t2);
            if (tMin > tMax) return false;
        }
        return true;
    }

    int Allocate();
    void Free(int node);
    void InsertLeaf(int leaf);
    void RemoveLeaf(int leaf);
    int Balance(int node);
    void Refit(int node);

    std::vector<Node> nodes_;
    std::vector<int> free_;
    int root_ = -1;
    mutable std::vector<int> stack_;
};

}  // namespace Engine::Physics::detail
