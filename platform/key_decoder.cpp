#include "platform/key_decoder.h"

#include <cstdlib>

#include "platform/screen.h"

namespace platform {

namespace {

constexpr size_t kMaxSequence = 64;     // longer sequences are still read to their end, but not kept
constexpr int64_t kPasteSilenceMs = 1000;  // a paste whose end marker never came ends after this quiet

// The keys that have PC codes with and without Shift, Ctrl and Alt.
enum Named { kHome, kUp, kPgUp, kLeft, kCenter, kRight, kEnd, kDown, kPgDn, kIns, kDel, kF1, kBackTab = kF1 + 12 };

struct Codes {
  uint8_t plain, shift, ctrl, alt;
};
// PC extended codes; F1 .. F12 follow at kF1 + 0 .. 11.
constexpr Codes kCodes[] = {
    {71, 71, 119, 151},  {72, 72, 141, 152},   {73, 73, 132, 153},  {75, 75, 115, 155},
    {76, 76, 143, 76},   {77, 77, 116, 157},   {79, 79, 117, 159},  {80, 80, 145, 160},
    {81, 81, 118, 161},  {82, 82, 146, 162},   {83, 83, 147, 163},
    {59, 84, 94, 104},   {60, 85, 95, 105},    {61, 86, 96, 106},   {62, 87, 97, 107},
    {63, 88, 98, 108},   {64, 89, 99, 109},    {65, 90, 100, 110},  {66, 91, 101, 111},
    {67, 92, 102, 112},  {68, 93, 103, 113},   {133, 135, 137, 139}, {134, 136, 138, 140},
    {15, 15, 15, 15},
};

// modifier is the xterm parameter: 1 + (1 Shift, 2 Alt, 4 Ctrl, 8 Meta).
uint8_t pc_code(int named, int modifier, bool meta) {
  const int bits = modifier > 1 ? modifier - 1 : 0;
  const Codes& c = kCodes[named];
  if ((bits & (2 | 8)) || meta) return c.alt;
  if (bits & 4) return c.ctrl;
  if (bits & 1) return c.shift;
  return c.plain;
}

// The key a "CSI n ~" sequence names, or -1.
int tilde_key(int n) {
  switch (n) {
    case 1: case 7: return kHome;
    case 2: return kIns;
    case 3: return kDel;
    case 4: case 8: return kEnd;
    case 5: return kPgUp;
    case 6: return kPgDn;
    case 11: case 12: case 13: case 14: case 15: return kF1 + (n - 11);
    case 17: case 18: case 19: case 20: case 21: return kF1 + 5 + (n - 17);
    case 23: return kF1 + 10;
    case 24: return kF1 + 11;
    default: return -1;
  }
}

// The key of a final letter shared by CSI and SS3 forms, or -1.
int letter_key(unsigned char final) {
  switch (final) {
    case 'A': return kUp;
    case 'B': return kDown;
    case 'C': return kRight;
    case 'D': return kLeft;
    case 'H': return kHome;
    case 'F': return kEnd;
    case 'E': case 'G': return kCenter;
    case 'P': case 'Q': case 'R': case 'S': return kF1 + (final - 'P');
    default: return -1;
  }
}

// Numbers separated by ';' (an empty one counts as absent, 0); false for anything else.
bool numbers_of(const std::string& text, std::vector<int>& out) {
  out.assign(1, 0);
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      if (out.back() > 100000) return false;
      out.back() = out.back() * 10 + (c - '0');
    } else if (c == ';') {
      out.push_back(0);
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

std::optional<Key> key_for_char(char32_t ch) {
  if (ch == '\r' || ch == '\n') return Key{13, 0};
  if (ch == 8 || ch == 127) return Key{8, 0};
  if (ch == 0) return std::nullopt;
  if (ch < 127) return Key{static_cast<uint8_t>(ch), 0};
  // Only the upper half: a typed arrow glyph must not become the control code (Esc) it stands for.
  int code = unicode_to_cp437(ch);
  if (code >= 128) return Key{static_cast<uint8_t>(code), 0};
  return std::nullopt;
}

std::optional<SgrMouse> parse_sgr_mouse(const std::string& body) {
  if (body.size() < 6) return std::nullopt;
  char final = body.back();
  if (final != 'M' && final != 'm') return std::nullopt;
  int values[3] = {0, 0, 0};
  int n = 0;
  bool digit = false;
  for (size_t i = 0; i + 1 < body.size(); ++i) {
    char c = body[i];
    if (c >= '0' && c <= '9') {
      if (values[n] > 100000) return std::nullopt;
      values[n] = values[n] * 10 + (c - '0');
      digit = true;
    } else if (c == ';' && digit && n < 2) {
      ++n;
      digit = false;
    } else {
      return std::nullopt;
    }
  }
  if (n != 2 || !digit) return std::nullopt;
  SgrMouse m;
  m.motion = (values[0] & 32) != 0;
  m.button = values[0] & ~(4 | 8 | 16 | 32);  // drop shift, meta, control and the motion bit
  m.release = final == 'm';
  m.x = values[1];
  m.y = values[2];
  return m;
}

int escape_delay_ms(const char* env) {
  if (env == nullptr || *env == 0) return 100;
  char* end = nullptr;
  long v = std::strtol(env, &end, 10);
  if (*end != 0 || v < 0 || v > 10000) return 100;
  return static_cast<int>(v);
}

void KeyDecoder::feed(std::string_view bytes, int64_t now_ms) {
  if (bytes.empty()) return;
  // What waited for more bytes is decided first if the wait ran out before these came.
  if (state_ != State::kGround && now_ms - last_ms_ >= delay_ms_) timeout();
  if (paste_ && now_ms - last_ms_ >= kPasteSilenceMs) paste_ = false;
  for (char c : bytes) step(static_cast<unsigned char>(c));
  last_ms_ = now_ms;
}

std::vector<InputEvent> KeyDecoder::take(int64_t now_ms) {
  if (state_ != State::kGround && now_ms - last_ms_ >= delay_ms_) timeout();
  std::vector<InputEvent> out;
  out.swap(out_);
  return out;
}

int KeyDecoder::wait_ms(int64_t now_ms) const {
  if (state_ == State::kGround) return -1;
  const int64_t left = delay_ms_ - (now_ms - last_ms_);
  return left > 0 ? static_cast<int>(left) : 0;
}

void KeyDecoder::emit_key(uint8_t keychar, uint8_t extchar) {
  InputEvent e;
  e.key = Key{keychar, extchar};
  out_.push_back(e);
  state_ = State::kGround;
  seq_.clear();
  meta_ = false;
}

void KeyDecoder::emit_dropped() {
  InputEvent e;
  e.kind = InputEvent::kDropped;
  e.dropped = seq_;
  out_.push_back(std::move(e));
  state_ = State::kGround;
  seq_.clear();
  meta_ = false;
}

void KeyDecoder::timeout() {
  switch (state_) {
    case State::kEsc:
      // A lone Esc is a key, except inside a paste where nobody pressed it.
      if (paste_) emit_dropped();
      else emit_key(27, 0);
      break;
    case State::kEscEsc:
      emit_key(27, 0);
      emit_key(27, 0);
      break;
    case State::kGround:
      break;
    default:
      emit_dropped();
      break;
  }
  utf8_left_ = 0;
}

// An Esc ended what was being read: drop that, and start again from the Esc.
void KeyDecoder::restart(unsigned char b) {
  emit_dropped();
  step(b);
}

void KeyDecoder::step(unsigned char b) {
  if (seq_.size() < kMaxSequence || state_ == State::kGround) seq_ += static_cast<char>(b);
  switch (state_) {
    case State::kGround:
      seq_.assign(1, static_cast<char>(b));
      if (b == 27) {
        state_ = State::kEsc;
      } else if (b >= 0x80) {
        if (b >= 0xC2 && b <= 0xDF) utf8_left_ = 1, utf8_ = b & 0x1F;
        else if (b >= 0xE0 && b <= 0xEF) utf8_left_ = 2, utf8_ = b & 0x0F;
        else if (b >= 0xF0 && b <= 0xF4) utf8_left_ = 3, utf8_ = b & 0x07;
        else return emit_dropped();
        state_ = State::kUtf8;
      } else if (std::optional<Key> k = key_for_char(b)) {
        emit_key(k->keychar, k->extchar);
      } else {
        emit_dropped();
      }
      return;

    case State::kUtf8:
      if ((b & 0xC0) != 0x80) {
        emit_dropped();
        return step(b);
      }
      utf8_ = (utf8_ << 6) | (b & 0x3F);
      if (--utf8_left_ > 0) return;
      if (std::optional<Key> k = key_for_char(utf8_)) emit_key(k->keychar, k->extchar);
      else emit_dropped();
      return;

    case State::kEsc:
      if (b == '[') {
        state_ = State::kCsi;
      } else if (paste_) {
        // Only the end marker counts inside a paste: the Esc goes, the character after it is typed.
        seq_.pop_back();
        emit_dropped();
        step(b);
      } else if (b == 'O') {
        state_ = State::kSs3;
      } else if (b == ']' || b == 'P' || b == '_' || b == '^' || b == 'X') {
        state_ = State::kString;
      } else if (b == 27) {
        state_ = State::kEscEsc;
      } else {
        emit_dropped();  // Alt with a key: not a key of the PC programs, and never an Esc
      }
      return;

    case State::kEscEsc:
      if (b == '[' || b == 'O') {
        meta_ = true;
        state_ = b == '[' ? State::kCsi : State::kSs3;
        return;
      }
      emit_key(27, 0);  // two Esc presses; the second waits like any other
      state_ = State::kEsc;
      seq_.assign(1, 27);
      return step(b);

    case State::kCsi: {
      const size_t body = seq_.size() - (meta_ ? 3 : 2);  // bytes after "ESC [" including b
      if (b == 27) {
        seq_.pop_back();
        return restart(b);
      }
      if (body == 1 && b == '[') {
        state_ = State::kLinuxF;
        return;
      }
      if (b >= 0x40 && b <= 0x7E) {
        if (body == 1 && b == 'M') {
          state_ = State::kX10;
          return;
        }
        return finish_csi(b);
      }
      if (b == '$') {
        // rxvt ends a shifted editing key with '$'; elsewhere '$' is an intermediate byte.
        std::vector<int> n;
        const std::string params = seq_.substr(meta_ ? 3 : 2, body - 1);
        if (!params.empty() && numbers_of(params, n) && n.size() == 1 && tilde_key(n[0]) >= 0) return finish_csi(b);
      }
      if (b < 0x20 || b > 0x7E) emit_dropped();  // not part of any CSI: the sequence was cut short
      return;
    }

    case State::kLinuxF:
      if (b >= 'A' && b <= 'E') emit_key(0, pc_code(kF1 + (b - 'A'), 1, meta_));
      else emit_dropped();
      return;

    case State::kX10: {
      const size_t have = seq_.size() - (meta_ ? 4 : 3);
      if (have < 3) return;
      const std::string tail = seq_.substr(seq_.size() - 3);
      const int cb = static_cast<unsigned char>(tail[0]) - 32;
      InputEvent e;
      e.kind = InputEvent::kMouse;
      e.mouse.motion = (cb & 32) != 0;
      e.mouse.button = cb & ~(4 | 8 | 16 | 32);
      if (e.mouse.button == 3) e.mouse.release = true;
      e.mouse.x = static_cast<unsigned char>(tail[1]) - 32;
      e.mouse.y = static_cast<unsigned char>(tail[2]) - 32;
      out_.push_back(e);
      state_ = State::kGround;
      seq_.clear();
      meta_ = false;
      return;
    }

    case State::kSs3:
      if (b == 27) {
        seq_.pop_back();
        return restart(b);
      }
      if ((b >= '0' && b <= '9') || b == ';') return;  // a modifier before the final letter
      if (b >= 0x20 && b <= 0x7E) return finish_ss3(b);
      return emit_dropped();

    case State::kString:
      if (b == 7) return emit_dropped();
      if (b == 27) state_ = State::kStringEsc;
      return;

    case State::kStringEsc:
      if (b == '\\') return emit_dropped();
      // An Esc that does not end the string begins a sequence of its own.
      seq_.pop_back();
      seq_.pop_back();
      emit_dropped();
      state_ = State::kEsc;
      seq_.assign(1, 27);
      return step(b);
  }
}

void KeyDecoder::finish_csi(unsigned char final) {
  const size_t start = meta_ ? 3 : 2;
  const std::string params = seq_.size() > start ? seq_.substr(start, seq_.size() - start - 1) : std::string();
  if (!params.empty() && params[0] == '<') {
    if (std::optional<SgrMouse> m = parse_sgr_mouse(params.substr(1) + static_cast<char>(final))) {
      InputEvent e;
      e.kind = InputEvent::kMouse;
      e.mouse = *m;
      out_.push_back(e);
      state_ = State::kGround;
      seq_.clear();
      meta_ = false;
      return;
    }
    return emit_dropped();
  }
  std::vector<int> n;
  // Private markers ('?', '>', '='), intermediates and sub-parameters belong to answers, not to keys.
  if (seq_.size() >= kMaxSequence || !numbers_of(params, n)) return emit_dropped();
  const int first = n[0];
  const int modifier = n.size() > 1 ? n[1] : 1;
  int named = -1;
  int mod = modifier;
  switch (final) {
    case '~':
      if (first == 200 && n.size() == 1) {
        paste_ = true;
        return emit_dropped();
      }
      if (first == 201 && n.size() == 1) {
        paste_ = false;
        return emit_dropped();
      }
      named = tilde_key(first);
      break;
    case '^': case '@':  // rxvt: Ctrl and Ctrl+Shift editing keys
      named = tilde_key(first);
      mod = 5;
      break;
    case '$':  // rxvt: Shift
      named = tilde_key(first);
      mod = 2;
      break;
    case 'a': case 'b': case 'c': case 'd':  // rxvt: Shift with an arrow
      if (params.empty()) named = letter_key(static_cast<unsigned char>(final - 'a' + 'A')), mod = 2;
      break;
    case 'Z':
      if (params.empty()) named = kBackTab;
      break;
    default:
      // "CSI A" or "CSI 1 ; 5 A"; a number other than 1 before the letter is some other command.
      if (n.size() <= 2 && (first == 0 || first == 1)) named = letter_key(final);
      break;
  }
  if (paste_ || named < 0) return emit_dropped();
  emit_key(0, pc_code(named, mod, meta_));
}

void KeyDecoder::finish_ss3(unsigned char final) {
  std::vector<int> n;
  const size_t start = meta_ ? 3 : 2;
  const std::string params = seq_.substr(start, seq_.size() - start - 1);
  if (!numbers_of(params, n)) return emit_dropped();
  const int modifier = n.back() > 0 ? n.back() : 1;
  // The keypad in application mode sends the characters its keys carry.
  static constexpr const char* kKeypad = "*+,-./0123456789";  // SS3 j .. y
  if (final >= 'j' && final <= 'y') return emit_key(static_cast<uint8_t>(kKeypad[final - 'j']), 0);
  switch (final) {
    case 'M': return emit_key(13, 0);
    case 'X': return emit_key('=', 0);
    case 'I': return emit_key(9, 0);
    case ' ': return emit_key(' ', 0);
    case 'a': case 'b': case 'c': case 'd':  // rxvt: Ctrl with an arrow
      return emit_key(0, pc_code(letter_key(static_cast<unsigned char>(final - 'a' + 'A')), 5, meta_));
    default: break;
  }
  const int named = letter_key(final);
  if (named < 0) return emit_dropped();
  emit_key(0, pc_code(named, modifier, meta_));
}

std::vector<InputEvent> decode_all(std::string_view bytes) {
  KeyDecoder d;
  d.feed(bytes, 0);
  return d.take(1000000);
}

// ---------------------------------------------------------------- the pointer

void MouseTracker::pointer_at(int row, int col) {
  if (!known_) {
    known_ = true;
    ref_at_row_ = row;
    ref_at_col_ = col;
  }
  if (row != row_ || col != col_) moved_ = true;
  row_ = row;
  col_ = col;
}

void MouseTracker::press(int button_bit) {
  if (latched_ == 0) {
    press_row_ = row_;
    press_col_ = col_;
  }
  held_ |= button_bit;
  latched_ |= button_bit;
}

void MouseTracker::release(int button_bit) { held_ &= ~button_bit; }

void MouseTracker::wheel(int rows) { wheel_ += rows; }

void MouseTracker::set_reference(int row, int col) {
  ref_given_row_ = row;
  ref_given_col_ = col;
  ref_at_row_ = row_;
  ref_at_col_ = col_;
}

void MouseTracker::clear_reported() {
  latched_ = 0;
  wheel_ = 0;
  moved_ = false;
}

MouseState MouseTracker::status() {
  MouseState s;
  s.buttons = held_ | latched_;
  s.row = ref_given_row_ + (row_ - ref_at_row_) + wheel_;
  s.col = ref_given_col_ + (col_ - ref_at_col_);
  clear_reported();
  return s;
}

PointerReport MouseTracker::report() {
  PointerReport r;
  r.moved = moved_;
  if (known_) r.row = row_, r.col = col_;
  r.pressed = latched_;
  r.press_row = press_row_;
  r.press_col = press_col_;
  r.wheel = wheel_;
  clear_reported();
  return r;
}

}  // namespace platform
