#pragma once
// Forwarding header while other branches still include the utilities' old registry; removed after the merge.
#include "zelplot/error_locations.h"
