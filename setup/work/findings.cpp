// The advice both faces word alike: what to do outside this program.
#include "setup/work/findings.h"
#include "setup/words/message_text.h"

std::string AdviceWords(Advice advice)
{
    switch (advice) {
    case Advice::ExportPcm16: return FormatMessageText(MessageId::AdviceExportPcm16);
    case Advice::ExportPcmToConvert: return FormatMessageText(MessageId::AdviceExportPcm);
    case Advice::Resample: return FormatMessageText(MessageId::AdviceResample);
    case Advice::UpdateGauge: return FormatMessageText(MessageId::AdviceUpdateGauge);
    case Advice::GaugesOwnSetup: return FormatMessageText(MessageId::AdviceOwnSetup);
    case Advice::None:
    case Advice::ConvertSound:
    case Advice::AddGauge:
    case Advice::ChangeVolume:
    case Advice::CutStart:
    case Advice::RunAsAdministrator: break;
    }
    return "";
}
