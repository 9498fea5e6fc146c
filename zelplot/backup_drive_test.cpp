#include "zelplot/backup_drive.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/headless_backend.h"
#include "tests/support/headless_rig.h"
#include "tests/support/scratch_dir.h"
#include "zelplot/drive_settings.h"
#include "zelplot/plot_test_support.h"

namespace zelplot {
namespace {

namespace fs = std::filesystem;
using zelplot_testing::on_disk;
using zelplot_testing::put;
using zelplot_testing::slurp;

class Backup : public ::testing::Test {
 protected:
  Backup() {
    fs::create_directory("driveb");
    drives[2] = (dir.path() / "driveb").string();
  }
  // MARY with her data, settings and weekly files and two files of her own.
  void mary() {
    put("MARY.ZMR", "Z3.0,M,C,190,95/01/15,M,70,160, 2100\r\n\x01" "95/03/01\x03" "150\x04\x14\xfe\x7f\x80\x81\x9c\x9d\xe0\xe1\xe2\x02\r\n");
    put("mary.cfg", " 11 ,VGA Color,NONE\r\n");
    put("MARY.WDF", "95/03/05,150\n95/03/12,149");  // LF lines, the last without its end
    put("0105.MAR", "first\r\n");
    put("0106.MAR", "second\r\n");
    put("userdat.dat", "0105.MAR\r\n0106.MAR\r\n");
  }
  std::string on_drive(const std::string& name) { return slurp((dir.path() / "driveb" / name).string()); }
  // The whole screen at the wait that follows the keys; Esc then ends that wait, and with it the
  // backup screen, every window closed.
  platform::Screen shown_when_waiting(const std::string& keys) {
    const std::size_t before = rig.backend.snapshots.size();
    rig.backend.type(keys).snapshot().key(27);
    backup_screen(rig.tk, "MARY", drives);
    EXPECT_EQ(rig.tk.win.level, 0) << "Esc at the wait ends the backup screen";
    EXPECT_TRUE(rig.backend.script.empty());
    EXPECT_EQ(rig.backend.snapshots.size(), before + 1);
    return rig.backend.snapshots.size() > before ? rig.backend.snapshots.back() : platform::Screen{};
  }
  static bool shows(const platform::Screen& s, int row, const std::string& text) {
    return s.row_text(row).find(text) != std::string::npos;
  }
  // A backup to drive C: in directory shows the one disk-error window.
  void expect_disk_error_window(const std::string& directory, const std::string& what) {
    drives[3] = directory;
    rig.tk.win.level = 0;
    rig.backend.script.clear();
    const platform::Screen s = shown_when_waiting("c");
    EXPECT_TRUE(shows(s, 18, "A disk error has occurred. Possible errors are ")) << what;
    EXPECT_TRUE(shows(s, 19, "disk full, door open, wrong type of media, non-")) << what;
    EXPECT_TRUE(shows(s, 20, "existing disk, disk not formatted, etc.        ")) << what;
    EXPECT_TRUE(shows(s, 22, "[ Press any key ..... ]")) << what;
  }

  // Declared first, so it is constructed before the rig and before the constructor body makes
  // driveb, and destroyed after them.
  testing_rig::ScratchDir dir;
  testing_rig::Rig rig;
  DriveDirectories drives;
};

TEST_F(Backup, TheLimitsAndPathsFilesGoAlongAfterTheStandardFiles) {
  mary();
  put("mary.lmt", "300,90,300,65\r\n");  // the calorie counter's daily limits: charts need them back
  put("MARY.PTH", "import=/home/mary/weights.csv\r\n");
  rig.backend.type("b");
  backup_screen(rig.tk, "MARY", drives);
  EXPECT_EQ(slurp("zmraddl.dat"), "MARY.ZMR\r\nMARY.CFG\r\nMARY.WDF\r\nMARY.LMT\r\nMARY.PTH\r\n0105.MAR\r\n0106.MAR\r\n");
  EXPECT_EQ(on_drive("MARY.LMT"), "300,90,300,65\r\n");
  EXPECT_EQ(on_drive("MARY.PTH"), "import=/home/mary/weights.csv\r\n");
}

TEST_F(Backup, MarysFiveFilesGoToDriveBInOrder) {
  mary();
  rig.backend.type("b");
  backup_screen(rig.tk, "MARY", drives);
  const std::string list = "MARY.ZMR\r\nMARY.CFG\r\nMARY.WDF\r\n0105.MAR\r\n0106.MAR\r\n";
  EXPECT_EQ(slurp("zmraddl.dat"), list);
  EXPECT_EQ(on_drive("MARY.ZMR"), slurp("MARY.ZMR"));
  EXPECT_EQ(on_drive("MARY.CFG"), " 11 ,VGA Color,NONE\r\n");
  // Not byte for byte the source: the copy is written line by line, so the LF and the unended last
  // line both become CR LF.
  EXPECT_EQ(on_drive("MARY.WDF"), "95/03/05,150\r\n95/03/12,149\r\n");
  EXPECT_EQ(on_drive("0105.MAR"), "first\r\n");
  EXPECT_EQ(on_drive("0106.MAR"), "second\r\n");
  // Exactly the five listed files: neither the list itself nor a leftover of the writing may stay
  // on the drive.
  EXPECT_EQ(std::distance(fs::directory_iterator("driveb"), fs::directory_iterator()), 5);
  EXPECT_EQ(rig.tk.win.level, 0);
}

TEST_F(Backup, EachWaitIsShownWhileItsWorkRunsAndKeysTypedMeanwhileAreDropped) {
  mary();
  std::string big = "Z3.0,M,C,190,95/01/15,M,70,160, 2100\r\n";
  // Each record is 27 bytes, so 60000 of them make about 1.6 MB.
  for (int i = 0; i < 60000; ++i) big += "\x01" "95/03/01\x03" "150\x04\x14\xfe\x7f\x80\x81\x9c\x9d\xe0\xe1\xe2\x02\r\n";
  put("MARY.ZMR", big);
  // What each wait window showed, and whether its work had been done when it was shown.
  bool checking_before_list = false, copying_before_copy = false, after_copy_with_name = false;
  // The flags are only ever set, so one matching frame is enough and later frames cannot undo it.
  // Looking at the disk inside the hook ties what was shown to how far the work had come.
  rig.backend.on_present = [&](const platform::Screen& s) {
    if (shows(s, 19, "Please Wait ..... Checking Files") && !on_disk("zmraddl.dat")) checking_before_list = true;
    // Screen row 19 is row 3 of the wait window, where its text stands; row 18 is its row 2, where
    // the file names are written.
    if (shows(s, 19, "Please Wait ..... Backing-Up Files") && shows(s, 18, "MARY.ZMR")) {
      if (!fs::exists(dir.path() / "driveb" / "MARY.ZMR")) copying_before_copy = true;
    }
    if (shows(s, 18, "MARY.CFG") && fs::exists(dir.path() / "driveb" / "MARY.ZMR")) after_copy_with_name = true;
  };
  rig.backend.type("b").typed_ahead("xx\x1b").type("q");
  backup_screen(rig.tk, "MARY", drives);
  EXPECT_TRUE(checking_before_list);
  EXPECT_TRUE(copying_before_copy);
  EXPECT_TRUE(after_copy_with_name);  // each file's name as its copy starts
  EXPECT_EQ(on_drive("MARY.ZMR"), big);
  // The keys typed during the backup are gone; the one typed at the next screen is still to come.
  ASSERT_EQ(rig.backend.script.size(), 1u);
  EXPECT_EQ(rig.backend.script.front().key.keychar, 'q');
}

// A backup that runs past a second shows its bar, by bytes, above the wait window, with the file
// names still shown below it; the bar is gone when the backup is over.
TEST_F(Backup, ALongBackupShowsItsProgressAndClosesItBeforeTheMenu) {
  mary();
  // Each clock reading moves the time on by 0.4 s, so three readings make 1.2 s and the backup
  // counts as long without a real wait.
  rig.clock.per_reading = 0.4;
  bool bar_with_name = false;
  std::string last_figures;
  rig.backend.on_present = [&](const platform::Screen& s) {
    if (!shows(s, 8, "[ Backing up ]")) return;
    if (shows(s, 18, "MARY.WDF")) bar_with_name = true;
    last_figures = s.row_text(10);
  };
  rig.backend.type("b");
  backup_screen(rig.tk, "MARY", drives);
  EXPECT_TRUE(bar_with_name);
  EXPECT_NE(last_figures.find(" of "), std::string::npos);
  // The files here are tiny, yet the figures are still expected in MB.
  EXPECT_NE(last_figures.find(" MB"), std::string::npos);
  EXPECT_FALSE(shows(rig.tk.screen, 8, "[ Backing up ]"));
  EXPECT_EQ(rig.tk.win.level, 0);
  EXPECT_EQ(on_drive("0106.MAR"), "second\r\n");
}

// The bar moves with the bytes of a file, not only from one file to the next: a data file of a few
// megabytes, the only large one, shows shares of the whole between its start and its end.
TEST_F(Backup, TheBarMovesInsideAFile) {
  mary();
  std::string big = "Z3.0,M,C,190,95/01/15,M,70,160, 2100\r\n";
  while (big.size() < (size_t{5} << 20)) big += "\x01" "95/03/01\x03" "150\x04\x14 1800\x02\r\n";
  put("MARY.ZMR", big);
  rig.clock.per_reading = 0.4;
  std::vector<std::string> percents_in_the_data_file;
  rig.backend.on_present = [&](const platform::Screen& s) {
    if (!shows(s, 8, "[ Backing up ]") || !shows(s, 18, "MARY.ZMR")) return;
    const std::string bar = s.row_text(9);
    const size_t at = bar.find('%');
    if (at != std::string::npos) percents_in_the_data_file.push_back(bar.substr(at - 3, 4));
  };
  rig.backend.type("b");
  backup_screen(rig.tk, "MARY", drives);
  EXPECT_EQ(on_drive("MARY.ZMR"), big);
  // More than one share while the data file is copied, rising, none of them all of it.
  ASSERT_GE(percents_in_the_data_file.size(), 2u);
  EXPECT_TRUE(std::is_sorted(percents_in_the_data_file.begin(), percents_in_the_data_file.end()));
  EXPECT_NE(percents_in_the_data_file.front(), percents_in_the_data_file.back());
}

TEST_F(Backup, TheDriveMenuAndItsInstructions) {
  mary();
  const platform::Screen s = shown_when_waiting("");
  EXPECT_TRUE(shows(s, 19, "Place formatted disk in drive and"));
  EXPECT_TRUE(shows(s, 20, "select from drive A:> thru G:>."));
  EXPECT_TRUE(shows(s, 7, "[ BACK-UP DATA FILES ]"));
  EXPECT_EQ(s.row_text(8).substr(25, 22), "A  to A:> drive       ");
  // Eight items from row 8 on put the eighth, X, on row 15; 22 is the full padded width of an
  // item.
  EXPECT_EQ(s.row_text(15).substr(25, 22), "X  eXit (or press ESC)");
  EXPECT_EQ(s.at(8, 21).attr, toolkit::ATTR(0, 7));  // the bar on drive A
}

TEST_F(Backup, EscOrXWritesNoListAndCopiesNothing) {
  mary();
  for (const char* keys : {"\x1b", "x", "X"}) {
    rig.backend.type(keys);
    backup_screen(rig.tk, "MARY", drives);
    // The list is built only after a drive has been chosen, so leaving the menu must not create
    // it.
    EXPECT_FALSE(on_disk("zmraddl.dat")) << keys;
    EXPECT_EQ(rig.tk.win.level, 0) << keys;
  }
  EXPECT_TRUE(fs::is_empty("driveb"));
}

TEST_F(Backup, NoDataFileMeansNoActionTaken) {
  put("MARY.CFG", " 11 ,VGA Color,NONE\r\n");
  const platform::Screen s = shown_when_waiting("b");
  EXPECT_TRUE(shows(s, 8, "There are no MARY names to back-up"));
  EXPECT_TRUE(shows(s, 9, "No action taken"));
  EXPECT_TRUE(shows(s, 11, "[ Press any key ..... ]"));
  EXPECT_TRUE(shows(s, 19, "Please Wait ..... Backing-Up Files"));
  // MARY.CFG is on the list by now, but back_up_to_drive looks for the ZMR file before it copies
  // anything.
  EXPECT_TRUE(fs::is_empty("driveb"));
  // A failed EXPECT does not stop the test, so windows or keys left by the first run are cleared
  // before the second.
  rig.tk.win.level = 0;
  rig.backend.script.clear();
  rig.backend.type("b").ext(72);  // any key, an arrow too
  backup_screen(rig.tk, "MARY", drives);
  EXPECT_TRUE(fs::is_empty("driveb"));
}

TEST_F(Backup, EveryFailureIsTheOneDiskErrorWindowAndEarlierCopiesStay) {
  mary();
  put("notadir", "x");
  // A read-only copy on the drive is the person's, and its mode binds root too.
  fs::create_directory("keptcopy");
  put("keptcopy/MARY.ZMR", "an older copy\r\n");
  ::chmod("keptcopy/MARY.ZMR", 0444);
  struct Case {
    const char* what;
    std::string directory;
  } cases[] = {
      {"a letter with no directory", ""},
      {"a directory that is missing", (dir.path() / "gone").string()},
      {"a file in place of the directory", (dir.path() / "notadir").string()},
      {"a read-only copy on the drive", (dir.path() / "keptcopy").string()},
  };
  for (const Case& c : cases) expect_disk_error_window(c.directory, c.what);
  EXPECT_EQ(slurp("keptcopy/MARY.ZMR"), "an older copy\r\n");

  // A listed file that has gone: the ones before it are on the drive, the ones after it are not.
  put("userdat.dat", "0105.MAR\r\nGONE.MAR\r\n0106.MAR\r\n");
  rig.tk.win.level = 0;
  rig.backend.script.clear();
  rig.backend.type("b").key(13);
  backup_screen(rig.tk, "MARY", drives);
  EXPECT_EQ(rig.tk.win.level, 0);
  EXPECT_TRUE(on_disk((dir.path() / "driveb" / "0105.MAR").string()));
  EXPECT_FALSE(on_disk((dir.path() / "driveb" / "0106.MAR").string()));
  EXPECT_TRUE(rig.backend.script.empty());  // the disk-error window took the Enter
}

TEST_F(Backup, AReadOnlyDriveDirectoryIsTheDiskErrorWindow) {
  mary();
  fs::create_directory("readonly");
  ::chmod("readonly", 0555);
  if (::access("readonly", W_OK) == 0) GTEST_SKIP() << "running as root: permissions do not stop root from writing";
  expect_disk_error_window((dir.path() / "readonly").string(), "a read-only directory");
  EXPECT_TRUE(fs::is_empty("readonly"));
}

TEST_F(Backup, ACopyThatFailsHalfWayLeavesNoFileUnderItsNameAndStopsTheBackup) {
  mary();
  // back_up_to_drive only reads zmraddl.dat, so a test that bypasses the screen has to build the
  // list itself.
  build_backup_list("MARY");
  const struct {
    platform::WriteFaults::Stage stage;
    int err;
  } faults[] = {{platform::WriteFaults::kCreate, EACCES},
                {platform::WriteFaults::kWrite, ENOSPC},
                {platform::WriteFaults::kSync, EIO},
                {platform::WriteFaults::kRename, EROFS}};
  for (const auto& f : faults) {
    // A fresh directory for each stage, so that files copied in an earlier round cannot satisfy
    // the check.
    fs::remove_all("driveb");
    fs::create_directory("driveb");
    platform::WriteFaults w;
    // Writes count from 0: MARY.ZMR is 0, MARY.CFG 1 and MARY.WDF 2.
    w.fail_at_write = 2;  // the third copy, MARY.WDF
    w.fail_stage = f.stage;
    w.fail_errno = f.err;
    rig.backend.key(13);
    back_up_to_drive(rig.tk, "MARY", drives[2], &w);
    EXPECT_TRUE(rig.backend.script.empty()) << f.stage;  // the disk-error window took the key
    EXPECT_EQ(rig.tk.win.level, 0) << f.stage;
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator("driveb")) names.push_back(e.path().filename().string());
    // Directory order is unspecified, hence the sort. Comparing the whole set also catches a
    // partial file under another name and any copy made after the failure.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"MARY.CFG", "MARY.ZMR"})) << f.stage;
  }
}

TEST_F(Backup, AFileIsNeverCopiedOntoItself) {
  mary();
  const std::string before = slurp("MARY.WDF");
  // Through the link the path differs but the file is the same, so comparing path strings would
  // not be enough.
  fs::create_directory_symlink(dir.path(), "here");
  for (const std::string& d : {dir.path().string(), (dir.path() / "here").string()}) {
    drives[1] = d;
    rig.backend.type("a");
    backup_screen(rig.tk, "MARY", drives);  // no window waits: nothing failed
    // MARY.WDF is the telling file: its LF lines would come back as CR LF if it were written onto
    // itself.
    EXPECT_EQ(slurp("MARY.WDF"), before) << d;
    EXPECT_EQ(slurp("mary.cfg"), " 11 ,VGA Color,NONE\r\n") << d;
  }
}

TEST_F(Backup, TheListSkipsMissingAndEmptyFilesAndNamesThatAreNotPlain) {
  put("MARY.ZMR", "Z3.0,,,,,,,,\r\n");
  put("MARY.NDX", "");  // empty: removed by the existence test
  put("MARY.DAT", "d\r\n");
  put("userdat.dat", "0105.MAR\r\n../x.MAR\r\n.\r\nsub/0106.MAR\r\n\r\n0107.MAR\r\n");
  build_backup_list("MARY");
  // 0105.MAR and 0107.MAR are listed without existing, while the parent path, the dot, the
  // subdirectory and the blank line are dropped.
  EXPECT_EQ(slurp("zmraddl.dat"), "MARY.ZMR\r\nMARY.DAT\r\n0105.MAR\r\n0107.MAR\r\n");
  EXPECT_FALSE(on_disk("MARY.NDX"));
}

TEST(DriveSettings, LinesNameDrivesAndTheEnvironmentComesFirst) {
  // Case and surrounding blanks do not matter, and the later B line wins. H is past G, C has no
  // equals sign and BB is not a single letter, so these set nothing.
  const DriveDirectories d = drives_from_settings(
      {"# where my drives are", "B=/media/stick", " a = /mnt/floppy \r", "H=/nowhere", "C", "BB=/x",
       "g=relative/dir", "B=/media/other"});
  EXPECT_EQ(d[1], "/mnt/floppy");
  EXPECT_EQ(d[2], "/media/other");
  EXPECT_EQ(d[3], "");
  EXPECT_EQ(d[7], "relative/dir");

  testing_rig::ScratchDir dir;
  fs::create_directories("cfg/zelmaro");
  put("cfg/zelmaro/drives", "A=/from/file\r\nB=/file/b\r\n");
  const char* old_xdg = std::getenv("XDG_CONFIG_HOME");
  // Copied because setenv may invalidate the pointer from getenv; afterwards old_xdg serves only
  // to tell set from unset.
  const std::string saved = old_xdg ? old_xdg : "";
  ::setenv("XDG_CONFIG_HOME", (dir.path() / "cfg").c_str(), 1);
  ::setenv("ZELMARO_DRIVE_B", "/env/b", 1);
  ::setenv("ZELMARO_DRIVE_A", "", 1);  // empty: the file's A stands
  const DriveDirectories c = configured_drives();
  EXPECT_EQ(c[1], "/from/file");
  // Both sources name B, and the environment's /env/b wins over the file's /file/b.
  EXPECT_EQ(c[2], "/env/b");
  ::unsetenv("ZELMARO_DRIVE_A");
  ::unsetenv("ZELMARO_DRIVE_B");
  // The environment belongs to the whole process, so it is put back for later tests; a variable
  // that was unset is removed, not left empty.
  if (old_xdg) ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  else ::unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace zelplot
