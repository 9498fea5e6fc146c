#include "zelplot/ascii_export.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "core/fatal_error.h"
#include "core/number_text.h"
#include "core/text_services.h"
#include "core/typed_path.h"
#include "platform/files.h"
#include "platform/lines.h"
#include "toolkit/context.h"
#include "toolkit/key_input.h"
#include "toolkit/progress_window.h"
#include "toolkit/refused_save.h"
#include "toolkit/screen_text.h"
#include "toolkit/window_stack.h"
#include "zelplot/error_locations.h"
#include "zelplot/screens.h"

namespace zelplot {

namespace {

constexpr int kIllegalFunctionCall = 5;

// Each exported value lies between these two delimiter codes, in column order.
struct Between {
  unsigned char open, close;
};
constexpr Between kColumns[] = {{1, 3},     {3, 4},     {254, 127}, {127, 128}, {128, 129}, {129, 156},
                                {156, 157}, {157, 224}, {224, 225}, {225, 226}, {226, 2}};
constexpr const char* kHeaders[] = {"Date",   "Weight", "SumExCals", "SumCals", "SumPro", "SumCrb",
                                    "SumFat", "SumChl", "SumNa",     "SumPot",  "SumFib"};

}  // namespace

std::string export_header_line() {
  std::string line;
  for (const char* h : kHeaders) line += std::string(h) + "\t";
  return line;
}

namespace {

// The date rewrite, appended to out: two digits at the end are the common case and need no val.
void append_export_date(std::string& out, std::string_view date) {
  const std::size_t n = date.size();
  const std::string_view last_two = n >= 2 ? date.substr(n - 2) : date;
  double day_or_year;
  if (last_two.size() == 2 && last_two[0] >= '0' && last_two[0] <= '9' && last_two[1] >= '0' &&
      last_two[1] <= '9')
    day_or_year = (last_two[0] - '0') * 10 + (last_two[1] - '0');
  else
    day_or_year = core::val(std::string(last_two));
  if (day_or_year > 31) {
    out += date;
    return;
  }
  out += n >= 5 ? date.substr(n - 5) : date;
  out += '/';
  out += date.substr(0, 2);
}

constexpr std::size_t kNone = std::string_view::npos;

// One pass over the record finds the first place of every delimiter; the eleven values follow,
// each with its tab. False when a column's delimiters are missing or out of order.
bool append_export_record(std::string& out, std::string_view record) {
  static const auto slot_of = [] {
    std::array<int8_t, 256> t{};
    t.fill(-1);
    for (int k = 0; k < 11; ++k) {
      t[kColumns[k].open] = static_cast<int8_t>(k);
    }
    t[2] = 11;  // the end of the record closes the last column
    t[4] = 12;  // the weight closes at the first reserved value
    return t;
  }();
  std::array<std::size_t, 13> first;  // first place of each column's opening code, then of 2 and 4
  first.fill(kNone);
  for (std::size_t i = 0; i < record.size(); ++i) {
    const int8_t k = slot_of[static_cast<unsigned char>(record[i])];
    if (k >= 0 && first[k] == kNone) first[k] = i;
  }
  const std::size_t mark = out.size();
  for (int k = 0; k < 11; ++k) {
    // Each column closes where the next one opens; the two reserved values lie between 4 and 254.
    const std::size_t open = first[k];
    const std::size_t close = first[k == 1 ? 12 : k + 1];
    if (open == kNone || close == kNone || close < open) {
      out.resize(mark);
      return false;
    }
    const std::string_view value = record.substr(open + 1, close - open - 1);
    if (k == 0)
      append_export_date(out, value);
    else
      out += value;
    out += '\t';
  }
  return true;
}

}  // namespace

std::string export_date(const std::string& date) {
  std::string out;
  append_export_date(out, date);
  return out;
}

std::string export_record_line(const std::string& record) {
  std::string line;
  if (!append_export_record(line, record)) throw core::FatalError(kIllegalFunctionCall, loc::kExportRecord);
  return line;
}

void ascii_export(toolkit::Context& tk, const std::string& username) {
  const std::string name = core::UCASE(username);
  std::string bytes;
  if (!platform::read_all(username + ".ZMR", bytes))
    throw core::FatalError(platform::error_number_for_errno(errno), loc::kExportRead);
  // The counter is only seen at the next wait, so it is written once, as the last record left it.
  auto show_count = [&](long long n) {
    if (n <= 0) return;
    toolkit::LOCATE(tk, 1, 1);
    toolkit::PRINT(tk, std::string(8, ' '));
    toolkit::LOCATE(tk, 1, 1);
    toolkit::PRINT(tk, core::number_text(n));
  };
  std::string out;
  out.reserve(bytes.size() + 128);
  long long n = 0;
  // A long export shows the bytes of the data file it has turned into lines; the clock is read
  // only every few thousand records, so a short one costs nothing.
  toolkit::ProgressWindow progress(tk, "Exporting", static_cast<double>(bytes.size()), toolkit::ProgressUnit::kBytes);
  platform::for_each_line(bytes, [&](std::string_view line) {
    if ((n & 4095) == 0) progress.done(static_cast<double>(line.data() - bytes.data()));
    if (n == 0) {
      out += export_header_line();
    } else if (!append_export_record(out, line)) {
      show_count(n - 1);
      throw core::FatalError(kIllegalFunctionCall, loc::kExportRecord);
    }
    out += "\r\n";
    ++n;
  });
  show_count(n - 1);
  progress.done(static_cast<double>(bytes.size()));
  std::string().swap(bytes);
  bool written = false;
  // A full or read-only disk keeps the export to try again once room is made.
  const bool tried = toolkit::save_keeping_edit(
      tk, [&] { written = platform::write_derived_file(username + ".TDF", out, loc::kExportWrite); });
  progress.close();

  toolkit::open_screen(tk, screens::kExportDone);
  // A read-only export is kept as it is, and the window says so rather than claim a new one.
  const char* outcome = written ? ".TDF has been created" : tried ? ".TDF is read-only" : ".TDF was not written";
  toolkit::WCENTER(tk, 3, " File " + name + outcome);
  // Where it went: the data folder, which the person may never have named.
  std::error_code ec;
  toolkit::WCENTER(tk, 4, "in " + core::shown_path(std::filesystem::current_path(ec).string(), 34));
  toolkit::hide_cursor_home(tk);
  toolkit::wait_ordinary_key(tk);
  toolkit::WCLOSE(tk);
  const int status = toolkit::ATTR(tk.fcolor[8], tk.bcolor[2]);
  toolkit::QPRINT(tk, 1, 1, std::string(8, ' '), status);
  toolkit::QPRINT(tk, 1, 1, name, status);
  toolkit::hide_cursor_home(tk);
}

}  // namespace zelplot
