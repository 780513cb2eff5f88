#pragma once

#include <AsyncTools/Cancellation.h>
#include <AsyncTools/Task.h>

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace AsyncTools {

// A download that failed: no answer (status 0) or an answer with an HTTP error status.
class DownloadError : public std::runtime_error {
public:
    DownloadError(const std::string& message, long statusCode) : std::runtime_error(message), statusCode_(statusCode) {}
    long statusCode() const { return statusCode_; }

private:
    long statusCode_;
};

// The largest body a download takes unless told otherwise: well above any configuration text, and
// small enough that a wrong or hostile address cannot fill the memory.
inline constexpr std::size_t kDefaultDownloadLimit = 16u * 1024u * 1024u;

// Fetch an http or https address on a worker thread. Other schemes fail with std::invalid_argument,
// a failed transfer or an HTTP status of 400 and above with DownloadError, a cancellation with
// OperationCanceledException. Redirects are followed, to http and https addresses only. A body of
// more than `maxBytes` (announced or as it arrives) stops the transfer with a DownloadError that
// says so.
Task<std::vector<std::uint8_t>> DownloadAsBytesAsync(std::string address, CancellationToken cancellation = {},
                                                     std::size_t maxBytes = kDefaultDownloadLimit);
Task<std::string> DownloadAsStringAsync(std::string address, CancellationToken cancellation = {},
                                        std::size_t maxBytes = kDefaultDownloadLimit);

}  // namespace AsyncTools
