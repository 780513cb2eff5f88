#pragma once

#include <filesystem>
#include <string>

namespace Engine {

// How the device reaches the internet, as the host reports it.
enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,  // mobile data
    ReachableViaLocalAreaNetwork     // Wi-Fi or cable
};

struct Application {
    std::filesystem::path persistentDataPath;
    std::string version = JETFALL_VERSION;
    int targetFrameRate = -1;
    bool runInBackground = false;
    bool quitRequested = false;
    // A development host that stands in for a device (and may imitate its screen) sets this.
    bool isEditor = false;
    // Set by the host (the desktop asks the system; headless takes it from its command line). A
    // computer running the game is taken to be on a local network until told otherwise.
    NetworkReachability internetReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    void Quit() { quitRequested = true; }
};

}  // namespace Engine
