#include "platform/key_decoder.h"

#include <gtest/gtest.h>
#include <ncursesw/curses.h>
#include <ncursesw/term.h>

#include <string>
#include <vector>

namespace platform {
namespace {

// The keys among the events, as PC codes: ordinary keys as they are, extended ones as 1000 + code.
std::vector<int> keys_of(const std::vector<InputEvent>& events) {
  std::vector<int> out;
  for (const InputEvent& e : events)
    if (e.kind == InputEvent::kKey) out.push_back(e.key.keychar != 0 ? e.key.keychar : 1000 + e.key.extchar);
  return out;
}

std::vector<int> keys_of(const std::string& bytes) { return keys_of(decode_all(bytes)); }

constexpr int X = 1000;  // extended code offset in the tables

TEST(KeyDecoder, BothFormsOfEveryKeyAndTheKeypad) {
  struct Case {
    const char* bytes;
    std::vector<int> want;
  };
  const Case cases[] = {
      {"\033[A", {X + 72}},   {"\033OA", {X + 72}},   {"\033[B", {X + 80}},   {"\033OB", {X + 80}},
      {"\033[C", {X + 77}},   {"\033OD", {X + 75}},   {"\033[H", {X + 71}},   {"\033OH", {X + 71}},
      {"\033[1~", {X + 71}},  {"\033[7~", {X + 71}},  {"\033[F", {X + 79}},   {"\033OF", {X + 79}},
      {"\033[4~", {X + 79}},  {"\033[8~", {X + 79}},  {"\033[5~", {X + 73}},  {"\033[6~", {X + 81}},
      {"\033[2~", {X + 82}},  {"\033[3~", {X + 83}},  {"\033[11~", {X + 59}}, {"\033OP", {X + 59}},
      {"\033[[A", {X + 59}},  {"\033[[E", {X + 63}},  {"\033[15~", {X + 63}}, {"\033[21~", {X + 68}},
      {"\033OS", {X + 62}},   {"\033[1;5F", {X + 117}}, {"\033[4;5~", {X + 117}}, {"\033[8^", {X + 117}},
      {"\033[1;3P", {X + 104}}, {"\033[1;2A", {X + 72}}, {"\033[1;5D", {X + 115}}, {"\033O5F", {X + 117}},
      {"\033\033[A", {X + 152}},  // Alt held: a key of its own, not Esc and Up
      {"\033[E", {X + 76}},   {"\033[Z", {X + 15}},
      // The application keypad: Enter, the signs and the digits.
      {"\033OM", {13}},       {"\033Ok", {'+'}},      {"\033Om", {'-'}},      {"\033Oj", {'*'}},
      {"\033Oo", {'/'}},      {"\033On", {'.'}},      {"\033Op", {'0'}},      {"\033Or", {'2'}},
      {"\033Ox", {'8'}},      {"\033Oy", {'9'}},
      // Plain keys and the characters code page 437 has.
      {"\r", {13}},           {"\n", {13}},           {"\x7f", {8}},          {"\b", {8}},
      {"a1 ", {'a', '1', ' '}}, {"\xc3\xa9", {130}},  {"\xe2\x96\x92", {177}},
      {"\xe2\x86\x90", {}},   // the glyph of code 27 never types an Esc
      {"\033", {27}},         {"\033\033", {27, 27}},
  };
  for (const Case& c : cases) EXPECT_EQ(keys_of(c.bytes), c.want) << testing::PrintToString(std::string(c.bytes));
}

TEST(KeyDecoder, UnknownSequencesAndAnswersAreDroppedWhole) {
  const char* const sequences[] = {
      "\033[?62;4c",               // device attributes answer
      "\033[?1;0;256S",            // graphics attributes answer
      "\033_Gi=31;OK\033\\",       // kitty graphics answer
      "\033]11;rgb:0000/0000/0000\007", "\033]10;?\033\\",  // colour answers, both endings
      "\033P1$r0m\033\\",          // DCS answer
      "\033[I", "\033[O",          // focus in and out
      "\033[6;16;8t",              // cell size answer
      "\033[12;40R",               // cursor position answer
      "\033[?2026;2$y",            // mode answer
      "\033[38:2:1:2:3m",          // anything with sub-parameters
      "\033x", "\033Y",            // Alt with a letter
      "\033[200~\033[201~",        // an empty paste
  };
  for (const char* s : sequences) {
    const std::string bytes = std::string(s) + "q";
    EXPECT_EQ(keys_of(bytes), std::vector<int>{'q'}) << testing::PrintToString(bytes);
  }
  // The dropped sequence is reported whole, so a caller could still recognise a late answer.
  std::vector<InputEvent> ev = decode_all("\033[?62;4c");
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev[0].kind, InputEvent::kDropped);
  EXPECT_EQ(ev[0].dropped, "\033[?62;4c");
  // An Esc that cuts a string short starts a sequence of its own.
  EXPECT_EQ(keys_of("\033]0;title\033[B"), std::vector<int>{X + 80});
  // A sequence longer than any key is still read to its end.
  EXPECT_EQ(keys_of("\033[" + std::string(200, '1') + "~z"), std::vector<int>{'z'});
}

TEST(KeyDecoder, PastedTextIsTypedAndItsEscapesAreNot) {
  EXPECT_EQ(keys_of("\033[200~ab\033c\033[A\r\033[201~d"), (std::vector<int>{'a', 'b', 'c', 13, 'd'}));
  // A lone Esc inside a paste, even when the rest comes later, is not a key.
  KeyDecoder d;
  d.feed("\033[200~x\033", 0);
  EXPECT_EQ(keys_of(d.take(500)), std::vector<int>{'x'});
  d.feed("\033[201~\033", 600);
  EXPECT_EQ(keys_of(d.take(800)), std::vector<int>{27});
}

TEST(KeyDecoder, ASequenceSplitAcrossReadsWithinTheDelayIsOneKey) {
  struct Case {
    int delay, gap;
    std::vector<int> want;
  };
  const Case cases[] = {
      {100, 40, {X + 80}},              // the slow link
      {100, 99, {X + 80}},
      {100, 100, {27, '[', 'B'}},       // too late: a pressed Esc, then the letters as typed
      {25, 40, {27, '[', 'B'}},         // ESCDELAY=25
      {300, 250, {X + 80}},
  };
  for (const Case& c : cases) {
    KeyDecoder d(c.delay);
    d.feed("\033", 1000);
    std::vector<InputEvent> first = d.take(1000 + c.gap - 1);
    d.feed("[B", 1000 + c.gap);
    std::vector<InputEvent> all = first;
    for (InputEvent& e : d.take(1000 + c.gap)) all.push_back(e);
    for (InputEvent& e : d.take(1000 + c.gap + c.delay)) all.push_back(e);
    EXPECT_EQ(keys_of(all), c.want) << c.delay << " " << c.gap;
  }
  // The lone Esc comes out once the delay has passed, and the wait says when that is.
  KeyDecoder d(100);
  d.feed("\033", 0);
  EXPECT_EQ(d.wait_ms(30), 70);
  EXPECT_TRUE(d.take(99).empty());
  EXPECT_EQ(keys_of(d.take(100)), std::vector<int>{27});
  EXPECT_EQ(d.wait_ms(100), -1);
  // Split inside the parameters, and a UTF-8 character split between reads.
  d.feed("\033[1;", 0);
  d.feed("5F\xc3", 50);
  d.feed("\xa9", 90);
  EXPECT_EQ(keys_of(d.take(90)), (std::vector<int>{X + 117, 130}));
}

TEST(KeyDecoder, EscapeDelayComesFromEscdelay) {
  EXPECT_EQ(escape_delay_ms(nullptr), 100);
  EXPECT_EQ(escape_delay_ms(""), 100);
  EXPECT_EQ(escape_delay_ms("40"), 40);
  EXPECT_EQ(escape_delay_ms("0"), 0);
  EXPECT_EQ(escape_delay_ms("fast"), 100);
  EXPECT_EQ(escape_delay_ms("-5"), 100);
}

TEST(KeyDecoder, MouseReportsInBothForms) {
  std::vector<InputEvent> ev = decode_all("\033[<0;10;5M\033[<0;10;5m\033[M#!!\033[<65;3;4Mz");
  ASSERT_EQ(ev.size(), 5u);
  SgrMouse press{0, false, false, 10, 5}, release{0, false, true, 10, 5}, x10_release{3, false, true, 1, 1};
  SgrMouse wheel{65, false, false, 3, 4};
  EXPECT_EQ(ev[0].mouse, press);
  EXPECT_EQ(ev[1].mouse, release);
  EXPECT_EQ(ev[2].mouse, x10_release);
  EXPECT_EQ(ev[3].mouse, wheel);
  EXPECT_EQ(ev[4].key.keychar, 'z');
}

// Every key each terminal description names decodes to its PC key.
TEST(KeyDecoder, EveryKeyOfEachTerminalDescription) {
  struct Cap {
    const char* name;
    int want;
  };
  const Cap caps[] = {
      {"kcuu1", X + 72}, {"kcud1", X + 80}, {"kcub1", X + 75}, {"kcuf1", X + 77}, {"khome", X + 71},
      {"kend", X + 79},  {"kpp", X + 73},   {"knp", X + 81},   {"kich1", X + 82}, {"kdch1", X + 83},
      {"kf1", X + 59},   {"kf2", X + 60},   {"kf3", X + 61},   {"kf4", X + 62},   {"kf5", X + 63},
      {"kf6", X + 64},   {"kf7", X + 65},   {"kf8", X + 66},   {"kf9", X + 67},   {"kf10", X + 68},
      {"kent", 13},      {"kEND5", X + 117},
  };
  for (const char* term : {"xterm-256color", "screen", "tmux-256color", "linux", "vt100"}) {
    int err = 0;
    if (setupterm(const_cast<char*>(term), -1, &err) != OK) {
      ADD_FAILURE() << "no terminal description for " << term;
      continue;
    }
    int found = 0;
    for (const Cap& c : caps) {
      const char* s = tigetstr(const_cast<char*>(c.name));
      if (s == nullptr || s == reinterpret_cast<char*>(-1)) continue;
      // vt100 names keypad keys as F5 .. F10; the keypad's own meaning (its digits) wins.
      const std::string seq = s;
      if (seq.size() == 3 && seq[0] == '\033' && seq[1] == 'O' && seq[2] >= 'j' && seq[2] <= 'y') continue;
      ++found;
      EXPECT_EQ(keys_of(s), std::vector<int>{c.want}) << term << " " << c.name;
      // The other form of a cursor key works too: "ESC O x" for "ESC [ x" and back.
      std::string other = s;
      if (other.size() == 3 && other[0] == '\033' && (other[1] == '[' || other[1] == 'O') && c.want > X) {
        other[1] = other[1] == '[' ? 'O' : '[';
        EXPECT_EQ(keys_of(other), std::vector<int>{c.want}) << term << " " << c.name << " other form";
      }
    }
    EXPECT_GE(found, 4) << term;
    del_curterm(cur_term);
  }
}

}  // namespace
}  // namespace platform
