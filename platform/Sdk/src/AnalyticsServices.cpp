/*
 * Turns analytics calls into single JSON records and hands them to the current AnalyticsJournal. A
 * call starts its record with Call, adds its fields in a fixed order and gives it to Write, which
 * appends it at once. AppMetrica::ReportEvent takes another path: its records are held in the
 * journal until the buffer limit is reached or SendEventsBuffer releases them. Without a current
 * journal the records are dropped, but the Facebook state, one process-wide object behind a mutex,
 * still changes.
 */
#include <Engine/Runtime.h>
#include <Sdk/AnalyticsJournal.h>
#include <Sdk/AnalyticsServices.h>

#include <charconv>
#include <cstdlib>
#include <mutex>
#include <nlohmann/json.hpp>

namespace Sdk {
namespace {

using Json = nlohmann::ordered_json;

Json ToJson(const SdkParameters& parameters) {
    Json object = Json::object();
    for (const auto& [name, value] : parameters) {
        // The generic lambda assigns the alternative the variant holds, so a number stays a JSON
        // number and is not turned into text. The key is captured by name because a structured
        // binding cannot be captured like an ordinary variable before C++20.
        std::visit([&, &key = name](const auto& v) { object[key] = v; }, value);
    }
    return object;
}

// A 32-bit float as the decimal the service shows for it (0.99f reads 0.99, not 0.9900000095367432).
double Shown(float value) {
    // The shortest text that reads back as the same float is far below 32 characters
    // (-1.1754944e-38 has 14), so the conversion cannot run out of room.
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    // to_chars writes no terminating zero, so the text is cut at result.ptr and copied into a
    // string before strtod reads it.
    return std::strtod(std::string(text, result.ptr).c_str(), nullptr);
}

// The JSON type keeps insertion order, so "call" comes first in the record and the fields follow
// in the order the callers add them.
Json Call(std::string_view call) {
    Json line = Json::object();
    line["call"] = call;
    return line;
}

// Replaces text that is not UTF-8 instead of failing: a bad name must not cost the line.
std::string Text(const Json& line) { return line.dump(-1, ' ', false, Json::error_handler_t::replace); }

void Write(const char* service, const Json& line) {
    if (auto journal = AnalyticsJournal::Current()) journal->Append(service, Text(line));
}

// The mutex guards both fields; the accessors below take it for a single read or write.
struct FacebookState {
    std::mutex mutex;
    bool initialized = false;
    std::optional<std::string> userId;
};
FacebookState& Facebook() {
    static FacebookState state;
    return state;
}

}  // namespace

void AppMetrica::ReportEvent(std::string_view name, const SdkParameters& parameters) {
    // Checked before the record is built, so that an event costs no JSON work when there is no
    // journal.
    auto journal = AnalyticsJournal::Current();
    if (!journal) return;
    Json line = Call("ReportEvent");
    line["event"] = name;
    line["parameters"] = ToJson(parameters);
    journal->Hold(Service, Text(line));
    // The count is read after Hold, so the event just held takes part in reaching the limit.
    if (journal->HeldCount(Service) >= kBufferLimit) journal->Release(Service);
}

void AppMetrica::SendEventsBuffer() {
    if (auto journal = AnalyticsJournal::Current()) journal->Release(Service);
}

void AppMetrica::ReportRevenue(double price, std::string_view currency) {
    Json line = Call("ReportRevenue");
    line["price"] = price;
    line["currency"] = currency;
    Write(Service, line);
}

void AppsFlyer::setDeveloperKey(std::string_view key) {
    // The key is a credential: the journal says that one was given, never which.
    Json line = Call("setDeveloperKey");
    line["given"] = !key.empty();
    Write(Service, line);
}

void AppsFlyer::setAppID(std::string_view appId) {
    Json line = Call("setAppID");
    line["appId"] = appId;
    Write(Service, line);
}

void AppsFlyer::initSDK(std::string_view developerKey, std::string_view callbackObjectName) {
    Json line = Call("initSDK");
    // The same rule as in setDeveloperKey: the record tells whether a key was given, not the key
    // itself.
    line["developerKeyGiven"] = !developerKey.empty();
    line["callbackObject"] = callbackObjectName;
    Write(Service, line);
}

void AppsFlyer::loadConversionData(std::string_view callbackObjectName) {
    Json line = Call("loadConversionData");
    line["callbackObject"] = callbackObjectName;
    Write(Service, line);
}

void AppsFlyer::getConversionData(std::string_view callbackObjectName) {
    Json line = Call("getConversionData");
    line["callbackObject"] = callbackObjectName;
    Write(Service, line);
}

void AppsFlyer::setCurrencyCode(std::string_view currency) {
    Json line = Call("setCurrencyCode");
    line["currency"] = currency;
    Write(Service, line);
}

void AppsFlyer::sendEvent(std::string_view name,
                          const std::vector<std::pair<std::string, std::string>>& values) {
    Json line = Call("sendEvent");
    line["event"] = name;
    Json object = Json::object();
    // A repeated key keeps its first position but takes the last value: a=1, b=2, a=3 is recorded
    // as a=3, b=2.
    for (const auto& [key, value] : values) object[key] = value;
    line["values"] = std::move(object);
    Write(Service, line);
}

bool FacebookSdk::IsInitialized() {
    std::lock_guard lock(Facebook().mutex);
    return Facebook().initialized;
}

// Records the call, then completes initialization: the flag is set first and the callback runs
// after it, so a callback that asks IsInitialized gets true. With a running engine both happen in
// a task posted to the main thread, and callers must not expect the flag to be set when Init
// returns.
void FacebookSdk::Init(std::function<void()> onInitComplete) {
    Write(Service, Call("Init"));
    auto complete = [onInitComplete = std::move(onInitComplete)] {
        {
            // The inner scope releases the mutex before the callback. It is not recursive, so a
            // callback calling IsInitialized would otherwise deadlock.
            std::lock_guard lock(Facebook().mutex);
            Facebook().initialized = true;
        }
        if (onInitComplete) onInitComplete();
    };
    if (Engine::Runtime::Exists()) {
        Engine::Runtime::Current().mainThread().Post(std::move(complete));
    } else {
        // Without a runtime there is no main thread to post to, so completion runs on the calling
        // thread before Init returns.
        complete();
    }
}

void FacebookSdk::ActivateApp() { Write(Service, Call("ActivateApp")); }

std::optional<std::string> FacebookSdk::CurrentAccessTokenUserId() {
    std::lock_guard lock(Facebook().mutex);
    return Facebook().userId;
}

void FacebookSdk::SetCurrentAccessTokenUserId(std::optional<std::string> userId) {
    std::lock_guard lock(Facebook().mutex);
    Facebook().userId = std::move(userId);
}

void FacebookSdk::LogAppEvent(std::string_view name, std::optional<float> valueToSum,
                              const SdkParameters& parameters) {
    Json line = Call("LogAppEvent");
    line["event"] = name;
    // A missing sum is written as null rather than left out, which keeps it distinct from a sum of
    // zero. Both branches are wrapped in Json because the conditional needs one common type.
    line["valueToSum"] = valueToSum ? Json(Shown(*valueToSum)) : Json(nullptr);
    line["parameters"] = ToJson(parameters);
    Write(Service, line);
}

void FacebookSdk::LogPurchase(float amount, std::string_view currency, const SdkParameters& parameters) {
    Json line = Call("LogPurchase");
    line["amount"] = Shown(amount);
    line["currency"] = currency;
    line["parameters"] = ToJson(parameters);
    Write(Service, line);
}

// Clears both fields under one lock, so no reader sees a user id left over beside a cleared flag.
void FacebookSdk::Reset() {
    std::lock_guard lock(Facebook().mutex);
    Facebook().initialized = false;
    Facebook().userId.reset();
}

void FirebaseAnalytics::LogEvent(std::string_view name, const std::vector<Parameter>& parameters) {
    Json line = Call("LogEvent");
    line["event"] = name;
    Json object = Json::object();
    for (const auto& parameter : parameters) {
        std::visit([&](const auto& v) { object[parameter.name] = v; }, parameter.value);
    }
    line["parameters"] = std::move(object);
    Write(Service, line);
}

}  // namespace Sdk
