// The trigger pass after each step: every collider of a body is tested against what Bullet's broad
// phase puts near it, with the exact geometry (touching is not overlapping); the pairs are compared
// with the last step's to make enter, stay and exit events, and the events are delivered to the
// behaviours of both sides, each call guarded so that one failing listener does not silence the rest.

#include <Engine/Guard.h>
#include <Engine/Physics/Collider.h>
#include <Engine/Physics/Rigidbody.h>
#include <Engine/SceneObject.h>

#include <algorithm>

#include "Geometry.h"
#include "WorldImpl.h"

namespace Engine::Physics {
namespace {

const char* HookName(TriggerEvent kind) {
    switch (kind) {
        case TriggerEvent::Enter:
            return "OnTriggerEnter";
        case TriggerEvent::Stay:
            return "OnTriggerStay";
        case TriggerEvent::Exit:
            return "OnTriggerExit";
    }
    return "OnTrigger";
}

}  // namespace

void World::Impl::FindTriggerPairs() {
    currentPairs.clear();
    auto pairUp = [&](int mine, int theirs) {
        if (mine == theirs) return;
        const ColliderSlot& a = colliders[mine];
        const ColliderSlot& b = colliders[theirs];
        if (a.collider == nullptr || b.collider == nullptr) return;
        if (!a.collider->isTrigger() && !b.collider->isTrigger()) return;
        if (b.body == a.body) return;
        if (b.body >= 0 && !bodies[b.body].body->detectCollisions()) return;
        detail::Contact contact;
        if (!detail::Penetration(a.shape, b.shape, contact)) return;
        const bool aFirst = a.collider->isTrigger();
        TriggerPair& p = currentPairs.emplace_back();
        p.low = std::min(a.order, b.order);
        p.high = std::max(a.order, b.order);
        p.first = Ref<Collider>(aFirst ? a.collider : b.collider);
        p.second = Ref<Collider>(aFirst ? b.collider : a.collider);
    };
    for (const BodySlot& body : bodies) {
        if (body.body == nullptr || !body.inWorld || !body.body->detectCollisions()) continue;
        for (int mine : body.members) {
            const Bounds& bounds = colliders[mine].bounds;
            candidates.clear();
            Candidates(ToBullet(bounds.min()), ToBullet(bounds.max()));
            for (const btCollisionObject* object : candidates) {
                const int slot = object->getUserIndex();
                if (object->getUserIndex2() == static_cast<int>(ObjectKind::Collider)) {
                    pairUp(mine, slot);
                } else if (object->getUserIndex2() == static_cast<int>(ObjectKind::Body)) {
                    for (int theirs : bodies[slot].members) {
                        if (colliders[theirs].inCompound) pairUp(mine, theirs);
                    }
                }
            }
        }
    }
    // Two bodies find their pair from both sides: keep one.
    auto byKey = [](const TriggerPair& x, const TriggerPair& y) {
        return x.low != y.low ? x.low < y.low : x.high < y.high;
    };
    std::sort(currentPairs.begin(), currentPairs.end(), byKey);
    currentPairs.erase(std::unique(currentPairs.begin(), currentPairs.end(),
                                   [](const TriggerPair& x, const TriggerPair& y) {
                                       return x.low == y.low && x.high == y.high;
                                   }),
                       currentPairs.end());

    // Both lists are sorted by key: one walk finds what began, went on and ended.
    events.clear();
    std::size_t before = 0;
    for (const TriggerPair& p : currentPairs) {
        while (before < pairs.size() && byKey(pairs[before], p)) ++before;
        const bool wasThere = before < pairs.size() && !byKey(p, pairs[before]);
        events.push_back(Event{wasThere ? TriggerEvent::Stay : TriggerEvent::Enter, p.first, p.second});
    }
    std::size_t now = 0;
    for (const TriggerPair& p : pairs) {
        while (now < currentPairs.size() && byKey(currentPairs[now], p)) ++now;
        const bool goesOn = now < currentPairs.size() && !byKey(p, currentPairs[now]);
        if (!goesOn && p.first && p.second) events.push_back(Event{TriggerEvent::Exit, p.first, p.second});
    }
    pairs.swap(currentPairs);
}

void World::Impl::DispatchTriggerEvents() {
    for (const Event& e : events) {
        if (!e.first || !e.second) continue;
        Deliver(*e.first, e.second, e.kind);
        if (!e.first || !e.second) continue;
        Deliver(*e.second, e.first, e.kind);
    }
    events.clear();
}

void World::Impl::Deliver(Collider& self, const Ref<Collider>& other, TriggerEvent kind) {
    listeners.clear();
    auto collect = [&](const SceneObject& object) {
        for (const auto& c : object.components()) {
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) listeners.emplace_back(b);
        }
    };
    collect(self.sceneObject());
    // The body's object hears of its colliders' triggers too.
    for (const SceneObject* o = &self.sceneObject(); o != nullptr; o = o->parent()) {
        const Rigidbody* body = o->GetComponent<Rigidbody>();
        if (body == nullptr || body->slot_ < 0) continue;
        if (o != &self.sceneObject()) collect(*o);
        break;
    }
    const char* hook = HookName(kind);
    for (const Ref<Behaviour>& listener : listeners) {
        if (!other) return;
        Behaviour* b = listener.Get();
        if (b == nullptr || !b->isActiveAndEnabled()) continue;
        Guarded(b->sceneObject().name(), hook, [&] {
            switch (kind) {
                case TriggerEvent::Enter:
                    b->OnTriggerEnter(*other);
                    break;
                case TriggerEvent::Stay:
                    b->OnTriggerStay(*other);
                    break;
                case TriggerEvent::Exit:
                    b->OnTriggerExit(*other);
                    break;
            }
        });
    }
}

}  // namespace Engine::Physics
