// The BMP reader and the darkest-spot search on any bytes: a spot found
// lies where a 10 x 10 square fits inside the picture, a refusal says why.
#include "setup/work/panels/bitmap_spot.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    int x = -1, y = -1;
    PictureProblem problem;
    if (!DarkestSpotInBytes(bytes, &x, &y, &problem)) {
        if (problem.refusal == PictureRefusal::None)
            std::abort();
        return 0;
    }
    int32_t width, height;
    std::memcpy(&width, data + 18, 4);
    std::memcpy(&height, data + 22, 4);
    const int64_t tall = height < 0 ? -int64_t(height) : height;
    if (x < 0 || y < 0 || (x > 0 && x + 10 > width) || (y > 0 && y + 10 > tall))
        std::abort();
    return 0;
}
