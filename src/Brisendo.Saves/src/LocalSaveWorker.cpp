#include "DamagedSaveFile.h"
#include "PosixFiles.h"

#include <Brisendo.Saves/LocalSaveWorker.h>
#include <Brisendo.Saves/SafeCommitFile.h>
#include <Engine/Log.h>
#include <Engine/Runtime.h>

#include <cerrno>
#include <stdexcept>

#include <unistd.h>

namespace Brisendo::Saves {
namespace {

// Whether the file in place holds exactly these bytes (false when it cannot be read).
bool Holds(const std::string& file, const Bytes& data) {
    try {
        const auto held = detail::ReadWholeFile(file);
        return held && *held == data;
    } catch (const std::exception&) {
        return false;
    }
}

// The backup becomes a second name of the file in place, as a full write of the same bytes would
// leave it. Not flushed: the save itself is already on the disk, and a backup that a power cut sets
// back to an older save, or loses, is still no worse a fallback. False when it cannot be done.
bool BackUpInPlace(const std::string& file, const std::string& backup) {
    if (::unlink(backup.c_str()) != 0 && errno != ENOENT) return false;
    return ::link(file.c_str(), backup.c_str()) == 0;
}

}  // namespace

LocalSaveWorker::LocalSaveWorker() : LocalSaveWorker(Engine::Runtime::Current().application().persistentDataPath) {}

LocalSaveWorker::LocalSaveWorker(const std::filesystem::path& directory) {
    // Without a data directory nothing is stored (rather than a file in whatever the working
    // directory happens to be).
    if (!directory.empty()) {
        path_ = directory / FileName;
        damaged_ = detail::DamagedSaveFile::For(path_.string());
    }
}

LocalSaveWorker::~LocalSaveWorker() = default;

void LocalSaveWorker::KeepAsideBeforeNextWrite() {
    if (damaged_) damaged_->Mark();
}

AsyncTools::Task<std::optional<Bytes>> LocalSaveWorker::Read(const std::optional<std::string>&) {
    if (path_.empty()) return AsyncTools::FromResult(std::optional<Bytes>());
    try {
        return AsyncTools::FromResult(detail::ReadWholeFile(path_.string()));
    } catch (...) {
        return AsyncTools::FromException<std::optional<Bytes>>(std::current_exception());
    }
}

AsyncTools::Task<bool> LocalSaveWorker::Write(const Bytes& data, const std::optional<std::string>&) {
    try {
        if (path_.empty()) throw std::runtime_error("There is no persistent data directory to store the save in");
        const std::string file = path_.string();
        const std::string temporary = file + ".tmp";
        const std::string backup = file + ".bak";
        damaged_->KeepAsideIfMarked();
        // This program's two workers store the same file, one after the other, with the same bytes:
        // the second finds them in place and has only the backup to renew, so a save costs one
        // durable write of the file, not two.
        if (Holds(file, data) && BackUpInPlace(file, backup)) return AsyncTools::FromResult(true);
        detail::WriteWholeFileDurably(temporary, data);
        SafeCommitFile(temporary, file, backup);
        return AsyncTools::FromResult(true);
    } catch (const std::exception& error) {
        Engine::Log::Error(error.what());
        return AsyncTools::FromResult(false);
    }
}

}  // namespace Brisendo::Saves
