// The clip command as a player runs it: the real program, with no display at all (SDL's offscreen driver gets
// its GL context from EGL, the same way `tumblestack screenshot` does).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "engine/render/AnimatedWebp.h"
#include "support/TempFolder.h"

using namespace ts;


namespace {

struct Result {
    int code = -1;
    std::string out, err;
};

std::string Slurp(const std::filesystem::path& p) {
    std::ifstream in(p);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Field(const std::string& line, const std::string& name) {
    std::smatch m;
    return std::regex_search(line, m, std::regex("\"" + name + "\":([-0-9.e+]+)")) ? m[1].str() : "missing";
}

class ClipCommandTest : public ::testing::Test {
protected:
    test::TempFolder folder{"clipcmd"};
    const std::filesystem::path& dir = folder.path();

    // args are passed to the shell as they are: the tests quote what needs quoting.
    Result Run(const std::string& args, const char* command = "clip") {
        const std::string cmd = std::string("env -u DISPLAY -u WAYLAND_DISPLAY " TS_GAME_EXE " ") + command + " " + args + " >" +
                                (dir / "out.txt").string() + " 2>" + (dir / "err.txt").string();
        Result r;
        int status = std::system(cmd.c_str());
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = Slurp(dir / "out.txt");
        r.err = Slurp(dir / "err.txt");
        return r;
    }
};

}  // namespace

TEST_F(ClipCommandTest, WritesADropThatDecodesWithoutADisplay) {
    const std::string clip = (dir / "drop.webp").string();
    Result r = Run("--seed 3 --size 72x128 --data-dir " + (dir / "save").string() + " --out " + clip);
    ASSERT_EQ(r.code, 0) << r.err;
    AnimatedWebp decoded = AnimatedWebp::DecodeFile(clip);
    ASSERT_FALSE(decoded.frames.empty());
    EXPECT_EQ(decoded.width, 72);
    EXPECT_EQ(decoded.height, 128);
    EXPECT_EQ(decoded.loopCount, 0);
    // From the launch tap to the payout, never longer than ten seconds, twenty pictures a second.
    EXPECT_GT(decoded.durationMs(), 2000);
    EXPECT_LE(decoded.durationMs(), 10000);
    const int slots = decoded.durationMs() / 50;
    EXPECT_GT(static_cast<int>(decoded.frames.size()), slots / 2);
    EXPECT_LE(static_cast<int>(decoded.frames.size()), slots);
    EXPECT_NE(r.out.find("\"duration_ms\":" + std::to_string(decoded.durationMs())), std::string::npos) << r.out;
    // The very drop autoplay plays first with that seed.
    Result autoplay = Run("--drops 1 --seed 3 --data-dir " + (dir / "autoplay").string(), "autoplay");
    ASSERT_EQ(autoplay.code, 0) << autoplay.err;
    EXPECT_EQ(Field(r.out, "payout"), Field(autoplay.out, "payout")) << r.out << autoplay.out;
    std::filesystem::remove_all(dir / "autoplay");
    // The game played in the folder it was given, and nothing but the clip was written beside it.
    EXPECT_TRUE(std::filesystem::exists(dir / "save" / "prefs.sqlite"));
    std::vector<std::string> beside;
    for (auto& e : std::filesystem::directory_iterator(dir)) beside.push_back(e.path().filename().string());
    std::sort(beside.begin(), beside.end());
    EXPECT_EQ(beside, (std::vector<std::string>{"drop.webp", "err.txt", "out.txt", "save"}));
}

TEST_F(ClipCommandTest, ABadOutputPathIsRefusedBeforeAnythingIsPlayed) {
    std::filesystem::create_directories(dir / "folder.webp");
    struct Case {
        std::string out;
        std::string says;
    } cases[] = {
        {(dir / "clip.png").string(), ".webp file"},
        {(dir / "missing" / "clip.webp").string(), "does not exist"},
        {(dir / "folder.webp").string(), "is a folder"},
        {"''", "file name"},
    };
    for (const Case& c : cases) {
        Result r = Run("--seed 1 --out " + c.out);
        EXPECT_EQ(r.code, 2) << c.out;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.out << ": " << r.err;
        EXPECT_FALSE(std::filesystem::exists(dir / "missing")) << c.out;
    }
}
