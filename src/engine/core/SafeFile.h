#pragma once
// Whole files written so that a crash or a full disk never leaves half of one behind.
#include <string>
#include <string_view>

namespace ts {

// Into a temporary file beside path, flushed to the disk, then renamed over it. Something that is not a plain
// file (a device, a pipe) is written in place: renaming over it would replace it. On failure: false, a log line,
// no temporary file left, and the reason in error when given.
bool WriteFileSafely(const std::string& path, std::string_view bytes, std::string* error = nullptr);

}  // namespace ts
