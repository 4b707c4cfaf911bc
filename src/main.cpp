// The command line of the game.
#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <unistd.h>

#include <iostream>
#include <sstream>

#include "engine/app/FolderLock.h"
#include "engine/app/Platform.h"
#include "engine/render/Bitmap.h"
#include "engine/core/Log.h"
#include "content/Autoplay.h"
#include "content/DropClip.h"
#include "content/Simulator.h"
#include "content/PlayWindowed.h"
#include "content/SoundBank.h"
#include "engine/prefs/PrefsStore.h"
#include "kivo/AnalyticsStore.h"
#include "kivo/SponsorAdSettings.h"

#ifndef TS_VERSION
// Used when the build sets no version, so --version and the first line of the log still have a
// text.
#define TS_VERSION "dev"
#endif

namespace {

// The data folder holds the save and the log; everything else follows from it. One program at a time may use
// it: false (and the reason on stderr) when another one does.
bool StartServices(const std::string& dataDir, bool quietLog, ts::FolderLock& lock) {
    // Comes first, because the folder read on the next line decides where the lock, the log and
    // the save go. Made absolute so that it does not depend on the working directory later.
    if (!dataDir.empty()) ts::Platform::SetDataFolder(std::filesystem::absolute(dataDir).string());
    const std::string& dir = ts::Platform::dataFolder();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // Taken before the log and the save are opened, so a second program leaves both alone. Only
    // HeldElsewhere refuses; other results carry on.
    if (lock.Take(dir) == ts::FolderLock::Result::HeldElsewhere) {
        std::cerr << "tumblestack: another tumblestack is playing with the data folder " << dir
                  << "; close it first (or give another --data-dir)\n";
        return false;
    }
    ts::Log::Init(dir + "/tumblestack.log", quietLog);
    ts::Log::Info("tumblestack {} starting; data folder {}", TS_VERSION, dir);
    ts::Prefs::Open(dir + "/prefs.sqlite");
    return true;
}

// A whole number of the command line, in decimal: "010" is ten, "0x10" and "1e3" are refused.
struct NumberOption {
    // The option as the messages spell it; it is registered with CLI11 separately.
    const char* name;
    // Both ends are allowed values.
    long long lo, hi;
    // Called only with a value within lo to hi, so the narrowing casts in main's lambdas lose
    // nothing.
    std::function<void(long long)> store;
    // Filled in by CLI11 while parsing.
    std::string text;

    bool Apply() const {
        // Empty means not given: store is not called and the target keeps its own default.
        if (text.empty()) return true;
        long long v = 0;
        const char* e = text.data() + text.size();
        auto res = std::from_chars(text.data(), e, v, 10);
        // from_chars stops at the first character it cannot use, so "1e3" ends after the 1, short
        // of e. A number too big for long long uses up all its digits and reports
        // result_out_of_range; it passes here to get the range message below.
        if (res.ptr != e || (res.ec != std::errc() && res.ec != std::errc::result_out_of_range)) {
            std::cerr << "tumblestack: " << name << " wants a whole number; \"" << text << "\" is not an integer\n";
            return false;
        }
        // An overflow leaves v at 0, which can lie within lo to hi, as it does for --seed, so the
        // error code must be tested as well as the value.
        if (res.ec == std::errc::result_out_of_range || v < lo || v > hi) {
            std::cerr << "tumblestack: " << name << " must be " << lo << " to " << hi << ", not " << text << "\n";
            return false;
        }
        store(v);
        return true;
    }
};

// The recorded analytics events of a data folder, counted per name.
int PrintEvents(const std::string& dataDir) {
    // SetDataFolder has not been called at this point, so the folder is worked out here from the
    // option or the default.
    std::filesystem::path dir = dataDir.empty() ? ts::Platform::DefaultDataFolder() : dataDir;
    std::filesystem::path db = dir / ts::AnalyticsStore::kFileName;
    std::error_code ec;
    // An error while looking counts as not found too, since ec is given and exists then returns
    // false.
    if (!std::filesystem::exists(db, ec)) {
        std::cerr << "tumblestack: no events recorded in " << dir.string() << " (no " << db.filename().string() << ")\n";
        return 1;
    }
    std::string error;
    auto counts = ts::AnalyticsStore::CountByName(db.string(), &error);
    // Success is told by the empty error text, not by the counts: with no error and no rows, the
    // total prints as 0.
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

// Reads a size such as 540x960 as number, letter, number. False when a piece is missing or a side
// is outside 16 to 8192. w and h may have been overwritten even then, so use them only after true.
bool ParseSize(const std::string& text, int& w, int& h) {
    char x = 0;
    std::istringstream in(text);
    // Reading the last number runs into the end of the text and sets eof. In "540x960px" it stops
    // at the p instead, so the size is refused.
    if (!(in >> w >> x >> h) || (x != 'x' && x != 'X') || !in.eof()) return false;
    return w >= 16 && h >= 16 && w <= 8192 && h <= 8192;
}

}  // namespace

// Declares the options, parses them, checks what CLI11 does not, then runs one command. A bad
// value found here returns 2 and a data folder in use returns 4; events and sounds return 1 when
// they fail, and the other commands return the code of their Run function.
int main(int argc, char** argv) {
    CLI::App app{"Tumblestack Mogul: launch a crew of rag dolls down a mountain and get paid for the bruises."};
    app.set_version_flag("--version", std::string("tumblestack ") + TS_VERSION);
    std::string dataDir;
    // --data-dir is accepted before the subcommand and after several of them, all writing to the
    // same dataDir. The options are kept to tell later whether one was given.
    std::vector<CLI::Option*> dataDirOptions;
    dataDirOptions.push_back(
        app.add_option("--data-dir", dataDir, "Folder for the save and the log (default $XDG_DATA_HOME/tumblestack)"));
    // With no subcommand, the last branch below plays the game.
    app.require_subcommand(0, 1);
    std::string ads;
    // IsMember admits just the words that FromMode knows; the dereference of its result further
    // down depends on this, so the two lists must stay in step.
    auto adsOption = [&ads](CLI::App* cmd) {
        cmd->add_option("--ads", ads, "How the sponsor adverts load: ok, slow or fail (default: ok, or $TUMBLESTACK_ADS)")
            ->check(CLI::IsMember({"ok", "slow", "fail"}));
    };
    adsOption(&app);

    ts::PlayOptions playOptions;
    CLI::App* play = app.add_subcommand("play", "Play the game in a window (the default)");
    play->add_flag("--fullscreen", playOptions.fullscreen, "Start in fullscreen (F11 toggles)");
    dataDirOptions.push_back(play->add_option("--data-dir", dataDir, "Folder for the save and the log"));
    adsOption(play);

    ts::AutoplayOptions autoplay;
    ts::ScreenshotOptions shot;
    // Numbers are taken as text and parsed after, so that a mistyped one gets a plain message.
    NumberOption drops{"--drops", 1, 100000, [&](long long v) { autoplay.drops = static_cast<int>(v); }};
    NumberOption seed{"--seed", 0, UINT32_MAX, [&](long long v) { autoplay.seed = static_cast<uint32_t>(v); }};
    NumberOption mountain{"--mountain", 0, 15, [&](long long v) { autoplay.mountain = static_cast<int>(v); }};
    NumberOption crew{"--crew", 1, 100, [&](long long v) { autoplay.crew = static_cast<int>(v); }};
    // Separate from the autoplay numbers of the same name, because these store into shot. The
    // lambdas hold references, so the option structs must outlive the Apply calls.
    NumberOption shotSeed{"--seed", 0, UINT32_MAX, [&](long long v) { shot.seed = static_cast<uint32_t>(v); }};
    NumberOption shotCrew{"--crew", 1, 100, [&](long long v) { shot.crew = static_cast<int>(v); }};
    CLI::App* auto_cmd = app.add_subcommand("autoplay", "Play whole rounds headless; one JSON line per drop");
    auto_cmd->add_option("--drops", drops.text, "Number of drops");
    auto_cmd->add_option("--seed", seed.text, "Seed of the game's random generator");
    auto_cmd->add_option("--mountain", mountain.text, "Unlock and play this mountain (0-15)");
    auto_cmd->add_option("--crew", crew.text, "Crew size (1-100), kept for the whole run: a member lost is hired back");
    auto_cmd->add_flag("--every-mountain", autoplay.everyMountain,
                       "Unlock all sixteen mountains and play them in turn, from --mountain (or 0) on");
    // "3,0,15" becomes three entries in that order, and the range is checked for each of them.
    auto_cmd->add_option("--mountains", autoplay.mountains,
                         "Unlock all sixteen mountains and play these in turn (comma-separated, 0-15)")
        ->delimiter(',')
        ->check(CLI::Range(0, 15));
    auto_cmd->add_flag("--tutorial", autoplay.tutorial, "Walk the tutorial's stages in order, one line per stage");
    auto_cmd->add_flag("--replay-check", autoplay.replayCheck,
                       "Replay every drop from its recording and print whether it ended the same (replay_ok)");
    dataDirOptions.push_back(auto_cmd->add_option("--data-dir", dataDir, "Folder for the save and the log"));
    adsOption(auto_cmd);

    ts::SimulateOptions simulate;
    CLI::App* sim_cmd = app.add_subcommand("simulate", "Play hours of the game headless with a bot that spends its cash; a chart and a table of progress");
    sim_cmd->add_option("--hours", simulate.hours, "Hours of play")->check(CLI::Range(0.01, 1000.0));
    sim_cmd->add_option("--seed", simulate.seed, "Seed of the game's random generator");
    sim_cmd->add_option("--strategy", simulate.strategy, "greedy, crew-first or upgrades-first")
        ->check(CLI::IsMember(ts::SimulateStrategies()));
    sim_cmd->add_option("--out", simulate.out, "Folder for progress.csv and progress.png (default: here)");
    adsOption(sim_cmd);
    // Kept as text until the command is known; the default goes through ParseSize just as a given
    // size does.
    std::string size = "540x960";
    CLI::App* shot_cmd = app.add_subcommand("screenshot", "Render one view of the game to a PNG");
    shot_cmd->add_option("--view", shot.view, "town, street, interior-office|shop|insurance|barbers|hospital, launch, crew, drop, roundover, settings, replay or replay-ended")
        ->check(CLI::IsMember(ts::ScreenshotViews()));
    shot_cmd->add_option("--out", shot.out, "Picture to write: a .png, .jpg or .jpeg file")->required();
    shot_cmd->add_option("--size", size, "Picture size WxH (default 540x960)");
    shot_cmd->add_option("--seed", shotSeed.text, "Seed of the game's random generator");
    shot_cmd->add_option("--ui-scale", shot.uiScale, "UI size in per cent, 80 to 150 (default: the save's)")
        ->check(CLI::Range(80, 150));
    shot_cmd->add_flag("--high-contrast", shot.highContrast, "Draw the UI in its high-contrast look");
    shot_cmd->add_flag("--gamepad", shot.gamepad, "Show the prompts and the focus ring as for a game controller");
    shot_cmd->add_option("--crew", shotCrew.text, "Crew size (1-100; default: a new game's)");
    dataDirOptions.push_back(shot_cmd->add_option("--data-dir", dataDir, "Folder for the save and the log"));

    ts::ClipOptions clip;
    NumberOption clipSeed{"--seed", 0, UINT32_MAX, [&](long long v) { clip.seed = static_cast<uint32_t>(v); }};
    std::string clipSize = "360x640";
    CLI::App* clip_cmd = app.add_subcommand("clip", "Play a drop headless and write it as an animated WebP clip");
    clip_cmd->add_option("--out", clip.out, "Clip to write: a .webp file")->required();
    clip_cmd->add_option("--seed", clipSeed.text, "Seed of the game's random generator");
    clip_cmd->add_option("--size", clipSize, "Clip size WxH (default 360x640)");
    dataDirOptions.push_back(clip_cmd->add_option("--data-dir", dataDir, "Folder for the save and the log"));

    std::string soundsOut;
    CLI::App* sounds_cmd = app.add_subcommand("sounds", "Write every sound of the game as a WAV file");
    sounds_cmd->add_option("--out", soundsOut, "Folder to write the WAV files into")->required();

    CLI::App* events_cmd = app.add_subcommand("events", "Print the recorded analytics events, counted per name");
    dataDirOptions.push_back(events_cmd->add_option("--data-dir", dataDir, "Folder whose events to count"));

    // The macro returns from main itself after --help, --version or a parse error, so the code
    // below sees only a successful parse.
    CLI11_PARSE(app, argc, argv);
    // An empty folder, as from an unset shell variable, would otherwise look like no option at all
    // and quietly use the default folder.
    for (CLI::Option* o : dataDirOptions) {
        if (o->count() > 0 && dataDir.empty()) {
            std::cerr << "tumblestack: --data-dir wants a folder, not an empty text\n";
            return 2;
        }
    }
    // Done before a folder, lock or log is touched. Numbers of commands not in use have no text
    // and pass; the first bad one ends the run, so a single message is printed.
    for (const NumberOption* n : {&drops, &seed, &mountain, &crew, &shotSeed, &clipSeed, &shotCrew})
        if (!n->Apply()) return 2;
    // A subcommand converts to true when it was given on the command line.
    if (*shot_cmd && !ts::Bitmap::HasImageExtension(shot.out)) {
        std::cerr << "tumblestack: --out wants a .png, .jpg or .jpeg file, not \"" << shot.out << "\"\n";
        return 2;
    }
    // Leaves before StartServices, so it neither creates the data folder nor takes its lock.
    if (*events_cmd) return PrintEvents(dataDir);
    // Replaces what Current() took from the environment, so --ads ok wins over
    // TUMBLESTACK_ADS=slow. Must happen before a command runs and reads the settings.
    if (!ads.empty()) ts::SponsorAdSettings::Current() = *ts::SponsorAdSettings::FromMode(ads);
    // Only the size of the command in use is parsed; "540x960" gives width 540 and height 960.
    if ((*shot_cmd && !ParseSize(size, shot.width, shot.height)) ||
        (*clip_cmd && !ParseSize(clipSize, clip.width, clip.height))) {
        std::cerr << "tumblestack: --size wants WxH with each side 16 to 8192, not \""
                  << (*clip_cmd ? clipSize : size) << "\"\n";
        return 2;
    }

    int code = 0;
    // Needs no data folder, lock or save. It returns before the shared clean-up at the end, so it
    // starts and shuts down the log itself.
    if (*sounds_cmd) {
        ts::Log::Init("", true);
        std::vector<std::string> written;
        // The paths in written are printed whatever the result; only the exit code tells of a
        // failure.
        code = ts::SoundBank::WriteAll(soundsOut, &written) ? 0 : 1;
        for (const auto& path : written) std::cout << path << "\n";
        std::cout << written.size() << " clips synthesised in " << ts::SoundBank::BuildMilliseconds() << " ms\n";
        ts::Log::Shutdown();
        return code;
    }
    // Declared here rather than in StartServices so that it stays alive until the save and the log
    // are closed.
    ts::FolderLock lock;
    if (*auto_cmd) {
        if (!StartServices(dataDir, true, lock)) return 4;
        code = ts::RunAutoplay(autoplay, std::cout);
    } else if (*sim_cmd) {
        // A new player every run, never the player's own save.
        std::filesystem::path save = std::filesystem::absolute(simulate.out) / "save";
        std::error_code ec;
        // Must come before StartServices, which opens prefs.sqlite in this folder. Only "save" is
        // removed, not the rest of the output folder.
        std::filesystem::remove_all(save, ec);
        if (!StartServices(save.string(), true, lock)) return 4;
        code = ts::RunSimulate(simulate, std::cout);
    } else if (*shot_cmd || *clip_cmd) {
        // A picture or a clip must not touch the player's save: it plays a new game in a throwaway folder
        // unless told otherwise.
        std::filesystem::path scratch;
        // scratch stays empty when a folder was given, and that is what keeps the player's folder
        // from being deleted below.
        if (dataDir.empty()) {
            // The process id keeps two runs at the same time apart: process 4711 writing a clip
            // gets tumblestack-clip-4711.
            scratch = std::filesystem::temp_directory_path() /
                      ((*clip_cmd ? "tumblestack-clip-" : "tumblestack-screenshot-") + std::to_string(::getpid()));
            // Process ids come round again, so a folder left by an earlier run could still hold an
            // old save.
            std::filesystem::remove_all(scratch);
            dataDir = scratch.string();
        }
        if (!StartServices(dataDir, true, lock)) return 4;
        code = *clip_cmd ? ts::RunClip(clip, std::cout) : ts::RunScreenshot(shot);
        if (!scratch.empty()) {
            // The save is closed before its folder is deleted. The shared end of main calls Close
            // again, so Close has to put up with a second call.
            ts::Prefs::Close();
            std::error_code ec;
            // With ec given, a failed clean-up does not throw, and the command's own exit code
            // stands.
            std::filesystem::remove_all(scratch, ec);
        }
    } else {
        if (!StartServices(dataDir, false, lock)) return 4;
        code = ts::RunPlay(playOptions);
    }
    // The log goes last, so that messages made while the save closes can still reach it.
    ts::Prefs::Close();
    ts::Log::Shutdown();
    return code;
}
