/*
 * Downloads a web address into memory with libcurl. DownloadAsBytesAsync checks the address and
 * the cancellation, starts the library, then moves to the worker pool, where Fetch runs the whole
 * transfer as one blocking call. During that call libcurl hands each block to AppendBody and asks
 * CheckCancellation whether to stop; both reach their data through raw pointers that must stay
 * valid until the transfer ends. Cancellation surfaces as OperationCanceledException, a failed
 * transfer or HTTP error status as DownloadError.
 */
#include <AsyncTools/AsyncTools.h>
#include <AsyncTools/Download.h>

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>

namespace AsyncTools {
namespace {

// Only web addresses: a configurable address must never reach local files or other protocols.
void RequireWebAddress(const std::string& address) {
    const auto separator = address.find("://");
    // An address without a separator gets an empty scheme and is refused below.
    std::string scheme = separator == std::string::npos ? std::string() : address.substr(0, separator);
    // Taking unsigned char keeps bytes above 127 from reaching tolower as negative values, which
    // it does not accept.
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    if (scheme != "http" && scheme != "https") {
        throw std::invalid_argument("Only http and https addresses can be downloaded: '" + address + "'");
    }
}

void InitializeCurl() {
    static std::once_flag once;
    // A throw leaves the flag unset, so the next download tries again; after one success the
    // start-up is not repeated.
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            throw std::runtime_error("The download library could not be initialised");
        }
    });
}

// What AppendBody fills during a transfer. The size of bytes never exceeds limit, so the
// subtraction there cannot wrap around.
struct Body {
    std::vector<std::uint8_t> bytes;
    std::size_t limit;
    bool tooLarge = false;
};

// The announced length is checked by the library; this catches bodies without one (chunked, or
// larger once decompressed).
size_t AppendBody(char* data, size_t size, size_t count, void* target) {
    auto& body = *static_cast<Body*>(target);
    const std::size_t n = size * count;
    // Comparing with the room left avoids a sum that could overflow. With a limit of 100 and 90
    // bytes held, a block of 10 fits and one of 11 is refused.
    if (n > body.limit - body.bytes.size()) {
        // libcurl reports the short count as a plain write error; the flag lets Fetch name the
        // real cause.
        body.tooLarge = true;
        return 0;  // stops the transfer
    }
    body.bytes.insert(body.bytes.end(), reinterpret_cast<std::uint8_t*>(data), reinterpret_cast<std::uint8_t*>(data) + n);
    return n;
}

// A nonzero result makes libcurl abort the transfer. It also calls this while no data arrives, so
// a stalled download can still be cancelled.
int CheckCancellation(void* token, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const CancellationToken*>(token)->IsCancellationRequested() ? 1 : 0;
}

void Check(CURLcode code) {
    if (code != CURLE_OK) throw std::runtime_error(std::string("Could not set up a download: ") + curl_easy_strerror(code));
}

// Blocking; runs on a worker thread.
std::vector<std::uint8_t> Fetch(const std::string& address, const CancellationToken& cancellation, std::size_t maxBytes) {
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) throw std::runtime_error("Could not set up a download");
    Body body{{}, maxBytes};
    char errorText[CURL_ERROR_SIZE] = {};
    CURL* handle = curl.get();
    Check(curl_easy_setopt(handle, CURLOPT_URL, address.c_str()));
    Check(curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https"));
    // RequireWebAddress sees only the first address, so redirect targets need their own
    // restriction.
    Check(curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https"));
    Check(curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L));
    Check(curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 10L));
    // Keeps libcurl from using signals for its timeouts, which does not work reliably with several
    // threads.
    Check(curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L));
    Check(curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, 30L));
    // A transfer that stalls for a minute is given up, so a worker thread is never held forever.
    Check(curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L));
    Check(curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, 60L));
    Check(curl_easy_setopt(handle, CURLOPT_ACCEPT_ENCODING, ""));
    Check(curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &AppendBody));
    Check(curl_easy_setopt(handle, CURLOPT_WRITEDATA, &body));
    // Progress reports are off by default; without this line CheckCancellation would not be
    // called.
    Check(curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L));
    Check(curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &CheckCancellation));
    Check(curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &cancellation));
    Check(curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText));
    Check(curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes)));

    const CURLcode result = curl_easy_perform(handle);
    // Comes before the other outcomes because an aborted transfer also returns an error code and
    // would pass for a failed download. A cancellation that arrives just after the last byte
    // discards the body too.
    if (cancellation.IsCancellationRequested()) throw OperationCanceledException();
    if (body.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        throw DownloadError("Could not download '" + address + "': the body is larger than the limit of " +
                                std::to_string(maxBytes) + " bytes",
                            0);
    }
    if (result != CURLE_OK) {
        // libcurl does not fill the buffer for every error, so the general text for the code is
        // the fallback.
        const std::string reason = errorText[0] != '\0' ? errorText : curl_easy_strerror(result);
        throw DownloadError("Could not download '" + address + "': " + reason, 0);
    }
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    // To libcurl an error page is a successful transfer, so the status decides: 404 throws, 200
    // returns the body. After redirects it is the status of the last response.
    if (status >= 400) {
        throw DownloadError("Could not download '" + address + "': HTTP status " + std::to_string(status), status);
    }
    // A member of a local is not moved implicitly on return; without std::move the whole body
    // would be copied.
    return std::move(body.bytes);
}

}  // namespace

// The parameters are taken by value because the coroutine still uses them after it suspends, when
// the caller's own objects may be gone.
Task<std::vector<std::uint8_t>> DownloadAsBytesAsync(std::string address, CancellationToken cancellation,
                                                     std::size_t maxBytes) {
    RequireWebAddress(address);
    cancellation.ThrowIfCancellationRequested();
    // On the calling thread (the main thread in the game): the TLS library keeps per-thread state
    // from its start-up that it frees only for the thread that started it.
    InitializeCurl();
    // From the main thread the rest continues on a worker. On any other thread this does not
    // suspend, and Fetch blocks that thread.
    co_await ToThreadPool();
    co_return Fetch(address, cancellation, maxBytes);
}

Task<std::string> DownloadAsStringAsync(std::string address, CancellationToken cancellation, std::size_t maxBytes) {
    const auto bytes =
        co_await DownloadAsBytesAsync(std::move(address), std::move(cancellation), maxBytes).ConfigureAwait(false);
    // Copies byte for byte without decoding, so zero bytes stay in the string.
    co_return std::string(bytes.begin(), bytes.end());
}

}  // namespace AsyncTools
