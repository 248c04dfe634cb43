/*
 * Plays one player for the computer in a repeated step: refresh what the player senses, turn the
 * planners' candidates into missions, let the building, diplomacy and quest parts act, then sort
 * the missions and step them. Missions planned in a step are thus stepped at its end, in the same
 * call. Init fills the sensor and diplomacy records of a new game, while a loaded game gets its
 * state through Transfer, which reads and writes the same keys in one order. The checksum is
 * summed from much of that same state and has to follow changes to its older save form.
 */
#include "game/ai/player_ai.h"

#include <algorithm>

#include "engine/archive/archive_io.h"
#include "engine/archive/checksum.h"
#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "engine/file/file.h"
#include "engine/time/time_system.h"
#include "game/ai/player_ai_shared_def.h"
#include "game/core/simulation_debug_values.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/galaxy_setup.h"
#include "game/entity/interfaces/orders/mission.h"
#include "game/core/checksum_functions.h"
#include "game/core/game_save_system.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/entity/entity.h"
#include "game/entity/entity_system.h"
#include "game/entity/game_entity_services.h"
#include "game/entity/interfaces/motion/motion_definitions.h"
#include "game/entity/interfaces/motion/ship_physics.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/player/player_setup.h"
#include "game/player/player_system.h"

namespace Zorv {

namespace {

// Saves before this version kept the four faction flags instead of the faction kind, and
// the "isMadQuorath" flag from the second version on.
constexpr int kNPCTypeVersion = 193;
// Saves of versions 37 to 192 hold four flags, those below 37 only three.
constexpr int kMadQuorathFlagVersion = 37;
// Saves from this version on hold the build and minor-faction planners' state and the
// diplomacy step's own timers; older ones leave them at their start values.
constexpr int kPlannerStateVersion = 195;
// The mission definitions of the constants' "miscEntityDefNames".
constexpr int kCaptureResourcesDefNameIndex = 3;
// These numbers are positions in the constants' name list and must follow its order; a shifted
// entry would start a different mission for the same candidates.
constexpr int kCaptureMinorFactionDefNameIndex = 4;
constexpr int kColonizeDefNameIndex = 5;
constexpr int kDefendFlagshipDefNameIndex = 6;
constexpr int kBuildStarBaseDefNameIndex = 7;
constexpr int kBuildMinesDefNameIndex = 8;

uint32_t Bit(bool value) { return value ? 1u : 0u; }
// The conversion wraps modulo 2^32, so the faction kind -1 enters a sum as 4294967295, which takes
// one off it.
uint32_t U(int value) { return static_cast<uint32_t>(value); }

// The value -1 counts as the current form. Without the first test it would pass as less than 193
// and select the flag form.
bool ReadingOldForm() { return g_SaveGameVersion != -1 && g_SaveGameVersion < kNPCTypeVersion; }

}  // namespace

// The planners receive this object while it is still being built: the owner is set, but the
// members declared after the planners are not, so a planner's constructor must not read them
// through the pointer.
PlayerAI::PlayerAI(IPlayer* owner_)
    : owner(owner_),
      exploreMissionPlanner(this),
      captureResourcesMissionPlanner(this),
      captureMinorFactionMissionPlanner(this),
      colonizeMissionPlanner(this),
      buildStarBaseMissionPlanner(this),
      buildMinesMissionPlanner(this),
      missionManagement(owner_),
      diplomacyAI(owner_) {
    // Starts at the present game time, not at 0, so that a player created later does not begin
    // with the whole game so far as elapsed time. Reading a save of version 195 or later
    // overwrites it.
    lastDiplomacyUpdateTime = g_TimeSystem != nullptr ? static_cast<float>(g_TimeSystem->GetGameSeconds()) : 0.0f;
}

Entity* PlayerAI::GetOwnerEntity() const { return owner != nullptr ? owner->GetEntity() : nullptr; }

const Char* PlayerCombatState::ToString(int value) {
    // The names stand in the order of the enumeration, whose Count sizes the table. A state added
    // without a name here would leave a null pointer in its place.
    static const Char* const kNames[Count] = {u"NONE", u"ENEMIESNEARBY", u"EVEN", u"LOSING", u"WINNING"};
    return value >= 0 && value < Count ? kNames[value] : u"";
}

bool CompareMissions(const Entity* a, const Entity* b) {
    const IMission* ma = a != nullptr ? const_cast<Entity*>(a)->GetIMissionPtr() : nullptr;
    const IMission* mb = b != nullptr ? const_cast<Entity*>(b)->GetIMissionPtr() : nullptr;
    if (ma == nullptr || mb == nullptr) return false;
    if (ma->priority > mb->priority) return true;
    if (ma->priority < mb->priority) return false;
    // Testing a first makes two done missions compare false both ways. With the tests swapped,
    // each would claim to go before the other, which a sort must not be told.
    if (ma->IsDone()) return false;
    if (mb->IsDone()) return true;
    const IMissionAttackPlanet* aa = const_cast<Entity*>(a)->GetIMissionAttackPlanetPtr();
    const IMissionAttackPlanet* ab = const_cast<Entity*>(b)->GetIMissionAttackPlanetPtr();
    if (aa == nullptr || ab == nullptr || aa->m_attackType != ab->m_attackType) return false;
    return PlayerAttackAI::CompareTargets(ma->playerOwnerIndex, aa->m_attackType, a, b);
}

// Returns null when no mission was created. The planning loops ignore the result; only the
// flagship branch of Update keeps it.
Entity* PlayerAI::CreateAndStartMission(Entity* target, const EntityDefName& defName, float priority) {
    Entity* created = missionManagement.CreateOwnMission(target, defName, priority);
    IMission* mission = created != nullptr ? created->GetIMissionPtr() : nullptr;
    if (mission != nullptr) mission->Start();
    return created;
}

void PlayerAI::Update() {
    Entity* self = GetOwnerEntity();
    Galaxy* galaxy = self != nullptr ? self->GetGalaxy() : nullptr;
    // Comes before all planning, because the discovered opponents are taken from this summary.
    if (galaxy != nullptr) sensorInfo.Update(*galaxy);
    UpdateCombatState();
    if (IsSimulationDebugSwitchOn(GetAIDisabledToggle()) ||
        (owner != nullptr && owner->GetVictoryStatus() == IPlayer::kVictoryStatusLost)) {
        missionManagement.RemoveAllMissions();
        // Only a computer-played player needs this, since UpdateIdleFrigates, which sets the
        // ranges to None, runs only for such a player.
        if (isPlayerAIControlActive) RestoreAutoAttackRanges();
        return;
    }
    const bool active = isPlayerAIControlActive;
    // Without the constants there are no mission names, and the whole planning block is skipped,
    // building and diplomacy included. Missions that already exist are still stepped below.
    if (active && g_GameplayConstants != nullptr) {
        const auto& names = g_GameplayConstants->miscEntityDefNames.names;
        // One list serves the planners in turn. It is cleared between them so that no target
        // carries over into a mission of another kind.
        GalaxyEntityList candidates;
        colonizeMissionPlanner.GetCandidates(candidates);
        // The priorities decide the stepping order through CompareMissions: flagship defence at 16
        // goes before colonizing and capturing at 15, and those before star bases and mines at 14.
        for (Entity* target : candidates) CreateAndStartMission(target, names[kColonizeDefNameIndex], 15.0f);
        candidates.Clear();
        captureResourcesMissionPlanner.GetCandidates(candidates);
        for (Entity* target : candidates) CreateAndStartMission(target, names[kCaptureResourcesDefNameIndex], 15.0f);
        candidates.Clear();
        captureMinorFactionMissionPlanner.GetCandidates(candidates);
        for (Entity* target : candidates) {
            CreateAndStartMission(target, names[kCaptureMinorFactionDefNameIndex], 15.0f);
        }
        exploreMissionPlanner.Update();
        if (IsGameStageReached(4, 30.0f)) {
            candidates.Clear();
            buildStarBaseMissionPlanner.GetCandidates(candidates);
            for (Entity* target : candidates) CreateAndStartMission(target, names[kBuildStarBaseDefNameIndex], 14.0f);
            // Mines have a second condition inside the first: the game stage alone is not enough,
            // some mine research must be complete as well.
            if (buildAI.research.IsAnyMineResearchComplete()) {
                candidates.Clear();
                buildMinesMissionPlanner.GetCandidates(candidates);
                for (Entity* target : candidates) CreateAndStartMission(target, names[kBuildMinesDefNameIndex], 14.0f);
            }
        }
        using T = AttackMissionType;
        for (int type : {T::AttackPlanet, T::ClearOrbit, T::ClearOrbitForColonize, T::ClearOrbitForCaptureResources,
                         T::ClearOrbitForCaptureMinorFaction, T::DefendPlanet}) {
            UpdateAttackMissions(type);
        }
        if (galaxy != nullptr && galaxy->GetGalaxySetup().gameOptions.flagshipVictoryEnabled &&
            !missionManagement.isFlagshipLost) {
            Entity* defend = missionManagement.cachedDefendFlagshipMission;
            if (defend == nullptr) {
                // The list is searched before anything is created, so an empty cache does not lead
                // to a second flagship mission.
                for (Entity* mission : missionManagement.GetMissions()) {
                    if (mission != nullptr && mission->GetIMissionDefendFlagshipPtr() != nullptr) {
                        defend = mission;
                        break;
                    }
                }
            }
            if (defend == nullptr) defend = CreateAndStartMission(nullptr, names[kDefendFlagshipDefNameIndex], 16.0f);
            missionManagement.cachedDefendFlagshipMission = defend;
            IMission* mission = defend != nullptr ? defend->GetIMissionPtr() : nullptr;
            // This Update comes on top of the Step that the mission gets with all the others in
            // StepMissions.
            if (mission != nullptr && !mission->IsDone()) mission->Update(0.0f);
        }
        UpdateOccupationVictoryAttack();
        UpdateResearchVictoryAttack();
        UpdateIdleFrigates();
        buildAI.Update(*this);
        buildAI.UpdateBounties(*this);
        minorFactionAbilityAI.Update();
        UpdateDiplomacy();
    }
    // Faction kind 0 steps its missions and quests even without computer control, though it plans
    // nothing above. A player of kind -1 under human control does neither.
    if (npcType == 0 || active) {
        StepMissions();
        if (owner != nullptr) questAI.Update(*this, *owner);
    }
}

void PlayerAI::StepMissions() {
    GalaxyEntityList& missions = missionManagement.GetMissions();
    {
        // The inner braces close the keep as soon as the sort ends. The steps below can change
        // what the focus enemy is worked out from, so they must not run on the kept answer.
        const FocusEnemyKeep keep(*this);
        missions.Sort([](Entity* a, Entity* b) { return CompareMissions(a, b); });
    }
    // The end is asked for anew on each pass because missions are removed during the walk.
    for (GalaxyEntityList::Iterator it = missions.Begin(); it != missions.End();) {
        Entity* entity = *it;
        IMission* mission = entity != nullptr ? entity->GetIMissionPtr() : nullptr;
        if (mission == nullptr) {
            ++it;
            continue;
        }
        if (mission->IsDone()) {
            // The cache is emptied before the removal; otherwise the next Update would go on using
            // a mission that has left the list.
            if (missionManagement.cachedDefendFlagshipMission == entity) missionManagement.cachedDefendFlagshipMission = nullptr;
            // The walk goes on from the iterator that the removal returns, as the old one refers
            // to an element that is gone.
            it = missionManagement.RemoveMission(entity);
            continue;
        }
        mission->Step(0.0f);
        // A mission can finish in its own step. Checking again removes it now instead of leaving
        // it in the list until the next step.
        if (mission->IsDone()) {
            if (missionManagement.cachedDefendFlagshipMission == entity) missionManagement.cachedDefendFlagshipMission = nullptr;
            it = missionManagement.RemoveMission(entity);
        } else {
            ++it;
        }
    }
}

void PlayerAI::TakeOverDisconnectedPlayer() {
    isPlayerAIControlActive = true;
    PlayerSystem* players = owner != nullptr ? owner->GetPlayerSystem() : nullptr;
    const int index = owner != nullptr ? owner->GetIndex() : -1;
    // Only the normal players have a setup slot to change. For another index the control switches
    // are still set and the relations still refreshed.
    if (players != nullptr && index >= 0 && index < PlayerSetup::MaxNormalPlayerCount) {
        players->GetPlayerSetup().slots[index].aiDifficulty = PlayerAIDifficulty::Hard;
    }
    isUnitAIControlActive = true;
    if (players == nullptr) return;
    for (Entity* other : players->allPlayers) {
        const IPlayer* part = other != nullptr ? other->GetIPlayerPtr() : nullptr;
        if (part == nullptr || part == owner) continue;
        // Runs after the switches and the difficulty are set, so the refresh works with the
        // player's new state.
        diplomacyAI.ChangeRelationship(part->GetIndex(), RelationshipChangeType::AIControlChanged, 0.0f);
    }
}

FixedVector<int, 10> PlayerAI::GetDiscoveredOpponentIndices() const {
    FixedVector<int, 10> result;
    const PlayerSystem* players = owner != nullptr ? owner->GetPlayerSystem() : nullptr;
    if (players == nullptr) return result;
    for (int i = 0; i < PlayerSetup::MaxNormalPlayerCount; ++i) {
        if (i == owner->GetIndex() || !players->GetPlayerSetup().slots[i].IsPlayer()) continue;
        const Entity* other = players->GetPlayer(i);
        const IPlayer* part = other != nullptr ? const_cast<Entity*>(other)->GetIPlayerPtr() : nullptr;
        if (part == nullptr || part->GetVictoryStatus() == IPlayer::kVictoryStatusLost) continue;
        if (!sensorInfo.IsDiscovered(i)) continue;
        ZV_ASSERT_MSG(!result.IsFull(), u"m_CurrentSize < MAX_SIZE");
        // Where the assertion does not stop the program, an opponent beyond the tenth is left out
        // instead of overflowing the list.
        if (!result.IsFull()) result.Add(i);
    }
    return result;
}

void PlayerAI::Init() {
    const PlayerSystem* players = owner != nullptr ? owner->GetPlayerSystem() : nullptr;
    // The records are sized from the list as it stands now, so all players must already be in it.
    const int count = players != nullptr ? players->allPlayers.Size() : 0;
    ZV_ASSERT_MSG(sensorInfo.GetPlayerCount() == 0, u"info.Size() == 0");
    ZV_ASSERT_MSG(count >= PlayerSetup::MaxNormalPlayerCount, u"allPlayers.Size() >= MaxNormalPlayerCount");
    sensorInfo.SetPlayerCount(count);
    ZV_ASSERT_MSG(diplomacyAI.GetPlayerCount() == 0, u"playerInfo.Size() == 0");
    ZV_ASSERT_MSG(count >= PlayerSetup::MaxNormalPlayerCount, u"allPlayers.Size() >= MaxNormalPlayerCount");
    diplomacyAI.SetPlayerCount(count);
    if (owner != nullptr) buildAI.research.PrepareResearchLists(owner->GetResearch());
    buildAI.bounty.PrepareBidLimit(*this);
    ComputeAverageShipSpeed();
    const float r = g_Core != nullptr ? g_Core->GetRandomStream(0).GetRandomFloat() : 0.0f;
    // Truncation gives 0 to 5: a draw of 0.5 gives 3. The limit matters only for a draw that
    // reaches 1.0, which would otherwise give 6.
    aiStyleRandomOffset = std::min(static_cast<int>(r * 6.0f), 5);
}

int PlayerAI::GetStyle() const {
    int style = PlayerAIStyle::Aggressive;
    const int index = owner != nullptr ? owner->GetIndex() : -1;
    if (index >= 0 && index < PlayerSetup::MaxNormalPlayerCount) {
        const PlayerSetupSlot* slot = owner->GetPlayerSetupSlot();
        if (slot != nullptr) style = slot->aiStyle;
        // A style the setup does not know plays Aggressive.
        if (style < PlayerAIStyle::Random || style >= PlayerAIStyle::Count) style = PlayerAIStyle::Aggressive;
        if (style == PlayerAIStyle::Random) {
            // Offsets 0 and 5 both wrap back to Random and so end as Aggressive. With the offset
            // that lands on Aggressive itself, that makes three of the six offsets, while each
            // other style has one. The second remainder keeps the result from being negative,
            // since the remainder of a negative number is negative in C++.
            style = ((PlayerAIStyle::Random + aiStyleRandomOffset) % PlayerAIStyle::Count + PlayerAIStyle::Count) %
                    PlayerAIStyle::Count;
            if (style == PlayerAIStyle::Random) style = PlayerAIStyle::Aggressive;
        }
    }
    ZV_ASSERT_MSG(style != PlayerAIStyle::Random, u"nonRandomStyle != PlayerAIStyle::Random");
    return style;
}

float PlayerAI::GetDifficultyMultiplier(int aiDifficulty) {
    switch (aiDifficulty) {
        case PlayerAIDifficulty::Easy:
        case PlayerAIDifficulty::Medium: return 1.0f;
        case PlayerAIDifficulty::Hard: return 1.5f;
        case PlayerAIDifficulty::Unfair:
        case PlayerAIDifficulty::Nightmare: return 2.0f;
        case PlayerAIDifficulty::Impossible: return 3.0f;
        default: ZV_ASSERT_MSG(false, u"false"); return 1.0f;
    }
}

int PlayerAI::GetSpendingWeight(int spendingType) const {
    const int style = GetStyle();
    ZV_ASSERT_MSG(style != PlayerAIStyle::Random, u"style != PlayerAIStyle::Random");
    if (spendingType < 0 || spendingType >= PlayerAISpendingType::Count || g_GameplayConstants == nullptr) return 0;
    // GetStyle stays below Count whatever the slot holds, so only the spending type needs a range
    // test before this lookup.
    const int weight = g_GameplayConstants->playerAISharedDef.tables[style].weights[spendingType];
    const int index = owner != nullptr ? owner->GetIndex() : -1;
    if (index < 0 || index >= PlayerSetup::MaxNormalPlayerCount) return weight;
    const PlayerSetupSlot* slot = owner->GetPlayerSetupSlot();
    const float scale = GetDifficultyMultiplier(slot != nullptr ? slot->aiDifficulty : PlayerAIDifficulty::Medium);
    // A weight of 5 on Hard becomes 7.5 and is cut to 7. A missing slot counts as Medium and
    // leaves the weight as it is.
    return static_cast<int>(static_cast<float>(weight) * scale);
}

void PlayerAI::ComputeAverageShipSpeed() {
    // Cleared first, so each early return below leaves 0 and not an earlier average.
    averageShipSpeed = 0.0f;
    const IPlayerDef* def = owner != nullptr ? owner->GetPlayerDef() : nullptr;
    const EntitySystem* registry = GetGameEntitySystem();
    if (def == nullptr || registry == nullptr) return;
    float sum = 0.0f;
    int count = 0;
    const PlayerDefEntities::Page* pages[] = {&def->entities.capitalShipInfo.page, &def->entities.frigateInfo.pages[0],
                                              &def->entities.frigateInfo.pages[1]};
    for (const PlayerDefEntities::Page* page : pages) {
        for (const EntityDefName& name : *page) {
            // The dummy is asked for with the player's index, so the speed is the one this
            // player's ships have, not simply that of the race.
            Entity* dummy = registry->GetDummyEntity(name, owner->GetIndex());
            const IShipPhysics* physics = dummy != nullptr ? dummy->GetIShipPhysicsPtr() : nullptr;
            const IShipPhysicsDefinition* physicsDef = physics != nullptr ? physics->GetState().GetDefinition() : nullptr;
            ZV_ASSERT_MSG(physicsDef != nullptr, u"shipPhysicsDef");
            // A ship without a definition leaves no average to take.
            if (physicsDef == nullptr) return;
            // Each listed name counts once, however many such ships exist: top speeds of 500, 700
            // and 900 average 700.
            sum += physicsDef->maxSpeedLinear;
            ++count;
        }
    }
    if (count > 0) averageShipSpeed = sum / static_cast<float>(count);
}

template <class Io>
void PlayerAI::Transfer(Io& io) {
    Archive& archive = io.GetArchive();
    // True only while reading. Writing uses the current form even after an older save was loaded.
    const bool oldForm = Io::Reading && ReadingOldForm();
    bool isPirateRaider = false, isRebel = false, isOccupation = false, isMadQuorath = false;
    io.Bool(u"isPlayerAIControlActive", isPlayerAIControlActive);
    io.Bool(u"isUnitAIControlActive", isUnitAIControlActive);
    if (oldForm) {
        io.Bool(u"isPirateRaider", isPirateRaider);
        io.Bool(u"isRebel", isRebel);
    }
    io.Float(u"averageShipSpeed", averageShipSpeed);
    io.Object(u"missionManagement", missionManagement);
    io.Object(u"allPlayerSensorInfo", sensorInfo);
    // Versions 193 and 194 lie between the two changes: they hold the faction kind but no planner
    // state.
    const bool plannerState = !Io::Reading || g_SaveGameVersion == -1 || g_SaveGameVersion >= kPlannerStateVersion;
    if (plannerState) {
        // Called directly and not through io.Object, so no enclosing key is given for the build
        // planner's entries here.
        buildAI.Transfer(io);
        minorFactionAbilityAI.Transfer(io);
    }
    if constexpr (Io::Reading) {
        diplomacyAI.ReadContents(archive);
    } else {
        diplomacyAI.WriteContents(archive);
    }
    if (plannerState) {
        io.Float(u"nextTimeToUpdateMilitaryPresence", nextTimeToUpdateMilitaryPresence);
        io.Float(u"nextTimeToOfferRandomQuest", nextTimeToOfferRandomQuest);
        io.Float(u"lastUpdateTime", lastDiplomacyUpdateTime);
    }
    io.Int(u"aiStyleRandomOffset", aiStyleRandomOffset);
    io.Object(u"playerQuestAI", questAI);
    if (oldForm) {
        io.Bool(u"isOccupation", isOccupation);
        if (g_SaveGameVersion >= kMadQuorathFlagVersion) io.Bool(u"isMadQuorath", isMadQuorath);
        // The first flag set decides the kind. With none set, npcType keeps the value it had,
        // which is -1 in a new object.
        if (isPirateRaider) {
            npcType = 0;
        } else if (isRebel) {
            npcType = 1;
        } else if (isOccupation) {
            npcType = 2;
        } else if (isMadQuorath) {
            npcType = 3;
        }
    } else {
        // Reset first, so that no earlier kind survives if the read stores nothing.
        if constexpr (Io::Reading) npcType = -1;
        io.Int(u"npcType", npcType);
    }
}

void PlayerAI::ReadContents(Archive& archive) { TransferRead(*this, archive); }
void PlayerAI::WriteContents(Archive& archive) { TransferWrite(*this, archive); }

uint32_t PlayerAI::GetCheckSum() const {
    // Unsigned addition wraps, so the order of the terms has no effect, but adding or dropping one
    // changes the sum for the same state. That is why the older form needs its own terms below.
    uint32_t sum = Bit(isPlayerAIControlActive) + Bit(isUnitAIControlActive) + CheckSum::Fletcher32(averageShipSpeed) +
                   CheckSum::FromEntityList(missionManagement.GetMissions()) + sensorInfo.ComputeCheckSum() +
                   buildAI.GetCheckSum() + diplomacyAI.ComputeCheckSum() + questAI.ComputeCheckSum() +
                   U(aiStyleRandomOffset);
    // The older form had no minor-faction planner: its sum leaves that term out.
    if (!ReadingOldForm()) sum += minorFactionAbilityAI.GetCheckSum();
    if (ReadingOldForm()) {
        // The older form counts a set flag as 1, so kind 2 adds 1 here but 2 in the current form,
        // and kind -1 adds nothing.
        sum += Bit(npcType == 0) + Bit(npcType == 1) + Bit(npcType == 2);
        if (g_SaveGameVersion >= kMadQuorathFlagVersion) sum += Bit(npcType == 3);
    } else {
        sum += U(npcType);
    }
    return sum;
}

// The checksums are cast to match %d, so large ones appear as negative numbers. The sensor and
// quest sums and the style offset are part of GetCheckSum but not of this line, so two logs can
// agree here while the full sums differ.
void PlayerAI::WriteDebugLine(File* file) const {
    File::WriteText(file, u"PlayerAI: AI-%d:%d NPC[%d] MM[%d] B[%d] P[%d] M[%d] ASS[%d]\n",
                    isPlayerAIControlActive ? 1 : 0, isUnitAIControlActive ? 1 : 0, npcType,
                    static_cast<int>(CheckSum::FromEntityList(missionManagement.GetMissions())),
                    static_cast<int>(buildAI.GetCheckSum()), static_cast<int>(diplomacyAI.ComputeCheckSum()),
                    static_cast<int>(minorFactionAbilityAI.GetCheckSum()),
                    static_cast<int>(CheckSum::Fletcher32(averageShipSpeed)));
}

}  // namespace Zorv
