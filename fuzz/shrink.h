// Shrinks a failing mutant by deleting bytes while it still fails.
#pragma once

#include <functional>

#include "testrig/mutate.h"

// Deletes runs of bytes, halving the run length down to single bytes, as
// long as fails() holds; at most maxTries calls of fails().
Bytes Shrink(Bytes bytes, const std::function<bool(const Bytes&)>& fails, unsigned maxTries = 4000);
