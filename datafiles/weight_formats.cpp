/*
 * Finds out what kind of weight export a path or text holds and passes it to the matching reader.
 * read_weights sends a folder to the Fitbit reader and looks at the first bytes of a plain file:
 * XML and JSON are streamed, anything else is loaded whole, under a size limit, and given to
 * parse_weights. That function tries the known CSV layouts before the general CSV reader. Failures
 * come back in the result's error text.
 */
#include "datafiles/weight_formats.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace datafiles {

namespace {

// Years of daily weights fit in a few hundred kilobytes; only the XML export, which is streamed,
// may be larger than this.
constexpr off_t kLargestFile = 64 * 1024 * 1024;

// The first character that is not a byte-order mark or a blank.
char first_mark(std::string_view text) {
  // Only this local view is shortened. Blank text gives '\0', which matches neither '<' nor '['
  // and so ends up with the CSV readers.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  const size_t at = text.find_first_not_of(" \t\r\n");
  return at == std::string_view::npos ? '\0' : text[at];
}

std::string whole_file(const std::string& path, off_t size, std::string& error, const ReadProgress& progress = {}) {
  // The size comes from the caller's stat, so an oversized file is refused before it is opened.
  if (size > kLargestFile) {
    error = "The file is too large for a weight history";
    return "";
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "The file cannot be read";
    return "";
  }
  return read_all(in, static_cast<double>(size), progress);
}

// Fitbit writes a file a month, weight-2017-03-01.json; a folder of them is read as one history.
WeightCsv read_fitbit_folder(const std::string& path) {
  WeightCsv out;
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  // With ec, a folder that cannot be opened gives an empty range instead of an exception, and ends
  // in the no-files error below.
  for (const auto& entry : std::filesystem::directory_iterator(path, ec)) {
    const std::string name = entry.path().filename().string();
    // "weight-" and ".json" take 12 characters, so a longer name has at least one between them.
    if (name.rfind("weight-", 0) == 0 && name.size() > 12 && name.substr(name.size() - 5) == ".json" &&
        entry.is_regular_file(ec))
      files.push_back(entry.path());
  }
  if (files.empty()) {
    out.error = "The folder holds no weight-*.json files";
    return out;
  }
  // Directory order is unspecified; sorting makes the result repeatable, and dated names fall in
  // date order.
  std::sort(files.begin(), files.end());
  Weighings found;
  for (const auto& file : files) {
    const std::string name = file.filename().string();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
      out.error = "The file cannot be read: " + name;
      return out;
    }
    const WeightCsv one = read_fitbit_json(in, name);
    // One bad file fails the whole folder; finish has not run yet, so no partial history is
    // returned.
    if (!one.error.empty()) {
      out.error = one.error;
      return out;
    }
    for (const CsvSkip& s : one.skipped) found.skip(s.line, s.reason);
    for (const CsvWeight& w : one.weights) found.add(w);
    out.merged += one.merged;
  }
  // Repeats inside single files are held apart here and added after finish, whose own count covers
  // days shared between files.
  const int merged_within = out.merged;
  found.finish(out);
  out.merged += merged_within;
  out.format = "Fitbit weight JSON";
  return out;
}

}  // namespace

WeightCsv parse_weights(std::string_view text, DateOrder order) {
  const char mark = first_mark(text);
  if (mark == '<') {
    std::istringstream in{std::string(text)};
    return read_apple_health(in);
  }
  if (mark == '[') return parse_fitbit_json(text);
  std::vector<CsvSkip> too_long;
  const std::vector<std::string_view> lines = text_lines(text, &too_long);
  // The first reader to recognise the lines wins, so their order matters.
  for (auto reader : {read_libra_csv, read_openscale_csv, read_google_fit_csv, read_withings_csv})
    if (std::optional<WeightCsv> found = reader(lines, order)) {
      if (found->weights.empty() && found->skipped.empty() && found->error.empty())
        found->error = "The file holds no weights";
      skip_overlong(found->skipped, too_long);
      return *found;
    }
  WeightCsv out = parse_weight_lines(lines, order);
  skip_overlong(out.skipped, too_long);
  return out;
}

WeightCsv read_weights(const std::string& path, const ReadProgress& progress, DateOrder order) {
  WeightCsv out;
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0) {
    out.error = "File not found";
    return out;
  }
  if (S_ISDIR(st.st_mode)) return read_fitbit_folder(path);
  // Checked before opening, because opening a named pipe could block.
  if (!S_ISREG(st.st_mode)) {
    out.error = "That is not a plain file";
    return out;
  }
  std::ifstream in(path, std::ios::binary);
  char start[64] = {};
  in.read(start, sizeof start);
  // A file under 64 bytes also fails this read, so only a count of zero from a non-empty file
  // means it is unreadable.
  if (!in && in.gcount() == 0 && st.st_size > 0) {
    out.error = "The file cannot be read";
    return out;
  }
  const char mark = first_mark(std::string_view(start, static_cast<size_t>(in.gcount())));
  if (mark == '<' || mark == '[') {
    // A short file leaves the fail bit set, and seekg does nothing until it is cleared.
    in.clear();
    in.seekg(0);
    if (mark == '[') return read_fitbit_json(in, "", progress, static_cast<double>(st.st_size));
    return read_apple_health(in, progress, static_cast<double>(st.st_size));
  }
  const std::string text = whole_file(path, st.st_size, out.error, progress);
  // The error is tested, not the text, since an empty file also gives empty text.
  if (!out.error.empty()) return out;
  return parse_weights(text, order);
}

}  // namespace datafiles
