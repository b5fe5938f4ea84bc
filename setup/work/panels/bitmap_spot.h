// The darkest 10 x 10 spot of a panel's background bitmap, where the
// gauge's black square hides best.
#pragma once

#include "setup/work/file_replace.h"

#include <cstdint>
#include <string>

// Why a file cannot be read as such a bitmap.
enum class PictureRefusal {
    None,
    Unreadable,  // the file cannot be read: read
    NotBmp,      // no BMP headers of a kind there is
    Unusual,     // compressed, or bits per pixel it does not read: bits, compression
    NoSize,      // a width or height of 0 or less
    TooLarge,    // larger than BITMAP_MOST_SIDE or BITMAP_MOST_PIXELS: width, height
    Palette,     // the palette is larger than 256 or past the file's end
    CutShort,    // the rows end past the file's end
};
struct PictureProblem {
    PictureRefusal refusal = PictureRefusal::None;
    FileProblem read;
    int bits = 0;
    unsigned long compression = 0;
    int64_t width = 0;
    int64_t height = 0;
};

// Reads an uncompressed BMP of 1, 4, 8, 24 or 32 bits per pixel and gives
// the top left corner, in pixels from the image's top left, of the 10 x 10
// square with the least brightness (the first one in reading order where
// several tie). A bitmap smaller than the square gives 0, 0. False with
// *problem when the file cannot be read as such a bitmap.
bool DarkestSpot(const std::string& path, int* x, int* y, PictureProblem* problem);
// The same on a file's bytes (DarkestSpot reads the file in
// bitmap_spot_file.cpp, through the platform).
bool DarkestSpotInBytes(const std::string& bytes, int* x, int* y, PictureProblem* problem);

// A picture larger than any panel is not read: the simulator's panels are
// a few thousand pixels a side at most.
constexpr int64_t BITMAP_MOST_SIDE = 16384;
constexpr int64_t BITMAP_MOST_PIXELS = 16000000;
