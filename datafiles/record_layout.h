#pragma once
// The layout of a daily record: its fields, 1-based as the layout counts them, and the delimiter
// that introduces each.
#include <array>

namespace datafiles {

// Field numbers of a daily record, 1-based as the record's layout counts them.
enum RecordField : int {
  kDate = 1,
  kWeight = 2,
  kReserved3 = 3,
  kReserved4 = 4,
  kSumExCals = 5,
  kSumCals = 6,
  kSumPro = 7,
  kSumCrb = 8,
  kSumFat = 9,
  kSumChl = 10,
  kSumNa = 11,
  kSumPot = 12,
  kSumFib = 13,
};
constexpr int kRecordFields = 13;

// Slot k introduces field k; slot 14 ends the record.
constexpr std::array<unsigned char, 15> kRecordDelimiter = {0,   1,   3,   4,   20,  254, 127, 128,
                                                            129, 156, 157, 224, 225, 226, 2};

}  // namespace datafiles
