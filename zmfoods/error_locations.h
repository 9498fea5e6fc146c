#pragma once
// Location numbers of the food-table editor's own failing operations, in the 8000 block.
// A number, once given, never changes or moves to another operation.
namespace zmfoods::loc {

constexpr int kReadCsv = 8502;      // reading the comma-separated file of an import
constexpr int kWriteCsv = 8503;     // writing the table as a comma-separated file

}  // namespace zmfoods::loc
