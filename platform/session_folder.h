#pragma once
// The session's own folder for the hand-off set (temp1.dat, nuname.dat, zmrdir.dat, zmraddl.dat,
// userdat.dat, tempdat.dat and the outside programs' scratch files), which only the programs of one
// session read: made with mode 0700 under a random name, so nothing another user puts in a shared
// data folder can stand in their way, and handed from program to program in the environment.
#include <string>

namespace platform {

constexpr const char* kSessionVariable = "ZELMARO_SESSION_DIR";
constexpr const char* kSessionPrefix = ".zelmaro-session-";

// Whether name (without a folder part, any case) is one of the hand-off set.
bool handoff_name(const std::string& name);
// Where a file of that name lives: inside the session's folder for the hand-off set while there is
// one, else the name itself (the data folder).
std::string session_path(const std::string& name);

// The first program of a session: removes the folders that ended sessions of this user left in the
// data folder, makes a new one and puts it in the environment for the programs it starts. False,
// with the hand-off set left in the data folder, when the folder cannot be made.
bool begin_session_folder();
// A program started by the session: the folder the environment names, when it is a folder of the
// user's own that no one else may enter; false otherwise.
bool adopt_session_folder();
// The session is over: the folder goes with its files.
void end_session_folder();
// The folder in use ("" for none); tests set it directly.
const std::string& session_folder();
void use_session_folder(const std::string& dir);

}  // namespace platform
