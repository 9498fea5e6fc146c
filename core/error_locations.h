#pragma once
// Location numbers shown on the fatal error screen ("in line" ...): one per failing operation; the core's own.
//
// A number, once given, never changes or moves to another operation, so a number a user reports
// always leads to the same line of code. Thousands say where the operation lives:
//   1000-1999  core and toolkit (numbers 1100s, file rules 1200s, field and date code 1300s, windows 1400s)
//   2000-2999  data files (user data file 2100s, settings files 2200s, hand-off files 2300s, foods 2400s)
//   3000-3999  zelmaro start-up, sign-in, today's date, main menu, file check and leaving
//   4000-4999  zelmaro personal data, goals, listing and old-file conversion
//   5000-5999  zelplot start-up, plot series and charts
//   6000-6999  zelplot utilities
//   7000-7999  zmrecs daily records and file management
//   8000-8999  zmtally and zmfoods, the calorie counter and the food-table editor
// Each folder keeps its numbers in one registry (its error_locations.h; zelmaro's locations.h), and a
// test checks that no number is given twice.
// Add new operations at the end of their block; never reuse a retired number.
namespace core::loc {

// Numbers as text
constexpr int kNumberToText = 1101;  // a value with no digits (infinite or not a number)
constexpr int kRoundWhole = 1102;    // a value too large to be a whole number

// File rules
constexpr int kFileExistsOpen = 1201;    // opening or reading the file being tested
constexpr int kFileExistsDelete = 1202;  // deleting the empty file found by the test
constexpr int kKillFile = 1203;          // deleting a file that exists

}  // namespace core::loc
