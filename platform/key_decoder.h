#pragma once
// Terminal input bytes into PC keys and mouse reports: a pure function of the bytes and when they came.
// Both forms of every cursor and function key are understood whatever TERM says; any other escape
// sequence (query answers, focus reports, paste markers, OSC/DCS/APC strings) is read whole and dropped.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"

namespace platform {

// The PC key for a typed character: control keys, ASCII, and the characters code page 437 has.
std::optional<Key> key_for_char(char32_t ch);

// One xterm mouse report. For SGR (1006) reports, body is the part after "ESC [ <": "b;x;yM" (press or
// motion) or "b;x;ym" (release).
struct SgrMouse {
  int button = 0;  // 0 left, 1 middle, 2 right, 3 none (motion), 64/65 wheel; modifiers and motion bit removed
  bool motion = false;
  bool release = false;
  int x = 0;  // 1-based terminal column
  int y = 0;  // 1-based terminal row
  bool operator==(const SgrMouse&) const = default;
};
std::optional<SgrMouse> parse_sgr_mouse(const std::string& body);

// What one stretch of input meant.
struct InputEvent {
  enum Kind { kKey, kMouse, kDropped } kind = kKey;
  Key key{};
  SgrMouse mouse{};
  std::string dropped;  // kDropped: the bytes of the sequence nobody asked for
};

// The escape delay in milliseconds: ESCDELAY when it holds a sensible number, otherwise 100.
int escape_delay_ms(const char* escdelay_env);

class KeyDecoder {
 public:
  explicit KeyDecoder(int escape_delay_ms = 100) : delay_ms_(escape_delay_ms) {}

  // Bytes that arrived at now_ms (any steady millisecond count).
  void feed(std::string_view bytes, int64_t now_ms);
  // Everything decided by now_ms: an unfinished sequence (a lone Esc among them) waits until the escape
  // delay has passed since its last byte.
  std::vector<InputEvent> take(int64_t now_ms);
  // How long from now_ms until take can decide what is pending; -1 when nothing is.
  int wait_ms(int64_t now_ms) const;

 private:
  enum class State { kGround, kEsc, kEscEsc, kCsi, kSs3, kString, kStringEsc, kX10, kLinuxF, kUtf8 };
  void step(unsigned char b);
  void timeout();
  void emit_key(uint8_t keychar, uint8_t extchar);
  void emit_dropped();
  void finish_csi(unsigned char final);
  void finish_ss3(unsigned char final);
  void restart(unsigned char b);

  int delay_ms_;
  std::string in_;          // bytes fed and not yet decoded
  int64_t last_ms_ = 0;     // when the last byte came
  State state_ = State::kGround;
  std::string seq_;         // the sequence being read
  bool meta_ = false;       // an extra Esc before the sequence (Alt held)
  int utf8_left_ = 0;
  char32_t utf8_ = 0;
  bool paste_ = false;      // between the bracketed-paste markers
  std::vector<InputEvent> out_;
};

// Every event in a run of bytes that all came at once, the end of input counting as the escape delay.
std::vector<InputEvent> decode_all(std::string_view bytes);

// Pointer bookkeeping in 0-based cells of the 80 x 25 area, apart from how events arrive: the driver's
// relative reading (motion counted from the reference cell) and the pointer as the terminal shows it.
class MouseTracker {
 public:
  void pointer_at(int row, int col);
  void press(int button_bit);  // 1 left, 2 right
  void release(int button_bit);
  void wheel(int rows);  // -2 up, +2 down: a virtual pointer move reported once
  void set_reference(int row, int col);
  MouseState status();
  PointerReport report();

 private:
  void clear_reported();
  bool known_ = false;              // no report yet: the first one places the pointer, it is no motion
  int row_ = 10, col_ = 40;         // where the pointer is
  int ref_given_row_ = 10, ref_given_col_ = 40;
  int ref_at_row_ = 10, ref_at_col_ = 40;  // where the pointer was when the reference was set
  int held_ = 0;
  int latched_ = 0;
  int wheel_ = 0;
  bool moved_ = false;
  int press_row_ = -1, press_col_ = -1;
};

}  // namespace platform
