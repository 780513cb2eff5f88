/*
 * Keeps configuration values as lower-cased key and text pairs, seeded with defaults and then
 * overwritten by a single fetch. SetDefault must come before StartFetching, and StartFetching
 * before WaitFor or Wait. The end of the fetch and the time limit are handled by coroutines that
 * share State with the fetcher and decide under its mutex: values loaded first make the timeout a
 * no-op, while a timeout that comes first makes the fetched values be discarded. Lookups by key
 * throw until values are loaded or the limit has passed.
 */
#include "WorkerPoolAwaiter.h"

#include <Brisendo.Configs/ConfigErrors.h>
#include <Brisendo.Configs/ConfigFetcher.h>

#include <AsyncTools/Cancellation.h>
#include <AsyncTools/TaskCompletionSource.h>
#include <AsyncTools/WorkerPool.h>
#include <Engine/Log.h>

#include <algorithm>

namespace Brisendo::Configs {

namespace {

const char* const kStartedTwice =
    "One instance of ConfigFetcher should only be started once! Beware that a lot of other parts of code could be "
    "already using the values provided by the first run. Hence getting other values will lead to inconsistencies in "
    "config values.";
const char* const kNotStarted = "You should call StartFetching first";
const char* const kNotLoaded =
    "You should not call this method until the end of the fetching process. Use WaitFor to wait for it to "
    "finish.Providing you with default values here may lead to inconsistencies between default and server-config "
    "values!";

const char* BoolText(bool value) { return value ? "True" : "False"; }

bool IsWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Blank text gives an empty string: begin reaches end in the first loop, so the second has nothing
// to do.
std::string Trim(const std::string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsWhiteSpace(text[begin])) ++begin;
    while (end > begin && IsWhiteSpace(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

// Rethrowing is how the type behind an exception pointer is found out; null counts as not
// canceled.
bool IsCanceled(const std::exception_ptr& error) {
    if (!error) return false;
    try {
        std::rethrow_exception(error);
    } catch (const AsyncTools::OperationCanceledException&) {
        return true;
    } catch (...) {
        return false;
    }
}

// Completes `done` once `task` has ended, whatever its outcome.
AsyncTools::Task<void> CompleteWhenDone(AsyncTools::Task<void> task, std::shared_ptr<AsyncTools::TaskCompletionSource<void>> done) {
    try {
        co_await task.ConfigureAwait(false);
    } catch (...) {
    }
    done->TrySetResult();
}

// The returned task never carries a failure and does not tell which task ended first. The slower
// one keeps running, and its later TrySetResult changes nothing; sharing the source keeps it alive
// until both have reported.
AsyncTools::Task<void> WhenAny(AsyncTools::Task<void> first, AsyncTools::Task<void> second) {
    auto done = std::make_shared<AsyncTools::TaskCompletionSource<void>>();
    CompleteWhenDone(std::move(first), done);
    CompleteWhenDone(std::move(second), done);
    return done->GetTask();
}

}  // namespace

// Lives apart from the fetcher so that the handlers can hold it weakly while they wait and drop
// out if the fetcher is destroyed meanwhile.
struct ConfigFetcher::State {
    mutable std::mutex mutex;
    std::condition_variable handlerDone;
    std::shared_ptr<IConfigServiceWrapper> serviceWrapper;
    ConfigPairs configs;
    // Maps a lower-cased key to its position in configs. Entries are never removed or reordered,
    // so the positions stay valid.
    std::unordered_map<std::string, std::size_t> index;
    AsyncTools::Task<void> fetchingTask;
    bool wasStarted = false;
    // Makes the completion handler report the fetcher as loaded even when the fetch fails, because
    // the defaults can serve.
    bool wasProvidedWithDefaultValues = false;
    // Never reset: once the limit has passed, lookups are allowed and a later fetch result is
    // ignored.
    bool wasFetchingTimedOut = false;
    bool isLoaded = false;
    bool handlerFinished = false;

    // Under the lock.
    void Store(const std::string& lowerKey, std::string value) {
        // A known key is overwritten in place, so the last value wins and the order stays.
        // Defaults a=1, b=2 followed by a fetched b=5 leave a=1, b=5.
        const auto found = index.find(lowerKey);
        if (found != index.end()) {
            configs[found->second].second = std::move(value);
        } else {
            index.emplace(lowerKey, configs.size());
            configs.emplace_back(lowerKey, std::move(value));
        }
    }
    void SetIsLoaded(bool value) {
        isLoaded = value;
        Engine::Log::Info(std::string("Setting Fetcher IsLoaded to ") + BoolText(value));
    }
    // After a timeout lookups go ahead with whatever is stored, which is the defaults if there
    // were any.
    void RequireLoaded() const {
        if (!isLoaded && !wasFetchingTimedOut) throw ConfigFetcherStateError(kNotLoaded);
    }

    void OnFetchCompleted(std::exception_ptr error);
    void OnTimeout();
};

// Settles the outcome of the fetch. On success in time the fetched values are merged over the
// defaults. On failure, cancellation or a late end nothing is stored: with a default a=1, the
// error is logged, isLoaded becomes true and a still gives 1; without defaults isLoaded stays
// false.
void ConfigFetcher::State::OnFetchCompleted(std::exception_ptr error) {
    Engine::Log::Info("Fetch over.");
    std::exception_ptr details;
    std::shared_ptr<IConfigServiceWrapper> source;
    {
        std::lock_guard lock(mutex);
        // Copied under the lock since SetServiceWrapper may replace it; the copy also keeps the
        // source alive for the logging after the lock is released.
        source = serviceWrapper;
        const bool canceled = IsCanceled(error);
        bool faulted = error != nullptr && !canceled;
        // A fetch that ends after the timeout counts as not loaded, because readers may already
        // have used the defaults and the values must not change under them.
        SetIsLoaded(!canceled && !faulted && !wasFetchingTimedOut);
        if (isLoaded) {
            // Everything is read before anything is stored, so a source that fails half-way leaves
            // the defaults whole instead of mixing them with part of its values.
            ConfigPairs fetched;
            // These calls run with the mutex held, and it is not recursive, so a source must not
            // call the fetcher's locking methods from here. A null value is kept as empty text.
            try {
                source->ApplyFetched();
                for (const auto& key : source->GetKeys("")) {
                    auto value = source->GetValue(key, "");
                    fetched.emplace_back(ConfigFetcher::ToLowerInvariant(key), value ? value->StringValue() : std::string());
                }
            } catch (...) {
                faulted = true;
                error = std::current_exception();
                SetIsLoaded(false);
            }
            if (!faulted) {
                for (auto& [key, value] : fetched) Store(key, std::move(value));
            }
        }
        if (!isLoaded) {
            Engine::Log::Error(std::string("Remote config loading error: canceled = ") + BoolText(canceled) +
                               ", faulted = " + BoolText(faulted) + ", timedOut = " + BoolText(wasFetchingTimedOut));
            // Cancellation or a timeout alone has no exception worth describing, so only a fault
            // reaches the source's own logging.
            if (faulted) details = error;
        }
        // Has to come after the error branch, which relies on isLoaded still telling how the fetch
        // itself went.
        if (wasProvidedWithDefaultValues) SetIsLoaded(true);
    }
    // Outside the lock: the source's own logging may do anything, even ask the fetcher.
    if (details) source->LogExceptionDetails(details);
}

// A delay that outlasts a loaded fetch ends here without effect; otherwise the flag opens lookups
// and shuts out the late result.
void ConfigFetcher::State::OnTimeout() {
    std::lock_guard lock(mutex);
    if (isLoaded) return;
    Engine::Log::Warning("Configs fetching timeout reached.");
    wasFetchingTimedOut = true;
}

namespace {

// Marks the completion handler finished (for Wait) when its coroutine ends, however it ends.
struct HandlerFinishedMark {
    std::shared_ptr<ConfigFetcher::State> state;
    ~HandlerFinishedMark();
};

}  // namespace

// The flag is set under the mutex so that a thread in Wait cannot test it, miss the notification
// and then sleep for good.
HandlerFinishedMark::~HandlerFinishedMark() {
    {
        std::lock_guard lock(state->mutex);
        state->handlerFinished = true;
    }
    state->handlerDone.notify_all();
}

namespace {

AsyncTools::Task<void> RunCompletionHandler(std::weak_ptr<ConfigFetcher::State> weak, AsyncTools::Task<void> fetch) {
    std::exception_ptr error;
    try {
        co_await fetch.ConfigureAwait(false);
    } catch (...) {
        error = std::current_exception();
    }
    auto state = weak.lock();
    if (!state) co_return;
    // Created before the hop to the pool so that every later way out, including an exception from
    // the source's logging, still wakes Wait.
    HandlerFinishedMark mark{state};
    try {
        co_await detail::WorkerPoolAwaiter{};
    } catch (...) {
        // No worker pool to go to (the program is shutting down): finish here.
    }
    state->OnFetchCompleted(error);
}

AsyncTools::Task<void> RunTimeoutHandler(std::weak_ptr<ConfigFetcher::State> weak, AsyncTools::Task<void> delay) {
    try {
        co_await delay.ConfigureAwait(false);
    } catch (...) {
        // A delay that fails has ended too.
    }
    auto state = weak.lock();
    if (!state) co_return;
    try {
        co_await detail::WorkerPoolAwaiter{};
    } catch (...) {
    }
    state->OnTimeout();
}

}  // namespace

ConfigFetcher::ConfigFetcher() : state_(std::make_shared<State>()) {}

ConfigFetcher::ConfigFetcher(std::shared_ptr<IConfigServiceWrapper> serviceWrapper) : ConfigFetcher() {
    state_->serviceWrapper = std::move(serviceWrapper);
}

ConfigFetcher::~ConfigFetcher() = default;

std::shared_ptr<IConfigServiceWrapper> ConfigFetcher::ServiceWrapper() const {
    std::lock_guard lock(state_->mutex);
    return state_->serviceWrapper;
}

void ConfigFetcher::SetServiceWrapper(std::shared_ptr<IConfigServiceWrapper> serviceWrapper) {
    std::lock_guard lock(state_->mutex);
    state_->serviceWrapper = std::move(serviceWrapper);
}

void ConfigFetcher::StartFetching() {
    std::shared_ptr<IConfigServiceWrapper> wrapper;
    {
        std::lock_guard lock(state_->mutex);
        if (state_->wasStarted) throw ConfigFetcherStateError(kStartedTwice);
        if (!state_->serviceWrapper) throw NullReferenceError("ConfigFetcher has no ServiceWrapper to fetch from");
        wrapper = state_->serviceWrapper;
        state_->wasStarted = true;
    }
    AsyncTools::Task<void> fetch;
    // A source that throws at once or returns an invalid task is turned into a failed task, so the
    // completion handler treats it like any other failed fetch.
    try {
        fetch = wrapper->FetchAsync();
        if (!fetch.IsValid()) throw std::logic_error("The configuration source gave no fetch to wait for");
    } catch (...) {
        fetch = AsyncTools::FromException(std::current_exception());
    }
    // Called without the lock: with no worker pool the handler can run to its end inside this
    // call, and it takes the same mutex.
    auto handler = RunCompletionHandler(state_, std::move(fetch));
    std::lock_guard lock(state_->mutex);
    state_->fetchingTask = std::move(handler);
}

// May be called several times before the start, later values replacing earlier ones. Even an empty
// list counts as having defaults.
void ConfigFetcher::SetDefault(const ConfigPairs& pairs) {
    std::lock_guard lock(state_->mutex);
    if (state_->wasStarted) throw ConfigFetcherStateError(kStartedTwice);
    state_->wasProvidedWithDefaultValues = true;
    for (const auto& [key, value] : pairs) state_->Store(ToLowerInvariant(key), value);
}

// The task completes when the fetch has been handled or the delay has ended, and does not fail if
// the fetch did; callers learn the outcome from IsLoaded or the lookups. If values are already
// loaded the delay is ignored and no timeout is recorded.
AsyncTools::Task<void> ConfigFetcher::WaitFor(AsyncTools::Task<void> delayTask) {
    AsyncTools::Task<void> fetching;
    {
        std::lock_guard lock(state_->mutex);
        if (!state_->wasStarted) throw ConfigFetcherStateError(kNotStarted);
        if (state_->isLoaded) {
            Engine::Log::Info("Configs are already loaded, not waiting.");
            return AsyncTools::CompletedTask();
        }
        fetching = state_->fetchingTask;
    }
    auto timeout = RunTimeoutHandler(state_, std::move(delayTask));
    return WhenAny(std::move(fetching), std::move(timeout));
}

// Blocks until the completion handler has finished, with no time limit. A failed fetch is not
// rethrown here.
void ConfigFetcher::Wait() {
    // The handler runs on the worker pool, which a stepped host holds back during a frame.
    AsyncTools::WorkerPool::BlockingWait letHandlerRun;
    std::unique_lock lock(state_->mutex);
    if (!state_->wasStarted) throw ConfigFetcherStateError(kNotStarted);
    // The predicate covers a handler that finished before this call as well as spurious wake-ups.
    state_->handlerDone.wait(lock, [&] { return state_->handlerFinished; });
}

const ConfigPairs& ConfigFetcher::GetAllConfigPairs() const { return state_->configs; }

bool ConfigFetcher::IsLoaded() const {
    std::lock_guard lock(state_->mutex);
    return state_->isLoaded;
}

std::string ConfigFetcher::GetConfigOf(const std::string& key) {
    std::lock_guard lock(state_->mutex);
    state_->RequireLoaded();
    const std::string lowered = ToLowerInvariant(key);
    const auto found = state_->index.find(lowered);
    if (found != state_->index.end()) return state_->configs[found->second].second;

    // The keys are sorted in a copy, since reordering configs would break the positions held in
    // index.
    std::vector<std::string> keys;
    keys.reserve(state_->configs.size());
    for (const auto& pair : state_->configs) keys.push_back(pair.first);
    std::sort(keys.begin(), keys.end());
    std::string available;
    for (const auto& k : keys) {
        if (!available.empty()) available += ", ";
        available += k;
    }
    throw ConfigKeyNotFoundError("Config of " + lowered + " wasn't found. Available configs are: " + available);
}

// Joins the JSON arrays of every key that starts with the given one, in stored order. For "Shop",
// shop_a=[1,2], shop_b=[ ] and shop_c=[3] give [1,2,3]. It is a plain prefix match, so shopping
// would match too, and no match gives [] rather than an error.
std::string ConfigFetcher::GetMultiConfigOf(const std::string& key) {
    std::lock_guard lock(state_->mutex);
    state_->RequireLoaded();
    const std::string prefix = ToLowerInvariant(key);
    std::string joined;
    for (const auto& [storedKey, value] : state_->configs) {
        if (storedKey.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string trimmed = Trim(value);
        // Too short to hold a pair of brackets, so there is nothing to cut out.
        if (trimmed.size() < 2) continue;
        // The array's brackets go; an array without elements adds nothing (not an empty element).
        const std::string elements = trimmed.substr(1, trimmed.size() - 2);
        if (Trim(elements).empty()) continue;
        if (!joined.empty()) joined += ",";
        joined += elements;
    }
    return "[" + joined + "]";
}

// Only ASCII letters change, whatever the locale, so the bytes of other UTF-8 characters stay
// intact. Keys are lowered both when stored and when looked up.
std::string ConfigFetcher::ToLowerInvariant(const std::string& text) {
    std::string lowered = text;
    for (char& c : lowered) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lowered;
}

}  // namespace Brisendo::Configs
