#include "PosixFiles.h"

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Brisendo::Saves::detail {
namespace {

[[noreturn]] void Fail(int error, const std::string& what) { throw std::system_error(error, std::generic_category(), what); }

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    // Closing can report a failed write-back; it counts.
    void Close(const std::string& path) {
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0 && errno != EINTR) Fail(errno, "Cannot close " + path);
    }

private:
    int fd_;
};

}  // namespace

std::optional<Bytes> ReadWholeFile(const std::string& path, std::size_t maximumSize) {
    // Not following links and not blocking: a link or a FIFO in the file's place must neither lead
    // elsewhere nor hang the reader; both are refused below as not a regular file.
    Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
    if (file.get() < 0) {
        if (errno == ENOENT) return std::nullopt;
        if (errno == ELOOP) Fail(errno, "Cannot read " + path + ": it is a symbolic link");
        Fail(errno, "Cannot open " + path);
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) Fail(errno, "Cannot read " + path);
    if (!S_ISREG(info.st_mode)) Fail(EINVAL, "Cannot read " + path + ": not a regular file");
    if (static_cast<std::uintmax_t>(info.st_size) > maximumSize) {
        Fail(EFBIG, "Cannot read " + path + ": " + std::to_string(info.st_size) + " bytes is more than the " +
                        std::to_string(maximumSize) + " this file may hold");
    }
    Bytes data;
    data.reserve(static_cast<std::size_t>(info.st_size));
    std::uint8_t buffer[16384];
    while (true) {
        const ssize_t count = ::read(file.get(), buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) continue;
            Fail(errno, "Cannot read " + path);
        }
        if (count == 0) break;
        // The file may grow while it is read; the limit holds for what is taken in.
        if (data.size() + static_cast<std::size_t>(count) > maximumSize) Fail(EFBIG, "Cannot read " + path + ": it grew past its limit");
        data.insert(data.end(), buffer, buffer + count);
    }
    return data;
}

void WriteWholeFileDurably(const std::string& path, const Bytes& data) {
    // A file left over from an interrupted write is expected and goes first; unlinking removes a link
    // rather than its target, and creating exclusively without following links makes sure that the
    // bytes land in a new file of our own, never through a link planted in its place.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) Fail(errno, "Cannot delete " + path);
    Descriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (file.get() < 0) Fail(errno, "Cannot create " + path);
    std::size_t written = 0;
    while (written < data.size()) {
        const ssize_t count = ::write(file.get(), data.data() + written, data.size() - written);
        if (count < 0) {
            if (errno == EINTR) continue;
            Fail(errno, "Cannot write " + path);
        }
        written += static_cast<std::size_t>(count);
    }
    if (::fsync(file.get()) != 0) Fail(errno, "Cannot flush " + path);
    file.Close(path);
}

void SyncDirectoryOf(const std::string& path) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    const std::string directory = (parent.empty() ? std::filesystem::path(".") : parent).string();
    Descriptor handle(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (handle.get() < 0) Fail(errno, "Cannot open the directory " + directory);
    // Some file systems cannot flush directories (EINVAL); their renames are as durable as they get.
    if (::fsync(handle.get()) != 0 && errno != EINVAL) Fail(errno, "Cannot flush the directory " + directory);
}

bool FileExists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

}  // namespace Brisendo::Saves::detail
