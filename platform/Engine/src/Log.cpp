#include <Engine/Log.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>

namespace Engine {
namespace {

// A listener runs outside the log's lock (it may log itself), possibly on several threads. Its own
// lock is held while it runs, so that removing it waits for a call in progress: once RemoveListener
// has returned, whatever the listener writes to may go.
struct ListenerSlot {
    explicit ListenerSlot(Log::Listener listener) : call(std::move(listener)) {}
    Log::Listener call;
    std::recursive_mutex calling;  // recursive: a listener may log, or remove itself, while it runs
    bool removed = false;          // guarded by `calling`
};

struct LogState {
    std::mutex mutex;
    std::ofstream file;
    bool console = true;
    int nextId = 1;
    std::map<int, std::shared_ptr<ListenerSlot>> listeners;
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "Info";
        case LogLevel::Warning: return "Warning";
        case LogLevel::Error: return "Error";
        case LogLevel::Exception: return "Exception";
    }
    return "Info";
}

// Rich-text tags the log console understands; anything else that looks like a tag is text.
std::string Log::StripMarkup(std::string_view message) {
    static constexpr std::string_view kTags[] = {"color", "b", "i", "size", "u"};
    std::string result;
    result.reserve(message.size());
    std::size_t i = 0;
    while (i < message.size()) {
        if (message[i] == '<') {
            const std::size_t close = message.find('>', i);
            if (close != std::string_view::npos) {
                std::string_view tag = message.substr(i + 1, close - i - 1);
                if (!tag.empty() && tag.front() == '/') tag.remove_prefix(1);
                const std::string_view name = tag.substr(0, tag.find('='));
                const bool known = std::find(std::begin(kTags), std::end(kTags), name) != std::end(kTags);
                if (known && (tag.size() == name.size() || tag[name.size()] == '=')) {
                    i = close + 1;
                    continue;
                }
            }
        }
        result.push_back(message[i++]);
    }
    return result;
}

void Log::Write(LogLevel level, std::string_view message) {
    auto& state = State();
    std::map<int, std::shared_ptr<ListenerSlot>> listeners;
    {
        std::lock_guard lock(state.mutex);
        const char* prefix = level == LogLevel::Info ? "" : level == LogLevel::Warning ? "Warning: " : level == LogLevel::Error ? "Error: " : "Exception: ";
        if (state.console) {
            const std::string plain = StripMarkup(message);
            std::fprintf(stderr, "%s%s\n", prefix, plain.c_str());
        }
        if (state.file.is_open()) {
            state.file << "[" << ToString(level) << "] " << message << '\n';
            state.file.flush();
        }
        listeners = state.listeners;
    }
    const std::string text(message);
    for (auto& [id, slot] : listeners) {
        std::lock_guard calling(slot->calling);
        if (!slot->removed) slot->call(level, text);
    }
}

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }
std::string Log::Describe(const std::exception& error) {
    std::string text = error.what();
    try {
        std::rethrow_if_nested(error);
    } catch (const std::exception& cause) {
        text += " ---> " + Describe(cause);
    } catch (...) {
        text += " ---> unknown error";
    }
    return text;
}

std::string Log::Describe(const std::exception_ptr& error) {
    if (!error) return {};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return Describe(e);
    } catch (...) {
        return "unknown error";
    }
}

void Log::Exception(const std::exception& error) { Write(LogLevel::Exception, Describe(error)); }

void Log::Exception(const std::exception_ptr& error) {
    if (error) Write(LogLevel::Exception, Describe(error));
}

void Log::ExceptionIn(std::string_view who, std::string_view hook, const std::exception_ptr& error) {
    std::string text = "Exception in ";
    text.append(hook).append(" of ").append(who).append(": ").append(Describe(error));
    Write(LogLevel::Exception, text);
}

void Log::SetFile(const std::filesystem::path& path) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    if (state.file.is_open()) state.file.close();
    if (!path.empty()) {
        std::error_code ignored;
        std::filesystem::create_directories(path.parent_path(), ignored);
        state.file.open(path, std::ios::app);
        if (!state.file) std::fprintf(stderr, "Error: could not open the log file %s\n", path.string().c_str());
    }
}

void Log::SetConsole(bool enabled) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.console = enabled;
}

int Log::AddListener(Listener listener) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    const int id = state.nextId++;
    state.listeners.emplace(id, std::make_shared<ListenerSlot>(std::move(listener)));
    return id;
}

// Returns once no call of the listener runs on another thread, and the listener is not called
// afterwards: what it writes to may go as soon as it is removed.
void Log::RemoveListener(int id) {
    auto& state = State();
    std::shared_ptr<ListenerSlot> slot;
    {
        std::lock_guard lock(state.mutex);
        const auto found = state.listeners.find(id);
        if (found == state.listeners.end()) return;
        slot = std::move(found->second);
        state.listeners.erase(found);
    }
    // Waits for a call in progress on another thread; later calls see the mark and skip it.
    std::lock_guard calling(slot->calling);
    slot->removed = true;
}

}  // namespace Engine
