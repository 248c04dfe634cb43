// Which entities an action may be aimed at: whose they must be relative to the acting player,
// what kind of object, in which space, and further constraints. Filters are nested objects of
// the ability and buff definitions ("targetFilter").
#pragma once

#include "engine/archive/archive_io.h"
#include "engine/datastructures/fixed_vector.h"
#include "engine/datastructures/list.h"
#include "game/entity/support/entity_enums.h"

namespace Zorv {

class Entity;

struct TargetOwnership {
    enum Enum : int {
        Invalid = -1,
        Player = 0,
        Allied,
        Friendly,
        Enemy,
        NoOwner,
        AlliedOrEnemy,
        UncontrolledMinorFaction,
        Count
    };
    // "Invalid" for -1, the stored name for 0..Count-1, null (with the assertion "false") otherwise.
    static const Char* ToString(int value);
    static const EnumNames kNames;
};

struct TargetObject {
    enum Enum : int {
        Invalid = -1,
        CapitalShip = 0,
        Frigate,
        EnvoyFrigate,
        Fighter,
        Planet,
        PlanetModule,
        PlaceHolderPlanetModule,
        SpaceMine,
        PlaceHolderSpaceMine,
        Star,
        StarBase,
        Titan,
        Corvette,
        Count
    };
    // "Invalid" for -1, the stored name for 0..Count-1, null (with the assertion "false") otherwise.
    static const Char* ToString(int value);
    static const EnumNames kNames;
};

struct TargetSpace {
    enum Enum : int {
        Invalid = -1,
        Normal = 0,
        Phase,
        Count
    };
    // "Invalid" for -1, the stored name for 0..Count-1, null (with the assertion "false") otherwise.
    static const Char* ToString(int value);
    static const EnumNames kNames;
};

struct TargetConstraint {
    enum Enum : int {
        Invalid = -1,
        NotSelf = 0,
        LinkedSquad,
        LinkedCargoShip,
        CanBeCaptured,
        CanBeJumpBlocked,
        CanPhaseDodge,
        CanHaveFighters,
        CanHaveShields,
        CanSpreadWeaponDamage,
        HasAbilityWithCooldown,
        HasColonizeAbility,
        HasAntiMatterPool,
        HasPhaseMissiles,
        HasPopulation,
        HasEnergyWeapons,
        HasHullDamage,
        HasShieldDamage,
        HasAntiMatterShortage,
        HasWeapons,
        IsCargoShip,
        IsColonizable,
        IsRuinable,
        IsExplored,
        NotIsExplored,
        IsResourceExtractor,
        IsMovingToLocalOrbitBody,
        IsPsi,
        NotIsTech,
        WithinCurrentSolarSystem,
        ModuleUnderConstruction,
        IsActivelyBeingConstructed,
        NotActivelyBeingConstructed,
        IsHomeworld,
        NotIsHomeworld,
        NotIsOccupationPlanet,
        NotInvulnerable,
        IsInFriendlyGravityWell,
        IsInNonFriendlyGravityWell,
        IsPetOfTargetter,
        HasDestabilizationProtection,
        DoesNotHaveDestabilizationProtection,
        IsControllable,
        IsNotStarBaseConstructor,
        OwnerPlayerHasTitan,
        NotFlagship,
        IsBoarded,
        NotIsBoarded,
        NotIsIllusionShip,
        NotIsMinorFactionOwned,
        NotIsOutlaw,
        Count
    };
    // "Invalid" for -1, the stored name for 0..Count-1, null (with the assertion "false") otherwise.
    static const Char* ToString(int value);
    static const EnumNames kNames;
};
// The range passed with a target test.
struct TargetRangeType {
    enum Enum : int { None = 0, Distance = 1, Reachable = 2 };
};
struct TargetRangeInfo {
    float range = 0.0f;
    TargetRangeType::Enum rangeType = TargetRangeType::None;
};

class TargetFilter : public Archivable {
public:
    TargetFilter() = default;
    virtual ~TargetFilter() = default;
    TargetFilter(const TargetFilter&) = default;
    TargetFilter& operator=(const TargetFilter&) = default;

    // "numOwnerships" and the "ownership" names, then the objects, spaces and constraints the
    // same way. A list longer than its capacity is reported and cut to it. Reading asserts that
    // at least one object is listed.
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io);

    FixedVector<TargetOwnership::Enum, TargetOwnership::Count> ownerships;
    FixedVector<TargetObject::Enum, TargetObject::Count> objects;
    FixedVector<TargetSpace::Enum, TargetSpace::Count> spaces;
    FixedVector<TargetConstraint::Enum, TargetConstraint::Count> constraints;
    // Set by reading: the holder's file gave a filter (never written, never compared).
    bool m_IsLoaded = false;

    // The test of one candidate: space, ownership, object, constraints, range, in this order;
    // the first step that refuses ends the test, and only it posts its message (with
    // showMessages). A null target is refused; without a targetterPlayer the ownership step
    // passes. useKnownOwner tests the owner as the targetter's player knows it.
    bool IsValidTarget(const Entity* targetter, const Entity* targetterPlayer, const Entity* rangeSource,
                       const Entity* target, bool useKnownOwner, bool showMessages,
                       const TargetRangeInfo& rangeInfo) const;

    // The steps of IsValidTarget.
    bool IsValidSpace(const Entity* target, bool showMessages) const;
    bool IsValidOwnership(const Entity* targetterPlayer, const Entity* target, bool useKnownOwner,
                          bool showMessages) const;
    bool IsValidObject(const Entity* target, bool showMessages) const;
    // Raises the game event of a colonisation refusal (ColonizeStatus 1 to 7) for the
    // player: the research still needed (status 4) or the planet's name as the player knows
    // it. Any other code raises nothing.
    static void RaiseColonizeRefusal(const Entity* planet, const Entity* player, int status);
    // The constraints in listed order; the first one not met ends the step with its message.
    bool AreConstraintsMet(const Entity* targetter, const Entity* targetterPlayer, const Entity* target,
                           bool useKnownOwner, bool showMessages) const;
    static bool IsInRange(const Entity* rangeSource, const Entity* target, const TargetRangeInfo& rangeInfo,
                          bool showMessages);

    // The valid targets of a region, in the order collected; the dead are skipped, nothing is
    // posted and true owners count. A maximum count of -1 means no limit.
    using EntityList = List<Entity*>;
    // Around center, within its gravity well: the entities whose surface distance from it is
    // at most radius (center itself included; -1 takes the whole well and its body).
    void GetValidTargetsInRadius(EntityList* targets, const Entity* targetter, const Entity* targetterPlayer,
                                 Entity* center, float radius, int maxCount) const;
    // In the cone from targetter towards its bank side, of full opening coneAngle (radians);
    // the height is the surface distance from source, strictly less than coneHeight.
    void GetValidTargetsInCone(EntityList* targets, Entity* targetter, const Entity* targetterPlayer,
                               Entity* source, float coneAngle, float coneHeight, WeaponBank::Enum bank,
                               int maxCount) const;
    // In the capsule of columnRadius from targetter to endTarget; endTarget is tested first
    // (and again where the well lists it).
    void GetValidTargetsInColumn(EntityList* targets, Entity* targetter, const Entity* targetterPlayer,
                                 Entity* source, Entity* endTarget, float columnRadius, int maxCount) const;
    // The owner's own fighters (squad by squad, when it can hold squads) and the cargo ships
    // of its trade port and refinery.
    void GetValidLinkedTargets(EntityList* targets, Entity* owner) const;
};

}  // namespace Zorv
