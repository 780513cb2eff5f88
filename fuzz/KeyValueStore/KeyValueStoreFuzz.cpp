// Loading the key-value store's file from arbitrary bytes: whatever the file holds, the store loads
// it or keeps it aside and starts empty, never crashes; what it loaded is saved and loaded again
// unchanged.
#include <Engine/KeyValueStore.h>
#include <Engine/Log.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::filesystem::path g_directory;

void WriteFile(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Log::SetConsole(false);
    char name[] = "/tmp/jetfall-kvs-fuzz-XXXXXX";
    if (::mkdtemp(name) == nullptr) std::abort();
    g_directory = name;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = g_directory / "prefs.json";
    std::error_code ignored;
    std::filesystem::remove(g_directory / "prefs.json.damaged", ignored);
    WriteFile(file, data, size);
    Engine::KeyValueStore store(file);
    // A marker value forces a write of everything that was loaded.
    store.SetString("fuzz:marker", "1");
    store.Save();
    const std::string saved = ReadFile(file);
    Engine::KeyValueStore reloaded(file);
    if (reloaded.GetString("fuzz:marker") != "1") {
        std::fprintf(stderr, "the store lost a value it had saved\n");
        std::abort();
    }
    reloaded.SetString("fuzz:marker", "2");
    reloaded.Save();
    reloaded.SetString("fuzz:marker", "1");
    reloaded.Save();
    if (ReadFile(file) != saved) {
        std::fprintf(stderr, "a saved store changed when loaded and saved again:\n%s\n%s\n", saved.c_str(), ReadFile(file).c_str());
        std::abort();
    }
    return 0;
}
