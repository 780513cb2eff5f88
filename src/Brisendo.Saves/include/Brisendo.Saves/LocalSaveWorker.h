#pragma once

#include <Brisendo.Saves/ISaveIoWorker.h>

#include <filesystem>
#include <memory>

namespace Brisendo::Saves {
namespace detail {
class DamagedSaveFile;
}

// The save file "save.dat" in the persistent data directory. Both operations do their work before
// they return. Callers make sure that two writes never overlap.
class LocalSaveWorker final : public ISaveIoWorker {
public:
    static constexpr const char* FileName = "save.dat";

    // In the engine's persistent data directory (joined once, here).
    LocalSaveWorker();
    explicit LocalSaveWorker(const std::filesystem::path& directory);
    ~LocalSaveWorker() override;

    const std::filesystem::path& path() const { return path_; }

    // The whole file, or nothing when it does not exist. Throws when the file exists but cannot be
    // read, and for anything that is not a regular file of at most a few megabytes (a link, a FIFO,
    // a directory, a huge sparse file). The key is ignored.
    AsyncTools::Task<std::optional<Bytes>> Read(const std::optional<std::string>& key) override;

    // Writes "save.dat.tmp" (flushed to the disk), then puts it in place of "save.dat", keeping the
    // replaced file as "save.dat.bak". At every moment "save.dat" holds either the previous or the new
    // complete save. A failure is logged as an error and yields false; the previous save stays. The
    // key is ignored. When "save.dat" already holds exactly these bytes (the program's other worker
    // has just stored them) it stays, and only the backup is renewed: it then holds the same save,
    // as after a full write.
    // A file marked by KeepAsideBeforeNextWrite is first moved to "save.dat.damaged-<UTC time>";
    // if that fails, nothing is written.
    AsyncTools::Task<bool> Write(const Bytes& data, const std::optional<std::string>& key) override;

    // Marks the file now in place; every worker of the same file sees the mark, and the first write
    // of any of them moves the file aside.
    void KeepAsideBeforeNextWrite() override;

private:
    std::filesystem::path path_;  // empty without a persistent data directory
    std::shared_ptr<detail::DamagedSaveFile> damaged_;
};

}  // namespace Brisendo::Saves
