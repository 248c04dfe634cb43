// The entity card's research sections: missing prerequisites, the level in effect against the
// maximum, the price and time of the next level, and the progress of the level in research.
#include "engine/string/string_system.h"
#include "game/core/game_session.h"
#include "game/entity/entity.h"
#include "game/entity/entity_system.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_definition.h"
#include "game/entity/interfaces/orders/research_subject.h"
#include "game/entity/interfaces/orders/research_subject_definition.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/interfaces/planets/planet_module_definition.h"
#include "game/entity/support/entity_enums.h"
#include "game/entity/support/orders/research_prerequisites.h"
#include "game/player/player_system.h"
#include "game/player/player_def_entities.h"
#include "game/research/player_research.h"
#include "game/research/research_vocabulary.h"
#include "game/window/infocards/entity_info_card.h"
#include "game/window/infocards/entity_info_card_text.h"
#include "game/window/infocards/info_card_paint.h"

namespace Zorv {

using namespace EntityInfoCardText;

namespace {

// A subject without a definition counts as having zero levels, so a level compared against this
// maximum with >= is already complete.
int MaxLevels(const IResearchSubject& subject) {
    const IResearchSubjectDefinition* def = subject.GetDefinition();
    return def != nullptr ? def->m_MaxNumResearchLevels : 0;
}

// A prerequisite carries only a definition name, so the printable name is reached through the
// dummy entity that the registry gives for that name and the active player. Each link may be
// absent; the chain then falls through to the empty text and the caller still paints its line,
// only without a name.
const Char* SubjectName(const EntityDefName& name) {
    const EntitySystem* registry = GetRegistry();
    const PlayerSystem* players = g_Game != nullptr ? g_Game->GetPlayerSystem() : nullptr;
    const int active = players != nullptr ? players->GetActivePlayerIndex() : -1;
    const Entity* dummy = registry != nullptr ? registry->GetDummyEntity(name, active) : nullptr;
    const IResearchSubject* subject = dummy != nullptr ? dummy->GetIResearchSubjectPtr() : nullptr;
    const IResearchSubjectDefinition* def = subject != nullptr ? subject->GetDefinition() : nullptr;
    return def != nullptr ? Text(def->nameStringID.CStr()) : u"";
}

}  // namespace

// Paints how many labs the subject's tier asks for, and names the module when a single role can
// provide them. The count comes from the research state of the subject's owner, while the module's
// name is looked up through the active player's dummy.
void EntityInfoCard::PaintResearchLabsNeeded() {
    const IResearchSubject* subject = entity->GetIResearchSubjectPtr();
    const IResearchSubjectDefinition* def = subject != nullptr ? subject->GetDefinition() : nullptr;
    // A non-null definition implies a non-null subject, so the second test may use the subject
    // freely. A subject at its maximum, say level 3 of 3, has no next level to need labs for and
    // paints nothing.
    if (def == nullptr || subject->GetEffectiveLevel(true) >= def->m_MaxNumResearchLevels) return;
    const FixedVector<int, 2> types = GetLabModuleTypesForResearchField(def->m_ResearchField);
    if (types.IsEmpty()) return;
    const IPlayer* owner = subject->GetOwnerPlayer();
    const int tier = def->m_Tier;
    // The tier indexes a fixed array, so it is checked against both ends first. Without an owner,
    // or with a tier out of range, the count is 0.
    const int needed =
        owner != nullptr && tier >= 0 && tier < PlayerResearch::kTierCount ? owner->GetResearch().tierLabCounts[tier] : 0;
    // Only the fixed words of the line turn negative while the tier is not reached; the count and
    // the module name keep the highlight colour.
    const Color literal = Hud(subject->IsTierReached(true) ? &HUDColor::normal : &HUDColor::negative, alpha);
    const InfoCardStringInfo count = Value(IntToString(needed), Hud(&HUDColor::highlight, alpha));
    // With one role the line can name a concrete module. With two roles no single name would fit,
    // so the other branch uses a text that takes only the count.
    if (types.Size() == 1) {
        // The first module of the role that the owner's race builds.
        const Char* moduleName = u"";
        const IPlayerDef* race = owner != nullptr ? owner->GetPlayerDef() : nullptr;
        const int role = types[0];
        if (race != nullptr && role >= 0 && role < PlanetModuleRoleType::Count) {
            const auto& modules = race->entities.planetModuleInfo.modulesByRoleType[role];
            const EntitySystem* registry = GetRegistry();
            const PlayerSystem* players = g_Game != nullptr ? g_Game->GetPlayerSystem() : nullptr;
            const int active = players != nullptr ? players->GetActivePlayerIndex() : -1;
            // The emptiness test has to come before modules[0], because a race may list no module
            // for this role. The name then stays blank.
            const Entity* dummy = !modules.IsEmpty() && registry != nullptr ? registry->GetDummyEntity(modules[0], active) : nullptr;
            const IPlanetModule* module = dummy != nullptr ? dummy->GetIPlanetModulePtr() : nullptr;
            if (module != nullptr && module->GetDefinition() != nullptr) moduleName = Text(module->GetDefinition()->nameStringID.CStr());
        }
        // Only a count of exactly 1 takes the singular text; 0 takes the plural one, like 2 and
        // above.
        Line(*paintContext, InfoCardStringInfo::FormatStringID(needed == 1 ? u"IDS_INFOCARD_LABEL_RESEARCHSUBJECTOUTPUTNEEDED"
                                                                           : u"IDS_INFOCARD_LABEL_RESEARCHSUBJECTOUTPUTNEEDEDPLURAL",
                                                               literal, count, Value(moduleName, Hud(&HUDColor::highlight, alpha))));
    } else {
        Line(*paintContext,
             InfoCardStringInfo::FormatStringID(u"IDS_INFOCARD_LABEL_RESEARCHSUBJECTNEEDEDMANYROLETYPES", literal, count));
    }
}

// Paints one line for each unmet requirement: the faction, the number of completed subjects, then
// the single subjects with their levels. Requirements come from the entity's definition and are
// measured against the active player, not against the entity's owner.
void EntityInfoCard::PaintResearchPrerequisites() {
    const IResearchSubject* subject = entity->GetIResearchSubjectPtr();
    // A dummy may pass without a research subject because it can stand for a planet module, whose
    // prerequisites are read below. A live entity goes on only if it is a research subject.
    if (!isDummy && subject == nullptr) return;
    ResearchPrerequisites prerequisites;
    // The module interface is asked first, so an entity that has both interfaces uses the module's
    // prerequisites. A titan factory keeps the default-constructed set instead of the one in its
    // definition.
    if (const IPlanetModule* module = entity->GetIPlanetModulePtr()) {
        const IPlanetModuleDefinition* def = module->GetDefinition();
        if (def != nullptr && def->planetModuleRoleType != PlanetModuleRoleType::TITANFACTORY) {
            prerequisites = def->prerequisites;
        }
    } else if (subject != nullptr && subject->GetDefinition() != nullptr) {
        prerequisites = subject->GetDefinition()->m_Prerequisites;
    }
    const PlayerSystem* players = g_Game != nullptr ? g_Game->GetPlayerSystem() : nullptr;
    const Entity* playerEntity = players != nullptr ? players->GetActivePlayer() : nullptr;
    const IPlayer* player = playerEntity != nullptr ? playerEntity->GetIPlayerPtr() : nullptr;
    // Without an active player nothing is said about what it lacks.
    if (player == nullptr) return;
    InfoCardPaintContext& paint = *paintContext;
    const PlayerResearch& research = player->GetResearch();

    // The faction index held in the research modifiers wins over the default of the player's
    // definition, and -1 stands for no faction at either step. If both are absent the result is
    // -1, which differs from every required faction, so the requirement is shown as unmet.
    const int ownFaction = research.GetModifiers(false).factionIndex != -1
                               ? research.GetModifiers(false).factionIndex
                               : (player->GetPlayerDef() != nullptr ? player->GetPlayerDef()->defaultFactionNameIndex : -1);
    if (prerequisites.requiredFactionIndex != -1 && prerequisites.requiredFactionIndex != ownFaction) {
        Line(paint, InfoCardStringInfo::FormatStringID(
                        u"IDS_INFOCARD_LABEL_RESEARCHSUBJECTFACTIONNEEDED", Hud(&HUDColor::negative, alpha),
                        Value(Text(players->GetFactionName(prerequisites.requiredFactionIndex)),
                              Hud(&HUDColor::highlight, alpha))));
    }
    // With 8 required and 5 completed, 3 are missing and the plural text is used; with 7
    // completed, 1 is missing and the singular is used. With 10 completed the difference is -2 and
    // no line appears.
    const int missing = prerequisites.RequiredCompletedResearchSubjects - research.numberOfCompletedResearchSubjects;
    if (missing > 0) {
        Line(paint, InfoCardStringInfo::FormatStringID(missing == 1 ? u"IDS_INFOCARD_LABEL_RESEARCHSUBJECTCOMPLETEDTECHSNEEDED_ONE"
                                                                    : u"IDS_INFOCARD_LABEL_RESEARCHSUBJECTCOMPLETEDTECHSNEEDED_MANY",
                                                       Hud(&HUDColor::negative, alpha),
                                                       Value(NoDecimals(static_cast<float>(missing)), Hud(&HUDColor::highlight, alpha))));
    }
    for (const ResearchPrerequisite& entry : prerequisites.entries) {
        Entity* found = nullptr;
        const int level = research.CheckPrerequisiteSubject(&found, entry, false);
        // A prerequisite is met only if the subject was found and its level is high enough. The
        // line prints the level required, not the shortfall: level 1 against a required 3 shows 3.
        if (found != nullptr && level >= entry.Level) continue;
        const InfoCardStringInfo levelText = Value(IntToString(entry.Level), Hud(&HUDColor::highlight, alpha));
        Line(paint, InfoCardStringInfo::FormatStringID(entry.Level == 1 ? u"IDS_INFOCARD_STRINGINFO_PREREQUISITENOTMETONEPOINT"
                                                                        : u"IDS_INFOCARD_STRINGINFO_PREREQUISITENOTMETMANYPOINTS",
                                                       Hud(&HUDColor::negative, alpha), levelText,
                                                       Value(SubjectName(entry.Subject), Hud(&HUDColor::highlight, alpha))));
    }
    // The gap depends on the list having entries, not on how many lines were painted, and is left
    // out for research subjects.
    if (!prerequisites.entries.IsEmpty() && subject == nullptr) InfoCard::AddCategoryGap(paint);
}

void EntityInfoCard::PaintResearchLevel() {
    const IResearchSubject* subject = entity->GetIResearchSubjectPtr();
    // An undiscovered artifact shows no level at all, so neither the line nor its gap is added.
    if (subject == nullptr || subject->IsUndiscoveredArtifact()) return;
    const InfoCardStringInfo level = Value(IntToString(subject->GetEffectiveLevel(true)), Hud(&HUDColor::normal, alpha));
    Line(*paintContext, InfoCardStringInfo::FormatStringID(u"IDS_INFOCARD_LABEL_RESEARCHSUBJECTLEVEL", level,
                                                           Value(IntToString(MaxLevels(*subject)), Hud(&HUDColor::normal, alpha))));
    InfoCard::AddCategoryGap(*paintContext);
}

void EntityInfoCard::PaintResearchUpgradeCostAndTime() {
    const IResearchSubject* subject = entity->GetIResearchSubjectPtr();
    if (subject == nullptr) return;
    const int effective = subject->GetEffectiveLevel(true);
    // Queued levels count as taken. With a maximum of 5, an effective level of 3 and 2 queued,
    // nothing is left to buy and both lines are dropped; with 1 queued, the last level is still
    // offered.
    if (effective + subject->GetQueuedLevels(UISimulationContext::UI) >= MaxLevels(*subject)) return;
    // The price of the level after those already queued.
    Line(*paintContext, InfoCardStringInfo::FormatStringID(u"IDS_INFOCARD_RESEARCHSUBJECT_UPGRADECOST",
                                                           InfoCardStringInfo(subject->GetNextLevelPrice(UISimulationContext::UI), false)));
    const int level = effective + subject->GetQueuedLevels(UISimulationContext::Simulation);
    Line(*paintContext, InfoCardStringInfo::FormatStringID(
                            u"IDS_INFOCARD_LABEL_RESEARCHSUBJECTUPGRADETIME",
                            Value(NoDecimals(subject->GetUpgradeTime(level)), Hud(&HUDColor::highlight, alpha))));
    InfoCard::AddCategoryGap(*paintContext);
}

void EntityInfoCard::PaintResearchUpgradeProgress() {
    const IResearchSubject* subject = entity->GetIResearchSubjectPtr();
    // Both contexts must report a queued level, so research counted by only one of them shows no
    // progress line.
    if (subject == nullptr || subject->GetQueuedLevels(UISimulationContext::Simulation) <= 0 ||
        subject->GetQueuedLevels(UISimulationContext::UI) <= 0) {
        return;
    }
    // The progress is passed on as a fraction, since Percent multiplies by 100: 0.25 prints as
    // 25%.
    Line(*paintContext, InfoCardStringInfo::FormatStringID(u"IDS_INFOCARD_LABEL_RESEARCHSUBJECTUPGRADEPERC",
                                                           Value(Percent(subject->GetUpgradePerc()), Hud(&HUDColor::highlight, alpha))));
    InfoCard::AddCategoryGap(*paintContext);
}

}  // namespace Zorv
