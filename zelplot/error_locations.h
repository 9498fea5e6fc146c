#pragma once
// Location numbers of the graphs program's failing operations, in its 5000 and 6000 blocks.
// A number, once given, never changes or moves to another operation.
namespace zelplot::loc {

constexpr int kReadLimits = 5001;      // reading username + ".lmt"
constexpr int kReadWeekly = 5002;      // reading username + ".WDF"
constexpr int kDeleteWeekly = 5003;    // deleting a weekly data file cut short by a line "OR"
constexpr int kWriteWeekly = 5004;     // writing username + ".WDF" anew
constexpr int kRangeOverflow = 5005;   // a daily value too large for its 16-bit range
constexpr int kWeeklyOverflow = 5006;  // a weekly weight too large for its 16-bit range
constexpr int kOutOfMemory = 5007;     // memory ran out anywhere in the run
constexpr int kChartOverflow = 5008;   // a chart's axis value too large for its 16-bit variable
constexpr int kWriteChartPng = 5009;   // writing a chart's picture on F2

// The text-mode chart.
constexpr int kTextChartRange = 5101;  // a chart end too large for 16 bits
constexpr int kWriteChartText = 5102;  // writing a chart's text on F2

// The utilities.
constexpr int kReadUserList = 6001;     // reading zmrdir.dat
constexpr int kWriteUserList = 6002;    // writing zmrdir.dat
constexpr int kWriteOwnFiles = 6003;    // writing userdat.dat
constexpr int kReadBackupList = 6004;   // reading zmraddl.dat for a rename
constexpr int kRenameUser = 6005;       // renaming one of the user's files
constexpr int kCreateUser = 6006;       // writing a new user's data file
constexpr int kListDirectory = 6007;    // listing the current directory

// Backup to a drive and the ASCII export.
constexpr int kWriteBackupList = 6801;  // writing zmraddl.dat
constexpr int kBackupCopy = 6802;       // reading or writing a file being backed up
constexpr int kExportRead = 6803;       // reading username + ".ZMR" for the export
constexpr int kExportRecord = 6804;     // a daily record without its delimiters in order
constexpr int kExportWrite = 6805;      // writing username + ".TDF"
constexpr int kReadUserFiles = 6806;    // reading userdat.dat for the backup list

}  // namespace zelplot::loc
