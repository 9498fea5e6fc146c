#pragma once
// The run-wide variables of the main program, one struct passed by reference to every screen.
#include <cstdint>
#include <string>

#include "datafiles/background_schemes.h"
#include "datafiles/user_data.h"
#include "platform/program_start.h"
#include "toolkit/context_fwd.h"

namespace zelmaro {

struct Main {
  Main(toolkit::Context& tk_, platform::ProgramStarter& starter_) : tk(tk_), starter(starter_) {}

  toolkit::Context& tk;
  platform::ProgramStarter& starter;

  std::string username;
  int16_t backdrop = 0;
  std::string display;
  std::string printer = "NONE";
  std::string today;        // mm/dd/yy
  std::string version = "3.03c";
  std::string returncode = "0";
  int16_t lastchoice = 0;
  int16_t nographics = 0;
  int16_t namegiven = 0;
  int16_t kgflag = 0;       // 1 when weights are shown in kilograms
  std::string reserved;     // line 6 of the hand-off file, passed through
  bool first_run_offered = false;  // a new user's sequence of personal data runs once a run

  datafiles::StripeColours stripes;  // the last monochrome stripe colours of this run
  datafiles::UserData data;  // the signed-in user's personal fields, in memory for the whole run
};

}  // namespace zelmaro
