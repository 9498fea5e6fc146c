#pragma once
// The user settings file (username + ".CFG") and the shared marker and pause files.
#include <cstdint>
#include <string>

#include "toolkit/context.h"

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
bool read_settings_lines(toolkit::Context& tk, const std::string& username, Settings& s,
                         int lines = 3);
// Comma-field form of the utilities menu: fields 1, 2 and 3 in the same order.
bool read_settings_fields(toolkit::Context& tk, const std::string& username, Settings& s);
// Exactly three lines: backdrop in print form, display, printer.
void write_settings(const std::string& username, const Settings& s);

bool is_monochrome_display(const std::string& display);
// Loads the monochrome set (bw 1) for the four monochrome names, else the colour set (bw 0).
void choose_colour_set(toolkit::Context& tk, const std::string& display);

// kgflag: 1 when cgs.dat exists.
int16_t read_kgflag(toolkit::Context& tk);
// Kilograms: cgs.dat with its one line, only when it is not there yet. Pounds: cgs.dat deleted.
void choose_kilograms(toolkit::Context& tk, const std::string& username);
void choose_pounds(toolkit::Context& tk);

// Start-up: with a mouse in use, the last line of slomouse.dat in (0, 0.5] becomes mousedelay.
void read_mouse_pause_at_start(toolkit::Context& tk);
// The mouse-speed screen's reading: the first line's value, unchecked; 0 when the file is missing.
float read_mouse_pause_first_line(toolkit::Context& tk);
// ".###": a point and three decimals.
std::string mouse_pause_text(float mousedelay);
void write_mouse_pause(float mousedelay);

// The free-memory display is on while memory.dat exists.
bool memory_display_on(toolkit::Context& tk);

}  // namespace datafiles
