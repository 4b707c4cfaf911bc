/*
 * Cuts the clip's time into slots of 1/fps and renders at most one picture per Capture, for the
 * newest slot due, which goes to the background writer with its time in milliseconds. nextSlot_
 * decides what is due, when the clip is full and where its last picture ends.
 */
#include "engine/app/ClipRecorder.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/app/App.h"

namespace ts {

namespace {
double MsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The lower limit of fps keeps SlotMs from dividing by zero. A NaN would pass through clamp, so a
// length that is not finite becomes 10 s.
ClipRecorder::Settings Sane(ClipRecorder::Settings s) {
    s.fps = std::clamp(s.fps, 1, 60);
    s.maxSeconds = std::isfinite(s.maxSeconds) ? std::clamp(s.maxSeconds, 0.05, 600.0) : 10.0;
    return s;
}
}  // namespace

ClipRecorder::ClipRecorder(Scene& scene, const Settings& settings)
    : scene_(scene),
      settings_(Sane(settings)),
      writer_(settings_.width, settings_.height, settings_.webp),
      endMs_(std::lround(settings_.maxSeconds * 1000.0)) {}

// The extra millisecond is needed because full() stops at endMs_ itself: EndAt(1) gives 1001, so
// the slot at 1000 ms still counts.
void ClipRecorder::EndAt(double seconds) {
    if (!std::isfinite(seconds)) return;
    // The picture due at that moment is still taken.
    endMs_ = std::min(endMs_, std::lround(std::max(seconds, 0.0) * 1000.0) + 1);
}

// Worked out from the slot number, so rounding does not add up: at 60 fps the slots fall at 17, 33
// and 50 ms.
int ClipRecorder::SlotMs(int slot) const {
    return static_cast<int>(std::lround(slot * 1000.0 / settings_.fps));
}

bool ClipRecorder::full() const { return SlotMs(nextSlot_) >= endMs_; }

int ClipRecorder::durationMs() const { return writer_.framesTaken() == 0 ? 0 : SlotMs(nextSlot_); }

bool ClipRecorder::Capture(double seconds) {
    if (finished_ || full() || !error_.empty()) return false;
    // A hair of slack: the frame clock adds up sixtieths that land just short of a slot.
    const int nowMs = static_cast<int>(std::floor(seconds * 1000.0 + 0.5));
    if (nowMs < SlotMs(nextSlot_)) return true;
    // Missed slots are skipped, not filled: at 20 fps with slot 1 next and 170 ms gone, slot 3
    // (150 ms) is taken and 4 comes next.
    int slot = nextSlot_;
    while (SlotMs(slot + 1) <= nowMs) ++slot;
    auto started = std::chrono::steady_clock::now();
    Bitmap picture = App::RenderToBitmap(scene_, settings_.width, settings_.height);
    renderMs_ += MsSince(started);
    if (picture.empty()) {
        error_ = "the picture could not be rendered (no GL context?)";
        return false;
    }
    if (!writer_.AddFrame(std::move(picture), SlotMs(slot))) return false;
    nextSlot_ = slot + 1;
    return !full();
}

void ClipRecorder::Finish(const std::string& path) {
    if (finished_ || !error_.empty()) return;
    finished_ = true;
    writer_.FinishToFile(SlotMs(nextSlot_), path);
}

bool ClipRecorder::Save(const std::string& path) {
    Finish(path);
    // With error_ set, Finish has started nothing, so the writer is not waited for.
    return error_.empty() && writer_.Wait();
}

}  // namespace ts
