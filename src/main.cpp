// The command line of the game.
#include <CLI/CLI.hpp>

#include <filesystem>
#include <unistd.h>

#include <iostream>
#include <sstream>

#include "engine/app/Platform.h"
#include "engine/core/Log.h"
#include "content/Autoplay.h"
#include "content/Simulator.h"
#include "content/PlayWindowed.h"
#include "content/SoundBank.h"
#include "engine/prefs/PrefsStore.h"
#include "kivo/AnalyticsStore.h"
#include "kivo/SponsorAdSettings.h"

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

// The recorded analytics events of a data folder, counted per name.
int PrintEvents(const std::string& dataDir) {
    std::filesystem::path dir = dataDir.empty() ? ts::Platform::DefaultDataFolder() : dataDir;
    std::filesystem::path db = dir / ts::AnalyticsStore::kFileName;
    std::error_code ec;
    if (!std::filesystem::exists(db, ec)) {
        std::cerr << "tumblestack: no events recorded in " << dir.string() << " (no " << db.filename().string() << ")\n";
        return 1;
    }
    std::string error;
    auto counts = ts::AnalyticsStore::CountByName(db.string(), &error);
    if (!error.empty()) {
        std::cerr << "tumblestack: cannot read " << db.string() << ": " << error << "\n";
        return 1;
    }
    int64_t total = 0;
    for (auto& [name, count] : counts) {
        std::cout << count << "\t" << name << "\n";
        total += count;
    }
    std::cout << total << "\tevents in all\n";
    return 0;
}

bool ParseSize(const std::string& text, int& w, int& h) {
    char x = 0;
    std::istringstream in(text);
    if (!(in >> w >> x >> h) || (x != 'x' && x != 'X') || !in.eof()) return false;
    return w >= 16 && h >= 16 && w <= 8192 && h <= 8192;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Tumblestack Mogul: launch a crew of rag dolls down a mountain and get paid for the bruises."};
    app.set_version_flag("--version", std::string("tumblestack ") + TS_VERSION);
    std::string dataDir;
    app.add_option("--data-dir", dataDir, "Folder for the save and the log (default $XDG_DATA_HOME/tumblestack)");
    app.require_subcommand(0, 1);
    std::string ads;
    auto adsOption = [&ads](CLI::App* cmd) {
        cmd->add_option("--ads", ads, "How the sponsor adverts load: ok, slow or fail (default: ok, or $TUMBLESTACK_ADS)")
            ->check(CLI::IsMember({"ok", "slow", "fail"}));
    };
    adsOption(&app);

    ts::PlayOptions playOptions;
    CLI::App* play = app.add_subcommand("play", "Play the game in a window (the default)");
    play->add_flag("--fullscreen", playOptions.fullscreen, "Start in fullscreen (F11 toggles)");
    play->add_option("--data-dir", dataDir, "Folder for the save and the log");
    adsOption(play);

    ts::AutoplayOptions autoplay;
    CLI::App* auto_cmd = app.add_subcommand("autoplay", "Play whole rounds headless; one JSON line per drop");
    auto_cmd->add_option("--drops", autoplay.drops, "Number of drops")->check(CLI::Range(1, 100000));
    auto_cmd->add_option("--seed", autoplay.seed, "Seed of the game's random generator");
    auto_cmd->add_option("--mountain", autoplay.mountain, "Unlock and play this mountain (0-15)")->check(CLI::Range(0, 15));
    auto_cmd->add_option("--crew", autoplay.crew, "Crew size (1-100)")->check(CLI::Range(1, 100));
    auto_cmd->add_flag("--every-mountain", autoplay.everyMountain,
                       "Unlock all sixteen mountains and play them in turn, from --mountain (or 0) on");
    auto_cmd->add_flag("--tutorial", autoplay.tutorial, "Walk the tutorial's stages in order, one line per stage");
    auto_cmd->add_option("--data-dir", dataDir, "Folder for the save and the log");
    adsOption(auto_cmd);

    ts::SimulateOptions simulate;
    CLI::App* sim_cmd = app.add_subcommand("simulate", "Play hours of the game headless with a bot that spends its cash; a chart and a table of progress");
    sim_cmd->add_option("--hours", simulate.hours, "Hours of play")->check(CLI::Range(0.01, 1000.0));
    sim_cmd->add_option("--seed", simulate.seed, "Seed of the game's random generator");
    sim_cmd->add_option("--strategy", simulate.strategy, "greedy, crew-first or upgrades-first")
        ->check(CLI::IsMember(ts::SimulateStrategies()));
    sim_cmd->add_option("--out", simulate.out, "Folder for progress.csv and progress.png (default: here)");
    adsOption(sim_cmd);

    ts::ScreenshotOptions shot;
    std::string size = "540x960";
    CLI::App* shot_cmd = app.add_subcommand("screenshot", "Render one view of the game to a PNG");
    shot_cmd->add_option("--view", shot.view, "town, launch, crew, drop or roundover")
        ->check(CLI::IsMember(ts::ScreenshotViews()));
    shot_cmd->add_option("--out", shot.out, "PNG file to write")->required();
    shot_cmd->add_option("--size", size, "Picture size WxH (default 540x960)");
    shot_cmd->add_option("--seed", shot.seed, "Seed of the game's random generator");
    shot_cmd->add_option("--data-dir", dataDir, "Folder for the save and the log");

    std::string soundsOut;
    CLI::App* sounds_cmd = app.add_subcommand("sounds", "Write every sound of the game as a WAV file");
    sounds_cmd->add_option("--out", soundsOut, "Folder to write the WAV files into")->required();

    CLI::App* events_cmd = app.add_subcommand("events", "Print the recorded analytics events, counted per name");
    events_cmd->add_option("--data-dir", dataDir, "Folder whose events to count");

    CLI11_PARSE(app, argc, argv);
    if (*events_cmd) return PrintEvents(dataDir);
    if (!ads.empty()) ts::SponsorAdSettings::Current() = *ts::SponsorAdSettings::FromMode(ads);
    if (*shot_cmd && !ParseSize(size, shot.width, shot.height)) {
        std::cerr << "tumblestack: --size wants WxH with each side 16 to 8192, not \"" << size << "\"\n";
        return 2;
    }
    int code = 0;
    if (*sounds_cmd) {
        ts::Log::Init("", true);
        std::vector<std::string> written;
        code = ts::SoundBank::WriteAll(soundsOut, &written) ? 0 : 1;
        for (const auto& path : written) std::cout << path << "\n";
        std::cout << written.size() << " clips synthesised in " << ts::SoundBank::BuildMilliseconds() << " ms\n";
        ts::Log::Shutdown();
        return code;
    }
    if (*auto_cmd) {
        StartServices(dataDir, true);
        code = ts::RunAutoplay(autoplay, std::cout);
    } else if (*sim_cmd) {
        // A new player every run, never the player's own save.
        std::filesystem::path save = std::filesystem::absolute(simulate.out) / "save";
        std::error_code ec;
        std::filesystem::remove_all(save, ec);
        StartServices(save.string(), true);
        code = ts::RunSimulate(simulate, std::cout);
    } else if (*shot_cmd) {
        // A picture must not touch the player's save: it plays a new game in a throwaway folder unless told
        // otherwise.
        std::filesystem::path scratch;
        if (dataDir.empty()) {
            scratch = std::filesystem::temp_directory_path() / ("tumblestack-screenshot-" + std::to_string(::getpid()));
            std::filesystem::remove_all(scratch);
            dataDir = scratch.string();
        }
        StartServices(dataDir, true);
        code = ts::RunScreenshot(shot);
        if (!scratch.empty()) {
            ts::Prefs::Close();
            std::error_code ec;
            std::filesystem::remove_all(scratch, ec);
        }
    } else {
        StartServices(dataDir, false);
        code = ts::RunPlay(playOptions);
    }
    ts::Prefs::Close();
    ts::Log::Shutdown();
    return code;
}
