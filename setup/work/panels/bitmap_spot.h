// The darkest 10 x 10 spot of a panel's background bitmap, where the
// gauge's black square hides best.
#pragma once

#include <cstdint>
#include <string>

// Reads an uncompressed BMP of 1, 4, 8, 24 or 32 bits per pixel and gives
// the top left corner, in pixels from the image's top left, of the 10 x 10
// square with the least brightness (the first one in reading order where
// several tie). A bitmap smaller than the square gives 0, 0. False with
// *problem when the file cannot be read as such a bitmap.
bool DarkestSpot(const std::string& path, int* x, int* y, std::string* problem);
// The same on a file's bytes (DarkestSpot reads the file in
// bitmap_spot_file.cpp, through the platform).
bool DarkestSpotInBytes(const std::string& bytes, int* x, int* y, std::string* problem);

// A picture larger than any panel is not read: the simulator's panels are
// a few thousand pixels a side at most.
constexpr int64_t BITMAP_MOST_SIDE = 16384;
constexpr int64_t BITMAP_MOST_PIXELS = 16000000;
