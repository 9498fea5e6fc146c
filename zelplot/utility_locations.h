#pragma once
// Location numbers of the utilities' failing operations, in the graphs program's 6000 block.
// A number, once given, never changes or moves to another operation.
namespace zelplot::loc {

constexpr int kReadUserList = 6001;     // reading zmrdir.dat
constexpr int kWriteUserList = 6002;    // writing zmrdir.dat
constexpr int kWriteOwnFiles = 6003;    // writing userdat.dat
constexpr int kReadBackupList = 6004;   // reading zmraddl.dat for a rename
constexpr int kRenameUser = 6005;       // renaming one of the user's files
constexpr int kCreateUser = 6006;       // writing a new user's data file
constexpr int kListDirectory = 6007;    // listing the current directory

}  // namespace zelplot::loc
