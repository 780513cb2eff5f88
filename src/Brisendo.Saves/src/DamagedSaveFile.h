#pragma once

#include <memory>
#include <mutex>
#include <string>

namespace Brisendo::Saves::detail {

// A save file that could not be read or applied at start-up. The game then goes on as a new player
// (or with some records reset), and its first write would replace the only copy of the player's
// progress, so the file is moved aside as "<file>.damaged-<UTC time>" before that write. Such
// copies are never overwritten; the newest KeptCopies of them stay, older ones are removed.
//
// Every worker of one file shares one instance (in this program two workers store the same file),
// so the file is moved aside once, before the first write of either, never after the new save.
class DamagedSaveFile {
public:
    static constexpr int KeptCopies = 5;
    static constexpr const char* Suffix = ".damaged-";

    // The instance of `path`, shared while any holder of it lives.
    static std::shared_ptr<DamagedSaveFile> For(const std::string& path);

    explicit DamagedSaveFile(std::string path) : path_(std::move(path)) {}

    // The file now in place is the one to keep.
    void Mark();
    bool IsMarked() const;
    // Moves a marked file aside (logging where it went) and forgets the mark. Throws when it cannot
    // be moved: the write that follows must not replace it then.
    void KeepAsideIfMarked();

private:
    std::string path_;
    mutable std::mutex mutex_;
    bool marked_ = false;
};

}  // namespace Brisendo::Saves::detail
