// The darkest-spot search: the BMP read through the platform's own header
// structures, each pixel's brightness (R + G + B) summed over every 10 x 10
// square with a summed-area table.
#include "bitmap_spot.h"

#include "file_replace.h"

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <vector>

// Finds the 10 x 10 square with the least total brightness in an uncompressed BMP and gives its
// top-left corner, counted from the picture's top left whichever way its rows are stored.
// DarkestSpot loads the whole file and checks headers, palette and pixel extent against the bytes
// read before it touches a pixel. A refusal fills problem and leaves x and y unwritten. The
// structures are copied straight from the file, so their sizes must match the stored ones.
static_assert(sizeof(BITMAPFILEHEADER) == 14, "BMP file header as stored");
static_assert(sizeof(BITMAPINFOHEADER) == 40, "BMP info header as stored");
static_assert(sizeof(RGBQUAD) == 4, "BMP palette entry as stored");

namespace {

const int SPOT = 10;
const WORD BMP_MAGIC = 0x4D42;  // "BM"

} // namespace

bool DarkestSpot(const std::string& path, int* x, int* y, std::string* problem)
{
    std::string bytes;
    if (!ReadWholeFile(path, &bytes, problem))
        return false;
    BITMAPFILEHEADER file;
    BITMAPINFOHEADER info;
    if (bytes.size() < sizeof file + sizeof info) {
        *problem = "not a BMP picture";
        return false;
    }
    // Copied instead of cast: the info header starts at offset 14, which is not aligned for its
    // 32-bit fields.
    std::memcpy(&file, bytes.data(), sizeof file);
    std::memcpy(&info, bytes.data() + sizeof file, sizeof info);
    // The info header sizes of the BMP versions with BITMAPINFOHEADER at their start.
    const bool knownHeader = info.biSize == 40 || info.biSize == 52 || info.biSize == 56 || info.biSize == 108 ||
                             info.biSize == 124;
    if (file.bfType != BMP_MAGIC || !knownHeader || info.biPlanes != 1) {
        *problem = "not a BMP picture";
        return false;
    }
    const int bits = info.biBitCount;
    if (info.biCompression != BI_RGB || (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)) {
        *problem = "a compressed or unusual BMP (" + std::to_string(bits) + " bits per pixel, compression " +
                   std::to_string(info.biCompression) + "); only uncompressed ones are read";
        return false;
    }
    const int64_t width = info.biWidth;
    const bool topDown = info.biHeight < 0;
    // Widened before negating, since the lowest 32-bit value has no positive counterpart; the
    // limit below then refuses it.
    const int64_t height = topDown ? -int64_t(info.biHeight) : int64_t(info.biHeight);
    if (width <= 0 || height <= 0 || width > 32768 || height > 32768) {
        *problem = "a BMP picture of no or unusual size";
        return false;
    }
    // The palette follows the info header, whose size the file gives.
    std::vector<RGBQUAD> palette;
    if (bits <= 8) {
        // A zero biClrUsed means a full palette, such as 16 entries at 4 bits.
        const uint64_t count = info.biClrUsed != 0 ? info.biClrUsed : (1u << bits);
        const uint64_t at = sizeof file + uint64_t(info.biSize);
        if (count > 256 || at + count * sizeof(RGBQUAD) > bytes.size()) {
            *problem = "a BMP picture with a damaged palette";
            return false;
        }
        palette.resize(size_t(count));
        std::memcpy(palette.data(), bytes.data() + at, palette.size() * sizeof(RGBQUAD));
    }
    // Rows are padded to whole 4-byte units: 10 pixels of 24 bits are 240 bits, (240 + 31) / 32 =
    // 8 units, so 32 bytes for 30 of colour.
    const uint64_t stride = (uint64_t(width) * bits + 31) / 32 * 4;
    if (uint64_t(file.bfOffBits) + stride * uint64_t(height) > bytes.size()) {
        *problem = "a BMP picture cut short";
        return false;
    }
    const auto* pixels = reinterpret_cast<const uint8_t*>(bytes.data()) + file.bfOffBits;

    // py counts from the top, so a bottom-up picture has its row index flipped here.
    auto brightness = [&](int64_t px, int64_t py) -> int {
        const uint8_t* row = pixels + stride * uint64_t(topDown ? py : height - 1 - py);
        if (bits >= 24) {
            const uint8_t* p = row + px * (bits / 8);
            return p[0] + p[1] + p[2];
        }
        const int perByte = 8 / bits;
        // The leftmost pixel sits in the highest bits: at 4 bits, pixel 0 shifts by 4 and pixel 1
        // by 0.
        const int shift = 8 - bits * int(px % perByte + 1);
        const size_t index = (row[px / perByte] >> shift) & ((1 << bits) - 1);
        // An index past a short palette counts as white, 765, which keeps the read inside the
        // palette.
        if (index >= palette.size())
            return 3 * 255;
        return palette[index].rgbRed + palette[index].rgbGreen + palette[index].rgbBlue;
    };

    *x = 0;
    *y = 0;
    // A picture too small for one square still succeeds, with the spot at 0, 0.
    if (width < SPOT || height < SPOT)
        return true;
    // sum[(py) * (width + 1) + px]: brightness of all pixels above and left.
    const size_t w1 = size_t(width) + 1;
    // The extra row and column of zeros spare squares at the top and left edges a special case.
    std::vector<int64_t> sum(w1 * size_t(height + 1), 0);
    for (int64_t py = 0; py < height; ++py) {
        int64_t row = 0;
        for (int64_t px = 0; px < width; ++px) {
            row += brightness(px, py);
            sum[size_t(py + 1) * w1 + size_t(px + 1)] = sum[size_t(py) * w1 + size_t(px + 1)] + row;
        }
    }
    int64_t best = -1;
    for (int64_t py = 0; py + SPOT <= height; ++py) {
        for (int64_t px = 0; px + SPOT <= width; ++px) {
            // The areas above and to the left both contain the corner they share, so it is
            // subtracted twice and added back once.
            const int64_t s = sum[size_t(py + SPOT) * w1 + size_t(px + SPOT)] - sum[size_t(py) * w1 + size_t(px + SPOT)] -
                              sum[size_t(py + SPOT) * w1 + size_t(px)] + sum[size_t(py) * w1 + size_t(px)];
            // Strictly less, so the first of equal squares wins, topmost and then leftmost; a
            // picture of one colour gives 0, 0.
            if (best < 0 || s < best) {
                best = s;
                *x = int(px);
                *y = int(py);
            }
        }
    }
    return true;
}
