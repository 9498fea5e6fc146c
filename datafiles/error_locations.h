#pragma once
// Location numbers of the data files' failing operations, in the 2000 block; never reused.
namespace datafiles::loc {

// The user data file and the daily records
constexpr int kReadHeader = 2101;     // reading the header of username + ".ZMR"
constexpr int kCountRecords = 2102;   // counting the records and taking the latest
constexpr int kReadAll = 2103;        // reading every record
constexpr int kCreateEmpty = 2104;    // writing a new user's empty data file
constexpr int kSaveOld = 2105;        // reading the old file and keeping it as temp.dat
constexpr int kSaveCopy = 2106;       // reading temp.dat back for the save
constexpr int kSaveNew = 2107;        // writing the new data file
constexpr int kReadDaily = 2108;      // reading the daily records of username + ".ZMR"
constexpr int kWriteDailyOld = 2109;  // reading the old daily file and keeping it as temp.dat
constexpr int kWriteDaily = 2110;     // writing the daily records

// The settings files
constexpr int kReadSettings = 2201;     // reading username + ".CFG"
constexpr int kWriteSettings = 2202;    // writing username + ".CFG"
constexpr int kWriteUnits = 2203;       // writing cgs.dat
constexpr int kReadMousePause = 2204;   // reading slomouse.dat
constexpr int kWriteMousePause = 2205;  // writing slomouse.dat

// The hand-off files
constexpr int kWriteHandoff = 2301;     // writing temp1.dat
constexpr int kAppendChoice = 2302;     // once adding the choice line to temp1.dat, now written with the file; kept taken
constexpr int kReadHandoff = 2303;      // reading temp1.dat
constexpr int kWriteNewUser = 2304;     // writing nuname.dat
constexpr int kReadNewUser = 2305;      // reading nuname.dat
constexpr int kReadScratchList = 2306;  // reading tempdat.dat

// The food table, the food diary and the daily limits
constexpr int kReadFoods = 2401;    // reading username + ".NDX"
constexpr int kWriteFoods = 2402;   // writing username + ".NDX"
constexpr int kReadDiary = 2411;    // reading username + ".CAL"
constexpr int kWriteDiary = 2412;   // writing username + ".CAL"
constexpr int kWriteDayFiles = 2413;  // writing username + ".ZMR" and ".CAL" as one step
constexpr int kReadLimits = 2421;   // reading username + ".LMT"
constexpr int kWriteLimits = 2422;  // writing username + ".LMT"
constexpr int kWriteLastPaths = 2431;  // writing username + ".PTH" (never shown: a refused write is passed over)

}  // namespace datafiles::loc
