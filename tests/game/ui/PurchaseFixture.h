#pragma once
// The HUD game with its shop and building dialogs, a stand-in advert service that answers when told to,
// and the analytics events sent.
#include <functional>
#include <string>
#include <vector>

#include "game/core/Serialise.h"
#include "game/ui/AchievementsController.h"
#include "game/ui/Analytics.h"
#include "game/ui/BuildingDialogs.h"
#include "game/ui/Purchases.h"
#include "game/ui/ShopController.h"
#include "game/ui/UIController.h"
#include "game/ui/HudFixture.h"

namespace ts::test {

class PurchaseFixture : public HudFixture {
public:
    void SetUp() override {
        HudFixture::SetUp();
        Purchases::RewardedAd = [this](std::function<void(bool)> done) { pendingAdverts.push_back(std::move(done)); };
        Analytics::Sink = [this](const std::string& e) { events.push_back(e); };
        MakeHudGame();
    }
protected:
    void TearDown() override {
        Purchases::RewardedAd = nullptr;
        Analytics::Sink = nullptr;
        HudFixture::TearDown();
    }

public:
    // The advert that started first ends now, watched to the end or not.
    void FinishAdvert(bool watched) {
        ASSERT_FALSE(pendingAdverts.empty());
        auto done = pendingAdverts.front();
        pendingAdverts.erase(pendingAdverts.begin());
        done(watched);
    }
    bool Sent(const std::string& e) const { return std::find(events.begin(), events.end(), e) != events.end(); }

    template <typename C>
    C& Dialog(Weak<GameObject> UIController::*field) {
        GameObject* root = (hud.ui->*field).Get();
        root->SetActive(true);
        return *root->Get<C>();
    }
    UIController& Ui() { return *hud.ui; }
    ShopController& Shop() {
        hud.shop->SetActive(true);
        return *hud.shop->Get<ShopController>();
    }

    // Every ladder has caught up with its statistic.
    static void ExpectAchievementsCurrent() {
        for (int k = 0; k < AchievementsController::kCount; ++k) {
            auto a = static_cast<eAchievement>(k);
            double t = AchievementsController::GetAchievementCost(a);
            EXPECT_TRUE(t < 0 || t > AchievementsController::Statistic(a)) << "achievement " << k;
            EXPECT_EQ(Serialise::LoadInt("Ach" + std::to_string(k), -1), GameManager::Progress().Achievements[static_cast<size_t>(k)])
                << "achievement " << k << " is not saved";
        }
    }

    std::vector<std::function<void(bool)>> pendingAdverts;
    std::vector<std::string> events;
};

}  // namespace ts::test
