// The whole entity card: the sections in the order of the card's lines. Each section decides
// from the entity's parts and the card's flags whether it applies; this routine only adds the
// gaps between groups of sections and the short lines that need no section of their own.
#include "engine/debug/assert.h"
#include "engine/string/safe_text_format.h"
#include "engine/string/string_system.h"
#include "game/core/game_session.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/abilities/ability.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/orders/research_subject.h"
#include "game/entity/interfaces/orders/research_subject_definition.h"
#include "game/entity/interfaces/planets/bomb_planet.h"
#include "game/entity/interfaces/planets/build_over_time.h"
#include "game/entity/interfaces/planets/culture_repel.h"
#include "game/entity/interfaces/planets/resource_asteroid.h"
#include "game/entity/interfaces/ships/capital_ship.h"
#include "game/entity/interfaces/ships/capital_ship_definition.h"
#include "game/entity/interfaces/ships/frigate.h"
#include "game/entity/interfaces/ships/frigate_definition.h"
#include "game/entity/interfaces/ships/squad_owner.h"
#include "game/entity/interfaces/ships/star_base.h"
#include "game/entity/interfaces/ships/star_base_definition.h"
#include "game/entity/interfaces/ships/titan.h"
#include "game/entity/interfaces/ships/titan_definition.h"
#include "game/entity/types/abilities/ability_def.h"
#include "game/galaxy/galaxy.h"
#include "game/player/per_player_arrays.h"
#include "game/player/player_orbit_body_info.h"
#include "game/player/player_system.h"
#include "game/research/research_vocabulary.h"
#include "game/player/hud_color.h"
#include "game/window/infocards/ability_info_card.h"
#include "game/window/infocards/buff_info_card.h"
#include "game/window/infocards/entity_group_info_card.h"
#include "game/window/infocards/entity_info_card.h"
#include "game/window/infocards/entity_info_card_text.h"
#include "game/window/infocards/info_card_paint.h"
#include "game/window/infocards/planet_details_card.h"
#include "game/window/infocards/planet_module_info_card.h"
#include "game/window/infocards/research_info_card.h"
#include "game/window/infocards/upgrade_info_cards.h"
#include "game/window/infocards/user_input_info_card.h"
#include "game/window/support/hud_skin_brush.h"

namespace Zorv {

using namespace EntityInfoCardText;

namespace {

// A subject whose levels stop counting until its tier's labs exist again.
bool IsInactiveForLackOfLabs(const IResearchSubject& subject) {
    const IResearchSubjectDefinition* def = subject.GetDefinition();
    // A subject still at level 0 does not count as inactive, so its level and cost lines remain on
    // the card. From level 1 on, a flagged subject whose tier is not reached loses them.
    return def != nullptr && def->onlyWorksIfTierLabsExist && subject.m_CurrentLevel >= 1 &&
           !subject.IsTierReached(false);
}

// Null both for an entity without an orbit body and for a body that returns no record.
// PlanetKnowledge reads null as visible, while the last-observed block in Paint skips itself.
const PlayerOrbitBodyInfo* LocalRecord(const Entity* entity) {
    const IOrbitBody* body = entity->GetIOrbitBodyPtr();
    return body != nullptr ? body->GetLocalPlayerOrbitBodyInfo() : nullptr;
}

// Without a local player there is no record: the planet counts as visible.
int PlanetKnowledge(const Entity* planet, bool isVisible) {
    const Galaxy* galaxy = planet->GetGalaxy();
    const PlayerOrbitBodyInfo* record = LocalRecord(planet);
    // The null test must stay ahead of the return below, which dereferences the record. A planet
    // in sight counts as visible whatever its record says.
    if (isVisible || record == nullptr || (galaxy != nullptr && galaxy->m_SensorSystem.IsEverythingVisible())) {
        return PlanetDetailsInfoCard::Visible;
    }
    return record->isExplored ? PlanetDetailsInfoCard::Explored : PlanetDetailsInfoCard::Unexplored;
}

Entity* ActivePlayerEntity() {
    const PlayerSystem* players = g_Game != nullptr ? g_Game->GetPlayerSystem() : nullptr;
    const int index = players != nullptr ? players->GetActivePlayerIndex() : -1;
    // The range test keeps -1, the value used when there is no player system, away from GetPlayer.
    // The result may be null, and Paint hands it to the research card in that state.
    return index >= 0 && index < kNormalPlayerCount ? players->GetPlayer(index) : nullptr;
}

// The type line of a titan, capital ship or starbase: the class descriptor of its name.
void PaintTypeLine(InfoCardPaintContext& paint, const Char* templateId, const Char* nameStringId, float alpha) {
    FixedString<256> text;
    InsertClassDescriptor(text, Text(nameStringId));
    Line(paint, InfoCardStringInfo::FormatStringID(templateId, Value(text.CStr(), Hud(&HUDColor::normal, alpha))));
}

}  // namespace

// Runs top to bottom in the order of the lines on the card, so moving a call moves its lines. The
// sections share the card's members: entity, paintContext and alpha must be set beforehand, and
// the first two are dereferenced without a check. Sections that return void look after their own
// gaps, while those that return bool report whether they painted, so that the gap can be added
// here.
void EntityInfoCard::Paint() {
    InfoCardPaintContext& paint = *paintContext;
    const Color highlight = Hud(&HUDColor::highlight, alpha);
    PaintHeader();
    PaintResearchLabsNeeded();

    // Artifacts: never held, not held now.
    const IResearchSubject* subject = entity->GetIResearchSubjectPtr();
    const IResearchSubjectDefinition* subjectDef = subject != nullptr ? subject->GetDefinition() : nullptr;
    const bool isArtifact = subjectDef != nullptr && subjectDef->m_ResearchField == ResearchField::Artifact;
    // The highest count separates the two artifact states. With highest 0 the undiscovered text
    // appears and the modifiers and unlocks below stay hidden. With highest 1 and a current count
    // of 0 the unowned status appears, and modifiers and unlocks are still listed. A subject
    // without a definition is treated as ordinary research.
    const bool neverHeld = isArtifact && subject->highestArtifactOwnershipCount <= 0;
    if (neverHeld) {
        InfoCard::PaintMultiLineText(paint, Text(u"IDSInfoCardArtifactUndiscoveredDesc"), highlight);
    } else if (isArtifact && subject->artifactOwnershipCount <= 0) {
        InfoCard::PaintText(paint, Text(u"IDSInfoCardArtifactUnownedStatus"), Hud(&HUDColor::negative, alpha));
        InfoCard::AddCategoryGap(paint);
    }
    PaintResearchPrerequisites();
    if (subject != nullptr && !neverHeld) {
        // Artifacts skip the level, cost and progress lines and go straight to modifiers and
        // unlocks.
        if (!isArtifact) {
            InfoCard::AddCategoryGap(paint);
            if (!IsInactiveForLackOfLabs(*subject)) {
                PaintResearchLevel();
                PaintResearchUpgradeCostAndTime();
                PaintResearchUpgradeProgress();
            }
        }
        // The research card takes its inputs from these fields, so they are filled in before the
        // two paint calls.
        ResearchInfoCard research;
        research.context = paintContext;
        research.alpha = alpha;
        research.subject = entity;
        research.activePlayer = ActivePlayerEntity();
        research.PaintModifiers(entity);
        research.PaintUnlocks(entity);
    }
    PaintPlanetType();

    const IOrbitBody* orbitBody = entity->GetIOrbitBodyPtr();
    // PaintPlanetType has already left without a line for such a planet, so this one takes its
    // place.
    if (!isDummy && orbitBody != nullptr && !orbitBody->IsExploredByLocalPlayer()) {
        const Char* id = entity->GetIPlanetPtr() != nullptr ? u"IDS_INFOCARD_STRINGINFO_PLANETUNEXPLORED"
                         : entity->GetIStarPtr() != nullptr ? u"IDS_INFOCARD_STRINGINFO_STARUNEXPLORED"
                                                            : nullptr;
        // An unexplored orbit body is expected to be a planet or a star. The test after the
        // assertion keeps a null ID from reaching FormatStringID.
        ZV_ASSERT_MSG(id != nullptr, u"false");
        if (id != nullptr) {
            Line(paint, InfoCardStringInfo::FormatStringID(id, highlight));
            InfoCard::AddCategoryGap(paint);
        }
    }
    if (!isDummy && entity->GetIPlanetPtr() != nullptr) {
        PlanetDetailsInfoCard(paintContext, entity).Paint(PlanetKnowledge(entity, isVisibleToActivePlayer));
    }
    // Covers planets and stars that were explored earlier but are out of sight now: the age of the
    // last observation, then the group of entities recorded at that time. Without a record or
    // without exploration nothing is painted.
    if (!isDummy && orbitBody != nullptr && !isVisibleToActivePlayer) {
        const PlayerOrbitBodyInfo* record = LocalRecord(entity);
        if (record != nullptr && record->isExplored) {
            Line(paint, InfoCardStringInfo::FormatStringID(
                            u"IDS_INFOCARD_STRINGINFO_PLANETLASTOBSERVEDTIMEELAPSED",
                            Value(NoDecimals(record->GetSecondsSinceLastDetected()), highlight)));
            PaintEntityGroupLines(paint, record->lastDetectedEntityGroup, alpha, EntityGroupInfoCardColumn::None,
                                  true, false);
        }
    }
    PaintCanBuildPlanetModuleStatus();
    PaintCanRequestShipStatus();

    const IBuildOverTime* construction = entity->GetIBuildOverTimePtr();
    if (!isDummy && construction != nullptr && !construction->IsConstructionFinished()) {
        Line(paint, InfoCardStringInfo::FormatStringID(
                        u"IDS_INFOCARD_STRINGINFO_PLANETMODULECONSTRUCTIONPERCENTAGE",
                        Value(Percent(construction->GetConstructionPerc()), highlight)));
        InfoCard::AddCategoryGap(paint);
    }
    PaintShipTypeLines();
    PaintAbilityStatus();
    if (entity->GetIAbilityPtr() != nullptr) AbilityInfoCard(paintContext, entity, showNextLevel).Paint();
    if (entity->GetIStarBaseUpgradePtr() != nullptr) StarBaseUpgradeInfoCard{paintContext, entity}.Paint();
    if (entity->GetITitanUpgradePtr() != nullptr) TitanUpgradeInfoCard{paintContext, entity}.Paint();
    PaintScuttleProgress();
    PaintOrders();
    // These four sections apply to dummies only; on a live entity each returns before painting.
    PaintCost();
    PaintBuildTime();
    PaintPlanetModuleSlots();
    PaintShipSlots();

    // In the statements below the call stands to the left of the || on purpose. Written as
    // anyValue || PaintMaximumValues(), a true anyValue would short-circuit the call and its lines
    // would vanish from the card. Whatever the number of sections that painted, the block ends
    // with a single gap.
    bool anyValue = PaintDurability();
    anyValue = PaintMaximumValues() || anyValue;
    anyValue = PaintDestructionReward() || anyValue;
    anyValue = PaintExperience() || anyValue;
    // Has no part in anyValue, so its lines alone do not bring the gap after the block.
    PaintStarBaseIncome();
    anyValue = PaintCultureProtection() || anyValue;
    if (anyValue) InfoCard::AddCategoryGap(paint);
    if (!isDummy) PlanetModuleInfoCard::PaintInfoCardLines(paint, entity, alpha);

    PaintSquad();
    PaintCommandPoints();
    PaintAbilityPoints();
    if (PaintWeapons()) InfoCard::AddCategoryGap(paint);

    const IBombPlanet* bomber = entity->GetIBombPlanetPtr();
    // The bombing line belongs to dummies and needs both the entity's own statement that it can
    // bomb and the part that supplies the damage.
    if (isDummy && entity->HasBombPlanetThatCanBomb() && bomber != nullptr) {
        Line(paint, InfoCardStringInfo::FormatStringID(u"IDS_INFOCARD_STRINGINFO_BOMBINGDAMAGE",
                                                       Value(NoDecimals(bomber->GetBombingDamage()), highlight)));
        InfoCard::AddCategoryGap(paint);
    }
    // Buffs are listed only while the active player can see the entity.
    if (!isDummy && isVisibleToActivePlayer && entity->GetIBuffContainerPtr() != nullptr) {
        BuffDescription buffs;
        buffs.paintContext = paintContext;
        buffs.alpha = alpha;
        buffs.entity = entity;
        buffs.Paint();
    }
    if (const IFrigate* frigate = entity->GetIFrigatePtr()) {
        const int level = frigate->GetLevel();
        BuffValues values;
        values.hasCurrent = true;
        // The rate is looked up by level. A negative level or a missing definition gives 0
        // instead, so GetValue is not called with a negative index.
        values.current = level >= 0 && frigate->frigateDefinition != nullptr
                             ? frigate->frigateDefinition->relationshipChangeRate.GetValue(level)
                             : 0.0f;
        bool shown = false;
        InfoCard::PaintBuffValues(shown, paint, u"IDS_INFOCARD_BUFFVALUE_RELATIONSHIPINCREASE", values,
                                  Hud(&HUDColor::positive, alpha), StringFormat::FiveDecimals);
    }
    PaintAbilityDescriptions();
    if (const IResourceAsteroid* asteroid = entity->GetIResourceAsteroidPtr()) {
        const PlayerSystem* players = g_Game != nullptr ? g_Game->GetPlayerSystem() : nullptr;
        // The rate is asked for the active player, with null passed when there is no player
        // system. The line has no dummy test and is painted for a rate of 0 too.
        const float rate = asteroid->GetResourceRate(players != nullptr ? players->GetActivePlayer() : nullptr);
        Line(paint, InfoCardStringInfo::FormatStringID(u"IDS_ENTITYINFOCARD_RESOURCEASTEROID_RATE",
                                                       Value(TwoDecimals(rate), Hud(&HUDColor::subValue, alpha))));
        InfoCard::AddCategoryGap(paint);
    }
    PaintCounterDescription();
    if (entity->GetIStarPtr() != nullptr) PaintSpaceMineCount(paintContext, entity, alpha);
    PaintDescription();
    PaintUserInputLines();
}

// Live entities only. The three kinds are tested independently rather than as alternatives, and a
// missing definition drops just the line of its own kind.
void EntityInfoCard::PaintShipTypeLines() {
    if (isDummy) return;
    InfoCardPaintContext& paint = *paintContext;
    const ITitan* titan = entity->GetITitanPtr();
    if (titan != nullptr && titan->GetTitanDefinition() != nullptr) {
        PaintTypeLine(paint, u"IDS_INFOCARD_STRINGINFO_CAPITALSHIPTYPE", titan->GetTitanDefinition()->nameStringID.CStr(),
                      alpha);
        InfoCard::AddCategoryGap(paint);
    }
    const ICapitalShip* ship = entity->GetICapitalShipPtr();
    if (ship != nullptr && ship->GetCapitalShipDefinition() != nullptr) {
        // No gap after a capital ship's type: its durability lines follow at once.
        PaintTypeLine(paint, u"IDS_INFOCARD_STRINGINFO_CAPITALSHIPTYPE",
                      ship->GetCapitalShipDefinition()->nameStringID.CStr(), alpha);
    }
    const IStarBase* starBase = entity->GetIStarBasePtr();
    if (starBase != nullptr && starBase->GetDef() != nullptr) {
        PaintTypeLine(paint, u"IDS_INFOCARD_STRINGINFO_STARBASETYPE", starBase->GetDef()->nameStringID.CStr(), alpha);
        InfoCard::AddCategoryGap(paint);
    }
}

// Status and autocast are two separate lines. The first appears only for an ability that is
// neither usable nor passive; the second depends solely on the definition, so an ability that
// cannot be used now may show both. A card for the next level shows neither.
void EntityInfoCard::PaintAbilityStatus() {
    const IAbility* ability = entity->GetIAbilityPtr();
    if (isDummy || showNextLevel || ability == nullptr) return;
    InfoCardPaintContext& paint = *paintContext;
    const int status = ability->GetCanUseAbilityStatus(false, false, UISimulationContext::UI);
    if (status != CanUseAbilityStatus::CAN_USE && status != CanUseAbilityStatus::IS_PASSIVE) {
        const Char* id = CanUseAbilityStatus::GetStringID(status);
        Line(paint, InfoCardStringInfo::FormatStringID(
                        u"IDS_INFOCARD_STRINGINFO_CANUSEABILITYSTATUS",
                        Value(id != nullptr ? Text(id) : u"", Hud(&HUDColor::negative, alpha))));
        InfoCard::AddCategoryGap(paint);
    }
    const IAbilityDef* def = ability->GetAbilityDef();
    if (def != nullptr && def->m_isAutoCastAvailable) {
        const bool on = ability->IsAutoCastOn(UISimulationContext::UI);
        Line(paint, InfoCardStringInfo::FormatStringID(
                        u"IDS_INFOCARD_STRINGINFO_ABILITYAUTOCASTSTATUS",
                        InfoCardStringInfo(GetHUDSkinBrush(HUDSkinBrush::InfoCardIconAutoCast)),
                        Value(Text(on ? u"IDS_INFOCARD_AUTOCAST_ENABLED" : u"IDS_INFOCARD_AUTOCAST_DISABLED"),
                              Hud(on ? &HUDColor::positive : &HUDColor::negative, alpha))));
        InfoCard::AddCategoryGap(paint);
    }
}

// Returns true only when a line was painted, which counts toward the shared gap in Paint. The
// negated comparison rejects a NaN rate along with zero and negative ones.
bool EntityInfoCard::PaintCultureProtection() {
    const ICultureRepel* repel = entity->GetICultureRepelPtr();
    if (isDummy || repel == nullptr) return false;
    const float rate = repel->GetCultureRepelRate(-1, 0.0f);
    if (!(rate > 0.0f)) return false;
    Line(*paintContext, InfoCardStringInfo::FormatStringID(u"IDS_INFOCARD_STRINGINFO_CAPITALSHIPCULTUREPROTECTRATE",
                                                           Value(TwoDecimals(rate), Hud(&HUDColor::highlight, alpha))));
    return true;
}

void EntityInfoCard::PaintCommandPoints() {
    const ISquadOwner* owner = entity->GetISquadOwnerPtr();
    if (isDummy || !isOwnedByActivePlayer || owner == nullptr || !owner->CanHaveSquads()) return;
    // Requested squads count as spent. A maximum of 4 with 3 requested leaves 1 and takes the
    // one-point text; with 2 requested it leaves 2 and takes the other. At 0 or below, value stays
    // default-constructed, but the command point line itself is still painted.
    const int unspent = owner->GetMaxNumSquads() - owner->GetTotalNumRequested(UISimulationContext::UI);
    FixedString<256> text;
    InfoCardStringInfo value;
    if (unspent > 0) {
        const Char* format = Text(unspent == 1 ? u"IDS_INFOCARD_SQUADOWNER_COMMANDPOINTSUNSPENDONEPOINT"
                                               : u"IDS_INFOCARD_SQUADOWNER_COMMANDPOINTSUNSPENDMANYPOINTS");
        FormatTextSafely(text, format, {IntToString(unspent)});
        value = Value(text.CStr(), Hud(&HUDColor::positive, alpha));
    }
    Line(*paintContext, InfoCardStringInfo::FormatStringID(u"IDS_INFOCARD_SQUADOWNER_COMMANDPOINTS", value));
    for (int type = 0; type < ISquadOwner::kNumSquadTypes; ++type) PaintSquadsOfType(type);
    PaintFighterConstructionRate(entity, true);
}

// A live passive ability has no input lines at all, whereas a dummy of one goes on. The card's
// fields must be complete before its paint calls, which is why the secondary ID is corrected
// first.
void EntityInfoCard::PaintUserInputLines() {
    const IAbility* ability = entity->GetIAbilityPtr();
    const IAbilityDef* abilityDef = ability != nullptr ? ability->GetAbilityDef() : nullptr;
    if (!isDummy && abilityDef != nullptr && abilityDef->useCostType == UseCostType::Passive) return;
    UserInputInfoCard card;
    card.context = paintContext;
    card.alpha = alpha;
    card.userInputId = userInputId;
    card.secondaryUserInputId = secondaryUserInputId;
    // An ability that cannot cast itself has no second action to map.
    if (!isDummy && abilityDef != nullptr && !abilityDef->m_isAutoCastAvailable) card.secondaryUserInputId = -1;
    card.PaintSquadBuildStatus();
    card.PaintMappings();
}

}  // namespace Zorv
