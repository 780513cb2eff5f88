#pragma once

#include <memory>
#include <tuple>
#include <type_traits>

namespace Brisendo::Advertising {

// The configuration of one interstitial pacing task. Concrete kinds register a "$type" name
// (JETFALL_JSON_TYPE with InterstitialTaskData as the base, in their library's registration function)
// so that configurations can name them.
class InterstitialTaskData : public std::enable_shared_from_this<InterstitialTaskData> {
public:
    virtual ~InterstitialTaskData() = 0;

    static constexpr auto JsonMembers() { return std::tuple<>{}; }
};

inline InterstitialTaskData::~InterstitialTaskData() = default;

// Task data that makes tasks of one kind. Hold it through a shared pointer: the task refers back to it.
template <class TTask>
class InterstitialTaskDataOf : public InterstitialTaskData {
public:
    // A new task whose TaskData is this object.
    std::shared_ptr<TTask> GenerateTask() {
        static_assert(std::is_default_constructible_v<TTask>, "a task kind needs a parameterless constructor");
        auto task = std::make_shared<TTask>();
        task->TaskData = shared_from_this();
        return task;
    }
};

}  // namespace Brisendo::Advertising
