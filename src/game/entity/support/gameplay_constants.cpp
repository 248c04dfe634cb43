/*
 * Keeps a pointer to the installed gameplay constants and serves them, with capital ship and titan
 * level records read through one bounds-checked lookup. The constants stay the caller's and must
 * outlive their use here.
 */
#include "game/entity/support/gameplay_constants.h"

#include "engine/debug/assert.h"

namespace Zorv {

namespace {
const GameplayConstants* g_Constants = nullptr;

const ExperienceLevelData& LevelRecord(const ExperienceLevelData (&levels)[GameConstants::MAX_NUM_EXPERIENCE_LEVELS],
                                       int level) {
    ZV_ASSERT_MSG(level >= 0, u"i >= 0");
    ZV_ASSERT_MSG(level < GameConstants::MAX_NUM_EXPERIENCE_LEVELS, u"i < MAX_SIZE");
    // Past the assertions the level is clamped, so -1 reads the first record and too high a level
    // the last.
    if (level < 0) level = 0;
    if (level >= GameConstants::MAX_NUM_EXPERIENCE_LEVELS) level = GameConstants::MAX_NUM_EXPERIENCE_LEVELS - 1;
    return levels[level];
}
}  // namespace

void SetGameplayConstants(const GameplayConstants* constants) { g_Constants = constants; }

bool AreGameplayConstantsStarted() { return g_Constants != nullptr; }

const GameplayConstants& GetGameplayConstants() {
    // Stands in when nothing is installed, so the returned reference is valid even then.
    static const GameplayConstants defaults;
    ZV_ASSERT_MSG(g_Constants != nullptr, u"m_IsStartedUp");
    return g_Constants != nullptr ? *g_Constants : defaults;
}

const ExperienceLevelData& GetCapitalShipLevelData(int level) {
    return LevelRecord(GetGameplayConstants().capitalShipData.levels, level);
}

const ExperienceLevelData& GetTitanLevelData(int level) {
    return LevelRecord(GetGameplayConstants().titanData.levels, level);
}

}  // namespace Zorv
