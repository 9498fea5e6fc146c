#pragma once
// The one entry of every program of the system: the common options, the terminal check, orphaned
// temporary files, the terminal, the signals, and what is said on stderr once the terminal is back.
#include <functional>
#include <string>

#include "platform/picture_encoders.h"
#include "platform/program_start.h"

namespace toolkit {

struct Context;

// What a program's own hook made of one command-line argument.
enum class Argument {
  kTaken,    // the program keeps it
  kEndNow,   // it was answered on stdout: end with status 0
  kNotMine,  // an option here is an unknown option; any other word is ignored
};

struct Program {
  std::string name;   // "zmrecs": the prefix of every stderr line
  std::string usage;  // --help prints it; an unknown option prints it on stderr
  // Sees each argument but --help and -h before the common rule does; none: every option is unknown.
  std::function<Argument(const std::string&)> argument;
  // The run itself, on the terminal; its result is the exit status.
  std::function<int(Context&, platform::ProgramStarter&)> body;
  // Said when the body ends with a failure and left no note of its own (its next program did not start).
  std::string failure_note;
  // The first program of a session takes the folder's lock; every other one runs only with the lock
  // the session handed on to it.
  bool starts_session = false;
  // The encoders of kitty and sixel pictures, for a program that draws charts; none: charts as text.
  platform::PictureEncoders pictures;
};

// The refusal of a program of the system started without the hand-off file: the window that says
// it is called by ZELMARO, until a key, then a plain screen; the stderr note names the directory.
void called_by_refusal(Context& tk, const std::string& program);

// The refusal of a start in a folder that another session holds (or that cannot be locked): the
// message in one window until any key, then a plain screen; the stderr note names the directory.
void in_use_refusal(Context& tk, const std::string& program, const std::string& message);

// What a start did with a save a kill stopped half way, said once before the program's first screen.
void settled_step_notice(Context& tk, const std::string& message);

// The common options of argv (--help, which also names the data folder, --version with the build's
// commit, and -d DIR, whose folder goes to data_dir). Returns -1 when the program goes on, else the exit status it ends with (0 for --help
// and kEndNow, 2 for an unknown option or a -d without its folder, with the usage on stderr).
int parse_common_options(const Program& p, int argc, const char* const* argv, std::string* data_dir = nullptr);

// The whole process: parses the options, refuses a terminal that cannot show the screen, works in the
// data folder, takes the session's lock before any file is touched (or refuses), runs the body, gives
// the terminal back, prints the exit note, and ends by a noted signal.
int program_main(const Program& p, int argc, char** argv);

}  // namespace toolkit
