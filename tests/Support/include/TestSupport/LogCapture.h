/*
 * Collects log lines through a listener that lives exactly as long as the object. The listener
 * appends under a mutex, and the queries work on a copy taken under the same mutex, so lines may
 * arrive from another thread meanwhile.
 */
#pragma once

#include <Engine/Log.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

namespace TestSupport {

// Records every log line written while it exists.
class LogCapture {
public:
    struct Line {
        Engine::LogLevel level;
        std::string text;
    };

    LogCapture() {
        // The listener holds this, so the object must stay where it is; the mutex member already
        // rules out copying and moving.
        id_ = Engine::Log::AddListener([this](Engine::LogLevel level, const std::string& text) {
            std::lock_guard lock(mutex_);
            lines_.push_back({level, text});
        });
    }
    ~LogCapture() { Engine::Log::RemoveListener(id_); }

    std::vector<Line> lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> result;
        // lines() releases the lock before returning; holding it here as well would lock a
        // non-recursive mutex twice.
        for (const auto& l : lines()) result.push_back(l.text);
        return result;
    }
    bool Contains(const std::string& text) const {
        const auto all = texts();
        return std::find(all.begin(), all.end(), text) != all.end();
    }
    bool ContainsPart(const std::string& part) const {
        const auto all = texts();
        return std::any_of(all.begin(), all.end(), [&](const std::string& t) { return t.find(part) != std::string::npos; });
    }
    // Counts this exact level, not those above it.
    std::size_t Count(Engine::LogLevel level) const {
        const auto all = lines();
        return static_cast<std::size_t>(std::count_if(all.begin(), all.end(), [&](const Line& l) { return l.level == level; }));
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        lines_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
    int id_;
};

}  // namespace TestSupport
