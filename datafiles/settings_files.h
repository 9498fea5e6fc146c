#pragma once
// The user settings file (username + ".CFG") and the shared marker and pause files.
#include <cstdint>
#include <string>

namespace datafiles {

struct Settings {
  int16_t backdrop = 0;
  std::string display;
  std::string printer;
};

constexpr const char* kUnitsFile = "cgs.dat";
constexpr const char* kMousePauseFile = "slomouse.dat";
constexpr const char* kMemoryFile = "memory.dat";

std::string settings_file_name(const std::string& username);  // username + ".CFG"

// A number text as backdrop: rounded to the nearest integer, halves to even, kept in 16 bits.
int16_t backdrop_value(const std::string& text);

// Whole-line form: line 1 backdrop, line 2 display, line 3 printer; only the first `lines` lines
// are taken (the colour screen takes two). Missing file or lines leave the values as they were.
bool read_settings_lines(const std::string& username, Settings& s,
                         int lines = 3);
// Comma-field form of the utilities menu: fields 1, 2 and 3 in the same order.
bool read_settings_fields(const std::string& username, Settings& s);
// Exactly three lines: backdrop in print form, display, printer.
void write_settings(const std::string& username, const Settings& s);

// The four monochrome names, which take the monochrome colour set.
bool is_monochrome_display(const std::string& display);

// kgflag: 1 when cgs.dat exists.
int16_t read_kgflag();
// Kilograms: cgs.dat with its one line, only when it is not there yet. Pounds: cgs.dat deleted.
void choose_kilograms(const std::string& username);
void choose_pounds();

// Start-up: with a mouse in use, the last line of slomouse.dat in (0, 0.5] becomes mousedelay.
void read_mouse_pause_at_start(int16_t mouseon, float& mousedelay);
// The mouse-speed screen's reading: the first line's value, unchecked; 0 when the file is missing.
float read_mouse_pause_first_line();
// ".###": a point and three decimals.
std::string mouse_pause_text(float mousedelay);
void write_mouse_pause(float mousedelay);

// The free-memory display is on while memory.dat exists.
bool memory_display_on();

}  // namespace datafiles
