// A computer player's plan for one goal pursued with a group of ships (the roster): the shared
// mission state, the link of a ship to the mission it serves, and the kind interfaces that the
// mission kinds answer besides it. A mission is a routine: done until it is started, finished
// at most once per start.
#pragma once

#include <cstdint>

#include "engine/datastructures/list_positions.h"
#include "engine/render/debug_text_render.h"
#include "game/ai/routine.h"
#include "game/galaxy/galaxy_entity_list.h"

namespace Zorv {

class Archive;
class Entity;
class File;
class IMissionDefinition;

// What an attack-planet mission is for. The ally requests (5, 6) are left out of most
// recruiting and siege rules.
struct AttackMissionType {
    enum Enum : int {
        Invalid = -1,
        AttackPlanet = 0,
        DefendPlanet,
        ClearOrbit,
        ClearOrbitForCaptureResources,
        ClearOrbitForColonize,
        AllyRequestAttackPlanet,
        AllyRequestDefendPlanet,
        AttackQuest,
        ClearOrbitForCaptureMinorFaction,
        Count
    };
    // The name of -1..8 (debug text only); any other value is reported ("false") and gives null.
    static const Char* ToString(int value);
    static bool IsAllyRequest(int value) { return value == AllyRequestAttackPlanet || value == AllyRequestDefendPlanet; }
};

// The part of a ship that can serve on a mission: the mission whose roster holds it.
class IMissionRosterMember {
public:
    virtual ~IMissionRosterMember() = default;

    // Whether another mission may take the ship: false while it serves, true once it leaves.
    bool isReleasable = true;
    Entity* m_pMission = nullptr;
};

class IMission : public Routine {
public:
    // The identifiers and the roster of a mission that was never started or was cleared.
    IMission(Entity* owner_, const IMissionDefinition* definition_) : Routine(owner_), definition(definition_) {}
    // A mission must be cleared before it goes (the computer player's removal does so); the
    // destructor reports each field that is not.
    ~IMission() override;

    // The saved record: "isDone", "playerOwnerIndex", "sourcePlayerIndex", "priority",
    // "target", "roster". Reading appends the saved roster to the current one.
    void ReadContents(Archive& archive);
    void WriteContents(Archive& archive);
    // isDone + the Fletcher-32 of the priority + both indices + the target's and the roster's
    // identifiers.
    uint32_t GetCheckSum() const;

    // One step of the kind.
    void Update(float elapsedSeconds) final { UpdateMission(elapsedSeconds); }
    void OnStart() final { OnMissionStart(); }
    void OnFinish() final { OnMissionFinish(); }

    // After every roster addition or removal.
    virtual void OnRosterChanged() {}
    // Whether the roster is ready to act: here, whether it holds a ship.
    virtual bool IsRosterReady() const { return roster.Size() > 0; }
    virtual void UpdateMission(float elapsedSeconds) = 0;
    virtual void OnMissionStart() = 0;
    virtual void OnMissionFinish() = 0;

    // The mission's kind from its definition (-1 without one).
    int GetMissionType() const;
    const IMissionDefinition* GetDefinition() const { return definition; }

    // The player entity of playerOwnerIndex in the mission's galaxy (asserted set).
    Entity* GetPlayerOwner() const;
    // Appends a ship that serves no mission: it is held (not releasable), its automatic
    // attack range becomes GravityWell. A ship already listed, one owned by an outlaw or a
    // minor faction, or one still on another roster is reported (and still added).
    void AddToRoster(Entity* ship);
    // Takes a listed ship off: free and releasable again, automatic attack range GravityWell;
    // its orders stay. A ship not listed is reported and nothing changes.
    void RemoveFromRoster(Entity* ship);
    // Off its present roster first, then onto this one.
    void AssignToRoster(Entity* ship);
    void ClearRoster();
    // Whether the roster lists the ship, found by its place (every release asks each mission
    // of every player).
    bool RosterHolds(Entity* ship) { return rosterPositions.Contains(roster, ship); }

    // Whether this mission may take the ship now: never a dead ship or one of an outlaw or a
    // minor faction; always a free one; one serving another mission by the wanted roles, the
    // missions' order, whether the rosters are ready and whether the ship may be released,
    // and never for a pirate-held attack or from a defence for an ally's request.
    bool IsShipAvailable(const Entity* ship, bool wantsSiege, bool wantsScouts, bool wantsAntiModule,
                         bool wantsAntiMine) const;
    // The ship serves an attack-planet mission (not an ally's request) on a target of the
    // pirates, and this mission's target is not theirs.
    bool IsShipHeldByNPCAttack(const Entity* ship) const;
    // The ship serves an attack-planet mission, the given mission is one too, the ship's jump
    // leads to the given mission's target, and its owner sees enemy damage there.
    static bool IsShipJumpingToDefendedTarget(const Entity* ship, const Entity* mission);

    // The debug overlay's lines of the mission: the roster size, target, identifier, kind,
    // source and priority; then for an attack its purpose, state, assembly reason and whether
    // its roster is complete, for a raid its state, for any other kind its roster size.
    void GetDebugText(DebugTextRender::StringInfoVector& lines) const;

    int playerOwnerIndex = -1;
    int sourcePlayerIndex = -1;
    float priority = -1.0f;
    Entity* target = nullptr;
    GalaxyEntityList roster;

protected:
    const IMissionDefinition* definition = nullptr;

private:
    // Where the ships stand in the roster.
    ListPositions<GalaxyEntityList> rosterPositions;
};

// The attack-planet kind's own part: whether its roster is gathered, whether it was forced,
// and what it attacks for.
class IMissionAttackPlanet {
public:
    virtual ~IMissionAttackPlanet() = default;
    // The kind's state and the reason its assembly ended, by name (null where the kind names
    // none).
    virtual const Char* GetStateName() const { return nullptr; }
    virtual const Char* GetIsDoneAssemblyReasonName() const { return nullptr; }
    // What the attack still wants of the roles that other missions may give up.
    virtual bool WantsSiegeFrigates() const = 0;
    virtual bool WantsScouts() const = 0;
    virtual bool WantsAntiModuleFrigates() const = 0;
    virtual bool WantsAntiMineFrigates() const = 0;
    virtual bool HasEnoughOfRole(int frigateRole) const = 0;
    // Whether the attack is launched at its target or attacking it (its state alone).
    virtual bool IsLaunchedOrAttacking() const { return false; }
    // Whether the attack is a fight under way whose ships no later mission takes.
    virtual bool IsUnderWay() const { return IsLaunchedOrAttacking(); }
    // The debug overlay's strength lines of the attack (none where the kind keeps no roster
    // strength).
    virtual void DrawStrengthDebug(DebugTextRender::StringInfoVector&) const {}

    // "m_attackType", "isRosterComplete", "isForced"; a missing type reads as -1.
    void ReadContents(Archive& archive);
    void WriteContents(Archive& archive);
    uint32_t GetCheckSum() const;

    bool isRosterComplete = false;
    bool isForced = false;
    int m_attackType = AttackMissionType::Invalid;
};

// The raid kind's own part: where the raiders go home to, whom they raid, and whether the raid
// answers a pirate quest.
class IMissionRaid {
public:
    virtual ~IMissionRaid() = default;
    virtual const Char* GetStateName() const = 0;

    // "returnPlanet", "targetPlayerIndex", "isPirateQuest".
    void ReadContents(Archive& archive);
    void WriteContents(Archive& archive);
    uint32_t GetCheckSum() const;

    Entity* returnPlanet = nullptr;
    int targetPlayerIndex = -1;
    bool isPirateQuest = false;
};

// The two tests of the support-ship kinds (and of fostering relationships): whether the way of
// a ship to the target is threatened, and whether it has a safe way there.
class IMissionSupportShipKind {
public:
    virtual ~IMissionSupportShipKind() = default;
    virtual bool IsPathThreatened(const Entity* ship, bool avoidEnemyPlanets) const = 0;
    virtual bool HasSafePath(const Entity* ship) const = 0;
};

class IMissionCaptureResources : public IMissionSupportShipKind {};
class IMissionCaptureMinorFaction : public IMissionSupportShipKind {};
class IMissionColonize : public IMissionSupportShipKind {};
class IMissionBuildStarBase : public IMissionSupportShipKind {};
class IMissionBuildMines : public IMissionSupportShipKind {};
class IMissionFosterRelationships : public IMissionSupportShipKind {};
class IMissionDefendFlagship {
public:
    virtual ~IMissionDefendFlagship() = default;
};

// The mission entity whose roster holds the entity, or null (also for an entity that cannot
// serve on a mission).
Entity* GetRosterMission(const Entity* entity);
inline bool IsEntityInMission(const Entity* entity) { return GetRosterMission(entity) != nullptr; }
// Takes the entity off the roster of its mission, if it is on one (a ship that goes).
void LeaveRosterMission(Entity* entity);
// Whether the entity's mission lets it move on its own: an attack-planet mission never does;
// capture-resources, colonize, build-starbase and capture-minor-faction missions do not while
// their path test (without avoiding enemy planets) finds the ship's way threatened; every
// other mission, and no mission, does.
bool IsFreeToMoveForMission(const Entity* entity);

// A frigate whose bombing part's definition can bomb.
bool IsSiegeFrigate(const Entity* ship);

// a precedes b: a higher priority first; else a finished mission never precedes and any
// mission precedes a finished one; else only two attack-planet missions of one attack type are
// ordered, by the computer player's tie-break. A lower priority alone does not decide.
bool IsMissionHigherPriority(const Entity* a, const Entity* b);

// The tie-break of two attack missions of one type: the computer player's order of their
// targets (`CompareAttackMissions`) unless a test installs another; null restores it.
using CompareAttackMissionsFunction = bool (*)(int playerIndex, int attackType, const Entity* a, const Entity* b);
void SetCompareAttackMissions(CompareAttackMissionsFunction compare);

}  // namespace Zorv
