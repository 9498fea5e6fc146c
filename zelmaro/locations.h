#pragma once
// Location numbers of the main program's failing operations, shown on the fatal error screen.
// Once given, a number never changes or moves to another operation.
namespace zelmaro::loc {

constexpr int kDemoRename = 3001;       // zelm.ndd renamed for the demonstration user
constexpr int kDemoRestore = 3002;      // zelm.ndx renamed back when the demonstration user leaves
constexpr int kDemoSeed = 3003;         // writing a file of the demonstration directory
constexpr int kDemoFoods = 3004;        // writing the demonstration user's food table
constexpr int kBackupCopy = 3101;       // the file check's backup copy
constexpr int kHeaderRead = 3102;       // the file check's reading of the header
constexpr int kConvertRead = 3201;      // reading the old file during a conversion
constexpr int kConvertWrite = 3202;     // writing the converted file
constexpr int kConvertRestore = 3203;   // copying the backup back after a failed conversion
constexpr int kSettingsWrite = 3301;    // creating a user's first settings file
constexpr int kHandoffWrite = 3302;     // writing the hand-off file
constexpr int kOutOfMemory = 3401;      // memory ran out anywhere in the run

}  // namespace zelmaro::loc
