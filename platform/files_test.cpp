/*
 * Drives the file functions on real files and checks three things: the bytes, which directory
 * entries remain, and which error number a failure carries. A fixture moves the process into a
 * fresh directory, so the bare names in the tests resolve there. Tests set up files with plain
 * streams or system calls, call one writer, then compare the listing, where a forgotten temporary
 * file shows up. Failures come from a WriteFaults struct or from real conditions such as links,
 * modes and missing folders. Current directory, umask and installed faults belong to the whole
 * process, so a test that changes one has to put it back.
 */
#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/file_error.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Each test runs in a fresh empty directory of its own.
class FilesTest : public ::testing::Test {
 protected:
  // mkdtemp writes the finished name over the X's in place, hence the writable buffer and the copy
  // into dir_ only afterwards. The old current directory is saved first because TearDown has to
  // return to it.
  void SetUp() override {
    old_ = fs::current_path();
    std::string templ = (fs::temp_directory_path() / "zelfiles-XXXXXX").string();
    ASSERT_NE(::mkdtemp(templ.data()), nullptr);
    dir_ = templ;
    fs::current_path(dir_);
  }
  // Steps out of the directory before deleting it, and gives the owner full rights again first,
  // since removing entries needs write and search permission on the folder that holds them.
  void TearDown() override {
    fs::current_path(old_);
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir_);
  }
  // Writes with a plain stream, so the setup does not depend on the writers under test and the
  // name keeps exactly the case given. Binary mode keeps CR LF as it is. An existing file is
  // truncated in place and a link is followed, so tests remove a link or a read-only file before
  // reusing its name.
  static void put(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
  }
  static std::string get(const std::string& name) {
    std::string bytes;
    EXPECT_TRUE(read_all(name, bytes)) << name;
    return bytes;
  }
  // Every entry of the directory: nothing may be left behind by a writer.
  std::vector<std::string> entries() const {
    // Directory order is unspecified, so the names are sorted to compare with a literal list. The
    // order is by byte: "." comes before capitals and capitals before small letters, which puts a
    // leftover ".zelmaro-" file ahead of "MARY.ZMR".
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  fs::path old_, dir_;
};

TEST_F(FilesTest, NamesMatchWhateverTheirCase) {
  put("nuname.dat", "x\r\n");
  EXPECT_EQ(find_existing("NUNAME.DAT"), "nuname.dat");
  EXPECT_EQ(find_existing("NuName.Dat"), "nuname.dat");
  EXPECT_TRUE(file_exists("NUNAME.dat"));
  EXPECT_EQ(name_on_disk("NUNAME.DAT"), "nuname.dat");
  EXPECT_EQ(find_existing("anne.cfg"), "");
  EXPECT_EQ(name_on_disk("anne.cfg"), "ANNE.CFG");
  EXPECT_EQ(find_existing("."), "");
  EXPECT_EQ(find_existing(""), "");
  // Two names that differ only in case can stand side by side only on a case-sensitive file
  // system, which this part needs. For "anne.cfg" neither is exact, and "ANNE.CFG" sorts before
  // "Anne.Cfg" because "N" is a lower byte than "n".
  put("Anne.Cfg", "a");
  put("ANNE.CFG", "b");
  EXPECT_EQ(find_existing("Anne.Cfg"), "Anne.Cfg");  // the exact case wins
  EXPECT_EQ(find_existing("anne.cfg"), "ANNE.CFG");  // otherwise the first in byte order
}

TEST_F(FilesTest, PresenceOfPlainFilesDirectoriesAndPipes) {
  put("FULL.DAT", "x\r\n");
  put("EMPTY.DAT", "");
  fs::create_directory("MEMORY.DAT");
  // A blocking open of a pipe for reading waits until someone opens it for writing, and nobody
  // does here, so a presence() that opened it that way would hang the test instead of failing it.
  ASSERT_EQ(mkfifo("PIPE.DAT", 0600), 0);
  EXPECT_EQ(presence("full.dat"), Presence::kHasContent);
  EXPECT_EQ(presence("empty.dat"), Presence::kEmpty);
  EXPECT_EQ(presence("nothing.dat"), Presence::kMissing);
  EXPECT_EQ(presence("memory.dat"), Presence::kUnreadable);  // a directory of that name
  EXPECT_EQ(presence("pipe.dat"), Presence::kMissing);    // never waited on
}

TEST_F(FilesTest, DirectoryPartIsTakenAsGiven) {
  fs::create_directory("drive");
  put("drive/anne.zmr", "x");
  EXPECT_EQ(find_existing("drive/ANNE.ZMR"), "drive/anne.zmr");
  EXPECT_EQ(name_on_disk("drive/bob.zmr"), "drive/BOB.ZMR");
  // The counterpart of the lookup above: with the folder in the wrong case nothing is found,
  // though the last component matches exactly.
  EXPECT_EQ(find_existing("DRIVE/anne.zmr"), "");
}

TEST_F(FilesTest, ReadLinesAcceptsCrLfAndLf) {
  // Covers both line ends in one file, an empty line between two CR LF pairs, and a last line with
  // no line end, which still counts: five lines in total.
  put("a.dat", "one\r\ntwo\nthree\r\n\r\nlast");
  std::vector<std::string> lines;
  ASSERT_TRUE(read_lines("A.DAT", lines));
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three", "", "last"}));
  put("b.dat", "");
  // The vector still holds the five lines of the first read, so this also checks that a read
  // replaces the old contents rather than adding to them.
  ASSERT_TRUE(read_lines("b.dat", lines));
  EXPECT_TRUE(lines.empty());
  put("c.dat", "\r\n");
  ASSERT_TRUE(read_lines("c.dat", lines));
  EXPECT_EQ(lines, std::vector<std::string>{""});
  EXPECT_FALSE(read_lines("missing.dat", lines));
  EXPECT_EQ(errno, ENOENT);
}

TEST_F(FilesTest, SafeWriterReplacesInTheExistingCase) {
  write_file_safely("anne.zmr", crlf_lines({"header", "95/03/05,150"}), 1);
  EXPECT_EQ(entries(), std::vector<std::string>{"ANNE.ZMR"});
  EXPECT_EQ(get("ANNE.ZMR"), "header\r\n95/03/05,150\r\n");
  put("nuname.dat", "old");
  ::chmod("nuname.dat", 0640);
  write_file_safely("NUNAME.DAT", "new\r\n", 1);
  EXPECT_EQ(get("nuname.dat"), "new\r\n");
  EXPECT_EQ(entries(), (std::vector<std::string>{"ANNE.ZMR", "nuname.dat"}));
  struct stat st;
  ASSERT_EQ(::stat("nuname.dat", &st), 0);
  // The rewrite puts a new file in place of the old one, so the mode survives only if the writer
  // carries it over. 0640 is chosen to tell: with the common umask 022 a new file would get 0644.
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(FilesTest, InterruptedWriteAtEveryStageKeepsTheOldFileWhole) {
  // kKilled is missing from the list because it ends the process; it is tested in a forked child
  // further down.
  for (auto stage : {WriteFaults::kCreate, WriteFaults::kWrite, WriteFaults::kSync, WriteFaults::kRename}) {
    put("ANNE.ZMR", "old contents\r\n");
    WriteFaults faults;
    // Writes are counted from 0 across calls that share the struct, so ANNE.CFG is written whole
    // and the ANNE.ZMR write, number 1, fails. This is the case of a save of several files that
    // stops in the middle.
    faults.fail_at_write = 1;
    faults.fail_stage = stage;
    write_file_safely("anne.cfg", "first\r\n", 7, &faults);  // write 0 goes through
    try {
      write_file_safely("anne.zmr", std::string(10000, 'n'), 4321, &faults);
      ADD_FAILURE() << "stage " << stage;
    } catch (const FileError& e) {
      // The struct's default errno is ENOSPC, which the error table turns into 61; the location is
      // the caller's own number, handed through unchanged.
      EXPECT_EQ(e.number, 61);
      EXPECT_EQ(e.location, 4321);
    }
    EXPECT_EQ(faults.writes, 2);
    EXPECT_EQ(get("ANNE.ZMR"), "old contents\r\n") << "stage " << stage;
    EXPECT_EQ(get("ANNE.CFG"), "first\r\n");
    EXPECT_EQ(entries(), (std::vector<std::string>{"ANNE.CFG", "ANNE.ZMR"})) << "stage " << stage;
  }
}

TEST_F(FilesTest, RealFailuresMapToTheErrorTable) {
  try {
    write_file_safely("nowhere/anne.zmr", "x", 98);
    ADD_FAILURE();
  } catch (const FileError& e) {
    // The missing folder gives ENOENT, which maps to 53.
    EXPECT_EQ(e.number, 53);
  }
  fs::create_directory("NUNAME.DAT");
  EXPECT_THROW(write_file_safely("nuname.dat", "x", 97), FileError);
  EXPECT_TRUE(fs::is_directory("NUNAME.DAT"));
}

TEST_F(FilesTest, AFolderWithoutWritePermissionIsPermissionDenied) {
  fs::create_directory("locked");
  // Read and search rights let the writer look names up in the folder, but creating its temporary
  // file there fails with EACCES, which maps to 70.
  fs::permissions("locked", fs::perms::owner_read | fs::perms::owner_exec);
  if (::access("locked", W_OK) == 0) GTEST_SKIP() << "running as root: permissions do not stop root from writing";
  try {
    write_file_safely("locked/anne.zmr", "x", 99);
    ADD_FAILURE();
  } catch (const FileError& e) {
    EXPECT_EQ(e.number, 70);
    EXPECT_EQ(e.location, 99);
  }
  EXPECT_TRUE(fs::is_empty("locked"));
}

TEST_F(FilesTest, AKilledSaveLeavesATemporaryFileALaterRunRemoves) {
  put("MARY.ZMR", "old\r\n");
  // The kKilled stage ends the process that writes, so it runs in a child and the parent looks at
  // what is left on disk.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    WriteFaults faults;
    faults.fail_at_write = 0;
    faults.fail_stage = WriteFaults::kKilled;
    // This call is not expected to return. If it did, the child would exit with 0 and the status
    // check in the parent would fail.
    write_file_safely("mary.zmr", "new\r\n", 1, &faults);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_EQ(WEXITSTATUS(status), 137);  // killed where the hook says, not after the rename
  // The name of a temporary file carries the process id of its writer, which is how a later run
  // can tell that the writer is gone. The child has been waited for by now, so its id no longer
  // belongs to a running process.
  const std::string orphan_prefix = ".zelmaro-" + std::to_string(child) + "-";
  std::vector<std::string> left = entries();
  ASSERT_EQ(left.size(), 2u);
  EXPECT_EQ(left[0].substr(0, orphan_prefix.size()), orphan_prefix);
  EXPECT_EQ(get(left[0]), "new\r\n");
  EXPECT_EQ(get("MARY.ZMR"), "old\r\n");

  // Files of the writer's shape whose writer still runs, of the old shape, or of other shapes stay.
  const std::string dead = std::to_string(child);
  // Each name breaks one condition for removal: process 1 is running, the next has no process id,
  // then comes a tail of three characters instead of six, an empty id, and a missing leading dot.
  // MARY.ZMR is an ordinary file.
  const std::vector<std::string> kept = {".zelmaro-1-abcDE9", ".zelmaro-AbCdEf", ".zelmaro-" + dead + "-abc",
                                         ".zelmaro--abcdef", "zelmaro-" + dead + "-abcdef", "MARY.ZMR"};
  for (const std::string& name : kept) put(name, "x");
  put(".zelmaro-" + std::to_string(::getpid()) + "-Zz09aB", "ours, from before an exec");
  // Two go: the file the killed child left and the one with this process's own id. An exec keeps
  // the process id, so a file under our own id can be left from the program that ran before, even
  // though that id is in use.
  EXPECT_EQ(remove_orphan_temporaries(), 2);
  std::vector<std::string> want = kept;
  std::sort(want.begin(), want.end());
  EXPECT_EQ(entries(), want);
}

TEST_F(FilesTest, ALinkToARegularFileIsWrittenThroughAndAnyOtherLinkIsRefused) {
  fs::create_directory("elsewhere");
  put("elsewhere/real.zmr", "old\r\n");
  ::chmod("elsewhere/real.zmr", 0600);
  fs::create_symlink("elsewhere/real.zmr", "MARY.ZMR");
  write_file_safely("mary.zmr", "new\r\n", 1);
  EXPECT_TRUE(fs::is_symlink("MARY.ZMR"));
  EXPECT_EQ(get("elsewhere/real.zmr"), "new\r\n");
  struct stat st;
  ASSERT_EQ(::stat("elsewhere/real.zmr", &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  append_file("MARY.ZMR", "more\r\n", 2);
  EXPECT_EQ(get("elsewhere/real.zmr"), "new\r\nmore\r\n");
  EXPECT_EQ(entries(), (std::vector<std::string>{"MARY.ZMR", "elsewhere"}));
  // The new file is built in the folder of the file the link names, so that folder is looked at
  // for leftovers too.
  EXPECT_EQ(fs::directory_iterator("elsewhere")->path().filename(), "real.zmr");

  ASSERT_EQ(::mkfifo("pipe", 0600), 0);
  // These links belong to the user running the test, so what gets them refused is the target: a
  // device, a directory, a name that does not exist and a pipe. Both the rewriting and the
  // appending writer must refuse, with the link left in place.
  for (const char* to : {"/dev/null", "elsewhere", "missing", "pipe"}) {
    SCOPED_TRACE(to);
    fs::remove("ANNE.ZMR");
    fs::create_symlink(to, "ANNE.ZMR");
    for (int append = 0; append <= 1; ++append) {
      try {
        if (append) append_file("anne.zmr", "x\r\n", 5);
        else write_file_safely("anne.zmr", "x\r\n", 4);
        ADD_FAILURE() << "written";
      } catch (const FileError& e) {
        EXPECT_EQ(e.number, 75);
        EXPECT_EQ(e.location, append ? 5 : 4);
        EXPECT_EQ(e.file, "anne.zmr");
      }
    }
    EXPECT_EQ(fs::read_symlink("ANNE.ZMR"), to);
    EXPECT_EQ(entries(), (std::vector<std::string>{"ANNE.ZMR", "MARY.ZMR", "elsewhere", "pipe"}));
  }
  struct stat null_st;
  ASSERT_EQ(::stat("/dev/null", &null_st), 0);
  // Run as root, a rename over the link's target would have turned the device into a regular file,
  // so its type is checked at the end.
  EXPECT_TRUE(S_ISCHR(null_st.st_mode));
}

// The writers of the three roles, each given the same name and bytes; false when the file was left.
enum class Writer { kUser, kUserAppend, kScratch, kScratchAppend, kHandOff, kDerived };
// What became of the file: a fresh regular file in the folder, the file behind the link written,
// refused with the access error, or left as it was for the program to go on.
enum class Outcome { kFresh, kWrittenThrough, kRefused, kLeft };

// Gives the writers one signature so that tables of cases can drive them. A refusal comes out as
// the FileError, which is not caught here. True means the call came back, except for kDerived,
// which passes on the writer's own answer.
bool run(Writer w, const std::string& name, const std::string& bytes, int location) {
  switch (w) {
    case Writer::kUser: write_file_safely(name, bytes, location); return true;
    case Writer::kUserAppend: append_file(name, bytes, location); return true;
    case Writer::kScratch: write_scratch_file(name, bytes, location); return true;
    case Writer::kScratchAppend: append_scratch_file(name, bytes, location); return true;
    case Writer::kHandOff: write_handoff_file(name, bytes, location); return true;
    case Writer::kDerived: return write_derived_file(name, bytes, location);
  }
  return false;
}

bool appends(Writer w) { return w == Writer::kUserAppend || w == Writer::kScratchAppend; }

// Another user's id for links and files a test makes as root.
constexpr uid_t kOtherUser = 65534;

TEST_F(FilesTest, ALinkIsFollowedOnlyWhenItIsThePersonsOwnAndScratchLinksAreReplaced) {
  enum Link { kOwn, kForeign, kOwnToForeign };  // the last: the person's link names another user's
  const struct {
    Writer writer;
    Link link;
    Outcome outcome;
  } cases[] = {
      {Writer::kScratch, kOwn, Outcome::kFresh},
      {Writer::kScratch, kForeign, Outcome::kFresh},
      {Writer::kScratchAppend, kOwn, Outcome::kFresh},
      {Writer::kScratchAppend, kForeign, Outcome::kFresh},
      {Writer::kHandOff, kOwn, Outcome::kFresh},
      {Writer::kHandOff, kForeign, Outcome::kFresh},
      {Writer::kUser, kOwn, Outcome::kWrittenThrough},
      {Writer::kUser, kForeign, Outcome::kRefused},
      {Writer::kUser, kOwnToForeign, Outcome::kRefused},
      {Writer::kUserAppend, kOwn, Outcome::kWrittenThrough},
      {Writer::kUserAppend, kForeign, Outcome::kRefused},
      {Writer::kDerived, kOwn, Outcome::kWrittenThrough},
      {Writer::kDerived, kForeign, Outcome::kLeft},
      {Writer::kDerived, kOwnToForeign, Outcome::kLeft},
  };
  // The file outside the folder that a planted link names.
  std::string outside_templ = (fs::temp_directory_path() / "zeloutside-XXXXXX").string();
  ASSERT_NE(::mkdtemp(outside_templ.data()), nullptr);
  const fs::path outside = outside_templ;
  const std::string victim = (outside / "victim").string();
  // Skipping is put off to the end so that the cases with the person's own link are still checked
  // when the test does not run as root.
  bool skipped = false;
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "writer " << static_cast<int>(c.writer) << " link " << c.link);
    if (c.link != kOwn && ::geteuid() != 0) {
      skipped = true;  // only root can give a link to another user
      continue;
    }
    fs::remove("LINKED.DAT");
    fs::remove(outside / "hop");
    // Restores the contents in each round, since a written-through case changes them. LINKED.DAT
    // is already gone, so each case starts from a fresh link to a known file.
    put(victim, "secret\r\n");
    ::chmod(victim.c_str(), 0600);
    if (c.link == kOwnToForeign) {
      fs::create_symlink(victim, outside / "hop");
      // lchown changes the owner of the link itself; chown would follow it to the victim. The
      // chain is then LINKED.DAT (own), hop (another user's), victim (own), so a check of the
      // first link alone would let it through.
      ASSERT_EQ(::lchown((outside / "hop").c_str(), kOtherUser, kOtherUser), 0);
      fs::create_symlink(outside / "hop", "LINKED.DAT");
    } else {
      fs::create_symlink(victim, "LINKED.DAT");
    }
    if (c.link == kForeign) {
      ASSERT_EQ(::lchown("LINKED.DAT", kOtherUser, kOtherUser), 0);
    }
    bool written = false;
    try {
      written = run(c.writer, "linked.dat", "new\r\n", 9);
      EXPECT_NE(c.outcome, Outcome::kRefused) << "written";
    } catch (const FileError& e) {
      EXPECT_EQ(c.outcome, Outcome::kRefused) << e.what();
      EXPECT_EQ(e.number, 75);
      EXPECT_EQ(e.location, 9);
    }
    EXPECT_EQ(written, c.outcome == Outcome::kFresh || c.outcome == Outcome::kWrittenThrough);
    // An append through the link keeps the old line and gives "secret", "new"; a rewrite leaves
    // only "new". In the other outcomes the victim must still hold "secret".
    const std::string written_through = appends(c.writer) ? "secret\r\nnew\r\n" : "new\r\n";
    EXPECT_EQ(get(victim), c.outcome == Outcome::kWrittenThrough ? written_through : "secret\r\n");
    EXPECT_EQ(fs::is_symlink("LINKED.DAT"), c.outcome != Outcome::kFresh);
    if (c.outcome == Outcome::kFresh) {
      EXPECT_EQ(get("LINKED.DAT"), "new\r\n");
    }
    struct stat st;
    ASSERT_EQ(::stat(victim.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(entries(), std::vector<std::string>{"LINKED.DAT"});
    // The outside folder holds the victim, plus the hop link in the chained case. A higher count
    // means a temporary file was left beside the target.
    EXPECT_EQ(std::distance(fs::directory_iterator(outside), fs::directory_iterator()), c.link == kOwnToForeign ? 2 : 1);
  }
  fs::remove_all(outside);
  if (skipped) GTEST_SKIP() << "the links of another user need root";
}

// A hand-off file that already says what it would say is not written again; anything else is.
TEST_F(FilesTest, AHandOffFileIsLeftOnlyWhenItHoldsExactlyTheNewBytes) {
  // lstat gives the number of the entry itself, not of a link's target. A rewrite by rename brings
  // in a new file with another number, so an unchanged number shows that the file was not written
  // again.
  auto inode = [](const char* name) {
    struct stat st {};
    return ::lstat(name, &st) == 0 ? st.st_ino : 0;
  };
  put("temp1.dat", "BOB\r\n 11 \r\n");
  const ino_t before = inode("temp1.dat");
  write_handoff_file("TEMP1.DAT", "BOB\r\n 11 \r\n", 2);
  EXPECT_EQ(inode("temp1.dat"), before);
  EXPECT_EQ(entries(), std::vector<std::string>{"temp1.dat"});
  // One byte more, one byte other, one byte less: each a new file with the new bytes.
  for (const std::string bytes : {"BOB\r\n 11 \r\n3", "BOB\r\n 12 \r\n", "BOB\r\n 11 \r"}) {
    write_handoff_file("temp1.dat", bytes, 2);
    EXPECT_EQ(get("temp1.dat"), bytes);
    EXPECT_EQ(entries(), std::vector<std::string>{"temp1.dat"});
  }
  // A link to a file that holds those very bytes is still replaced, and what it names left alone.
  put("named", "BOB\r\n");
  fs::remove("temp1.dat");
  fs::create_symlink("named", "TEMP1.DAT");
  // A comparison that read through the link would find equal bytes and leave the link standing.
  // The entry itself has to be a regular file before its contents count.
  write_handoff_file("temp1.dat", "BOB\r\n", 2);
  EXPECT_FALSE(fs::is_symlink("TEMP1.DAT"));
  EXPECT_EQ(get("TEMP1.DAT"), "BOB\r\n");
  EXPECT_NE(inode("TEMP1.DAT"), inode("named"));
  fs::create_directory("nuname.dat");
  try {
    write_handoff_file("nuname.dat", "", 4);
    ADD_FAILURE() << "a directory was written over";
  } catch (const FileError& e) {
    EXPECT_EQ(e.number, 75);
  }
}

TEST_F(FilesTest, AReadOnlyFileIsRefusedOrLeftAndAScratchFileIsStillWritten) {
  const struct {
    Writer writer;
    Outcome outcome;
  } cases[] = {{Writer::kUser, Outcome::kRefused},
               {Writer::kUserAppend, Outcome::kRefused},
               {Writer::kDerived, Outcome::kLeft},
               {Writer::kScratch, Outcome::kFresh},
               {Writer::kHandOff, Outcome::kFresh}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.writer));
    // The file of the previous round is read-only, and put could not open it for writing unless
    // run as root, so it is removed and made anew.
    fs::remove("ANNE.ZMR");
    put("ANNE.ZMR", "old\r\n");
    ASSERT_EQ(::chmod("ANNE.ZMR", 0444), 0);  // the owner's write bit counts even for root
    bool written = false;
    try {
      written = run(c.writer, "anne.zmr", "new\r\n", 3);
      EXPECT_NE(c.outcome, Outcome::kRefused) << "written";
    } catch (const FileError& e) {
      EXPECT_EQ(c.outcome, Outcome::kRefused) << e.what();
      EXPECT_EQ(e.number, 75);
      EXPECT_EQ(e.location, 3);
    }
    EXPECT_EQ(written, c.outcome == Outcome::kFresh);
    const std::string fresh = appends(c.writer) ? "old\r\nnew\r\n" : "new\r\n";
    EXPECT_EQ(get("ANNE.ZMR"), c.outcome == Outcome::kFresh ? fresh : "old\r\n");
    struct stat st;
    ASSERT_EQ(::stat("ANNE.ZMR", &st), 0);
    // The mode is 0444 in each outcome: a refused file was not touched, and a fresh scratch file
    // takes over the mode of the one it replaces. The replacement works because a rename needs
    // write permission on the folder, not on the old file.
    EXPECT_EQ(st.st_mode & 07777, 0444u);
    EXPECT_EQ(entries(), std::vector<std::string>{"ANNE.ZMR"});
  }
  // The check a save makes before it writes anything.
  EXPECT_FALSE(derived_file_writable("ANNE.ZMR"));
  EXPECT_THROW(check_writable("anne.zmr", 1), FileError);
  ::chmod("ANNE.ZMR", 0644);
  EXPECT_NO_THROW(check_writable("anne.zmr", 1));
  EXPECT_NO_THROW(check_writable("missing.zmr", 1));
  EXPECT_TRUE(derived_file_writable("missing.wdf"));
}

// As another user: a file the person may not write, in a folder they may write, is refused though
// the rename would go through; and a link of the folder's owner is not theirs to follow.
TEST_F(FilesTest, AFileOrLinkThatIsNotThePersonsIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "running as another user needs root";
  // Everyone may write in the folder, so the other user could create a temporary file and rename
  // it into place. The refusal therefore has to come from the writer's own look at the file's mode
  // and the link's owner. real.cfg is writable by everyone for the same reason.
  ASSERT_EQ(::chmod(dir_.c_str(), 0777), 0);
  put("ANNE.ZMR", "old\r\n");
  ASSERT_EQ(::chmod("ANNE.ZMR", 0644), 0);
  put("real.cfg", "cfg\r\n");
  ASSERT_EQ(::chmod("real.cfg", 0666), 0);
  fs::create_symlink("real.cfg", "ANNE.CFG");
  const pid_t pid = ::fork();
  if (pid == 0) {
    // Checks made in the child would not reach the parent's test result, so failures are counted
    // and handed over as the exit status: at most 4, two for each name, while 100 means the change
    // of user failed.
    int failures = 0;
    // The group goes first: once the user id is no longer root's, the process may not change its
    // group.
    if (::setgid(kOtherUser) != 0 || ::setuid(kOtherUser) != 0) ::_exit(100);
    for (const char* name : {"anne.zmr", "anne.cfg"}) {
      try {
        write_file_safely(name, "new\r\n", 1);
        ++failures;
      } catch (const FileError& e) {
        if (e.number != 75) ++failures;
      }
      if (write_derived_file(name, "new\r\n", 1)) ++failures;
    }
    ::_exit(failures);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "writes that went ahead";
  EXPECT_EQ(get("ANNE.ZMR"), "old\r\n");
  EXPECT_EQ(get("real.cfg"), "cfg\r\n");
  EXPECT_EQ(entries(), (std::vector<std::string>{"ANNE.CFG", "ANNE.ZMR", "real.cfg"}));
}

// The previous version kept under temp.dat without a second write: the same file under a second
// name where the file system allows it, a copy where it does not (another disk), and refused as a
// write of the person's file would be.
TEST_F(FilesTest, ThePreviousVersionIsKeptUnderASecondNameWithoutWritingItAgain) {
  std::string shm_templ = "/dev/shm/zelfiles-XXXXXX";
  const bool other_disk = ::mkdtemp(shm_templ.data()) != nullptr;
  struct stat here_st {}, shm_st {};
  // A second name for a file cannot cross file systems. Only when the two device numbers differ
  // does the /dev/shm case force the copy, so it is left out otherwise.
  const bool shm_differs = other_disk && ::stat(".", &here_st) == 0 && ::stat(shm_templ.c_str(), &shm_st) == 0 &&
                           here_st.st_dev != shm_st.st_dev;
  fs::create_directory("elsewhere");
  struct Case {
    const char* what;
    std::string real;  // the file the data file is, or names through a link ("": no data file)
    bool planted;      // temp.dat is a link to a file outside
    bool read_only;
    bool same_file;    // temp.dat is the old file itself, not a copy
    bool already_kept = false;  // a save that stopped after keeping it left temp.dat the same file
  };
  std::vector<Case> cases = {
      {"plain file", "MARY.ZMR", false, false, true},
      {"planted temp.dat link", "MARY.ZMR", true, false, true},
      {"own link", "elsewhere/real.zmr", false, false, true},
      {"read-only file", "MARY.ZMR", false, true, false},
      {"no data file", "", false, false, false},
      {"kept already", "MARY.ZMR", false, false, true, true},
  };
  if (shm_differs) cases.push_back({"own link to another disk", shm_templ + "/real.zmr", false, false, false});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The names are removed before anything is put, because put writes in place: through a link or
    // a second name left by the last round it would change another file as well.
    for (const char* n : {"MARY.ZMR", "TEMP.DAT", "elsewhere/real.zmr", "elsewhere/victim"}) fs::remove(n);
    put("TEMP.DAT", "older\r\n");
    if (c.planted) {
      fs::remove("TEMP.DAT");
      put("elsewhere/victim", "secret\r\n");
      fs::create_symlink(fs::absolute("elsewhere/victim"), "TEMP.DAT");
    }
    if (!c.real.empty()) {
      put(c.real, "old\r\n");
      if (c.real != "MARY.ZMR") fs::create_symlink(c.real, "MARY.ZMR");
      if (c.read_only) ::chmod(c.real.c_str(), 0444);
    }
    if (c.already_kept) {
      fs::remove("TEMP.DAT");
      // When both names already are the same file, rename succeeds but does nothing, and the name
      // to be moved stays behind. A temporary second name would then be left over; the loop at the
      // end of the test looks for that.
      fs::create_hard_link("MARY.ZMR", "TEMP.DAT");
    }
    // stat follows the link, so this is the number of the real file. With no data file the call
    // fails and the number stays 0, which does not match TEMP.DAT.
    struct stat before {};
    ::stat("MARY.ZMR", &before);
    bool kept = false;
    try {
      kept = keep_previous_version("mary.zmr", "temp.dat", 6);
      EXPECT_FALSE(c.read_only) << "kept";
    } catch (const FileError& e) {
      EXPECT_TRUE(c.read_only) << e.what();
      EXPECT_EQ(e.number, 75);
    }
    EXPECT_EQ(kept, !c.real.empty() && !c.read_only);
    EXPECT_EQ(get("TEMP.DAT"), kept ? "old\r\n" : c.planted ? "secret\r\n" : "older\r\n");
    if (c.planted) {
      EXPECT_EQ(get("elsewhere/victim"), "secret\r\n");
    }
    EXPECT_EQ(fs::is_symlink("TEMP.DAT"), c.planted && !kept);
    struct stat kept_st {};
    ASSERT_EQ(::stat("TEMP.DAT", &kept_st), 0);
    EXPECT_EQ(kept_st.st_ino == before.st_ino, c.same_file);
    if (!kept) continue;
    // The save that follows gives the data file a new file and leaves the old one to temp.dat.
    write_file_safely("mary.zmr", "new\r\n", 7);
    EXPECT_EQ(get("MARY.ZMR"), "new\r\n");
    EXPECT_EQ(get(c.real), "new\r\n");
    EXPECT_EQ(get("TEMP.DAT"), "old\r\n");
    EXPECT_EQ(fs::is_symlink("MARY.ZMR"), c.real != "MARY.ZMR");
  }
  for (const auto& e : fs::directory_iterator(".")) {
    // rfind with start position 0 can match only at the beginning, so this tests for the prefix: 0
    // means the name starts with ".zelmaro-".
    EXPECT_NE(e.path().filename().string().rfind(".zelmaro-", 0), 0u) << e.path();
  }
  if (other_disk) fs::remove_all(shm_templ);
}

TEST_F(FilesTest, ANewFileTakesItsModeFromTheUmask) {
  // A new file gets 0666 with the umask bits cleared: 0666 less 027 is 0640. The umask is put back
  // before the checks, so a failing ASSERT cannot leave it changed for later tests.
  const mode_t old = ::umask(027);
  write_file_safely("NEW.DAT", "x", 1);
  append_file("GROWN.DAT", "x", 1);
  ::umask(old);
  struct stat st;
  ASSERT_EQ(::stat("NEW.DAT", &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  ASSERT_EQ(::stat("GROWN.DAT", &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(FilesTest, AppendGrowsTheFileInItsCase) {
  append_file("temp1.dat", "ANNE\r\n", 1);
  put("extra.dat", "1\r\n");
  append_file("EXTRA.DAT", "2\r\n", 1);
  append_file("temp1.dat", "3\r\n", 1);
  EXPECT_EQ(entries(), (std::vector<std::string>{"TEMP1.DAT", "extra.dat"}));
  EXPECT_EQ(get("TEMP1.DAT"), "ANNE\r\n3\r\n");
  EXPECT_EQ(get("extra.dat"), "1\r\n2\r\n");
  WriteFaults faults;
  faults.fail_at_write = 0;
  faults.fail_errno = EIO;
  EXPECT_THROW(append_file("temp1.dat", "8\r\n", 5, &faults), FileError);
}

TEST_F(FilesTest, ARefusedAppendLeavesTheFileAsItWas) {
  put("TEMP1.DAT", "ANNE\r\n");
  // At these stages bytes have already been added to the file, so the append has to cut it back to
  // its old length, and to remove a file that it had just created.
  for (WriteFaults::Stage stage : {WriteFaults::kWrite, WriteFaults::kSync}) {
    WriteFaults faults;
    faults.fail_at_write = 0;
    faults.fail_stage = stage;
    EXPECT_THROW(append_file("temp1.dat", "8\r\n", 5, &faults), FileError);
    EXPECT_EQ(get("TEMP1.DAT"), "ANNE\r\n");
    // The append above raised the count to 1, and only write 0 fails; setting it back makes the
    // next append number 0 again.
    faults.writes = 0;
    EXPECT_THROW(append_file("new.dat", "8\r\n", 5, &faults), FileError);
    EXPECT_FALSE(file_exists("new.dat"));
  }
}

TEST_F(FilesTest, InstalledFaultsReachWritersThatCarryNoneAndRenamesCount) {
  put("A.DAT", "a");
  WriteFaults faults;
  faults.fail_at_write = 1;
  faults.fail_errno = EACCES;
  set_write_faults(&faults);
  write_file_safely("B.DAT", "b", 1);             // write 0
  EXPECT_FALSE(rename_file("A.DAT", "C.DAT"));  // write 1: refused
  EXPECT_EQ(errno, EACCES);
  // Write number 2, past the chosen one, so the same rename now goes through; with the first two
  // this makes the 3 writes counted below.
  EXPECT_TRUE(rename_file("A.DAT", "C.DAT"));
  // The installed pointer refers to a local variable, so it has to be taken out before the test
  // returns.
  set_write_faults(nullptr);
  EXPECT_EQ(faults.writes, 3);
  EXPECT_EQ(entries(), (std::vector<std::string>{"B.DAT", "C.DAT"}));
}

TEST_F(FilesTest, RemoveAndRename) {
  put("zelm.ndd", "food");
  EXPECT_TRUE(rename_file("ZELM.NDD", "anne.ndd"));
  EXPECT_EQ(entries(), std::vector<std::string>{"ANNE.NDD"});
  // Both names find the same entry, so this is not a clash with another file, and the name on disk
  // stays ANNE.NDD, as the last check shows.
  EXPECT_TRUE(rename_file("anne.ndd", "Anne.NDD"));  // the same file: nothing to do
  put("bob.ndd", "other");
  EXPECT_FALSE(rename_file("ANNE.NDD", "BOB.NDD"));  // never over another file
  EXPECT_EQ(errno, EEXIST);
  EXPECT_EQ(get("bob.ndd"), "other");
  EXPECT_FALSE(rename_file("missing", "x"));
  EXPECT_EQ(errno, ENOENT);
  EXPECT_TRUE(remove_file("Bob.Ndd"));
  EXPECT_FALSE(remove_file("bob.ndd"));
  EXPECT_EQ(entries(), std::vector<std::string>{"ANNE.NDD"});
}

// Needs no directory, so it does without the fixture. Several errno values share a number, for
// instance a full disk and an exhausted quota are both 61, so a failed check prints the errno to
// show which entry it was.
TEST(ErrorNumbers, FromErrno) {
  const struct {
    int err, number;
  } cases[] = {{ENOENT, 53}, {ENOSPC, 61},   {EDQUOT, 61}, {EACCES, 70}, {EPERM, 70},  {EROFS, 70},
               {ENOTDIR, 76}, {ENAMETOOLONG, 76}, {EISDIR, 75}, {EMFILE, 67}, {ENFILE, 67}, {EIO, 57},
               {ENXIO, 68},  {ENODEV, 68},   {EEXIST, 58}, {EXDEV, 74},  {ENOMEDIUM, 71}, {EPIPE, 75}};
  for (const auto& c : cases) EXPECT_EQ(error_number_for_errno(c.err), c.number) << c.err;
}

}  // namespace
}  // namespace platform
