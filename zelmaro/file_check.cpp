#include "zelmaro/file_check.h"

#include "core/text_services.h"
#include "datafiles/handoff_files.h"
#include "datafiles/user_data_file.h"
#include "platform/files.h"
#include "platform/lines.h"
#include "toolkit/context.h"
#include "toolkit/file_services.h"
#include "toolkit/screen_text.h"
#include "toolkit/window_stack.h"
#include "zelmaro/locations.h"
#include "zelmaro/old_file_conversion.h"
#include "zelmaro/screens.h"

namespace zelmaro {

using namespace toolkit;
using namespace core;

namespace {

// Empties the personal texts only; what take_latest has put into the same UserData stays.
void clear_fields(datafiles::UserData& d) {
  for (std::string* f : {&d.framesize, &d.activity, &d.initwt, &d.startdate, &d.gender, &d.heighttext,
                         &d.goalwt, &d.goalcal})
    f->clear();
}

std::string first_line(const std::string& name, int location) {
  std::vector<std::string> lines;
  if (!platform::read_lines(name, lines)) throw FatalError(53, location);
  return lines.empty() ? std::string() : lines.front();
}

}  // namespace

void FILECHECK(Main& m) {
  Context& tk = m.tk;
  open_screen(tk, screens::kCheckingFiles);
  hide_cursor_home(tk);
  if (m.username.size() > 8) m.username.resize(8);
  const std::string data_file = m.username + ".zmr";
  const std::string backup = m.username + ".bak";
  std::string header;
  bool not_converted = false;
  datafiles::UserData& d = m.data;

  if (file_found(tk, data_file)) {
    WCLEAR(tk);
    WCENTER(tk, 2, "Backing up files...");
    // One pass over the bytes as read: the copy without blank lines, the header and the latest record.
    std::string bytes;
    if (!platform::read_all(data_file, bytes)) throw FatalError(53, loc::kBackupCopy);
    std::size_t line_count = 0;
    std::string_view last;
    // A file as the programs write it (no blank line, every line ended by CR LF) is its own copy,
    // written from the bytes as read: no second buffer of the file's size.
    bool own_copy = true;
    std::size_t expected_at = 0;
    platform::for_each_line(bytes, [&](std::string_view line) {
      if (line_count++ == 0) header.assign(line);
      last = line;
      const std::size_t at = static_cast<std::size_t>(line.data() - bytes.data());
      const std::size_t end = at + line.size();
      own_copy = own_copy && !line.empty() && at == expected_at && bytes.compare(end, 2, "\r\n") == 0;
      expected_at = end + 2;
    });
    own_copy = own_copy && expected_at == bytes.size();
    std::string copy;
    if (!own_copy) {
      copy.reserve(bytes.size() + bytes.size() / 32);
      platform::for_each_line(bytes, [&](std::string_view line) {
        if (line.empty()) return;
        copy.append(line);
        copy.append("\r\n");
      });
    }
    // A conversion rewrites the data file: one that may not be written is refused before the copy.
    if (header.size() > 3 && header.rfind("Z3.0", 0) != 0) platform::check_writable(data_file, loc::kConvertWrite);
    const bool backed_up = platform::write_scratch_file(backup, own_copy ? bytes : copy, loc::kBackupCopy);
    datafiles::take_latest(line_count, last, d);

    // The conversion works from the backup copy: without one of the person's own it is not started.
    if (backed_up && header.size() > 3 && header.rfind("Z3.0", 0) != 0) {
      CONVERTOLD(m);
      clear_fields(d);
      header = first_line(data_file, loc::kHeaderRead);
    }
    if (header.rfind("Z3.0", 0) != 0) not_converted = true;
    if (header.size() < 5) {
      d.revision = "Z3.0";
      clear_fields(d);
    } else if (!not_converted) {
      datafiles::apply_header_line(header, d);
    }
    d.header = header;
  }
  WCLOSE(tk);
}

void LEAVE(Main& m) {
  Context& tk = m.tk;
  datafiles::remove_scratch_files(m.username);
  m.username = UCASE(m.username);
  const std::string& name = m.username;
  // The name is upper-cased first so that "zelm" matches too. An existing zelm.ndd stops the
  // rename.
  if (name == "ZELM" && file_found(tk, "zelm.ndx") && !file_found(tk, "zelm.ndd")) {
    if (!platform::rename_file(platform::name_on_disk("zelm.ndx"), "ZELM.NDD"))
      throw FatalError(75, loc::kDemoRestore);
  }
  tk.screen.border = 0;
  COLOR(tk, 7, 0);
  CLS(tk);
}

}  // namespace zelmaro
