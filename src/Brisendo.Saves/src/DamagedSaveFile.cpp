/*
 * Moves a marked save file to a time-stamped name beside it and limits how many such copies stay.
 * For hands the holders of one path a common object, whose mutex guards the mark and the whole
 * move. Mark sets the flag, and KeepAsideIfMarked, called before a write, renames the file, clears
 * the flag and then trims the old copies.
 */
#include "DamagedSaveFile.h"

#include <Engine/Log.h>
#include <Serialization/DateTime.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <stdio.h>
#include <unistd.h>

namespace Brisendo::Saves::detail {
namespace {

// "20261224T115639.123Z": sortable as text, and free of characters some file systems refuse.
std::string CompactUtcTime(::Serialization::DateTime moment) {
    using namespace std::chrono;
    // Floor rounds towards the past, so the remainder is a time of day from 00:00 up to 24:00 even
    // for moments before 1970.
    const auto day = floor<days>(moment);
    const year_month_day date{day};
    const hh_mm_ss time{moment - day};
    char text[40];
    std::snprintf(text, sizeof text, "%04d%02u%02uT%02ld%02ld%02ld.%03ldZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), static_cast<long>(time.hours().count()),
                  static_cast<long>(time.minutes().count()), static_cast<long>(time.seconds().count()),
                  static_cast<long>(time.subseconds().count()));
    return text;
}

// Renames without ever replacing an existing name (links, FIFOs and directories are moved as they are).
bool RenameWithoutReplacing(const std::string& from, const std::string& to, int& error) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    error = errno;
    // EINVAL and ENOSYS mean that the flag or the call is not supported; other errors, such as
    // EEXIST for a taken name, go back to the caller, which may try another name.
    if (error != EINVAL && error != ENOSYS) return false;
    // A file system without the no-replace rename: a second name first (which fails if taken), then
    // the old one goes.
    if (::link(from.c_str(), to.c_str()) != 0) {
        error = errno;
        return false;
    }
    ::unlink(from.c_str());
    return true;
}

void RemoveOlderCopies(const std::string& path) {
    const std::filesystem::path file(path);
    const std::filesystem::path directory = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    const std::string prefix = file.filename().string() + DamagedSaveFile::Suffix;
    std::vector<std::string> copies;
    std::error_code ec;
    // The error_code overloads do not throw on a directory error: the listing just ends, and the
    // names gathered so far are still trimmed.
    for (std::filesystem::directory_iterator entry(directory, ec), end; !ec && entry != end; entry.increment(ec)) {
        const std::string name = entry->path().filename().string();
        if (name.rfind(prefix, 0) == 0) copies.push_back(name);
    }
    if (copies.size() <= static_cast<std::size_t>(DamagedSaveFile::KeptCopies)) return;
    std::sort(copies.begin(), copies.end());  // oldest first: the names carry the time
    // With 7 copies and 5 to keep, extra is 2, and the two names that sort first are removed.
    const std::size_t extra = copies.size() - DamagedSaveFile::KeptCopies;
    for (std::size_t i = 0; i < extra; ++i) ::unlink((directory / copies[i]).c_str());
}

}  // namespace

// The registry holds weak pointers, so a mark is lost once the last holder lets go. Instances are
// found by the exact path text, so workers of one file must spell its path alike to share the
// mark.
std::shared_ptr<DamagedSaveFile> DamagedSaveFile::For(const std::string& path) {
    static std::mutex registryMutex;
    static std::map<std::string, std::weak_ptr<DamagedSaveFile>> registry;
    std::lock_guard lock(registryMutex);
    for (auto it = registry.begin(); it != registry.end();) {
        it = it->second.expired() ? registry.erase(it) : std::next(it);
    }
    auto& slot = registry[path];
    auto shared = slot.lock();
    if (!shared) {
        shared = std::make_shared<DamagedSaveFile>(path);
        slot = shared;
    }
    return shared;
}

void DamagedSaveFile::Mark() {
    std::lock_guard lock(mutex_);
    marked_ = true;
}

bool DamagedSaveFile::IsMarked() const {
    std::lock_guard lock(mutex_);
    return marked_;
}

// The lock is held through the rename, so a second worker waits here and then finds the mark
// cleared instead of moving the newly written save.
void DamagedSaveFile::KeepAsideIfMarked() {
    std::lock_guard lock(mutex_);
    if (!marked_) return;
    struct stat info {};
    // lstat does not follow links, so a link with a missing target still counts as present. Errors
    // other than ENOENT fall through to the rename, which reports its own.
    if (::lstat(path_.c_str(), &info) != 0 && errno == ENOENT) {
        marked_ = false;  // gone already: nothing left to keep
        return;
    }
    const std::string stem = path_ + Suffix + CompactUtcTime(::Serialization::NowUtc());
    std::string aside = stem;
    int error = 0;
    // Only a taken name leads to another try: the plain stem first, then "-1", "-2" and so on up
    // to "-100", after which EEXIST is thrown too.
    for (int attempt = 1; !RenameWithoutReplacing(path_, aside, error); ++attempt) {
        if (error != EEXIST || attempt > 100) {
            throw std::system_error(error, std::generic_category(), "Cannot keep the damaged save " + path_ + " as " + aside);
        }
        aside = stem + "-" + std::to_string(attempt);
    }
    // Reached only after a successful move; when the rename throws, the mark stays and the next
    // call tries again.
    marked_ = false;
    Engine::Log::Warning("The save that could not be used was kept as " + aside);
    RemoveOlderCopies(path_);
}

}  // namespace Brisendo::Saves::detail
