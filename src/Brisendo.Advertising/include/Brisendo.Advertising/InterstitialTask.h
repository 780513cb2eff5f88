#pragma once

#include <Brisendo.Advertising/InterstitialTaskData.h>

#include <Inject/Signal.h>

#include <memory>
#include <string>

namespace Brisendo::Advertising {

// One interstitial pacing task: it asks for an ad (ShowAd, with the placement) when its rule says
// so. No task kind exists in the game yet; the types are carried for configurations that name them.
class InterstitialTask {
public:
    virtual ~InterstitialTask() = default;

    virtual void Subscribe() {}
    virtual void UnSubscribe() {}

    // Raises ShowAd with the placement if anyone listens.
    void TryShowAd(const std::string& placement) {
        if (ShowAd.listenerCount() > 0) ShowAd.Dispatch(placement);
    }

    std::string Id;
    std::shared_ptr<InterstitialTaskData> TaskData;
    Inject::Signal<std::string> ShowAd;
};

// A task whose data is of one kind.
template <class TTaskData>
class InterstitialTaskOf : public InterstitialTask {
public:
    // TaskData as a TTaskData (null when it is of another kind), converted once and then kept.
    std::shared_ptr<TTaskData> Data() {
        if (!data_) data_ = std::dynamic_pointer_cast<TTaskData>(TaskData);
        return data_;
    }

private:
    std::shared_ptr<TTaskData> data_;
};

}  // namespace Brisendo::Advertising
