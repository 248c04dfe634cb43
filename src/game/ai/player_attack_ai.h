// The computer player's pricing of attack targets: the priority an attack-planet mission gets
// for its purpose and target, which orders it among the player's missions.
#pragma once

#include "game/ai/player_ai_shared_def.h"

namespace Zorv {

class Entity;

// The attack purposes by the attack planner's names; the values are AttackMissionType's.
struct AttackPlanetType {
    enum Enum : int {
        Conquer = 0,
        DefendOwnPlanet = 1,
        ClearPlanet = 2,
        SupportCaptureResources = 3,
        SupportColonize = 4,
        AllyDefendRequest = 5,
        AllyAttackRequest = 6,
        Quest = 7,
        SupportCaptureMinorFaction = 8,
    };
};

// 22.0 for the occupation-victory planet whatever the purpose; else by purpose: quest 20.0,
// ally requests 16.0, defence 15.0, clearing 14.0 for an own target or 11.0 / 10.0, the
// support of capture and colonisation 13.0 / 12.0, conquest 11.0 / 10.0, where the higher
// value is for a target at the star holding most of the player's ships (starWithMostShips,
// null for none). Any other purpose is reported ("false") and priced -1.0.
float GetAttackPriority(int attackType, const Entity* player, const Entity* target, const Entity* starWithMostShips);

// The tie-break of two attack-planet missions of one purpose among a player's missions: the
// order of their targets.
bool CompareAttackMissions(int playerIndex, int attackType, const Entity* a, const Entity* b);

}  // namespace Zorv
