#pragma once
// Where the drives A: to G: of the backup are: a directory each, named by the environment
// variables ZELMARO_DRIVE_A .. ZELMARO_DRIVE_G or, for a letter without one, by the drive
// settings file (lines "B=/media/stick"; "#" starts a comment line).
#include <array>
#include <string>
#include <vector>

namespace zelplot {

// Slot 1 is drive A, slot 7 drive G; an empty slot is a drive with no directory.
using DriveDirectories = std::array<std::string, 8>;

// The drive number (1 for A .. 7 for G) of a letter in either case, 0 for any other.
int drive_number(char letter);

// The drives the lines of a settings file name; a later line for a letter replaces an earlier one.
DriveDirectories drives_from_settings(const std::vector<std::string>& lines);

// The settings file: $XDG_CONFIG_HOME/zelmaro/drives, or $HOME/.config/zelmaro/drives.
std::string drive_settings_path();

// The settings file's drives (when it can be read) with each non-empty ZELMARO_DRIVE_x over them.
DriveDirectories configured_drives();

}  // namespace zelplot
