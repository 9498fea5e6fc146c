#pragma once
// Choice E of the utilities: the daily records as a tab-separated text file, username + ".TDF".
#include <string>

#include "toolkit/context_fwd.h"

namespace zelplot {

// "Date<tab>Weight<tab>...SumFib<tab>": every header followed by a tab.
std::string export_header_line();

// The eleven exported values of one daily record, each followed by a tab, the date as mm/dd/yy.
// A record lacking a delimiter, or with two out of order, is a fatal error (Illegal function call).
std::string export_record_line(const std::string& record);

// mm/dd/yy of a date stored as yy/mm/dd (its last two characters at most 31); any other text as is.
std::string export_date(const std::string& date);

// Writes username + ".TDF" from username + ".ZMR" with the record counter on row 1, says so in a
// window until a key, and puts the user name back in the status field. The file is written whole
// or not at all: a missing data file or a faulty record is a fatal error and leaves any earlier
// .TDF as it was.
void ascii_export(toolkit::Context& tk, const std::string& username);

}  // namespace zelplot
