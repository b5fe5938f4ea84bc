// The darkest-spot search on a picture's file: read whole through the
// platform, searched in bitmap_spot.cpp.
#include "setup/work/panels/bitmap_spot.h"

#include "setup/work/file_replace.h"

bool DarkestSpot(const std::string& path, int* x, int* y, PictureProblem* problem)
{
    std::string bytes;
    FileProblem unread;
    // Read whole up to the largest picture it reads (at 32 bits a pixel,
    // with its headers); of a larger file its headers, which say why.
    if (!ReadWholeFile(path, &bytes, &unread, BITMAP_MOST_PIXELS * 4 + 65536) &&
        (unread.refusal != FileRefusal::TooLarge || !ReadFileStart(path, 65536, &bytes, &unread))) {
        problem->refusal = PictureRefusal::Unreadable;
        problem->read = unread;
        return false;
    }
    return DarkestSpotInBytes(bytes, x, y, problem);
}
