// Files and folders worded: why one cannot be read, written or replaced,
// the platform's reason for an error code, a name this PC cannot spell.
#pragma once

#include "setup/work/file_replace.h"

#include <string>

// "it is read-only", "cannot make a backup beside it: the disk is full".
std::string FileProblemWords(const FileProblem& problem);
// The platform's reason for an error code, in a few words.
std::string ErrorWords(unsigned long error);
// What is said of a name this PC cannot spell (folder_list.h), after "NAME: ".
std::string UnspellableNameWords();
