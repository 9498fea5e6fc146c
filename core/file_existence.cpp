#include "core/file_existence.h"

#include <cerrno>

#include "core/error_locations.h"
#include "core/fatal_error.h"
#include "core/text_services.h"
#include "platform/files.h"

namespace core {

namespace {

// The PC stored names in upper case; a directory part, when a caller gives one, is left alone.
std::string upper_name(std::string name) {
  const size_t slash = name.rfind('/');
  for (size_t i = slash == std::string::npos ? 0 : slash + 1; i < name.size(); ++i)
    if (name[i] >= 'a' && name[i] <= 'z') name[i] = static_cast<char>(name[i] - 'a' + 'A');
  return name;
}

}  // namespace

void FILEEXISTS(std::string& name, int& found) {
  found = 0;
  name = CLEANSTR(name, 2);
  if (name.empty() || name[0] == '.') return;
  name = upper_name(name);
  switch (platform::presence(name)) {
    case platform::Presence::kMissing:
      return;
    case platform::Presence::kHasContent:
      found = 1;
      return;
    case platform::Presence::kEmpty:
      // An empty file counts as missing everywhere, so it goes.
      if (!platform::remove_file(name))
        throw FatalError(platform::error_number_for_errno(errno), loc::kFileExistsDelete, "deleting", name);
      return;
    case platform::Presence::kUnreadable:
      throw FatalError(platform::error_number_for_errno(errno), loc::kFileExistsOpen, "opening", name);
  }
}

bool file_found(std::string name) {
  int found = 0;
  FILEEXISTS(name, found);
  return found == 1;
}

void KILLFILE(std::string name) {
  int found = 0;
  FILEEXISTS(name, found);
  // In a sticky shared folder another user's file of a scratch name is theirs to remove, not an error.
  if (found == 1 && !platform::remove_file(name) && !platform::held_by_another_user(name))
    throw FatalError(platform::error_number_for_errno(errno), loc::kKillFile, "deleting", name);
}

}  // namespace core
