/*
 * Runs the command-line tools that print a report and end: a save dump, an analytics summary, a
 * simulation or a balance table. RunTool tries the command words against each in turn; the save
 * and balance tools exist only in builds that define their macros.
 */
#include <App/AnalyticsSummary.h>
#include <App/Simulate.h>
#include <App/Tools.h>
#include <Engine/Log.h>
#include <Engine/Runtime.h>

#include <cstdio>
#include <exception>
#include <filesystem>

#ifdef JETFALL_HAS_Brisendo_Saves
#include <Brisendo.Saves/SaveFileDump.h>
#endif
#ifdef JETFALL_HAS_Game_Proto_Shared
#include <Game.Proto.Shared/BalanceTable.h>
#include <Game.Proto.Shared/ReadProtoConfig.h>
#endif

namespace App {
namespace {

// True only for an exact match in number and order; checking the size first keeps the index inside
// command.
bool Is(const HostOptions& options, std::initializer_list<const char*> words) {
    if (options.command.size() != words.size()) return false;
    std::size_t i = 0;
    for (const char* word : words) {
        if (options.command[i++] != word) return false;
    }
    return true;
}

}  // namespace

// Gives the exit code of the tool that ran, 1 if it threw, or -1 when no tool matched, which
// leaves the command to the caller. options.command must not be empty, as its first word is read.
int RunTool(const HostOptions& options) {
    try {
#ifdef JETFALL_HAS_Brisendo_Saves
        const bool dumpGivenFile = options.command.size() == 3 && options.command[0] == "save" && options.command[1] == "dump";
        if (Is(options, {"save", "dump"}) || dumpGivenFile) {
            // The key settings are resources, so the tool needs the engine's resources but no scene.
            Engine::Log::SetConsole(false);
            Engine::RuntimeOptions runtimeOptions;
            runtimeOptions.resourcesDirectory = options.assetsDirectory / "Resources";
            Engine::Runtime runtime(runtimeOptions);
            const std::filesystem::path file = dumpGivenFile ? std::filesystem::path(options.command[2]) : options.dataDirectory / "save.dat";
            const std::string text = Brisendo::Saves::DumpSaveFile(file);
            std::fputs(text.c_str(), stdout);
            std::fputc('\n', stdout);
            return 0;
        }
#endif
        if (Is(options, {"analytics", "summary"})) {
            std::fputs(AnalyticsSummary(options.dataDirectory / "analytics").c_str(), stdout);
            return 0;
        }
        // Only the first word is compared, because simulate takes options of its own and parses
        // them itself.
        if (options.command.front() == "simulate") return RunSimulate(options);
#ifdef JETFALL_HAS_Game_Proto_Shared
        if (Is(options, {"balance"})) {
            auto config = Game::Proto::Shared::ReadProtoConfigFromDirectory(options.assetsDirectory / "Resources" / "Configs");
            std::fputs(Game::Proto::Shared::BalanceTable(*config).c_str(), stdout);
            return 0;
        }
#endif
    } catch (const std::exception& error) {
        std::fprintf(stderr, "jetfall: %s\n", error.what());
        return 1;
    }
    return -1;
}

}  // namespace App
