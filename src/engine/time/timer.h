// Timers of real time (Timer<0>) and game time (Timer<1>); they live with the time system.
#pragma once

#include "engine/time/time_system.h"
