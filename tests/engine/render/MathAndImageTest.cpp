#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/app/Platform.h"
#include "engine/core/Scene.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Mat4.h"
#include "engine/render/Texture.h"
#include "support/TempFolder.h"

using namespace ts;

TEST(Mat4Test, LocalToWorldMatchesTheTransformChainAndInverts) {
    Scene scene;
    GameObject& a = scene.Create("A");
    a.transform().SetLocalPosition({1, 2, 3});
    a.transform().SetLocalRotation(Quat::Euler(30, 40, 50));
    a.transform().SetLocalScale({2, 1, 0.5f});
    GameObject& b = scene.Create("B", &a);
    b.transform().SetLocalPosition({-1, 0.5f, 2});
    b.transform().SetLocalRotation(Quat::Euler(-10, 80, 5));
    Mat4 m = Mat4::LocalToWorld(b.transform());
    for (Vec3 p : {Vec3{0, 0, 0}, Vec3{1, 2, 3}, Vec3{-4, 0.5f, 7}}) {
        Vec3 expect = b.transform().TransformPoint(p);
        Vec3 got = m.MultiplyPoint3x4(p);
        EXPECT_NEAR(got.x, expect.x, 1e-4f);
        EXPECT_NEAR(got.y, expect.y, 1e-4f);
        EXPECT_NEAR(got.z, expect.z, 1e-4f);
        Vec3 back = m.Inverse().MultiplyPoint3x4(got);
        EXPECT_NEAR(back.x, p.x, 1e-4f);
        EXPECT_NEAR(back.y, p.y, 1e-4f);
        EXPECT_NEAR(back.z, p.z, 1e-4f);
    }
}

TEST(TextureTest, UnreadableImagesFallBackToOneWhitePixel) {
    const test::TempFolder folder("texture");
    const std::filesystem::path& dir = folder.path();
    auto bad = dir / "bad.png";
    std::ofstream(bad) << "\x89PNG\r\n\x1a\n but not really";
    const uint8_t junk[] = {1, 2, 3, 4, 5};
    for (const auto& t : {Texture::Load((dir / "missing.png").string()), Texture::Load(bad.string()),
                          Texture::FromEncoded(junk, sizeof junk, "junk"), Texture::FromEncoded(nullptr, 0, "none")}) {
        ASSERT_TRUE(t);
        EXPECT_EQ(t->width(), 1);
        EXPECT_EQ(t->height(), 1);
        EXPECT_EQ(t->bitmap().GetPixel(0, 0), (Color{1, 1, 1, 1}));
    }
}

TEST(ImageTest, PngRoundTripKeepsSizeAndPixels) {
    Bitmap img(7, 3, Color{0, 0, 1, 1});
    img.SetPixel(0, 0, Color{1, 0, 0, 1});
    img.SetPixel(6, 2, Color{0, 1, 0, 1});
    auto path = (std::filesystem::temp_directory_path() / ("ts_image_roundtrip_" + std::to_string(::getpid()) + ".png")).string();
    ASSERT_TRUE(img.WritePng(path));
    Bitmap back = Bitmap::DecodeFile(path);
    std::filesystem::remove(path);
    ASSERT_EQ(back.width, 7);
    ASSERT_EQ(back.height, 3);
    EXPECT_EQ(back.rgba, img.rgba);
    EXPECT_FALSE(Bitmap().WritePng(path));  // empty image: logged, not written
    EXPECT_FALSE(std::filesystem::exists(path));
}

// A refused picture comes with a reason for the log, also where the decoder itself gives none. The files were
// found by the fuzzer: a damaged 16-bit grey PNG the decoder refuses without a word, a JPEG whose Huffman
// table declares more codes than the decoder's arrays hold (it wrote past them), one whose scan uses a table
// it never defines (the decoder read garbage), and a 6x6 PNG whose chunk claims 2 GB (the decoder asked for it).
TEST(ImageTest, ARefusedPictureSaysWhy) {
    const std::string gif = "GIF89a\x01\x00\x01\x00\x00\x00\x00;";
    for (const std::string name : {"refused-without-reason.png", "huffman-table-overflow.jpg",
                                   "undefined-huffman-table.jpg", "png-chunk-longer-than-file.png", "", "gif"}) {
        std::string bytes = name == "gif" ? gif : "\x01\x02\x03";
        if (name.find('.') != std::string::npos) {
            std::ifstream in(std::string(TS_TEST_DATA) + "/images/" + name, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            ASSERT_GT(bytes.size(), 16u) << name;
        }
        std::string error;
        EXPECT_TRUE(Bitmap::DecodeMemory(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &error).empty())
            << name;
        EXPECT_FALSE(error.empty()) << name;
    }
}

// What the engine writes it reads back, JPEG as well as PNG; and a progressive JPEG.
TEST(ImageTest, WrittenPicturesDecode) {
    Bitmap img(9, 5, Color{0.2f, 0.6f, 0.9f, 1});
    for (const char* ext : {".png", ".jpg"}) {
        auto path = (std::filesystem::temp_directory_path() / ("ts_image_" + std::to_string(::getpid()) + ext)).string();
        ASSERT_TRUE(img.Write(path)) << ext;
        std::string error;
        Bitmap back = Bitmap::DecodeFile(path, &error);
        std::filesystem::remove(path);
        EXPECT_EQ(back.width, 9) << ext << " " << error;
        EXPECT_EQ(back.height, 5) << ext;
        EXPECT_NEAR(back.GetPixel(4, 2).b, 0.9f, 0.05f) << ext;
    }
    // A progressive JPEG defines its tables between its scans.
    std::string error;
    Bitmap progressive = Bitmap::DecodeFile(std::string(TS_TEST_DATA) + "/images/progressive.jpg", &error);
    EXPECT_EQ(progressive.width, 16) << error;
    EXPECT_EQ(progressive.height, 16);
}

TEST(ImageTest, FlippingRowsTurnsThePictureUpsideDown) {
    for (int height : {1, 2, 3}) {
        Bitmap img(2, height);
        for (int y = 0; y < height; ++y) img.SetPixel(1, y, Color{0, 0, 0, float(y + 1) / 4.f});
        img.FlipRows();
        for (int y = 0; y < height; ++y)
            EXPECT_NEAR(img.GetPixel(1, y).a, float(height - y) / 4.f, 0.01f) << height << " rows, row " << y;
    }
    Bitmap().FlipRows();  // nothing to flip, nothing broken
}
