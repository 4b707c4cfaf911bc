#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/render/AnimatedWebpWriter.h"
#include "engine/render/BackgroundWebpWriter.h"
#include "engine/render/Bitmap.h"
#include "engine/render/AnimatedWebp.h"
#include "support/TempFolder.h"

using namespace ts;

namespace {

constexpr int kW = 48, kH = 32;

// A frame whose colour and bar position tell it apart from its neighbours.
Bitmap Frame(int i) {
    Bitmap img(kW, kH, Color{0.1f * static_cast<float>(i % 10), 0.2f, 0.8f - 0.05f * static_cast<float>(i % 10), 1});
    for (int y = 0; y < kH; ++y)
        for (int x = (i * 5) % kW; x < (i * 5) % kW + 6; ++x) img.SetPixel(x, y, {1, 1, 1, 1});
    return img;
}

std::vector<char> Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool Near(Color a, Color b) {
    return std::fabs(a.r - b.r) < 0.1f && std::fabs(a.g - b.g) < 0.1f && std::fabs(a.b - b.b) < 0.1f;
}

class AnimatedWebpWriterTest : public ::testing::Test {
protected:
    int FilesInDir() const {
        int files = 0;
        for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir)) ++files;
        return files;
    }
    test::TempFolder folder{"webp"};
    const std::filesystem::path& dir = folder.path();
};

}  // namespace

TEST_F(AnimatedWebpWriterTest, DecodesToTheFramesTheirTimesAndTheEnd) {
    AnimatedWebpWriter writer(kW, kH);
    const int times[] = {0, 50, 100, 180, 200};
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(writer.AddFrame(Frame(i), times[i])) << writer.error();
    const std::string path = (dir / "clip.webp").string();
    ASSERT_TRUE(writer.FinishToFile(260, path)) << writer.error();

    AnimatedWebp clip = AnimatedWebp::DecodeFile(path);
    ASSERT_FALSE(clip.frames.empty());
    EXPECT_EQ(clip.width, kW);
    EXPECT_EQ(clip.height, kH);
    EXPECT_EQ(clip.loopCount, 0);  // loops for ever
    ASSERT_EQ(clip.frames.size(), 5u);
    EXPECT_EQ(clip.endMs, (std::vector<int>{50, 100, 180, 200, 260}));
    for (int i = 0; i < 5; ++i) {
        const Bitmap want = Frame(i);
        for (auto [x, y] : {std::pair{2, 2}, std::pair{(i * 5) % kW + 3, kH / 2}, std::pair{kW - 3, kH - 3}})
            EXPECT_TRUE(Near(clip.frames[i].GetPixel(x, y), want.GetPixel(x, y))) << "frame " << i << " at " << x << "," << y;
    }
    // Nothing is left beside it.
    int files = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir)) ++files;
    EXPECT_EQ(files, 1);
}

TEST_F(AnimatedWebpWriterTest, RefusesFramesThatDoNotFitAndKeepsTheGoodOnes) {
    AnimatedWebpWriter writer(kW, kH);
    ASSERT_TRUE(writer.AddFrame(Frame(0), 100));
    struct Case {
        const char* what;
        Bitmap frame;
        int ms;
    } cases[] = {
        {"wrong size", Bitmap(kW + 1, kH), 200},
        {"empty", Bitmap(), 200},
        {"same time", Frame(1), 100},
        {"earlier", Frame(1), 40},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(writer.AddFrame(c.frame, c.ms)) << c.what;
        EXPECT_FALSE(writer.error().empty()) << c.what;
    }
    ASSERT_TRUE(writer.AddFrame(Frame(1), 150));
    // Times count from the first frame; an end that is no end gives the last frame the length of the one before.
    AnimatedWebp clip = AnimatedWebp::Decode(writer.Finish(0));
    EXPECT_EQ(clip.endMs, (std::vector<int>{50, 100}));
}

TEST_F(AnimatedWebpWriterTest, FailuresAreReportedNotWritten) {
    EXPECT_TRUE(AnimatedWebpWriter(kW, kH).Finish(100).empty());  // no frames
    AnimatedWebpWriter huge(0, kH);
    EXPECT_FALSE(huge.AddFrame(Frame(0), 0));
    EXPECT_FALSE(huge.error().empty());

    AnimatedWebpWriter writer(kW, kH);
    ASSERT_TRUE(writer.AddFrame(Frame(0), 0));
    const std::string path = (dir / "no-such-folder" / "clip.webp").string();
    EXPECT_FALSE(writer.FinishToFile(100, path));
    EXPECT_NE(writer.error().find(path), std::string::npos) << writer.error();
    EXPECT_FALSE(writer.AddFrame(Frame(1), 200));  // finished
}

// A queue of one makes the caller wait for the thread at every frame: nothing is dropped, and the file is the
// same, byte for byte, as the one written on the caller's own thread.
TEST_F(AnimatedWebpWriterTest, InTheBackgroundItWritesTheSameClipAsOnTheCallersThread) {
    constexpr int kFrames = 12;
    AnimatedWebpWriter direct(kW, kH);
    for (int i = 0; i < kFrames; ++i) ASSERT_TRUE(direct.AddFrame(Frame(i), i * 50));
    ASSERT_TRUE(direct.FinishToFile(kFrames * 50, (dir / "direct.webp").string()));

    for (int queue : {1, BackgroundWebpWriter::kDefaultQueue}) {
        const auto path = dir / ("background-" + std::to_string(queue) + ".webp");
        BackgroundWebpWriter writer(kW, kH, {}, queue);
        for (int i = 0; i < kFrames; ++i) ASSERT_TRUE(writer.AddFrame(Frame(i), i * 50)) << queue;
        EXPECT_EQ(writer.framesTaken(), kFrames);
        writer.FinishToFile(kFrames * 50, path.string());
        EXPECT_FALSE(writer.AddFrame(Frame(0), 5000));  // the clip is closed
        ASSERT_TRUE(writer.Wait()) << writer.error();
        EXPECT_TRUE(writer.done());
        EXPECT_EQ(writer.framesEncoded(), kFrames);
        EXPECT_EQ(writer.progress(), 1.f);
        EXPECT_EQ(Bytes(path), Bytes(dir / "direct.webp")) << queue;
    }
    EXPECT_EQ(AnimatedWebp::DecodeFile((dir / "direct.webp").string()).frames.size(), static_cast<size_t>(kFrames));
    EXPECT_EQ(FilesInDir(), 3);  // no temporary file left beside them
}

// The game closing while a clip is compressed: never a broken file. Given up before it was told to finish, there
// is none; told to finish and given up at once, it is either not there or whole, and saved() says which.
TEST_F(AnimatedWebpWriterTest, InTheBackgroundGivenUpBeforeItIsDoneItLeavesNoBrokenFile) {
    const auto path = dir / "given-up.webp";
    {
        BackgroundWebpWriter writer(kW, kH, {}, 64);
        for (int i = 0; i < 60; ++i) ASSERT_TRUE(writer.AddFrame(Frame(i), i * 50));
    }
    EXPECT_EQ(FilesInDir(), 0);
    {
        BackgroundWebpWriter writer(kW, kH, {}, 64);
        for (int i = 0; i < 60; ++i) ASSERT_TRUE(writer.AddFrame(Frame(i), i * 50));
        writer.FinishToFile(3000, path.string());
        writer.Stop();
        EXPECT_TRUE(writer.done());
        EXPECT_EQ(writer.saved(), std::filesystem::exists(path));
    }
    EXPECT_EQ(FilesInDir(), std::filesystem::exists(path) ? 1 : 0);
    if (std::filesystem::exists(path)) {
        EXPECT_EQ(AnimatedWebp::DecodeFile(path.string()).frames.size(), 60u);
    }
}

TEST_F(AnimatedWebpWriterTest, InTheBackgroundFailuresAreReportedNotWritten) {
    struct Case {
        const char* what;
        int width;
        Bitmap frame;
        std::string path;
    } cases[] = {
        {"a frame of another size", kW, Bitmap(kW + 1, kH), (dir / "a.webp").string()},
        {"a clip no encoder can make", 0, Frame(0), (dir / "b.webp").string()},
        {"a folder that is not there", kW, Frame(0), (dir / "no-such-folder" / "c.webp").string()},
    };
    for (Case& c : cases) {
        BackgroundWebpWriter writer(c.width, kH, {});
        writer.AddFrame(std::move(c.frame), 0);
        writer.FinishToFile(100, c.path);
        EXPECT_FALSE(writer.Wait()) << c.what;
        EXPECT_TRUE(writer.done()) << c.what;
        EXPECT_FALSE(writer.saved()) << c.what;
        EXPECT_FALSE(writer.error().empty()) << c.what;
        EXPECT_FALSE(writer.AddFrame(Frame(1), 200)) << c.what;
    }
    EXPECT_EQ(FilesInDir(), 0);
    BackgroundWebpWriter unfinished(kW, kH, {});
    EXPECT_FALSE(unfinished.Wait());  // nothing would end the wait
}
