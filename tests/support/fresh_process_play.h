// The parent's and the child's common steps of the tests that play a saved game or a recording
// on in a fresh process: the file's full name in the user's save folder, the full checksum
// every hundredth tick, and the play loop that notes those checksums.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/settings.h"
#include "engine/string/string_library.h"
#include "engine/time/time_system.h"
#include "game/core/exe_stats.h"
#include "game/core/game_save_system.h"
#include "support/headless_game.h"

namespace Zorv::Testing {

// The full name of a saved game or recording of the type, as the game's save system gives it.
inline std::u16string SavedGameFullName(const Char* name, int type) {
    FixedString<260> path;
    GameSaveSystem::GetFullFileName(path.GetBuffer(), name, type, false);
    return path.CStr();
}

// Every hundredth tick's checksum, full form.
inline void UseFullCheckSums() {
    g_Settings->SetInt(kSettingCalculateCheckSumTickFrequency, 100);
    g_Settings->SetInt(kSettingCalculateCheckSumDetail, 3);
}

// Ticks until the tick (exclusive) or until no tick runs any more (a playback at its end); the
// checksums of every 100th tick are noted.
inline void PlayUntil(HeadlessGame& game, int until, std::map<int, int32_t>& sums) {
    while (g_TimeSystem->GetGameTick() < until) {
        const int tick = g_TimeSystem->GetGameTick();
        const std::vector<int32_t> one = game.RunGlobalGameTicks(1);
        if (g_TimeSystem->GetGameTick() == tick) break;
        if (tick % 100 == 0) sums[tick] = one.back();
    }
}

}  // namespace Zorv::Testing
