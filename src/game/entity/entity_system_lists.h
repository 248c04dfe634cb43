// What the registry derives from its dummy entities once every definition is loaded: the
// lists of definition names by kind, the abilities that colonize, build starbases or lay
// mines, and the checks of the references between definitions (broken ones are reported,
// loading goes on).
#pragma once

#include "engine/datastructures/dynamic_vector.h"
#include "game/entity/entity_def.h"

namespace Zorv {

class Entity;
class EntitySystem;

// Two names match when both cached indexes are set and equal, otherwise when their texts
// are equal (case-sensitive).
bool IsSameDefName(const EntityDefName& a, const EntityDefName& b);

using EntityDefNameList = DynamicVector<EntityDefName>;

class AllDefNameEntitySystemHelper {
public:
    // Fills the lists from the registry's entries in entry order; the selectable races are
    // sorted by their priority, highest first, equal priorities keeping their order.
    void Build(const EntitySystem& registry);
    void Release();

    // Steps the name one race forward or backward through allSelectablePlayerDefNames. A set
    // wrap flag is cleared and gives the first (forward) or last (backward) race; stepping
    // off either end (or from a name not in the list) keeps the name and sets the flag. An
    // empty list keeps the name and sets the flag.
    void StepSelectablePlayerDefName(bool& wrapped, EntityDefName& name, bool forward) const;

    EntityDefNameList allStarDefNames;
    EntityDefNameList allPlanetDefNames;
    EntityDefNameList allTitanDefNames;
    EntityDefNameList allCapitalShipDefNames;
    EntityDefNameList allFrigateDefNames;
    EntityDefNameList allSquadDefNames;
    EntityDefNameList allBuffDefNames;
    EntityDefNameList allResearchSubjectDefNames;
    EntityDefNameList allArtifactResearchSubjectDefNames;
    EntityDefNameList allPactBonusResearchSubjectDefNames;
    EntityDefNameList allPlanetBonusDefNames;
    EntityDefNameList allPlayerDefNames;
    EntityDefNameList allSelectablePlayerDefNames;
    EntityDefNameList allQuestDefNames;
    EntityDefNameList allStarBaseDefNames;
    EntityDefNameList allCosmeticDefNames;
};

class AbilityDefNameEntitySystemHelper {
public:
    // Needs the all-definition lists built first.
    void Build(const EntitySystem& registry, const AllDefNameEntitySystemHelper& all);
    void Release();

    // The last name of the list (in list order) that matches any of the entity's five
    // ability slots; empty for a null entity or one without an ability container.
    static EntityDefName FindEntityAbility(const EntityDefNameList& list, const Entity* entity);

    EntityDefNameList colonizeAbilityDefNames;
    EntityDefNameList createStarBaseAbilityDefNames;
    EntityDefNameList createSpaceMineAbilityDefNames;
};

// The definition of each of the four pip cloud types.
class PipCloudEntitySystemHelper {
public:
    static constexpr int kNumPipCloudTypes = 4;

    // A pip cloud type outside 0..3 is skipped; a type found twice is reported and the first
    // kept. When the registry has pip clouds at all, each of the four must be found.
    void Build(const EntitySystem& registry);
    void Release();
    // Empty for a type outside 0..3.
    const EntityDefName& GetPipCloudEntityDefName(int pipCloudType) const;

    EntityDefName pipCloudEntityDefNames[kNumPipCloudTypes];
};

// A reserve of empire-window node entities, made outside any galaxy from the definition the
// gameplay constants name. The empire window takes nodes from the end of availableNodes into
// usedNodes for its grouped rows and gives them back; when the reserve runs dry it makes a
// further node the same way.
class EmpireWindowNodeEntitySystemHelper {
public:
    static constexpr int kReserveSize = 100;

    EmpireWindowNodeEntitySystemHelper() = default;
    ~EmpireWindowNodeEntitySystemHelper();
    EmpireWindowNodeEntitySystemHelper(const EmpireWindowNodeEntitySystemHelper&) = delete;
    EmpireWindowNodeEntitySystemHelper& operator=(const EmpireWindowNodeEntitySystemHelper&) = delete;

    // Both lists must be empty. A registry that does not hold the node definition (a test's
    // registry, like a galaxy without the hyperspace node) keeps no reserve.
    void Build(EntitySystem& registry);
    // Every lent node must have come back; the available ones are deleted.
    void Release();

    EntitySystem* owner = nullptr;
    DynamicVector<Entity*> availableNodes;
    DynamicVector<Entity*> usedNodes;
};

// Each race's buildable-entity tables: the groupings of every player definition are derived
// once every definition is loaded, and emptied again before the definitions go.
class PlayerEntitySystemHelper {
public:
    // For each name of allPlayerDefNames in order.
    static void Build(const EntitySystem& registry, const AllDefNameEntitySystemHelper& all);
    static void Release(const EntitySystem& registry, const AllDefNameEntitySystemHelper& all);
};

// Fills, in each research subject definition, the dummy entities that need it first.
class ResearchEntitySystemHelper {
public:
    void Build(const EntitySystem& registry);
};

// Reports the broken references between definitions: abilities a kind cannot carry, buff
// chains naming no buff, planet bonuses that do not exist or need too high an artifact
// level, missing or too deep research prerequisites, squad kinds listed twice.
class EntityRelationshipEntitySystemHelper {
public:
    void Check(const EntitySystem& registry, const AllDefNameEntitySystemHelper& all) const;

private:
    void CheckAbilities(const EntitySystem& registry, const EntityDefName& entityName, bool passiveOnly,
                        bool noSingleTarget) const;
    void CheckBuff(const EntitySystem& registry, const EntityDefName& buffName, int depth) const;
    void CheckPlanetBonuses(const EntitySystem& registry, const EntityDefName& planetName, int maxLevel,
                            const std::vector<EntityDefName>& bonuses) const;
    void CheckResearchPrerequisites(const EntitySystem& registry, const Entity* dummy) const;
};

}  // namespace Zorv
