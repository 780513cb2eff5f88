// Reading the command line from arbitrary arguments (the input split at NUL bytes): every command
// line is either taken, with values inside their ranges, or refused with an ordinary message for the
// user — never a crash, never another kind of error.
#include <App/HostOptions.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args{"jetfall"};
    std::string current;
    for (std::size_t i = 0; i < size && args.size() < 64; ++i) {
        if (data[i] == 0) {
            args.push_back(current);
            current.clear();
        } else {
            current.push_back(static_cast<char>(data[i]));
        }
    }
    if (!current.empty()) args.push_back(current);
    std::vector<const char*> argv;
    for (const auto& arg : args) argv.push_back(arg.c_str());

    try {
        const App::HostOptions options = App::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
        const bool sizeInRange = options.width >= 16 && options.width <= 8192 && options.height >= 16 && options.height <= 8192;
        if (!sizeInRange || (options.frames && *options.frames < 0) || options.dataDirectory.empty() ||
            options.assetsDirectory.empty()) {
            std::fprintf(stderr, "a command line was taken with a value out of range\n");
            std::abort();
        }
    } catch (const std::invalid_argument& refused) {
        if (std::string(refused.what()).empty()) {
            std::fprintf(stderr, "a command line was refused without a message\n");
            std::abort();
        }
    }
    return 0;
}
