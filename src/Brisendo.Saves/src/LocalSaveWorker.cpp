#include "DamagedSaveFile.h"
#include "PosixFiles.h"

#include <Brisendo.Saves/LocalSaveWorker.h>
#include <Brisendo.Saves/SafeCommitFile.h>
#include <Engine/Log.h>
#include <Engine/Runtime.h>

#include <stdexcept>

namespace Brisendo::Saves {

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
        detail::WriteWholeFileDurably(temporary, data);
        SafeCommitFile(temporary, file, backup);
        return AsyncTools::FromResult(true);
    } catch (const std::exception& error) {
        Engine::Log::Error(error.what());
        return AsyncTools::FromResult(false);
    }
}

}  // namespace Brisendo::Saves
