#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace Sdk {

// Where the analytics service stand-ins put what they receive: one JSON object per line in
// `<folder>/<service>.jsonl`, so that a pipeline can ingest the files and a developer can count them.
//
// Appending never waits for the disk: lines are queued and one worker thread writes them, so a frame
// that reports an event is never blocked. A line may be held back (a service that buffers its events
// until it is told to send them); held lines are queued by Release, and by Flush and the destructor,
// so nothing is lost at exit. A folder that cannot be made or a file that cannot be written (a full
// disk) is logged once per journal; the lines concerned are dropped and the game goes on.
class AnalyticsJournal {
public:
    // Lines waiting for the disk beyond this are dropped (and the drop logged once): a stalled disk
    // must not make the game's memory grow without bound.
    static constexpr std::size_t kQueueLimit = 20000;

    explicit AnalyticsJournal(std::filesystem::path folder);
    ~AnalyticsJournal();
    AnalyticsJournal(const AnalyticsJournal&) = delete;
    AnalyticsJournal& operator=(const AnalyticsJournal&) = delete;

    const std::filesystem::path& folder() const { return folder_; }
    static std::filesystem::path FileOf(const std::filesystem::path& folder, std::string_view service);

    // Queues one line (without its line break) for `service`'s file; safe from any thread.
    void Append(std::string_view service, std::string line);
    // Keeps the line back until Release(service).
    void Hold(std::string_view service, std::string line);
    std::size_t HeldCount(std::string_view service) const;
    // Queues the held lines of `service`, in the order they came.
    void Release(std::string_view service);
    // Queues every held line and waits until every queued line has been written (or has failed).
    void Flush();

    // The journal the stand-ins use: the one of the running engine's data directory
    // (`<data dir>/analytics`), made on first use and replaced (the old one flushed) when the engine's
    // data directory changes. Null while no engine runs or it has no data directory.
    static std::shared_ptr<AnalyticsJournal> Current();
    // Flushes and closes the current journal (the host calls it when the game exits); the next use
    // opens it again.
    static void CloseCurrent();

private:
    struct Line {
        std::string service;
        std::string text;
    };
    void Run();
    void WriteBatch(std::vector<Line>& batch);
    void ReportOnce(const std::string& problem);

    std::filesystem::path folder_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Line> queue_;
    std::map<std::string, std::vector<std::string>, std::less<>> held_;
    std::size_t writing_ = 0;  // lines taken by the worker and not yet written
    bool stopping_ = false;
    bool reported_ = false;
    bool dropReported_ = false;
    std::thread worker_;
};

}  // namespace Sdk
