#pragma once
// The game's root, HUD and services facade over a temp folder, with the services' clock in the test's hands:
// Advance moves the services' clock and the game's frames together.
#include <chrono>
#include <thread>

#include "content/GameBuilder.h"
#include "engine/core/Time.h"
#include "game/ui/HudFixture.h"
#include "kivo/AnalyticsStore.h"
#include "kivo/Kivo.h"
#include "kivo/KivoAdsNetwork.h"
#include "kivo/KivoAnalyticsBackend.h"
#include "kivo/ServiceQueue.h"
#include "kivo/SponsorAdCard.h"
#include "kivo/SponsorAdSettings.h"

namespace ts::test {

class KivoFixture : public HudFixture {
protected:
    static constexpr float kStep = 0.05f;

    void SetUp() override {
        HudFixture::SetUp();
        ServiceQueue::Main().SetClock([this] { return clock; });
    }
    void TearDown() override {
        scene.reset();
        ServiceQueue::Main().SetClock(nullptr);
        SponsorAdSettings::Current() = {};
        Time::timeScale = 1;
        HudFixture::TearDown();
    }

    // Starts the game as the player's command does.
    void Launch(const char* adsMode = "ok") {
        SponsorAdSettings::Current() = *SponsorAdSettings::FromMode(adsMode);
        scene.reset();
        scene = std::make_unique<Scene>();
        game = BuildGame(*scene);
        kivo = game.kivo;
        gm = game.gameManager;
        hud = game.hud;
        scene->Frame(1.f / 60.f);
        WaitForAnalytics();
    }

    // The analytics service opens its database on a thread of its own; its answer is waited for here so
    // that the status codes that follow are recorded.
    void WaitForAnalytics() {
        for (int i = 0; i < 5000 && !Backend().Initialised(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            ServiceQueue::Main().RunDue();
        }
        ASSERT_TRUE(Backend().Initialised());
    }

    void Advance(double seconds) {
        for (double t = 0; t < seconds - 1e-6; t += kStep) {
            clock += kStep;
            scene->Frame(kStep);
        }
    }

    KivoAdsNetwork& Ads() { return *static_cast<KivoAdsNetwork*>(kivo->Ads()); }
    KivoAnalyticsBackend& Backend() { return *static_cast<KivoAnalyticsBackend*>(kivo->Analytics()); }
    SponsorAdCard& Card() { return *hud.sponsor.card; }

    // How often the event was recorded in the analytics database.
    int64_t Count(const std::string& name) {
        Backend().store().Flush();
        for (auto& [n, c] : AnalyticsStore::CountByName(Backend().store().path()))
            if (n == name) return c;
        return 0;
    }

    double clock = 0;
    GameScene game;
    Kivo* kivo = nullptr;
};

}  // namespace ts::test
