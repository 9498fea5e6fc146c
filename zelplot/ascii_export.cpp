#include "zelplot/ascii_export.h"

#include <cerrno>
#include <vector>

#include "platform/files.h"
#include "toolkit/fatal_error.h"
#include "toolkit/key_input.h"
#include "toolkit/number_text.h"
#include "toolkit/screen_text.h"
#include "toolkit/text_services.h"
#include "toolkit/window_stack.h"
#include "zelplot/error_locations.h"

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

std::string export_date(const std::string& date) {
  const std::size_t n = date.size();
  const std::string last_two = n >= 2 ? date.substr(n - 2) : date;
  if (toolkit::val(last_two) > 31) return date;
  const std::string last_five = n >= 5 ? date.substr(n - 5) : date;
  return last_five + "/" + date.substr(0, 2);
}

std::string export_record_line(const std::string& record) {
  std::string line;
  bool first = true;
  for (const Between& b : kColumns) {
    const std::size_t open = record.find(static_cast<char>(b.open));
    const std::size_t close = record.find(static_cast<char>(b.close));
    if (open == std::string::npos || close == std::string::npos || close < open)
      throw toolkit::FatalError(kIllegalFunctionCall, loc::kExportRecord);
    const std::string value = record.substr(open + 1, close - open - 1);
    line += (first ? export_date(value) : value) + "\t";
    first = false;
  }
  return line;
}

void ascii_export(toolkit::Context& tk, const std::string& username) {
  const std::string name = toolkit::UCASE(username);
  std::vector<std::string> lines;
  if (!platform::read_lines(username + ".ZMR", lines))
    throw toolkit::FatalError(platform::error_number_for_errno(errno), loc::kExportRead);
  std::vector<std::string> out;
  out.reserve(lines.size());
  for (std::size_t n = 0; n < lines.size(); ++n) {
    if (n == 0) {
      out.push_back(export_header_line());
      continue;
    }
    out.push_back(export_record_line(lines[n]));
    toolkit::LOCATE(tk, 1, 1);
    toolkit::PRINT(tk, std::string(8, ' '));
    toolkit::LOCATE(tk, 1, 1);
    toolkit::PRINT(tk, toolkit::number_text(static_cast<long long>(n)));
  }
  platform::write_file_safely(username + ".TDF", platform::crlf_lines(out), loc::kExportWrite);

  toolkit::WOPEN(tk, 5, 20, 7, 40, toolkit::ATTR(tk.fcolor[1], tk.bcolor[4]), 1, 1, 1);
  toolkit::WCENTER(tk, 3, " File " + name + ".TDF has been created");
  toolkit::WTITLE(tk, 5, "[ Press any key to exit ]");
  toolkit::hide_cursor_home(tk);
  toolkit::wait_ordinary_key(tk);
  toolkit::WCLOSE(tk);
  const int status = toolkit::ATTR(tk.fcolor[8], tk.bcolor[2]);
  toolkit::QPRINT(tk, 1, 1, std::string(8, ' '), status);
  toolkit::QPRINT(tk, 1, 1, name, status);
  toolkit::hide_cursor_home(tk);
}

}  // namespace zelplot
