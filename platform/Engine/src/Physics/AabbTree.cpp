/*
 * Keeps boxes in a binary tree whose inner nodes enclose their children, so queries can skip whole
 * branches. Nodes live in one array and refer to each other by index; freed slots are reused, and
 * a leaf's index is the handle the caller keeps. Insert, Update and Remove change the links near
 * one leaf, then walk up to the root, where Balance limits the height and Refit recomputes boxes.
 * That walk must go from the bottom up, as each node is derived from its children.
 */
#include "AabbTree.h"

namespace Engine::Physics::detail {
namespace {

float SurfaceArea(Vector3 min, Vector3 max) {
    const Vector3 d = max - min;
    return 2.f * (d.x * d.y + d.y * d.z + d.z * d.x);
}

}  // namespace

int AabbTree::Allocate() {
    if (!free_.empty()) {
        const int id = free_.back();
        free_.pop_back();
        nodes_[id] = Node{};
        return id;
    }
    nodes_.push_back(Node{});
    // The array may have moved by now, so references to nodes taken before Allocate must not be
    // used after it.
    return static_cast<int>(nodes_.size()) - 1;
}

// Height and user mark the slot as free; the old links remain until Allocate resets the node.
void AabbTree::Free(int node) {
    nodes_[node].height = -1;
    nodes_[node].user = -1;
    free_.push_back(node);
}

int AabbTree::Insert(const Bounds& tight, float margin, int user) {
    const int leaf = Allocate();
    Node& n = nodes_[leaf];
    n.min = tight.min() - Vector3(margin);
    n.max = tight.max() + Vector3(margin);
    n.user = user;
    n.height = 0;
    InsertLeaf(leaf);
    return leaf;
}

void AabbTree::Remove(int leaf) {
    RemoveLeaf(leaf);
    Free(leaf);
}

bool AabbTree::Update(int leaf, const Bounds& tight, float margin) {
    Node& n = nodes_[leaf];
    const Vector3 mn = tight.min();
    const Vector3 mx = tight.max();
    if (n.min.x <= mn.x && n.min.y <= mn.y && n.min.z <= mn.z && n.max.x >= mx.x && n.max.y >= mx.y &&
        n.max.z >= mx.z) {
        // Still inside; a box that shrank a lot is re-inserted too, so static boxes stay tight.
        const Vector3 slack = (n.max - n.min) - (mx - mn);
        // A fresh box has a slack of twice the margin on each axis, and up to four times is
        // accepted. With a margin of 0.1, a width of 2 is stored as 2.2; shrinking to 1 leaves
        // 1.2, above 0.4, so the leaf is inserted again.
        if (slack.x <= 4.f * margin + 1e-4f && slack.y <= 4.f * margin + 1e-4f &&
            slack.z <= 4.f * margin + 1e-4f) {
            return false;
        }
    }
    RemoveLeaf(leaf);
    nodes_[leaf].min = mn - Vector3(margin);
    nodes_[leaf].max = mx + Vector3(margin);
    InsertLeaf(leaf);
    return true;
}

// Needs an inner node whose children already have correct boxes and heights.
void AabbTree::Refit(int node) {
    Node& n = nodes_[node];
    const Node& l = nodes_[n.left];
    const Node& r = nodes_[n.right];
    n.min = glm::min(l.min, r.min);
    n.max = glm::max(l.max, r.max);
    n.height = 1 + std::max(l.height, r.height);
}

void AabbTree::InsertLeaf(int leaf) {
    if (root_ < 0) {
        root_ = leaf;
        nodes_[leaf].parent = -1;
        return;
    }
    const Vector3 leafMin = nodes_[leaf].min;
    const Vector3 leafMax = nodes_[leaf].max;

    // Walk down towards the sibling whose box grows the least by taking the leaf in.
    int index = root_;
    while (!nodes_[index].IsLeaf()) {
        const Node& n = nodes_[index];
        const float area = SurfaceArea(n.min, n.max);
        const float combined = SurfaceArea(glm::min(n.min, leafMin), glm::max(n.max, leafMax));
        const float here = 2.f * combined;  // a new parent of this node and the leaf
        // Going further down enlarges this node in any case, so both children's costs include that
        // growth.
        const float inherited = 2.f * (combined - area);
        auto descendCost = [&](int child) {
            const Node& c = nodes_[child];
            const float grown = SurfaceArea(glm::min(c.min, leafMin), glm::max(c.max, leafMax));
            // A leaf child would need a new parent, which costs its whole combined area; an inner
            // child costs only what it grows by.
            return c.IsLeaf() ? grown + inherited : grown - SurfaceArea(c.min, c.max) + inherited;
        };
        const float costLeft = descendCost(n.left);
        const float costRight = descendCost(n.right);
        // Stops when pairing with this whole subtree is cheaper than entering either side.
        if (here < costLeft && here < costRight) break;
        index = costLeft < costRight ? n.left : n.right;
    }

    const int sibling = index;
    const int oldParent = nodes_[sibling].parent;
    const int newParent = Allocate();
    nodes_[newParent].parent = oldParent;
    nodes_[newParent].left = sibling;
    nodes_[newParent].right = leaf;
    nodes_[sibling].parent = newParent;
    nodes_[leaf].parent = newParent;
    if (oldParent >= 0) {
        if (nodes_[oldParent].left == sibling) {
            nodes_[oldParent].left = newParent;
        } else {
            nodes_[oldParent].right = newParent;
        }
    } else {
        root_ = newParent;
    }

    for (int i = newParent; i >= 0;) {
        // Balance may put another node on top of this subtree, so the walk continues from the
        // index it returns.
        i = Balance(i);
        Refit(i);
        i = nodes_[i].parent;
    }
}

// Takes the leaf and its parent out of the tree but keeps the leaf's own slot, which lets Update
// insert it again under the same index.
void AabbTree::RemoveLeaf(int leaf) {
    if (leaf == root_) {
        root_ = -1;
        return;
    }
    const int parent = nodes_[leaf].parent;
    const int grand = nodes_[parent].parent;
    const int sibling = nodes_[parent].left == leaf ? nodes_[parent].right : nodes_[parent].left;
    if (grand >= 0) {
        if (nodes_[grand].left == parent) {
            nodes_[grand].left = sibling;
        } else {
            nodes_[grand].right = sibling;
        }
        // The sibling moves up into the parent's place, since an inner node must have two
        // children.
        nodes_[sibling].parent = grand;
        Free(parent);
        for (int i = grand; i >= 0;) {
            i = Balance(i);
            Refit(i);
            i = nodes_[i].parent;
        }
    } else {
        root_ = sibling;
        nodes_[sibling].parent = -1;
        Free(parent);
    }
    nodes_[leaf].parent = -1;
}

// Lifts the taller grandchild when the two subtrees of a node differ in height by more than one.
int AabbTree::Balance(int a) {
    // With child heights 0 and 2 the right child moves up. If its own children have heights 1 and
    // 0, it keeps the taller and hands the other to a, so the subtree's height falls from 3 to 2.
    Node* A = &nodes_[a];
    if (A->IsLeaf() || A->height < 2) return a;
    const int b = A->left;
    const int c = A->right;
    const int balance = nodes_[c].height - nodes_[b].height;

    auto lift = [&](int up, bool upWasRight) {
        // 'up' replaces a; a keeps 'stay' and takes the shorter child of 'up'.
        Node& U = nodes_[up];
        // Both exist: a difference above one means that 'up' has a height of at least 2.
        const int f = U.left;
        const int g = U.right;
        U.left = a;
        U.parent = nodes_[a].parent;
        nodes_[a].parent = up;
        if (U.parent >= 0) {
            if (nodes_[U.parent].left == a) {
                nodes_[U.parent].left = up;
            } else {
                nodes_[U.parent].right = up;
            }
        } else {
            root_ = up;
        }
        const bool fTaller = nodes_[f].height > nodes_[g].height;
        const int keep = fTaller ? f : g;
        const int give = fTaller ? g : f;
        U.right = keep;
        if (upWasRight) {
            nodes_[a].right = give;
        } else {
            nodes_[a].left = give;
        }
        nodes_[give].parent = a;
        // a is now a child of 'up', so it must be refitted first.
        Refit(a);
        Refit(up);
        return up;
    };

    if (balance > 1) return lift(c, true);
    if (balance < -1) return lift(b, false);
    return a;
}

}  // namespace Engine::Physics::detail
