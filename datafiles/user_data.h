#pragma once
// The personal fields of a user's data file header and what is derived from its records.
// Shared by the main program's screens and the data-file readers and writers.
#include <string>

namespace datafiles {

struct UserData {
  std::string revision;  // "Z3.0" for the current layout
  std::string framesize;
  std::string activity;
  std::string initwt;
  std::string startdate;  // yy/mm/dd in the file
  std::string gender;
  std::string heighttext;
  std::string goalwt;
  std::string goalcal;
  int nrecs = 0;
  std::string lastdate;
  std::string lastwt;
};

}  // namespace datafiles
