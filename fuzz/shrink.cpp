// The shrinker: plain delta debugging over byte runs.
#include "fuzz/shrink.h"

// Tries to delete each run of the current length, keeps a deletion if the rest still fails, and
// halves the length only after a whole pass deletes nothing.
Bytes Shrink(Bytes bytes, const std::function<bool(const Bytes&)>& fails, unsigned maxTries)
{
    unsigned tries = 0;
    for (size_t run = bytes.size() / 2; run >= 1 && tries < maxTries; run /= 2) {
        bool progress = true;
        while (progress && tries < maxTries) {
            progress = false;
            for (size_t at = 0; at + run <= bytes.size() && tries < maxTries;) {
                Bytes smaller(bytes);
                smaller.erase(smaller.begin() + at, smaller.begin() + at + run);
                ++tries;
                if (fails(smaller)) {
                    // at stays where it is, since the following bytes have moved down to it.
                    bytes.swap(smaller);
                    progress = true;
                } else {
                    at += run;
                }
            }
        }
    }
    return bytes;
}
