// The reminder, analytics and social services behind the facade, over the real local databases.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sqlite3.h>

#include "engine/core/Clock.h"
#include "engine/ui/Label.h"
#include "game/ui/UIController.h"
#include "kivo/KivoFixture.h"
#include "kivo/KivoScript.h"
#include "kivo/LocalDb.h"

namespace ts::test {
namespace {

// Plays the game through the shared fixture and checks what its reminder, analytics and social
// services store and answer. Each Launch builds a new scene on the same data folder, so what one
// start left behind can be compared with what the next one finds. Answers arrive through callbacks
// while frames run, so a test makes its request, pumps, and only then looks at the result. Setting
// now moves the time reminders are measured against; Advance moves the services' clock.
constexpr int64_t kHour = 3600LL * Clock::kTicksPerSecond;

class KivoServices : public KivoFixture {
protected:
    // The events in the order they were stored.
    std::vector<std::string> Events() {
        // Flushed first because the rows are read through a second connection, which cannot see
        // events still waiting to be written.
        Backend().store().Flush();
        std::vector<std::string> out;
        LocalDb db(Backend().store().path());
        // The data follows a bar only when the row has any, so a bare name means nothing was
        // stored beside it.
        for (auto& row : db.Query("SELECT name, data FROM events ORDER BY id"))
            out.push_back(LocalDb::Text(row[0]) + (LocalDb::Text(row[1]).empty() ? "" : "|" + LocalDb::Text(row[1])));
        return out;
    }
    void Pump() { Advance(0.5); }
};

TEST_F(KivoServices, EachLaunchLeavesOneReminderDueAlmostADayLater) {
    Launch();
    now += 5 * kHour;
    // At five hours the first reminder is not due yet, so this start has to cancel it or two would
    // be pending.
    Launch();
    auto pending = kivo->Notifications.Pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].channel, "chn1");
    EXPECT_EQ(pending[0].title, "Tumblestack Mogul");
    EXPECT_EQ(pending[0].text, "You have bones to break");
    // 23.9 hours is 23 hours 54 minutes. Counted from the first start, the second reminder falls
    // due after 28.9 hours and the first after 23.9, so this also tells which of the two was kept.
    EXPECT_EQ(pending[0].fireTicks, now + static_cast<int64_t>(23.9 * kHour));
    EXPECT_EQ(pending[0].repeatTicks, 24 * kHour);
    // Nothing came due in between, so nothing is shown at start-up.
    EXPECT_FALSE(kivo->Notifications.TakeMissed());

    // Scheduling twice without cancelling keeps both.
    kivo->Notifications.SendNotification("a", "b", now + kHour);
    EXPECT_EQ(kivo->Notifications.Pending().size(), 2u);
}

TEST_F(KivoServices, AReminderThatFellDueWhileClosedIsShownOnceInTheGame) {
    Launch();
    scene.reset();
    // Thirty hours passes the 23.9 the reminder was set for, and with the scene gone no frame can
    // show it when it falls due.
    now += 30 * kHour;
    Launch();
    // The start-up pop-up shows it on the facade's next frame, once.
    Pump();
    ASSERT_TRUE(hud.ui->NotifyDlg->activeSelf());
    Label* title = hud.ui->NotifyDlg->transform().children()[0]->gameObject().Get<Label>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "Tumblestack Mogul");
    // Closed by hand, so the next frames would open it again if the reminder were still held as
    // missed.
    hud.ui->NotifyDlg->SetActive(false);
    Pump();
    EXPECT_FALSE(hud.ui->NotifyDlg->activeSelf());
    // And the start-up replaced it with the next one.
    auto pending = kivo->Notifications.Pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].fireTicks, now + static_cast<int64_t>(23.9 * kHour));
}

TEST_F(KivoServices, EventsBeforeTheServiceIsReadyAreDroppedAndBootComesFirst) {
    Launch();
    kivo->SendAnalyticsEvent("Customise Upgrades tab");
    kivo->SendProgressionEvent("start", "level 3");
    kivo->SendAnalyticsEvent("RewardedByAd Crowd");
    auto events = Events();
    ASSERT_GE(events.size(), 4u);
    EXPECT_EQ(events[0], "boot");
    // Spaces become underscores. The level passed with start is not stored as data, or Events
    // would give start|level 3.
    EXPECT_EQ(std::vector<std::string>(events.end() - 3, events.end()),
              (std::vector<std::string>{"Customise_Upgrades_tab", "start", "RewardedByAd_Crowd"}));

    // A backend records nothing until its service has answered the dependency check.
    std::string path = (dir / "other.sqlite").string();
    {
        // The backend lives only in this block, so it is destroyed before its file is read for the
        // counts; no Flush is called here.
        KivoAnalyticsBackend backend(path);
        backend.LogEvent("early");
        bool ready = false;
        backend.Init("", [&](bool ok) { ready = ok; });
        backend.LogEvent("still early");
        // This waits in real time, at least a millisecond a round for up to 5000 rounds, because
        // the test's clock stands still here. RunDue delivers the answer that sets ready.
        for (int i = 0; i < 5000 && !ready; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            ServiceQueue::Main().RunDue();
        }
        ASSERT_TRUE(ready);
        backend.LogEvent("late");
    }
    auto counts = AnalyticsStore::CountByName(path);
    EXPECT_EQ(counts, (std::vector<std::pair<std::string, int64_t>>{{"late", 1}}));
}

TEST_F(KivoServices, APlayRecordsTheProgressionAndHudEvents) {
    Launch();
    kivo->SendProgressionEvent("start", "level1");
    hud.ui->NextRoundPressed();
    hud.ui->ShowShopPressed();
    EXPECT_EQ(Count("NextRound"), 1);
    EXPECT_EQ(Count("Shop"), 1);
    EXPECT_EQ(Count("start"), 1);
    // The events command reads the same file.
    auto counts = AnalyticsStore::CountByName((dir / AnalyticsStore::kFileName).string());
    EXPECT_FALSE(counts.empty());
}

TEST_F(KivoServices, ThePlayerIsTheLocalUserWithAnIdKeptPerDataFolder) {
    Launch();
    std::vector<std::string> statements;
    kivo->HostScript = [&](const std::string& s) { statements.push_back(s); };
    std::optional<KivoSocial::User> user;
    int answers = 0;
    kivo->Social().Login([&](bool ok, const KivoSocial::User& u) {
        ++answers;
        if (ok) user = u;
    });
    Pump();
    ASSERT_TRUE(user);
    EXPECT_FALSE(user->id.empty());
    EXPECT_EQ(user->name, LocalSocialService::SystemUserName());
    // A second login answers nothing.
    kivo->Social().Login([&](bool, const KivoSocial::User&) { ++answers; });
    Pump();
    EXPECT_EQ(answers, 1);

    std::string id = user->id;
    Launch();
    kivo->Social().Login([&](bool, const KivoSocial::User& u) { user = u; });
    Pump();
    EXPECT_EQ(user->id, id);
}

TEST_F(KivoServices, LeaderboardsAnswerFromTheLocalScores) {
    Launch();
    KivoSocial& social = kivo->Social();
    std::vector<std::string> statements;
    kivo->HostScript = [&](const std::string& s) { statements.push_back(s); };
    // Not logged in: a submission does nothing and answers nothing.
    bool submitted = false;
    social.SubmitLeaderboardScore("cash", 10, [&](bool) { submitted = true; });
    Pump();
    EXPECT_FALSE(submitted);

    social.Login(nullptr);
    Pump();
    // A player with no score yet: no entry, and no statement.
    std::optional<std::optional<KivoSocial::LeaderboardEntry>> mine;
    social.LoadPlayerScore("cash", false, [&](std::optional<KivoSocial::LeaderboardEntry> e) { mine = e; });
    kivo->LoadPlayerScore("cash", false);
    Pump();
    // The outer optional tells whether an answer came, the inner one whether it held an entry, so
    // silence and "no score" stay distinct.
    ASSERT_TRUE(mine);
    EXPECT_FALSE(*mine);
    EXPECT_TRUE(statements.empty());

    // Two other players' scores (who have no profiles here) and the player's own.
    {
        // A separate connection to the scores' file, closed at the end of the block before the
        // player's score is submitted.
        LocalDb db((dir / LocalDb::kFileName).string());
        db.Exec("INSERT INTO scores (board, player, score) VALUES ('cash', 'rival-1', 500), ('cash', 'rival-2', 50)");
    }
    bool ok = false;
    social.SubmitLeaderboardScore("cash", 120, [&](bool s) { ok = s; });
    Pump();
    EXPECT_TRUE(ok);
    std::optional<KivoSocial::Entries> list;
    social.LoadLeaderboardScores("cash", false, [&](std::optional<KivoSocial::Entries> l) { list = l; });
    Pump();
    ASSERT_TRUE(list);
    // Highest score first: 500, 120, 50, which puts the player's 120 at rank 2 between the rivals.
    ASSERT_EQ(list->size(), 3u);
    EXPECT_EQ((*list)[0].id, "rival-1");
    EXPECT_EQ((*list)[0].name, "");
    EXPECT_EQ((*list)[1].score, 120);
    EXPECT_EQ((*list)[1].rank, 2);
    EXPECT_EQ((*list)[1].name, LocalSocialService::SystemUserName());
    EXPECT_EQ((*list)[2].name, "");

    kivo->LoadPlayerScore("cash", false);
    kivo->LoadLeaderboardScores("cash", false);
    Pump();
    ASSERT_EQ(statements.size(), 2u);
    // rfind from position 0 can match only at the start, so this is a starts-with check.
    EXPECT_EQ(statements[0].rfind("new LeaderboardsService.LbdEntry('", 0), 0u);
    EXPECT_EQ(statements[1].substr(0, 2), "[n");
    EXPECT_EQ(statements[1].substr(statements[1].size() - 2), ",]");

    // An unknown board answers with no list.
    bool answered = false;
    // The expectation inside the callback counts only if the callback runs, hence the separate
    // check of answered.
    social.LoadLeaderboardScores("", false, [&](std::optional<KivoSocial::Entries> l) {
        answered = true;
        EXPECT_FALSE(l);
    });
    Pump();
    EXPECT_TRUE(answered);
}

}  // namespace
}  // namespace ts::test
