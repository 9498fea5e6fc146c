#pragma once
// The conversion of a data file of an older revision to the current layout.
#include <string>
#include <vector>

#include "zelmaro/main_state.h"

namespace zelmaro {

// Asks which older revision the data file has and rewrites it in the current layout from the backup.
void CONVERTOLD(Main& m);

// The converted lines of an old file's items; sets failed when the records do not fit the revision.
// Throws FatalError (input past end) when the items end inside the header or a record.
std::vector<std::string> convert_items(Main& m, const std::vector<std::string>& items, int revision,
                                       bool& failed);

}  // namespace zelmaro
