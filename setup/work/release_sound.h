// The release's own default sound, known to the program by its bytes (a
// resource of the program), so that uninstall and status tell it from a
// sound of the pilot's.
#pragma once

#include <string>

// No sound file of the release's is larger: nothing larger is read to compare.
constexpr unsigned long RELEASE_SOUND_MOST_BYTES = 1024 * 1024;

// Whether the bytes are the release's sound; false where the program does
// not carry it (a test built without its resources).
bool IsReleaseSound(const std::string& bytes);
// The same of a file; false when it cannot be read.
bool IsReleaseSoundFile(const std::string& path);
