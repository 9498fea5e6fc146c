/*
 * Feeds scripted keys to the field editor on a headless screen and checks the text left, how
 * editing ended, the beeps and the cells shown. Most tests are tables of cases run through one
 * helper, which builds a fresh rig for each case, prints the starting text, runs the field until a
 * key ends it and gathers the results. A script must therefore close with a key that ends its
 * field. The test for callers with their own loop hands over single keys instead and keeps text
 * and run state between them, and the cursor test queues snapshots among the keys.
 */
#include "toolkit/field_engine.h"

#include <gtest/gtest.h>

#include "platform/headless_backend.h"
#include "tests/support/headless_rig.h"
#include "toolkit/screen_text.h"

namespace toolkit {
namespace {

using platform::HeadlessBackend;
// Added to an extended code so that one list of ints can hold both kinds of key: X + 72 is the Up
// arrow, while a plain 72 is the letter H.
constexpr int X = HeadlessBackend::kExt;
constexpr int kUp = X + 72, kDown = X + 80, kLeft = X + 75, kRight = X + 77, kEnd = X + 79;

// Runs a field at row 5, column 10 from `text` with the keys, and reports what it left.
struct Outcome {
  std::string text;
  FieldEnd end;
  FieldRun run;
  std::string shown;  // the ten cells from the field's start
  int beeps;
};

// Takes text by value because run_field edits it in place; the case's own string stays as it was
// for later use. The text is printed first, as EDITFIELD does before it runs the same editor.
Outcome run(const Field& f, std::string text, const std::vector<int>& keys) {
  testing_rig::Rig r;
  r.backend.keys(keys);
  LOCATE(r.tk, f.row, f.col);
  PRINT(r.tk, text);
  Outcome out{};
  out.end = run_field(r.tk, f, text, out.run);
  // A key left over means the field ended earlier than the case intended.
  EXPECT_TRUE(r.backend.script.empty());
  out.text = text;
  // Reads from row 5, column 10 whatever f says, so fields passed here have to start there.
  out.shown = r.text(5, 10, 10);
  out.beeps = r.backend.beeps;
  return out;
}

TEST(FieldEngine, TypingAtTheCursorRules) {
  // The copies below each switch on one flag of this field, so "ab c" against "abc" for the same
  // keys comes from that flag alone.
  Field plain = text_field(5, 10, 8);
  Field padded = plain;
  padded.pad_gap = true;
  Field extends = plain;
  extends.right_extends_at_end = true;
  // Refused characters stay silent even with the edge tone on: 'x' and '+' add no beep. The four
  // beeps of the edge case come from Left and Backspace at the start and two Rights at the end of
  // the three cells.
  Field toned = number_field(5, 10, 3);
  toned.edge_tone = true;
  Field accented = plain;
  accented.code_page_letters = true;
  const struct {
    const char* what;
    const Field& f;
    std::string text;
    std::vector<int> keys;
    std::string result;
    int beeps;
  } cases[] = {
      // Right from just after the text moves on without a blank; the character typed then is added at
      // the end of the text, or where the cursor shows it.
      {"appended past the end", plain, "ab", {kEnd, kRight, 'c', 13}, "abc", 0},
      {"placed past the end", padded, "ab", {kEnd, kRight, 'c', 13}, "ab c", 0},
      {"right adds a blank at the end", extends, "ab", {kEnd, kRight, 'c', 13}, "ab c", 0},
      {"digits only", toned, "1", {'x', '+', '7', 13}, "7", 0},
      {"edges sound the tone", toned, "12", {kLeft, 8, kEnd, kRight, kRight, 13}, "12", 4},
      {"a quiet field stays quiet", plain, "ab", {kLeft, 8, 13}, "ab", 0},
      // é, ß, then a shade block and a box corner, which are no letters.
      {"code-page letters where asked", accented, "", {'C', 0x82, 0xE1, 0xB0, 0xC9, 13}, "C\x82\xE1", 0},
      {"and nowhere else", plain, "", {'C', 0x82, 0xE1, 13}, "C", 0},
  };
  // The case's name goes into each message, since a failing line number is the same for the whole
  // table.
  for (const auto& c : cases) {
    const Outcome got = run(c.f, c.text, c.keys);
    EXPECT_EQ(got.text, c.result) << c.what;
    EXPECT_EQ(got.beeps, c.beeps) << c.what;
    EXPECT_EQ(got.end, FieldEnd::kEnter) << c.what;
  }
}

TEST(FieldEngine, ReplacingTheShownValue) {
  Field f = text_field(5, 10, 5);
  // In ASCII the range from '.' to '9' takes in the point, the slash and the digits, so 'x' is
  // refused and does not count as the first typed character.
  f.lowest = '.';
  f.highest = '9';
  // The first character typed clears the value, so '1', '6', '9' give "169". Backspace or a cursor
  // move ends that: Home then '2' overwrites only the first digit and gives "270.1".
  f.replace_shown = true;
  f.steps = FieldSteps::kArrows;
  // std::stoi throws on a text without a leading number and drops a fraction, so the case that
  // steps starts from the whole number "170".
  f.step = [](std::string& t, int direction) { t = std::to_string(std::stoi(t) + direction); };
  constexpr int kHome = X + 71;
  const struct {
    const char* what;
    std::string text;
    std::vector<int> keys;
    std::string result;
  } cases[] = {
      {"typing replaces the value", "170.1", {'1', '6', '9', 13}, "169"},
      {"Backspace takes it back from the end", "170.1", {8, 8, 8, 8, 8, 8, '0', 13}, "0"},
      {"Backspace then typing adds at the end", "170.1", {8, '5', 13}, "170.5"},
      {"a character the field refuses keeps it", "170.1", {'x', 13}, "170.1"},
      {"after a move typing edits in place", "170.1", {kHome, '2', 13}, "270.1"},
      {"after a step typing replaces the stepped value", "170", {kUp, '9', 13}, "9"},
      {"Enter keeps it", "170.1", {13}, "170.1"},
  };
  for (const auto& c : cases) {
    const Outcome got = run(f, c.text, c.keys);
    EXPECT_EQ(got.text, c.result) << c.what;
    // Padding to the five cells also catches remains of a longer old value: "9" must show as "9"
    // and four blanks.
    EXPECT_EQ(got.shown.substr(0, 5), (c.result + "     ").substr(0, 5)) << c.what;
  }
}

TEST(FieldEngine, CountedNumbersReplaceThenAddAndRefuseWhatPassesTheRange) {
  // Six characters and at most 250: after "25" a '1' would make 251 and is refused with a beep,
  // then '0' makes 250. Left and Up do not end the replacing here, so '3' after them still turns
  // "12" into "3".
  const Field f = counted_number_field(5, 10, 6, 250);
  const struct {
    const char* what;
    std::string text;
    std::vector<int> keys;
    std::string result;
    int beeps;
  } cases[] = {
      {"first digit replaces", "12", {'7', '5', 13}, "75", 0},
      {"backspace edits instead", "12", {8, '5', 13}, "15", 0},
      {"a digit past the range", "", {'2', '5', '1', '0', 13}, "250", 1},
      {"one point only", "", {'1', '.', '5', '.', 13}, "1.5", 1},
      {"letters and signs", "12", {'a', '+', 13}, "12", 2},
      {"no room", "", {'1', '2', '.', '2', '5', '6', '7', 13}, "12.256", 1},
      {"cursor keys pass", "12", {kLeft, kUp, '3', 13}, "3", 0},
  };
  for (const auto& c : cases) {
    const Outcome got = run(f, c.text, c.keys);
    EXPECT_EQ(got.text, c.result) << c.what;
    EXPECT_EQ(got.beeps, c.beeps) << c.what;
  }
  // A value over the range that was already there is refused on Enter until it is changed.
  const Outcome over = run(counted_number_field(5, 10, 6, 5), "9", {13, 8, 13});
  // With a limit of 5, the first Enter on "9" beeps and editing goes on; Backspace empties the
  // text, and the second Enter accepts the empty text.
  EXPECT_EQ(over.beeps, 1);
  EXPECT_EQ(over.text, "");
}

TEST(FieldEngine, AnAmountTakesFractionsQuietlyRefusesStraysAndKeepsTheCursorAfterAFullText) {
  Field f = counted_number_field(5, 10, 5, 0);
  // With no upper limit, "12345" is held back only by the width of five.
  f.most.reset();
  // Listing the point here lifts the rule of one point: ".5." passes, where the plain counted
  // field refuses the second one.
  f.also_takes = "./ ";
  f.stray_tone = false;
  f.cursor_past_full = true;
  const struct {
    const char* what;
    std::string text;
    std::vector<int> keys;
    std::string result;
    int beeps;
  } cases[] = {
      {"a blank and a slash replace then add", "1", {'1', ' ', '1', '/', '2', 13}, "1 1/2", 0},
      {"points as they come", "1", {'.', '5', '.', 13}, ".5.", 0},
      {"strays are dropped without the tone", "2", {'-', ',', 'x', '3', 13}, "3", 0},
      {"no room still sounds it", "", {'1', '2', '3', '4', '5', '/', 13}, "12345", 1},
  };
  for (const auto& c : cases) {
    const Outcome got = run(f, c.text, c.keys);
    EXPECT_EQ(got.text, c.result) << c.what;
    EXPECT_EQ(got.beeps, c.beeps) << c.what;
  }
  // Five characters from column 10 fill columns 10 to 14, so the cursor rests at 15 when it may
  // pass the full text and at 14 otherwise. The snapshot is queued before Enter to catch the
  // cursor while the field is still being edited.
  testing_rig::Rig r;
  r.backend.type("12345").snapshot().key(13);
  std::string text;
  run_field(r.tk, f, text);
  ASSERT_EQ(r.backend.snapshots.size(), 1u);
  EXPECT_EQ(r.backend.snapshots[0].cursor_col, 15);
  f.cursor_past_full = false;
  // Nothing is typed this time: text still holds "12345" from the first run.
  r.backend.snapshot().key(13);
  run_field(r.tk, f, text);
  EXPECT_EQ(r.backend.snapshots.at(1).cursor_col, 14);
}

// A caller reading the keys itself hands each one over: the text grows and shrinks at its end and a
// key the field has no use for is left to the caller.
TEST(FieldEngine, OneKeyAtATimeForACallerWithItsOwnLoop) {
  testing_rig::Rig r;
  Field f = text_field(5, 10, 3);
  std::string drawn;
  f.redraw = [&](const std::string& text) { drawn = text; };
  std::string text = "a";
  FieldRun run;
  run.insert = true;
  run.p = 2;
  // The rows run in order on one text and one run state, so each depends on those before it. Taken
  // does not mean changed: 'd' on a full field and Backspace on an empty one are both taken, while
  // Tab and Esc go back to the caller.
  const struct {
    int keychar, extchar;
    bool taken;
    const char* result;
  } steps[] = {
      {'b', 0, true, "ab"}, {'c', 0, true, "abc"}, {'d', 0, true, "abc"},  // full: dropped quietly
      {8, 0, true, "ab"},   {9, 0, false, "ab"},   {27, 0, false, "ab"},
      {8, 0, true, "a"},    {8, 0, true, ""},      {8, 0, true, ""},
      {'z', 0, true, "z"},
  };
  for (const auto& s : steps) {
    EXPECT_EQ(field_key(r.tk, f, text, run, static_cast<char>(s.keychar), static_cast<char>(s.extchar)), s.taken)
        << s.keychar;
    EXPECT_EQ(text, s.result) << s.keychar;
  }
  EXPECT_EQ(drawn, "z");
  EXPECT_EQ(run.p, 2);
  EXPECT_EQ(r.backend.beeps, 0);
  // Typing at the end takes every character key (refusing with the tone) and no extended one.
  const Field counted = counted_number_field(5, 10, 4, 99);
  std::string n = "5";
  FieldRun counted_run;
  EXPECT_FALSE(field_key(r.tk, counted, n, counted_run, 0, 72));
  EXPECT_TRUE(field_key(r.tk, counted, n, counted_run, 'x', 0));
  EXPECT_TRUE(field_key(r.tk, counted, n, counted_run, '7', 0));
  // Neither the Up key nor the refused 'x' used up the replacing, so '7' takes the place of "5"
  // instead of following it.
  EXPECT_EQ(n, "7");
  EXPECT_EQ(r.backend.beeps, 1);
  // A letter field takes nothing through this call, not even a letter from its own list.
  EXPECT_FALSE(field_key(r.tk, letter_field(5, 10, "SML"), n, counted_run, 'S', 0));
}

TEST(FieldEngine, EscBlanksTheTextAndLeavesTheRestToTheCaller) {
  // Typing overwrites, so "abc" is "xyc" when Esc comes. The old text is not put back; a caller
  // that wants it restores and redraws it, as EDITFIELD does.
  const Outcome got = run(text_field(5, 10, 8), "abc", {'x', 'y', 27});
  EXPECT_EQ(got.end, FieldEnd::kEsc);
  EXPECT_EQ(got.text, "xyc");
  EXPECT_EQ(got.shown, std::string(10, ' '));
}

TEST(FieldEngine, DateStepsFallBackAndEndTyping) {
  Field f = date_field(5, 10, "03/05/95");
  // '+' steps a day like Up, from 12/31/94 over the year's end to 01/02/95, and does not count as
  // typing.
  const Outcome up = run(f, "12/31/94", {'+', kUp, 13});
  EXPECT_EQ(up.text, "01/02/95");
  EXPECT_EQ(up.run.stepped, "01/02/95");
  EXPECT_FALSE(up.run.typed);
  // A step from a text that is no date gives the fallback; typing after it counts as typed.
  const Outcome bad = run(f, "99/99", {kDown, '1', 13});
  // stepped keeps the last stepped date even after '1' has overwritten its first digit in the
  // text.
  EXPECT_EQ(bad.run.stepped, "03/05/95");
  EXPECT_EQ(bad.text, "13/05/95");
  EXPECT_TRUE(bad.run.typed);
  EXPECT_EQ(bad.shown, "13/05/95  ");
}

TEST(FieldEngine, AcceptRefusesEnterWithTheToneAndOtherKeysReachTheCaller) {
  Field f = text_field(5, 10, 4);
  f.accept = [](const std::string& text, const FieldRun&) { return text.size() == 4; };
  std::string others;
  f.other_key = [&](char, char extchar) { others += std::to_string(static_cast<int>(extchar)) + " "; };
  // The first Enter meets "ab" and is refused; End puts the cursor after the text so that 'c' and
  // 'd' complete it. End is used by the field itself, so only code 104 reaches other_key.
  const Outcome refused = run(f, "ab", {13, X + 104, kEnd, 'c', 'd', 13});
  EXPECT_EQ(refused.text, "abcd");
  EXPECT_EQ(refused.beeps, 1);
  EXPECT_EQ(others, "104 ");
}

TEST(FieldEngine, LetterFieldsCycleTakeALetterAndLeaveStrangeValuesToTheirLetters) {
  // Up goes forward through the list and wraps from L to S; Down from an empty value starts at the
  // last letter. A listed letter ends the field at once, so that script has no Enter.
  const Field f = letter_field(5, 10, "SML");
  const struct {
    const char* what;
    std::string value;
    std::vector<int> keys;
    std::string result;
    FieldEnd end;
  } cases[] = {
      {"up from M", "M", {kUp, 13}, "L", FieldEnd::kEnter},
      {"up wraps", "L", {kUp, 13}, "S", FieldEnd::kEnter},
      {"down from empty", "", {kDown, 27}, "L", FieldEnd::kEsc},
      {"letter in either case", "M", {'x', 's'}, "S", FieldEnd::kLetter},
      {"outside the list stays", "m", {kUp, kDown, 13}, "m", FieldEnd::kEnter},
  };
  for (const auto& c : cases) {
    const Outcome got = run(f, c.value, c.keys);
    EXPECT_EQ(got.text, c.result) << c.what;
    EXPECT_EQ(got.end, c.end) << c.what;
    // A letter field leaves its letter on the screen after Esc, here "L", where a text field
    // blanks its cells.
    EXPECT_EQ(got.shown.substr(0, 1), c.result.empty() ? " " : c.result.substr(0, 1)) << c.what;
  }
}

}  // namespace
}  // namespace toolkit
