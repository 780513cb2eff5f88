#include <Brisendo.Saves/SaveHolder.h>

#include <stdexcept>

namespace Brisendo::Saves {

void SaveHolder::SetSave(std::shared_ptr<SaveData> save) {
    // A waiting consumer resumes inside SetResult and replaces pending_; the copy keeps the source
    // being completed alive until it has finished.
    auto pending = pending_;
    pending.SetResult(std::move(save));
}

AsyncTools::Task<std::shared_ptr<SaveData>> SaveHolder::RetreiveAsync() {
    const std::uint64_t handOver = handOver_;
    std::shared_ptr<SaveData> save = co_await pending_.GetTask();
    // Of several consumers of one hand-over, only the first starts the next one.
    if (handOver_ == handOver) {
        pending_ = AsyncTools::TaskCompletionSource<std::shared_ptr<SaveData>>();
        ++handOver_;
    }
    co_return save;
}

void SaveHolder::RestoreSnapshot() {
    if (!snapshot_) throw std::runtime_error("Trying to restore null snapshot!");
    auto save = std::move(snapshot_);
    snapshot_.reset();
    SetSave(std::move(save));
}

}  // namespace Brisendo::Saves
