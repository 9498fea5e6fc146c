#pragma once
// The exports of other weight programs, each told from its content, never its name: one reader each,
// and one entry that finds which reader a file needs.
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "datafiles/read_progress.h"
#include "datafiles/weight_csv.h"

namespace datafiles {

// The CSV layouts: each gives no value when the lines are not of its kind.
std::optional<WeightCsv> read_openscale_csv(const std::vector<std::string_view>& lines, DateOrder order);
std::optional<WeightCsv> read_withings_csv(const std::vector<std::string_view>& lines, DateOrder order);
std::optional<WeightCsv> read_google_fit_csv(const std::vector<std::string_view>& lines, DateOrder order);
std::optional<WeightCsv> read_libra_csv(const std::vector<std::string_view>& lines, DateOrder order);

// Fitbit's weight export: a JSON array of weighings in a unit it does not name. `source` names the
// file in skip reasons when a folder of them is read.
WeightCsv parse_fitbit_json(std::string_view text, const std::string& source = "");
// The same read from a stream a piece at a time, so any size of file needs the same memory;
// `progress`, when given, hears the bytes read of `total`.
WeightCsv read_fitbit_json(std::istream& in, const std::string& source = "", const ReadProgress& progress = {},
                           double total = 0);
// Apple Health's export.xml, read a piece at a time so any size of export needs the same memory;
// its document type declaration is passed over, never fetched or expanded. `progress`, when given,
// hears the bytes read of `total`.
WeightCsv read_apple_health(std::istream& in, const ReadProgress& progress = {}, double total = 0);

// A file's text, of whichever kind it is; `order` is the dates' order once the person has said it.
WeightCsv parse_weights(std::string_view text, DateOrder order = DateOrder::kUndecided);
// A file or a folder at any path (the person chose it); a folder is read as Fitbit's weight-*.json files.
// `progress` hears a file's bytes as they are read (a folder's files are small and go unreported).
WeightCsv read_weights(const std::string& path, const ReadProgress& progress = {},
                       DateOrder order = DateOrder::kUndecided);

}  // namespace datafiles
