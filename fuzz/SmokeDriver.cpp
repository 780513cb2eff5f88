// A short, repeatable fuzz run for the test suite: every seed of a target, then a fixed number of
// mutated inputs drawn from a fixed generator, through the same entry point the fuzzer calls. The
// long coverage-guided runs stay with fuzz/run (clang); this one needs no second build tree, so CI
// runs it on every change.
//   <Target>.FuzzSmoke SEED_DIR [--iterations N]
#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

// The input being tried, so that a failing one can be kept for the developer.
std::vector<std::uint8_t> g_current;
const char* const kCrashFile = "fuzz-smoke-failure.bin";

extern "C" void KeepFailingInput(int signal) {
    // Only async-signal-safe calls here.
    const int fd = ::open(kCrashFile, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
        const ssize_t written = ::write(fd, g_current.data(), g_current.size());
        (void)written;
        ::close(fd);
    }
    static const char message[] = "fuzz smoke: the failing input is in fuzz-smoke-failure.bin\n";
    const ssize_t said = ::write(2, message, sizeof message - 1);
    (void)said;
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// xorshift64*: the same inputs on every machine.
struct Generator {
    std::uint64_t state = 0x9E3779B97F4A7C15ull;
    std::uint64_t Next() {
        state ^= state >> 12;
        state ^= state << 25;
        state ^= state >> 27;
        return state * 0x2545F4914F6CDD1Dull;
    }
    std::size_t Below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(Next() % n); }
};

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// Bytes that matter to text formats and to the binary headers the targets read.
constexpr std::uint8_t kInteresting[] = {0, 1, 0x7F, 0x80, 0xFF, '"', '{', '}', '[', ']', ',', ':', '\\', '\n', '-', '9', 'e'};

void Mutate(std::vector<std::uint8_t>& input, const std::vector<std::vector<std::uint8_t>>& seeds, Generator& gen) {
    const std::size_t steps = 1 + gen.Below(4);
    for (std::size_t s = 0; s < steps; ++s) {
        switch (gen.Below(7)) {
            case 0:  // flip a bit
                if (!input.empty()) input[gen.Below(input.size())] ^= static_cast<std::uint8_t>(1u << gen.Below(8));
                break;
            case 1:  // an interesting byte
                if (!input.empty()) input[gen.Below(input.size())] = kInteresting[gen.Below(sizeof kInteresting)];
                break;
            case 2:  // insert a byte
                input.insert(input.begin() + static_cast<std::ptrdiff_t>(gen.Below(input.size() + 1)),
                             static_cast<std::uint8_t>(gen.Next()));
                break;
            case 3:  // erase a run
                if (!input.empty()) {
                    const std::size_t at = gen.Below(input.size());
                    const std::size_t count = 1 + gen.Below(std::min<std::size_t>(16, input.size() - at));
                    input.erase(input.begin() + static_cast<std::ptrdiff_t>(at),
                                input.begin() + static_cast<std::ptrdiff_t>(at + count));
                }
                break;
            case 4:  // duplicate a run
                if (!input.empty() && input.size() < 1 << 16) {
                    const std::size_t at = gen.Below(input.size());
                    const std::size_t count = 1 + gen.Below(std::min<std::size_t>(64, input.size() - at));
                    std::vector<std::uint8_t> run(input.begin() + static_cast<std::ptrdiff_t>(at),
                                                  input.begin() + static_cast<std::ptrdiff_t>(at + count));
                    input.insert(input.begin() + static_cast<std::ptrdiff_t>(gen.Below(input.size() + 1)), run.begin(),
                                 run.end());
                }
                break;
            case 5:  // cut short
                input.resize(gen.Below(input.size() + 1));
                break;
            default: {  // splice the tail of another seed
                const auto& other = seeds[gen.Below(seeds.size())];
                const std::size_t keep = gen.Below(input.size() + 1);
                const std::size_t from = gen.Below(other.size() + 1);
                input.resize(keep);
                input.insert(input.end(), other.begin() + static_cast<std::ptrdiff_t>(from), other.end());
                break;
            }
        }
    }
}

void Run(const std::vector<std::uint8_t>& input) {
    g_current = input;
    LLVMFuzzerTestOneInput(g_current.data(), g_current.size());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s SEED_DIR [--iterations N]\n", argv[0]);
        return 2;
    }
    long iterations = 400;
    for (int i = 2; i + 1 < argc; i += 2) {
        if (std::string(argv[i]) == "--iterations") iterations = std::strtol(argv[i + 1], nullptr, 10);
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(argv[1])) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        std::fprintf(stderr, "fuzz smoke: no seeds in %s\n", argv[1]);
        return 2;
    }
    std::vector<std::vector<std::uint8_t>> seeds;
    for (const auto& file : files) seeds.push_back(ReadFile(file));

    if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
    std::signal(SIGABRT, KeepFailingInput);
    std::signal(SIGSEGV, KeepFailingInput);

    for (const auto& seed : seeds) Run(seed);
    Generator gen;
    for (long i = 0; i < iterations; ++i) {
        std::vector<std::uint8_t> input = seeds[gen.Below(seeds.size())];
        Mutate(input, seeds, gen);
        Run(input);
    }
    std::printf("fuzz smoke: %zu seeds and %ld mutated inputs passed\n", seeds.size(), iterations);
    return 0;
}
