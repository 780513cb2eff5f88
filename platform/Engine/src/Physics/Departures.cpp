// Colliders leaving Bullet's broad phase. Taking one proxy out of the broad phase's tree costs a
// walk up the tree and scattered frees, which for the thousands of static colliders of a scene that
// unloads cost more than everything else about the unload. So a collider that goes leaves its proxy
// behind, marked; the next push takes every marked proxy out at once: one pass over the pairs, and a
// tree that loses at least as many leaves as it keeps is cleared and built again from what stays. The
// memory of many departures is freed on another thread (Releaser.h).

#include "WorldImpl.h"

namespace Engine::Physics {
namespace {

bool IsDeparted(const btBroadphaseProxy* proxy) { return proxy->m_collisionFilterGroup == Group::Departed; }

// The tree a proxy's leaf is in: the fixed set once it has stayed unmoved through every stage.
int SetOf(const btDbvtProxy* proxy) {
    return proxy->stage == btDbvtBroadphase::STAGECOUNT ? btDbvtBroadphase::FIXED_SET
                                                        : btDbvtBroadphase::DYNAMIC_SET;
}

// The broad phase keeps its proxies in doubly linked lists, one per stage.
void Unlink(btDbvtProxy* proxy, btDbvtProxy*& list) {
    if (proxy->links[0] != nullptr) {
        proxy->links[0]->links[1] = proxy->links[1];
    } else {
        list = proxy->links[1];
    }
    if (proxy->links[1] != nullptr) proxy->links[1]->links[0] = proxy->links[0];
}

// Drops every pair with a departed proxy. A body asleep on a collider that went is woken, so that it
// falls; its pair with that collider is how it is found.
struct DropDepartedPairs : btOverlapCallback {
    bool processOverlap(btBroadphasePair& pair) override {
        const bool first = IsDeparted(pair.m_pProxy0);
        if (!first && !IsDeparted(pair.m_pProxy1)) return false;
        auto* other = static_cast<btCollisionObject*>((first ? pair.m_pProxy1 : pair.m_pProxy0)->m_clientObject);
        if (other->getUserIndex2() == static_cast<int>(ObjectKind::Body) && !other->isStaticOrKinematicObject())
            other->activate(true);
        return true;
    }
};

}  // namespace

void World::Impl::Depart(ColliderSlot& s) {
    auto* proxy = static_cast<btDbvtProxy*>(s.object->getBroadphaseHandle());
    if (IsArrival(proxy)) {
        // It came in this push and is in no tree yet.
        RemoveFromBroadphase(*s.object);
        s.object.reset();
        s.btShape.reset();
        s.inWorld = false;
        return;
    }
    // It meets nothing new while it waits.
    proxy->m_collisionFilterGroup = Group::Departed;
    proxy->m_collisionFilterMask = 0;
    departed.push_back(Departure{std::move(s.object), std::move(s.btShape), proxy, SetOf(proxy)});
    s.inWorld = false;
}

void World::Impl::ReleaseDeparted() {
    if (departed.empty()) return;
    DropDepartedPairs drop;
    broadphase.getOverlappingPairCache()->processAllOverlappingPairs(&drop, &dispatcher);

    // A few colliders going are freed at once; the thread is woken for the many of a scene.
    const bool handOver = departed.size() >= kHandOverFrom;
    int leaving[2] = {0, 0};
    for (const Departure& d : departed) ++leaving[d.set];
    bool rebuilt[2] = {false, false};
    for (int set = 0; set < 2; ++set) {
        btDbvt& tree = broadphase.m_sets[set];
        if (leaving[set] == 0 || leaving[set] < tree.m_leaves - leaving[set]) continue;
        // The stage lists of this tree keep only the proxies that stay, in their order; when every
        // one goes, they are simply emptied.
        keptProxies.clear();
        const bool all = leaving[set] == tree.m_leaves;
        const int firstStage = set == btDbvtBroadphase::FIXED_SET ? btDbvtBroadphase::STAGECOUNT : 0;
        const int lastStage = set == btDbvtBroadphase::FIXED_SET ? btDbvtBroadphase::STAGECOUNT
                                                                 : btDbvtBroadphase::STAGECOUNT - 1;
        for (int stage = firstStage; stage <= lastStage; ++stage) {
            btDbvtProxy* kept = nullptr;
            btDbvtProxy*& list = broadphase.m_stageRoots[stage];
            for (btDbvtProxy* p = all ? nullptr : list; p != nullptr;) {
                btDbvtProxy* next = p->links[1];
                if (!IsDeparted(p)) {
                    p->links[0] = kept;
                    p->links[1] = nullptr;
                    if (kept != nullptr) {
                        kept->links[1] = p;
                    } else {
                        list = p;
                    }
                    kept = p;
                    keptProxies.push_back(p);
                }
                p = next;
            }
            if (kept == nullptr) list = nullptr;
        }
        // The walk over the old nodes to free them is most of the cost of a large tree: the
        // releaser's thread does it.
        if (handOver) {
            releaser.TakeTree(tree);
        } else {
            tree.clear();
            tree.m_leaves = 0;  // which clear leaves as it was
        }
        // Proxies that came in this push join the tree of unmoving proxies, which is then built
        // over all it holds: it is left to that.
        const bool builtWithArrivals = set == btDbvtBroadphase::FIXED_SET && !arrivals.empty();
        if (!builtWithArrivals) {
            for (btDbvtProxy* p : keptProxies)
                p->leaf = tree.insert(btDbvtVolume::FromMM(p->m_aabbMin, p->m_aabbMax), p);
            if (keptProxies.size() > 1) tree.optimizeTopDown(kBottomUpLeaves);
        }
        rebuilt[set] = true;
    }

    for (Departure& d : departed) {
        btDbvtProxy* proxy = d.proxy;
        if (!rebuilt[d.set]) {
            broadphase.m_sets[d.set].remove(proxy->leaf);
            Unlink(proxy, broadphase.m_stageRoots[proxy->stage]);
        }
        if (handOver) {
            releaser.TakeProxy(proxy);
        } else {
            btAlignedFree(proxy);
        }
    }
    releaser.Send();
    // The broad phase looks for pairs to clean up in its next pass, as it does after a removal.
    broadphase.m_needcleanup = true;
    departed.clear();
}

}  // namespace Engine::Physics
