#pragma once
// A save that changes several of a person's files as one step: after a kill, a crash or a power cut
// the files are all new or all old, never some of each. An intent file names the new versions, each
// written and synced beside its file; they are then renamed into place and the intent file removed.
// A start that finds an intent file finishes the step or undoes it before anything reads the files.
#include <string>
#include <vector>

#include "platform/files.h"

namespace platform {

// Intent files carry this prefix and a random ending, so nothing another user puts in a shared
// folder can hold their name; only the user's own are ever read.
constexpr const char* kIntentPrefix = ".zelmaro-step-";

struct StepFile {
  std::string name;   // a person's file, as write_file_safely takes it
  std::string bytes;  // its new version
};

// Writes every file or none. Refusals (a read-only file, another user's link) come before anything
// is written. A failure before the first rename undoes the step and throws FileError with location;
// once a file has been renamed, the others follow, or the intent file stays for the next start.
// Counts, for the test hook, one write for the intent file and one for each file.
void write_files_as_one_step(const std::vector<StepFile>& files, int location, WriteFaults* faults = nullptr);

// What a start found of a step a kill interrupted.
struct SettledStep {
  bool completed = false;           // the new versions were put in place; else the old ones were kept
  std::vector<std::string> files;   // the files of the step, as they stand in the folder
};

// Finishes or undoes every step of the user running the program found in dir ("" for the current
// folder): finished when every new version is there whole (or already in place), else undone.
std::vector<SettledStep> settle_interrupted_steps(const std::string& dir = "");

// "The last save of ANNE.ZMR and ANNE.CAL was finished." or "... was undone: both files are as
// before it."
std::string settled_step_message(const SettledStep& s);

}  // namespace platform
