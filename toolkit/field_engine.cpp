/*
 * Runs a single entry field on the screen, from the first key until Enter, Esc or a letter ends
 * it. The field constructors fill in a Field, and run_field loops over it: it reads a key, settles
 * Enter, Esc and stepping itself, and hands the rest to field_key, which picks the cursor or the
 * end style of editing. A letter field branches off into its own loop at once. Cursor place,
 * insert mode and the edited flag live in the caller's FieldRun, while the text is changed in
 * place, so both show every edit made so far.
 */
#include "toolkit/field_engine.h"

#include <cctype>

#include <algorithm>

#include "platform/screen.h"
#include "toolkit/context.h"
#include "core/date_library.h"
#include "toolkit/date_form.h"
#include "toolkit/key_codes.h"
#include "toolkit/key_input.h"
#include "core/number_text.h"
#include "toolkit/screen_text.h"
#include "core/text_services.h"

namespace toolkit {

namespace {

void print_at(Context& tk, int row, int col, const std::string& text) {
  LOCATE(tk, row, col);
  PRINT(tk, text);
}

// Brings GETKEY's two strings down to one char each, 0 for an empty one. An extended key is then
// recognised by keychar 0, and two zeros mean that no key came.
void read_key(Context& tk, char& keychar, char& extchar) {
  std::string k, e;
  GETKEY(tk, k, e);
  keychar = k.empty() ? 0 : k[0];
  extchar = e.empty() ? 0 : e[0];
}

// A Latin or Greek letter of the code page's upper half, as its glyph says.
bool code_page_letter(unsigned char c) {
  // U+00D7 and U+00F7 are the multiplication and division signs, which sit in the middle of the
  // Latin letters and have to be left out.
  const char32_t u = platform::cp437_to_unicode(c);
  return (u >= 0xC0 && u <= 0x24F && u != 0xD7 && u != 0xF7) || (u >= 0x391 && u <= 0x3C9);
}

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

void redraw(Context& tk, const Field& f, const std::string& text) { show_field(tk, f, text); }

// A character typing at the cursor puts in the text.
bool takes_character(const Field& f, char kc) {
  // Compared as unsigned, because a plain char above 127 may be negative and would then fall below
  // every bound.
  const auto c = static_cast<unsigned char>(kc);
  if (f.code_page_letters && c > 127 && code_page_letter(c)) return true;
  return c >= static_cast<unsigned char>(f.lowest) && c <= static_cast<unsigned char>(f.highest);
}

// The editing keys of typing at the cursor; false when the key is none of them.
bool edit_at_cursor(Context& tk, const Field& f, std::string& text, FieldRun& run, char kc, char ec) {
  int& p = run.p;
  const int len = static_cast<int>(text.size());
  const int width = f.width;
  auto edge = [&] {
    if (f.edge_tone) BEEP(tk);
  };
  if (kc == 0) {
    switch (ec) {
      case keys::kDel:
        // p may stand past the last character, where there is nothing to erase.
        if (p <= len) text.erase(static_cast<size_t>(p - 1), 1);
        run.typed = true;
        redraw(tk, f, text);
        return true;
      case keys::kIns:
        run.insert = !run.insert;
        return true;
      case keys::kHome:
        p = 1;
        return true;
      case keys::kEnd:
        // The cursor goes just after the text, or stays on the last cell when the text fills the
        // field: with width 8, a length of 3 gives p = 4 and a length of 8 gives p = 8.
        p = len;
        if (p < width) ++p;
        return true;
      case keys::kLeft:
        if (p > 1) --p;
        else edge();
        return true;
      case keys::kRight:
        if (p < width) {
          // By default the cursor may get one place ahead before blanks are added. With "182",
          // Right at p = 4 only moves to 5, and the next Right adds a blank and moves to 6. With
          // right_extends_at_end the blank is added at p = 4 already.
          if (p > len + (f.right_extends_at_end ? 0 : 1)) text += ' ';
          ++p;
        } else {
          edge();
        }
        return true;
      case keys::kCtrlEnd:
        text.clear();
        p = 1;
        run.typed = true;
        redraw(tk, f, text);
        return true;
      default:
        return false;
    }
  }
  if (kc == keys::kBackspace) {
    if (p > 1) {
      // A step can leave the cursor past a shorter text: then there is nothing to remove.
      if (p - 2 < len) text.erase(static_cast<size_t>(p - 2), 1);
      --p;
      run.typed = true;
      redraw(tk, f, text);
    } else {
      edge();
    }
    return true;
  }
  if (!takes_character(f, kc)) return false;
  run.typed = true;
  if (run.insert) {
    // A full text takes no insertion, and the key still counts as used. The place is held to len
    // because the cursor can stand beyond the end.
    if (len < width) {
      text.insert(static_cast<size_t>(std::min(p - 1, len)), 1, kc);
      ++p;
      redraw(tk, f, text);
    }
  } else if (p <= width) {
    // p can reach width + 1 after the last cell is typed, and further characters are then dropped.
    // With pad_gap, a character typed at p = 6 after "182" is preceded by 6 - 1 - 3 = 2 blanks, so
    // it becomes the sixth.
    if (p <= len) text[static_cast<size_t>(p - 1)] = kc;
    else if (f.pad_gap) text.append(static_cast<size_t>(p - 1 - len), ' ').push_back(kc);
    else text += kc;
    print_at(tk, f.row, f.col + p - 1, std::string(1, kc));
    ++p;
    if (f.redraw_after_typing) redraw(tk, f, text);
  }
  return true;
}

// Typing at the end: what replaces, adds, takes back or refuses.
void edit_at_end(Context& tk, const Field& f, std::string& text, FieldRun& run, char kc) {
  // Backspace counts as an edit, so the next digit adds instead of replacing: "182", Backspace, 5
  // gives "185", whereas 5 alone gives "5".
  if (kc == keys::kBackspace) {
    if (!text.empty()) text.pop_back();
    run.typed = true;
    return;
  }
  const bool digit = kc >= '0' && kc <= '9';
  const bool also = f.also_takes.find(kc) != std::string::npos;
  const bool taken = digit || kc == '.' || also;
  // The first digit or point replaces the value shown; a stray letter is refused and leaves it to be replaced.
  if (!run.typed && taken) text.clear();
  if (taken) run.typed = true;
  const bool room = static_cast<int>(text.size()) < f.width;
  // The limit is tested on the text as it would become: with most = 500, a 1 after "50" would make
  // 501 and sounds the tone.
  if (digit && room && (!f.most || core::val(text + kc) <= *f.most)) text += kc;
  else if (also && room) text += kc;
  else if (kc == '.' && room && text.find('.') == std::string::npos) text += kc;
  else if (taken || f.stray_tone) BEEP(tk);
}

// False when the value stays: one outside the list moves only by its letter.
bool step_cycle(const Field& f, std::string& value, int direction) {
  // The letters must not be empty, since front, back and the remainder by n all need at least one.
  const std::string& cycle = f.letters;
  const int n = static_cast<int>(cycle.size());
  if (value.empty()) {
    value = std::string(1, direction > 0 ? cycle.front() : cycle.back());
    return true;
  }
  const size_t at = value.size() == 1 ? cycle.find(value[0]) : std::string::npos;
  if (at == std::string::npos) return false;
  // Going down adds n - 1 rather than subtracting 1, so the index never turns negative: in "ABC",
  // down from A is (0 + 2) % 3 = 2, which is C.
  value = std::string(1, cycle[static_cast<size_t>((static_cast<int>(at) + (direction > 0 ? 1 : n - 1)) % n)]);
  return true;
}

// Typed letters are raised to capitals before the search, so the field's letters must be capitals
// to be found. Esc leaves the value and its cell as they are.
FieldEnd run_letter(Context& tk, const Field& f, std::string& value) {
  for (;;) {
    char kc = 0, ec = 0;
    read_key(tk, kc, ec);
    if (ec == keys::kUp || ec == keys::kDown) {
      if (step_cycle(f, value, ec == keys::kUp ? 1 : -1)) redraw(tk, f, value);
    } else if (kc != 0 && f.letters.find(upper(kc)) != std::string::npos) {
      value = std::string(1, upper(kc));
      redraw(tk, f, value);
      return FieldEnd::kLetter;
    } else if (kc == keys::kEnter) {
      return FieldEnd::kEnter;
    } else if (kc == keys::kEsc) {
      return FieldEnd::kEsc;
    }
  }
}

}  // namespace

Field text_field(int row, int col, int width) {
  Field f;
  f.row = row;
  f.col = col;
  f.width = width;
  return f;
}

Field number_field(int row, int col, int width) {
  Field f = text_field(row, col, width);
  f.kind = FieldKind::kNumber;
  f.lowest = '0';
  f.highest = '9';
  // The caller still has to set step; without it Up and Down go on to the editing keys and then to
  // other_key.
  f.steps = FieldSteps::kArrows;
  return f;
}

Field counted_number_field(int row, int col, int width, double most) {
  Field f = text_field(row, col, width);
  f.kind = FieldKind::kNumber;
  f.typing = FieldTyping::kAtEnd;
  f.most = most;
  return f;
}

Field date_field(int row, int col, std::string fallback) {
  Field f = text_field(row, col, 8);
  f.kind = FieldKind::kDate;
  // In ASCII the slash comes directly before 0, so this range is exactly the slash and the ten
  // digits. Plus and minus lie below it and stay free for stepping.
  f.lowest = '/';
  f.highest = '9';
  f.steps = FieldSteps::kArrowsAndSigns;
  f.step_over_blanks = true;
  // DATESTEP takes 1 for forward and 2 for back, and its "ERROR" text is swapped for the fallback.
  // The closure owns its copy of the fallback, as the field outlives this call.
  f.step = [fallback = std::move(fallback)](std::string& text, int direction) {
    core::DATESTEP(direction > 0 ? 1 : 2, text);
    if (text == "ERROR") text = fallback;
    text = core::CLEANSTR(text, 8);
  };
  return f;
}

Field letter_field(int row, int col, std::string letters) {
  Field f = text_field(row, col, 1);
  f.kind = FieldKind::kLetter;
  f.letters = std::move(letters);
  return f;
}

void show_field(Context& tk, const Field& f, const std::string& text) {
  if (f.redraw) return f.redraw(text);
  std::string shown = text;
  // The padding wipes cells left over from a longer text, such as the last digit after a
  // Backspace.
  if (static_cast<int>(shown.size()) < f.width) shown.append(static_cast<size_t>(f.width) - shown.size(), ' ');
  if (f.clip && static_cast<int>(shown.size()) > f.width) shown.resize(static_cast<size_t>(std::max(f.width, 0)));
  print_at(tk, f.row, f.col, shown);
}

FieldEnd run_field(Context& tk, const Field& f, std::string& text) {
  FieldRun run;
  return run_field(tk, f, text, run);
}

FieldEnd run_field(Context& tk, const Field& f, std::string& text, FieldRun& run) {
  if (f.kind == FieldKind::kLetter) return run_letter(tk, f, text);
  const bool at_end = f.typing == FieldTyping::kAtEnd;
  // The value shown waits to be replaced until a key edits it or moves the cursor.
  bool fresh = f.replace_shown && !at_end;
  if (fresh) run.p = static_cast<int>(text.size()) + 1;
  for (;;) {
    if (at_end) {
      redraw(tk, f, text);
      const int len = static_cast<int>(text.size());
      // Unless cursor_past_full is set, the cursor stays inside a full field: width 5 and length 5
      // give an offset of 4.
      LOCATE(tk, f.row, f.col + (f.cursor_past_full ? len : std::min(len, f.width - 1)));
    } else {
      LOCATE(tk, f.row, f.col + run.p - 1);
    }
    cursor_on(tk);
    char kc = 0, ec = 0;
    read_key(tk, kc, ec);
    if (kc == 0 && ec == 0) continue;
    if (kc == keys::kEsc) {
      // Only the cells are blanked; text keeps its edits, so a caller that wants the old value
      // back must have saved it.
      const size_t n = f.clip ? std::min<size_t>(text.size(), static_cast<size_t>(std::max(f.width, 0))) : text.size();
      print_at(tk, f.row, f.col, std::string(n, ' '));
      return FieldEnd::kEsc;
    }
    if (kc == keys::kEnter) {
      // The limit is checked again because the value the caller passed in may already exceed it
      // without any digit having been typed.
      const bool in_range = !at_end || !f.most || core::val(text) <= *f.most;
      if (in_range && (!f.accept || f.accept(text, run))) return FieldEnd::kEnter;
      BEEP(tk);
      continue;
    }
    const bool signs = f.steps == FieldSteps::kArrowsAndSigns;
    const bool up = f.steps != FieldSteps::kNone && ((kc == 0 && ec == keys::kUp) || (signs && kc == '+'));
    const bool down = f.steps != FieldSteps::kNone && ((kc == 0 && ec == keys::kDown) || (signs && kc == '-'));
    if ((up || down) && f.step) {
      f.step(text, up ? 1 : -1);
      if (f.step_over_blanks) {
        print_at(tk, f.row, f.col, std::string(static_cast<size_t>(std::max(f.width, 0)), ' '));
        print_at(tk, f.row, f.col, text);
      } else {
        redraw(tk, f, text);
      }
      run.stepped = text;
      // After a step the text counts as untouched by hand, so accept can tell a stepped value from
      // a typed one by typed and stepped.
      run.typed = false;
      if (fresh) run.p = static_cast<int>(text.size()) + 1;
      continue;
    }
    if (at_end) {
      // A letter (or Tab, Shift+Tab) typed at the end goes to the caller when it listens for one,
      // else the tone refuses it.
      const bool letter = std::isalpha(static_cast<unsigned char>(kc)) != 0 || kc == keys::kTab ||
                          (kc == 0 && ec == keys::kShiftTab);
      if (letter && f.other_key) f.other_key(kc, ec);
      else field_key(tk, f, text, run, kc, ec);
      continue;
    }
    // This only empties the field; the character itself is put in by field_key below, at p = 1.
    if (fresh && kc != 0 && takes_character(f, kc)) {
      text.clear();
      run.p = 1;
      redraw(tk, f, text);
    }
    fresh = false;
    if (!field_key(tk, f, text, run, kc, ec) && f.other_key) f.other_key(kc, ec);
  }
}

// At the end of the text a refused character still returns true, because edit_at_end has dealt
// with it; only extended keys are reported as unused there.
bool field_key(Context& tk, const Field& f, std::string& text, FieldRun& run, char kc, char ec) {
  if (f.kind == FieldKind::kLetter) return false;
  if (f.typing == FieldTyping::kAtCursor) return edit_at_cursor(tk, f, text, run, kc, ec);
  if (kc == 0) return false;
  edit_at_end(tk, f, text, run, kc);
  return true;
}

}  // namespace toolkit
