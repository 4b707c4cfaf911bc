#include "content/Autoplay.h"

#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <ostream>

#include "content/GameBuilder.h"
#include "content/HeadlessPlay.h"
#include "engine/app/App.h"
#include "engine/app/Platform.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameManager.h"
#include "game/crowd/PlayerController.h"
#include "game/crowd/PlayerCrowdMemberController.h"
#include "game/ui/UIController.h"

namespace ts {

namespace {

struct DropFigures {
    int steps = 0;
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

void PrintDrop(std::ostream& out, int drop, uint32_t seed, const GameManager& gm, const DropFigures& f) {
    out << "{\"drop\":" << drop << ",\"mountain\":" << GameManager::Progress().CurrentMountain << ",\"crew\":" << gm.StartBods()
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
        << ",\"non_finite\":" << f.nonFinite << ",\"peak_rss_kb\":" << PeakMemoryKb() << "}" << std::endl;
}

void SelectMountain(GameManager& gm, int mountain) {
    gm.BuyMountain(mountain, true);
    GameManager::Progress().CurrentMountain = mountain;
}

void ApplyOptions(const AutoplayOptions& o, GameManager& gm) {
    if (o.everyMountain)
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

}  // namespace

int RunAutoplay(const AutoplayOptions& o, std::ostream& out) {
    Platform::SetHeadless(true);
    Random::InitState(o.seed);
    Scene scene;
    GameScene game = BuildGame(scene);
    GameManager& gm = *game.gameManager;
    App::HeadlessFrame(scene);  // the first frame loads the save
    ApplyOptions(o, gm);
    int first = o.mountain >= 0 ? o.mountain : 0;

    for (int drop = 1; drop <= o.drops; ++drop) {
        if (o.everyMountain) SelectMountain(gm, (first + drop - 1) % GameManager::kMountainCount);
        DropFigures f;
        f.coinsBefore = gm.Coins();
        f.escapesBefore = PlayerController::Escapes;
        f.removedBefore = PlayerController::Removed;
        auto start = std::chrono::steady_clock::now();
        f.steps += StartAndLaunch(scene, game);
        f.steps += PlayUntilDropEnds(scene, game);
        f.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        f.nonFinite = NonFiniteMembers(*game.drop.crowdController);
        if (!gm.IsGameOver()) {
            Log::Error("autoplay: drop {} did not end after {} frames; ending it", drop, kMaxFramesPerDrop);
            gm.GameOver(false);
        }
        PrintDrop(out, drop, o.seed, gm, f);
        game.hud.ui->NextRoundPressed();
        App::HeadlessFrame(scene);
    }
    scene.BroadcastApplicationQuit();
    return 0;
}

}  // namespace ts
