// status's items and the gauge module check worded from the table.
#include "setup/words/status_words.h"

#include "setup/words/file_words.h"
#include "setup/words/message_text.h"
#include "setup/words/panel_words.h"
#include "setup/words/sound_words.h"
#include "setup/words/words.h"

#include "sound/cue_rules.h"

#include <string>

namespace {

// What the export reader found outside the module; NONE: the directory's own name.
std::string ImageDamageWords(ImageDamage damage)
{
    // Without a default, a compiler can warn when a new kind of damage has no words. A value that
    // matches no return gets the export name message below.
    switch (damage) {
    case ImageDamage::NONE: break;
    case ImageDamage::NO_MZ_HEADER: return FormatMessageText(MessageId::DamageNoMzHeader);
    case ImageDamage::PE_HEADER_OUTSIDE: return FormatMessageText(MessageId::DamagePeHeaderOutside);
    case ImageDamage::NO_PE32_HEADER: return FormatMessageText(MessageId::DamageNoPe32Header);
    case ImageDamage::DIRECTORY_OUTSIDE: return FormatMessageText(MessageId::DamageDirectoryOutside);
    case ImageDamage::FUNCTIONS_OUTSIDE: return FormatMessageText(MessageId::DamageFunctionsOutside);
    case ImageDamage::NAMES_OUTSIDE: return FormatMessageText(MessageId::DamageNamesOutside);
    case ImageDamage::ORDINALS_OUTSIDE: return FormatMessageText(MessageId::DamageOrdinalsOutside);
    case ImageDamage::FUNCTION_OUTSIDE: return FormatMessageText(MessageId::DamageFunctionOutside);
    case ImageDamage::NAME_OUTSIDE: return FormatMessageText(MessageId::DamageNameOutside);
    case ImageDamage::NAME_LEADS_NOWHERE: return FormatMessageText(MessageId::DamageNameLeadsNowhere);
    case ImageDamage::NOT_MAPPED: return FormatMessageText(MessageId::DamageNotMapped);
    }
    return FormatMessageText(MessageId::ExportNameOutside);
}

}  // namespace

std::string ModuleProblemWords(const ModuleProblem& problem)
{
    // Each refusal reads only the field that belongs to it: the error for CannotLoad, the damage
    // for Damaged, the name for OtherGaugeModule. No refusal gives "", which callers must not put
    // into a sentence.
    switch (problem.refusal) {
    case ModuleRefusal::None: break;
    case ModuleRefusal::Missing: return FormatMessageText(MessageId::Missing);
    case ModuleRefusal::NotWindowsModule: return FormatMessageText(MessageId::NotWindowsModule);
    case ModuleRefusal::CannotLoad: return FormatMessageText(MessageId::CannotLoad, ErrorWords(problem.error));
    case ModuleRefusal::Damaged:
        return FormatMessageText(MessageId::ModuleDamaged, ImageDamageWords(problem.damage));
    case ModuleRefusal::NotGaugeModule: return FormatMessageText(MessageId::NotGaugeModule);
    case ModuleRefusal::OtherGaugeModule: return FormatMessageText(MessageId::OtherGaugeModule, problem.name);
    }
    return "";
}

std::string NoGaugeModuleWords(const ModuleProblem& problem)
{
    // A missing module is worded as it is. For the other refusals a file does exist, so the reason
    // is wrapped to say that it is not this gauge.
    const std::string why = problem.refusal == ModuleRefusal::Missing
                                ? ModuleProblemWords(problem)
                                : FormatMessageText(MessageId::NotThisGauge, ModuleProblemWords(problem));
    return FormatMessageText(MessageId::NoGaugeModule, why);
}

// Works in two steps. The state comes first, and a missing or foreign module ends there with one
// problem. Only the gauge itself goes on to have its version compared, so it gets two findings.
Findings GaugeStatusWords(const GaugeStatus& gauge)
{
    Findings said;
    switch (gauge.state) {
    case GaugeState::Missing: said.Problem(gauge.path, FormatMessageText(MessageId::GaugeMissing)); return said;
    case GaugeState::NotThisGauge: said.Problem(gauge.path, ModuleProblemWords(gauge.problem)); return said;
    case GaugeState::TheGauge: said.Done(gauge.path, FormatMessageText(MessageId::TheTrimGauge)); break;
    }
    const std::string version = VersionText(gauge.version);
    const std::string release = VersionText(gauge.thisRelease);
    switch (gauge.release) {
    // With no version to show, the message names just this release's.
    case GaugeRelease::Unknown: said.Warning(gauge.path, FormatMessageText(MessageId::VersionUnknown, release)); break;
    case GaugeRelease::Same: said.Done(gauge.path, FormatMessageText(MessageId::VersionSame, version, release)); break;
    case GaugeRelease::Older:
        // Older and newer are both warnings but carry different advice, so they go through Add,
        // which takes an advice value.
        said.Add(FindingKind::Warning, gauge.path, 0, FormatMessageText(MessageId::VersionOlder, version, release),
                 Advice::UpdateGauge);
        break;
    case GaugeRelease::Newer:
        said.Add(FindingKind::Warning, gauge.path, 0, FormatMessageText(MessageId::VersionNewer, version, release),
                 Advice::GaugesOwnSetup);
        break;
    }
    return said;
}

Findings SoundStatusWords(const SoundStatus& sound)
{
    Findings said;
    // A missing sound returns at once with one finding, since there is no check worth wording.
    if (!sound.there) {
        said.Problem(sound.path, FormatMessageText(MessageId::SoundMissing));
        return said;
    }
    // The verdict on how the file plays comes first, then whether it is the release's sound. The
    // second is Done either way: a sound of the user's own is not a problem.
    said.list.push_back(SoundCheckFinding(sound.check));
    said.Done(sound.path, FormatMessageText(sound.releaseSound ? MessageId::SoundIsRelease : MessageId::SoundIsOther));
    return said;
}

// Makes one finding from one item. The severity was settled when the item was made and is passed
// on unchanged; this function chooses only the words and, where there is any, the line or advice.
Finding StatusItemWords(const StatusItem& item, const std::string& folder, Face face)
{
    Finding said{item.severity, item.file, 0, ""};
    switch (item.kind) {
    case StatusKind::CopyOfGauge: said.text = FormatMessageText(MessageId::CopyOfGauge, GAUGE_PATH); break;
    case StatusKind::CopyOfSound:
        said.text = FormatMessageText(MessageId::CopyOfSound, CUE_PATH);
        break;
    case StatusKind::NoAircraftFolder:
        // An empty folder means there is no path to name, so a message without one is used.
        said.text = folder.empty() ? FormatMessageText(MessageId::NoAircraftFolderHere) : FormatMessageText(MessageId::NoAircraftFolderThere, folder);
        break;
    case StatusKind::HasGauge:
        said.line = item.line;
        said.text = FormatMessageText(MessageId::HasGauge, WindowWords(item.section, item.sectionTitle), item.gaugeLine);
        break;
    case StatusKind::StartsClosed:
        // windowGiven keeps its default of false, so the advice still names the window to move the
        // gauge to.
        said.text = StartsClosedWords(item.section, item.sectionTitle, item.mainWindow, item.mainWindowTitle, face);
        break;
    case StatusKind::SkipsNumber:
        said.text = FormatMessageText(MessageId::SkipsNumber, WindowWords(item.section, item.sectionTitle));
        break;
    case StatusKind::Shares:
        said.text = FormatMessageText(MessageId::SharesPanelWithGauge, item.target, item.alias, WindowWords(item.section, item.sectionTitle));
        break;
    // Returns a finding of its own instead of filling said, because AliasTroubleFinding decides
    // whether the alias or its target is the file to name. Its kind is then overwritten, so that
    // the item's severity counts here as it does for the others.
    case StatusKind::AliasTrouble: {
        Finding trouble = AliasTroubleFinding(item.trouble);
        trouble.kind = item.severity;
        return trouble;
    }
    case StatusKind::OnlyVirtualCockpits:
        said.text = FormatMessageText(MessageId::StatusOnlyVirtualCockpits);
        break;
    case StatusKind::NameNotSpelled: said.text = UnspellableNameWords(); break;
    case StatusKind::ByteOrderMark: said.text = ByteOrderMarkWords(item.mark); break;
    case StatusKind::NoPanelHasGauge:
        said.text = FormatMessageText(MessageId::StatusNoPanelHasGauge);
        // Attached as a value and not written into the text, so each face can show it in its own
        // way.
        said.advice = Advice::AddGauge;
        break;
    case StatusKind::AllInPlace: said.text = FormatMessageText(MessageId::AllInPlace); break;
    }
    return said;
}
