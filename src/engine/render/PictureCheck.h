#pragma once
// What may reach the picture decoder: PNG and JPEG, the formats the engine reads. stb_image would also try a
// dozen others on any bytes, and its JPEG reader (the version Debian ships) writes past its tables when a
// Huffman table declares more than 256 codes and reads garbage when a scan uses a table that was never
// defined, and its PNG reader asks for as much memory as a damaged chunk length says, so such files are
// refused here before they get there.
#include <cstddef>
#include <cstdint>
#include <string>

namespace ts::PictureCheck {

// Empty when the bytes may be decoded; otherwise why not, in words for the log.
std::string Refusal(const uint8_t* bytes, size_t size);

}  // namespace ts::PictureCheck
