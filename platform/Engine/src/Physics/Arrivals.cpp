// Colliders entering Bullet's broad phase. A proxy made one at a time descends the tree to find its
// place and searches both trees for pairs; two steps later it moves, again one at a time, to the tree
// of proxies that stay put, and the tree is rebuilt to be balanced. For the thousands of static
// colliders of a scene that loads, that was most of the load. So the colliders of a push that brings
// many are made proxies here with no place yet, straight in the set of the proxies that stay put; once
// the push has placed them all (and let the departed go), that tree is built once, top-down, over
// everything it holds, and the few bodies find their pairs with them.

#include <algorithm>
#include <new>

#include "WorldImpl.h"

namespace Engine::Physics {
namespace {

btDbvtNode* NewNode(btDbvtNode* parent) {
    auto* node = new (btAlignedAlloc(sizeof(btDbvtNode), 16)) btDbvtNode();
    node->parent = parent;
    node->childs[0] = nullptr;
    node->childs[1] = nullptr;
    return node;
}

// Adds the pairs that a body's proxy makes with the leaves of a tree (the pair cache keeps out those
// that the groups and masks rule out, and one that exists already stays as it is).
struct PairWithLeaves : btDbvt::ICollide {
    btOverlappingPairCache* pairs = nullptr;
    btBroadphaseProxy* body = nullptr;
    void Process(const btDbvtNode* leaf) override {
        auto* other = static_cast<btBroadphaseProxy*>(leaf->data);
        if (other != body) pairs->addOverlappingPair(body, other);
    }
};

}  // namespace

bool World::Impl::IsArrival(const btBroadphaseProxy* proxy) {
    return static_cast<const btDbvtProxy*>(proxy)->leaf == nullptr;
}

void World::Impl::Arrive(btCollisionObject& object, const btVector3& min, const btVector3& max, int group,
                         int mask) {
    auto* proxy = new (btAlignedAlloc(sizeof(btDbvtProxy), 16)) btDbvtProxy(min, max, &object, group, mask);
    proxy->m_uniqueId = ++broadphase.m_gid;
    proxy->leaf = nullptr;
    proxy->stage = btDbvtBroadphase::STAGECOUNT;
    object.setBroadphaseHandle(proxy);
    arrivals.push_back(proxy);
}

void World::Impl::CancelArrival(btBroadphaseProxy* proxy) {
    arrivals.erase(std::remove(arrivals.begin(), arrivals.end(), proxy), arrivals.end());
    btAlignedFree(proxy);
}

btDbvtNode* World::Impl::BuildTree(std::size_t first, std::size_t last, btDbvtNode* parent) {
    btDbvtNode* node = NewNode(parent);
    if (last - first == 1) {
        btDbvtProxy* proxy = building[first].proxy;
        node->volume = building[first].volume;
        node->data = proxy;
        proxy->leaf = node;
        return node;
    }
    // Split at the middle of the longest extent of the leaves' centres: halves of equal count.
    btVector3 low = building[first].centre;
    btVector3 high = low;
    for (std::size_t i = first + 1; i < last; ++i) {
        low.setMin(building[i].centre);
        high.setMax(building[i].centre);
    }
    const int axis = (high - low).maxAxis();
    const std::size_t middle = first + (last - first) / 2;
    std::nth_element(building.begin() + static_cast<std::ptrdiff_t>(first),
                     building.begin() + static_cast<std::ptrdiff_t>(middle),
                     building.begin() + static_cast<std::ptrdiff_t>(last),
                     [axis](const Leaf& a, const Leaf& b) {
                         // The proxy's unique id breaks ties, so that the tree is the same every run.
                         if (a.centre[axis] != b.centre[axis]) return a.centre[axis] < b.centre[axis];
                         return a.proxy->m_uniqueId < b.proxy->m_uniqueId;
                     });
    node->childs[0] = BuildTree(first, middle, node);
    node->childs[1] = BuildTree(middle, last, node);
    Merge(node->childs[0]->volume, node->childs[1]->volume, node->volume);
    return node;
}

void World::Impl::SettleArrivals() {
    if (arrivals.empty()) return;
    btDbvt& tree = broadphase.m_sets[btDbvtBroadphase::FIXED_SET];
    btDbvtProxy*& list = broadphase.m_stageRoots[btDbvtBroadphase::STAGECOUNT];
    building.clear();
    const auto add = [this](btDbvtProxy* p) {
        const btDbvtVolume volume = btDbvtVolume::FromMM(p->m_aabbMin, p->m_aabbMax);
        building.push_back(Leaf{p, volume, volume.Center()});
    };
    for (btDbvtProxy* p = list; p != nullptr; p = p->links[1]) add(p);
    for (btDbvtProxy* p : arrivals) {
        // In front of the list, as the broad phase adds its own.
        p->links[0] = nullptr;
        p->links[1] = list;
        if (list != nullptr) list->links[0] = p;
        list = p;
        add(p);
    }
    // The old tree's nodes go: on the releaser's thread when there are many.
    if (tree.m_leaves >= static_cast<int>(kHandOverFrom)) {
        releaser.TakeTree(tree);
        releaser.Send();
    } else {
        tree.clear();
    }
    tree.m_root = BuildTree(0, building.size(), nullptr);
    tree.m_leaves = static_cast<int>(building.size());

    // Bodies meet what came (static colliders meet only simulated bodies).
    PairWithLeaves pair;
    pair.pairs = broadphase.getOverlappingPairCache();
    for (BodySlot& b : bodies) {
        if (!b.inWorld) continue;
        auto* proxy = static_cast<btDbvtProxy*>(b.rigid->getBroadphaseHandle());
        if (proxy == nullptr || proxy->leaf == nullptr) continue;
        pair.body = proxy;
        tree.collideTV(tree.m_root, proxy->leaf->volume, pair);
    }
    arrivals.clear();
}

}  // namespace Engine::Physics
