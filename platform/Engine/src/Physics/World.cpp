#include <Engine/Physics/Collider.h>
#include <Engine/Physics/Rigidbody.h>
#include <Engine/Physics/World.h>
#include <Engine/Runtime.h>
#include <Engine/SceneObject.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <unordered_set>
#include <utility>

#include "AabbTree.h"
#include "Geometry.h"

namespace Engine::Physics {
namespace {

World* g_world = nullptr;
const Runtime* g_worldRuntime = nullptr;

void OnTransformChanged(Transform& transform) {
    if (World* world = World::Find()) world->TransformChanged(transform);
}

// Leaves of bodies keep some room to move before the tree must be touched again.
constexpr float kBodyMargin = 0.1f;
constexpr int kContactIterations = 4;
constexpr int kMaxSubsteps = 32;

bool IsFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

enum class TriggerEvent { Enter, Stay, Exit };

// A pair of colliders is known by their handles' control blocks, which stay unique for as long
// as the pair holds the handles (a raw address could be reused by a new collider).
struct PairKey {
    const void* first;
    const void* second;
    bool operator==(const PairKey&) const = default;
};
struct PairKeyHash {
    std::size_t operator()(const PairKey& k) const {
        const auto a = reinterpret_cast<std::uintptr_t>(k.first);
        const auto b = reinterpret_cast<std::uintptr_t>(k.second);
        return std::hash<std::uintptr_t>()(a) ^ (std::hash<std::uintptr_t>()(b) * 0x9E3779B97F4A7C15ull);
    }
};
PairKey KeyOf(const Collider& a, const Collider& b) {
    const void* ka = a.ControlBlock().get();
    const void* kb = b.ControlBlock().get();
    return ka < kb ? PairKey{ka, kb} : PairKey{kb, ka};
}

}  // namespace

struct World::Impl {
    struct Proxy {
        Collider* collider = nullptr;  // null while the slot is free
        int leaf = -1;
        Shape shape;
        Bounds bounds;
        Rigidbody* body = nullptr;
        int attachedIndex = -1;  // place in 'attached' while it belongs to a body
        std::uint64_t order = 0;
        bool dirty = false;
    };
    struct Pair {
        Ref<Collider> first;
        Ref<Collider> second;
        PairKey key;
    };
    struct Event {
        TriggerEvent kind;
        Ref<Collider> first;
        Ref<Collider> second;
    };

    Vector3 gravity{0.f, -9.81f, 0.f};
    bool queriesHitTriggers = true;
    float friction = 0.6f;

    detail::AabbTree tree;
    std::vector<Proxy> proxies;
    std::vector<int> freeProxies;
    std::size_t liveProxies = 0;
    std::uint64_t nextOrder = 0;
    std::vector<int> attached;  // proxies that belong to a body
    std::vector<int> dirtyProxies;
    std::vector<Ref<SceneObject>> dirtyObjects;
    std::unordered_set<const void*> dirtyObjectKeys;
    std::vector<Rigidbody*> bodies;  // registered, in the order they were enabled
    std::vector<Pair> pairs;         // trigger pairs of the last step

    static Rigidbody* ResolveBody(const Collider& collider) {
        for (const SceneObject* o = &collider.sceneObject(); o != nullptr; o = o->parent()) {
            for (const auto& c : o->components()) {
                if (auto* body = dynamic_cast<Rigidbody*>(c.get()); body != nullptr && body->registered_)
                    return body;
            }
        }
        return nullptr;
    }

    float MarginOf(const Proxy& p) const { return p.body != nullptr ? kBodyMargin : 0.f; }

    void SetBody(int id, Rigidbody* body) {
        Proxy& p = proxies[id];
        if (p.body == body) return;
        if (p.attachedIndex >= 0) {
            const int last = attached.back();
            attached[p.attachedIndex] = last;
            proxies[last].attachedIndex = p.attachedIndex;
            attached.pop_back();
            p.attachedIndex = -1;
        }
        p.body = body;
        if (body != nullptr) {
            p.attachedIndex = static_cast<int>(attached.size());
            attached.push_back(id);
        }
    }

    void Refresh(int id) {
        Proxy& p = proxies[id];
        p.dirty = false;
        p.shape = p.collider->worldShape();
        p.bounds = detail::ShapeBounds(p.shape);
        SetBody(id, ResolveBody(*p.collider));
        tree.Update(p.leaf, p.bounds, MarginOf(p));
    }

    void MarkDirty(int id) {
        Proxy& p = proxies[id];
        if (p.collider == nullptr || p.dirty) return;
        p.dirty = true;
        dirtyProxies.push_back(id);
    }

    void MarkSubtree(SceneObject& root) {
        std::vector<SceneObject*> stack{&root};
        while (!stack.empty()) {
            SceneObject* o = stack.back();
            stack.pop_back();
            for (const auto& c : o->components()) {
                if (auto* collider = dynamic_cast<Collider*>(c.get());
                    collider != nullptr && collider->proxy_ >= 0) {
                    MarkDirty(collider->proxy_);
                }
            }
            for (const auto& child : o->children()) stack.push_back(child.get());
        }
    }

    void Sync() {
        if (!dirtyObjects.empty()) {
            auto objects = std::move(dirtyObjects);
            dirtyObjects.clear();
            dirtyObjectKeys.clear();
            for (auto& o : objects) {
                if (o) MarkSubtree(*o);
            }
        }
        if (!dirtyProxies.empty()) {
            auto ids = std::move(dirtyProxies);
            dirtyProxies.clear();
            for (int id : ids) {
                if (proxies[id].collider != nullptr && proxies[id].dirty) Refresh(id);
            }
        }
    }

    // --- queries ---

    std::vector<RaycastHit> SphereCastAll(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                          QueryTriggerInteraction triggers) {
        if (!IsFinite(origin) || !IsFinite(direction)) {
            throw std::invalid_argument("Sphere cast origin and direction must be finite");
        }
        if (!std::isfinite(radius) || radius < 0.f) {
            throw std::invalid_argument("Sphere cast radius must be a finite number, zero or more");
        }
        if (std::isnan(maxDistance)) throw std::invalid_argument("Sphere cast distance must be a number");
        Sync();
        const bool withTriggers = triggers == QueryTriggerInteraction::Collide ||
                                  (triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
        const float length = glm::length(direction);
        const bool sweeps = length > 1e-12f && maxDistance > 0.f;
        const Vector3 dir = length > 1e-12f ? direction / length : Vector3(0.f);

        struct Found {
            float distance;
            int id;
        };
        std::vector<Found> found;
        auto consider = [&](int id) {
            const Proxy& p = proxies[id];
            if (!withTriggers && p.collider->isTrigger()) return;
            if (detail::SphereOverlaps(p.shape, origin, radius)) {
                found.push_back(Found{0.f, id});
                return;
            }
            float t = 0.f;
            if (sweeps && detail::SweepSphere(p.shape, origin, dir, radius, maxDistance, t))
                found.push_back(Found{t, id});
        };
        if (sweeps) {
            tree.QueryRay(origin, dir, maxDistance, radius, consider);
        } else {
            tree.QueryOverlap(origin - Vector3(radius), origin + Vector3(radius), consider);
        }
        std::sort(found.begin(), found.end(), [&](const Found& a, const Found& b) {
            if (a.distance != b.distance) return a.distance < b.distance;
            return proxies[a.id].order < proxies[b.id].order;
        });

        std::vector<RaycastHit> hits;
        hits.reserve(found.size());
        for (const Found& f : found) {
            const Proxy& p = proxies[f.id];
            RaycastHit hit;
            hit.collider = Ref<Collider>(p.collider);
            hit.distance = f.distance;
            if (f.distance == 0.f) {
                hit.point = detail::ClosestOnShape(p.shape, origin);
                hit.normal = -dir;
            } else {
                const Vector3 centre = origin + dir * f.distance;
                hit.point = detail::ClosestOnShape(p.shape, centre);
                hit.normal = detail::NormalAt(p.shape, centre, -dir);
            }
            hits.push_back(std::move(hit));
        }
        return hits;
    }

    // --- simulation ---

    std::vector<int> ContactProxiesOf(const Rigidbody& body) const {
        std::vector<int> ids;
        if (!body.detectCollisions_) return ids;
        for (int id : attached) {
            if (proxies[id].body == &body && !proxies[id].collider->isTrigger()) ids.push_back(id);
        }
        std::sort(ids.begin(), ids.end(), [&](int a, int b) { return proxies[a].order < proxies[b].order; });
        return ids;
    }

    // Whether a simulated body's collider is stopped by another collider.
    bool Blocks(const Rigidbody& body, const Proxy& other) const {
        if (other.collider == nullptr || other.collider->isTrigger()) return false;
        if (other.body == nullptr) return true;
        if (other.body == &body || !other.body->detectCollisions_) return false;
        return other.body->isKinematic_;  // simulated bodies do not collide with each other
    }

    void MoveBody(Rigidbody& body, const std::vector<int>& ids, Vector3 position) {
        body.transform().SetPosition(position);
        for (int id : ids) Refresh(id);
    }

    // Pushes the body out of what it went into and takes away the velocity that went into it.
    void ResolveContacts(Rigidbody& body, const std::vector<int>& ids, Vector3& position) {
        for (int iteration = 0; iteration < kContactIterations; ++iteration) {
            detail::Contact deepest;
            bool any = false;
            for (int id : ids) {
                const Proxy& mine = proxies[id];
                tree.QueryOverlap(mine.bounds.min(), mine.bounds.max(), [&](int other) {
                    if (other == id || !Blocks(body, proxies[other])) return;
                    detail::Contact c;
                    if (detail::Penetration(mine.shape, proxies[other].shape, c) &&
                        (!any || c.depth > deepest.depth)) {
                        deepest = c;
                        any = true;
                    }
                });
            }
            if (!any) return;
            position += deepest.normal * deepest.depth;
            MoveBody(body, ids, position);
            Vector3& v = body.velocity_;
            const float into = glm::dot(v, deepest.normal);
            if (into < 0.f) {
                v -= deepest.normal * into;
                // Friction takes away sliding speed in proportion to the speed the contact stopped.
                const Vector3 along = v - deepest.normal * glm::dot(v, deepest.normal);
                const float speed = glm::length(along);
                const float loss = friction * -into;
                v -= speed <= loss ? along : along * (loss / speed);
            }
        }
    }

    static int DepthOf(const Rigidbody& body) {
        int depth = 0;
        for (const SceneObject* o = body.sceneObject().parent(); o != nullptr; o = o->parent()) ++depth;
        return depth;
    }

    void MoveSimulatedBodies(float step) {
        std::vector<Rigidbody*> movers;
        for (Rigidbody* b : bodies) {
            if (!b->isKinematic_) movers.push_back(b);
        }
        if (movers.empty()) return;
        // Bodies move in world space, each on its own: parents go first and children are put back
        // where their own motion takes them, so a child does not also ride along with its parent.
        std::stable_sort(movers.begin(), movers.end(),
                         [](const Rigidbody* a, const Rigidbody* b) { return DepthOf(*a) < DepthOf(*b); });
        std::vector<Vector3> starts;
        starts.reserve(movers.size());
        for (Rigidbody* b : movers) starts.push_back(b->transform().position());

        for (std::size_t i = 0; i < movers.size(); ++i) {
            Rigidbody& body = *movers[i];
            Vector3 acceleration = body.pendingAcceleration_;
            body.pendingAcceleration_ = Vector3(0.f);
            if (body.useGravity_) acceleration += gravity;
            body.velocity_ += acceleration * step;
            if (body.drag_ > 0.f) body.velocity_ *= 1.f / (1.f + body.drag_ * step);

            const std::vector<int> ids = ContactProxiesOf(body);
            const Vector3 travel = body.velocity_ * step;
            int substeps = 1;
            if (!ids.empty()) {
                float thickness = std::numeric_limits<float>::max();
                for (int id : ids) thickness = std::min(thickness, detail::Thickness(proxies[id].shape));
                // Fast bodies move in slices thinner than themselves, so they cannot pass through a roof.
                const float slice = std::max(0.5f * thickness, 1e-3f);
                substeps =
                    std::clamp(static_cast<int>(std::ceil(glm::length(travel) / slice)), 1, kMaxSubsteps);
            }
            Vector3 position = starts[i];
            for (int s = 0; s < substeps; ++s) {
                position += body.velocity_ * (step / static_cast<float>(substeps));
                MoveBody(body, ids, position);
                if (!ids.empty()) ResolveContacts(body, ids, position);
            }
        }
    }

    // --- triggers ---

    std::vector<Pair> FindTriggerPairs() {
        std::vector<Pair> found;
        std::unordered_set<PairKey, PairKeyHash> keys;
        std::vector<int> ids = attached;
        std::sort(ids.begin(), ids.end(), [&](int a, int b) { return proxies[a].order < proxies[b].order; });
        for (int id : ids) {
            const Proxy& mine = proxies[id];
            if (mine.body == nullptr || !mine.body->detectCollisions_) continue;
            std::vector<int> others;
            tree.QueryOverlap(mine.bounds.min(), mine.bounds.max(),
                              [&](int other) { others.push_back(other); });
            std::sort(others.begin(), others.end(),
                      [&](int a, int b) { return proxies[a].order < proxies[b].order; });
            for (int other : others) {
                const Proxy& theirs = proxies[other];
                if (other == id || theirs.collider == nullptr) continue;
                if (!mine.collider->isTrigger() && !theirs.collider->isTrigger()) continue;
                if (theirs.body == mine.body) continue;
                if (theirs.body != nullptr && !theirs.body->detectCollisions_) continue;
                detail::Contact c;
                if (!detail::Penetration(mine.shape, theirs.shape, c)) continue;
                const PairKey key = KeyOf(*mine.collider, *theirs.collider);
                if (!keys.insert(key).second) continue;
                // The trigger side goes first, so events read "trigger, then what entered it".
                const bool mineFirst = mine.collider->isTrigger();
                Collider* first = mineFirst ? mine.collider : theirs.collider;
                Collider* second = mineFirst ? theirs.collider : mine.collider;
                found.push_back(Pair{Ref<Collider>(first), Ref<Collider>(second), key});
            }
        }
        return found;
    }

    std::vector<Event> UpdateTriggerPairs() {
        std::vector<Pair> current = FindTriggerPairs();
        std::unordered_set<PairKey, PairKeyHash> before;
        for (const Pair& p : pairs) before.insert(p.key);
        std::unordered_set<PairKey, PairKeyHash> now;
        for (const Pair& p : current) now.insert(p.key);

        std::vector<Event> events;
        for (const Pair& p : current) {
            events.push_back(
                Event{before.count(p.key) ? TriggerEvent::Stay : TriggerEvent::Enter, p.first, p.second});
        }
        for (const Pair& p : pairs) {
            if (!now.count(p.key) && p.first && p.second)
                events.push_back(Event{TriggerEvent::Exit, p.first, p.second});
        }
        pairs = std::move(current);
        return events;
    }

    static void Deliver(Collider& self, const Ref<Collider>& other, TriggerEvent kind) {
        std::vector<Ref<Behaviour>> listeners;
        auto collect = [&](const SceneObject& object) {
            for (const auto& c : object.components()) {
                if (auto* b = dynamic_cast<Behaviour*>(c.get())) listeners.emplace_back(b);
            }
        };
        collect(self.sceneObject());
        if (Rigidbody* body = ResolveBody(self);
            body != nullptr && &body->sceneObject() != &self.sceneObject()) {
            collect(body->sceneObject());
        }
        for (auto& listener : listeners) {
            if (!other) return;
            if (!listener || !listener->isActiveAndEnabled()) continue;
            switch (kind) {
                case TriggerEvent::Enter:
                    listener->OnTriggerEnter(*other);
                    break;
                case TriggerEvent::Stay:
                    listener->OnTriggerStay(*other);
                    break;
                case TriggerEvent::Exit:
                    listener->OnTriggerExit(*other);
                    break;
            }
        }
    }

    static void Dispatch(const std::vector<Event>& events) {
        for (const Event& e : events) {
            if (!e.first || !e.second) continue;
            Deliver(*e.first, e.second, e.kind);
            if (!e.first || !e.second) continue;
            Deliver(*e.second, e.first, e.kind);
        }
    }
};

World::World() : impl_(std::make_unique<Impl>()) {}

World::~World() {
    if (g_world == this) {
        g_world = nullptr;
        g_worldRuntime = nullptr;
        Transform::SetChangeListener(nullptr);
    }
}

World* World::Find() {
    if (g_world == nullptr || !Runtime::Exists() || g_worldRuntime != &Runtime::Current()) return nullptr;
    return g_world;
}

World& World::Current() {
    Runtime& runtime = Runtime::Current();
    if (World* existing = Find()) return *existing;
    // The runtime's frame hook owns the world, so the world goes when its runtime goes and the next
    // runtime starts with a fresh one.
    std::shared_ptr<World> world(new World());
    g_world = world.get();
    g_worldRuntime = &runtime;
    Transform::SetChangeListener(&OnTransformChanged);
    runtime.AddFrameHook(FrameStage::Physics,
                         [world] { world->Simulate(Runtime::Current().time().fixedDeltaTime); });
    return *world;
}

Vector3 World::gravity() const { return impl_->gravity; }
void World::SetGravity(Vector3 value) {
    if (!IsFinite(value)) throw std::invalid_argument("Gravity must be finite");
    impl_->gravity = value;
}
bool World::queriesHitTriggers() const { return impl_->queriesHitTriggers; }
void World::SetQueriesHitTriggers(bool value) { impl_->queriesHitTriggers = value; }
float World::friction() const { return impl_->friction; }
void World::SetFriction(float value) {
    if (!std::isfinite(value) || value < 0.f)
        throw std::invalid_argument("Friction must be a finite number, zero or more");
    impl_->friction = value;
}

std::vector<RaycastHit> World::SphereCastAll(Vector3 origin, float radius, Vector3 direction,
                                             float maxDistance, QueryTriggerInteraction triggers) {
    return impl_->SphereCastAll(origin, radius, direction, maxDistance, triggers);
}

void World::SyncTransforms() { impl_->Sync(); }

void World::Simulate(float step) {
    if (!(step > 0.f)) return;
    impl_->Sync();
    impl_->MoveSimulatedBodies(step);
    impl_->Sync();
    Impl::Dispatch(impl_->UpdateTriggerPairs());
}

std::size_t World::colliderCount() const { return impl_->liveProxies; }

void World::Register(Collider& collider) {
    if (collider.proxy_ >= 0) return;
    Impl& w = *impl_;
    int id;
    if (!w.freeProxies.empty()) {
        id = w.freeProxies.back();
        w.freeProxies.pop_back();
    } else {
        id = static_cast<int>(w.proxies.size());
        w.proxies.emplace_back();
    }
    Impl::Proxy& p = w.proxies[id];
    p = Impl::Proxy{};
    p.collider = &collider;
    p.order = w.nextOrder++;
    p.shape = collider.worldShape();
    p.bounds = detail::ShapeBounds(p.shape);
    collider.proxy_ = id;
    ++w.liveProxies;
    w.SetBody(id, Impl::ResolveBody(collider));
    p.leaf = w.tree.Insert(p.bounds, w.MarginOf(p), id);
}

void World::Unregister(Collider& collider) {
    const int id = collider.proxy_;
    if (id < 0) return;
    Impl& w = *impl_;
    w.SetBody(id, nullptr);
    w.tree.Remove(w.proxies[id].leaf);
    w.proxies[id] = Impl::Proxy{};
    w.freeProxies.push_back(id);
    collider.proxy_ = -1;
    --w.liveProxies;
}

void World::GeometryChanged(Collider& collider) {
    if (collider.proxy_ >= 0) impl_->MarkDirty(collider.proxy_);
}

void World::Register(Rigidbody& body) {
    if (body.registered_) return;
    body.registered_ = true;
    impl_->bodies.push_back(&body);
    impl_->MarkSubtree(body.sceneObject());  // colliders below may now belong to this body
}

void World::Unregister(Rigidbody& body) {
    if (!body.registered_) return;
    Impl& w = *impl_;
    body.registered_ = false;
    w.bodies.erase(std::remove(w.bodies.begin(), w.bodies.end(), &body), w.bodies.end());
    // Let go of the body at once (it may be on its way out); the colliders find their new body,
    // if any, at the next refresh.
    std::vector<int> orphans;
    for (int id : w.attached) {
        if (w.proxies[id].body == &body) orphans.push_back(id);
    }
    for (int id : orphans) {
        w.SetBody(id, nullptr);
        w.MarkDirty(id);
    }
}

void World::TransformChanged(Transform& transform) {
    Impl& w = *impl_;
    if (w.liveProxies == 0) return;
    SceneObject& object = transform.sceneObject();
    if (w.dirtyObjectKeys.insert(object.ControlBlock().get()).second) w.dirtyObjects.emplace_back(&object);
}

}  // namespace Engine::Physics
