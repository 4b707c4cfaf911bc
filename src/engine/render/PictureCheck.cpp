#include "engine/render/PictureCheck.h"

namespace ts::PictureCheck {

namespace {

constexpr uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
constexpr uint8_t kMarker = 0xFF;
constexpr uint8_t kStartOfImage = 0xD8;
constexpr uint8_t kEndOfImage = 0xD9;
constexpr uint8_t kHuffmanTables = 0xC4;
constexpr uint8_t kProgressiveFrame = 0xC2;
constexpr uint8_t kStartOfScan = 0xDA;
constexpr size_t kMaxHuffmanCodes = 256;

bool IsPng(const uint8_t* b, size_t size) {
    if (size < sizeof kPngSignature) return false;
    for (size_t i = 0; i < sizeof kPngSignature; ++i)
        if (b[i] != kPngSignature[i]) return false;
    return true;
}

// Past the end reads as 0, as the decoder reads it.
uint8_t At(const uint8_t* b, size_t size, size_t i) { return i < size ? b[i] : 0; }

// The Huffman tables defined so far, by class (DC, AC) and number.
using Defined = bool[2][4];

// The tables of one DHT segment, read as the decoder reads them: false when one declares too many codes.
bool HuffmanTablesFit(const uint8_t* b, size_t size, size_t p, long left, Defined& defined) {
    while (left > 0) {
        const uint8_t q = At(b, size, p++);
        if ((q >> 4) > 1 || (q & 15) > 3) return true;  // the decoder refuses the header itself
        size_t codes = 0;
        for (int i = 0; i < 16; ++i) codes += At(b, size, p++);
        if (codes > kMaxHuffmanCodes) return false;
        defined[q >> 4][q & 15] = true;
        p += codes;
        left -= 17 + static_cast<long>(codes);
    }
    return true;
}

// The decoder reads a table no DHT segment has defined from uninitialised memory; a scan may only use
// tables defined before it. A progressive scan uses only its DC table (the first DC pass) or only its AC
// table (the AC passes); a DC refinement pass uses neither.
bool ScanTablesDefined(const uint8_t* b, size_t size, size_t p, bool progressive, const Defined& defined) {
    const size_t components = At(b, size, p);
    const uint8_t first = At(b, size, p + 1 + 2 * components);
    const uint8_t refinement = At(b, size, p + 3 + 2 * components) >> 4;
    const bool dc = !progressive || (first == 0 && refinement == 0);
    const bool ac = !progressive || first > 0;
    for (size_t k = 0; k < components; ++k) {
        const uint8_t tables = At(b, size, p + 2 + 2 * k);
        const int dcTable = tables >> 4, acTable = tables & 15;
        if (dcTable > 3 || acTable > 3) return false;
        if ((dc && !defined[0][dcTable]) || (ac && !defined[1][acTable])) return false;
    }
    return true;
}

// Walks the marker segments (and, between them, entropy-coded data, in which a marker byte is always
// followed by a 0 or a restart) checking every Huffman table and every scan's use of them.
std::string JpegRefusal(const uint8_t* b, size_t size, size_t i) {
    Defined defined{};
    bool progressive = false;
    while (i + 1 < size) {
        if (b[i] != kMarker) {
            ++i;
            continue;
        }
        const uint8_t m = b[i + 1];
        if (m == kMarker) {
            ++i;
            continue;
        }
        if (m == 0x00 || m == 0x01 || (m >= 0xD0 && m <= kEndOfImage)) {
            i += 2;
            continue;
        }
        const size_t length = static_cast<size_t>(At(b, size, i + 2)) << 8 | At(b, size, i + 3);
        if (length < 2) return "a JPEG with a damaged segment";
        if (m == kProgressiveFrame) progressive = true;
        if (m == kHuffmanTables && !HuffmanTablesFit(b, size, i + 4, static_cast<long>(length) - 2, defined))
            return "a JPEG whose Huffman table declares more than 256 codes";
        if (m == kStartOfScan && !ScanTablesDefined(b, size, i + 4, progressive, defined))
            return "a JPEG scan that uses a Huffman table it never defines";
        i += 2 + length;
    }
    return {};
}

// The decoder makes room for a chunk's data before it reads it: a damaged length would have it ask for
// gigabytes. Every chunk up to the end marker must fit in the file, as an intact one does.
std::string PngRefusal(const uint8_t* b, size_t size) {
    size_t i = sizeof kPngSignature;
    while (i + 8 <= size) {
        const size_t length = static_cast<size_t>(b[i]) << 24 | static_cast<size_t>(b[i + 1]) << 16 |
                              static_cast<size_t>(b[i + 2]) << 8 | b[i + 3];
        if (length > size - i - 8) return "a PNG chunk longer than the file";
        if (b[i + 4] == 'I' && b[i + 5] == 'E' && b[i + 6] == 'N' && b[i + 7] == 'D') break;
        i += 12 + length;  // length, type, data, check sum
    }
    return {};
}

}  // namespace

std::string Refusal(const uint8_t* bytes, size_t size) {
    if (!bytes || size == 0) return "no image data";
    if (IsPng(bytes, size)) return PngRefusal(bytes, size);
    // A JPEG starts with its start-of-image marker, which fill bytes may precede.
    size_t i = 0;
    while (i < size && bytes[i] == kMarker) ++i;
    if (i == 0 || i >= size || bytes[i] != kStartOfImage) return "not a PNG or JPEG picture";
    return JpegRefusal(bytes, size, i + 1);
}

}  // namespace ts::PictureCheck
