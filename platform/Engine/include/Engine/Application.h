#pragma once

#include <filesystem>
#include <string>

namespace Engine {

struct Application {
    std::filesystem::path persistentDataPath;
    std::string version = JETFALL_VERSION;
    int targetFrameRate = -1;
    bool runInBackground = false;
    bool quitRequested = false;
    void Quit() { quitRequested = true; }
};

}  // namespace Engine
