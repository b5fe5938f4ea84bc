// Names a crash: an exception that no handler takes, in any thread of the
// process (DirectSound's mixer thread too, which is not ours), prints one
// line on stderr and ends the process at once, instead of leaving it to a
// debugger that may wait for ever.
#pragma once

// Installs the process's unhandled-exception filter. The line reads
//   PROGRAM: crashed: exception 0xC0000094 (integer divide by zero) at
//   0x00401234 in thread 1234 (module dsound.dll+0x1234)
// and the process ends with the exception code as its exit code (one whose
// low byte is 0 would read as success to a Unix parent, so it ends with
// 0xC0000001 instead). program is kept; it must outlive the process.
void CrashReportInstall(const char* program);

// What a program adds to the line about its own state (the case that was
// running, say), called with the exception after the line and before the
// end. It runs on the crashed thread of a damaged process: what it needs may
// be broken or locked, and the line is out before it starts.
void CrashReportThen(void (*notes)(const struct _EXCEPTION_RECORD& exception));

// The name an image's export directory gives itself, or null (a program's
// image has none, a damaged one names nothing). base is an image the loader
// mapped. It reads only the image, each address checked against it first,
// so it serves where the heap or the loader lock may be held.
const char* CrashReportImageName(const void* base);
