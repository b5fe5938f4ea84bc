// The advice both faces word alike: what to do outside this program.
#include "setup/work/findings.h"

std::string AdviceWords(Advice advice)
{
    switch (advice) {
    case Advice::ExportPcm16: return "export it as 16-bit PCM WAV from your sound editor";
    case Advice::ExportPcmToConvert: return "export it as PCM (16 or 24 bits) from your sound editor";
    case Advice::Resample: return "resample it (22050 or 44100 Hz)";
    case Advice::UpdateGauge: return "unpack this program's release ZIP into the simulator folder to update it";
    case Advice::GaugesOwnSetup: return "use the setup program that came with it";
    case Advice::None:
    case Advice::ConvertSound:
    case Advice::AddGauge:
    case Advice::ChangeVolume:
    case Advice::CutStart:
    case Advice::RunAsAdministrator: break;
    }
    return "";
}
