/*
 * Checks the tab-separated export at two levels. The first tests call the pure text functions with
 * single records and dates, and need neither files nor a screen. The fixture tests then run the
 * whole export in a scratch directory with scripted keys, comparing the file's bytes and what the
 * screen showed. A key has to be queued before each export that reaches its closing window,
 * because that window waits for one.
 */
#include "zelplot/ascii_export.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include <string>

#include "core/fatal_error.h"
#include "core/typed_path.h"
#include "platform/headless_backend.h"
#include "tests/support/headless_rig.h"
#include "tests/support/scratch_dir.h"
#include "zelplot/plot_test_support.h"

namespace zelplot {
namespace {

using zelplot_testing::on_disk;
using zelplot_testing::put;
using zelplot_testing::rec;
using zelplot_testing::slurp;

const std::string kHeader =
    "Date\tWeight\tSumExCals\tSumCals\tSumPro\tSumCrb\tSumFat\tSumChl\tSumNa\tSumPot\tSumFib\t\r\n";
// Stands for the first line of a data file, which the export replaces with the header without
// reading its fields.
const std::string kPersonal = "Z3.0,M,C,190,95/01/15,M,70,160, 2100\r\n";

TEST(AsciiExport, RecordsBecomeTabSeparatedLinesByteForByte) {
  // In the last case the weight closes at \x04 and the next column opens only at \xfe, so X and Y,
  // on either side of \x14, fall outside every column.
  struct Case {
    const char* what;
    std::string record;
    std::string line;
  } cases[] = {
      {"the full record", rec("95/03/07", "150.5", {"200", "1500", "60", "180", "45", "210", "2400", "3000", "25"}),
       "03/07/95\t150.5\t200\t1500\t60\t180\t45\t210\t2400\t3000\t25\t"},
      {"empty values are empty columns", rec("95/03/08", "", {"", "1500"}),
       "03/08/95\t\t\t1500\t\t\t\t\t\t\t\t"},
      {"values exactly as stored", rec("95/03/09", " 150.50 ", {"-200", "1.5e3"}),
       "03/09/95\t 150.50 \t-200\t1.5e3\t\t\t\t\t\t\t\t"},
      {"the unexported fields are left out",
       std::string("\x01" "95/03/10\x03" "150\x04" "X\x14" "Y\xfe" "1\x7f" "2\x80" "3\x81" "4\x9c" "5\x9d" "6\xe0"
                   "7\xe1" "8\xe2" "9\x02"),
       "03/10/95\t150\t1\t2\t3\t4\t5\t6\t7\t8\t9\t"},
  };
  for (const Case& c : cases) EXPECT_EQ(export_record_line(c.record), c.line) << c.what;
  EXPECT_EQ(export_header_line() + "\r\n", kHeader);
}

TEST(AsciiExport, DateRewrite) {
  // Last two characters of 31 or less mean the year comes first: 95/01/31 gives its last five
  // characters, a slash, then its first two. 12/25/32 is just past that limit and stays as it is.
  // In 95/1/5 the last five characters are 5/1/5, hence 5/1/5/95.
  struct Case {
    const char* stored;
    const char* exported;
  } cases[] = {
      {"95/01/31", "01/31/95"}, {"01/31/95", "01/31/95"}, {"01/15/25", "15/25/01"},
      {"", "/"},                {"95/1/5", "5/1/5/95"},  {"12/25/32", "12/25/32"},
  };
  for (const Case& c : cases) EXPECT_EQ(export_date(c.stored), c.exported) << c.stored;
}

TEST(AsciiExport, AFaultyRecordIsIllegalFunctionCall) {
  const std::string good = rec("95/03/07", "150");
  std::string swapped = good;
  // With \x80 now after \x81, the SumPro column would close before it opens, which is refused.
  // Dropping the last byte, in the list below, instead leaves SumFib without its closing code.
  std::swap(swapped[swapped.find('\x80')], swapped[swapped.find('\x81')]);
  for (const std::string& bad : {std::string("just text"), good.substr(0, good.size() - 1), swapped,
                                 std::string()}) {
    try {
      export_record_line(bad);
      ADD_FAILURE() << "no error for a record of " << bad.size() << " bytes";
    } catch (const core::FatalError& e) {
      EXPECT_EQ(e.number, 5);
    }
  }
}

class AsciiExportFile : public ::testing::Test {
 protected:
  testing_rig::ScratchDir dir;
  testing_rig::Rig rig;
};

TEST_F(AsciiExportFile, WritesTheFileShowsTheCounterAndTheWindowAndRestoresTheStatusField) {
  put("MARY.ZMR", kPersonal + rec("95/03/07", "150") + "\r\n" + rec("95/03/08", "149", {"", "1400"}) +
                      "\r\n" + rec("95/03/09", "148") + "\r\n");
  // A colour pair set beforehand lets the test tell that the counter is printed in the current
  // colours, while the restored name uses the status colours.
  toolkit::COLOR(rig.tk, 14, 1);
  rig.backend.ext(72).key(13);  // an arrow does not close the window
  // The name is given in lower case although the file is MARY.ZMR: the file must still be found,
  // and the window must show the name in capitals.
  ascii_export(rig.tk, "mary");
  EXPECT_EQ(slurp("MARY.TDF"), kHeader + "03/07/95\t150\t\t\t\t\t\t\t\t\t\t\r\n" +
                                   "03/08/95\t149\t\t1400\t\t\t\t\t\t\t\t\r\n" +
                                   "03/09/95\t148\t\t\t\t\t\t\t\t\t\t\r\n");
  // This is the screen as it stood at the key wait, so the counter is still there: four lines less
  // the personal one make 3. The checks through rig further down see the name written over it
  // afterwards.
  const platform::Screen& shown = rig.backend.last_presented;
  EXPECT_EQ(shown.row_text(1).substr(0, 8), " 3      ");
  EXPECT_EQ(shown.at(1, 2).attr, toolkit::ATTR(14, 1));
  EXPECT_NE(shown.row_text(8).find(" File MARY.TDF has been created"), std::string::npos);
  EXPECT_NE(shown.row_text(9).find("in " + core::shown_path(std::filesystem::current_path().string(), 34)),
            std::string::npos);
  EXPECT_NE(shown.row_text(11).find("[ Press any key to exit ]"), std::string::npos);
  EXPECT_EQ(rig.tk.win.level, 0);
  EXPECT_EQ(rig.text(1, 1, 8), "MARY    ");
  EXPECT_EQ(rig.attr(1, 1), toolkit::ATTR(rig.tk.fcolor[8], rig.tk.bcolor[2]));
}

// An export that runs past a second shows its bar, which is gone when the window of the new file shows.
TEST_F(AsciiExportFile, ALongExportShowsItsProgressAndClosesItBeforeTheWindow) {
  std::string file = kPersonal;
  for (int i = 0; i < 9000; ++i) file += rec("95/03/07", "150") + "\r\n";
  put("MARY.ZMR", file);
  rig.clock.per_reading = 0.6;
  std::string bar;
  // The bar has to be caught while it is up, since it is closed before the final window is drawn.
  rig.backend.on_present = [&](const platform::Screen& s) {
    if (s.row_text(12).find("[ Exporting ]") != std::string::npos) bar = s.row_text(13);
  };
  rig.backend.key(13);
  ascii_export(rig.tk, "MARY");
  EXPECT_NE(bar.find("%"), std::string::npos) << "no bar was shown";
  const platform::Screen& shown = rig.backend.last_presented;
  EXPECT_NE(shown.row_text(8).find(" File MARY.TDF has been created"), std::string::npos);
  EXPECT_EQ(shown.row_text(12).find("[ Exporting ]"), std::string::npos);
  EXPECT_EQ(rig.tk.win.level, 0);
}

TEST_F(AsciiExportFile, OnlyThePersonalLineGivesTheHeaderAlone) {
  put("MARY.ZMR", kPersonal);
  // The old content must be replaced, not added to, even when there are no records to export.
  put("MARY.TDF", "old");
  rig.backend.key(13);
  ascii_export(rig.tk, "MARY");
  EXPECT_EQ(slurp("MARY.TDF"), kHeader);
}

TEST_F(AsciiExportFile, AReadOnlyExportIsLeftAndTheWindowSaysSo) {
  put("MARY.ZMR", kPersonal + rec("95/03/07", "150") + "\r\n");
  put("MARY.TDF", "the last export\r\n");
  ASSERT_EQ(::chmod("MARY.TDF", 0444), 0);
  rig.backend.key(13);
  ascii_export(rig.tk, "MARY");
  // The save counts as tried but not written, and that pair of results selects the read-only
  // wording.
  EXPECT_EQ(slurp("MARY.TDF"), "the last export\r\n");
  EXPECT_NE(rig.backend.last_presented.row_text(8).find(" File MARY.TDF is read-only"), std::string::npos);
}

TEST_F(AsciiExportFile, FailuresAreFatalAndLeaveNoHalfFile) {
  // No data file: File not found, and no .TDF.
  try {
    ascii_export(rig.tk, "MARY");
    ADD_FAILURE() << "no error without a data file";
  } catch (const core::FatalError& e) {
    EXPECT_EQ(e.number, 53);
  }
  EXPECT_FALSE(on_disk("MARY.TDF"));
  // A faulty third record: an earlier .TDF stays as it was, no part of the new one is written.
  put("MARY.ZMR", kPersonal + rec("95/03/07", "150") + "\r\n" + rec("95/03/08", "149") + "\r\n" +
                      "95/03/09 148\r\n");
  put("MARY.TDF", "the last export\r\n");
  // The records are turned into lines in memory before any saving starts, so the error leaves the
  // old file untouched. No key is queued because the closing window is never reached.
  EXPECT_THROW(ascii_export(rig.tk, "MARY"), core::FatalError);
  EXPECT_EQ(slurp("MARY.TDF"), "the last export\r\n");
  // Listing the directory also catches a temporary file left behind under another name.
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    EXPECT_TRUE(e.path().filename() == "MARY.ZMR" || e.path().filename() == "MARY.TDF") << e.path();
}

}  // namespace
}  // namespace zelplot
