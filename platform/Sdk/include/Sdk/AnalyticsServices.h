#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Sdk {

// Stand-ins for the SDKs of the four analytics services (AppMetrica, AppsFlyer, Facebook app events,
// Firebase Analytics), offering the operations the game's adapters use. Each call is written as one
// JSON line, {"call": <operation>, ...}, to `<data dir>/analytics/<service>.jsonl` through the current
// AnalyticsJournal; calls that report an event carry its name under "event". Without a running engine
// with a data directory the calls go nowhere. Safe from any thread; nothing here waits for the disk.

// A value as the services take it: whole numbers, floating-point numbers, flags and texts.
using SdkValue = std::variant<std::int64_t, double, bool, std::string>;
using SdkParameters = std::vector<std::pair<std::string, SdkValue>>;

class AppMetrica {
public:
    static constexpr const char* Service = "appmetrica";
    // Reported events wait in the SDK's buffer until SendEventsBuffer, until this many are waiting,
    // or until the game exits.
    static constexpr std::size_t kBufferLimit = 64;

    static void ReportEvent(std::string_view name, const SdkParameters& parameters);
    static void SendEventsBuffer();
    static void ReportRevenue(double price, std::string_view currency);
};

class AppsFlyer {
public:
    static constexpr const char* Service = "appsflyer";

    static void setDeveloperKey(std::string_view key);
    static void setAppID(std::string_view appId);
    static void initSDK(std::string_view developerKey, std::string_view callbackObjectName);
    static void loadConversionData(std::string_view callbackObjectName);
    static void getConversionData(std::string_view callbackObjectName);
    static void setCurrencyCode(std::string_view currency);
    static void sendEvent(std::string_view name,
                          const std::vector<std::pair<std::string, std::string>>& values);
};

class FacebookSdk {
public:
    static constexpr const char* Service = "facebook";

    static bool IsInitialized();
    // Initialises the SDK; onInitComplete runs on the main thread on a later frame (at once when no
    // engine runs), after which IsInitialized is true.
    static void Init(std::function<void()> onInitComplete);
    static void ActivateApp();
    // The signed-in player's user id; a desktop has no Facebook login, so there is none unless set.
    static std::optional<std::string> CurrentAccessTokenUserId();
    static void SetCurrentAccessTokenUserId(std::optional<std::string> userId);
    static void LogAppEvent(std::string_view name, std::optional<float> valueToSum,
                            const SdkParameters& parameters);
    static void LogPurchase(float amount, std::string_view currency, const SdkParameters& parameters);
    // Back to a fresh install: not initialised, no access token.
    static void Reset();
};

class FirebaseAnalytics {
public:
    static constexpr const char* Service = "firebase";
    static constexpr const char* EventAppOpen = "app_open";

    struct Parameter {
        std::string name;
        std::variant<std::int64_t, double, std::string> value;
    };
    static void LogEvent(std::string_view name, const std::vector<Parameter>& parameters = {});
};

}  // namespace Sdk
