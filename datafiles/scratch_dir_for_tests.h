#pragma once
// Older name of the scratch directory helper; new tests include tests/scratch_dir.h.
#include "tests/scratch_dir.h"

namespace datafiles_testing {
using testing_rig::ScratchDir;
}
