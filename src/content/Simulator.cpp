/*
 * Plays the game for a set span of play time and reports how a spending strategy fares.
 * RunSimulate repeats one cycle: SpendCash shops, the drop is launched and played to its end, Row
 * takes a snapshot, and the next round begins. SpendCash asks Choices for what is on sale and Pick
 * for one of them, again after each purchase, because buying changes prices and cash. The
 * collected rows then feed the hourly lines, the milestones, the CSV file and the chart. Progress
 * is reached through a static accessor, so the shopping, the drops and the snapshots all see the
 * same state.
 */
#include "content/Simulator.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <ostream>

#include "content/GameBuilder.h"
#include "content/HeadlessPlay.h"
#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/core/GameManager.h"
#include "game/core/Utils.h"
#include "game/ui/AchievementsController.h"
#include "game/ui/BuildingDialogs.h"
#include "game/ui/Purchases.h"
#include "game/ui/UIController.h"

namespace ts {

namespace {

// Below this health a strategy heals the crew before it loses a member.
constexpr double kHealBelow = 45;
// A strategy's other purchases may cost at most this share of what it saves for.
constexpr double kSideShare = 0.1;

// Something the bot can buy, and the button press that buys it.
struct Choice {
    // Pick decides by group and cost alone, so a new kind of purchase needs a group that gives it
    // the right priority there.
    enum class Group { Crew, Upgrade, Mountain, Offline, Heal } group;
    double cost;
    // Opens the dialog, presses its button and closes it again. The closure refers to the HUD by
    // reference, so a Choice must not outlive the game scene.
    std::function<void()> press;
};

// Shows the dialog before fetching its controller. The field must refer to a living dialog whose
// root carries a C, as neither is checked here. The caller closes the dialog afterwards.
template <typename C>
C& OpenDialog(UIController& hud, Weak<GameObject> UIController::*field, void (UIController::*show)(bool)) {
    (hud.*show)(true);
    return *(hud.*field)->Get<C>();
}

// The costs are a snapshot of this moment, so the list is out of date as soon as something has
// been bought.
std::vector<Choice> Choices(GameScene& game) {
    GameManager& gm = *game.gameManager;
    UIController& hud = *game.hud.ui;
    Progress& p = GameManager::Progress();
    std::vector<Choice> out;
    auto add = [&](Choice::Group g, PurchaseItem item, std::function<void()> press) {
        // Items at their cap are left out altogether, so Pick does not end up saving for something
        // that can't be bought.
        if (Purchases::AtCap(gm, item)) return;
        out.push_back({g, Purchases::Cost(gm, item), std::move(press)});
    };
    add(Choice::Group::Crew, {ePurchaseType::Crowd}, [&hud] {
        OpenDialog<OfficeDlgController>(hud, &UIController::HireExtraPeopleDlg, &UIController::ShowHireExtraPeopleDlg)
            .HirePersonPressed();
        hud.ShowHireExtraPeopleDlg(false);
    });
    add(Choice::Group::Offline, {ePurchaseType::Offline}, [&hud] {
        OpenDialog<OfficeDlgController>(hud, &UIController::HireExtraPeopleDlg, &UIController::ShowHireExtraPeopleDlg)
            .IncreaseOfflineCashPressed();
        hud.ShowHireExtraPeopleDlg(false);
    });
    for (int i = 0; i < GameManager::kInjuryKinds; ++i) {
        add(Choice::Group::Upgrade, {ePurchaseType::Upgrade, i}, [&hud, i] {
            OpenDialog<UpgradeDlgController>(hud, &UIController::UpgradesDlg, &UIController::ShowUpgradesDlg).BuyUpgradePressed(i);
            hud.ShowUpgradesDlg(false);
        });
        add(Choice::Group::Upgrade, {ePurchaseType::Enhancement, i}, [&hud, i] {
            OpenDialog<EnhancementsDlgController>(hud, &UIController::EnhancementsDlg, &UIController::ShowEnhancementsDlg)
                .BuyPressed(i);
            hud.ShowEnhancementsDlg(false);
        });
    }
    // Offers just the first locked mountain: with 0, 1 and 2 unlocked it is number 3. Once all are
    // unlocked, next equals the count and no mountain is offered.
    int next = 0;
    while (next < GameManager::kMountainCount && gm.IsMountainUnlocked(next)) ++next;
    if (next < GameManager::kMountainCount)
        add(Choice::Group::Mountain, {ePurchaseType::Mountain, next}, [&hud, next] {
            OpenDialog<MountainDlgController>(hud, &UIController::MountainsDlg, &UIController::ShowMountainsDlg)
                .BuyMountainPressed(next);
            hud.ShowMountainsDlg(false);
        });
    // The heal choice exists only below the threshold, and its mere presence makes Pick ignore
    // everything else.
    if (p.TotalHealth < kHealBelow)
        add(Choice::Group::Heal, {ePurchaseType::Repair}, [&hud] {
            OpenDialog<HospitalDlgController>(hud, &UIController::HospitalDlg, &UIController::ShowHospitalDlg).RepairTeamPressed();
            hud.ShowHospitalDlg(false);
        });
    return out;
}

// What the strategy would buy now, or null when it saves.
const Choice* Pick(const std::vector<Choice>& choices, const std::string& strategy, double cash) {
    // Returns a pointer into choices, or null when nothing matches. On equal costs the earlier
    // entry wins, so the order in which Choices adds them breaks ties.
    auto cheapest = [&](auto pred) -> const Choice* {
        const Choice* best = nullptr;
        for (const Choice& c : choices)
            if (pred(c) && (!best || c.cost < best->cost)) best = &c;
        return best;
    };
    // Passes null through, so it can wrap cheapest directly. A cost exactly equal to the cash
    // counts as affordable.
    auto affordable = [cash](const Choice* c) { return c && c->cost <= cash ? c : nullptr; };
    // Returns even when healing is too dear, so the bot saves for it and buys nothing else
    // meanwhile.
    if (const Choice* heal = cheapest([](const Choice& c) { return c.group == Choice::Group::Heal; })) return affordable(heal);
    // If the cheapest item is out of reach, so is every other one, and testing that single item is
    // enough.
    if (strategy == "greedy") return affordable(cheapest([](const Choice&) { return true; }));
    // The focus is bought whenever it can be, mountains too; the crew or the upgrades it does not favour
    // only when they cost little beside the focus: a tenth of it for crew-first, as much as it for
    // upgrades-first (whose crew would otherwise dwindle to one). Offline levels pay nothing to a player who
    // never leaves.
    const bool crewFirst = strategy == "crew-first";
    // Any name other than greedy and crew-first ends up as upgrades-first. The upgrade group
    // covers enhancements as well.
    Choice::Group focusGroup = crewFirst ? Choice::Group::Crew : Choice::Group::Upgrade;
    const Choice* focus = cheapest([focusGroup](const Choice& c) { return c.group == focusGroup; });
    if (const Choice* f = affordable(focus)) return f;
    if (const Choice* m = affordable(cheapest([](const Choice& c) { return c.group == Choice::Group::Mountain; })))
        return m;
    // With a focus that costs 500, side purchases may cost up to 50 for crew-first and up to 500
    // for upgrades-first. When the whole focus group is capped there is nothing to save for, and
    // the limit falls away.
    double limit = focus ? focus->cost * (crewFirst ? kSideShare : 1.0) : std::numeric_limits<double>::infinity();
    return affordable(cheapest([&](const Choice& c) {
        return c.group != focusGroup && c.group != Choice::Group::Offline && c.cost <= limit;
    }));
}

// Levels count from 1, so a level of 1 means nothing bought: {1, 1, 3, 1, 1, 2} gives 3 purchases.
int Sum(const std::array<int, 6>& levels) {
    int total = 0;
    for (int l : levels) total += l - 1;
    return total;
}

// Apart from the arguments, the figures are read from the live game, so this has to be called
// before the next round changes them.
SimRow Row(const GameManager& gm, double time, int drop, double payout, double wallMs) {
    const Progress& p = GameManager::Progress();
    SimRow r;
    r.time = time;
    r.drop = drop;
    r.mountain = p.CurrentMountain;
    r.unlocked = AchievementsController::GetUnlockedMountains();
    r.crew = gm.StartBods();
    r.payout = payout;
    r.coins = gm.Coins();
    r.upgrades = Sum(p.RewardLevels);
    r.enhancements = Sum(p.EnhacementLevels);
    r.income = gm.Income();
    r.health = p.TotalHealth;
    r.wallMs = wallMs;
    return r;
}

std::string Clock(double seconds) { return Utils::TimeToHMSString(seconds, false); }

// The order of the values must match the header. The mountain is written counting from 0, whereas
// PrintHour shows it counting from 1.
void WriteCsv(const std::vector<SimRow>& rows, const std::string& path) {
    std::ofstream f(path);
    f << "time_s,drop,mountain,unlocked,crew,payout,coins,upgrades,enhancements,income,health,wall_ms\n";
    for (const SimRow& r : rows)
        f << r.time << ',' << r.drop << ',' << r.mountain << ',' << r.unlocked << ',' << r.crew << ',' << r.payout << ','
          << r.coins << ',' << r.upgrades << ',' << r.enhancements << ',' << r.income << ',' << r.health << ','
          << static_cast<long long>(r.wallMs) << '\n';
}

// Sums up the rows from index from onwards; rows must not be empty. With from at the end it
// reports 0 drops, which is why the average below guards its division.
void PrintHour(std::ostream& out, int hour, const std::vector<SimRow>& rows, size_t from) {
    const SimRow& last = rows.back();
    double paid = 0;
    for (size_t i = from; i < rows.size(); ++i) paid += rows[i].payout;
    size_t drops = rows.size() - from;
    out << "hour " << hour << ": " << drops << " drops, mountain " << last.mountain + 1 << " of " << last.unlocked
        << " unlocked, crew " << last.crew << ", cash $" << Utils::NumberToString(last.coins, false) << ", paid $"
        << Utils::NumberToString(paid, false) << " (" << Utils::NumberToString(drops ? paid / drops : 0, false)
        << " a drop), upgrades " << last.upgrades << ", enhancements " << last.enhancements << ", offline level "
        << last.income << std::endl;
}

// Times come from the first row that meets the condition, so they are accurate to one drop and its
// walk through town.
void PrintMilestones(std::ostream& out, const std::vector<SimRow>& rows) {
    auto first = [&](auto pred) -> std::string {
        for (const SimRow& r : rows)
            if (pred(r)) return Clock(r.time);
        return "not reached";
    };
    for (int m : {2, 5, 10, 15})
        out << "mountain " << m << " unlocked: " << first([m](const SimRow& r) { return r.unlocked >= m; }) << "\n";
    out << "crew of 100: " << first([](const SimRow& r) { return r.crew >= 100; }) << std::endl;
}

}  // namespace

const std::vector<std::string>& SimulateStrategies() {
    static const std::vector<std::string> kStrategies{"greedy", "crew-first", "upgrades-first"};
    return kStrategies;
}

int SpendCash(GameScene& game, const std::string& strategy) {
    int bought = 0;
    // Bounded: every purchase raises a price, but a broken handler must not spin for ever.
    for (int guard = 0; guard < 10000; ++guard) {
        // The vector has to live until the press is done, because c points into it.
        std::vector<Choice> choices = Choices(game);
        const Choice* c = Pick(choices, strategy, game.gameManager->Coins());
        if (!c) break;
        double before = game.gameManager->Coins();
        c->press();
        // Unchanged cash means that the handler refused. The next pass would pick the same item
        // again, so the round ends here.
        if (game.gameManager->Coins() == before) {
            Log::Warn("simulate: a purchase of {} did not go through; stopping this round's shopping", c->cost);
            break;
        }
        ++bought;
    }
    return bought;
}

int RunSimulate(const SimulateOptions& o, std::ostream& out) {
    Scene scene;
    GameScene game = StartHeadless(scene, o.seed);  // on a new save
    GameManager& gm = *game.gameManager;

    std::vector<SimRow> rows;
    const double limit = o.hours * 3600;
    double time = 0;
    size_t hourStart = 0;
    int hour = 1;
    auto started = std::chrono::steady_clock::now();
    for (int drop = 1; time < limit; ++drop) {
        SpendCash(game, o.strategy);
        // Read after the shopping, so that the payout holds what the drop brought in and not what
        // was spent before it.
        double coins = gm.Coins();
        auto start = std::chrono::steady_clock::now();
        int steps = StartAndLaunch(scene, game);
        steps += PlayUntilDropEnds(scene, game);
        // The stepping can return with the game still running; ending it here settles the drop
        // before the payout is read.
        if (!gm.IsGameOver()) gm.GameOver(false);
        double wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        // Play time comes from simulated steps, not from the clock on the wall: 1500 steps of 0.02
        // s plus 20 s in town make 50 s.
        time += steps * Time::fixedDeltaTime + kTownSeconds;
        rows.push_back(Row(gm, time, drop, gm.Coins() - coins, wallMs));
        game.hud.ui->NextRoundPressed();
        App::HeadlessFrame(scene);
        // One drop can cross several hour marks. Its row then counts in the first of these hours,
        // and the later ones report 0 drops.
        for (; time >= hour * 3600.0; ++hour) {
            PrintHour(out, hour, rows, hourStart);
            hourStart = rows.size();
        }
    }
    // Prints the unfinished last hour, such as the second half hour of a 1.5 hour run. The check
    // also keeps PrintHour from being called without rows.
    if (hourStart < rows.size()) PrintHour(out, hour, rows, hourStart);
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    PrintMilestones(out, rows);
    out << rows.size() << " drops in " << Clock(time) << " of play took " << static_cast<int>(wall) << " s" << std::endl;
    scene.BroadcastApplicationQuit();

    // Creates missing parent folders too; opening the CSV file does not create a folder by itself.
    std::filesystem::create_directories(o.out);
    std::string csv = (std::filesystem::path(o.out) / "progress.csv").string();
    WriteCsv(rows, csv);
    out << csv << std::endl;
    std::string png = (std::filesystem::path(o.out) / "progress.png").string();
    // A missing chart is just a warning: the CSV file is written by then, and the run still
    // returns 0.
    if (RenderProgressChart(rows, o.strategy + ", seed " + std::to_string(o.seed), png))
        out << png << std::endl;
    else
        Log::Warn("simulate: no chart drawn (no GL context for the renderer); the figures are in {}", csv);
    return 0;
}

}  // namespace ts
