// The darkest-spot search on a picture's file: read whole through the
// platform, searched in bitmap_spot.cpp.
#include "setup/work/panels/bitmap_spot.h"

#include "setup/work/file_replace.h"

bool DarkestSpot(const std::string& path, int* x, int* y, std::string* problem)
{
    std::string bytes;
    FileProblem unread;
    // The largest picture it reads, at 32 bits a pixel, and its headers.
    if (!ReadWholeFile(path, &bytes, &unread, BITMAP_MOST_PIXELS * 4 + 65536)) {
        *problem = FileProblemWords(unread);
        return false;
    }
    return DarkestSpotInBytes(bytes, x, y, problem);
}
