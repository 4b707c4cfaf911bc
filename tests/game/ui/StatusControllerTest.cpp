/*
 * Checks the feed of injury lines: Add calls gather a count per kind, a frame that takes the timer
 * past two seconds turns the counts into text lines, and frames scroll those lines up until they
 * leave. Lines come from a pool that keeps its entries after use, so Pool() shows free and used
 * ones while Statuses() lists those in the feed, oldest first. The tests advance time by hand
 * through scene->Frame and often preset UpdateTimer to 2, so that the next tiny frame emits. That
 * same frame also scrolls, which the expected positions have to allow for.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ui/StatusController.h"
#include "game/ui/StatusTextController.h"
#include "game/ui/HudFixture.h"

namespace ts::test {
namespace {

class StatusFeed : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        MakeHudGame();
        feed = hud.status;
        // Besides the lines, this clears the pending counts and the timer, and the frame-by-frame
        // sums in the tests depend on a start from zero.
        feed->Cleanup();
        // Raises the cap on a frame's time so that steps of 0.5 s and 4.5 s reach the feed whole.
        // With a cap below those steps, the timer would gather less than the tests count on.
        Time::maximumDeltaTime = 10.f;
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (StatusTextController* line : feed->Statuses()) out.push_back(line->Text->text());
        return out;
    }
    // Height of the line's centre above the feed's origin: a line hanging just below the origin is
    // at -h/2, and its lower edge is at Y - h/2.
    float Y(StatusTextController* line) const { return line->Rect()->anchoredPosition().y; }

    StatusController* feed = nullptr;
};

TEST_F(StatusFeed, EmitsOnlyOnceMoreThanTwoSecondsHaveGathered) {
    // 0.5 s frames: the timer reads 2.0 on the 4th frame, which is not yet more than 2.
    std::vector<int> emittedOn;
    for (int frame = 1; frame <= 13; ++frame) {
        // A fresh cut in every frame means a line is due whenever the timer allows one, so the
        // frames recorded depend on the timer alone.
        feed->AddCuts(1);
        // Lines in use, found as the pool's size less its free entries. The size alone would not
        // do, because a reused entry does not make the pool grow.
        size_t before = feed->Pool().size() - std::count_if(feed->Pool().begin(), feed->Pool().end(),
                                                           [](auto& e) { return !e.InUse; });
        scene->Frame(0.5f);
        size_t after = feed->Pool().size() - std::count_if(feed->Pool().begin(), feed->Pool().end(),
                                                          [](auto& e) { return !e.InUse; });
        if (after > before) emittedOn.push_back(frame);
    }
    // Frame 5 reads 2.5, emits and keeps the 0.5 left over. Four more frames bring it to 2.5
    // again, hence 9 and 13, with 0.5 remaining at the end.
    EXPECT_EQ(emittedOn, (std::vector<int>{5, 9, 13}));
    EXPECT_NEAR(feed->UpdateTimer, 0.5f, 1e-6f);
}

TEST_F(StatusFeed, ALongFrameEmitsOnceAndAgainInTheNext) {
    feed->AddCuts(2);
    scene->Frame(4.5f);
    ASSERT_EQ(feed->Pool().size(), 1u);
    // Read through the pool, which keeps the entry even when its line has left the feed. The list
    // checked below holds only the bruise, so the cuts line has gone by then.
    EXPECT_EQ(feed->Pool()[0].Member->Text->text(), "2 cuts");
    // One emission takes off exactly two seconds, 4.5 - 2 = 2.5. That is still over the limit, so
    // the 0.01 s frame emits again and leaves 0.51.
    EXPECT_FLOAT_EQ(feed->UpdateTimer, 2.5f);
    feed->AddBruises(1);
    scene->Frame(0.01f);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"1 bruise"}));
    EXPECT_NEAR(feed->UpdateTimer, 0.51f, 1e-5f);
}

TEST_F(StatusFeed, OneLinePerKindInFixedOrderEachBelowTheLast) {
    // Reported in scrambled order; the feed still lists cuts first, brain damage last.
    feed->AddBrainDamage(7);
    feed->AddConcussions(1);
    feed->AddBrokenBones(3);
    feed->AddTornLigaments(1);
    feed->AddBruises(2);
    feed->AddCuts(3);
    feed->AddCuts(4);
    // The feed needs more than 2, so the 0.01 s frame tips it to 2.01 and emits all six kinds at
    // once. The two cut reports, 3 and 4, come out as a single line of 7.
    feed->UpdateTimer = 2.f;
    scene->Frame(0.01f);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"7 cuts", "2 bruises", "1 torn ligament", "3 broken bones",
                                                 "1 concussion", "7 brain damage"}));
    const int icons[] = {StatusTextController::kIconCuts,      StatusTextController::kIconBruises,
                         StatusTextController::kIconLigaments, StatusTextController::kIconBones,
                         StatusTextController::kIconConcussions, StatusTextController::kIconBrainDamage};
    auto lines = feed->Statuses();
    const float h = lines[0]->Rect()->rect().height;
    const float w = lines[0]->Rect()->rect().width;
    // The emission frame already scrolled them once, all by the same amount.
    const float shift = Y(lines[0]) - (-h / 2);
    EXPECT_NEAR(shift, 0.01f * StatusController::kScrollSpeed, 1e-3f);
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i]->ShownIcon(), icons[i]) << i;
        // Lines are stacked one height apart: the third (i = 2) has its centre at -2.5h, plus the
        // shared scroll.
        EXPECT_NEAR(Y(lines[i]), -h / 2 - h * static_cast<float>(i) + shift, 1e-3f) << i;
        // The centre lies half a width left of the anchor, so the right edges line up on it.
        EXPECT_NEAR(lines[i]->Rect()->anchoredPosition().x, -w / 2, 1e-3f);
    }
    // Nothing pending is left over for the next window.
    feed->UpdateTimer = 2.f;
    // The window is opened again with nothing reported, so a count not cleared by the first
    // emission would add a line here.
    size_t count = feed->Statuses().size();
    scene->Frame(0.01f);
    EXPECT_EQ(feed->Statuses().size(), count);
}

// One line is rewritten for case after case, so each setter must also switch off the icon of the
// one before. "brain damage" reads the same for 1 and 7.
TEST_F(StatusFeed, SingularAndPluralTexts) {
    StatusTextController* line = feed->AllocStatus();
    ASSERT_NE(line, nullptr);
    struct Case {
        void (StatusTextController::*set)(int);
        int count;
        const char* text;
    } cases[] = {
        {&StatusTextController::SetCuts, 1, "1 cut"},
        {&StatusTextController::SetCuts, 2, "2 cuts"},
        {&StatusTextController::SetBruises, 1, "1 bruise"},
        {&StatusTextController::SetLigaments, 12, "12 torn ligaments"},
        {&StatusTextController::SetBones, 1, "1 broken bone"},
        {&StatusTextController::SetBones, 1000, "1000 broken bones"},
        {&StatusTextController::SetConcussions, 3, "3 concussions"},
        {&StatusTextController::SetBrainDamage, 1, "1 brain damage"},
        {&StatusTextController::SetBrainDamage, 7, "7 brain damage"},
    };
    for (const Case& c : cases) {
        (line->*c.set)(c.count);
        EXPECT_EQ(line->Text->text(), c.text);
        int shown = 0;
        for (auto& image : line->Images) shown += image->enabled() ? 1 : 0;
        EXPECT_EQ(shown, 1) << c.text;
    }
}

TEST_F(StatusFeed, LinesRiseUntilTheNewestIsAboveTheOriginDriftAndLeaveAbove750) {
    feed->AddCuts(1);
    feed->UpdateTimer = 2.f;
    scene->Frame(0.01f);
    StatusTextController* line = feed->Statuses().at(0);
    const float h = line->Rect()->rect().height;
    const float x0 = line->Rect()->anchoredPosition().x;
    // Rises until its lower edge reaches the origin, then rests.
    for (int i = 0; i < 60; ++i) scene->Frame(0.01f);
    EXPECT_GE(Y(line) - h / 2, 0.f);
    // The line stops at the first step that brings its lower edge to the origin, so it can
    // overshoot by no more than one 0.01 s step.
    EXPECT_LT(Y(line) - h / 2, 0.01f * StatusController::kScrollSpeed + 1e-3f);
    float rested = Y(line);
    scene->Frame(0.01f);
    EXPECT_EQ(Y(line), rested);
    EXPECT_EQ(line->Rect()->anchoredPosition().x, x0);

    // Twelve more lines push it up past 500 (drifting right) and past 750 (gone).
    bool drifted = false;
    // Both loops stop as soon as this line is no longer first in the feed. Going on would let the
    // next emission reuse the object and reset the position, text and active state that the checks
    // below read.
    for (int round = 0; round < 12 && !feed->Statuses().empty() && feed->Statuses()[0] == line; ++round) {
        feed->AddBruises(1);
        feed->UpdateTimer = 2.f;
        for (int i = 0; i < 60 && !feed->Statuses().empty() && feed->Statuses()[0] == line; ++i) {
            scene->Frame(0.01f);
            if (Y(line) > StatusController::kDriftHeight && line->Rect()->anchoredPosition().x > x0) drifted = true;
        }
    }
    EXPECT_TRUE(drifted);
    EXPECT_FALSE(line->gameObject().activeSelf());
    // Leaving only deactivates the line, so its last position can still be read.
    EXPECT_GT(Y(line), StatusController::kRemoveHeight);
    for (StatusTextController* l : feed->Statuses()) EXPECT_LE(Y(l), StatusController::kRemoveHeight);
    // The freed line is the one the next emission reuses.
    EXPECT_EQ(feed->AllocStatus(), line);
}

TEST_F(StatusFeed, CleanupEmptiesTheFeedAndTheNextLineStartsAtTheTop) {
    feed->AddCuts(1);
    feed->AddBruises(1);
    feed->UpdateTimer = 2.f;
    scene->Frame(0.01f);
    // Reported after the emission and therefore still pending, so Cleanup has a count to drop as
    // well as lines.
    feed->AddConcussions(5);
    feed->Cleanup();
    EXPECT_TRUE(feed->Statuses().empty());
    EXPECT_EQ(feed->Concussions, 0);
    EXPECT_EQ(feed->UpdateTimer, 0.f);
    for (auto& entry : feed->Pool()) {
        EXPECT_FALSE(entry.InUse);
        EXPECT_FALSE(entry.Member->gameObject().activeSelf());
    }
    const size_t poolSize = feed->Pool().size();
    StatusTextController* line = feed->AllocStatus();
    feed->AddStatus(*line);
    // No frame runs between AddStatus and this check, so there is no scroll to add: the top edge
    // sits exactly at the origin.
    EXPECT_FLOAT_EQ(Y(line), -line->Rect()->rect().height / 2);
    EXPECT_EQ(feed->Pool().size(), poolSize);  // reused, not grown
}

// No frame runs here, so the counts stay pending in the feed's fields. The bones from both calls
// add up, 3 + 1 = 4.
TEST_F(StatusFeed, BookingsOnTheGameStateReachTheFeed) {
    gm->AddCuts(ColliderPart::Head, 2);
    gm->AddBruises(ColliderPart::Chest, 1);
    gm->AddTornLigaments(ColliderPart::LeftLegLower, 4);
    gm->AddBrokenBones(ColliderPart::Chest, 3);
    gm->AddBrokenBones(static_cast<ColliderPart>(42), 1);  // not a body part: still reported
    gm->AddConcussions(1);
    gm->AddBrainDamage(2);
    EXPECT_EQ(feed->Cuts, 2);
    EXPECT_EQ(feed->Bruises, 1);
    EXPECT_EQ(feed->TornLigaments, 4);
    EXPECT_EQ(feed->BrokenBones, 4);
    EXPECT_EQ(feed->Concussions, 1);
    EXPECT_EQ(feed->BrainDamage, 2);
}

TEST_F(StatusFeed, LinesStayOnTheScreenInBothOrientations) {
    for (auto [w, h] : {std::pair{1080, 1920}, std::pair{1920, 1080}}) {
        Platform::SetScreenSize(w, h);
        // Removes the line left from the previous screen shape, so that at(0) below is the one
        // made for this size.
        feed->Cleanup();
        feed->AddCuts(1);
        feed->UpdateTimer = 2.f;
        scene->Frame(0.01f);
        for (int i = 0; i < 60; ++i) scene->Frame(0.01f);
        StatusTextController* line = feed->Statuses().at(0);
        Rect r = line->Rect()->GetScreenRect();
        EXPECT_GE(r.x, 0.f) << w << "x" << h;
        EXPECT_LE(r.xMax(), static_cast<float>(w));
        EXPECT_GE(r.y, 0.f);
        // Even at the height where lines leave, a line is still on screen.
        float scale = hud.canvas->scaleFactor();
        float origin = hud.feed->Get<RectTransform>()->GetScreenRect().center().y;
        // Feed heights are canvas units and the origin is in pixels, hence the scale. Half a line
        // is added because the limit applies to the centre: at scale 0.5 a 60-unit line leaves
        // with its top (750 + 30) x 0.5 = 390 pixels above the origin.
        float top = origin + (StatusController::kRemoveHeight + line->Rect()->rect().height / 2) * scale;
        EXPECT_LE(top, static_cast<float>(h)) << w << "x" << h;
    }
}

}  // namespace
}  // namespace ts::test
