/*
 * Moves analytics lines from the calling threads to one file per service. Append queues a line and
 * wakes the worker, which takes the whole queue as a batch and writes it with the lock released;
 * held lines join the queue through Release. The queue, the held lines and the flags share mutex_,
 * while wake_ tells the worker of work and idle_ tells Flush that none is left. One shared journal
 * follows the engine's data directory.
 */
#include <Engine/Log.h>
#include <Engine/Runtime.h>
#include <Sdk/AnalyticsJournal.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace Sdk {

// worker_ is the last member declared, so the mutex, queue and flags exist before the thread
// starts using them.
AnalyticsJournal::AnalyticsJournal(std::filesystem::path folder)
    : folder_(std::move(folder)), worker_([this] { Run(); }) {}

// Flush comes first, while the worker still runs. stopping_ is then set under the lock so that the
// worker's wait cannot miss it, and join keeps the members alive until Run returns.
AnalyticsJournal::~AnalyticsJournal() {
    Flush();
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

std::filesystem::path AnalyticsJournal::FileOf(const std::filesystem::path& folder,
                                               std::string_view service) {
    return folder / (std::string(service) + ".jsonl");
}

void AnalyticsJournal::Append(std::string_view service, std::string line) {
    {
        std::lock_guard lock(mutex_);
        // Only waiting lines count, not the batch being written: with 20000 queued the next line
        // is dropped, and room returns when the worker takes the queue.
        if (queue_.size() >= kQueueLimit) {
            if (!dropReported_) {
                dropReported_ = true;
                Engine::Log::Error("Analytics lines are dropped: the disk does not keep up with " +
                                   folder_.string());
            }
            return;
        }
        queue_.push_back(Line{std::string(service), std::move(line)});
    }
    wake_.notify_one();
}

void AnalyticsJournal::Hold(std::string_view service, std::string line) {
    std::lock_guard lock(mutex_);
    auto found = held_.find(service);
    if (found == held_.end()) found = held_.emplace(std::string(service), std::vector<std::string>{}).first;
    found->second.push_back(std::move(line));
}

std::size_t AnalyticsJournal::HeldCount(std::string_view service) const {
    std::lock_guard lock(mutex_);
    const auto found = held_.find(service);
    return found == held_.end() ? 0 : found->second.size();
}

void AnalyticsJournal::Release(std::string_view service) {
    std::vector<std::string> lines;
    {
        std::lock_guard lock(mutex_);
        const auto found = held_.find(service);
        if (found == held_.end()) return;
        // The lines are swapped out because Append locks mutex_ itself and would deadlock under
        // this lock. The service keeps an empty list.
        lines.swap(found->second);
    }
    for (auto& line : lines) Append(service, std::move(line));
}

void AnalyticsJournal::Flush() {
    std::vector<std::string> services;
    {
        std::lock_guard lock(mutex_);
        for (const auto& [service, lines] : held_) services.push_back(service);
    }
    for (const auto& service : services) Release(service);
    std::unique_lock lock(mutex_);
    // An empty queue is not enough: a batch already taken may still be on its way to the disk,
    // which writing_ shows.
    idle_.wait(lock, [this] { return queue_.empty() && writing_ == 0; });
}

void AnalyticsJournal::Run() {
    std::vector<Line> batch;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        // Stopping waits for an empty queue, so lines queued before the stop are still taken.
        if (queue_.empty() && stopping_) return;
        batch.assign(std::make_move_iterator(queue_.begin()), std::make_move_iterator(queue_.end()));
        queue_.clear();
        writing_ = batch.size();
        lock.unlock();
        WriteBatch(batch);
        batch.clear();
        lock.lock();
        writing_ = 0;
        if (queue_.empty()) idle_.notify_all();
    }
}

void AnalyticsJournal::WriteBatch(std::vector<Line>& batch) {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) {
        ReportOnce("the folder cannot be made: " + ec.message());
        return;
    }
    // Lines of one service are written together, in the order they came.
    std::map<std::string_view, std::string> texts;
    // For lines a1, b1, a2 of services a and b, a's text becomes a1 and a2, written in one call.
    // The keys are views into batch, which must stay unchanged while texts is used.
    for (const auto& line : batch) {
        std::string& text = texts[line.service];
        text += line.text;
        text += '\n';
    }
    for (const auto& [service, text] : texts) {
        const std::filesystem::path file = FileOf(folder_, service);
        std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(file.c_str(), "ab"), &std::fclose);
        if (!out) {
            ReportOnce(file.filename().string() + " cannot be opened: " + std::strerror(errno));
            continue;
        }
        const bool written = std::fwrite(text.data(), 1, text.size(), out.get()) == text.size();
        const bool flushed = std::fflush(out.get()) == 0;
        if (!written || !flushed)
            ReportOnce(file.filename().string() + " cannot be written: " + std::strerror(errno));
    }
}

void AnalyticsJournal::ReportOnce(const std::string& problem) {
    {
        std::lock_guard lock(mutex_);
        // One flag covers folder, open and write problems, so only the first is logged.
        if (reported_) return;
        reported_ = true;
    }
    Engine::Log::Error("Analytics events are not saved in " + folder_.string() + ": " + problem +
                       "; the game goes on without them");
}

namespace {

struct CurrentJournal {
    std::mutex mutex;
    std::shared_ptr<AnalyticsJournal> journal;
};

CurrentJournal& Shared() {
    static CurrentJournal current;
    return current;
}

}  // namespace

std::shared_ptr<AnalyticsJournal> AnalyticsJournal::Current() {
    if (!Engine::Runtime::Exists()) return nullptr;
    const std::filesystem::path& data = Engine::Runtime::Current().application().persistentDataPath;
    if (data.empty()) return nullptr;
    const std::filesystem::path folder = data / "analytics";
    CurrentJournal& current = Shared();
    // Check and replacement share one lock, so threads asking together get the same journal.
    std::lock_guard lock(current.mutex);
    if (!current.journal || current.journal->folder() != folder) {
        current.journal.reset();  // flushes what was recorded for the previous folder
        current.journal = std::make_shared<AnalyticsJournal>(folder);
    }
    return current.journal;
}

void AnalyticsJournal::CloseCurrent() {
    CurrentJournal& current = Shared();
    std::shared_ptr<AnalyticsJournal> closing;
    {
        std::lock_guard lock(current.mutex);
        // Emptying the shared slot makes the next Current() open a new journal.
        closing.swap(current.journal);
    }
    // Written outside the lock; a caller still holding the journal keeps it until its call ends.
    if (closing) closing->Flush();
}

}  // namespace Sdk
