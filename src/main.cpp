// The command line of the game.
#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>

#include "engine/app/Platform.h"
#include "engine/core/Log.h"
#include "content/Autoplay.h"
#include "engine/prefs/PrefsStore.h"

#ifndef TS_VERSION
#define TS_VERSION "dev"
#endif

namespace {

// The data folder holds the save and the log; everything else follows from it.
void StartServices(const std::string& dataDir, bool quietLog) {
    if (!dataDir.empty()) ts::Platform::SetDataFolder(std::filesystem::absolute(dataDir).string());
    const std::string& dir = ts::Platform::dataFolder();
    ts::Log::Init(dir + "/tumblestack.log", quietLog);
    ts::Log::Info("tumblestack {} starting; data folder {}", TS_VERSION, dir);
    ts::Prefs::Open(dir + "/prefs.sqlite");
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Tumblestack Mogul: launch a crew of rag dolls down a mountain and get paid for the bruises."};
    app.set_version_flag("--version", std::string("tumblestack ") + TS_VERSION);
    std::string dataDir;
    app.add_option("--data-dir", dataDir, "Folder for the save and the log (default $XDG_DATA_HOME/tumblestack)");
    app.require_subcommand(0, 1);

    CLI::App* play = app.add_subcommand("play", "Play the game in a window (the default)");
    (void)play;

    ts::AutoplayOptions autoplay;
    CLI::App* auto_cmd = app.add_subcommand("autoplay", "Play whole rounds headless; one JSON line per drop");
    auto_cmd->add_option("--drops", autoplay.drops, "Number of drops")->check(CLI::Range(1, 100000));
    auto_cmd->add_option("--seed", autoplay.seed, "Seed of the game's random generator");
    auto_cmd->add_option("--mountain", autoplay.mountain, "Unlock and play this mountain (0-15)")->check(CLI::Range(0, 15));
    auto_cmd->add_option("--crew", autoplay.crew, "Crew size (1-100)")->check(CLI::Range(1, 100));
    auto_cmd->add_option("--data-dir", dataDir, "Folder for the save and the log");

    CLI11_PARSE(app, argc, argv);
    int code = 0;
    if (*auto_cmd) {
        StartServices(dataDir, true);
        code = ts::RunAutoplay(autoplay, std::cout);
    } else {
        StartServices(dataDir, false);
        std::cerr << "tumblestack: the window arrives with the renderer; try --help\n";
    }
    ts::Prefs::Close();
    ts::Log::Shutdown();
    return code;
}
