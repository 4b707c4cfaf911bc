// Images sent by a web host in Base64 chunks: gathered, checked, and saved as image.jpg in the cache folder.
#include <stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "engine/app/Platform.h"
#include "engine/core/Log.h"
#include "engine/render/Bitmap.h"
#include "kivo/Base64.h"
#include "kivo/Kivo.h"

namespace ts {

namespace {

constexpr int kJpegQuality = 80;

// stb hands over the JPEG in pieces; context is the FILE pointer given to stbi_write_jpg_to_func.
void AppendToFile(void* context, void* data, int size) {
    std::fwrite(data, 1, static_cast<size_t>(size), static_cast<std::FILE*>(context));
}

}  // namespace

std::string Kivo::ImagePath() { return (std::filesystem::path(Platform::cacheFolder()) / "image.jpg").string(); }

// The size of a chunk decides whether the upload goes on: more than 14999 characters means another
// follows, 14999 or fewer ends it. An image of 40000 characters sent as 15000, 15000 and 10000 is
// therefore decoded in the third call, which returns EndUploadImage's result, while the first two
// return true.
bool Kivo::UploadImage(const std::string& data) {
    if (!uploadStarted_) {
        DebugLog(">>>>>>>>>>>>>>>> Started uploading image chunk");
        imageData_.clear();
        uploadStarted_ = true;
    }
    DebugLog(">>>>>>>>>>>>>>>> Uploading image chunk " + std::to_string(data.size()));
    // Tested before appending, so the buffer never grows beyond 16 << 20 = 16777216 characters. A
    // refusal drops what was gathered, and the next chunk begins a new upload.
    if (imageData_.size() + data.size() > kMaxImageText) {
        Log::Warn("Kivo: image upload refused: more than {} characters of image text", kMaxImageText);
        uploadStarted_ = false;
        imageData_.clear();
        imageData_.shrink_to_fit();
        return false;
    }
    imageData_ += data;
    if (data.size() > kUploadChunk) return true;
    DebugLog(">>>>>>>>>>>>>>>> Ended uploading image chunk " + std::to_string(data.size()));
    return EndUploadImage();
}

bool Kivo::EndUploadImage() {
    uploadStarted_ = false;
    std::string text = std::move(imageData_);
    // A moved-from string has no promised content, so it is emptied explicitly.
    imageData_.clear();
    std::replace(text.begin(), text.end(), '$', '+');
    std::optional<std::string> bytes = Base64::Decode(text);
    if (!bytes || bytes->empty()) {
        Log::Warn("Kivo: uploaded image is not valid Base64 ({} characters); nothing saved", text.size());
        return false;
    }
    std::string error;
    // Decoding the whole picture proves that it is an image, and lets whatever format Bitmap reads
    // end up as JPEG.
    const Bitmap picture =
        Bitmap::DecodeMemory(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size(), &error);
    if (picture.empty()) {
        Log::Warn("Kivo: uploaded data is not an image ({}); nothing saved", error);
        return false;
    }
    // Written beside the old picture and renamed over it, so a reader never sees half a file.
    std::string path = ImagePath();
    std::string temp = path + ".part";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    // Four channels in, three out: JPEG has no alpha.
    bool ok = f && stbi_write_jpg_to_func(AppendToFile, f, picture.width, picture.height, 4, picture.rgba.data(),
                                          kJpegQuality) != 0;
    // fclose runs even after a failed encode, to release the handle, and its result counts because
    // it writes out the last buffered bytes.
    if (f) ok = std::fclose(f) == 0 && ok;
    std::error_code ec;
    if (ok) std::filesystem::rename(temp, path, ec);
    if (!ok || ec) {
        Log::Warn("Kivo: could not save the uploaded image to {}", path);
        std::filesystem::remove(temp, ec);
        return false;
    }
    DebugLog(">>>>>>>>>>>>>>>> Saved image");
    return true;
}

}  // namespace ts
