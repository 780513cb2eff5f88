#include <Engine/Log.h>
#include <Engine/Runtime.h>
#include <Engine/Scene.h>
#include <Engine/SceneObject.h>
#include <Engine/Ui/Canvas.h>
#include <Engine/Ui/CanvasGroup.h>
#include <Engine/Ui/EventSystem.h>
#include <Engine/Ui/Graphic.h>
#include <Engine/Ui/PointerHandlers.h>
#include <Engine/Ui/RectTransform.h>
#include <Engine/Ui/RectTransformUtility.h>

#include <algorithm>

#include "UiKinds.h"
#include "UiMath.h"

namespace Engine {

namespace {

// The event system of the runtime that exists now. A runtime's objects die with it, so a handle
// left over from an earlier runtime tests false and the next runtime gets a fresh system.
Ref<EventSystem> g_current;

struct GroupState {
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

// Walks one screen canvas depth first (an object, then its children in sibling order), which is
// the order in which it is drawn.
class CanvasWalker {
public:
    // Entries are written from `count` on; existing elements are reused rather than made anew.
    CanvasWalker(Canvas& canvas, std::vector<UiGraphicEntry>& out, std::size_t& count)
        : canvas_(canvas), out_(out), count_(count) {}

    void Walk() {
        const RectTransform::Layout layout = canvas_.rectTransform().ResolveAsScreenCanvas(canvas_);
        Visit(canvas_.sceneObject(), layout, GroupState{}, true);
    }

private:
    void Visit(SceneObject& object, const RectTransform::Layout& layout, GroupState state, bool isRoot) {
        object.MarkInLayout();
        const auto& components = object.components();
        // Kinds of the first few components, so the second pass need not ask again.
        constexpr std::size_t kRemembered = 8;
        unsigned kinds[kRemembered];
        bool hasGraphics = false;
        for (std::size_t i = 0; i < components.size(); ++i) {
            Component* component = components[i].get();
            const unsigned kind = UiDetail::KindOf(*component);
            if (i < kRemembered) kinds[i] = kind;
            if (kind & UiDetail::KindGroup) {
                auto* group = static_cast<CanvasGroup*>(component);
                if (!group->isActiveAndEnabled()) continue;
                state.alpha *= group->alpha();
                state.interactable = state.interactable && group->interactable();
                state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts();
            } else if ((kind & UiDetail::KindCanvas) && !isRoot) {
                // A canvas inside this one draws with it; switched off, it hides what it holds.
                if (!static_cast<Canvas*>(component)->enabled()) return;
            }
            hasGraphics = hasGraphics || (kind & UiDetail::KindGraphic) != 0;
        }
        if (hasGraphics) {
            for (std::size_t i = 0; i < components.size(); ++i) {
                Component* component = components[i].get();
                const unsigned kind = i < kRemembered ? kinds[i] : UiDetail::KindOf(*component);
                if (!(kind & UiDetail::KindGraphic)) continue;
                auto* graphic = static_cast<Graphic*>(component);
                if (graphic->isActiveAndEnabled()) Emit(*graphic, layout, state);
            }
        }
        for (const auto& child : object.children()) {
            if (!child->activeSelf()) continue;
            if (RectTransform* rect = RectOf(*child)) {
                Visit(*child, rect->ResolveUnder(layout.rect, layout.localToWorld), state, false);
            } else {
                // A plain object: its children are placed in an empty rectangle at its position.
                const RectTransform::Layout plain{
                    Rect{}, UiDetail::ChildToWorld(layout.localToWorld, child->transform())};
                Visit(*child, plain, state, false);
            }
        }
    }

    static RectTransform* RectOf(const SceneObject& object) {
        for (const auto& component : object.components()) {
            if (UiDetail::KindOf(*component) & UiDetail::KindRect)
                return static_cast<RectTransform*>(component.get());
        }
        return nullptr;
    }

    void Emit(Graphic& graphic, const RectTransform::Layout& layout, const GroupState& state) {
        if (count_ == out_.size()) out_.emplace_back();
        UiGraphicEntry& entry = out_[count_++];
        entry.graphic = &graphic;
        entry.canvas = &canvas_;
        entry.rect = layout.rect;
        entry.localToWorld = layout.localToWorld;
        entry.corners = UiDetail::CornersOf(layout.rect, layout.localToWorld);
        entry.screenRect = UiDetail::BoundsOf(entry.corners);
        entry.groupAlpha = state.alpha;
        entry.interactable = state.interactable;
        entry.blocksRaycasts = state.blocksRaycasts;
    }

    Canvas& canvas_;
    std::vector<UiGraphicEntry>& out_;
    std::size_t& count_;
};

bool Catches(const UiGraphicEntry& entry, Vector2 point) {
    if (!entry.blocksRaycasts || !entry.graphic->raycastTarget()) return false;
    if (!entry.screenRect.Contains(point)) return false;
    if (UiDetail::IsAxisAligned(entry.localToWorld)) return true;
    Vector2 local;
    return RectTransformUtility::ScreenPointToLocalPoint(entry.localToWorld, point, local) &&
           entry.rect.Contains(local);
}

bool Receives(Component& component) {
    auto* behaviour = dynamic_cast<Behaviour*>(&component);
    return behaviour == nullptr ? component.sceneObject().activeInHierarchy()
                                : behaviour->isActiveAndEnabled();
}

// The nearest object, from `start` upwards, with a component that handles H.
template <class H>
SceneObject* FindHandler(SceneObject* start) {
    for (SceneObject* o = start; o != nullptr; o = o->parent()) {
        for (const auto& component : o->components()) {
            if (dynamic_cast<H*>(component.get()) != nullptr && Receives(*component)) return o;
        }
    }
    return nullptr;
}

// Calls every handler H on the object. Handlers may change the object (add, remove or switch off
// components), so each is checked again just before its call.
template <class H, class Call>
void Execute(SceneObject& object, Call call) {
    std::vector<Ref<Component>> targets;
    for (const auto& component : object.components()) {
        if (dynamic_cast<H*>(component.get()) != nullptr) targets.emplace_back(component.get());
    }
    for (auto& target : targets) {
        Component* component = target.Get();
        if (component == nullptr || !Receives(*component)) continue;
        try {
            call(*dynamic_cast<H*>(component));
        } catch (const std::exception& error) {
            Log::Exception(error);
        } catch (...) {
            Log::Exception(std::current_exception());
        }
    }
}

}  // namespace

EventSystem& EventSystem::Current() {
    if (EventSystem* existing = g_current.Get()) return *existing;
    SceneObject& host = Runtime::Current().scenes().persistentScene().CreateObject("EventSystem");
    host.SetHidden(true);
    EventSystem& created = host.AddComponent<EventSystem>();
    g_current = Ref<EventSystem>(&created);
    return created;
}

EventSystem* EventSystem::Find() { return g_current.Get(); }

void EventSystem::RegisterCanvas(Canvas& canvas) {
    UnregisterCanvas(canvas);
    builtAt_ = 0;
    canvases_.push_back(CanvasEntry{Ref<Canvas>(&canvas), nextSequence_++});
}

void EventSystem::UnregisterCanvas(Canvas& canvas) {
    builtAt_ = 0;
    std::erase_if(canvases_, [&](const CanvasEntry& e) { return !e.canvas || e.canvas.Get() == &canvas; });
}

const std::vector<UiGraphicEntry>& EventSystem::ResolveLayout() {
    // Built again only when something it was built from changed (see SceneObject::layoutChanges),
    // or the screen did.
    const Screen& screen = Runtime::Current().screen();
    if (builtAt_ == SceneObject::layoutChanges && builtFor_ == Vector2(screen.width, screen.height))
        return entries_;
    ++SceneObject::layoutMark;
    std::erase_if(canvases_, [](const CanvasEntry& e) { return !e.canvas; });
    drawn_.clear();
    for (const auto& e : canvases_) {
        Canvas* canvas = e.canvas.Get();
        if (canvas->isActiveAndEnabled() && canvas->isRootCanvas()) drawn_.push_back(canvas);
    }
    // Enabling order is the tie-break: canvases_ is in that order and the sort is stable. An
    // insertion sort, since std::stable_sort takes a buffer from the heap on every call and there
    // are only a few canvases.
    for (std::size_t i = 1; i < drawn_.size(); ++i) {
        Canvas* canvas = drawn_[i];
        std::size_t j = i;
        for (; j > 0 && canvas->sortingOrder() < drawn_[j - 1]->sortingOrder(); --j)
            drawn_[j] = drawn_[j - 1];
        drawn_[j] = canvas;
    }
    std::size_t count = 0;
    for (Canvas* canvas : drawn_) CanvasWalker(*canvas, entries_, count).Walk();
    entries_.resize(count);
    // What the walk itself wrote (rectangles placing their objects) is part of what was built.
    builtAt_ = SceneObject::layoutChanges;
    builtFor_ = Vector2(screen.width, screen.height);
    return entries_;
}

Graphic* EventSystem::HitInResolved(Vector2 screenPoint) const {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        if (Catches(*it, screenPoint)) return it->graphic;
    }
    return nullptr;
}

Graphic* EventSystem::Raycast(Vector2 screenPoint) {
    ResolveLayout();
    return HitInResolved(screenPoint);
}

bool EventSystem::IsPointerOverUi() {
    return Raycast(Runtime::Current().input().pointerPosition()) != nullptr;
}

bool IsPointerOverUi() {
    EventSystem* system = EventSystem::Find();
    return system != nullptr && system->IsPointerOverUi();
}

void EventSystem::Process() {
    const Input& input = Runtime::Current().input();
    const Vector2 position = input.pointerPosition();
    ResolveLayout();
    if (input.GetPointerDown()) {
        Press(position);
    } else if (pressing_ && input.GetPointer() && position != lastPosition_) {
        Drag(position);
    }
    if (input.GetPointerUp()) Release(position);
    lastPosition_ = position;
}

void EventSystem::Press(Vector2 position) {
    Graphic* hit = HitInResolved(position);
    SceneObject* hitObject = hit != nullptr ? &hit->sceneObject() : nullptr;
    pressing_ = true;
    pressPosition_ = position;
    rawPointerPress_ = Ref<SceneObject>(hitObject);
    pointerPress_ = nullptr;
    pointerDrag_ = nullptr;
    if (hitObject == nullptr) return;

    PointerEventData data;
    data.position = position;
    data.pressPosition = position;
    data.rawPointerPress = hitObject;
    data.pointerCurrentRaycast = hitObject;
    SceneObject* drag = FindHandler<IDragHandler>(hitObject);
    pointerDrag_ = Ref<SceneObject>(drag);
    if (SceneObject* down = FindHandler<IPointerDownHandler>(hitObject)) {
        pointerPress_ = Ref<SceneObject>(down);
        data.pointerPress = down;
        Execute<IPointerDownHandler>(*down, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    } else {
        pointerPress_ = Ref<SceneObject>(FindHandler<IPointerClickHandler>(hitObject));
    }
}

void EventSystem::Drag(Vector2 position) {
    SceneObject* drag = pointerDrag_.Get();
    if (drag == nullptr) return;
    Graphic* hit = HitInResolved(position);
    PointerEventData data;
    data.position = position;
    data.pressPosition = pressPosition_;
    data.delta = position - lastPosition_;
    data.pointerPress = pointerPress_.Get();
    data.rawPointerPress = rawPointerPress_.Get();
    data.pointerCurrentRaycast = hit != nullptr ? &hit->sceneObject() : nullptr;
    data.dragging = true;
    Execute<IDragHandler>(*drag, [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::Release(Vector2 position) {
    if (!pressing_) return;
    pressing_ = false;
    Graphic* hit = HitInResolved(position);
    SceneObject* hitObject = hit != nullptr ? &hit->sceneObject() : nullptr;
    // Where the click would go is decided by what is under the pointer at the release, before any
    // release handler changes the UI.
    SceneObject* clickTarget = hitObject != nullptr ? FindHandler<IPointerClickHandler>(hitObject) : nullptr;

    PointerEventData data;
    data.position = position;
    data.pressPosition = pressPosition_;
    data.delta = position - lastPosition_;
    data.pointerPress = pointerPress_.Get();
    data.rawPointerPress = rawPointerPress_.Get();
    data.pointerCurrentRaycast = hitObject;
    data.dragging = pointerDrag_.Get() != nullptr && pressPosition_ != position;

    if (SceneObject* pressed = pointerPress_.Get()) {
        Execute<IPointerUpHandler>(*pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        if (pointerPress_ && clickTarget == pointerPress_.Get()) {
            Execute<IPointerClickHandler>(*clickTarget,
                                          [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
        }
    }
    pointerPress_ = nullptr;
    rawPointerPress_ = nullptr;
    pointerDrag_ = nullptr;
}

}  // namespace Engine
