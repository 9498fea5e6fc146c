#pragma once
// The run-wide variables of the daily-records program, one struct passed by reference to every screen.
#include <cstdint>
#include <string>
#include <vector>

#include "datafiles/edited_records.h"
#include "datafiles/handoff_files.h"
#include "platform/program_start.h"
#include "toolkit/context_fwd.h"

namespace zmrecs {

struct Recs {
  Recs(toolkit::Context& tk_, platform::ProgramStarter& starter_) : tk(tk_), starter(starter_) {}

  toolkit::Context& tk;
  platform::ProgramStarter& starter;

  // From temp1.dat; today may change (choice C of file management) and is handed back.
  datafiles::Handoff handoff;
  int16_t kgflag = 0;  // 1 when weights are shown in kilograms

  // The signed-in user's header and days in date order: the file as read, with the days changed since.
  datafiles::EditedRecords days;

  // Where the print spooler is looked for; the first that can be run is used.
  std::vector<std::string> lp_paths{"/usr/bin/lp", "/bin/lp", "/usr/local/bin/lp"};
};

}  // namespace zmrecs
