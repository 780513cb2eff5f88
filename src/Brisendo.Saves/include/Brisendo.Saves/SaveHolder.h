#pragma once

#include <AsyncTools/Task.h>
#include <AsyncTools/TaskCompletionSource.h>
#include <Brisendo.Saves/SaveData.h>

#include <cstdint>
#include <memory>

namespace Brisendo::Saves {

// Hands one loaded save from the load flow to the step that applies it.
class SaveHolder {
public:
    // Completes the pending hand-over. Completing it again before it was taken is an error
    // (std::logic_error).
    void SetSave(std::shared_ptr<SaveData> save);
    // Waits for the pending hand-over, then starts a new one; the next request waits for the next
    // SetSave.
    AsyncTools::Task<std::shared_ptr<SaveData>> RetreiveAsync();

    void MakeSnapshot(std::shared_ptr<SaveData> save) { snapshot_ = std::move(save); }
    // Hands the remembered save over again and forgets it. Throws without a snapshot.
    void RestoreSnapshot();

private:
    AsyncTools::TaskCompletionSource<std::shared_ptr<SaveData>> pending_;
    std::uint64_t handOver_ = 0;
    std::shared_ptr<SaveData> snapshot_;
};

}  // namespace Brisendo::Saves
