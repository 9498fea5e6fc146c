/*
 * Writes a user's stored figures into one window, and an error code with its legend into two. The
 * listing takes the record from m.data and converts copies of its dates and weights, so the record
 * keeps its own text. The units setting is read afresh on each call into m.kgflag, and every
 * choice between metric and the stored units follows from it. The listing leaves its window on the
 * stack for the caller, while the error report waits for a key and takes down both of its own.
 */
#include "zelmaro/data_listing.h"

#include <cmath>
#include <string>

#include "core/date_library.h"
#include "core/number_text.h"
#include "core/text_services.h"
#include "datafiles/settings_files.h"
#include "core/date_library.h"
#include "datafiles/weight_rule.h"
#include "toolkit/date_form.h"
#include "toolkit/key_input.h"
#include "toolkit/screen_text.h"
#include "toolkit/window_stack.h"
#include "zelmaro/attribute_entry.h"
#include "zelmaro/screens.h"

namespace zelmaro {

using toolkit::ATTR;

namespace {

// Takes and gives text: "150" becomes 68.18 and is rounded in place to 68.2. An empty weight
// counts as 0.
std::string kilograms(const std::string& pounds) {
  std::string t = core::number_text(core::val(pounds) / 2.2);
  core::ROUND1(t);
  return t;
}

// 30 % of the calories at 9 calories a gram: a thirtieth, taken exactly, then its whole part.
long long fat_budget(const std::string& goalcal) {
  const double v = core::val(goalcal);
  // Written as a negated comparison so that a value that is not a number also ends here, and so
  // that the cast below stays within long long. In range, 1850 / 30 is 61.67 and gives 61.
  if (!(std::fabs(v) < 1e15)) return 0;
  return static_cast<long long>(std::floor(v / 30.0));
}

// A leading number over 12 cannot be a month, so "95/03/14" is taken as year first. "05/03/14" is
// ambiguous and stays as it is; an empty text reads as 0.
bool starts_with_year(const std::string& t) { return core::val(t.substr(0, 2)) > 12; }

}  // namespace

void SHOWDATA(Main& m) {
  toolkit::Context& tk = m.tk;
  const datafiles::UserData& d = m.data;
  std::string dtext = d.startdate;
  if (starts_with_year(dtext)) toolkit::DATEFORM(tk, dtext, "mdy");
  // The cleaning comes before both tests: " 95/03/14" has nine characters and starts with a blank
  // and a 9, so uncleaned it would pass neither.
  std::string latest = core::CLEANSTR(d.lastdate, 2);
  if (latest.size() == 8 && starts_with_year(latest)) toolkit::DATEFORM(tk, latest, "mdy");
  m.kgflag = datafiles::read_kgflag();
  const bool kg = m.kgflag == 1;

  toolkit::open_screen(tk, screens::kDataListing);
  toolkit::WPRINT(tk, 1, 3, "DATA STORED FOR " + m.username);
  toolkit::WPRINT(tk, 2, 5, "Frame    = " + d.framesize);
  toolkit::WPRINT(tk, 3, 5, "Activity = " + d.activity);
  toolkit::WPRINT(tk, 4, 5, kg ? "Weight   = " + kilograms(d.initwt) + " kg" : "Weight   = " + d.initwt + " lbs");
  toolkit::WPRINT(tk, 5, 5, "Date     = " + dtext);
  toolkit::WPRINT(tk, 6, 5, "Gender   = " + d.gender);
  toolkit::WPRINT(tk, 7, 5,
                  kg ? "Height   = " + centimetres_text(d.heighttext) + " cm" : "Height   = " + d.heighttext + " inches");
  // An impossible latest weight is no figure to convert: it is listed as it stands, marked.
  const std::string latest_weight = datafiles::impossible_weight_field(d.lastwt) ? core::CLEANSTR(d.lastwt, 2) + "!"
                                    : kg                                          ? kilograms(d.lastwt)
                                                                                  : d.lastwt;
  toolkit::WPRINT(tk, 11, 5, "Latest Weight = " + latest_weight + (kg ? " kg" : " lbs"));
  toolkit::WPRINT(tk, 12, 5, "Latest Date   = " + latest);
  toolkit::WPRINT(tk, 2, 32, "Your Weight Goal");
  toolkit::WPRINT(tk, 3, 32, kg ? "is " + kilograms(d.goalwt) + " kg" : "is " + d.goalwt + " lbs");
  toolkit::WPRINT(tk, 6, 32, "Your Nutritional");
  toolkit::WPRINT(tk, 7, 32, "Budget should be");
  toolkit::WPRINT(tk, 8, 32, "no more than " + d.goalcal);
  toolkit::WPRINT(tk, 9, 32, "calories and no");
  // number_text puts a blank before the figure, so the words before it end without one.
  toolkit::WPRINT(tk, 10, 32, "more than" + core::number_text(fat_budget(d.goalcal)) + " grams");
  toolkit::WPRINT(tk, 11, 32, "of fat per day");
  toolkit::WPRINT(tk, 16, 32, "You have" + core::number_text(static_cast<long long>(d.nrecs)) + " sets");
  toolkit::WPRINT(tk, 17, 32, "of daily weights");
  toolkit::WPRINT(tk, 18, 32, "and dates stored");
  toolkit::WPRINT(tk, 19, 32, "in your file");
}

void SHOWERRORS(toolkit::Context& tk, int16_t err) {
  toolkit::open_screen(tk, screens::kDataErrorReport);
  // The title goes in between the two opens, while the first window is still the newest. Each open
  // has its own WCLOSE after the key.
  toolkit::WCENTER(tk, 1, "DATA ERROR - # " + core::number_text(static_cast<long long>(err)));
  toolkit::open_screen(tk, screens::kDataErrorCodes);
  toolkit::wait_ordinary_key(tk);
  toolkit::WCLOSE(tk);
  toolkit::WCLOSE(tk);
}

}  // namespace zelmaro
