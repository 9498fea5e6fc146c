#pragma once
// Starting another program of the system in place of this one.
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/session_lock.h"

namespace platform {

class ProgramStarter {
 public:
  virtual ~ProgramStarter() = default;
  // Whether the program the screens call `name` ("zelplot.exe") is installed beside this one.
  virtual bool exists(const std::string& name) = 0;
  // Ends this program and runs `name` in its place; returns only when it could not be started.
  virtual void start(const std::string& name) = 0;
  // The user signed in to this session, for the folder's lock note that a second start shows.
  virtual void note_session_user(const std::string& /*user*/) {}
};

// The executable's file name for a screen's program name: "ZELPLOT.EXE" -> "zelplot".
std::string executable_name(const std::string& name);

// The screen as a program left it, carried to the next one, which opens its windows over it as
// the PC's text screen stayed put from one program to the next.
constexpr const char* kScreenVariable = "ZELMARO_SCREEN";
std::string encode_screen(const Screen& screen);
bool decode_screen(const std::string& text, Screen& screen);
// Takes the screen a previous program handed over, if any, and forgets it.
void take_handed_over_screen(Screen& screen);

// Replaces the process with the sibling executable (found in this executable's directory).
class ExecStarter : public ProgramStarter {
 public:
  ExecStarter(Backend& backend, const Screen& screen) : backend_(backend), screen_(screen) {}
  bool exists(const std::string& name) override;
  void start(const std::string& name) override;
  void note_session_user(const std::string& user) override;
  // The directory the sibling programs are looked up in; defaults to this executable's own.
  std::string directory;
  // The session's lock, handed on to the program started; none: nothing is handed on.
  SessionLock* lock = nullptr;

 private:
  std::string path_of(const std::string& name);
  Backend& backend_;
  const Screen& screen_;
};

// For tests: remembers what would have been started and which programs are installed.
class RecordingStarter : public ProgramStarter {
 public:
  // Thrown by start(): the program's run ends there, as it would on a real start.
  struct Started {
    std::string name;
  };
  bool exists(const std::string& name) override;
  void start(const std::string& name) override;
  void note_session_user(const std::string& user) override { session_user = user; }
  std::vector<std::string> installed;  // executable names, e.g. "zelplot"
  std::vector<std::string> started;
  std::string session_user;
};

}  // namespace platform
