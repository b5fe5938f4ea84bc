// Where the console's words go: every line the console face prints, help,
// usage errors and findings alike, on stdout or stderr. The words are in
// the ANSI code page, as the words layer makes them; a console shows its own code
// page (850, 437), so to a console they go as UTF-16, and to a file or a
// pipe as the same bytes as ever, so that scripts read what they always read.
#pragma once

#include <cstdio>
#include <string>

// stream: stdout or stderr.
void ConsoleWrite(FILE* stream, const std::string& text);
// Words held as UTF-16 (the German ones, whose umlauts must show in any
// console): to a file or a pipe in the ANSI code page, as the rest.
void ConsoleWrite(FILE* stream, const std::wstring& text);
void ConsolePrintf(FILE* stream, const char* format, ...) __attribute__((format(printf, 2, 3)));
