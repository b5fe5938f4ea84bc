// What a command says, line by line, kept in order: the console prints each
// line to stdout or stderr, the window adds it to its log.
#pragma once

#include <string>
#include <vector>

struct SaidLine {
    bool problem;  // a refusal or warning: the console's stderr
    std::string text;
};

struct Said {
    std::vector<SaidLine> lines;
    void Out(const std::string& text) { lines.push_back({false, text}); }
    void Err(const std::string& text) { lines.push_back({true, text}); }
};
