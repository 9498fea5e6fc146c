#pragma once
// Choice B of the utilities: the user's files copied to the root of a drive A: .. G:.
#include <string>

#include "platform/files.h"
#include "toolkit/context_fwd.h"
#include "zelplot/drive_settings.h"

namespace zelplot {

constexpr const char* kBackupList = "zmraddl.dat";

// The backup screen: instructions, the drive menu, and at most one backup. Expects userdat.dat
// to have been rebuilt just before (the utilities menu builds the file lists first). Restores
// itemsel and leaves the windows as it found them.
void backup_screen(toolkit::Context& tk, const std::string& username, const DriveDirectories& drives);
// The same with the drives of the environment and the drive settings file.
void backup_screen(toolkit::Context& tk, const std::string& username);

// zmraddl.dat anew: the user's standard files that exist (ZMR, CAL, NDX, CFG, DAT, WDF, LMT), then
// the lines of userdat.dat that name plain files.
void build_backup_list(const std::string& username);

// Copies every file zmraddl.dat lists into directory (the drive's root; "" is a drive with no
// directory). A missing data file, or any failure, is shown in its window; files copied before a
// failure stay. `faults` is the safe writer's test hook, counting one write per copy.
void back_up_to_drive(toolkit::Context& tk, const std::string& username, const std::string& directory,
                      platform::WriteFaults* faults = nullptr);

}  // namespace zelplot
