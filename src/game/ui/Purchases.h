#pragma once
// Everything the player buys goes one way, whether paid with cash or by watching an advert: check that it
// can be had, charge, grant, save, raise the achievements, refresh every counter and dialog shown.
#include <functional>
#include <string>

namespace ts {

class GameManager;

enum class ePurchaseType { Upgrade = 1, Enhancement = 2, Crowd = 3, Mountain = 4, Offline = 5, Repair = 6, Booster = 7 };

struct PurchaseItem {
    ePurchaseType type = ePurchaseType::Upgrade;
    int index = 0;  // the injury kind or the mountain; unused otherwise
};

class Purchases {
public:
    static constexpr int kMaxBoosters = 3;
    static constexpr int kMaxBods = 100;

    // Plays a rewarded advert and reports whether it was watched to the end. Unset: the game's own.
    using AdvertService = std::function<void(std::function<void(bool)>)>;
    static inline AdvertService RewardedAd;

    // Today's cash price.
    static double Cost(const GameManager& gm, PurchaseItem item);
    // Nothing more to have: a crew of 100, full health, 3 shots, an unlocked or unknown mountain, a bad kind.
    static bool AtCap(const GameManager& gm, PurchaseItem item);
    static bool CanAfford(const GameManager& gm, PurchaseItem item);
    // The purchase; no_cost grants it free. False, with nothing changed, when it cannot be had.
    static bool Buy(PurchaseItem item, bool no_cost);
    // Asks for a rewarded advert; done runs once, with the service's first answer (a service may answer a
    // request again later, a failed reload after a watched advert saying false once more).
    static void RequestAdvert(std::function<void(bool)> done);
    // Watches an advert and grants the item free when it was watched; done learns whether it was granted.
    // A failed advert tells the player the advert is unavailable.
    static void BuyWithAdvert(PurchaseItem item, std::function<void(bool)> done = nullptr);
    // Plays the mountain from now on: saves the choice and builds its tunnel for the next jump.
    static void ChooseMountain(int which);
    // The cash counter and every dialog show the game state again.
    static void RefreshAll();
    static std::string TypeName(ePurchaseType type);
    // The hospital's health rating, 90 to 100.
    static float HealthRating();

private:
    static void Grant(GameManager& gm, PurchaseItem item, double cost);
};

}  // namespace ts
