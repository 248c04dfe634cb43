// The 227 kinds of game event. Their names are also keys of other data files (a race's
// "GameEventSound:%s" sounds, the event definitions), so the name list is a file format.
#pragma once

#include "engine/archive/archive_io.h"

namespace Zorv {

struct GameEventId {
    enum Enum : int {
        Invalid = -1,
        NewPlanetDiscovered = 60,
        QuestCompleted = 99,
        QuestFailed = 100,
        QuestEnded = 101,
        QuestRejected = 102,
        PlayerQuestCompleted = 104,
        PlayerQuestFailed = 105,
        UseAbilityUnmetConstraintHasColonizeAbility = 167,
        UseAbilityUnmetConstraintNotIsExplored = 178,
        UseAbilityUnmetConstraintNotIsTech = 182,
        UseAbilityUnmetConstraintNotIsMinorFactionOwned = 194,
        UseAbilityUnmetConstraintNotIsOutlaw = 195,
        UseAbilityUnmetOwnerUncontrolledMinorFaction = 202,
        EnvoyTargetPlanetIsNowInvalid = 224,
        Count = 227
    };
    // "Invalid" for -1, the name for 0..226, null (with the assertion "false") otherwise.
    static const Char* ToString(int value);
    static const EnumNames kNames;
};

}  // namespace Zorv
