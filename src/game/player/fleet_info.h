// A fixed-size strength summary of a set of units: damage per second by attack type, hit
// points by armour type (combat and non-combat units apart), and supply weights by target
// category and by frigate role. Players' gravity-well knowledge and the computer players
// compare two of them to judge a fight.
#pragma once

#include <vector>

#include <cstdint>

#include "engine/archive/archive.h"
#include "engine/datastructures/dynamic_vector.h"
#include "engine/datastructures/fixed_array.h"
#include "engine/datastructures/flat_value_table.h"
#include "engine/string/string_library.h"
#include "game/entity/support/entity_enums.h"

namespace Zorv {

class Entity;

struct FleetTargetType {
    enum Enum : int {
        Invalid = -1,
        Light = 0,
        Lrm,
        AntiFighter,
        Carrier,
        FighterSquad,
        BomberSquad,
        Support,
        Heavy,
        Siege,
        CapitalShip,
        Mine,
        Turret,
        StarBase,
        Structure,
        Corvette,
        AbilityCreated,
        Count
    };
    // "Invalid" for -1, the name for 0..15; others report "false" and give null.
    static const Char* ToString(int value);
};

class FleetInfo : public Archivable {
public:
    // The saved games before this version hold no "MinorFactionCapturer-frt".
    static constexpr int kLastVersionWithoutMinorFactionCapturer = 192;

    // "%s-dps" eleven times, "%s-hp" nine times for the combat and nine for the non-combat
    // units, "%s-tt" sixteen times, "%s-frt" twenty-one times (twenty from older saves).
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;

    void Reset();
    // Adds the five tables of the other (not its unit count or players).
    void Add(const FleetInfo& other);
    // Counts one entity as the player sees it: skipped when dead, or unfinished with
    // skipUnfinished. Fighting units add their weapons' damage per second under their attack
    // type, their effective hit points under their armour and their supply weight under their
    // roles and target category; a carrier also counts every fighter of its squads (a fighter
    // is counted through its carrier only, and one in a hangar with no carrier not at all);
    // other units add their hit points to the non-combat table (a module also its weight to
    // Structure). Every summary of this program is counted from current values: the level and
    // useDefinition are not read.
    void AddEntity(const Entity* entity, int level, bool useDefinition, const Entity* player, bool skipUnfinished);
    // AddEntity in two parts, for many entities at once: what it reads of an entity (the
    // dear part, which writes nothing, so entities may be measured side by side), then the
    // counting of a measure. Counting the measures in the entities' order gives the same
    // summary as AddEntity one entity after another.
    struct EntityMeasure {
        enum class Kind : unsigned char { Other, Frigate, CapitalShip, Module, Mine, StarBase, Titan, Squad };
        bool counted = false;
        bool combat = false;
        bool attacks = false;
        bool isMine = false;
        Kind kind = Kind::Other;
        int armor = -1;
        int attackType = -1;
        // A squad's role (0 fighters, 1 bombers).
        int squadRole = -1;
        float hitPoints = 0.0f;
        float weight = 0.0f;
        float dps = 0.0f;
        const std::vector<int>* roles = nullptr;
        // A carrier's fighters, squad by squad, counted after its own damage and hit points.
        std::vector<EntityMeasure> fighters;
    };
    // The player is the one on whose behalf the entity is counted (its race's representative
    // frigates weigh squads and mines).
    static EntityMeasure MeasureEntity(const Entity* entity, const Entity* player, bool skipUnfinished);
    void AddMeasure(const EntityMeasure& measure, const Entity* player);
    // AddEntity for each entity of the list in order, from current values, unfinished ones too.
    template <class EntityListT>
    void AddEntities(const EntityListT& entities, const Entity* player) {
        for (const Entity* entity : entities) AddEntity(entity, 0, false, player, false);
    }
    // The supply weight of the entity for the player: the frigate's, capital ship's or
    // titan's "slotCount"; without a player 1.0 (reported); a squad a third of the player's
    // representative carrier's "slotCount" shared by its squads, a mine a fifth of the
    // representative anti-mine frigate's (1.0 without one); 2.5 per upgrade slot of a module,
    // 40 plus 10 per held upgrade stage for a starbase, else 1.0.
    static float GetEntityWeight(const Entity* entity, const Entity* player);
    bool HasAnyDps() const;
    float GetTotalDps() const;
    bool HasMines() const;
    // The time this side needs to destroy the hit points, armour type by armour type with the
    // gameplay constants' damage multipliers; the largest float when some armour with hit
    // points takes no damage.
    float GetTimeToDestroy(const FixedArray<float, ArmorType::Count>& targetHitPoints) const;
    // The other side's time to destroy this one over this side's time to destroy the other;
    // the largest float when this side needs no time.
    float GetStrengthRatio(const FleetInfo& other) const;
    bool IsStrongerThan(const FleetInfo& other, float threshold) const { return GetStrengthRatio(other) > threshold; }
    // This side beats the other by more than the ratio; always against a side without any
    // damage per second.
    bool WillPrevailAgainst(const FleetInfo& other, float ratio) const {
        return !other.HasAnyDps() || GetStrengthRatio(other) > ratio;
    }
    // The unsigned sum of the Fletcher-32 of every table value.
    uint32_t ComputeCheckSum() const;

    FixedArray<float, AttackType::Count> dps{};
    FixedArray<float, ArmorType::Count> combatHitPoints{};
    FixedArray<float, ArmorType::Count> nonCombatHitPoints{};
    FixedArray<float, FleetTargetType::Count> targetTypeWeights{};
    FixedArray<float, FrigateRoleType::Count> frigateRoleWeights{};
    int unitCount = 0;
    DynamicVector<int> playerIndexes;
};

}  // namespace Zorv
