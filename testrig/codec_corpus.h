// The codec corpus's files (setup/tests/codec_corpus.py writes them at test
// time): each compressed WAV and .mp3 in in/, and the encoder's own
// decoding of it in ref/. CODEC_CORPUS_DIR comes from the test's build.
#pragma once

#include <string>

#include "testrig/unix_path.h"

inline std::string CodecCorpus(const std::string& name)
{
    return FromUnix(CODEC_CORPUS_DIR) + "\\in\\" + name;
}

inline std::string CodecReference(const std::string& name)
{
    return FromUnix(CODEC_CORPUS_DIR) + "\\ref\\" + name + ".wav";
}
