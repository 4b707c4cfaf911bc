// Images sent by a host in Base64 chunks.
#include <gtest/gtest.h>

#include <stb_image.h>
#include <stb_image_write.h>

#include <filesystem>
#include <fstream>


#include "engine/app/Platform.h"
#include "kivo/Base64.h"
#include "kivo/KivoFixture.h"
#include "support/TempFolder.h"

namespace ts::test {
namespace {

std::string Encode(const std::string& bytes) {
    static const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        unsigned n = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 2]);
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? kAlphabet[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kAlphabet[n & 63] : '=';
    }
    return out;
}

// A picture of w x h noise as PNG bytes, so its Base64 text is long enough to need several chunks.
std::string Png(int w, int h) {
    std::vector<unsigned char> pixels(static_cast<size_t>(w * h * 3));
    unsigned seed = 1;
    for (auto& p : pixels) p = static_cast<unsigned char>((seed = seed * 1103515245u + 12345u) >> 16);
    std::string out;
    stbi_write_png_to_func([](void* ctx, void* data, int size) { static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size); },
                           &out, w, h, 3, pixels.data(), w * 3);
    return out;
}

// As a host sends it: "+" arrives as "$".
std::string HostText(const std::string& bytes) {
    std::string t = Encode(bytes);
    std::replace(t.begin(), t.end(), '+', '$');
    return t;
}

class KivoUpload : public KivoFixture {
protected:
    // Each test process uploads into a folder of its own: ctest runs these side by side.
    void SetUp() override {
        Platform::SetCacheFolder(cache_.path().string());
        KivoFixture::SetUp();
        Launch();
    }
    void TearDown() override {
        KivoFixture::TearDown();
        Platform::SetCacheFolder("");
    }
    TempFolder cache_{"upload"};
    static bool Saved(int* w = nullptr) {
        int x = 0, y = 0, n = 0;
        if (!stbi_info(Kivo::ImagePath().c_str(), &x, &y, &n)) return false;
        if (w) *w = x;
        return true;
    }
};

TEST(Base64, DecodesStandardTextAndRefusesAnythingElse) {
    EXPECT_EQ(Base64::Decode("TWFu"), "Man");
    EXPECT_EQ(Base64::Decode("TWE="), "Ma");
    EXPECT_EQ(Base64::Decode("TQ=="), "M");
    EXPECT_EQ(Base64::Decode(""), "");
    for (const char* bad : {"TWF", "TW=u", "T===", "TQ==TWFu", "TW$u", "TWFu\n", "TW u"})
        EXPECT_FALSE(Base64::Decode(bad)) << bad;
}

TEST_F(KivoUpload, AChunkLongerThan14999CharactersWaitsForMore) {
    // 14999 characters end the upload at once (and, not being Base64 of any length, save nothing).
    EXPECT_FALSE(kivo->UploadImage(std::string(14999, 'A')));
    EXPECT_FALSE(kivo->UploadStarted());
    // One more and the upload waits for the next chunk, which may be empty.
    EXPECT_TRUE(kivo->UploadImage(std::string(15000, 'A')));
    EXPECT_TRUE(kivo->UploadStarted());
    EXPECT_FALSE(kivo->UploadImage(""));  // 15000 "A"s are zero bytes: no picture
    EXPECT_FALSE(kivo->UploadStarted());
    EXPECT_FALSE(Saved());

    // A real picture in chunks of 15000, then the remainder.
    std::string text = HostText(Png(120, 90));
    ASSERT_GT(text.size(), 30000u);
    ASSERT_NE(text.find('$'), std::string::npos);
    size_t at = 0;
    for (; text.size() - at > 14999; at += 15000) ASSERT_TRUE(kivo->UploadImage(text.substr(at, 15000)));
    EXPECT_TRUE(kivo->UploadStarted());
    EXPECT_TRUE(kivo->UploadImage(text.substr(at)));
    EXPECT_FALSE(kivo->UploadStarted());
    int w = 0;
    ASSERT_TRUE(Saved(&w));
    EXPECT_EQ(w, 120);
}

TEST_F(KivoUpload, ANewPictureReplacesTheOldAndBadTextLeavesItAlone) {
    ASSERT_TRUE(kivo->UploadImage(HostText(Png(40, 30))));
    ASSERT_TRUE(kivo->UploadImage(HostText(Png(64, 30))));
    int w = 0;
    ASSERT_TRUE(Saved(&w));
    EXPECT_EQ(w, 64);
    EXPECT_FALSE(std::filesystem::exists(Kivo::ImagePath() + ".part"));

    struct Case {
        const char* what;
        std::string text;
    } bad[] = {
        {"not Base64", "this is not base64!"},
        {"Base64 of text", HostText("just some words, no picture here")},
        {"a cut-off picture", HostText(Png(40, 30).substr(0, 60))},
    };
    for (const Case& c : bad) {
        EXPECT_FALSE(kivo->UploadImage(c.text)) << c.what;
        EXPECT_FALSE(kivo->UploadStarted()) << c.what;
        ASSERT_TRUE(Saved(&w)) << c.what;
        EXPECT_EQ(w, 64) << c.what;
    }
}

TEST_F(KivoUpload, MoreThanSixteenMegabytesOfTextIsRefused) {
    std::string chunk(15000, 'A');
    size_t sent = 0;
    bool accepted = true;
    while (accepted && sent <= Kivo::kMaxImageText) {
        accepted = kivo->UploadImage(chunk);
        sent += chunk.size();
    }
    EXPECT_FALSE(accepted);
    EXPECT_GT(sent, Kivo::kMaxImageText);
    EXPECT_FALSE(kivo->UploadStarted());
    // The next upload starts afresh.
    EXPECT_TRUE(kivo->UploadImage(HostText(Png(20, 20))));
    EXPECT_TRUE(Saved());
}

}  // namespace
}  // namespace ts::test
