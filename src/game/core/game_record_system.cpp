/*
 * Holds the single pointer through which game code reaches the record system.
 */
#include "game/core/game_record_system.h"

namespace Zorv {

GameRecordSystem* g_GameRecordSystem = nullptr;

}  // namespace Zorv
