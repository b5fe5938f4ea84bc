// panel_host.exe: loads an FS98 gauge module and plays the simulator's part
// for it along a trim timeline, printing what the module does.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "crash_report/crash_report.h"
#include "host/host_parts.h"
#include "host/panel_host.h"
#include "host/sound_watch.h"

namespace {

using host_parts::Format;

// These values are the process exit status that the usage text lists under "Exit status", so a
// changed number must be changed there as well.
enum ExitCode {
    EXIT_OK = 0,
    EXIT_MODULE_FAILED = 1,
    EXIT_BAD_ARGUMENT = 2,
    EXIT_NOT_A_MODULE = 3,
    EXIT_NO_SOUND_DEVICE = 4,
};

// A raw string: the quotes and the backslash in Sound\... stand as they are. It repeats by hand
// the options main parses and the values of ExitCode, so a change to either has to be carried over
// here.
const char usage[] = R"(Usage: panel_host [options] MODULE

Plays the flight simulator's panel system for one FS98 gauge module: loads
MODULE, stores the host's service table in its ImportTable, installs the
first gauge named in its Linkage, updates it once per timeline row with the
row's tick count (variable token 1) and trim (token 319), and kills it.
Before the first call it creates the simulator's main window, of class
"FS98MAIN", when there is a display.

Options:
  --timeline FILE  take the timeline from FILE, rows of "tick,trim" (numbers,
                   one update per row; a first line "tick,trim", blank lines
                   and lines starting with # are skipped). Without it, a
                   built-in pilot: at rest, the trim wheel rolled forward in
                   four steps of 500 a second apart, a pause, rolled back the
                   same way, then a fast roll of six steps of 450 on six
                   consecutive ticks and, later, back to neutral in one go;
                   one row per tick, 271 ticks (15 seconds).
  --fast           run the updates as fast as possible instead of at the
                   simulator's rate of 18.2 ticks per second.
  --folder DIR     run in DIR, the simulator's folder: modules open files such
                   as Sound\... relative to it. Default: the current folder.
  --verbose        print every routine call, service call and DirectSound call.
  --write-timeline FILE
                   write the timeline the run follows to FILE as "tick,trim"
                   rows (a picture of the run needs it), then run.
  --help           print this text.

Trace: "install", then one "fire" line per update in which the module
played a sound, with its tick and trim, then "kill", then a summary. The host
sees the module's sound through its import of DirectSoundCreate, which it
points at wrappers of the device and buffers: a firing is an update in which
the module calls IDirectSoundBuffer::Play. Before the kill it lets a playing
buffer finish.

When the module could not open a sound device (DirectSoundCreate failed, as
on a computer without one), nothing it does can sound: the run ends with a
line "no sound device: ..." after the summary, which counts the firings that
would have sounded, the updates in which the module opened a file through
mmioOpenA (its sound, which it reads to play it), and the exit status is 4.

The host checks every routine call: a routine that does not remove exactly
its own argument words from the stack, changes EBX, ESI, EDI or EBP, faults,
or calls a service the host does not offer (it offers 24, 25, 27, 28, 29, 31,
32, 33, 34, 38 and 40) is reported and ends the run.

Exit status:
  0  the run went through without an error
  1  the module misbehaved (the errors are printed)
  2  bad argument, unreadable timeline or folder
  3  the module is missing or is not a gauge module
  4  the run went through, but the module could not open a sound device, so
     none of its firings sounded (the last line says how many would have)
  an exception code such as 0xC0000005 (its low byte, 5, to a Unix shell):
     a crash in any thread, the module's or DirectSound's too, named in one
     line "panel_host: crashed: ..." on stderr
)";

// Hands back the code it was given, so that main can print the reason and leave in one return
// statement. Messages go to stderr and stay out of the trace on stdout.
int Refuse(int code, const std::string& message)
{
    fprintf(stderr, "panel_host: %s\n", message.c_str());
    return code;
}

// Also serves as the trace callback of the run, so the module's trace and main's own lines reach
// stdout in the order they happen.
void Print(const std::string& line)
{
    printf("%s\n", line.c_str());
    // Into a pipe or a file stdout is buffered by the block. Without the flush, a crash in the
    // module would take the last trace lines with it.
    fflush(stdout);
}

std::string FullPath(const std::string& file)
{
    char full[MAX_PATH];
    // On success n is the length without the final zero; for a buffer that is too small it is the
    // size needed, which is at least sizeof full. One comparison therefore tells the two apart,
    // and on failure (0) or an overlong path the name comes back unchanged.
    DWORD n = GetFullPathNameA(file.c_str(), sizeof full, full, nullptr);
    return n > 0 && n < sizeof full ? full : file;
}

// Needs at least one row, since it reads the first and the last tick.
std::string Summary(const PanelHost& host, const std::vector<TimelineRow>& rows)
{
    size_t updates = 0;
    // Counted from the calls made, not from the rows, so a run broken off in its third update
    // reads "3 of 271 updates".
    for (const RoutineCall& call : host.routines)
        updates += call.name == "GaugeUpdate";
    char text[512];
    snprintf(text, sizeof text,
             "summary: %zu of %zu updates (ticks %g to %g), %zu firing%s, %zu service calls, %zu errors; "
             "DirectSound: %s%d buffers created, %d devices and %d buffers left unreleased",
             updates, rows.size(), rows.front().tick, rows.back().tick, host.firings.size(),
             host.firings.size() == 1 ? "" : "s", host.services.size(),
             host.errors.size(), host.soundWatched ? "" : "not watched, ", host.buffersCreated, host.liveDevices,
             host.liveBuffers);
    return text;
}

// The last line of a run in which the module could not open a sound device,
// or "" when it could (or never tried).
std::string NoSoundDeviceLine(const PanelHost& host)
{
    const SoundCall* failed = nullptr;
    // Stops at the first failed call, whose result and routine the message names. FAILED tests the
    // sign of the HRESULT: 0x80004005 counts as failed, 0 and 1 do not.
    for (const SoundCall& call : host.sounds)
        if (call.op == SoundOp::DirectSoundCreate && FAILED(static_cast<HRESULT>(call.result))) {
            failed = &call;
            break;
        }
    if (failed == nullptr)
        return "";
    // The updates that opened a file: one firing each, however many files.
    size_t wouldHave = 0;
    // Negative update numbers are skipped below, so -1 equals no counted update and the first
    // successful open always counts.
    int lastUpdate = -1;
    std::string file, failedFile;
    for (const FileOpen& open : host.fileOpens) {
        if (open.update < 0)
            continue;
        // A failed open neither counts nor moves lastUpdate. Its name is kept for the message used
        // when no update opened any file.
        if (!open.opened) {
            if (failedFile.empty())
                failedFile = open.name;
            continue;
        }
        if (file.empty())
            file = open.name;
        // Compares with the previous counted open only, so it relies on the opens of one update
        // standing together: updates 4, 4, 9 give 2.
        if (open.update != lastUpdate)
            ++wouldHave;
        lastUpdate = open.update;
    }
    std::string text = Format("no sound device: the module could not open one (DirectSoundCreate -> 0x%08X in %s), "
                              "so it played nothing; ",
                              failed->result, failed->routine.c_str());
    if (wouldHave > 0)
        text += Format("%zu firing%s would have sounded (the update%s that opened %s to play it)", wouldHave,
                       wouldHave == 1 ? "" : "s", wouldHave == 1 ? "" : "s", file.c_str());
    else if (!failedFile.empty())
        text += "and no update opened a sound file (" + failedFile + " did not open)";
    else
        text += "and no update opened a file through mmioOpenA, so the host cannot tell which would have";
    return text;
}

// Both operands volatile: the compiler may not see the fault coming and drop it.
DWORD WINAPI DivideByZero(void*)
{
    volatile int one = 1, zero = 0;
    // An integer division by zero raises a processor exception on x86, where a floating-point one
    // would by default just give a value.
    return one / zero;
}

// For the tests of the crash report, and not in --help: a thread of ours
// divides by zero while the main thread waits for it.
int CrashInThread()
{
    HANDLE thread = CreateThread(nullptr, 0, DivideByZero, nullptr, 0, nullptr);
    // Without this wait main could return, and so end the process, before the thread reaches its
    // division.
    WaitForSingleObject(thread, INFINITE);
    return EXIT_OK;  // not reached: the crash ends the process
}

}  // namespace

int main(int argc, char** argv)
{
    // Comes before the arguments are read, because --crash-in-thread crashes from inside the loop
    // below and needs the report in place.
    CrashReportInstall("panel_host");
    std::string modulePath, timelinePath, folder, writeTimelinePath;
    RunOptions options;
    options.realTime = true;
    options.trace = Print;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the word after an option and moves i past it, so the loop does not read it again
        // as an option or the module. The word is taken whatever it looks like: "--timeline
        // --fast" names a file "--fast".
        auto value = [&](std::string& out) {
            if (i + 1 >= argc)
                return false;
            out = argv[++i];
            return true;
        };
        if (arg == "--help" || arg == "-h" || arg == "/?") {
            // Acts as soon as it is met, so no module is needed, but a bad argument standing
            // before it is refused first.
            fputs(usage, stdout);
            return EXIT_OK;
        } else if (arg == "--crash-in-thread") {
            return CrashInThread();
        } else if (arg == "--fast") {
            options.realTime = false;
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else if (arg == "--timeline") {
            if (!value(timelinePath))
                return Refuse(EXIT_BAD_ARGUMENT, "--timeline needs a file (see --help)");
        } else if (arg == "--write-timeline") {
            if (!value(writeTimelinePath))
                return Refuse(EXIT_BAD_ARGUMENT, "--write-timeline needs a file (see --help)");
        } else if (arg == "--folder") {
            if (!value(folder))
                return Refuse(EXIT_BAD_ARGUMENT, "--folder needs a folder (see --help)");
        } else if (arg.size() > 1 && arg[0] == '-') {
            // A lone "-" does not get here: the size test lets it pass as a module name.
            return Refuse(EXIT_BAD_ARGUMENT, "unknown option \"" + arg + "\" (see --help)");
        } else if (!modulePath.empty()) {
            return Refuse(EXIT_BAD_ARGUMENT, "one module only: \"" + modulePath + "\" and \"" + arg + "\" (see --help)");
        } else {
            modulePath = arg;
        }
    }
    if (modulePath.empty())
        return Refuse(EXIT_BAD_ARGUMENT, "no module given (see --help)");

    std::vector<TimelineRow> rows = DefaultTimeline();
    std::string error;
    if (!timelinePath.empty() && !ReadTimeline(timelinePath, rows, error))
        return Refuse(EXIT_BAD_ARGUMENT, error);

    // Follows the reading of --timeline, because "w" empties the file: the same name given to both
    // options is read before it is overwritten.
    if (!writeTimelinePath.empty()) {
        FILE* out = fopen(writeTimelinePath.c_str(), "w");
        if (out == nullptr)
            return Refuse(EXIT_BAD_ARGUMENT, "cannot write the timeline to \"" + writeTimelinePath + "\"");
        fprintf(out, "tick,trim\n");
        // Seventeen significant digits bring any double back unchanged when the file is read
        // again; 0.1 is written as 0.10000000000000001.
        for (const TimelineRow& row : rows)
            fprintf(out, "%.17g,%.17g\n", row.tick, row.trim);
        fclose(out);
    }

    // Paths given on the command line are taken from where the user stands.
    modulePath = FullPath(modulePath);
    // modulePath must be absolute by now, as a relative one would be looked up in the new folder
    // from here on. The timeline files have been dealt with already for the same reason.
    if (!folder.empty() && !SetCurrentDirectoryA(folder.c_str()))
        return Refuse(EXIT_BAD_ARGUMENT, "cannot enter the folder \"" + folder + "\"");
    std::string here = FullPath(".");
    DWORD sound = GetFileAttributesA("Sound");
    // INVALID_FILE_ATTRIBUTES has all bits set, the directory bit too, so it must be ruled out
    // before that bit is tested. A missing Sound folder is only mentioned; the run goes on.
    Print("folder: " + here +
          (sound != INVALID_FILE_ATTRIBUTES && (sound & FILE_ATTRIBUTE_DIRECTORY) ? "" : " (it has no Sound folder)"));
    PanelHost host;
    if (!host.Load(modulePath))
        return Refuse(EXIT_NOT_A_MODULE, host.loadError);
    // Done before Run, since the window has to exist when the module's first routine is called.
    // Having no display is not an error.
    if (!HostCreateMainWindow())
        Print("window: no display, so no FS98MAIN window");
    char loaded[512];
    snprintf(loaded, sizeof loaded, "module: %s (ImportTable word 0 0x%X, Linkage word 0 0x%X, %zu gauge%s, header word 0 %u)",
             host.path.c_str(), host.importTable[0], host.linkage[0], host.gauges.size(),
             host.gauges.size() == 1 ? "" : "s", host.gauge[0]);
    Print(loaded);
    if (!host.soundWatched)
        Print("sound: the module does not import DirectSoundCreate, so its firings are not seen");
    // Has to come before Run: NoSoundDeviceLine works from the file opens recorded while the
    // updates run.
    SoundWatchFileOpens(host.module);

    // A failed run does not return here, so its notes, summary and errors are still printed and
    // the module is still unloaded.
    bool ok = host.Run(rows, options);
    for (const std::string& note : host.notes)
        Print("note: " + note);
    Print(Summary(host, rows));
    // The text doubles as the flag for the exit status: empty means no device failure to report.
    const std::string noDevice = NoSoundDeviceLine(host);
    if (!noDevice.empty())
        Print(noDevice);
    for (const std::string& e : host.errors)
        fprintf(stderr, "panel_host: error: %s\n", e.c_str());
    host.Unload();
    HostDestroyMainWindow();
    // A module error outranks a missing sound device: a run with both ends with 1, and 4 is left
    // for runs that otherwise went through.
    return !ok ? EXIT_MODULE_FAILED : !noDevice.empty() ? EXIT_NO_SOUND_DEVICE : EXIT_OK;
}
