// The darkest-spot search on a BMP's bytes: its headers read into structs
// of our own laid out as the file stores them, each pixel's brightness
// (R + G + B) summed over every 10 x 10 square with a summed-area table.
#include "setup/work/panels/bitmap_spot.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// The BMP headers as stored, with the platform's names for their fields.
#pragma pack(push, 1)
struct BITMAPFILEHEADER {
    uint16_t bfType;
    uint32_t bfSize;
    uint16_t bfReserved1;
    uint16_t bfReserved2;
    uint32_t bfOffBits;
};
struct BITMAPINFOHEADER {
    uint32_t biSize;
    int32_t biWidth;
    int32_t biHeight;
    uint16_t biPlanes;
    uint16_t biBitCount;
    uint32_t biCompression;
    uint32_t biSizeImage;
    int32_t biXPelsPerMeter;
    int32_t biYPelsPerMeter;
    uint32_t biClrUsed;
    uint32_t biClrImportant;
};
struct RGBQUAD {
    uint8_t rgbBlue;
    uint8_t rgbGreen;
    uint8_t rgbRed;
    uint8_t rgbReserved;
};
#pragma pack(pop)
static_assert(sizeof(BITMAPFILEHEADER) == 14, "BMP file header as stored");
static_assert(sizeof(BITMAPINFOHEADER) == 40, "BMP info header as stored");
static_assert(sizeof(RGBQUAD) == 4, "BMP palette entry as stored");

const int SPOT = 10;
const uint16_t BMP_MAGIC = 0x4D42;  // "BM"
const uint32_t BI_RGB = 0;

// An uncompressed bitmap's pixels where the file holds them.
struct Pixels {
    const uint8_t* first;  // the first row the file stores
    uint64_t stride;       // bytes per row, padded to 4
    int64_t width;
    int64_t height;
    bool topDown;
    int bits;
    std::vector<RGBQUAD> palette;  // for 8 bits per pixel or fewer
};

// The two headers, of a kind this reads; false with *problem.
bool ReadHeaders(const std::string& bytes, BITMAPFILEHEADER* file, BITMAPINFOHEADER* info, PictureProblem* problem)
{
    if (bytes.size() < sizeof *file + sizeof *info) {
        problem->refusal = PictureRefusal::NotBmp;
        return false;
    }
    std::memcpy(file, bytes.data(), sizeof *file);
    std::memcpy(info, bytes.data() + sizeof *file, sizeof *info);
    // The info header sizes of the BMP versions with BITMAPINFOHEADER at their start.
    const bool knownHeader = info->biSize == 40 || info->biSize == 52 || info->biSize == 56 || info->biSize == 108 ||
                             info->biSize == 124;
    if (file->bfType != BMP_MAGIC || !knownHeader || info->biPlanes != 1) {
        problem->refusal = PictureRefusal::NotBmp;
        return false;
    }
    const int bits = info->biBitCount;
    if (info->biCompression != BI_RGB || (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)) {
        problem->refusal = PictureRefusal::Unusual;
        problem->bits = bits;
        problem->compression = info->biCompression;
        return false;
    }
    return true;
}

// The size, the palette and the rows the headers describe, checked against
// what the file holds; false with *problem.
bool FindPixels(const std::string& bytes, const BITMAPFILEHEADER& file, const BITMAPINFOHEADER& info, Pixels* p,
                PictureProblem* problem)
{
    p->bits = info.biBitCount;
    p->width = info.biWidth;
    p->topDown = info.biHeight < 0;
    p->height = p->topDown ? -int64_t(info.biHeight) : int64_t(info.biHeight);
    if (p->width <= 0 || p->height <= 0) {
        problem->refusal = PictureRefusal::NoSize;
        return false;
    }
    // Checked before anything is made for the pixels: the search's table
    // takes 8 bytes a pixel, past what a 32-bit program can have for a
    // picture of 32768 x 32768.
    if (p->width > BITMAP_MOST_SIDE || p->height > BITMAP_MOST_SIDE || p->width * p->height > BITMAP_MOST_PIXELS) {
        problem->refusal = PictureRefusal::TooLarge;
        problem->width = p->width;
        problem->height = p->height;
        return false;
    }
    // The palette follows the info header, whose size the file gives.
    if (p->bits <= 8) {
        const uint64_t count = info.biClrUsed != 0 ? info.biClrUsed : (1u << p->bits);
        const uint64_t at = sizeof file + uint64_t(info.biSize);
        if (count > 256 || at + count * sizeof(RGBQUAD) > bytes.size()) {
            problem->refusal = PictureRefusal::Palette;
            return false;
        }
        p->palette.resize(size_t(count));
        std::memcpy(p->palette.data(), bytes.data() + at, p->palette.size() * sizeof(RGBQUAD));
    }
    p->stride = (uint64_t(p->width) * p->bits + 31) / 32 * 4;
    if (uint64_t(file.bfOffBits) + p->stride * uint64_t(p->height) > bytes.size()) {
        problem->refusal = PictureRefusal::CutShort;
        return false;
    }
    p->first = reinterpret_cast<const uint8_t*>(bytes.data()) + file.bfOffBits;
    return true;
}

// R + G + B of the pixel px, py counted from the image's top left.
int Brightness(const Pixels& p, int64_t px, int64_t py)
{
    const uint8_t* row = p.first + p.stride * uint64_t(p.topDown ? py : p.height - 1 - py);
    if (p.bits >= 24) {
        const uint8_t* at = row + px * (p.bits / 8);
        return at[0] + at[1] + at[2];
    }
    const int perByte = 8 / p.bits;
    const int shift = 8 - p.bits * int(px % perByte + 1);
    const size_t index = (row[px / perByte] >> shift) & ((1 << p.bits) - 1);
    if (index >= p.palette.size())
        return 3 * 255;
    return p.palette[index].rgbRed + p.palette[index].rgbGreen + p.palette[index].rgbBlue;
}

// sum[py * (width + 1) + px]: brightness of all pixels above and left.
std::vector<int64_t> SummedArea(const Pixels& p)
{
    const size_t w1 = size_t(p.width) + 1;
    std::vector<int64_t> sum(w1 * size_t(p.height + 1), 0);
    for (int64_t py = 0; py < p.height; ++py) {
        int64_t row = 0;
        for (int64_t px = 0; px < p.width; ++px) {
            row += Brightness(p, px, py);
            sum[size_t(py + 1) * w1 + size_t(px + 1)] = sum[size_t(py) * w1 + size_t(px + 1)] + row;
        }
    }
    return sum;
}

// The top left corner of the first square with the least brightness.
void DarkestSquare(const Pixels& p, const std::vector<int64_t>& sum, int* x, int* y)
{
    const size_t w1 = size_t(p.width) + 1;
    int64_t best = -1;
    for (int64_t py = 0; py + SPOT <= p.height; ++py) {
        for (int64_t px = 0; px + SPOT <= p.width; ++px) {
            const int64_t s = sum[size_t(py + SPOT) * w1 + size_t(px + SPOT)] - sum[size_t(py) * w1 + size_t(px + SPOT)] -
                              sum[size_t(py + SPOT) * w1 + size_t(px)] + sum[size_t(py) * w1 + size_t(px)];
            if (best < 0 || s < best) {
                best = s;
                *x = int(px);
                *y = int(py);
            }
        }
    }
}

} // namespace

bool DarkestSpotInBytes(const std::string& bytes, int* x, int* y, PictureProblem* problem)
{
    BITMAPFILEHEADER file;
    BITMAPINFOHEADER info;
    Pixels pixels = {};
    if (!ReadHeaders(bytes, &file, &info, problem) || !FindPixels(bytes, file, info, &pixels, problem))
        return false;
    *x = 0;
    *y = 0;
    if (pixels.width >= SPOT && pixels.height >= SPOT)
        DarkestSquare(pixels, SummedArea(pixels), x, y);
    return true;
}
