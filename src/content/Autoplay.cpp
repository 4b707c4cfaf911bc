#include "content/Autoplay.h"

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <ostream>
#include <sstream>

#include "content/GameBuilder.h"
#include "content/HeadlessPlay.h"
#include "content/TownWalk.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PrefsStore.h"
#include "game/core/GameManager.h"
#include "game/core/TutorialManager.h"
#include "game/crowd/DropReplay.h"
#include "game/crowd/PlayerController.h"
#include "game/crowd/PlayerCrowdMemberController.h"
#include "game/ui/Purchases.h"
#include "game/ui/UIController.h"

namespace ts {

namespace {

struct DropFigures {
    int crew = 0;  // as launched: the health rule may take a member at the round's end
    int steps = 0;
    double walkSeconds = 0;
    double wallMs = 0;
    double coinsBefore = 0;
    int escapesBefore = 0, removedBefore = 0;
    int nonFinite = 0;
};

long PeakMemoryKb() {
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return ru.ru_maxrss;
}

// Resident memory now, from the kernel's page counts; 0 where there is no /proc.
long MemoryKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Members of the crew with a body part whose pose or speed is not a number (a soak must find none).
int NonFiniteMembers(const PlayerController& crowd) {
    int n = 0;
    for (const PlayerController::PooledObject& o : crowd.Objects()) {
        if (!o.InUse || !o.Member) continue;
        for (Rigidbody* b : o.Member->Parts())
            if (!Finite(b->position()) || !Finite(b->velocity())) {
                ++n;
                break;
            }
    }
    return n;
}

// The drop's line without its closing brace, so a replay check can still add to it.
void PrintDrop(std::ostream& out, int drop, uint32_t seed, const GameManager& gm, const DropFigures& f) {
    out << "{\"drop\":" << drop << ",\"mountain\":" << GameManager::Progress().CurrentMountain << ",\"crew\":" << f.crew
        << ",\"seed\":" << seed << ",\"sim_seconds\":" << f.steps * Time::fixedDeltaTime << ",\"steps\":" << f.steps
        << ",\"wall_ms\":" << static_cast<long long>(f.wallMs) << ",\"cuts\":" << gm.Cuts
        << ",\"bruises\":" << gm.Bruises << ",\"torn_ligaments\":" << gm.TornLigaments
        << ",\"broken_bones\":" << gm.BrokenBones << ",\"concussions\":" << gm.Concussions
        << ",\"brain_damage\":" << gm.BrainDamage << ",\"damage\":" << gm.Damage
        << ",\"fall_height\":" << gm.FallHeight << ",\"multiplier\":" << GameManager::Progress().Multiplier
        << ",\"multiplier2\":" << GameManager::Progress().Multiplier2 << ",\"payout\":" << gm.Coins() - f.coinsBefore
        << ",\"coins\":" << gm.Coins() << ",\"escapes\":" << PlayerController::Escapes - f.escapesBefore
        << ",\"removed\":" << PlayerController::Removed - f.removedBefore
        << ",\"timed_out\":" << (PlayerController::LastDropTimedOut ? "true" : "false")
        << ",\"walk_s\":" << f.walkSeconds << ",\"non_finite\":" << f.nonFinite
        << ",\"rss_kb\":" << MemoryKb() << ",\"peak_rss_kb\":" << PeakMemoryKb();
}

// Unlocked and chosen as in the mountains dialog, which also builds its tunnel: the one built for the next
// jump at the end of the last drop is the old mountain's.
void SelectMountain(GameManager& gm, int mountain) {
    gm.BuyMountain(mountain, true);
    Purchases::ChooseMountain(mountain);
}

// The mountains the drops go to in turn; none keeps the one chosen.
std::vector<int> MountainTurns(const AutoplayOptions& o) {
    std::vector<int> turns;
    for (int m : o.mountains) {
        if (m >= 0 && m < GameManager::kMountainCount)
            turns.push_back(m);
        else
            Log::Warn("autoplay: no mountain {}; left out of the turns", m);
    }
    if (o.everyMountain && o.mountains.empty()) {
        int first = o.mountain >= 0 && o.mountain < GameManager::kMountainCount ? o.mountain : 0;
        for (int i = 0; i < GameManager::kMountainCount; ++i) turns.push_back((first + i) % GameManager::kMountainCount);
    }
    return turns;
}

void ApplyOptions(const AutoplayOptions& o, GameManager& gm) {
    if (o.everyMountain || !o.mountains.empty())
        for (int m = 0; m < GameManager::kMountainCount; ++m) gm.BuyMountain(m, true);
    if (o.mountain >= 0) {
        if (o.mountain >= GameManager::kMountainCount) {
            Log::Warn("autoplay: no mountain {}; keeping mountain {}", o.mountain, GameManager::Progress().CurrentMountain);
        } else {
            SelectMountain(gm, o.mountain);
        }
    }
    if (o.crew >= 0) {
        if (o.crew < 1 || o.crew > GameManager::kMaxBods)
            Log::Warn("autoplay: a crew of {} is outside 1..100; keeping {}", o.crew, gm.StartBods());
        else
            gm.SetStartBods(o.crew);
    }
    gm.SaveGame();
}

// Replays the drop that just ended from its recording, headless, and gives the game back as it was.
bool ReplayMatches(Scene& scene, GameScene& game) {
    DropReplay& replay = *game.replay;
    replay.Begin(game.drop.crowdController->Recording());
    for (int frames = 0; frames < kMaxFramesPerDrop && replay.state() != DropReplay::State::Finished &&
                         replay.state() != DropReplay::State::Stopped;
         ++frames)
        App::HeadlessFrame(scene);
    bool ok = replay.Matches();
    if (!ok) Log::Error("autoplay: the replay did not end as the drop did: {}", replay.Message());
    replay.End();
    return ok;
}

constexpr const char* kStageNames[] = {"Intro1",       "GotoPlay",     "PlayAGame",     "ViewMountains",
                                       "GotoOffice",   "ViewOffice",   "GotoUpgrades",  "ViewUpgrades",
                                       "GotoHospital", "ViewHospital", "GotoCustomize", "ViewCustomize"};

// One stage's goal, walked to and used as a player would.
bool PlayStage(int stage, Scene& scene, GameScene& game, TownWalk& walk) {
    eEntrance door;
    eUpgradePlate plate;
    if (TutorialManager::GoalEntrance(stage, door)) return walk.EnterBuilding(door);
    if (!TutorialManager::GoalPlate(stage, plate) || !walk.StepOnPlate(plate)) return false;
    if (plate == eUpgradePlate::StartGame) {
        // The first jump: launched, played to its end and paid; NEXT returns to the town.
        Launch(scene, game);
        PlayUntilDropEnds(scene, game);
        game.hud.ui->NextRoundPressed();
        App::HeadlessFrame(scene);
        return true;
    }
    walk.CloseDialogs();
    return walk.StepOff();
}

int PlayTutorial(Scene& scene, GameScene& game, std::ostream& out) {
    TownWalk walk(scene, game);
    walk.CloseDialogs();
    while (TutorialManager::Stage >= 1 && TutorialManager::Stage < TutorialManager::kMaxStage) {
        int stage = TutorialManager::Stage;
        walk.ResetSeconds();
        if (!PlayStage(stage, scene, game, walk) || TutorialManager::Stage != stage + 1) {
            Log::Error("autoplay: tutorial stage {} ({}) did not complete", stage, kStageNames[stage]);
            return 1;
        }
        out << "{\"tutorial_stage\":" << stage << ",\"name\":\"" << kStageNames[stage] << "\",\"walk_s\":" << walk.seconds()
            << "}" << std::endl;
    }
    return 0;
}

// A run whose progress did not reach the save has failed, whatever it printed: 3.
int SavedCode() {
    const PrefsStore& store = Prefs::Get();
    if (store.persistent() && !store.hasUnsavedChanges()) return 0;
    Log::Error("autoplay: the progress of this run is not saved ({})",
               store.notSavingReason().empty() ? "the last writes failed" : store.notSavingReason());
    return 3;
}

}  // namespace

int RunAutoplay(const AutoplayOptions& o, std::ostream& out) {
    Scene scene;
    GameScene game = StartHeadless(scene, o.seed);
    GameManager& gm = *game.gameManager;
    ApplyOptions(o, gm);
    const std::vector<int> turns = MountainTurns(o);

    if (o.tutorial) {
        int code = PlayTutorial(scene, game, out);
        scene.BroadcastApplicationQuit();
        return code != 0 ? code : SavedCode();
    }
    TownWalk walk(scene, game);
    // After time away the town opens on the offline earnings' offer, which holds the avatar until a
    // player takes it.
    walk.CloseDialogs();
    for (int drop = 1; drop <= o.drops; ++drop) {
        // A crew size asked for holds for the whole run: a member lost to the health rule is hired back,
        // and the crowd already built for this round is rebuilt with the new count.
        bool rehired = o.crew >= 1 && o.crew <= GameManager::kMaxBods && gm.StartBods() < o.crew;
        if (rehired) gm.SetStartBods(o.crew);
        if (!turns.empty())
            SelectMountain(gm, turns[static_cast<size_t>(drop - 1) % turns.size()]);
        else if (rehired)
            SelectMountain(gm, GameManager::Progress().CurrentMountain);
        DropFigures f;
        auto start = std::chrono::steady_clock::now();
        walk.ResetSeconds();
        if (!walk.StepOnPlate(eUpgradePlate::StartGame)) {
            Log::Error("autoplay: drop {}: the avatar could not walk onto the start plate", drop);
            return 1;
        }
        f.walkSeconds = walk.seconds();
        f.coinsBefore = gm.Coins();
        f.crew = gm.StartBods();
        f.escapesBefore = PlayerController::Escapes;
        f.removedBefore = PlayerController::Removed;
        f.steps += Launch(scene, game);
        if (gm.IsWaiting()) {
            Log::Error("autoplay: drop {}: the crew could not be launched", drop);
            return 1;
        }
        f.steps += PlayUntilDropEnds(scene, game);
        f.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        f.nonFinite = NonFiniteMembers(*game.drop.crowdController);
        if (!gm.IsGameOver()) {
            Log::Error("autoplay: drop {} did not end after {} frames; ending it", drop, kMaxFramesPerDrop);
            gm.GameOver(false);
        }
        std::ostringstream line;
        PrintDrop(line, drop, o.seed, gm, f);
        if (o.replayCheck) line << ",\"replay_ok\":" << (ReplayMatches(scene, game) ? "true" : "false");
        out << line.str() << "}" << std::endl;
        game.hud.ui->NextRoundPressed();
        App::HeadlessFrame(scene);
    }
    scene.BroadcastApplicationQuit();
    return SavedCode();
}

}  // namespace ts
