#pragma once
// The one editor loop under every entry field, as the light-bar engine is under every chooser. A field
// is a small description over it: where it stands, how wide it is, which characters it takes, how
// typing works, which keys step its value, what the tone refuses, and what ends it. The engine shows
// the cursor, reads GETKEY and carries out the editing keys; the caller draws the field first and
// decides what Enter and Esc leave behind.
//
//   Field f = text_field(row, col, 8);      // or number_field, date_field, letter_field
//   FieldRun run;
//   FieldEnd end = run_field(tk, f, text, run);
//
// Typing at the cursor (text, date and the stepped number fields): overwrite, Ins toggles insert;
// Home, End, Left, Right, Del, Ctrl+End and Backspace edit as a line editor does. Typing at the end
// (the counted number fields): the first character replaces the value shown, the next ones are added,
// Backspace takes the last one back, a digit that would pass the range sounds the tone.
// Replacing the value shown (replace_shown, typing at the cursor): the cursor starts after the
// value, the first character typed replaces it whole, and Backspace takes it back a character at a
// time; once any other key has edited or moved, typing edits in place as a line editor does.
#include <functional>
#include <optional>
#include <string>

namespace toolkit {

struct Context;

enum class FieldKind { kText, kNumber, kDate, kLetter };
enum class FieldTyping { kAtCursor, kAtEnd };
enum class FieldSteps { kNone, kArrows, kArrowsAndSigns };  // Up/Down, and also + and -

// What a run of a field reports beyond how it ended.
struct FieldRun {
  int p = 1;             // the cursor's place in the text, 1-based
  bool insert = false;   // off at the start: typing overwrites
  bool typed = false;    // the text was edited by hand since the start or the last step
  std::string stepped;   // the text the last step left, empty when no step was made
};

enum class FieldEnd { kEnter, kEsc, kLetter };

struct Field {
  FieldKind kind = FieldKind::kText;
  int row = 0;
  int col = 0;
  int width = 0;
  char lowest = ' ';  // typing at the cursor takes the characters lowest .. highest
  char highest = '~';
  bool code_page_letters = false;  // also the code page's letters above 127 (é, ñ, Ä, ß ...)
  FieldTyping typing = FieldTyping::kAtCursor;
  bool clip = true;               // a text longer than the field (after a step) shows only its width
  bool pad_gap = false;           // a character typed past the end lands where the cursor shows it
  bool right_extends_at_end = false;  // Right just after the last character adds a blank already
  bool edge_tone = false;         // Left, Right and Backspace at the field's edges sound the tone
  bool redraw_after_typing = false;   // for a field whose drawing shows more than its text
  bool replace_shown = false;     // typing at the cursor: the first character typed replaces the value
  std::optional<double> most;     // a number above it is refused with the tone (typing at the end)
  std::string also_takes;         // typing at the end: more characters taken as digits are (a point here may repeat)
  bool stray_tone = true;         // typing at the end: a character the field does not take sounds the tone
  bool cursor_past_full = false;  // typing at the end: the cursor stands after the last character, full or not
  FieldSteps steps = FieldSteps::kNone;
  bool step_over_blanks = false;  // a stepped text is printed whole over the field's blanks
  std::function<void(std::string& text, int direction)> step;  // direction +1 (Up, +) or -1
  // Enter is refused with the tone when this says no.
  std::function<bool(const std::string& text, const FieldRun& run)> accept;
  std::function<void(char keychar, char extchar)> other_key;  // a key the field has no use for (a letter, Tab or Shift+Tab too, typed at the end)
  std::function<void(const std::string& text)> redraw;  // replaces the plain drawing of the text
  std::string letters;  // a letter field: its letters in Up order
};

// A line of text: any printable character.
Field text_field(int row, int col, int width);
// A number typed at the cursor and stepped with Up and Down: digits only.
Field number_field(int row, int col, int width);
// A number typed at the end: digits and at most one point, nothing above `most`.
Field counted_number_field(int row, int col, int width, double most);
// A date as mm/dd/yy: "/" and the digits, stepped a day with + and - or Up and Down; a step from a
// text that is no date gives `fallback`.
Field date_field(int row, int col, std::string fallback);
// One letter of `letters`: Up and Down step round them (an empty value to the first or the last), a
// letter takes itself at once; no cursor.
Field letter_field(int row, int col, std::string letters);

// Edits text until Enter (as accept allows) or Esc (the cells the text covered blanked), or for a
// letter field a letter. The field is drawn by the caller before the run.
FieldEnd run_field(Context& tk, const Field& f, std::string& text, FieldRun& run);
FieldEnd run_field(Context& tk, const Field& f, std::string& text);

// One key carried out as the field's typing does, for a caller whose own loop reads the keys (a list
// narrowed at every keystroke by the text typed under it). With run.insert on and run.p after the
// text, typing at the cursor adds at the end and Backspace takes the last character back. False when
// the field has no use for the key.
bool field_key(Context& tk, const Field& f, std::string& text, FieldRun& run, char keychar, char extchar);

// The field's drawing: its redraw, or the text padded with blanks to the width at (row, col).
void show_field(Context& tk, const Field& f, const std::string& text);

}  // namespace toolkit
