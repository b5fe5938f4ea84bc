// Numbers as the program's language writes them, whatever the regional
// settings say: "0.70" in English, "0,70" in German. Units stand apart
// from their number in both ("0,70 s", "60 %", "-9,7 dBFS").
#pragma once

#include <string>

// value with that many decimals.
std::string DecimalWords(double value, int decimals);
// value as short as it is exact to six digits ("60", "62.5"), as %g writes it.
std::string ShortNumberWords(double value);
