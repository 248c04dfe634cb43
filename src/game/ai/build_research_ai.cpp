/*
 * Sorts a player's research subjects into starbase, mine and starbase-jump lists, then answers
 * completion questions from those lists. PrepareResearchLists has to run before the queries, which
 * read only the stored entities and never go back to the player's research. Levels are read at the
 * time of each query, so a subject that reaches its maximum later counts without sorting again.
 * The lists need rebuilding when the set of subjects changes.
 */
#include "game/ai/build_research_ai.h"

#include "game/entity/entity.h"
#include "game/entity/entity_def.h"
#include "game/entity/entity_system.h"
#include "game/entity/game_entity_services.h"
#include "game/entity/interfaces/abilities/ability.h"
#include "game/entity/interfaces/orders/research_subject.h"
#include "game/entity/interfaces/orders/research_subject_definition.h"
#include "game/entity/types/abilities/ability_def.h"
#include "game/research/player_research.h"

namespace Zorv {

namespace {

// Whether an ability of the list names the subject's definition among its prerequisites.
bool IsRequiredByAny(const EntitySystem& registry, const EntityDefNameList& abilities, const Entity* subject) {
    const EntityDef* def = subject != nullptr ? subject->GetDef() : nullptr;
    if (def == nullptr) return false;
    for (const EntityDefName& name : abilities) {
        // Prerequisites belong to the ability's definition, so a dummy entity is enough to reach
        // them; names that yield no ability definition are passed over.
        Entity* ability = registry.GetDummyEntity(name, -1);
        const IAbility* part = ability != nullptr ? ability->GetIAbilityPtr() : nullptr;
        const IAbilityDef* abilityDef = part != nullptr ? part->GetAbilityDef() : nullptr;
        if (abilityDef != nullptr && abilityDef->m_researchPrerequisites.ContainsSubject(def->name)) return true;
    }
    return false;
}

// A null entity or one without a research subject part counts as not at its maximum.
bool IsAtMaxLevel(const Entity* subject) {
    const IResearchSubject* part = subject != nullptr ? const_cast<Entity*>(subject)->GetIResearchSubjectPtr() : nullptr;
    return part != nullptr && part->IsAtMaxLevel();
}

bool GrantsStarBaseJumps(const Entity* subject) {
    const IResearchSubject* part = subject != nullptr ? const_cast<Entity*>(subject)->GetIResearchSubjectPtr() : nullptr;
    const IResearchSubjectDefinition* def = part != nullptr ? part->GetDefinition() : nullptr;
    if (def == nullptr) return false;
    // One matching entry is enough, and its value is not looked at, only its modifier type.
    for (const ResearchBoolModifierTable& entry : def->boolModifierTables) {
        if (entry.modifierType == ResearchBoolModifierType::StarBasesCanHyperspace ||
            entry.modifierType == ResearchBoolModifierType::StarBasesCanHyperspaceOnlyToPhaseNodes) {
            return true;
        }
    }
    return false;
}

}  // namespace

void BuildResearchAI::PrepareResearchLists(const PlayerResearch& research) {
    // Clearing first lets the method be called again without listing a subject twice.
    starBaseResearch.Clear();
    mineResearch.Clear();
    starBaseJumpResearch.Clear();
    // This pass comes before the registry check because it needs only the subjects' own modifier
    // tables.
    for (Entity* subject : research.researchSubjects) {
        if (GrantsStarBaseJumps(subject)) starBaseJumpResearch.PushBack(subject);
    }
    const EntitySystem* registry = GetGameEntitySystem();
    if (registry == nullptr) return;
    const AbilityDefNameEntitySystemHelper& abilities = registry->GetAbilityDefNames();
    for (Entity* subject : research.researchSubjects) {
        if (subject == nullptr) continue;
        // The two tests are independent, so a subject required by both kinds of ability lands in
        // both lists.
        if (IsRequiredByAny(*registry, abilities.createStarBaseAbilityDefNames, subject)) starBaseResearch.PushBack(subject);
        if (IsRequiredByAny(*registry, abilities.createSpaceMineAbilityDefNames, subject)) mineResearch.PushBack(subject);
    }
}

// An empty list gives false here, whereas the starbase check below gives true for one.
bool BuildResearchAI::IsAnyMineResearchComplete() const {
    for (const Entity* subject : mineResearch) {
        if (IsAtMaxLevel(subject)) return true;
    }
    return false;
}

bool BuildResearchAI::IsAnyStarBaseJumpResearchComplete() const {
    for (const Entity* subject : starBaseJumpResearch) {
        if (IsAtMaxLevel(subject)) return true;
    }
    return false;
}

// With nothing listed there is nothing left to research, so the answer is true; with two subjects,
// one at its maximum and one not, it is false.
bool BuildResearchAI::IsStarBaseResearchComplete() const {
    for (const Entity* subject : starBaseResearch) {
        if (subject != nullptr && !IsAtMaxLevel(subject)) return false;
    }
    return true;
}

}  // namespace Zorv
