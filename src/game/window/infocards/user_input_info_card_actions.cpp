// The state lines of the user-input card that read the selected ship, planet or starbase, the
// active player's research and the squad icons of the action grid.
#include "engine/debug/assert.h"
#include "engine/string/string_system.h"
#include "game/core/game_session.h"
#include "game/entity/support/gameplay_constants.h"
#include "game/entity/entity.h"
#include "game/entity/entity_system.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_definition.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/orders/research_subject.h"
#include "game/entity/interfaces/orders/research_subject_definition.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/interfaces/planets/planet_module_definition.h"
#include "game/entity/interfaces/ships/capital_ship.h"
#include "game/entity/interfaces/ships/ship_builder.h"
#include "game/entity/interfaces/ships/star_base.h"
#include "game/entity/interfaces/ships/star_base_definition.h"
#include "game/entity/interfaces/ships/star_base_upgrade.h"
#include "game/entity/support/entity_enums.h"
#include "game/entity/support/planets/planet_modules.h"
#include "game/entity/support/planets/planet_upgrade.h"
#include "game/entity/support/planets/planet_upgrade_def.h"
#include "game/player/entity_group.h"
#include "game/player/player_def_entities.h"
#include "game/player/player_system.h"
#include "game/research/player_research.h"
#include "game/research/research_vocabulary.h"
#include "game/userinput/selection.h"
#include "game/userinput/user_action_system.h"
#include "game/core/user_input_id.h"
#include "game/entity/support/entity_display_name.h"
#include "game/player/hud_color.h"
#include "game/window/hudwindows/user_input_grid.h"
#include "game/window/infocards/entity_group_info_card.h"
#include "game/window/infocards/entity_info_card_text.h"
#include "game/window/infocards/info_card_paint.h"
#include "game/window/infocards/upgrade_info_cards.h"
#include "game/window/infocards/user_input_info_card.h"

namespace Zorv {

using namespace EntityInfoCardText;

namespace {

using ID = UserInputID;

// The last of the ten experience levels, counted from 0.
constexpr int kLastCapitalShipLevel = 9;

// Null before a game exists, so the helpers below test this pointer and not g_Game.
const PlayerSystem* Players() { return g_Game != nullptr ? g_Game->GetPlayerSystem() : nullptr; }

// Folds three failures into one null: no player system, no active player entity, or an entity
// without the player interface. Callers need a single test.
const IPlayer* ActivePlayer() {
    const PlayerSystem* players = Players();
    const Entity* player = players != nullptr ? players->GetActivePlayer() : nullptr;
    return player != nullptr ? player->GetIPlayerPtr() : nullptr;
}

// -1 stands for "no player system". The value is a player number, so it needs a range test before
// it indexes an array, as PaintRallyPoint does.
int ActivePlayerIndex() {
    const PlayerSystem* players = Players();
    return players != nullptr ? players->GetActivePlayerIndex() : -1;
}

// Shared by the launch-all and dock-all icons; `launch` picks which of the two icons is read from
// the same squad type.
Brush* SquadSlotIcon(int squadSlot, bool launch) {
    // Tested first because a selection without squad owners is an ordinary case and must give null
    // quietly. Past this line a missing squad type trips the assert below.
    if (g_Selection.GetEntitiesForAction(UserActionType::ManageSquads).IsEmpty()) return nullptr;
    Entity* squad = UserInputGrid::GetSelectedSquadType(squadSlot);
    ZV_ASSERT_MSG(squad != nullptr, u"squad != 0");
    // The null test is repeated after the assert so that execution which continues past it still
    // gives a null icon and does not hand null to SquadIcon.
    return squad != nullptr ? SquadIcon(squad, launch) : nullptr;
}

// "%d + " of the queued stages in "positive", else an empty text; then the stage reached and
// the last stage, in "highlight" once the last is reached.
void PaintStageLine(InfoCardPaintContext& paint, const Char* templateId, const InfoCardStringInfo& name, int current,
                    int queued, int stageCount, float alpha) {
    // Stages count from 0, so a path of 4 stages ends at 3. With current 1, queued 2 and
    // stageCount 4 the line gets "2 + ", then 1 and 3 in the normal colour. Queued stages are
    // shown beside the current stage and are not added to it.
    const int last = stageCount - 1;
    FixedString<32> queuedText;
    if (queued > 0) queuedText.Format(u"%d + ", queued);
    // One colour serves both numbers, so they change to the highlight together, and only when the
    // stage reached equals the last. Queued stages that would reach the last do not count yet.
    const Color stageColour = Hud(current == last ? &HUDColor::highlight : &HUDColor::normal, alpha);
    // With nothing queued an empty info still takes this argument's place. Dropping it would shift
    // the two stage numbers to the wrong parameters of the template.
    const InfoCardStringInfo queuedInfo =
        queued > 0 ? Value(queuedText.CStr(), Hud(&HUDColor::positive, alpha)) : InfoCardStringInfo();
    Line(paint, InfoCardStringInfo::FormatStringID(templateId, name, queuedInfo,
                                                   Value(IntToString(current), stageColour),
                                                   Value(IntToString(last), stageColour)));
}

}  // namespace

Brush* GetLaunchAllSquadsIcon(int squadSlot) { return SquadSlotIcon(squadSlot, true); }
Brush* GetDockAllSquadsIcon(int squadSlot) { return SquadSlotIcon(squadSlot, false); }

// Works in two steps: the id picks a template, a table of state texts and the current state, then
// one shared block paints them. It uses the context without a null test, so the caller must have
// set it.
void UserInputInfoCard::PaintSelectionStates() {
    // The three tables are indexed directly by the state values that UserActionSystem returns. The
    // order of the entries is therefore part of the contract: here 0 is mixed and 3 is all gravity
    // well.
    static const Char* const kRangeStates[] = {
        u"IDS_CAPITALSHIPAUTOATTACKRANGESTATE_MIXED", u"IDS_CAPITALSHIPAUTOATTACKRANGESTATE_ALLNONE",
        u"IDS_CAPITALSHIPAUTOATTACKRANGESTATE_ALLLOCALAREA", u"IDS_CAPITALSHIPAUTOATTACKRANGESTATE_ALLGRAVITYWELL"};
    static const Char* const kCohesionStates[] = {
        u"IDS_FLEETCOHESIONRANGESTATE_MIXED", u"IDS_FLEETCOHESIONRANGESTATE_ALLNONE",
        u"IDS_FLEETCOHESIONRANGESTATE_ALLNEAR", u"IDS_FLEETCOHESIONRANGESTATE_ALLFAR"};
    static const Char* const kGroupMoveStates[] = {u"IDS_GROUPMOVESTATE_NONE_GROUPED",
                                                   u"IDS_GROUPMOVESTATE_SOME_GROUPED",
                                                   u"IDS_GROUPMOVESTATE_ALL_GROUPED"};
    const Char* templateId = nullptr;
    const Char* const* states = nullptr;
    int stateCount = 0;
    // -1 lies outside each table, so a state that was not set would give no value text.
    int state = -1;
    if (userInputId == ID::ACTION_CAPITALSHIP_CHANGEAUTOATTACKRANGE) {
        templateId = u"IDS_INFOCARD_CAPITALSHIPATTACK_AUTOATTACKRANGE";
        states = kRangeStates;
        stateCount = 4;
        state = UserActionSystem::GetAutoAttackRangeState();
    } else if (userInputId == ID::ACTION_FLEET_CHANGECOHESIONRANGE) {
        templateId = u"IDS_INFOCARD_CAPITALSHIPATTACK_COHESIONRANGE";
        states = kCohesionStates;
        stateCount = 4;
        state = UserActionSystem::GetCohesionRangeState();
    } else if (userInputId == ID::ACTION_CAPITALSHIP_MOVE) {
        templateId = u"IDS_INFOCARD_CAPITALSHIPMOVE_GROUPHYPERSPACESTATUS";
        states = kGroupMoveStates;
        // This table has three entries where the other two have four. The count must follow the
        // table, since it is the only upper bound on the index below.
        stateCount = 3;
        state = UserActionSystem::GetSelectionFlagState();
    } else {
        // Other ids leave without a line and without a gap, so the call costs nothing on cards it
        // does not concern.
        return;
    }
    // A state outside the table gives an empty value instead of a read past its end. A group-move
    // state of 3, for example, fails the test against 3, and the line is painted with its label
    // only.
    const InfoCardStringInfo value = state >= 0 && state < stateCount
                                         ? Value(Text(states[state]), Hud(&HUDColor::highlight, alpha))
                                         : InfoCardStringInfo();
    Line(*context, InfoCardStringInfo::FormatStringID(templateId, value));
    InfoCard::AddCategoryGap(*context);
}

// Paints either the maximum-level line alone or the level, progress, cost and time. For the
// matching id the closing gap comes in each case, even when the selection has no capital ship.
void UserInputInfoCard::PaintCapitalShipLevel() {
    if (context == nullptr || userInputId != ID::ACTION_CAPITALSHIP_PURCHASENEXTLEVEL) return;
    const Entity* entity = g_Selection.GetActionEntity(UserActionType::CapitalShip);
    const ICapitalShip* ship = entity != nullptr ? entity->GetICapitalShipPtr() : nullptr;
    if (ship != nullptr) {
        // The level counts from 0 while the card counts from 1: level 0 is shown as 1, and level 9
        // takes the maximum branch.
        const int level = ship->GetExperienceLevel();
        if (level >= kLastCapitalShipLevel) {
            // This template takes no value, only a colour for its text. Cost and time are left out
            // because there is no next level to buy.
            Line(*context, InfoCardStringInfo::FormatStringID(u"IDS_INFOCARD_STRINGINFO_CAPITALSHIPMAXLEVELREACHED",
                                                              Hud(&HUDColor::highlight, alpha)));
        } else {
            Line(*context, InfoCardStringInfo::FormatStringID(
                               u"IDS_INFOCARD_CAPITALSHIPCURRENTLEVEL",
                               Value(IntToString(level + 1), Hud(&HUDColor::highlight, alpha))));
            InfoCard::AddCategoryGap(*context);
            // Read in the UI simulation context, like the queued stages of planets and starbases
            // on this card. The count decides whether the progress line appears and also shifts
            // the price below.
            const int queued = ship->GetQueuedPurchasedLevels(UISimulationContext::UI);
            if (queued > 0) {
                Line(*context, InfoCardStringInfo::FormatStringID(
                                   u"IDS_INFOCARD_CURRENTLYUPGRADING_STATUS",
                                   Value(Percent(ship->GetPurchaseNextLevelProgress()),
                                         Hud(&HUDColor::highlight, alpha))));
                InfoCard::AddCategoryGap(*context);
            }
            InfoCardStringInfo::CreditsAmount credits;
            // The price is that of the next purchase to be ordered, not of the one in progress. At
            // level 2 with 1 level queued it asks for index 3; with an empty queue it asks for
            // index 2.
            credits.amount = ship->GetPurchaseLevelPrice(level + queued);
            credits.isComparedWithActivePlayer = true;
            Line(*context, InfoCardStringInfo::FormatStringID(
                               u"IDS_INFOCARD_UPGRADECOST",
                               InfoCardStringInfo(InfoCardStringInfo::IconValueInfo(credits))));
            // The time is one gameplay constant, the same for each level, unlike the price. Before
            // the constants are started they must not be read, so 0 is shown.
            Line(*context, InfoCardStringInfo::FormatStringID(
                               u"IDS_INFOCARD_UPGRADETIME",
                               Value(NoDecimals(AreGameplayConstantsStarted()
                                                    ? GetGameplayConstants().capitalShipData.purchaseNextLevelTime
                                                    : 0.0f),
                                     Hud(&HUDColor::highlight, alpha))));
        }
    }
    InfoCard::AddCategoryGap(*context);
}

// The id selects four matching values: the action that finds the builder, the ship kind to ask
// about, the status that means "no factory" and the text for it. A new case has to set all four.
// The context must be set by the caller.
void UserInputInfoCard::PaintMissingFactories() {
    int actionType = -1;
    int shipKind = -1;
    // Only a starting value: each branch that goes on replaces it, and the last branch returns, so
    // Ok is not compared below.
    CanRequestShipStatus::Enum missing = CanRequestShipStatus::Ok;
    const Char* text = nullptr;
    if (userInputId == ID::ACTION_PLANET_OPENCAPITALSHIPMANAGEMENT) {
        actionType = UserActionType::BuildCapitalShip;
        shipKind = ShipKind::CapitalShip;
        missing = CanRequestShipStatus::NoCapitalShipFactories;
        text = u"IDS_INFOCARD_NEEDCAPITALSHIPFACTORIES";
    } else if (userInputId == ID::ACTION_PLANET_OPENFRIGATEMANAGEMENT0 ||
               userInputId == ID::ACTION_PLANET_OPENFRIGATEMANAGEMENT1) {
        actionType = UserActionType::BuildFrigate;
        shipKind = ShipKind::Frigate;
        missing = CanRequestShipStatus::NoFrigateFactories;
        text = u"IDS_INFOCARD_NEEDFRIGATEFACTORIES";
    } else {
        return;
    }
    const Entity* entity = g_Selection.GetActionEntity(actionType);
    const IShipBuilder* builder = entity != nullptr ? entity->GetIShipBuilderPtr() : nullptr;
    if (builder == nullptr) return;
    // Only the exact status for missing factories paints the warning. If the builder refuses for
    // another reason, or accepts, the card says nothing here and adds no gap.
    if (builder->GetFactoryStatus(shipKind, ActivePlayerIndex(), false, false) != missing) return;
    InfoCard::PaintText(*context, Text(text), Hud(&HUDColor::negative, alpha));
    InfoCard::AddCategoryGap(*context);
}

// Walks the path types in enum order, which is the order of the lines on the card. A selection
// without a planet, or a planet without upgrade data, still gets the closing gap.
void UserInputInfoCard::PaintPlanetUpgradePaths() {
    if (context == nullptr || userInputId != ID::ActionPlanetOpenUpgradeManagement) return;
    const Entity* entity = g_Selection.GetActionEntity(UserActionType::PlanetUpgrade);
    const IPlanet* planet = entity != nullptr ? entity->GetIPlanetPtr() : nullptr;
    if (planet != nullptr && planet->planetUpgrade != nullptr) {
        for (int type = 0; type < PlanetUpgradePathType::Count; ++type) {
            const PlanetUpgradePath& path = planet->planetUpgrade->GetPath(type);
            // The path name keeps the normal colour; only the two stage numbers change colour
            // inside PaintStageLine.
            PaintStageLine(*context, u"IDS_USERINPUTINFOCARD_PLANETUPGRADEPATHSTATUS",
                           Value(Text(PlanetUpgradePathType::GetStringID(type)), Hud(&HUDColor::normal, alpha)),
                           path.currentStage, path.GetQueuedStageCount(UISimulationContext::UI),
                           path.GetStageCount(), alpha);
        }
    }
    InfoCard::AddCategoryGap(*context);
}

// Two blocks: the slot maximum, then the modules the planet owns for that slot type. Each block
// adds its own gap, so an orbit without modules ends after the first one.
void UserInputInfoCard::PaintPlanetModuleSlots() {
    if (context == nullptr) return;
    // The slot type chosen here is used three times below: for the slot maximum, as the page index
    // of the owned modules, and to pick the column of the group lines.
    int slotType = -1;
    if (userInputId == ID::ACTION_PLANET_OPENPLANETMODULEMANAGEMENT_ORBIT0) {
        slotType = PlanetUpgradeModuleSlotType::Civilian;
    } else if (userInputId == ID::ACTION_PLANET_OPENPLANETMODULEMANAGEMENT_ORBIT1) {
        slotType = PlanetUpgradeModuleSlotType::Tactical;
    } else {
        return;
    }
    const Entity* entity = g_Selection.GetActionEntity(UserActionType::PlanetUpgrade);
    const IPlanet* planet = entity != nullptr ? entity->GetIPlanetPtr() : nullptr;
    // Unlike the upgrade paths above, a missing planet ends the method without a gap.
    if (planet == nullptr || planet->planetUpgrade == nullptr) return;
    const Char* slotName = slotType == PlanetUpgradeModuleSlotType::Civilian
                               ? u"IDS_PLANETUPGRADEMODULESLOTTYPE_CIVILIAN"
                               : u"IDS_PLANETUPGRADEMODULESLOTTYPE_TACTICAL";
    Line(*context, InfoCardStringInfo::FormatStringID(
                       u"IDS_USERINPUTINFOCARD_PLANETMODULEMAXSLOTCOUNT",
                       Value(Text(slotName), Hud(&HUDColor::normal, alpha)),
                       Value(NoDecimals(planet->planetUpgrade->GetMaxModuleSlotCount(slotType, false)),
                             Hud(&HUDColor::positive, alpha))));
    InfoCard::AddCategoryGap(*context);
    // The modules that take the slots, in the slot type's own column.
    if (planet->modules == nullptr || slotType >= planet->modules->modulesOwnedByPlanetOnPage.Size()) {
        return;
    }
    const auto& modules = planet->modules->modulesOwnedByPlanetOnPage[slotType];
    if (modules.IsEmpty()) return;
    // A temporary group of this page's modules lets the entity-group card paint them, so the lines
    // look like those of a selected group.
    EntityGroup group;
    group.AddEntities(modules, true);
    // The column has to match the slot type, or the lines would show the figure of the other kind
    // of slot.
    const int column = slotType == PlanetUpgradeModuleSlotType::Civilian ? EntityGroupInfoCardColumn::CivilianModuleSlots
                                                                        : EntityGroupInfoCardColumn::TacticalModuleSlots;
    PaintEntityGroupLines(*context, group, alpha, column, true, true);
    InfoCard::AddCategoryGap(*context);
}

// The overall level counts come first, then a line for each upgrade present. As with planet
// upgrade paths, the gap is added even when no starbase is found.
void UserInputInfoCard::PaintStarBaseUpgradeStages() {
    if (context == nullptr || userInputId != ID::ActionStarBaseOpenUpgradeManagement) return;
    const Entity* entity = g_Selection.GetActionEntity(UserActionType::StarBase);
    const IStarBase* starBase = entity != nullptr ? entity->GetIStarBasePtr() : nullptr;
    if (starBase != nullptr) {
        StarBaseUpgradeInfoCard::PaintUpgradeLevelCounts(entity, *context, true);
        // Goes through the fixed number of upgrade slots, not a list of the upgrades held. Slots
        // without an upgrade are skipped, so gaps between used slots are harmless.
        for (int i = 0; i < IStarBase::kMaxUpgrades; ++i) {
            const Entity* upgradeEntity = starBase->GetUpgrade(i);
            const IStarBaseUpgrade* upgrade = upgradeEntity != nullptr ? upgradeEntity->GetIStarBaseUpgradePtr() : nullptr;
            if (upgrade == nullptr) continue;
            // The name belongs to the current stage, not to the upgrade as a whole, so it can
            // change as stages are completed. Without a stage definition the name is empty and the
            // numbers are still painted.
            const StarBaseUpgradeStageDef* stage = upgrade->GetCurrentStageDef();
            PaintStageLine(*context, u"IDS_USERINPUTINFOCARD_STARBASEUPGRADESTAGESTATUS",
                           Value(stage != nullptr ? Text(stage->nameStringID.CStr()) : u"",
                                 Hud(&HUDColor::normal, alpha)),
                           upgrade->currentStage, upgrade->GetQueuedStageCount(UISimulationContext::UI),
                           upgrade->GetStageCount(), alpha);
        }
    }
    InfoCard::AddCategoryGap(*context);
}

// Combines two sources: the label comes from the player's race definition, the number from the
// research data. `field` indexes the research data, hence the range test before anything else is
// read.
void UserInputInfoCard::PaintResearchLabCount(int field) {
    const IPlayer* player = ActivePlayer();
    if (context == nullptr || player == nullptr || field < 0 || field >= PlayerResearch::kFieldCount) return;
    const FixedVector<int, 2> types = GetLabModuleTypesForResearchField(field);
    // A field without lab roles has no count to show, and types[0] below needs at least one entry.
    if (types.IsEmpty()) return;
    // The race's first module of the first lab role names the labs.
    const Char* label = u"";
    // Each step of this lookup may fail, and the label then stays empty while the count is painted
    // all the same.
    const IPlayerDef* race = player->GetPlayerDef();
    const int role = types[0];
    const EntitySystem* registry = GetRegistry();
    // The role indexes modulesByRoleType, so both ends of its range are checked.
    if (race != nullptr && registry != nullptr && role >= 0 && role < PlanetModuleRoleType::Count) {
        const auto& modules = race->entities.planetModuleInfo.modulesByRoleType[role];
        // The definition is reached through a dummy entity of the module type, not through a
        // module on the map. The labs can therefore be named while the player has built none.
        const Entity* dummy = !modules.IsEmpty() ? registry->GetDummyEntity(modules[0], ActivePlayerIndex()) : nullptr;
        const IPlanetModule* module = dummy != nullptr ? dummy->GetIPlanetModulePtr() : nullptr;
        if (module != nullptr && module->GetDefinition() != nullptr) {
            label = Text(module->GetDefinition()->nameStringID.CStr());
        }
    }
    Line(*context, InfoCardStringInfo::FormatStringID(
                       u"IDS_INFOCARD_RESEARCHLABCOUNT", Value(label, Hud(&HUDColor::normal, alpha)),
                       Value(IntToString(player->GetResearch().fieldInfos[field].builtModuleCount),
                             Hud(&HUDColor::highlight, alpha))));
}

// Paints one subject of the queue. Subjects of the ResearchUnlock field give no line, and neither
// does an entity without a research definition. Colours take their alpha from the context, so the
// card's own alpha has no effect here.
void UserInputInfoCard::PaintResearchSubjectStatus(Entity* subject, bool isCurrent) {
    const IResearchSubject* part = subject != nullptr ? subject->GetIResearchSubjectPtr() : nullptr;
    const IResearchSubjectDefinition* def = part != nullptr ? part->GetDefinition() : nullptr;
    if (context == nullptr || def == nullptr || def->m_ResearchField == ResearchField::ResearchUnlock) return;
    // Held in a local so that the pointer from c_str() stays valid until the line has been built
    // and painted.
    const std::u16string name = GetEntityDisplayName(subject);
    // Only the subject in research has progress to show; a waiting one passes an empty info in the
    // same parameter.
    const InfoCardStringInfo progress =
        isCurrent ? Value(Percent(part->GetUpgradePerc()), Hud(&HUDColor::positive, context->alpha))
                  : InfoCardStringInfo();
    Line(*context, InfoCardStringInfo::FormatStringID(u"IDS_RESEARCHINFOCARD_QUEUEDRESEARCHSUBJECTSTATUS",
                                                      Value(name.c_str(), Hud(&HUDColor::normal, context->alpha)),
                                                      progress));
}

// Handles the fields one after another, so each field's subject in research is followed directly
// by its own waiting subjects.
void UserInputInfoCard::PaintQueuedResearch() {
    if (context == nullptr || userInputId != ID::ActionOpenResearchScreen) return;
    const IPlayer* player = ActivePlayer();
    if (player == nullptr) return;
    const PlayerResearch& research = player->GetResearch();
    for (int field = 0; field < PlayerResearch::kFieldCount; ++field) {
        Entity* current = research.GetUpgradingSubject(field);
        if (current != nullptr) PaintResearchSubjectStatus(current, true);
        // The subject in research may also stand in the queue, and it already has its line. Only
        // its first entry is skipped: with A in research and a queue of A, B, A the lines are A
        // with progress, B, A. A second entry is a further order and must stay visible.
        bool currentSkipped = false;
        const auto& queue = research.GetQueue(field);
        for (Entity* subject : queue) {
            if (subject == current && !currentSkipped) {
                currentSkipped = true;
                continue;
            }
            PaintResearchSubjectStatus(subject, false);
        }
        // The gap depends on the queue alone, so fields with an empty queue add no blank space.
        if (!queue.IsEmpty()) InfoCard::AddCategoryGap(*context);
    }
}

// A selection without a ship builder paints nothing. With one, exactly one line follows, naming
// the target or saying that there is no rally point, and then the gap.
void UserInputInfoCard::PaintRallyPoint() {
    if (userInputId != ID::ActionSetRallyPoint) return;
    const Entity* entity = g_Selection.GetActionEntity(UserActionType::SetRallyPoint);
    const IShipBuilder* builder = entity != nullptr ? entity->GetIShipBuilderPtr() : nullptr;
    if (builder == nullptr) return;
    const int player = ActivePlayerIndex();
    // Rally points are held per player, so the builder is asked for the active player's own. An
    // index outside the array, such as the -1 of a missing player system, counts as no target and
    // leads to the "no rally point" line.
    const Entity* target = player >= 0 && player < IShipBuilder::kRallyPointCount
                               ? builder->GetRallyPoint(player).rallyTarget
                               : nullptr;
    if (target != nullptr) {
        const std::u16string name = GetEntityDisplayName(target);
        // The target's name is painted in the colour the HUD gives that entity. Without the HUD
        // colours a default Color is used, so the line does not depend on them.
        const Color colour = g_HUDColor != nullptr ? g_HUDColor->GetEntityDisplayColor(target, context->alpha) : Color{};
        Line(*context, InfoCardStringInfo::FormatStringID(u"IDS_INFOCARD_CURRENTRALLYPOINT",
                                                          Value(name.c_str(), colour)));
    } else {
        Line(*context, InfoCardStringInfo::FormatStringID(u"IDS_INFOCARD_NORALLYPOINT"));
    }
    InfoCard::AddCategoryGap(*context);
}

}  // namespace Zorv
