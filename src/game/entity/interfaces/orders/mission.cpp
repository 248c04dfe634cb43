/*
 * Keeps missions and the ships on their rosters linked in both directions: the mission lists the
 * ship, and the ship's roster member part points back at the mission's entity. AddToRoster and
 * RemoveFromRoster change both sides together, and AssignToRoster, ClearRoster and
 * LeaveRosterMission build on them. The rest saves and checksums the mission parts, tells whether
 * a ship is free to move and ranks missions against each other.
 */
#include "game/entity/interfaces/orders/mission.h"
#include "game/ai/player_attack_ai.h"

#include "engine/archive/checksum.h"
#include "engine/debug/assert.h"
#include "game/core/checksum_functions.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/combat/attacker_definition.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/move.h"
#include "game/entity/interfaces/orders/mission_definition.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/support/entity_archive.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_system.h"

namespace Zorv {

namespace {

// While this is null, CompareAttackMissions makes the decision.
CompareAttackMissionsFunction g_CompareAttackMissions = nullptr;

// Reads an enumeration's number into a value that stays -1 when the key is missing.
void ReadEnumNumber(Archive& archive, const Char* label, int& value) {
    int read = -1;
    archive.ReadInt(label, read);
    value = read;
}

// Used both on joining and on leaving a roster, so either way the ship ends up with the
// gravity-well range, whatever it was set to before.
void SetGravityWellAutoAttack(Entity* ship) {
    IAttacker* attacker = ship != nullptr ? ship->GetIAttackerPtr() : nullptr;
    if (attacker != nullptr) attacker->SetAutoAttackRange(AutoAttackRange::GravityWell);
}

}  // namespace

const Char* AttackMissionType::ToString(int value) {
    // Indexed by type value, so the order must match the enum. Invalid is answered before the
    // lookup, and a value outside the range is reported and gives null, which callers must be
    // ready for.
    static const Char* const kNames[] = {u"AttackPlanet",
                                         u"DefendPlanet",
                                         u"ClearOrbit",
                                         u"ClearOrbitForCaptureResources",
                                         u"ClearOrbitForColonize",
                                         u"AllyRequestAttackPlanet",
                                         u"AllyRequestDefendPlanet",
                                         u"AttackQuest",
                                         u"ClearOrbitForCaptureMinorFaction"};
    if (value == Invalid) return u"Invalid";
    if (value < 0 || value >= Count) {
        ZV_ASSERT_MSG(false, u"false");
        return nullptr;
    }
    return kNames[value];
}

// A mission is expected to be wound down before it is destroyed: priority at zero or below, no
// player, no target and an empty roster.
IMission::~IMission() {
    ZV_ASSERT_MSG(priority <= 0.0f, u"priority <= 0.f");
    ZV_ASSERT_MSG(playerOwnerIndex == -1, u"playerOwnerIndex == -1");
    ZV_ASSERT_MSG(target == nullptr, u"target == NULL");
    ZV_ASSERT_MSG(roster.Size() == 0, u"roster.Size() == 0");
    // A roster left behind must not leave its ships pointing at a mission that is gone.
    for (Entity* ship : roster) {
        IMissionRosterMember* member = ship != nullptr ? ship->GetIMissionRosterMemberPtr() : nullptr;
        // A ship whose link already points at another mission keeps it; just the links to this one
        // are cut.
        if (member != nullptr && member->m_pMission == owner) {
            member->m_pMission = nullptr;
            member->isReleasable = true;
        }
    }
}

int IMission::GetMissionType() const { return definition != nullptr ? definition->missionType : MissionType::Invalid; }

// The keys are read in the order in which WriteContents writes them; a change to one needs the
// same change in the other.
void IMission::ReadContents(Archive& archive) {
    archive.ReadBool(u"isDone", isDone);
    archive.ReadInt(u"playerOwnerIndex", playerOwnerIndex);
    archive.ReadInt(u"sourcePlayerIndex", sourcePlayerIndex);
    archive.ReadFloat(u"priority", priority);
    ArchivableEntityPtr(u"target", &target).ReadContents(archive);
    ArchivableEntityPtrList<GalaxyEntityList>(u"roster", &roster).ReadContents(archive);
}

void IMission::WriteContents(Archive& archive) {
    archive.WriteBool(u"isDone", isDone);
    archive.WriteInt(u"playerOwnerIndex", playerOwnerIndex);
    archive.WriteInt(u"sourcePlayerIndex", sourcePlayerIndex);
    archive.WriteFloat(u"priority", priority);
    const Entity* const savedTarget = target;
    ArchivableEntityPtr(u"target", &savedTarget).WriteContents(archive);
    ArchivableEntityPtrList<GalaxyEntityList>(u"roster", static_cast<const GalaxyEntityList*>(&roster)).WriteContents(archive);
}

uint32_t IMission::GetCheckSum() const {
    uint32_t sum = isDone ? 1u : 0u;
    sum += CheckSum::Fletcher32(priority);
    // The indices are added as unsigned numbers, so -1 wraps round instead of overflowing: source
    // 3 with owner -1 adds 2.
    sum += static_cast<uint32_t>(sourcePlayerIndex) + static_cast<uint32_t>(playerOwnerIndex);
    sum += target != nullptr ? static_cast<uint32_t>(target->GetEntityID()) : 0u;
    sum += CheckSum::FromEntityList(roster);
    return sum;
}

// Expects a mission that has a player. A missing galaxy or player system gives null, so the result
// still needs a test.
Entity* IMission::GetPlayerOwner() const {
    ZV_ASSERT_MSG(playerOwnerIndex != -1, u"playerOwnerIndex != -1");
    const Galaxy* galaxy = owner != nullptr ? owner->GetGalaxy() : nullptr;
    const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    return players != nullptr ? players->GetPlayer(playerOwnerIndex) : nullptr;
}

void IMission::AddToRoster(Entity* ship) {
    if (ship == nullptr) return;
    ZV_ASSERT_MSG(!RosterHolds(ship),
                  u"Algorithm::Find(roster.ConstBegin(), roster.ConstEnd(), entity) == roster.ConstEnd()");
    const IMove* move = ship->GetIMovePtr();
    const IChild* child = ship->GetIChildPtr();
    // The reachability check applies just when there is a target and the ship can move and has a
    // parent; a ship without a parent is accepted unchecked.
    if (target != nullptr && move != nullptr && child != nullptr && child->GetParent() != nullptr) {
        const bool isAttackMission = GetMissionType() == MissionType::AttackPlanet;
        // A result of 0 means the move is valid. The last argument is false for attack missions
        // and true for the other types.
        ZV_ASSERT_MSG(move->CheckMoveToTarget(target, false, !isAttackMission) == 0,
                      u"target == NULL || entity->GetIMovePtr() == NULL || entity->GetIChildPtr()->GetParent() == NULL || "
                      u"entity->GetIMovePtr()->IsValidMoveTarget(target, false, !isAttackMission)");
    }
    ZV_ASSERT_MSG(!IsOutlaw(ship) && !IsMinorFactionOwned(ship), u"!PlayerEntities::IsEntityOutlawOrMinorFaction(entity)");
    // Goes through rosterPositions, as the removal does, so that the list and its positions change
    // together.
    rosterPositions.PushBack(roster, ship);
    if (IMissionRosterMember* member = ship->GetIMissionRosterMemberPtr()) {
        ZV_ASSERT_MSG(member->m_pMission == nullptr, u"m_pMission == NULL");
        // The link holds the mission's entity, not this part, so users get back here through
        // GetIMissionPtr.
        member->m_pMission = owner;
        member->isReleasable = false;
    }
    SetGravityWellAutoAttack(ship);
    // Comes last, when the list, the ship's link and its attack range are all up to date.
    OnRosterChanged();
}

void IMission::RemoveFromRoster(Entity* ship) {
    const bool listed = RosterHolds(ship);
    ZV_ASSERT_MSG(listed, u"iFind != roster.End()");
    // A ship that is not listed is left untouched, including its link, which may belong to another
    // mission.
    if (!listed) return;
    rosterPositions.Remove(roster, ship);
    if (IMissionRosterMember* member = ship != nullptr ? ship->GetIMissionRosterMemberPtr() : nullptr) {
        ZV_ASSERT_MSG(member->m_pMission == owner, u"m_pMission == pMission");
        member->m_pMission = nullptr;
        member->isReleasable = true;
    }
    SetGravityWellAutoAttack(ship);
    OnRosterChanged();
}

// Moves a ship from whatever mission it has to this one. The old roster is left first because
// AddToRoster expects a ship without a link. A ship already on this roster is taken off and added
// again, so OnRosterChanged runs twice.
void IMission::AssignToRoster(Entity* ship) {
    if (ship == nullptr) return;
    if (IMissionRosterMember* member = ship->GetIMissionRosterMemberPtr()) {
        Entity* current = member->m_pMission;
        IMission* currentMission = current != nullptr ? current->GetIMissionPtr() : nullptr;
        if (currentMission != nullptr) {
            currentMission->RemoveFromRoster(ship);
        } else if (current != nullptr) {
            // A link to something that is no mission cannot be undone by a roster: drop it.
            member->m_pMission = nullptr;
        }
    }
    AddToRoster(ship);
}

// Takes the first ship again each time instead of iterating, because every removal changes the
// list. Each ship gets the full treatment of RemoveFromRoster, so OnRosterChanged runs once per
// ship.
void IMission::ClearRoster() {
    while (!roster.IsEmpty()) RemoveFromRoster(*roster.Begin());
}

// Covers just the values of the attack part; priority, target and roster are saved by IMission.
void IMissionAttackPlanet::ReadContents(Archive& archive) {
    ReadEnumNumber(archive, u"m_attackType", m_attackType);
    archive.ReadBool(u"isRosterComplete", isRosterComplete);
    archive.ReadBool(u"isForced", isForced);
}

void IMissionAttackPlanet::WriteContents(Archive& archive) {
    archive.WriteInt(u"m_attackType", m_attackType);
    archive.WriteBool(u"isRosterComplete", isRosterComplete);
    archive.WriteBool(u"isForced", isForced);
}

uint32_t IMissionAttackPlanet::GetCheckSum() const {
    // Unsigned wrapping makes an attack type of -1 harmless to add: with both flags set the sum is
    // 1 + 1 - 1 = 1.
    return static_cast<uint32_t>(isForced) + static_cast<uint32_t>(isRosterComplete) + static_cast<uint32_t>(m_attackType);
}

void IMissionRaid::ReadContents(Archive& archive) {
    ArchivableEntityPtr(u"returnPlanet", &returnPlanet).ReadContents(archive);
    archive.ReadInt(u"targetPlayerIndex", targetPlayerIndex);
    archive.ReadBool(u"isPirateQuest", isPirateQuest);
}

void IMissionRaid::WriteContents(Archive& archive) {
    const Entity* const planet = returnPlanet;
    ArchivableEntityPtr(u"returnPlanet", &planet).WriteContents(archive);
    archive.WriteInt(u"targetPlayerIndex", targetPlayerIndex);
    archive.WriteBool(u"isPirateQuest", isPirateQuest);
}

// A raid without a return planet adds 0 for it, and a target player of -1 wraps like the other
// indices.
uint32_t IMissionRaid::GetCheckSum() const {
    return static_cast<uint32_t>(isPirateQuest) + static_cast<uint32_t>(targetPlayerIndex) +
           (returnPlanet != nullptr ? static_cast<uint32_t>(returnPlanet->GetEntityID()) : 0u);
}

// Gives the linked entity as it is, without checking that it has a mission part; callers that need
// one test GetIMissionPtr themselves.
Entity* GetRosterMission(const Entity* entity) {
    const IMissionRosterMember* member = entity != nullptr ? entity->GetIMissionRosterMemberPtr() : nullptr;
    return member != nullptr ? member->m_pMission : nullptr;
}

// Safe to call for a ship without a mission, which just becomes releasable.
void LeaveRosterMission(Entity* entity) {
    Entity* missionEntity = GetRosterMission(entity);
    IMission* mission = missionEntity != nullptr ? missionEntity->GetIMissionPtr() : nullptr;
    if (mission != nullptr && mission->RosterHolds(entity)) {
        mission->RemoveFromRoster(entity);
    } else if (IMissionRosterMember* member = entity != nullptr ? entity->GetIMissionRosterMemberPtr() : nullptr) {
        // Reached when the link and the roster disagree. RemoveFromRoster would return early for
        // an unlisted ship and leave the link in place, so it is cut directly; no roster changes,
        // so OnRosterChanged is not called.
        member->m_pMission = nullptr;
        member->isReleasable = true;
    }
}

// A ship without a mission is free, one on a planet attack is not, and one on a support mission is
// free while its path is not threatened. Other mission types leave the ship free.
bool IsFreeToMoveForMission(const Entity* entity) {
    const Entity* missionEntity = GetRosterMission(entity);
    const IMission* mission = missionEntity != nullptr ? missionEntity->GetIMissionPtr() : nullptr;
    if (mission == nullptr) return true;
    const IMissionSupportShipKind* kind = nullptr;
    switch (mission->GetMissionType()) {
        case MissionType::AttackPlanet:
            return false;
        case MissionType::CaptureResources:
            kind = missionEntity->GetIMissionCaptureResourcesPtr();
            break;
        case MissionType::Colonize:
            kind = missionEntity->GetIMissionColonizePtr();
            break;
        case MissionType::BuildStarBase:
            kind = missionEntity->GetIMissionBuildStarBasePtr();
            break;
        case MissionType::CaptureMinorFaction:
            kind = missionEntity->GetIMissionCaptureMinorFactionPtr();
            break;
        default:
            return true;
    }
    // A mission entity that lacks the part matching its type has nothing to judge the path with,
    // so the ship counts as free.
    return kind == nullptr || !kind->IsPathThreatened(entity, false);
}

bool IsMissionHigherPriority(const Entity* a, const Entity* b) {
    const IMission* ma = a != nullptr ? a->GetIMissionPtr() : nullptr;
    const IMission* mb = b != nullptr ? b->GetIMissionPtr() : nullptr;
    if (ma == nullptr || mb == nullptr) return false;
    // Just a strictly greater priority decides here: 5 against 3 returns true, while 3 against 3
    // goes on to the tests below.
    if (ma->priority > mb->priority) return true;
    // The order matters when both are done: the first test returns false, so neither of two
    // finished missions with equal priority ranks above the other.
    if (ma->IsDone()) return false;
    if (mb->IsDone()) return true;
    const IMissionAttackPlanet* aa = a->GetIMissionAttackPlanetPtr();
    const IMissionAttackPlanet* ab = b->GetIMissionAttackPlanetPtr();
    // Targets are compared just between two attack missions of the same type; for other pairs the
    // answer is false.
    if (aa == nullptr || ab == nullptr || aa->m_attackType != ab->m_attackType) return false;
    // The computer player's order of the two targets, unless a test installed its own.
    if (g_CompareAttackMissions != nullptr) return g_CompareAttackMissions(ma->playerOwnerIndex, aa->m_attackType, a, b);
    return CompareAttackMissions(ma->playerOwnerIndex, aa->m_attackType, a, b);
}

// Passing null brings back the default comparison. The setting is global, so it affects every
// later call of IsMissionHigherPriority.
void SetCompareAttackMissions(CompareAttackMissionsFunction compare) { g_CompareAttackMissions = compare; }

}  // namespace Zorv
