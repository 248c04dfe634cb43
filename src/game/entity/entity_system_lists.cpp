/*
 * Turns the loaded registry into the lookup lists, node reserve and cross-checks that are derived
 * from it. Each dummy entity is asked which parts it answers, and its definition's name goes into
 * the list for that part. The per-kind lists must be built first, because the ability lists, the
 * race name resolving and the relationship check all walk them instead of the registry. Names in
 * those lists carry their manifest index, which ties them to one load, so they have to be released
 * with the registry. The checks only report what they find and then go on.
 */
#include "game/entity/entity_system_lists.h"

#include <vector>

#include "engine/debug/assert.h"
#include "game/entity/entity.h"
#include "game/entity/entity_system.h"

#include "engine/debug/data_problems.h"
#include "game/entity/interfaces/abilities/ability_container.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/interfaces/planets/planet_module_definition.h"
#include "game/entity/interfaces/ships/star_base_definition.h"
#include "game/entity/interfaces/ships/star_base_upgrade.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/entity/types/abilities/ability_def.h"
#include "game/entity/types/buffs/buff_def.h"
#include "game/entity/types/pip_cloud_def.h"
#include "game/entity/types/orders/player_def.h"
#include "game/entity/types/orders/research_subject_def.h"
#include "game/entity/types/planets/planet_bonus_def.h"
#include "game/entity/types/planets/planet_def.h"
#include "game/entity/types/planets/star_base_def.h"
#include "game/entity/types/ships/capital_ship_def.h"
#include "game/entity/types/ships/frigate_def.h"
#include "game/entity/types/ships/squad_def.h"
#include "game/entity/types/ships/titan_def.h"
#include "game/research/research_vocabulary.h"

namespace Zorv {

namespace {

// The highest instant action type that applies a buff (ApplyBuffToSelf .. the last
// ApplyBuffTo kind), whose buff must therefore be named.
bool AppliesBuff(int type) {
    // This is a range test, so it relies on the buff-applying kinds standing side by side in the
    // enum. A kind inserted between the two ends counts as applying a buff, and one added after
    // the last end does not until the upper bound is moved.
    return type >= BuffInstantActionType::ApplyBuffToSelf &&
           type <= BuffInstantActionType::ApplyBuffToAllFirstSpawnerShipsAndStructures;
}

// Buff chains are followed through depths 0 to 4.
constexpr int kMaxBuffDepth = 4;

// The ability section inside the dummy's definition, or null when the dummy is null or its
// definition is of another class. Callers can therefore pass a lookup's result straight in. The
// pointer leads into a definition the registry owns and must not outlive it.
const IAbilityDef* AbilityDefOf(const Entity* dummy) {
    const auto* def = dummy != nullptr ? dynamic_cast<const AbilityDef*>(dummy->GetDef()) : nullptr;
    return def != nullptr ? &def->abilityDef : nullptr;
}

// Goes through the entity's container part and not through its definition class, so one helper
// serves ships, squads, stars, starbases and planets alike. Null covers a null entity, an entity
// without the part and a part without names.
const IAbilityContainerDef* AbilityNamesOf(const Entity* dummy) {
    if (dummy == nullptr) return nullptr;
    const IAbilityContainer* container = dummy->GetIAbilityContainerPtr();
    return container != nullptr ? container->GetAbilityDefNames() : nullptr;
}

// Null for a null dummy as well as for a definition of another class, so a caller needs just one
// test.
const ResearchSubjectDef* ResearchDefOf(const Entity* dummy) {
    return dummy != nullptr ? dynamic_cast<const ResearchSubjectDef*>(dummy->GetDef()) : nullptr;
}

// The squad kinds of whichever definition class carries a squad owner section.
const ISquadOwnerDefinition* SquadOwnerDefOf(const EntityDef* def) {
    // The section is a member of each of these classes and not a shared base, so each class has to
    // be tried by name. A further definition class with squad slots must be added here, otherwise
    // the duplicate-squad check passes over it.
    if (const auto* frigate = dynamic_cast<const FrigateDef*>(def)) return &frigate->squadOwner;
    if (const auto* capital = dynamic_cast<const CapitalShipDef*>(def)) return &capital->squadOwner;
    if (const auto* titan = dynamic_cast<const TitanDef*>(def)) return &titan->squadOwner;
    if (const auto* starBase = dynamic_cast<const StarBaseDef*>(def)) return &starBase->squadOwner;
    return nullptr;
}

// The prerequisite list of the dummy's ship part: frigate, capital ship or titan, the first
// it answers. Null when none.
const ResearchPrerequisites* ShipPrerequisitesOf(const Entity* dummy) {
    // The dummy must not be null. The first part it answers settles the result: if the definition
    // then turns out to be of another class, the answer is null and the later ship parts are not
    // tried.
    const EntityDef* def = dummy->GetDef();
    if (dummy->GetIFrigatePtr() != nullptr) {
        const auto* frigate = dynamic_cast<const FrigateDef*>(def);
        return frigate != nullptr ? &frigate->frigate.prerequisites : nullptr;
    }
    if (dummy->GetICapitalShipPtr() != nullptr) {
        const auto* capital = dynamic_cast<const CapitalShipDef*>(def);
        return capital != nullptr ? &capital->shipSection.prerequisites : nullptr;
    }
    if (dummy->GetITitanPtr() != nullptr) {
        const auto* titan = dynamic_cast<const TitanDef*>(def);
        return titan != nullptr ? &titan->shipSection.prerequisites : nullptr;
    }
    return nullptr;
}

// The prerequisite list of the dummy's planet-module part; null without one.
const ResearchPrerequisites* PlanetModulePrerequisitesOf(const Entity* dummy) {
    const IPlanetModule* module = dummy->GetIPlanetModulePtr();
    if (module == nullptr) return nullptr;
    const IPlanetModuleDefinition* def = module->GetDefinition();
    return def != nullptr ? &def->prerequisites : nullptr;
}

// The prerequisite list of the dummy's squad part; null without one.
const ResearchPrerequisites* SquadPrerequisitesOf(const Entity* dummy) {
    if (dummy->GetISquadPtr() == nullptr) return nullptr;
    const auto* squad = dynamic_cast<const SquadDef*>(dummy->GetDef());
    return squad != nullptr ? &squad->squad.researchPrerequisites : nullptr;
}

// The prerequisite list of a starbase upgrade's next stage; null for a track without stages.
const ResearchPrerequisites* StarBaseUpgradePrerequisitesOf(const Entity* dummy) {
    const IStarBaseUpgrade* upgrade = dummy->GetIStarBaseUpgradePtr();
    if (upgrade == nullptr) return nullptr;
    // The stage is asked for in the simulation's context, and a null stage is passed on as having
    // no prerequisites.
    const StarBaseUpgradeStageDef* stage = upgrade->GetNextStageDef(UISimulationContext::Simulation);
    return stage != nullptr ? &stage->researchPrerequisites : nullptr;
}

// The prerequisite list of the first part the dummy answers: research subject, frigate,
// capital ship, titan, planet module, ability, squad, starbase upgrade. Null when none.
const ResearchPrerequisites* PrerequisitesOf(const Entity* dummy) {
    // A part that yields null lets the search go on to the next one. A part that yields a list
    // ends it even when that list is empty, because the address of an empty list is still not
    // null.
    if (dummy->GetIResearchSubjectPtr() != nullptr) {
        if (const ResearchSubjectDef* research = ResearchDefOf(dummy)) return &research->researchSubject.m_Prerequisites;
    }
    if (const ResearchPrerequisites* ship = ShipPrerequisitesOf(dummy)) return ship;
    if (const ResearchPrerequisites* module = PlanetModulePrerequisitesOf(dummy)) return module;
    if (dummy->GetIAbilityPtr() != nullptr) {
        if (const IAbilityDef* ability = AbilityDefOf(dummy)) return &ability->m_researchPrerequisites;
    }
    if (const ResearchPrerequisites* squad = SquadPrerequisitesOf(dummy)) return squad;
    return StarBaseUpgradePrerequisitesOf(dummy);
}

// Two squad kinds of one owner are the same when their cached indexes agree, else when
// their texts agree ignoring case.
bool IsSameSquadName(const EntityDefName& a, const EntityDefName& b) {
    // With indexes 12 and 12 the names are the same and the texts are not looked at. With -1 and
    // 12 the texts decide, so "SquadA" equals "squada".
    if (a.GetIndex() != -1 && b.GetIndex() != -1) return a.GetIndex() == b.GetIndex();
    return StringLibrary::IsEqualNoCase(a.GetName(), b.GetName());
}

// The position of the first entry that is the same definition as the name, or -1. It is a linear
// search, meant for the short race list.
int FindName(const EntityDefNameList& list, const EntityDefName& name) {
    for (int i = 0; i < list.Size(); ++i) {
        if (IsSameDefName(list[i], name)) return i;
    }
    return -1;
}

}  // namespace

// An index of -1 means not resolved yet, so indexes decide only when both names have one;
// otherwise the texts are compared. Two indexes can be compared only if they come from the same
// registry load, since an index is a position in the manifest.
bool IsSameDefName(const EntityDefName& a, const EntityDefName& b) {
    if (a.GetIndex() != -1 && b.GetIndex() != -1) return a.GetIndex() == b.GetIndex();
    return StringLibrary::Compare(a.GetName(), b.GetName()) == 0;
}

// Sorts each entry by the first part its dummy answers, so an entry gets into one main list at
// most and the order of the tests matters for a dummy that answers several. Entries without a
// dummy or definition are passed over. The lists are added to and not emptied here, so Release has
// to come between two builds.
void AllDefNameEntitySystemHelper::Build(const EntitySystem& registry) {
    for (int i = 0; i < registry.GetEntryCount(); ++i) {
        const EntityManifest& entry = registry.GetEntry(i);
        const Entity* dummy = entry.ref;
        if (dummy == nullptr || entry.def == nullptr) continue;
        EntityDefName name = entry.def->name;
        // The index is set on the list's own copy of the name. Later lookups through the list can
        // then go straight to the entry without a search by text.
        name.SetIndex(i);
        // A cosmetic answers the titan query, yet it is only a cosmetic.
        if (entry.def->type == EntityType::Cosmetic) {
            allCosmeticDefNames.Add(name);
        } else if (dummy->GetITitanPtr() != nullptr) {
            allTitanDefNames.Add(name);
        } else if (dummy->GetICapitalShipPtr() != nullptr) {
            allCapitalShipDefNames.Add(name);
        } else if (dummy->GetIFrigatePtr() != nullptr) {
            allFrigateDefNames.Add(name);
        } else if (dummy->GetISquadPtr() != nullptr) {
            allSquadDefNames.Add(name);
        } else if (dummy->GetIBuffPtr() != nullptr) {
            allBuffDefNames.Add(name);
        } else if (dummy->GetIStarPtr() != nullptr) {
            allStarDefNames.Add(name);
        } else if (dummy->GetIResearchSubjectPtr() != nullptr) {
            allResearchSubjectDefNames.Add(name);
            if (const ResearchSubjectDef* research = ResearchDefOf(dummy)) {
                // These two lists are subsets: an artifact subject stands both in the list of all
                // research subjects and in the artifact list.
                const int field = research->researchSubject.m_ResearchField;
                if (field == ResearchField::Artifact) allArtifactResearchSubjectDefNames.Add(name);
                if (field == ResearchField::PactBonus) allPactBonusResearchSubjectDefNames.Add(name);
            }
        } else if (dummy->GetIPlanetBonusPtr() != nullptr) {
            allPlanetBonusDefNames.Add(name);
        } else if (dummy->GetIPlayerPtr() != nullptr) {
            allPlayerDefNames.Add(name);
        } else if (dummy->GetIPlanetPtr() != nullptr) {
            allPlanetDefNames.Add(name);
        } else if (dummy->GetIQuestPtr() != nullptr) {
            allQuestDefNames.Add(name);
        } else if (dummy->GetIStarBasePtr() != nullptr) {
            allStarBaseDefNames.Add(name);
        }
    }

    // The selectable races, highest priority first. Insertion keeps equal priorities in
    // their list order, so the race buttons step the same way on every run.
    std::vector<std::pair<int, EntityDefName>> selectable;
    for (int i = 0; i < allPlayerDefNames.Size(); ++i) {
        const PlayerDef* player = registry.GetPlayerDefByName(allPlayerDefNames[i]);
        if (player == nullptr || !player->player.isSelectable) continue;
        const int priority = player->player.selectablePriorty;
        // The comparison with >= is what keeps ties in order. With priorities A=5, B=9, C=5 the
        // list grows as A, then B A, then B A C, because C steps past both the 9 and the equal 5.
        // With a plain > it would stop in front of A.
        auto at = selectable.begin();
        while (at != selectable.end() && at->first >= priority) ++at;
        selectable.insert(at, {priority, allPlayerDefNames[i]});
    }
    for (const auto& race : selectable) allSelectablePlayerDefNames.Add(race.second);
}

// Each list the helper fills has to be named here. One left out would keep names whose indexes
// point into a registry that has since been emptied, and the next Build would add to them.
void AllDefNameEntitySystemHelper::Release() {
    for (EntityDefNameList* list :
         {&allStarDefNames, &allPlanetDefNames, &allTitanDefNames, &allCapitalShipDefNames, &allFrigateDefNames,
          &allSquadDefNames, &allBuffDefNames, &allResearchSubjectDefNames, &allArtifactResearchSubjectDefNames,
          &allPactBonusResearchSubjectDefNames, &allPlanetBonusDefNames, &allPlayerDefNames,
          &allSelectablePlayerDefNames, &allQuestDefNames, &allStarBaseDefNames, &allCosmeticDefNames}) {
        list->Clear();
    }
}

// The flag works in both directions. Passed in as true, it asks for a fresh start at the first
// race, or the last when stepping backward. Passed out as true, it says the step ran off the list
// and the name was left alone. With races A, B, C, stepping forward from C sets the flag and keeps
// C, and the next call clears it and gives A.
void AllDefNameEntitySystemHelper::StepSelectablePlayerDefName(bool& wrapped, EntityDefName& name,
                                                               bool forward) const {
    const EntityDefNameList& list = allSelectablePlayerDefNames;
    if (list.IsEmpty()) {
        // Nothing to step to: the name stays and the caller sees the end.
        wrapped = true;
        return;
    }
    if (wrapped) {
        wrapped = false;
        name = forward ? list[0] : list[list.Size() - 1];
        return;
    }
    const int at = FindName(list, name);
    // A name that is not in the list is handled apart from the arithmetic, because -1 + 1 would be
    // 0 and pass for the first race. It ends the step just like running off the list, so the next
    // call starts afresh.
    const int next = at < 0 ? -1 : at + (forward ? 1 : -1);
    if (at < 0 || next < 0 || next >= list.Size()) {
        wrapped = true;
        return;
    }
    name = list[next];
    wrapped = false;
}

// Resolves the names inside each race's entity lists to registry entries. It walks the race list,
// so that list must be filled before this runs.
void PlayerEntitySystemHelper::Build(const EntitySystem& registry, const AllDefNameEntitySystemHelper& all) {
    for (const EntityDefName& name : all.allPlayerDefNames) {
        PlayerDef* race = registry.GetPlayerDefByName(name);
        if (race == nullptr) continue;
        // A name of the race's lists that is no definition is the race file's mistake.
        const int index = name.GetIndex();
        // An index outside the entries gives the scope an empty file name instead of reading past
        // the end of the registry.
        const bool listed = index >= 0 && index < registry.GetEntryCount();
        DataProblems::FileScope scope(listed ? registry.GetEntry(index).fileName.CStr() : u"");
        race->player.entities.ResolveEntities(registry);
    }
}

// Needs both the race list and the definitions, so it has to run before either is emptied. With
// the list already cleared the loop would do nothing and the races would keep their resolved
// entities.
void PlayerEntitySystemHelper::Release(const EntitySystem& registry, const AllDefNameEntitySystemHelper& all) {
    for (const EntityDefName& name : all.allPlayerDefNames) {
        if (PlayerDef* race = registry.GetPlayerDefByName(name)) race->player.entities.ClearResolvedEntities();
    }
}

// Collects abilities by what their apply action does, one table row for each pairing of a ship
// kind and an action. Rows that share a destination fill it in table order, so colonizing
// abilities of capital ships come before those of frigates. An ability carried by two ships is
// handed to the list once for each.
void AbilityDefNameEntitySystemHelper::Build(const EntitySystem& registry, const AllDefNameEntitySystemHelper& all) {
    struct Pass {
        const EntityDefNameList* source;
        EntityDefNameList* destination;
        int actionType;
    };
    const Pass passes[] = {
        {&all.allCapitalShipDefNames, &colonizeAbilityDefNames, BuffInstantActionType::ColonizePlanet},
        {&all.allFrigateDefNames, &colonizeAbilityDefNames, BuffInstantActionType::ColonizePlanet},
        {&all.allFrigateDefNames, &createStarBaseAbilityDefNames, BuffInstantActionType::CreateStarBase},
        {&all.allFrigateDefNames, &createSpaceMineAbilityDefNames, BuffInstantActionType::CreateSpaceMine},
        {&all.allSquadDefNames, &createSpaceMineAbilityDefNames, BuffInstantActionType::ConvertSquadMembersToMines},
    };
    for (const Pass& pass : passes) {
        for (int i = 0; i < pass.source->Size(); ++i) {
            // Asking with owner -1 still writes to the shared dummy, so this pass belongs to
            // loading and not to work on the parallel loop.
            const IAbilityContainerDef* names = AbilityNamesOf(registry.GetDummyEntity((*pass.source)[i], -1));
            if (names == nullptr) continue;
            for (const EntityDefName& abilityName : names->abilities) {
                // Unused slots hold an empty name. Skipping them keeps the assertion below for
                // names that the ship's file really gives.
                if (!abilityName.IsValid()) continue;
                const Entity* ability = registry.GetDummyEntity(abilityName, -1);
                ZV_ASSERT_MSG(ability != nullptr, u"ability != nullptr");
                const IAbilityDef* def = AbilityDefOf(ability);
                // Only the ability's own apply action is compared. An action that is reached
                // through a buff the ability applies does not bring it into these lists.
                if (def != nullptr && def->m_buffApplyAction.buffInstantActionType == pass.actionType) {
                    pass.destination->Add(abilityName);
                }
            }
        }
    }
}

void AbilityDefNameEntitySystemHelper::Release() {
    colonizeAbilityDefNames.Clear();
    createStarBaseAbilityDefNames.Clear();
    createSpaceMineAbilityDefNames.Clear();
}

// Finds which ability of the list the entity carries, or gives an empty name when it has none or
// no ability container. The inner break leaves only the slot loop, so the whole list is gone
// through and the last match in list order is returned: with list A, B and an entity carrying
// both, the result is B.
EntityDefName AbilityDefNameEntitySystemHelper::FindEntityAbility(const EntityDefNameList& list,
                                                                  const Entity* entity) {
    EntityDefName found;
    const IAbilityContainerDef* names = AbilityNamesOf(entity);
    if (names == nullptr) return found;
    for (int i = 0; i < list.Size(); ++i) {
        for (const EntityDefName& slot : names->abilities) {
            if (IsSameDefName(list[i], slot)) {
                found = list[i];
                break;
            }
        }
    }
    return found;
}

// Fills one slot per cloud type with the first definition of that type. If entries 10 and 25 both
// have type 2, slot 2 keeps 10, and 25 raises the assertion and is skipped.
void PipCloudEntitySystemHelper::Build(const EntitySystem& registry) {
    bool anyFound = false;
    for (int i = 0; i < registry.GetEntryCount(); ++i) {
        const EntityManifest& entry = registry.GetEntry(i);
        if (entry.ref == nullptr || entry.ref->GetIPipCloudPtr() == nullptr) continue;
        const auto* def = dynamic_cast<const PipCloudDef*>(entry.def);
        if (def == nullptr) continue;
        const int type = def->pipCloud.pipCloudType;
        // A type no cloud slot has is left out rather than written past the four names.
        if (type < 0 || type >= kNumPipCloudTypes) continue;
        anyFound = true;
        ZV_ASSERT_MSG(!pipCloudEntityDefNames[type].IsValid(), u"!pipCloudEntityDefNames.At(pipCloudType).IsValid()");
        if (pipCloudEntityDefNames[type].IsValid()) continue;
        pipCloudEntityDefNames[type] = entry.def->name;
        pipCloudEntityDefNames[type].SetIndex(i);
    }
    // A registry without any pip cloud is accepted as it is. Once one has been found, each of the
    // types is expected to have its definition.
    if (!anyFound) return;
    for (const EntityDefName& name : pipCloudEntityDefNames) {
        ZV_ASSERT_MSG(name.IsValid(), u"pipCloudEntityDefNames.At(i).IsValid()");
    }
}

// Build fills only empty slots, so without this reset the names of the previous load would stay in
// place and the new ones would be turned away.
void PipCloudEntitySystemHelper::Release() {
    for (EntityDefName& name : pipCloudEntityDefNames) name = EntityDefName();
}

// An unknown type gets a reference to a static empty name, so the caller always has something to
// refer to and tests it with IsValid. A reference to a real slot changes its content with Release
// and Build.
const EntityDefName& PipCloudEntitySystemHelper::GetPipCloudEntityDefName(int pipCloudType) const {
    static const EntityDefName kNone;
    if (pipCloudType < 0 || pipCloudType >= kNumPipCloudTypes) return kNone;
    return pipCloudEntityDefNames[pipCloudType];
}

EmpireWindowNodeEntitySystemHelper::~EmpireWindowNodeEntitySystemHelper() {
    // Whatever an unbalanced session left behind is still freed.
    for (Entity* node : availableNodes) delete node;
    // The reserve owns a node whether it is lying ready or lent out, so a borrower must never
    // delete one.
    for (Entity* node : usedNodes) delete node;
}

// Fills the reserve with dummies of the hyperspace node definition, made up front for the empire
// window to borrow. When that definition is not in the registry the reserve stays empty, which is
// not reported here.
void EmpireWindowNodeEntitySystemHelper::Build(EntitySystem& registry) {
    owner = &registry;
    ZV_ASSERT_MSG(availableNodes.Size() == 0, u"availableNodes.Size() == 0");
    ZV_ASSERT_MSG(usedNodes.Size() == 0, u"usedNodes.Size() == 0");
    // Nodes left from an earlier session stop the refill, so the reserve never grows beyond one
    // filling.
    if (availableNodes.Size() != 0 || usedNodes.Size() != 0) return;
    const int index = registry.FindEntityManifestIndex(GetHyperspaceNodeDefName().GetName());
    if (index < 0) return;
    const EntityDef* def = registry.GetEntry(index).def;
    availableNodes.Reserve(kReserveSize, false);
    for (int i = 0; i < kReserveSize; ++i) {
        Entity* node = registry.CreateDummyEntity(def);
        // All nodes come from the same definition, so after one failure further tries would fail
        // too.
        if (node == nullptr) break;
        availableNodes.Add(node);
    }
}

// The window has to hand back its nodes before this is called. Nodes still lent out are not
// deleted here: they stay in the used list, where they keep the next Build from refilling, and the
// destructor frees them.
void EmpireWindowNodeEntitySystemHelper::Release() {
    ZV_ASSERT_MSG(usedNodes.Size() == 0, u"usedNodes.Size() == 0");
    for (Entity* node : availableNodes) delete node;
    availableNodes.Clear();
}

namespace {

// The research subject the dummy needs first: the first prerequisite of its ship, planet-module
// or squad part or of a starbase upgrade's next stage; an ability's base or improvement
// subject by its level source.
EntityDefName FirstResearchOf(const Entity* dummy) {
    EntityDefName none;
    const ResearchPrerequisites* list = nullptr;
    // Unlike PrerequisitesOf, the first part answered decides alone: a ship without a list gives
    // no subject, and its other parts are not asked.
    const bool isShip = dummy->GetIFrigatePtr() != nullptr || dummy->GetICapitalShipPtr() != nullptr ||
                        dummy->GetITitanPtr() != nullptr;
    if (isShip) {
        list = ShipPrerequisitesOf(dummy);
    } else if (dummy->GetIPlanetModulePtr() != nullptr) {
        list = PlanetModulePrerequisitesOf(dummy);
    } else if (dummy->GetISquadPtr() != nullptr) {
        list = SquadPrerequisitesOf(dummy);
    } else if (dummy->GetIAbilityPtr() != nullptr) {
        const IAbilityDef* ability = AbilityDefOf(dummy);
        if (ability == nullptr) return none;
        // An ability is tied to the subject that drives its level and not to its prerequisite
        // list. A level source other than these two kinds gives an empty name.
        if (ability->m_levelSourceType == IAbilityDef::LevelSourceType::ResearchWithBase) {
            return ability->m_baseSourceResearchSubject;
        }
        if (ability->m_levelSourceType == IAbilityDef::LevelSourceType::ResearchWithoutBase) {
            return ability->improveSourceResearchSubject;
        }
        return none;
    } else if (dummy->GetIStarBaseUpgradePtr() != nullptr) {
        list = StarBaseUpgradePrerequisitesOf(dummy);
    }
    if (list == nullptr || list->entries.Size() == 0) return none;
    // Only the first entry counts. For prerequisites X and Y the dummy is filed under X and does
    // not appear among the dependents of Y.
    return list->entries[0].Subject;
}

}  // namespace

// Turns the "needs" relation round: each research subject gathers the dummies that need it first,
// in manifest order. The stored pointers are borrowed from the registry and go stale when the
// dummies are deleted. Entries are appended, so building twice on the same definitions would list
// each dependent twice.
void ResearchEntitySystemHelper::Build(const EntitySystem& registry) {
    for (int i = 0; i < registry.GetEntryCount(); ++i) {
        Entity* dummy = registry.GetEntry(i).ref;
        if (dummy == nullptr) continue;
        const EntityDefName subject = FirstResearchOf(dummy);
        if (!subject.IsValid()) continue;
        const Entity* research = registry.GetDummyEntity(subject, -1);
        ZV_ASSERT_MSG(research != nullptr, u"researchRef != 0");
        if (research == nullptr) continue;
        ZV_ASSERT_MSG(research->GetIResearchSubjectPtr() != nullptr, u"researchRef->GetIResearchSubjectPtr() != 0");
        if (research->GetIResearchSubjectPtr() == nullptr) continue;
        auto* def = dynamic_cast<ResearchSubjectDef*>(registry.GetEntityDefByName(subject));
        if (def != nullptr) def->dependentEntities.PushBack(dummy);
    }
}

namespace {

// The file of a listed definition, for the names it gives; empty (nothing said) for another.
const Char* FileOf(const EntitySystem& registry, const EntityDefName& name) {
    // Looks the name up by its text, so it also works for a name that has no index yet. The result
    // points into the registry's entry and is meant to be used at once, as a file scope does.
    const int index = registry.FindEntityManifestIndex(name.GetName());
    return index >= 0 && index < registry.GetEntryCount() ? registry.GetEntry(index).fileName.CStr() : u"";
}

}  // namespace

// Walks the per-kind lists for the ability rules, then the whole registry for prerequisites and
// squad slots. Stars and planets may carry passive abilities only, and a squad in an owner's slot
// may not have abilities that need a single target. A broken entry is passed over, so one load can
// report many mistakes.
void EntityRelationshipEntitySystemHelper::Check(const EntitySystem& registry,
                                                 const AllDefNameEntitySystemHelper& all) const {
    for (const EntityDefNameList* ships :
         {&all.allTitanDefNames, &all.allCapitalShipDefNames, &all.allFrigateDefNames, &all.allSquadDefNames}) {
        for (int i = 0; i < ships->Size(); ++i) CheckAbilities(registry, (*ships)[i], false, false);
    }
    for (int i = 0; i < all.allStarDefNames.Size(); ++i) CheckAbilities(registry, all.allStarDefNames[i], true, false);

    for (int i = 0; i < all.allStarBaseDefNames.Size(); ++i) {
        const EntityDefName& starBaseName = all.allStarBaseDefNames[i];
        CheckAbilities(registry, starBaseName, false, false);
        const Entity* starBase = registry.GetDummyEntity(starBaseName, -1);
        const auto* def = starBase != nullptr ? dynamic_cast<const StarBaseDef*>(starBase->GetDef()) : nullptr;
        if (def == nullptr) continue;
        // The link is checked from both ends: the starbase names the ability that creates it, and
        // that ability must have the create-starbase action and name this same starbase. The names
        // are compared by text, so it does not matter whether either has been resolved.
        const EntityDefName& source = def->starBase.creationSourceAbility;
        ZV_ASSERT_MSG(source.IsValid(), u"starBase->GetIStarBasePtr()->GetDef().creationSourceAbility.IsValid()");
        if (!source.IsValid()) continue;
        const IAbilityDef* sourceAbility = AbilityDefOf(registry.GetDummyEntity(source, -1));
        ZV_ASSERT_MSG(sourceAbility != nullptr, u"sourceAbility != nullptr");
        if (sourceAbility == nullptr) continue;
        const BuffInstantAction& action = sourceAbility->m_buffApplyAction;
        ZV_ASSERT_MSG(action.buffInstantActionType == BuffInstantActionType::CreateStarBase,
                      u"sourceAbility->GetIAbilityPtr()->GetDef()->m_buffApplyAction.buffInstantActionType == "
                      u"BuffInstantActionType::CreateStarBase");
        ZV_ASSERT_MSG(StringLibrary::IsEqualNoCase(starBaseName.GetName(), action.entityTypeToCreate.GetName()),
                      u"starBaseName == sourceAbility->GetIAbilityPtr()->GetDef()->m_buffApplyAction.entityTypeToCreate");
    }

    for (int i = 0; i < all.allPlanetDefNames.Size(); ++i) {
        const EntityDefName& planetName = all.allPlanetDefNames[i];
        const Entity* planet = registry.GetDummyEntity(planetName, -1);
        const auto* def = planet != nullptr ? dynamic_cast<const PlanetDef*>(planet->GetDef()) : nullptr;
        if (def != nullptr) {
            const auto& stages = def->planet.planetUpgradeDef.paths[PlanetUpgradePathType::ArtifactLevel].stages;
            // Stages count from level 0, so five stages give a highest level of 4: a bonus needing
            // 4 passes and one needing 5 is reported. A path without stages gives -1, and then
            // even a bonus needing level 0 is too high.
            const int maxLevel = static_cast<int>(stages.size()) - 1;
            CheckPlanetBonuses(registry, planetName, maxLevel, def->planet.requiredPlanetBonuses);
            CheckPlanetBonuses(registry, planetName, maxLevel, def->planet.possibleRandomPlanetBonuses);
        }
        CheckAbilities(registry, planetName, true, false);
    }

    for (int i = 0; i < registry.GetEntryCount(); ++i) {
        const EntityManifest& entry = registry.GetEntry(i);
        if (entry.ref == nullptr || entry.def == nullptr) continue;
        // The names this definition gives that are no definition are its file's mistakes.
        DataProblems::FileScope scope(entry.fileName.CStr());
        // Prerequisites are checked for each entry and not through the lists, because planet
        // modules, abilities and starbase upgrades have prerequisites but no list of their own.
        CheckResearchPrerequisites(registry, entry.ref);
        if (entry.ref->GetISquadOwnerPtr() == nullptr) continue;
        const ISquadOwnerDefinition* squads = SquadOwnerDefOf(entry.def);
        if (squads == nullptr) continue;
        for (int slot = 0; slot < ISquadOwnerDefinition::kNumSquadTypes; ++slot) {
            const EntityDefName& squadName = squads->squadTypeEntityDefs[slot];
            if (!squadName.IsValid()) continue;
            // Each slot is compared with the ones before it, and the break limits it to one
            // report. Three slots with the same squad give two reports, one for the second and one
            // for the third.
            for (int earlier = 0; earlier < slot; ++earlier) {
                if (IsSameSquadName(squads->squadTypeEntityDefs[earlier], squadName)) {
                    ZV_ERROR_AT(u"Entity '%s' has more than one squad def of this type: %s\n", entry.def->name.GetName(),
                                squadName.GetName());
                    break;
                }
            }
            // The squad loop at the top has already checked these abilities without the
            // single-target rule. That rule applies to a squad as part of an owner, so it is added
            // here.
            CheckAbilities(registry, squadName, false, true);
        }
    }
}

// Applies the ability rules to one entity. The two flags are independent, and an entity that is
// missing or has no abilities passes without a word from here.
void EntityRelationshipEntitySystemHelper::CheckAbilities(const EntitySystem& registry,
                                                          const EntityDefName& entityName, bool passiveOnly,
                                                          bool noSingleTarget) const {
    const IAbilityContainerDef* names = AbilityNamesOf(registry.GetDummyEntity(entityName, -1));
    if (names == nullptr) return;
    DataProblems::FileScope scope(FileOf(registry, entityName));
    for (int i = 0; i < IAbilityContainerDef::MaxNumAbilities; ++i) {
        const EntityDefName& abilityName = names->abilities[i];
        if (!abilityName.IsValid()) continue;
        const IAbilityDef* ability = AbilityDefOf(registry.GetDummyEntity(abilityName, -1));
        if (ability == nullptr) continue;
        const BuffInstantAction& action = ability->m_buffApplyAction;
        if (AppliesBuff(action.buffInstantActionType)) {
            ZV_ASSERT_MSG(action.buffType.IsValid(), u"action.buffType.IsValid()");
            // The buff is named by the ability's file, so that file is blamed while the buff chain
            // is followed. The scope ends with this block, because the rules below concern the
            // entity's choice of ability.
            DataProblems::FileScope abilityScope(FileOf(registry, abilityName));
            if (action.buffType.IsValid()) CheckBuff(registry, action.buffType, 0);
        }
        if (passiveOnly && ability->useCostType != UseCostType::Passive) {
            ZV_ERROR_AT(u"Entity '%s' can only support passive abilities and ability:%d '%s' is not passive\n",
                        entityName.GetName(), i, abilityName.GetName());
        }
        if (noSingleTarget && action.NeedsSingleTarget()) {
            ZV_ERROR_AT(u"Entity '%s' can't support abilities that single target and ability:%d '%s' has a "
                        u"singleTarget buffInstantActionType",
                        entityName.GetName(), i, abilityName.GetName());
        }
    }
}

// Follows the buffs that a buff applies in turn, through its instant and periodic actions alike.
// The depth limit is what ends a loop: a buff that applies itself is visited at depths 0, 1, 2, 3
// and 4, and then the recursion stops.
void EntityRelationshipEntitySystemHelper::CheckBuff(const EntitySystem& registry, const EntityDefName& buffName,
                                                     int depth) const {
    if (depth > kMaxBuffDepth) return;
    const Entity* buff = registry.GetDummyEntity(buffName, -1);
    ZV_ASSERT_MSG(buff != nullptr, u"thisBuff != 0");
    if (buff == nullptr) return;
    const auto* def = dynamic_cast<const BuffDef*>(buff->GetDef());
    if (def == nullptr) return;
    // Both kinds of action are gathered as pointers so that one loop can treat them alike. They
    // lead into the definition, which must not change while the loop runs.
    std::vector<const BuffInstantAction*> actions;
    for (int i = 0; i < def->buffDef.instantActions.Size(); ++i) actions.push_back(&def->buffDef.instantActions[i]);
    for (int i = 0; i < def->buffDef.periodicActions.Size(); ++i) {
        actions.push_back(&def->buffDef.periodicActions[i].instantAction);
    }
    // Opened only after the buff has been found. A missing buff is thus reported under the file
    // that named it, and mistakes in the buff's own actions under the buff's file.
    DataProblems::FileScope scope(FileOf(registry, buffName));
    for (const BuffInstantAction* action : actions) {
        // At depth 4 the actions are no longer looked into, so an empty buff name there raises no
        // assertion either.
        if (!AppliesBuff(action->buffInstantActionType) || depth + 1 > kMaxBuffDepth) continue;
        ZV_ASSERT_MSG(action->buffType.IsValid(), u"action.buffType.IsValid()");
        if (action->buffType.IsValid()) CheckBuff(registry, action->buffType, depth + 1);
    }
}

// The planet's file is the one blamed, since it is the planet that picks its bonuses. The same
// rules serve the required and the random bonuses.
void EntityRelationshipEntitySystemHelper::CheckPlanetBonuses(const EntitySystem& registry,
                                                              const EntityDefName& planetName, int maxLevel,
                                                              const std::vector<EntityDefName>& bonuses) const {
    DataProblems::FileScope scope(FileOf(registry, planetName));
    for (const EntityDefName& bonusName : bonuses) {
        const Entity* bonus = registry.GetDummyEntity(bonusName, -1);
        if (bonus == nullptr) {
            ZV_ERROR_AT(u"Planet '%s' references a non-existant bonus: %s\n", planetName.GetName(), bonusName.GetName());
            continue;
        }
        const auto* def = dynamic_cast<const PlanetBonusDef*>(bonus->GetDef());
        if (def != nullptr && def->planetBonus.maxUpgradeLevelNeeded > maxLevel) {
            ZV_ERROR_AT(u"Planet '%s' has a bonus that exceeds the maximum artifact upgrade level: %s\n",
                        planetName.GetName(), bonusName.GetName());
        }
    }
}

// The dummy and its definition must not be null. No file scope is opened here; the caller has
// already set the one for this entry.
void EntityRelationshipEntitySystemHelper::CheckResearchPrerequisites(const EntitySystem& registry,
                                                                      const Entity* dummy) const {
    const ResearchPrerequisites* prerequisites = PrerequisitesOf(dummy);
    if (prerequisites == nullptr) return;
    const Char* name = dummy->GetDef()->name.GetName();
    for (int i = 0; i < prerequisites->entries.Size(); ++i) {
        const ResearchPrerequisite& prerequisite = prerequisites->entries[i];
        const Entity* subject = registry.GetDummyEntity(prerequisite.Subject, -1);
        if (subject == nullptr) {
            ZV_ERROR_AT(u"Entity '%s' references a non-existant prerequisite research subject: %s\n", name,
                        prerequisite.Subject.GetName());
            // The remaining prerequisites are still checked, so one bad name does not hide
            // another.
            continue;
        }
        const ResearchSubjectDef* research = ResearchDefOf(subject);
        if (research == nullptr) continue;
        const int maxLevel = research->researchSubject.m_MaxNumResearchLevels;
        // Needing exactly the highest level is allowed: with a subject of 3 levels, a prerequisite
        // of 3 passes and one of 4 is reported, because it could never be met.
        if (prerequisite.Level > maxLevel) {
            ZV_ERROR_AT(u"Entity '%s' has a prereq that needs %d levels of research subject '%s' which has a max level "
                        u"of %d\n",
                        name, prerequisite.Level, prerequisite.Subject.GetName(), maxLevel);
        }
    }
}

}  // namespace Zorv
