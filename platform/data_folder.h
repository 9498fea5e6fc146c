#pragma once
// The folder every program of the system keeps its files in and works in.
#include <functional>
#include <string>

namespace platform {

// Names the folder, as -d does; the programs also hand their folder on to each other through it.
constexpr const char* kDataFolderVariable = "ZELMARO_DIR";

// The folder the person started zelmaro in, handed on to every program it starts: a relative path
// typed on a path line is taken from there, not from the data folder.
constexpr const char* kStartFolderVariable = "ZELMARO_START_DIR";
// That folder: the variable, else the current folder.
std::string start_folder();

// What the choice is made from.
struct DataFolderSources {
  std::string option;         // -d DIR, "" when not given
  std::string variable;       // ZELMARO_DIR, "" when unset
  std::string current;        // the current folder, absolute
  std::string home;           // HOME
  std::string xdg_data_home;  // XDG_DATA_HOME
  std::function<bool(const std::string&)> writable;
  std::function<bool(const std::string&, const std::string&)> same_folder;
};

struct DataFolder {
  std::string path;          // absolute
  bool made_on_first_use = false;  // the folder of the XDG data home, made when it is missing
};

// -d, else ZELMARO_DIR, else the current folder; but a home folder is kept tidy and an unwritable
// folder cannot keep anything, so there the XDG data folder is used instead.
DataFolder choose_data_folder(const DataFolderSources& s);
// The sources of this process: its environment and its current folder.
DataFolderSources data_folder_sources(const std::string& option);
// Works in the folder from now on and names it to the programs started (make: a folder made on first
// use is made when missing). Returns "" or why the folder cannot be used.
std::string enter_data_folder(const DataFolder& folder, bool make);

}  // namespace platform
