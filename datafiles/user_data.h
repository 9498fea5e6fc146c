#pragma once
// The personal fields (datafiles::UserData) live with the reader and writer of the user data file.
#include "datafiles/user_data_file.h"
