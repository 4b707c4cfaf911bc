// Pictures of the real game's views: the town, the crew mid-drop and the round-over screen.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <regex>
#include <set>
#include <thread>

#include "content/GameBuilder.h"
#include "content/HeadlessPlay.h"
#include "content/PlayWindowed.h"
#include "content/TownPlaces.h"
#include "content/TownViewBuilder.h"
#include "engine/app/App.h"
#include "engine/app/ClipRecorder.h"
#include "engine/app/ImGuiLayer.h"
#include "engine/app/Platform.h"
#include "engine/core/Random.h"
#include "engine/prefs/PrefsStore.h"
#include "game/core/GameManager.h"
#include "game/core/TutorialManager.h"
#include "game/crowd/DropReplay.h"
#include "game/crowd/PlayerCrowdMemberController.h"
#include "game/ui/ClipSaver.h"
#include "game/ui/ReplayScreenController.h"
#include "game/ui/UIController.h"
#include "engine/ui/Label.h"
#include "engine/render/AnimatedWebp.h"
#include "engine/render/LabelOverlay.h"
#include "engine/render/TextLabel3D.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/town/EntranceController.h"
#include "game/town/UpgradePlateController.h"
#include "game/town/UpgradesPlayerController.h"
#include "window/WindowFixture.h"
#include "support/FreshGame.h"

using namespace ts;
using namespace ts::testing;
using ts::test::FreshGame;

namespace {

class GameViewsTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        if (IsSkipped()) return;
        fresh.emplace("views", 5, 1, FreshGame::Engine::Window);
        dir = fresh->dir();
        imgui = ImGuiLayer::Create(window());
        game = BuildGame(scene());
    }
    void TearDown() override {
        WindowTest::TearDown();
        imgui.reset();
        fresh.reset();
    }
    Bitmap Picture(const std::string& name) {
        std::string path = (dir / (name + ".png")).string();
        EXPECT_TRUE(App::RenderToPng(scene(), path, kWidth, kHeight));
        return Bitmap::DecodeFile(path);
    }
    static int Distinct(const Bitmap& img) {
        int changed = 0;
        Color first = img.GetPixel(0, 0);
        for (int y = 0; y < img.height; y += 4)
            for (int x = 0; x < img.width; x += 4)
                if (!Near(img.GetPixel(x, y), first, 0.05f)) ++changed;
        return changed;
    }
    static int Differing(const Bitmap& a, const Bitmap& b) {
        int n = 0;
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x)
                if (!Near(a.GetPixel(x, y), b.GetPixel(x, y), 0.08f)) ++n;
        return n;
    }
    // Frames while the clip's thread compresses: how many frames that takes depends on the machine and its
    // load, so the wait is bounded by a generous time rather than by a count of frames.
    template <typename EachFrame = void (*)()>
    void FramesWhile(const std::function<bool()>& busy, EachFrame each = [] {}) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(3);
        while (busy() && std::chrono::steady_clock::now() < giveUp) {
            each();
            App::HeadlessFrame(scene());
        }
    }
    // In the replay, SAVE CLIP pressed and the short clip recorded: its saving has begun (unless it failed).
    ClipSaver& StartSavingAClip() {
        PlayToView("replay", scene(), game);
        ClipSaver& saver = *game.hud.clipSaver;
        saver.Settings.width = 90;
        saver.Settings.height = 160;
        saver.Settings.maxSeconds = 1;
        saver.DataFolder = dir.string();
        game.hud.ui->OpenAddress = [](const std::string&) {};
        game.hud.replaySaveClip->onClick.Invoke();
        EXPECT_TRUE(saver.Recording());
        for (int frames = 0; frames < 600 && saver.Recording(); ++frames) App::HeadlessFrame(scene());
        return saver;
    }
    // Mean colour difference of 5x5 blocks: lossy compression moves single pixels, not whole blocks.
    static double MeanDifference(const Bitmap& a, const Bitmap& b) {
        constexpr int kBlock = 5;
        double sum = 0;
        int blocks = 0;
        for (int by = 0; by + kBlock <= a.height; by += kBlock)
            for (int bx = 0; bx + kBlock <= a.width; bx += kBlock, ++blocks) {
                Color d{0, 0, 0, 0};
                for (int y = by; y < by + kBlock; ++y)
                    for (int x = bx; x < bx + kBlock; ++x) {
                        Color p = a.GetPixel(x, y), q = b.GetPixel(x, y);
                        d.r += p.r - q.r, d.g += p.g - q.g, d.b += p.b - q.b;
                    }
                sum += (std::fabs(d.r) + std::fabs(d.g) + std::fabs(d.b)) / (3 * kBlock * kBlock);
            }
        return blocks ? sum / blocks : 1.0;
    }
    std::optional<FreshGame> fresh;
    std::filesystem::path dir;
    std::unique_ptr<ImGuiLayer> imgui;
    GameScene game;
};

}  // namespace

TEST_F(GameViewsTest, TheDropShowsTheTumblingCrew) {
    PlayToView("drop", scene(), game);
    ASSERT_FALSE(game.gameManager->IsGameOver());  // still falling
    Bitmap withCrew = Picture("drop");
    ASSERT_EQ(withCrew.width, kWidth);
    EXPECT_GT(Distinct(withCrew), withCrew.width * withCrew.height / 16 / 4);  // far from blank
    // The same moment with the crew hidden: what differs is the crew.
    game.drop.crowd->SetActive(false);
    Bitmap without = Picture("drop-empty");
    game.drop.crowd->SetActive(true);
    EXPECT_GT(Differing(withCrew, without), kWidth * kHeight / 50);
}

TEST_F(GameViewsTest, TownAndRoundOverAreNotBlank) {
    PlayToView("town", scene(), game);
    Bitmap town = Picture("town");
    EXPECT_GT(Distinct(town), 20);
    PlayToView("roundover", scene(), game);
    EXPECT_TRUE(game.gameManager->IsGameOver());
    Bitmap over = Picture("roundover");
    EXPECT_GT(Distinct(over), over.width * over.height / 16 / 4);
}

TEST_F(GameViewsTest, TheCrewWaitingOnThePlatformIsNotBlank) {
    PlayToView("launch", scene(), game);
    Bitmap launch = Picture("launch");
    EXPECT_GT(Distinct(launch), launch.width * launch.height / 16 / 4);
}

// The member's colour reaches the pixels of its clothes: the same close view with the first member in
// red and then in blue differs exactly there.
TEST_F(GameViewsTest, TheCrewsTintReachesItsClothes) {
    PlayToView("crew", scene(), game);
    std::vector<PlayerCrowdMemberController*> members;
    game.drop.crowd->GetAllInChildren(members);
    ASSERT_FALSE(members.empty());
    auto paint = [&](Color c) {
        for (PlayerCrowdMemberController* m : members) m->SetColour(c);
    };
    paint({0.9f, 0.05f, 0.05f, 1});
    Bitmap red = Picture("crew-red");
    paint({0.05f, 0.05f, 0.9f, 1});
    Bitmap blue = Picture("crew-blue");
    EXPECT_GT(Distinct(red), red.width * red.height / 16 / 4);  // the close view itself is no blank
    int turned = 0;
    for (int y = 0; y < red.height; ++y)
        for (int x = 0; x < red.width; ++x) {
            Color a = red.GetPixel(x, y), b = blue.GetPixel(x, y);
            turned += a.r > a.b + 0.2f && b.b > b.r + 0.2f;
        }
    EXPECT_GT(turned, red.width * red.height / 100);
}

// The replay through its orbit camera, in both shapes of screen: the crew falls again behind the
// replay's controls.
TEST_F(GameViewsTest, TheReplayShowsTheCrewFallingAgainThroughTheOrbitCamera) {
    PlayToView("replay", scene(), game);
    ASSERT_EQ(game.replay->state(), DropReplay::State::Playing);
    ASSERT_TRUE(game.replay->orbit());
    for (auto [w, h] : {std::pair{kWidth, kHeight}, std::pair{kHeight, kWidth}}) {
        std::string name = "replay-" + std::to_string(w);
        std::string path = (dir / (name + ".png")).string();
        ASSERT_TRUE(App::RenderToPng(scene(), path, w, h));
        Bitmap shot = Bitmap::DecodeFile(path);
        EXPECT_GT(Distinct(shot), shot.width * shot.height / 16 / 4) << name;
        game.drop.crowd->SetActive(false);
        std::string emptyPath = (dir / (name + "-empty.png")).string();
        ASSERT_TRUE(App::RenderToPng(scene(), emptyPath, w, h));
        game.drop.crowd->SetActive(true);
        EXPECT_GT(Differing(shot, Bitmap::DecodeFile(emptyPath)), w * h / 400) << name;
    }
}

// The replay's SAVE CLIP while the clip is compressed: its caption and the notice give the same figure, written
// as the game writes a share ("42%"), from the first frame of the saving to the last.
TEST_F(GameViewsTest, WhileTheReplaysClipIsSavedItsButtonAndTheNoticeGiveTheSameFigure) {
    ClipSaver& saver = StartSavingAClip();
    ASSERT_TRUE(saver.Saving());
    std::vector<Label*> captions;
    game.hud.replaySaveClip->gameObject().GetAllInChildren(captions, true);
    ASSERT_FALSE(captions.empty());
    GameObject* notice = game.hud.ui->NotifyDlg.Get();
    ASSERT_TRUE(notice && notice->activeSelf() && notice->transform().childCount() >= 2);
    const Label* title = notice->transform().GetChild(0)->gameObject().Get<Label>();
    const Label* figure = notice->transform().GetChild(1)->gameObject().Get<Label>();
    ASSERT_TRUE(title && figure);
    EXPECT_EQ(title->text(), ClipSaver::kSavingTitle);
    const std::regex percent("(100|[1-9]?[0-9])%");
    std::set<std::string> seen;
    FramesWhile([&saver] { return saver.Saving(); }, [&] {
        EXPECT_TRUE(std::regex_match(figure->text(), percent)) << figure->text();
        EXPECT_EQ(captions.front()->text(), "SAVING " + figure->text());
        seen.insert(figure->text());
    });
    ASSERT_FALSE(saver.Busy());
    EXPECT_FALSE(seen.empty());
    EXPECT_EQ(captions.front()->text(), "SAVE CLIP");
    EXPECT_FALSE(saver.LastPath().empty()) << saver.LastError();
}

// The clip's notices come up while the replay plays on: on a tall screen and a wide one they cover none of the
// replay's title, buttons and hint.
TEST_F(GameViewsTest, TheClipsNoticesCoverNothingTheReplayShows) {
    ClipSaver& saver = StartSavingAClip();
    ASSERT_TRUE(saver.Saving());
    GameObject* notice = game.hud.ui->NotifyDlg.Get();
    GameObject& replay = game.hud.replayScreen->gameObject();
    ASSERT_TRUE(notice && notice->transform().childCount() >= 1);
    const Label* title = notice->transform().GetChild(0)->gameObject().Get<Label>();
    const int savedW = Platform::screenWidth(), savedH = Platform::screenHeight();
    auto check = [&](const char* when) {
        for (auto [w, h] : {std::pair{540, 960}, std::pair{960, 540}, std::pair{1280, 720}, std::pair{1024, 768}}) {
            SCOPED_TRACE(std::string(when) + " " + std::to_string(w) + "x" + std::to_string(h));
            Platform::SetScreenSize(w, h);
            App::HeadlessFrame(scene());
            ASSERT_TRUE(notice->activeSelf() && replay.activeSelf());
            Rect box = notice->Get<RectTransform>()->GetScreenRect();
            EXPECT_TRUE(box.xMin() >= 0 && box.yMin() >= 0 && box.xMax() <= w && box.yMax() <= h);
            for (int i = 0; i < replay.transform().childCount(); ++i) {
                GameObject& part = replay.transform().GetChild(i)->gameObject();
                if (!part.activeSelf()) continue;
                Rect r = part.Get<RectTransform>()->GetScreenRect();
                bool overlap = std::min(box.xMax(), r.xMax()) > std::max(box.xMin(), r.xMin()) &&
                               std::min(box.yMax(), r.yMax()) > std::max(box.yMin(), r.yMin());
                EXPECT_FALSE(overlap) << title->text() << " covers " << part.name();
            }
        }
        Platform::SetScreenSize(savedW, savedH);
    };
    check("saving");
    saver.WaitUntilSaved();
    ASSERT_EQ(title->text(), ClipSaver::kSavedTitle) << saver.LastError();
    check("saved");
}

TEST_F(GameViewsTest, AClipTakesOnePicturePerDueSlotAndEndsOneSlotLater) {
    ClipRecorder::Settings settings;
    settings.width = 40;
    settings.height = 40;
    ClipRecorder clip(scene(), settings);
    App::RunHeadless(scene(), 5);
    // The town's camera swings between pictures, so no two are alike.
    ASSERT_NE(Camera::main(), nullptr);
    Transform& cam = Camera::main()->transform();
    const double at[] = {0, 0.01, 0.049, 0.26, 0.3};
    for (double t : at) {
        cam.SetRotation(Quat::Euler(0, 25, 0) * cam.rotation());
        ASSERT_TRUE(clip.Capture(t)) << clip.error();
    }
    EXPECT_EQ(clip.frames(), 3);  // at 0, 250 (for 250 as well as the slots it skipped) and 300 ms
    EXPECT_EQ(clip.durationMs(), 350);
    const std::string path = (dir / "slots.webp").string();
    ASSERT_TRUE(clip.Save(path));
    AnimatedWebp decoded = AnimatedWebp::DecodeFile(path);
    EXPECT_EQ(decoded.endMs, (std::vector<int>{250, 300, 350}));
}

// Saving a clip in the game: pictures taken frame by frame while the game runs, a new file in the clips folder
// beside the save, a notice with its path, and the folder handed to the desktop's opener.
TEST_F(GameViewsTest, SavingAClipWritesItBesideTheSaveAndSaysWhere) {
    PlayToView("launch", scene(), game);
    GameObject& holder = scene().Create("Clips");
    ClipSaver& saver = holder.Add<ClipSaver>();
    saver.Settings.width = 90;
    saver.Settings.height = 160;
    saver.Settings.maxSeconds = 1.5;
    saver.DataFolder = dir.string();
    saver.DropEnded = [this] { return game.gameManager->IsGameOver(); };
    // The launch prompt is on the screen but not in the clip.
    GameObject& prompt = scene().Create("Prompt", game.hud.root);
    saver.HiddenInClip.Reset(&prompt);
    std::vector<std::string> opened;
    game.hud.ui->OpenAddress = [&opened](const std::string& address) { opened.push_back(address); };

    Launch(scene());
    ASSERT_TRUE(saver.Begin());
    EXPECT_FALSE(saver.Begin());  // one at a time
    for (int frames = 0; frames < 600 && saver.Recording(); ++frames) App::HeadlessFrame(scene());
    ASSERT_FALSE(saver.Recording());
    EXPECT_TRUE(prompt.activeSelf());
    ASSERT_FALSE(game.gameManager->IsGameOver());  // a second and a half in, the crew still tumbles
    // The screen at the moment the recording stopped, without the notice that came up then.
    GameObject* notice = game.hud.ui->NotifyDlg.Get();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->activeSelf());
    std::vector<Label*> labels;
    notice->GetAllInChildren(labels, true);
    auto noticeSays = [&labels](const std::string& text) {
        bool says = false;
        for (Label* l : labels) says |= l->text() == text;
        return says;
    };
    EXPECT_TRUE(noticeSays(ClipSaver::kSavingTitle));
    notice->SetActive(false);
    const Bitmap now = App::RenderToBitmap(scene(), 90, 160);
    notice->SetActive(true);
    // The pictures are compressed on another thread while the game goes on; meanwhile no second clip starts.
    ASSERT_TRUE(saver.Saving());
    EXPECT_FALSE(saver.Begin());
    FramesWhile([&saver] { return saver.Busy(); });
    ASSERT_FALSE(saver.Busy());

    const std::filesystem::path path = saver.LastPath();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.parent_path(), dir / "clips");
    AnimatedWebp clip = AnimatedWebp::DecodeFile(path.string());
    EXPECT_EQ(clip.width, 90);
    EXPECT_EQ(clip.height, 160);
    EXPECT_EQ(clip.durationMs(), 1500);
    // A falling crew and a following camera change every picture.
    EXPECT_EQ(clip.frames.size(), 30u);
    for (int end : clip.endMs) EXPECT_EQ(end % 50, 0) << end;
    // The last picture is the moment the recording stopped, as the screen shows it: nearer to it than the
    // picture a twentieth of a second before, and far from the first.
    ASSERT_GE(clip.frames.size(), 2u);
    const Bitmap& last = clip.frames.back();
    EXPECT_GT(Distinct(last), last.width * last.height / 16 / 4);
    const double same = MeanDifference(last, now);
    EXPECT_LT(same, MeanDifference(clip.frames[clip.frames.size() - 2], now));
    EXPECT_GT(MeanDifference(clip.frames.front(), now), 4 * same);
    EXPECT_EQ(opened, (std::vector<std::string>{"file://" + (dir / "clips").string()}));
    EXPECT_TRUE(noticeSays(path.string()));

    // A second clip gets a file of its own, and the notice about the first is not in its pictures.
    ASSERT_TRUE(saver.Begin());
    EXPECT_FALSE(notice->activeSelf());
    for (int frames = 0; frames < 600 && saver.Recording(); ++frames) App::HeadlessFrame(scene());
    saver.WaitUntilSaved();
    EXPECT_NE(saver.LastPath(), path.string());
    EXPECT_TRUE(std::filesystem::exists(path));

    // The game closes while a third is being saved: it is given up, or kept when its file was being written
    // already; LastPath says which, and no broken file is left behind.
    auto clips = [this] {
        int n = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir / "clips"))
            n += entry.path().extension() == ".webp";
        return n;
    };
    ASSERT_TRUE(saver.Begin());
    for (int frames = 0; frames < 600 && saver.Recording(); ++frames) App::HeadlessFrame(scene());
    ASSERT_TRUE(saver.Saving());
    scene().BroadcastApplicationQuit();
    EXPECT_FALSE(saver.Busy());
    EXPECT_EQ(clips(), saver.LastPath().empty() ? 2 : 3);
    // A fourth is written whole while its report waits for the next frame: closing then keeps it.
    const int before = clips();
    ASSERT_TRUE(saver.Begin());
    for (int frames = 0; frames < 600 && saver.Recording(); ++frames) App::HeadlessFrame(scene());
    ASSERT_TRUE(saver.Saving());
    for (int waits = 0; waits < 3000 && clips() == before; ++waits)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(clips(), before + 1);
    scene().BroadcastApplicationQuit();
    EXPECT_FALSE(saver.Busy());
    ASSERT_FALSE(saver.LastPath().empty()) << saver.LastError();
    EXPECT_TRUE(std::filesystem::exists(saver.LastPath()));
    scene().DestroyImmediate(holder);
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir / "clips")) {
        ++files;
        EXPECT_EQ(entry.path().extension(), ".webp") << entry.path();
        EXPECT_EQ(AnimatedWebp::DecodeFile(entry.path().string()).frames.size(), 30u) << entry.path();
    }
    EXPECT_GE(files, 3);
}

namespace {

// Where the avatar stands in a room: the spawn point, the way out, each plate, and the far corners.
std::vector<Vec3> PlacesInRoom(const TownDoor& door) {
    std::vector<Vec3> at = {GameManager::kSpawnPoint, kExitDoor + Vec3{0, 0, 0.6f}, {-6.5f, 0, 10}, {6.5f, 0, 10}};
    for (const TownPlate& row : TownPlates())
        if (row.room == door.value) at.push_back(row.position);
    return at;
}

// Every room stands on the town's ground: wherever the avatar walks, the camera, which looks past the
// low front wall and over the back wall, sees ground and never the sky, on portrait and landscape screens.
TEST_F(GameViewsTest, NoRoomShowsTheSkyWhereverTheAvatarStands) {
    App::HeadlessFrame(scene());
    game.hud.root->SetActive(false);  // only the world counts here
    const Color probe{1, 0, 1, 1};
    for (const TownDoor& door : TownDoors()) {
        SCOPED_TRACE(door.label);
        game.gameManager->GotoInterior(static_cast<int>(door.value));
        for (auto [w, h] : {std::pair{54, 96}, std::pair{128, 72}, std::pair{126, 54}}) {
            Platform::SetScreenSize(w, h);
            game.town.walker->UpdateCameraOffset();  // as on turning the screen
            App::RunHeadless(scene(), 2);           // the camera's field of view follows
            Camera::main()->backgroundColor = probe;
            for (Vec3 p : PlacesInRoom(door)) {
                SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " at " + std::to_string(p.x) + "," +
                             std::to_string(p.z));
                game.town.walker->SetPosition(p);
                Bitmap img = App::RenderToBitmap(scene(), w, h);
                ASSERT_EQ(img.width, w);
                int sky = 0;
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x) sky += Near(img.GetPixel(x, y), probe, 0.1f);
                EXPECT_EQ(sky, 0);
            }
        }
    }
}

// On coming into a room, each plate, its name and the way out are in sight: the names whole on the
// screen and none of them under a HUD button, on the screens players use.
TEST_F(GameViewsTest, OnComingInEveryPlateAndItsNameIsWholeAndClearOfTheButtons) {
    App::HeadlessFrame(scene());
    ASSERT_TRUE(imgui && imgui->font());
    App::RenderToBitmap(scene(), 64, 64);  // the font's glyphs are made with ImGui's first frame
    auto rectOf = [](Component* c) { return c->gameObject().Get<RectTransform>()->GetScreenRect(); };
    auto overlap = [](const Rect& a, const Rect& b) {
        return std::min(a.xMax(), b.xMax()) > std::max(a.xMin(), b.xMin()) &&
               std::min(a.yMax(), b.yMax()) > std::max(a.yMin(), b.yMin());
    };
    for (int percent : {100, 150})
    for (auto [w, h] : {std::pair{540, 960}, std::pair{720, 1280}, std::pair{1280, 720}, std::pair{960, 540}}) {
        Platform::SetScreenSize(w, h);
        game.gameManager->SetUiScale(percent);
        for (const TownDoor& door : TownDoors()) {
            SCOPED_TRACE(std::string(door.label) + " " + std::to_string(w) + "x" + std::to_string(h) + " at " +
                         std::to_string(percent) + " %");
            game.gameManager->GotoInterior(static_cast<int>(door.value));
            App::RunHeadless(scene(), 70);  // past the pause after the door: the camera has the screen's shape
            const Camera& cam = *Camera::main();
            std::vector<std::pair<std::string, Rect>> buttons = {
                {"MENU", rectOf(game.hud.menuButton)},
                {"PLAY", rectOf(game.hud.startButton)},
                {"Free cash", rectOf(game.hud.freeCashButton)},
                {"the gear", rectOf(game.hud.settingsButton)},
                {"the cash", rectOf(game.hud.ui->CoinsText->transform().parent()->gameObject().Get<RectTransform>())},
                {"the gems", rectOf(game.hud.ui->GemsText->transform().parent()->gameObject().Get<RectTransform>())}};
            Rect screen{0, 0, float(w), float(h)};
            auto clear = [&](const Rect& r, const std::string& what) {
                EXPECT_TRUE(r.xMin() >= 0 && r.yMin() >= 0 && r.xMax() <= screen.xMax() && r.yMax() <= screen.yMax())
                    << what << " at " << r.x << "," << r.y << " " << r.width << "x" << r.height;
                for (const auto& [name, b] : buttons) EXPECT_FALSE(overlap(r, b)) << what << " under " << name;
            };
            std::vector<ScreenLabel> labels = TextLabel3D::CollectVisible(scene(), cam, 0);
            auto named = [&](const std::string& text) -> const ScreenLabel* {
                for (const ScreenLabel& l : labels)
                    if (l.text == text) return &l;
                return nullptr;
            };
            std::vector<std::string> names = {"EXIT"};
            Vec3 mat = cam.WorldToScreenPoint(game.town.exits[static_cast<size_t>(door.value)]->transform().position() -
                                              Vec3{0, 1.2f, 0});
            clear({mat.x - 1, mat.y - 1, 2, 2}, "the way out");
            for (const TownPlate& row : TownPlates()) {
                if (row.room != door.value) continue;
                names.push_back(row.label);
                Vec3 face = cam.WorldToScreenPoint(game.town.plates[static_cast<size_t>(row.value)]->transform().position());
                clear({face.x - 1, face.y - 1, 2, 2}, std::string(row.label) + "'s plate");
            }
            for (const std::string& name : names) {
                const ScreenLabel* l = named(name);
                ASSERT_NE(l, nullptr) << name << " is not on the screen";
                Rect r = LabelOverlay::ScreenRect(*l, *imgui->font());
                EXPECT_GT(r.height, 0.f) << name;
                clear(r, name);
            }
        }
    }
}

}  // namespace
