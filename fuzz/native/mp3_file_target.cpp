// The .mp3 container on any bytes: the kind told by magic, the tags, the
// first frame and the encoder's record, and the words said of them. The
// audio handed on must lie inside the bytes given.
#include "setup/words/format_words.h"
#include "setup/work/sounds/mp3_file.h"
#include "setup/work/sounds/sound_format.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0xFFFFFFFFu)
        return 0;
    const Mp3File m = Mp3ReadBytes(data, uint32_t(size));
    SoundKindName(m.kind);
    if (m.kind != SoundFileKind::Mp3 || m.problem != Mp3Problem::None)
        return 0;
    const size_t start = size_t(m.tagBytes) + m.junkBytes;
    if (m.audio.size() > MP3_READ_BYTES || start > size || m.audio.size() > size - start)
        std::abort();
    // Without an Info frame, the audio is the file's bytes from the first
    // frame on.
    if (!m.audio.empty() && !m.infoFrame && std::memcmp(m.audio.data(), data + start, m.audio.size()) != 0)
        std::abort();
    if (m.format.wfx.nSamplesPerSec == 0 || m.format.wfx.nChannels == 0 || m.format.nBlockSize == 0)
        std::abort();
    SoundMp3Words(m);
    SoundFormatName(&m.format);
    return 0;
}
