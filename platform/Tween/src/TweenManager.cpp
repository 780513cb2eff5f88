#include <Tween/TweenManager.h>

#include "TweenCore.h"

#include <Engine/Log.h>

#include <algorithm>

namespace Tween {

using detail::TweenCore;

namespace {

bool IsOwn(const TweenCore& t) { return !t.killed && t.parent == nullptr; }

bool IsPlayingNow(const TweenCore& t) {
    const TweenCore& root = t.Root();
    return !t.complete && root.playing && !root.complete;
}

// Kills the tweens of a tree that match: the tree itself, or else the tweens it drives.
int KillInTree(TweenCore& tween, const std::function<bool(const TweenCore&)>& match, bool complete) {
    if (tween.killed) return 0;
    if (match(tween)) {
        if (complete) {
            if (tween.parent == nullptr) {
                tween.CompleteNow();
            } else if (!tween.IsEndless()) {
                // Inside a sequence: taken to its own end; its sequence skips it afterwards.
                tween.Goto(tween.FullDuration());
            }
        }
        tween.KillNow();
        return 1;
    }
    // Sequences only ever add tweens, and the caller holds the root, so these stay valid whatever
    // the callbacks of a kill do.
    std::vector<TweenCore*> children;
    tween.ForEachChild([&children](TweenCore& child) { children.push_back(&child); });
    int count = 0;
    for (TweenCore* child : children) count += KillInTree(*child, match, complete);
    return count;
}

bool AnyInTree(const TweenCore& tween, const std::function<bool(const TweenCore&)>& match, bool onlyPlaying) {
    if (tween.killed) return false;
    if (match(tween) && (!onlyPlaying || IsPlayingNow(tween))) return true;
    bool found = false;
    tween.ForEachChild([&](TweenCore& child) {
        if (!found) found = AnyInTree(child, match, onlyPlaying);
    });
    return found;
}

}  // namespace

TweenManager::TweenManager() = default;

TweenManager::~TweenManager() {
    // Tweens die without callbacks; whatever their captured state does on destruction finds no
    // manager any more.
    auto active = std::move(active_);
    auto added = std::move(added_);
}

void TweenManager::Add(std::shared_ptr<TweenCore> tween) { added_.push_back(std::move(tween)); }

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    if (updating_) return;
    updating_ = true;
    for (auto& t : added_) {
        if (IsOwn(*t)) active_.push_back(std::move(t));
    }
    added_.clear();

    // Tweens made during this loop go to added_, and kills only mark tweens, so active_ keeps its
    // shape until the loop is over.
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenCore& t = *active_[i];
        if (!IsOwn(t) || !t.playing || t.complete) continue;
        try {
            t.Advance(t.unscaledTime ? unscaledDeltaTime : deltaTime);
        } catch (const std::exception& error) {
            Engine::Log::Exception(error);
            t.KillNow(false);
        } catch (...) {
            Engine::Log::Exception(std::current_exception());
            t.KillNow(false);
        }
    }
    active_.erase(std::remove_if(active_.begin(), active_.end(), [](const auto& t) { return !IsOwn(*t); }), active_.end());
    updating_ = false;
}

int TweenManager::KillMatching(const Match& match, bool complete) {
    std::vector<std::shared_ptr<TweenCore>> roots;
    roots.reserve(active_.size() + added_.size());
    for (const auto& t : active_) {
        if (IsOwn(*t)) roots.push_back(t);
    }
    for (const auto& t : added_) {
        if (IsOwn(*t)) roots.push_back(t);
    }
    int count = 0;
    for (const auto& root : roots) count += KillInTree(*root, match, complete);
    return count;
}

bool TweenManager::AnyMatching(const Match& match, bool onlyPlaying) const {
    for (const auto* list : {&active_, &added_}) {
        for (const auto& t : *list) {
            if (IsOwn(*t) && AnyInTree(*t, match, onlyPlaying)) return true;
        }
    }
    return false;
}

int TweenManager::Kill(const Engine::Object& target, bool complete) {
    const Engine::Object* key = &target;
    return KillMatching([key](const TweenCore& t) { return t.targetKey == key && t.TargetAlive(); }, complete);
}

int TweenManager::Kill(const TweenId& id, bool complete) {
    if (id.empty()) return 0;
    return KillMatching([&id](const TweenCore& t) { return t.id == id; }, complete);
}

int TweenManager::KillAll(bool complete) {
    return KillMatching([](const TweenCore&) { return true; }, complete);
}

bool TweenManager::IsTweening(const Engine::Object& target, bool onlyPlaying) const {
    const Engine::Object* key = &target;
    return AnyMatching([key](const TweenCore& t) { return t.targetKey == key && t.TargetAlive(); }, onlyPlaying);
}

bool TweenManager::IsTweening(const TweenId& id, bool onlyPlaying) const {
    if (id.empty()) return false;
    return AnyMatching([&id](const TweenCore& t) { return t.id == id; }, onlyPlaying);
}

std::size_t TweenManager::ActiveCount() const {
    std::size_t count = 0;
    for (const auto* list : {&active_, &added_}) {
        count += static_cast<std::size_t>(std::count_if(list->begin(), list->end(), [](const auto& t) { return IsOwn(*t); }));
    }
    return count;
}

}  // namespace Tween
