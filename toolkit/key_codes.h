#pragma once
// The PC key codes that GETKEY hands back: ordinary keys in keychar, extended keys in extchar.
namespace toolkit::keys {

// Ordinary keys.
constexpr char kBackspace = 8;
constexpr char kTab = 9;
constexpr char kEnter = 13;
constexpr char kEsc = 27;

// Extended keys (the second byte of a two-byte code).
constexpr char kF1 = 59, kF2 = 60, kF3 = 61, kF4 = 62, kF5 = 63;
constexpr char kF6 = 64, kF7 = 65, kF8 = 66, kF9 = 67, kF10 = 68;
constexpr char kShiftTab = 15;
constexpr char kHome = 71;
constexpr char kUp = 72;
constexpr char kPgUp = 73;
constexpr char kLeft = 75;
constexpr char kRight = 77;
constexpr char kEnd = 79;
constexpr char kDown = 80;
constexpr char kPgDn = 81;
constexpr char kIns = 82;
constexpr char kDel = 83;
constexpr char kAltF1 = 104;
constexpr char kCtrlEnd = 117;

}  // namespace toolkit::keys
