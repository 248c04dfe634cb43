// IMinorFactionOwned lives with the player-owned part; this header names it for its users.
#pragma once

#include "game/entity/interfaces/orders/player_owned.h"
