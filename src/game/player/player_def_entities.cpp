/*
 * Stores a race's build pages and derives from them the lists the running game uses. The Transfer
 * templates carry the named pages through an archive, while ResolveEntities turns the names into
 * role groups, flat lists, research fields and the fighter and squad types of the carriers. It
 * looks each name up as a dummy entity in the registry and reads the role or field from that
 * entity's definition. The role groups, fighter names and squad types are only appended to there,
 * so ClearResolvedEntities has to empty them before the lists can be built afresh.
 */
#include "game/player/player_def_entities.h"

#include <optional>

#include "engine/debug/data_problems.h"

#include "engine/debug/assert.h"
#include "game/entity/entity.h"
#include "game/entity/entity_system.h"
#include "game/entity/types/orders/research_subject_def.h"
#include "game/entity/types/planets/planet_module_defs.h"
#include "game/entity/types/planets/star_base_def.h"
#include "game/entity/types/ships/capital_ship_def.h"
#include "game/entity/types/ships/frigate_def.h"
#include "game/entity/types/ships/squad_def.h"

namespace Zorv {

namespace {
// The label of build page n: "Page:%d".
class PageLabel {
public:
    // Page 0 gives "Page:0" and page 1 gives "Page:1". These are the keys under which the pages
    // stand in the archive, so changing the format makes existing data unreadable.
    explicit PageLabel(int page) { m_Text.Format(u"Page:%d", page); }
    // The pointer leads into m_Text and is valid only while the label lives. A temporary passed
    // straight to io.Object lasts until that call has returned, which is enough here.
    operator const Char*() const { return m_Text.CStr(); }

private:
    FixedString<16> m_Text;
};
}  // namespace

// The same body reads and writes, so both directions use the same keys in the same order. Only the
// two pages pass through; allModules and modulesByRoleType are left to ResolveEntities.
template <class Io>
void PlayerDefEntities::PlanetModuleInfo::Transfer(Io& io) {
    for (int page = 0; page < pages.Size(); ++page) io.Object(PageLabel(page), pages[page]);
}

// There is a single page, yet it is still keyed "Page:0" like the first page of the other groups.
template <class Io>
void PlayerDefEntities::TitanInfo::Transfer(Io& io) {
    io.Object(PageLabel(0), page);
}

template <class Io>
void PlayerDefEntities::CapitalShipInfo::Transfer(Io& io) {
    io.Object(PageLabel(0), page);
}

// Frigates that are on no build page are stored under a key of their own, so that ResolveEntities
// can count them among all frigates but not among those on pages.
template <class Io>
void PlayerDefEntities::FrigateInfo::Transfer(Io& io) {
    for (int page = 0; page < pages.Size(); ++page) io.Object(PageLabel(page), pages[page]);
    io.Object(u"NotOnPage", notOnPage);
}

// The header only declares these four templates, and their bodies are visible in this file alone.
// Each needs an instantiation for the reader and the writer here, or the Transfer calls made from
// other files would not link.
template void PlayerDefEntities::PlanetModuleInfo::Transfer(ArchiveReader&);
template void PlayerDefEntities::PlanetModuleInfo::Transfer(ArchiveWriter&);
template void PlayerDefEntities::TitanInfo::Transfer(ArchiveReader&);
template void PlayerDefEntities::TitanInfo::Transfer(ArchiveWriter&);
template void PlayerDefEntities::CapitalShipInfo::Transfer(ArchiveReader&);
template void PlayerDefEntities::CapitalShipInfo::Transfer(ArchiveWriter&);
template void PlayerDefEntities::FrigateInfo::Transfer(ArchiveReader&);
template void PlayerDefEntities::FrigateInfo::Transfer(ArchiveWriter&);

// The role groups must be emptied here because ResolveEntities adds to them without clearing. The
// names it started from, on the pages, are left alone.
void PlayerDefEntities::ClearResolvedEntities() {
    for (Page& group : capitalShipInfo.shipsByRoleType) group.Clear();
    frigateInfo.allFrigates.Clear();
    frigateInfo.frigatesOnPages.Clear();
    for (Page& group : frigateInfo.frigatesByRoleType) group.Clear();
    planetModuleInfo.allModules.Clear();
    for (Page& group : planetModuleInfo.modulesByRoleType) group.Clear();
    // ResolveEntities skips a fighter or squad name that is already listed, so names left in these
    // lists would survive into the next build even if no carrier used them any more.
    fighterEntityDefNames.Clear();
    for (EntityDefNameDynamicVector& field : researchInfo.fieldInfos) field.Clear();
    starBaseInfo.starBases.Clear();
    squadTypeEntityDefNames.Clear();
    flagship = EntityDefName();
}

// Hands out the stored group itself and not a copy, so a caller that keeps the reference sees it
// emptied by ClearResolvedEntities.
const PlayerDefEntities::Page& PlayerDefEntities::GetPlanetModulesOfRoleType(int roleType) const {
    return planetModuleInfo.modulesByRoleType[roleType];
}

namespace {

// Tries the four carrier kinds in turn and returns the squad part inside the definition, which
// stays owned by that definition. A null definition fails every cast and gives null, as does any
// other kind.
const ISquadOwnerDefinition* SquadOwnerOf(const EntityDef* def) {
    if (const auto* frigate = dynamic_cast<const FrigateDef*>(def)) return &frigate->squadOwner;
    if (const auto* capital = dynamic_cast<const CapitalShipDef*>(def)) return &capital->squadOwner;
    if (const auto* starBase = dynamic_cast<const StarBaseDef*>(def)) return &starBase->squadOwner;
    if (const auto* hangar = dynamic_cast<const PlanetModuleOrbit_HangarDefenseDef*>(def)) return &hangar->squadOwner;
    return nullptr;
}

// Two names are the same when both cached indexes are known and equal, else when their texts
// are equal ignoring letter case.
bool SameName(const EntityDefName& a, const EntityDefName& b) {
    if (a.GetIndex() != -1 && b.GetIndex() != -1) return a.GetIndex() == b.GetIndex();
    return StringLibrary::IsEqualNoCase(a.GetName(), b.GetName());
}

// A plain scan from the front. Used before each Add, it keeps a list free of duplicates while
// preserving the order in which names were first met.
bool ContainsName(const DynamicVector<EntityDefName>& list, const EntityDefName& name) {
    for (const EntityDefName& entry : list) {
        if (SameName(entry, name)) return true;
    }
    return false;
}

}  // namespace

// The stages depend on each other: the carrier walks read allFrigates and allModules, so stages 3
// and 4 must have filled them first. The registry has to hold all definitions by now, since a name
// without a dummy entity is passed over when roles are read.
void PlayerDefEntities::ResolveEntities(const EntitySystem& registry) {
    const auto dummy = [&](const EntityDefName& name) { return registry.GetDummyEntity(name, -1); };
    // 1. Titans.
    std::optional<DataProblems::FileScope> key;
    // Each stage opens a scope with its section's name, so that problems found meanwhile are tied
    // to that section. Keeping it in an optional lets one function close a scope and open the
    // next.
    key.emplace(nullptr, u"titanInfo");
    // Titans are only checked for being titans; no list is derived from them.
    for (const EntityDefName& name : titanInfo.page) {
        const Entity* ref = dummy(name);
        if (ref != nullptr) ZV_ASSERT_MSG(ref->GetITitanPtr() != nullptr, u"ref->GetITitanPtr() != NULL");
    }
    // 2. Capital ships by role.
    key.reset();
    key.emplace(nullptr, u"capitalShipInfo");
    for (const EntityDefName& name : capitalShipInfo.page) {
        const Entity* ref = dummy(name);
        if (ref == nullptr) continue;
        ZV_ASSERT_MSG(ref->GetICapitalShipPtr() != nullptr, u"ref->GetICapitalShipPtr() != NULL");
        if (ref->GetICapitalShipPtr() == nullptr) continue;
        const auto* def = dynamic_cast<const CapitalShipDef*>(ref->GetDef());
        // A role of -1 stands for no role and is passed over without a report. A value outside the
        // range, such as Count itself, is reported and then kept from indexing the array.
        const int role = def != nullptr ? def->shipSection.roleType : -1;
        if (role == -1) continue;
        ZV_ASSERT_MSG(role >= 0, u"i >= 0");
        ZV_ASSERT_MSG(role < CapitalShipRoleType::Count, u"i < MAX_SIZE");
        if (role >= 0 && role < CapitalShipRoleType::Count) capitalShipInfo.shipsByRoleType[role].AddIfRoom(name);
    }
    // 3. Frigates.
    key.reset();
    key.emplace(nullptr, u"frigateInfo");
    frigateInfo.frigatesOnPages.Clear();
    frigateInfo.allFrigates.Clear();
    // The order matters: names on the first page are added before those on the second, and those
    // on no page come last. When a role group fills up, it is therefore the later ones that are
    // left out.
    const Page* frigateGroups[] = {&frigateInfo.pages[0], &frigateInfo.pages[1], &frigateInfo.notOnPage};
    for (int g = 0; g < 3; ++g) {
        for (const EntityDefName& name : *frigateGroups[g]) {
            // The flat lists take the name before the entity is looked at, so they mirror the
            // pages. Only the role groups depend on the checks below.
            frigateInfo.allFrigates.Add(name);
            if (g < 2) frigateInfo.frigatesOnPages.Add(name);
            const Entity* ref = dummy(name);
            if (ref == nullptr) continue;
            ZV_ASSERT_MSG(ref->GetIFrigatePtr() != nullptr, u"ref->GetIFrigatePtr() != NULL");
            if (ref->GetIFrigatePtr() == nullptr) continue;
            const auto* def = dynamic_cast<const FrigateDef*>(ref->GetDef());
            if (def == nullptr) continue;
            // A frigate may have several roles and then joins several groups; entries of -1 are
            // unused places.
            for (int role : def->frigate.roleTypes) {
                if (role == -1) continue;
                ZV_ASSERT_MSG(role >= 0, u"i >= 0");
                ZV_ASSERT_MSG(role < FrigateRoleType::Count, u"i < MAX_SIZE");
                if (role >= 0 && role < FrigateRoleType::Count) frigateInfo.frigatesByRoleType[role].AddIfRoom(name);
            }
        }
    }
    // 4. Planet modules.
    key.reset();
    key.emplace(nullptr, u"planetModuleInfo");
    planetModuleInfo.allModules.Clear();
    for (const Page& page : planetModuleInfo.pages) {
        for (const EntityDefName& name : page) {
            const Entity* ref = dummy(name);
            if (ref != nullptr) {
                ZV_ASSERT_MSG(ref->GetIPlanetModulePtr() != nullptr, u"ref->GetIPlanetModulePtr() != NULL");
                const auto* def = dynamic_cast<const PlanetModuleOrbitDef*>(ref->GetDef());
                // A module of the wrong kind, or one whose definition is no orbit module, gets -1
                // and so joins no role group. It still reaches allModules below.
                const int role = ref->GetIPlanetModulePtr() != nullptr && def != nullptr
                                     ? def->planetModule.planetModuleRoleType
                                     : -1;
                if (role >= 0 && role < PlanetModuleRoleType::Count) {
                    planetModuleInfo.modulesByRoleType[role].AddIfRoom(name);
                }
            }
            planetModuleInfo.allModules.Add(name);
        }
    }
    // 5 and 7. Fighter and squad types of the carriers: a carrier's own squads are its own
    // file's to name, not the race's.
    key.reset();
    key.emplace(u"");
    // Both carrier walks share this order, which fixes the order of the resulting lists. Titans
    // and the flagship are not visited.
    const auto eachCarrier = [&](auto&& visit) {
        for (const EntityDefName& name : capitalShipInfo.page) visit(name);
        for (const EntityDefName& name : planetModuleInfo.allModules) visit(name);
        for (const EntityDefName& name : frigateInfo.allFrigates) visit(name);
        for (const EntityDefName& name : starBaseInfo.starBases) visit(name);
    };
    eachCarrier([&](const EntityDefName& name) {
        const Entity* ref = dummy(name);
        if (ref == nullptr || ref->GetISquadOwnerPtr() == nullptr) return;
        const ISquadOwnerDefinition* squads = SquadOwnerOf(ref->GetDef());
        if (squads == nullptr) return;
        for (const EntityDefName& squadName : squads->squadTypeEntityDefs) {
            if (!squadName.IsValid()) continue;
            const Entity* squad = dummy(squadName);
            const auto* squadDef = squad != nullptr ? dynamic_cast<const SquadDef*>(squad->GetDef()) : nullptr;
            // A fighter counts only if the squad name leads to a real squad definition that itself
            // names a fighter.
            if (squadDef == nullptr || !squadDef->squad.fighterEntityDef.IsValid()) continue;
            // Two carriers whose squads use the same fighter give one entry, even when the names
            // differ in letter case.
            if (!ContainsName(fighterEntityDefNames, squadDef->squad.fighterEntityDef)) {
                fighterEntityDefNames.Add(squadDef->squad.fighterEntityDef);
            }
        }
    });
    // 6. Research: the game's artifacts and pact bonuses join the race's subjects.
    key.reset();
    key.emplace(nullptr, u"researchInfo");
    const AllDefNameEntitySystemHelper& all = registry.GetAllDefNames();
    // The shared subjects must be added before the loop below, which sorts everything in
    // researchSubjects into fields.
    for (const EntityDefName& name : all.allArtifactResearchSubjectDefNames) researchInfo.researchSubjects.Add(name);
    for (const EntityDefName& name : all.allPactBonusResearchSubjectDefNames) researchInfo.researchSubjects.Add(name);
    for (EntityDefNameDynamicVector& field : researchInfo.fieldInfos) field.Clear();
    for (const EntityDefName& name : researchInfo.researchSubjects) {
        const Entity* ref = dummy(name);
        if (ref == nullptr) continue;
        ZV_ASSERT_MSG(ref->GetIResearchSubjectPtr() != nullptr, u"ref->GetIResearchSubjectPtr() != NULL");
        const auto* def = ref->GetIResearchSubjectPtr() != nullptr ? dynamic_cast<const ResearchSubjectDef*>(ref->GetDef())
                                                                     : nullptr;
        // A subject of the wrong kind gets -1, and any value outside the known fields is left out
        // of fieldInfos.
        const int field = def != nullptr ? def->researchSubject.m_ResearchField : -1;
        if (field >= 0 && field < ResearchField::Count) researchInfo.fieldInfos[field].Add(def->name);
    }
    key.reset();
    key.emplace(u"");
    // Unlike the fighter walk, this one takes the squad names themselves and asks only that they
    // are valid, without looking up the squad's own definition.
    eachCarrier([&](const EntityDefName& name) {
        const Entity* ref = dummy(name);
        if (ref == nullptr || ref->GetISquadOwnerPtr() == nullptr) return;
        const ISquadOwnerDefinition* squads = SquadOwnerOf(ref->GetDef());
        if (squads == nullptr) return;
        for (const EntityDefName& squadName : squads->squadTypeEntityDefs) {
            if (squadName.IsValid() && !ContainsName(squadTypeEntityDefNames, squadName)) {
                squadTypeEntityDefNames.Add(squadName);
            }
        }
    });
}

}  // namespace Zorv
