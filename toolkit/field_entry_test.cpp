/*
 * Drives EDITFIELD with scripted keys on a headless screen and checks the returned text, the cells
 * it leaves and the cursor. The keys must be queued before the call, because the whole edit runs
 * inside it, and they end with 13 to accept or 27 to give up. Where the helper's run is used, the
 * field is first laid out in underscores, so cells the editor repainted can be told from cells it
 * left alone.
 */
#include "toolkit/field_entry.h"

#include <gtest/gtest.h>

#include "platform/headless_backend.h"
#include "tests/support/headless_rig.h"
#include "toolkit/screen_text.h"

namespace toolkit {
namespace {

// These go into the extended half of a key through ext(); characters and the codes 8, 13 and 27 go
// in through key() or type().
constexpr uint8_t kHome = 71, kLeft = 75, kRight = 77, kEnd = 79, kIns = 82, kDel = 83, kCtrlEnd = 117;

// Runs EDITFIELD at row 8, column 35 over a line of underscores, with the keys the script holds.
struct Field {
  testing_rig::Rig rig;
  int row = 8, col = 35;
  std::string run(int maxlen, std::string initial) {
    QPRINT(rig.tk, 8, 35, std::string(maxlen, '_'), 7);
    std::string text;
    // row and col are passed by reference and could be changed, but being nonzero they keep the
    // place where the underscores were drawn.
    EDITFIELD(rig.tk, row, col, maxlen, text, initial);
    // A key left in the script would mean that the edit ended sooner than the test planned.
    EXPECT_TRUE(rig.backend.script.empty());
    return text;
  }
  std::string shown(int n) const { return rig.text(8, 35, n); }
};

TEST(Editfield, TypedTextKeepsItsCase) {
  Field f;
  f.rig.backend.type("ann").key(13);
  EXPECT_EQ(f.run(8, ""), "ann");
  // Nine cells are read for a field of eight: the last blank shows that nothing was written past
  // the field, and the five underscores that typing does not repaint the rest.
  EXPECT_EQ(f.shown(9), "ann_____ ");
  EXPECT_TRUE(f.rig.tk.screen.cursor_visible);
}

// The shown column separates two ways of drawing. Overwriting touches one cell, so "Bone" is still
// followed by underscores, while a successful insert or deletion repaints the tail with spaces. On
// a full field End stays on cell 8, so z replaces h and gives "abcdefgz"; an insert there is
// refused, because an eighth letter would be pushed out.
TEST(Editfield, Keys) {
  const struct {
    const char* what;
    std::string initial;
    std::vector<std::pair<int, int>> keys;  // (keychar, extchar)
    std::string result;
    std::string shown;  // the eight field cells afterwards
  } cases[] = {
      {"overwrite replaces", "anne", {{'B', 0}, {'o', 0}}, "Bone", "Bone____"},
      {"ninth char ignored", "", {{'1', 0}, {'2', 0}, {'3', 0}, {'4', 0}, {'5', 0}, {'6', 0}, {'7', 0}, {'8', 0}, {'9', 0}},
       "12345678", "12345678"},
      {"insert in the middle", "ane", {{0, kRight}, {0, kIns}, {'n', 0}}, "anne", "anne    "},
      {"insert on a full field", "abcdefgh", {{0, kIns}, {'x', 0}}, "abcdefgh", "abcdefgh"},
      {"backspace at 1", "ann", {{8, 0}}, "ann", "ann_____"},
      {"backspace", "ann", {{0, kEnd}, {8, 0}}, "an", "an      "},
      {"del at end", "ann", {{0, kEnd}, {0, kDel}}, "ann", "ann     "},
      {"del", "anne", {{0, kRight}, {0, kDel}}, "ane", "ane     "},
      {"ctrl end clears", "anne", {{0, kCtrlEnd}}, "", "        "},
      {"home", "ann", {{0, kEnd}, {0, kHome}, {'b', 0}}, "bnn", "bnn_____"},
      {"left stops at 1", "ann", {{0, kLeft}, {0, kLeft}, {'x', 0}}, "xnn", "xnn_____"},
      {"end then append", "ann", {{0, kEnd}, {'e', 0}}, "anne", "anne____"},
      {"end on a full field stays on the last", "abcdefgh", {{0, kEnd}, {'z', 0}}, "abcdefgz", "abcdefgz"},
      {"right twice past the end", "ann", {{0, kEnd}, {0, kRight}, {0, kRight}, {'e', 0}}, "ann e", "ann__e__"},
      {"right stops at maxlen", "", {{0, kRight}, {0, kRight}, {0, kRight}, {0, kRight}, {0, kRight}, {0, kRight},
        {0, kRight}, {0, kRight}, {0, kRight}, {'z', 0}}, "      z", "_______z"},
      {"controls and high characters ignored", "ann", {{1, 0}, {9, 0}, {127, 0}, {200, 0}, {0, 59}}, "ann", "ann_____"},
      {"insert toggles back to overwrite", "abc", {{0, kIns}, {0, kIns}, {'x', 0}}, "xbc", "xbc_____"},
  };
  for (const auto& c : cases) {
    // A new field for each case keeps insert mode, text and screen from carrying over into the
    // next.
    Field f;
    for (auto [k, x] : c.keys) {
      if (x) f.rig.backend.ext(static_cast<uint8_t>(x));
      else f.rig.backend.key(static_cast<uint8_t>(k));
    }
    f.rig.backend.key(13);
    EXPECT_EQ(f.run(8, c.initial), c.result) << c.what;
    EXPECT_EQ(f.shown(8), c.shown) << c.what;
  }
}

TEST(Editfield, EscRestoresTheInitialText) {
  Field f;
  // Ctrl+End empties the field and five letters replace the old text, so Esc has both a deletion
  // and new typing to undo.
  f.rig.backend.ext(kCtrlEnd).type("bobby").key(27);
  EXPECT_EQ(f.run(8, "ann"), "ann");
  // Esc redraws the field as well as the text, which is why spaces stand here in place of the
  // underscores.
  EXPECT_EQ(f.shown(8), "ann     ");
}

TEST(Editfield, InitialIsCutToTheFieldAndMayShareTheResult) {
  Field f;
  f.rig.backend.type("x").key(27);
  std::string name = "ABCDEFGHIJ";
  int row = 8, col = 35;
  // One variable serves as both text and initial. The x has already replaced the A when Esc comes,
  // so getting "ABCDEFGH" back proves that the cut copy was kept apart from the text being edited.
  EDITFIELD(f.rig.tk, row, col, 8, name, name);
  EXPECT_EQ(name, "ABCDEFGH");
  EXPECT_EQ(f.shown(9), "ABCDEFGH ");
}

TEST(Editfield, RowAndColumnZeroMeanTheCursor) {
  Field f;
  LOCATE(f.rig.tk, 12, 20);
  f.rig.backend.type("ok").key(13);
  int row = 0, col = 0;
  std::string text, initial;
  EDITFIELD(f.rig.tk, row, col, 8, text, initial);
  // The zeros are replaced through the references, so the caller learns where the field was
  // placed.
  EXPECT_EQ(row, 12);
  EXPECT_EQ(col, 20);
  EXPECT_EQ(f.rig.text(12, 20, 3), "ok ");
}

TEST(Editfield, CursorFollowsThePosition) {
  Field f;
  // Each snapshot records the screen at a wait: the first after both letters, with the cursor in
  // column 35 + 2 = 37, the second after Left, in column 36.
  f.rig.backend.type("ab").snapshot().ext(kLeft).snapshot().key(13);
  EXPECT_EQ(f.run(8, ""), "ab");
  ASSERT_EQ(f.rig.backend.snapshots.size(), 2u);
  const platform::Screen& waiting = f.rig.backend.snapshots[1];
  EXPECT_EQ(waiting.cursor_row, 8);
  EXPECT_EQ(waiting.cursor_col, 36);
  EXPECT_TRUE(waiting.cursor_visible);
  // Moving the cursor changes nothing on the screen but the cursor.
  EXPECT_TRUE(testing_rig::changed_cells(f.rig.backend.snapshots[0], waiting).empty());
  EXPECT_EQ(f.rig.backend.snapshots[0].cursor_col, 37);
}

}  // namespace
}  // namespace toolkit
