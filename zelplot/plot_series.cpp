#include "zelplot/plot_series.h"

#include <utility>

#include "datafiles/comma_items.h"
#include "datafiles/optional_file.h"
#include "datafiles/user_data_file.h"
#include "toolkit/date_library.h"
#include "toolkit/number_text.h"
#include "toolkit/text_services.h"
#include "zelplot/error_locations.h"
#include "zelplot/series_range.h"

namespace zelplot {

std::string kilogram_value(const std::string& pounds) {
  std::string kg = toolkit::number_text(toolkit::val(pounds) / 2.2);
  toolkit::ROUND1(kg);
  return kg;
}

void limits_from_lines(const std::vector<std::string>& lines, PlotSeries& s) {
  const std::vector<std::string> items = datafiles::file_items(lines);
  for (std::size_t n = 1; n <= 8 && n <= items.size(); ++n) s.lmt[n] = items[n - 1];
  // The exercise limit is drawn below the axis, where exercise calories are plotted.
  if (items.size() >= 1 && toolkit::val(items[0]) > 0) s.lmt[1] = "-" + items[0];
}

void read_limits(toolkit::Context& tk, const std::string& username, PlotSeries& s) {
  for (int n = 1; n <= 8; ++n) s.lmt[n] = "0";
  std::vector<std::string> lines;
  if (!datafiles::read_optional_lines(tk, username + ".lmt", lines, loc::kReadLimits)) return;
  limits_from_lines(lines, s);
}

PlotRecord plot_record(toolkit::Context& tk, const datafiles::DailyRecord& r) {
  PlotRecord p;
  p.rdate = r.field[datafiles::kDate];
  toolkit::DATEFORM(tk, p.rdate, "mdy");
  p.rday = toolkit::DATESERIAL(p.rdate);
  p.wt = r.field[datafiles::kWeight];
  p.SumExCals = r.field[datafiles::kSumExCals];
  p.SumCals = r.field[datafiles::kSumCals];
  p.SumPro = r.field[datafiles::kSumPro];
  p.SumCrb = r.field[datafiles::kSumCrb];
  p.SumFat = r.field[datafiles::kSumFat];
  p.SumChl = r.field[datafiles::kSumChl];
  p.SumNa = r.field[datafiles::kSumNa];
  p.SumPot = r.field[datafiles::kSumPot];
  p.SumFib = r.field[datafiles::kSumFib];
  return p;
}

bool load_user_data(toolkit::Context& tk, const std::string& username, PlotSeries& s) {
  datafiles::UserData d;
  // Each record goes straight into the series: the split records are never all held at once.
  std::vector<PlotRecord> rec(1);
  if (!datafiles::for_each_record(tk, username, d,
                                  [&](const datafiles::DailyRecord& r) { rec.push_back(plot_record(tk, r)); },
                                  [&](std::size_t n) { rec.reserve(n + 1); }))
    return false;
  if (d.header.size() < 5) return false;
  s.initwt = d.initwt;
  s.goalwt = d.goalwt;
  s.goalcal = d.goalcal;
  s.rec = std::move(rec);
  s.nrecs = static_cast<int32_t>(s.rec.size() - 1);
  return true;
}

void build_plot_window(PlotSeries& s, int16_t kgflag) {
  s.nplot = s.nrecs < kPlotSlots ? s.nrecs : kPlotSlots;
  const int32_t first = s.nrecs - s.nplot;  // slot k holds record first + k
  for (int k = 1; k <= s.nplot; ++k) {
    const PlotRecord& r = s.rec[first + k];
    s.pdate[k] = r.rdate;
    s.pwt[k] = r.wt;
    s.pSumExCals[k] = r.SumExCals;
    s.pSumCals[k] = r.SumCals;
    s.pSumPro[k] = r.SumPro;
    s.pSumCrb[k] = r.SumCrb;
    s.pSumFat[k] = r.SumFat;
    s.pSumChl[k] = r.SumChl;
    s.pSumNa[k] = r.SumNa;
    s.pSumPot[k] = r.SumPot;
    s.pSumFib[k] = r.SumFib;
  }
  if (kgflag == 1 && s.nplot > 0) {
    s.goalwtkg = kilogram_value(s.goalwt);
    s.initwtkg = kilogram_value(s.initwt);
  }
  for (int k = 1; k <= s.nplot; ++k) {
    if (kgflag == 1) {
      s.pwtkg[k] = kilogram_value(s.pwt[k]);
      update_range(s.wt, k, toolkit::val(s.pwtkg[k]));
    } else {
      update_range(s.wt, k, toolkit::val(s.pwt[k]));
    }
    update_range(s.SumCals, k, toolkit::val(s.pSumCals[k]));
    update_range(s.SumExCals, k, toolkit::val(s.pSumExCals[k]));
    update_range(s.SumPro, k, toolkit::val(s.pSumPro[k]));
    update_range(s.SumCrb, k, toolkit::val(s.pSumCrb[k]));
    update_range(s.SumFat, k, toolkit::val(s.pSumFat[k]));
    update_range(s.SumChl, k, toolkit::val(s.pSumChl[k]));
    // Sodium and potassium sums may exceed what the charts' 16-bit scale holds.
    if (toolkit::val(s.pSumNa[k]) > 32767) s.pSumNa[k] = "32000";
    update_range(s.SumNa, k, toolkit::val(s.pSumNa[k]));
    if (toolkit::val(s.pSumPot[k]) > 32767) s.pSumPot[k] = "32000";
    update_range(s.SumPot, k, toolkit::val(s.pSumPot[k]));
    update_range(s.SumFib, k, toolkit::val(s.pSumFib[k]));
  }
}

}  // namespace zelplot
