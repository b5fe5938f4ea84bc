// The words of file problems: the table's for the refusals and the errors
// a pilot meets most, the platform's own for any other error code.
#include "setup/words/file_words.h"

#include "setup/words/message_text.h"

#include <windows.h>

#include <string>

// Turns a failed file action into a short phrase that fits inside a longer sentence.
// FileProblemWords answers a refusal it knows with that refusal's own sentence; for other problems
// it has ErrorWords put the error code into words and sets them in the sentence of the step that
// failed. ErrorWords takes the common codes from the message table and asks Windows about the
// rest, with the bare number as the last resort. No state is kept between calls, and the strings
// are in the ANSI code page, so one result can be a field of the next sentence.
std::string ErrorWords(unsigned long error)
{
    // Codes that come to the same thing for the user share a sentence: a missing file and a
    // missing folder both give "no such file or folder". These sentences follow the program's
    // language.
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return FormatMessageText(MessageId::NoSuchFileOrFolder);
    case ERROR_ACCESS_DENIED:
        return FormatMessageText(MessageId::ErrorAccessDenied);
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return FormatMessageText(MessageId::ErrorSharing);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return FormatMessageText(MessageId::ErrorDiskFull);
    case ERROR_WRITE_PROTECT:
        return FormatMessageText(MessageId::ErrorWriteProtect);
    // Other codes leave the switch and get the system's own text below.
    default:
        break;
    }
    // Starts empty, so that a code the system has no text for leaves nothing here and ends as a
    // number below; the call's return value is not looked at.
    char text[256] = "";
    // System texts can hold inserts such as %1, and no arguments are passed for them, so
    // IGNORE_INSERTS must stay: it keeps the call from looking for values that are not there.
    // Language 0 lets Windows choose the language, so these words can differ in language from the
    // sentence around them when the program's language was chosen by hand. The A form gives the
    // ANSI code page, as the table's narrowed texts have it.
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, text, sizeof text,
                   nullptr);
    std::string words = text;
    // System texts usually end in a full stop and a line break, which would split a sentence such
    // as "cannot replace it: %1" when more follows it. "The handle is invalid.\r\n" loses its last
    // three characters and becomes "The handle is invalid". The empty test comes first because
    // back() must not be called on an empty string.
    while (!words.empty() && (words.back() == '\n' || words.back() == '\r' || words.back() == ' ' || words.back() == '.'))
        words.pop_back();
    // Also reached when the text was nothing but the trimmed characters. Code 12345 without a text
    // gives "error 12345", so the caller has something to show after its colon.
    if (words.empty())
        words = FormatMessageText(MessageId::ErrorNumber, std::to_string(error));
    return words;
}

// Works from the refusal first and looks at the error code and the step only when no refusal named
// here applies. The order matters because the error field does not mean the same for every
// refusal.
std::string FileProblemWords(const FileProblem& problem)
{
    // None stands for no problem and gives no words, whatever the error and step fields hold. A
    // system error therefore has to arrive with another refusal value to be worded at all.
    if (problem.refusal == FileRefusal::None)
        return "";
    if (problem.refusal == FileRefusal::ReadOnly)
        return FormatMessageText(MessageId::ProblemReadOnly);
    if (problem.refusal == FileRefusal::IsFolder)
        return FormatMessageText(MessageId::ProblemIsFolder);
    if (problem.refusal == FileRefusal::NoSuchFolder)
        return FormatMessageText(MessageId::OutNoSuchFolder);
    if (problem.refusal == FileRefusal::AdminOnly)
        return FormatMessageText(MessageId::ProblemAdminOnly);
    // Here the error field carries the size limit in bytes, not a Windows error code, so it must
    // not reach ErrorWords. The division gives whole megabytes and drops the rest: 16777216 gives
    // "larger than the 16 MB it reads".
    if (problem.refusal == FileRefusal::TooLarge)
        return FormatMessageText(MessageId::ProblemTooLarge, std::to_string(problem.error / (1024 * 1024)));
    // From here on the error field is a Windows error code. It is worded once, and the step then
    // says what was being done: Backup with ERROR_DISK_FULL gives "cannot make a backup beside it:
    // the disk is full".
    const std::string why = ErrorWords(problem.error);
    switch (problem.step) {
    // Opening adds no words of its own, so the reason fits behind a caller's own opening, such as
    // the table's "cannot read it: %1".
    case FileStep::Open: return why;
    case FileStep::Backup: return FormatMessageText(MessageId::StepBackup, why);
    case FileStep::Scratch: return FormatMessageText(MessageId::StepScratch, why);
    case FileStep::Replace: return FormatMessageText(MessageId::StepReplace, why);
    case FileStep::Place: return FormatMessageText(MessageId::StepPlace, why);
    case FileStep::Delete: return FormatMessageText(MessageId::StepDelete, why);
    }
    // A step value that none of the cases names still gives the reason. The switch has no default,
    // so a compiler can warn when a new step lacks its case.
    return why;
}

std::string UnspellableNameWords()
{
    return FormatMessageText(MessageId::UnspellableName);
}
