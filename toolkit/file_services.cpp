/*
 * Puts up the toolkit's notices about missing files, free memory and fatal errors, and builds the
 * texts they need. error_text supplies the wording for both the fatal error screen and the note
 * for standard error, and memory_figure shapes the number in the memory corner. The missing-file
 * window and the error screen wait in GETKEY, which also presents what was drawn; the memory
 * corner is drawn without waiting.
 */
#include "toolkit/file_services.h"

#include <cerrno>
#include <filesystem>
#include <map>

#include "core/number_text.h"
#include "platform/files.h"
#include "platform/memory.h"
#include "toolkit/context.h"
#include "toolkit/key_input.h"
#include "toolkit/screen_text.h"
#include "toolkit/window_stack.h"

namespace toolkit {

using core::FatalError;
using core::number_text;
using core::print_form;

// The corner has the ten columns 71 .. 80: bytes in print form while they fit, otherwise the
// figure in kilobytes or megabytes, marked K or M, so the number shown is always true.
std::string memory_figure(long long bytes) {
  // Eight digits are the limit because the print form adds a blank on either side, which makes ten
  // columns.
  if (bytes <= 99999999) return print_form(bytes);
  for (const char* unit : {"K", "M"}) {
    // The division drops the remainder: 100000000 becomes 97656 and is shown as " 97656K". If the
    // kilobytes still have more than eight digits, the second round divides once more and marks
    // the figure M.
    bytes /= 1024;
    if (bytes <= 99999999) return number_text(bytes) + unit;
  }
  return number_text(bytes / 1024) + "G";
}

void FILENOTFOUND(Context& tk, const std::string& name) {
  WOPEN(tk, 5, 20, 7, 40, ATTR(tk.fcolor[1], tk.bcolor[4]), 1, 1, 1);
  WCENTER(tk, 1, "File not Found...");
  WCENTER(tk, 2, name);
  WCENTER(tk, 4, "Please place file in current");
  WCENTER(tk, 5, "directory and try again.     ");
  std::string keychar, extchar;
  GETKEY(tk, keychar, extchar);
  // Each WOPEN needs its WCLOSE: closing brings back the cells under the window and the former
  // window level. Which key was pressed does not matter.
  WCLOSE(tk);
}

void SHOWMEMORY(Context& tk) {
  // A variable and not a literal, because FILEEXISTS takes the name by non-const reference.
  std::string marker = "memory.dat";
  int found = 0;
  FILEEXISTS(tk, marker, found);
  if (found != 1) return;
  COLOR(tk, tk.fcolor[1], tk.bcolor[4]);
  LOCATE(tk, 21, 71);
  PRINT(tk, "Available");
  LOCATE(tk, 22, 71);
  PRINT(tk, " Memory  ");
  LOCATE(tk, 23, 71);
  PRINT(tk, std::string(9, ' '));
  LOCATE(tk, 23, 71);
  PRINT(tk, memory_figure(platform::available_memory_bytes()));
  hide_cursor_home(tk);
}

// Unlisted numbers give an empty text and the callers deal with it: the note puts "Error" in its
// place, and the fatal error screen leaves its second row blank.
std::string error_text(int number) {
  static const std::map<int, const char*> kTexts = {
      {2, "Syntax error"},
      {3, "RETURN without GOSUB"},
      {4, "Out of data"},
      {5, "Illegal function call"},
      {6, "Overflow"},
      {7, "Not enough memory"},
      {9, "Subscript out of range"},
      {10, "Duplicate definition"},
      {11, "Division by zero"},
      {13, "Type mismatch"},
      {14, "Out of string space"},
      {15, "String too long"},
      {19, "No RESUME"},
      {20, "RESUME without error"},
      {24, "Device time-out"},
      {25, "Device fault"},
      {27, "Out of paper"},
      {50, "Field overflow"},
      {51, "Internal error"},
      {52, "Bad file number"},
      {53, "File not found"},
      {54, "Bad file mode"},
      {55, "File already open"},
      {57, "Device I/O error"},
      {58, "File already exists"},
      {61, "Disk full"},
      {62, "Input past end"},
      {63, "Bad record number"},
      {64, "Bad file name"},
      {67, "Too many files"},
      {68, "Device unavailable"},
      {69, "Communications buffer overflow"},
      {70, "Permission denied"},
      {71, "Disk not ready"},
      {72, "Disk media error"},
      {74, "Rename across disks"},
      {75, "Path/File access error"},
      {76, "Path not found"},
      {202, "Out of string temp space"},
      {203, "Mismatched common variables"},
      {204, "Mismatched program options"},
      {205, "Mismatched program revisions"},
      {206, "Invalid program file"},
      {242, "String/array memory corrupt"},
      {243, "CHAIN/RUN from .EXE file only"},
  };
  const auto it = kTexts.find(number);
  return it == kTexts.end() ? "" : it->second;
}

std::string fatal_error_note(const std::string& program, const FatalError& e) {
  // With an error code current_path reports failure by an empty path instead of throwing, so a
  // note can still be made when the directory is gone.
  std::error_code ec;
  const std::string dir = std::filesystem::current_path(ec).string();
  std::string text = error_text(e.number);
  if (text.empty()) text = "Error";
  std::string note = program + ": " + text + " (error " + std::to_string(e.number) + ")";
  if (!e.file.empty()) note += " " + e.action + " " + e.file;
  else note += " in line " + std::to_string(e.location);
  return note + " in " + dir;
}

void FATALERROR(Context& tk, const FatalError& e) {
  tk.screen.border = 0;
  CLS(tk);
  // This also sets the print position: the message below starts in row 1, column 1.
  hide_cursor_home(tk);
  PRINT(tk, "Error #");
  PRINT(tk, print_form(e.number));
  PRINT(tk, "in line");
  PRINT(tk, number_text(e.location));
  PRINT(tk, ".");
  LOCATE(tk, 2, 1);
  PRINT(tk, error_text(e.number));
  LOCATE(tk, 10, 1);
  PRINT(tk, "press any key to return");
  std::string keychar, extchar;
  GETKEY(tk, keychar, extchar);
}

}  // namespace toolkit
