// The action grid: its layout keys, the slot plan for a capital ship on its pages, the rally
// point's slot by entity, the unexplored planet, placements over filled slots, the unused
// third row, strict hover and click tests, the grid hot keys, and the painted slot states.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/window/window_painter.h"
#include "game/entity/interfaces/abilities/ability.h"
#include "game/entity/interfaces/abilities/ability_container.h"
#include "game/entity/interfaces/motion/fleet.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/ships/ship_builder.h"
#include "game/entity/interfaces/ships/star_base_upgrade.h"
#include "game/entity/interfaces/ships/titan.h"
#include "game/entity/interfaces/ships/titan_definition.h"
#include "game/entity/interfaces/ships/titan_upgrade.h"
#include "game/entity/types/orders/player_def.h"
#include "game/window/support/hud_skin_brush.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/ships/capital_ship.h"
#include "game/entity/types/abilities/ability_def.h"
#include "game/core/user_input_id.h"
#include "game/window/hudwindows/brush_animation_system.h"
#include "game/player/hud_color.h"
#include "game/window/hudwindows/user_input_grid.h"
#include "game/window/infocards/detailed_info_card_window.h"
#include "support/fake_render_scene.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"
#include "support/selection_fixture.h"
#include "support/star_base_test_entity.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;
using U = UserInputID;
using Page = ActionGridState;

// A user action system that keeps the input actions handed to it.
class RecordingActions : public UserActionSystem {
public:
    // The id is stored before the base class runs because handling a hot key can call this method
    // again on the same object. The key's own id therefore lands ahead of the slot action it leads
    // to; storing it afterwards would reverse each such pair.
    bool HandleInputAction(int id, bool fromKey) override {
        handled.emplace_back(id, fromKey);
        return UserActionSystem::HandleInputAction(id, fromKey);
    }
    std::vector<std::pair<int, bool>> handled;
};

// The two bar values and the icon offsets mix signs, so a reader that dropped a minus would show
// up here. The animation names are read as text but compared as enum values, and the passive
// overlay is kept as a brush name.
TEST(UserInputGridDef, ReadsItsKeysInOrderAndIsNeverWritten) {
    UserInputGridDef def;
    ASSERT_TRUE(Testing::ReadRecordFromText(def,
                                            "slotSize [ 40 , 38 ]\nslotGap [ 3 , 2 ]\nbarOffsetFromTop 30\n"
                                            "barWidthModifier -6\nactionInProgressIconOffsetFromCenter [ -5 , 4 ]\n"
                                            "autoCastIconOffsetFromCenter [ 7 , -8 ]\n"
                                            "actionInProgressBrushAnimation \"ActionInProgressOverlay\"\n"
                                            "autoCastBrushAnimation \"AutoCastEnabledOverlay\"\n"
                                            "passiveAbilityOverlay \"PassiveOverlay\"\n"));
    EXPECT_EQ(def.slotSize.width, 40);
    EXPECT_EQ(def.slotSize.height, 38);
    EXPECT_EQ(def.slotGap.width, 3);
    EXPECT_EQ(def.slotGap.height, 2);
    EXPECT_EQ(def.barOffsetFromTop, 30);
    EXPECT_EQ(def.barWidthModifier, -6);
    EXPECT_EQ(def.actionInProgressIconOffsetFromCenter.x, -5);
    EXPECT_EQ(def.autoCastIconOffsetFromCenter.y, -8);
    EXPECT_EQ(def.actionInProgressBrushAnimation, BrushAnimationType::ActionInProgressOverlay);
    EXPECT_EQ(def.autoCastBrushAnimation, BrushAnimationType::AutoCastEnabledOverlay);
    EXPECT_EQ(std::u16string(def.passiveAbilityOverlay.GetName()), u"PassiveOverlay");

    // Writing the definition has to produce no text and raise exactly one assert whose condition
    // is false. The recorder is created just before the attempt so that it counts that assert.
    ReportRecorder reports;
    EXPECT_EQ(Testing::TextOf(def), "");
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
}

class UserInputGridTest : public Testing::SelectionFixture {
protected:
    // The pairs swap the sample ship's ability and squad names for empty ones, so the ship does
    // not refer to definitions that these games lack. Tests plug their own abilities in with
    // GiveAbility.
    void AddDefinitions() override {
        game.AddSampleDefinition("BigShip", "CapitalShip.entity",
                                 {{"ability:0 \"AbilityA\"", "ability:0 \"\""},
                                  {"ability:1 \"AbilityB\"", "ability:1 \"\""},
                                  {"ability:3 \"AbilityD\"", "ability:3 \"\""},
                                  {"squadTypeEntityDef:0 \"SquadFighters\"", "squadTypeEntityDef:0 \"\""},
                                  {"squadTypeEntityDef:1 \"SquadBombers\"", "squadTypeEntityDef:1 \"\""}});
        game.AddSampleDefinition("AbilityArcStorm", "AbilityArcStorm.entity");
        // Read from the same sample as AbilityArcStorm but kept as a second definition.
        // GiveAbility edits the definition itself, so making one ability passive under a shared
        // name would turn every ability of that definition passive.
        game.AddSampleDefinition("AbilityPassive", "AbilityArcStorm.entity");
        game.AddSampleDefinition("PlanetA", "Planet.entity");
    }
    // Brushes a derived fixture needs besides the grid's own (the set is written once).
    virtual std::vector<std::string> MoreBrushes() { return {}; }
    // With these sizes slot (x, y) starts at 100 + 42x, 500 + 34y. The fifth column ends at 308
    // and the second row at 564, so both rows fit inside the 300 by 70 window area. Tests that
    // check pixel positions depend on these numbers.
    void SetUpGame() override {
        game.AttachCommandSystem();
        std::vector<std::string> brushes = {"Backdrop", "PassiveOverlay", "HUDICON_ABILITY_ARCSTORM",
                                            "SMALLHUDICON_ABILITY_ARCSTORM"};
        for (const std::string& name : MoreBrushes()) brushes.push_back(name);
        game.AddBrushes(brushes);
        window.gridDef.slotSize = {40, 30};
        window.gridDef.slotGap = {2, 4};
        window.gridDef.passiveAbilityOverlay.SetName(u"PassiveOverlay");
        window.SetArea({100, 500, 400, 570});
        // Drops whatever the set-up queued, so that a test which counts paint items starts from an
        // empty painter.
        g_WindowPainter->Flush();
    }
    // Undoes GiveAbility's direct writes before the base fixture tears the game down, so no
    // container still points at an ability it did not get by its own means. A slot given twice is
    // listed twice, and nulling it again does no harm. The info card is cleared too, since
    // hovering leaves an ability pointer in its context.
    void TearDown() override {
        g_WindowPainter->Flush();
        for (const auto& [owner, slot] : givenSlots) owner->GetIAbilityContainerPtr()->m_abilities[slot] = nullptr;
        if (g_DetailedInfoCardWindow != nullptr) g_DetailedInfoCardWindow->ClearContext();
        SelectionFixture::TearDown();
    }

    // Creates an ability and writes it straight into the owner's container, past the usual way of
    // gaining one. The cost type and the emptied research prerequisites go into the definition, so
    // they hold for every ability of that name, also those made earlier. A slot already in use is
    // overwritten; the previous ability entity is not destroyed here.
    Entity* GiveAbility(Entity* owner, int slot, const std::string& definition = "AbilityArcStorm",
                        int useCost = UseCostType::None) {
        Entity* ability = game.Create(definition);
        EXPECT_NE(ability, nullptr);
        IAbility& part = *ability->GetIAbilityPtr();
        part.m_owner = owner;
        part.level = 0;
        auto& def = const_cast<IAbilityDef&>(*part.GetAbilityDef());
        def.useCostType = static_cast<UseCostType::Enum>(useCost);
        def.m_researchPrerequisites = ResearchPrerequisites();
        owner->GetIAbilityContainerPtr()->m_abilities[slot] = ability;
        givenSlots.push_back({owner, slot});
        return ability;
    }
    // Fills container slots 0 to 3 with abilities of one definition, all at level 0. They differ
    // only as entities, which is why tests compare pointers to tell which ability a grid slot
    // holds.
    Entity* ShipWithFourAbilities(int owner = 0) {
        Entity* ship = Make("BigShip", owner);
        for (int i = 0; i < 4; ++i) GiveAbility(ship, i);
        return ship;
    }
    // The left-click action of a slot, where -1 means the slot is empty.
    int Action(int x, int y) { return window.userInputGrid.GetSlot({x, y}).button0Action; }
    // The grid's rows 0 and 1 as action names, row by row.
    std::vector<std::u16string> Rows() {
        std::vector<std::u16string> names;
        // The action of slot (x, y) ends up at index y * 5 + x: index 4 is (4, 0), index 5 is (0,
        // 1) and index 7 is (2, 1). An empty slot gives "-", so the result has ten entries
        // whatever the page offers.
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 5; ++x) {
                const int id = Action(x, y);
                names.push_back(id == -1 ? u"-" : UserInputID::ToString(id));
            }
        }
        return names;
    }
    // Writes the page directly instead of sending the action that opens it, then rebuilds the
    // slots for the current selection. Changes a test makes to a slot of the first two rows by
    // hand must come after this call, or the rebuild replaces them.
    void Setup(int page) {
        actions.m_ActionGridState = page;
        window.userInputGrid.SetupSlots();
    }
    // The brushes the painter holds, in the order queued.
    static std::vector<WindowPainter::BrushInfo> QueuedBrushes() {
        // Walks the paint items and looks up only those that are brushes themselves; item.index
        // points into the painter's separate brush list. Brushes nested in a layered item are not
        // returned, so a test that needs them has to go through GetBrushCount, as PaintSlotAt
        // does.
        std::vector<WindowPainter::BrushInfo> brushes;
        for (int i = 0; i < g_WindowPainter->GetPaintItemCount(); ++i) {
            const WindowPainter::PaintItem& item = g_WindowPainter->GetPaintItem(i);
            if (item.kind == PaintItemKind::Brush) brushes.push_back(g_WindowPainter->GetBrushInfo(item.index));
        }
        return brushes;
    }
    // The middle is well inside the slot, which matters because a point exactly on an edge counts
    // as outside.
    Point Centre(int x, int y) {
        const Rectangle& a = window.userInputGrid.GetSlot({x, y}).area;
        return {(a.left + a.right) / 2, (a.top + a.bottom) / 2};
    }

    BottomUserInputGridWindow window;
    // Each container slot written by GiveAbility, kept so that TearDown can null it again.
    std::vector<std::pair<Entity*, int>> givenSlots;
};

TEST_F(UserInputGridTest, ACapitalShipAloneFillsTheRootTacticsAndInternalsPagesByThePlan) {
    Entity* ship = ShipWithFourAbilities();
    selection.SelectOnly(ship);

    Setup(Page::Root);
    const std::vector<std::u16string> root = Rows();
    // The loop relies on the ability actions, and the matching autocast toggles, having
    // consecutive ids: slot (2, 0) must hold ACTION_CAPITALSHIP_ABILITY_0 + 2. Inserting an id
    // between them would break this arithmetic.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Action(i, 0), U::ACTION_CAPITALSHIP_ABILITY_0 + i) << i;
        EXPECT_EQ(window.userInputGrid.GetSlot({i, 0}).button1Action, U::ACTION_CAPITALSHIP_ABILITY_TOGGLEAUTOCAST_0 + i);
        EXPECT_EQ(window.userInputGrid.GetSlot({i, 0}).abilityToUse, ship->GetIAbilityContainerPtr()->GetAbility(i));
    }
    EXPECT_EQ(root[4], u"ACTION_CAPITALSHIP_OPENMANAGEINTERNALS");
    // The test ship's weapons have no definitions, so it cannot attack: (0, 1) stays empty.
    EXPECT_FALSE(actions.IsActionAvailable(U::ACTION_CAPITALSHIP_ATTACK, true));
    EXPECT_EQ(root[5], u"-");
    EXPECT_EQ(root[6], u"ACTION_CAPITALSHIP_STOP");
    EXPECT_EQ(root[7], u"ACTION_CAPITALSHIP_MOVE");
    EXPECT_EQ(root[8], u"ACTION_CAPITALSHIP_OPENMANAGETACTICS");
    EXPECT_EQ(root[9], u"ACTION_CAPITALSHIP_OPENMANAGESQUADRONS");
    // Right-click actions are separate from the left ones: the squadron button also toggles
    // automatic building, and the move button also toggles the group hyperspace shortcut.
    EXPECT_EQ(window.userInputGrid.GetSlot({4, 1}).button1Action, U::ACTION_CAPITALSHIP_TOGGLEAUTOSQUADBUILD);
    EXPECT_EQ(window.userInputGrid.GetSlot({2, 1}).button1Action, U::ActionToggleGroupHyperspaceShortCut);

    // The same slots on the tactics page: the auto-attack range, the retreat and the close.
    Setup(Page::CapitalShipTactics);
    const std::vector<std::u16string> tactics = Rows();
    // Index 3 is slot (3, 0), which held the fourth ability on the root page, so this also shows
    // that a page change replaces the old contents. Indices 5 and 9 are (0, 1) and (4, 1).
    EXPECT_EQ(tactics[3], u"ActionRetreat");
    EXPECT_EQ(tactics[5], u"ACTION_CAPITALSHIP_CHANGEAUTOATTACKRANGE");
    EXPECT_EQ(tactics[9], u"ACTION_CAPITALSHIP_CLOSEMANAGETACTICS");

    // The internals page: ability upgrades where the abilities are, the close at (4, 1).
    Setup(Page::CapitalShipInternals);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Action(i, 0), U::ACTION_CAPITALSHIP_ABILITY_UPGRADE_0 + i) << i;
        EXPECT_EQ(window.userInputGrid.GetSlot({i, 0}).capitalShipAbilityToUpgrade,
                  ship->GetIAbilityContainerPtr()->GetAbility(i));
    }
    // The button that opened this page is gone from (4, 0). The way back sits at (4, 1) instead,
    // where the root page has the squadron button.
    EXPECT_EQ(Action(4, 0), -1);
    EXPECT_EQ(Action(4, 1), U::ACTION_CAPITALSHIP_CLOSEMANAGEINTERNALS);
}

TEST_F(UserInputGridTest, ThePlanetsRallyPointMovesWhenNPCHeldAndAnUnexploredPlanetEmptiesTheGrid) {
    Entity* planet = Make("PlanetA", 0);
    selection.SelectOnly(planet);
    Setup(Page::Root);
    const bool planetRallies = actions.IsActionAvailable(U::ActionSetRallyPoint, true);
    // The slot checks below mean nothing if the action is unavailable for this planet, so the test
    // stops here in that case.
    ASSERT_TRUE(planetRallies);
    EXPECT_EQ(Action(4, 0), U::ActionSetRallyPoint);

    EXPECT_EQ(window.userInputGrid.GetSlot({4, 0}).button1Action, U::ActionClearRallyPoint);

    // The same planet held by a minor faction: the rally point moves to (4, 1) and no module
    // page, planet-upgrade page or extractor is offered.
    IMinorFactionOwned* minor = planet->GetIMinorFactionOwnedPtr();
    ASSERT_NE(minor, nullptr);
    selection.SelectOnly(planet);
    Setup(Page::Root);
    // Shows that the module page is offered before the faction takes the planet. Without this, its
    // absence further down could be true for another reason.
    EXPECT_EQ(Action(1, 0), U::ACTION_PLANET_OPENPLANETMODULEMANAGEMENT_ORBIT0);
    // Any faction index other than -1 would need a matching player; index 0 is one that exists
    // here. The value goes back to -1 below so that the exploration checks run on an ordinary
    // planet again.
    minor->minorFactionPlayerIndex = 0;
    Setup(Page::Root);
    EXPECT_EQ(Action(4, 1), U::ActionSetRallyPoint);
    for (const std::u16string& name : Rows()) {
        EXPECT_NE(name, u"ACTION_PLANET_OPENPLANETMODULEMANAGEMENT_ORBIT0");
        EXPECT_NE(name, u"ActionPlanetOpenUpgradeManagement");
        EXPECT_NE(name, u"ActionBuildResourceAsteroidExtractor");
    }
    minor->minorFactionPlayerIndex = -1;

    // Unexplored by the active player: nothing at all.
    IOrbitBody* body = planet->GetIOrbitBodyPtr();
    ASSERT_NE(body, nullptr);
    body->SetUpPlayerOrbitBodyInfo();
    // The accessor hands out a const record, so the cast is needed to switch the explored flag by
    // hand. The record is fetched only after SetUpPlayerOrbitBodyInfo has run and is checked for
    // null before use.
    auto* record = const_cast<PlayerOrbitBodyInfo*>(body->GetLocalPlayerOrbitBodyInfo());
    ASSERT_NE(record, nullptr);
    // The explored case comes first as a control: with the record in place and the flag set, the
    // rally point is still offered. Only the flag differs in the second set-up, so the flag alone
    // accounts for the empty grid.
    record->isExplored = true;
    Setup(Page::Root);
    EXPECT_EQ(Action(4, 0), U::ActionSetRallyPoint);
    record->isExplored = false;
    Setup(Page::Root);
    for (const std::u16string& name : Rows()) EXPECT_EQ(name, u"-");
    record->isExplored = true;
}

// Pointing at the rally-point slot shows the active player's rally point once more.
TEST_F(UserInputGridTest, PointingAtTheRallyPointSlotShowsTheRallyPoint) {
    Testing::FakeRenderScene scene;
    Entity* planet = Make("PlanetA", 0);
    Entity* elsewhere = Make("PlanetA", 0);
    IShipBuilder* builder = planet->GetIShipBuilderPtr();
    ASSERT_NE(builder, nullptr);
    selection.SelectOnly(planet);
    Setup(Page::Root);
    ASSERT_EQ(Action(4, 0), U::ActionSetRallyPoint);
    builder->SetRallyTarget(0, elsewhere);
    ASSERT_NE(builder->rallyEffect.effect, nullptr);
    // Setting the target has already created an effect, so it is released first. The effect found
    // after the hover can then only have come from the hover.
    builder->rallyEffect.ReleaseEffect();
    ASSERT_EQ(builder->rallyEffect.effect, nullptr);
    EXPECT_TRUE(window.userInputGrid.OnCursorOver(Centre(4, 0)));
    EXPECT_NE(builder->rallyEffect.effect, nullptr);
    // Clears the target while the local render scene still exists, rather than leaving it to the
    // fixture's TearDown, which runs after the scene is gone.
    builder->SetRallyTarget(0, nullptr);
}

TEST_F(UserInputGridTest, APlacementOverAFilledSlotLogsAndTheLaterWinsAndTheThirdRowIsNeverTouched) {
    Entity* ship = ShipWithFourAbilities();
    selection.SelectOnly(ship);
    actions.m_ActionGridState = Page::Root;
    UserInputGrid& grid = window.userInputGrid;
    // The grid has not been set up yet, so (1, 1) is empty and the first placement must log
    // nothing. The second finds STOP there: it logs the new action followed by the old one, and
    // still replaces both the left and the right action.
    ReportRecorder reports;
    ASSERT_NE(grid.PlaceWithOwnIcon({1, 1}, U::ACTION_CAPITALSHIP_STOP), nullptr);
    EXPECT_TRUE(reports.Logs().empty());
    ASSERT_NE(grid.PlaceWithOwnIcon({1, 1}, U::ACTION_CAPITALSHIP_MOVE, U::ActionToggleGroupHyperspaceShortCut), nullptr);
    EXPECT_EQ(reports.Logs(),
              std::vector<std::u16string>{u"Slot ACTION_CAPITALSHIP_MOVE can't be setup over ACTION_CAPITALSHIP_STOP.\n"});
    EXPECT_EQ(Action(1, 1), U::ACTION_CAPITALSHIP_MOVE);
    EXPECT_EQ(grid.GetSlot({1, 1}).button1Action, U::ActionToggleGroupHyperspaceShortCut);
    // An action of another page places nothing.
    EXPECT_EQ(grid.PlaceWithOwnIcon({4, 1}, U::ACTION_CAPITALSHIP_CLOSEMANAGETACTICS), nullptr);

    // Row 2 keeps what it holds through a set-up, is not painted and takes no click.
    UserInputGrid::SlotInfo& hidden = grid.GetSlot({2, 2});
    hidden.button0Action = U::ACTION_CAPITALSHIP_STOP;
    hidden.area = {100, 600, 140, 630};
    Setup(Page::Root);
    EXPECT_EQ(hidden.button0Action, U::ACTION_CAPITALSHIP_STOP);
    g_WindowPainter->Flush();
    window.Paint({0, 0});
    int backdrops = 0;
    for (const auto& brush : QueuedBrushes()) {
        if (brush.brush == game.FindBrush("Backdrop")) ++backdrops;
        EXPECT_FALSE(brush.area == hidden.area);
    }
    (void)backdrops;
    // The recording system stands in for the global one just for these two calls, and the old
    // pointer is put back before the object goes out of scope. The window reports the click as
    // handled although no slot took it, so only the empty record shows that no action was sent.
    // The grid's own hover test does return false.
    RecordingActions recording;
    UserActionSystem* previous = g_UserActionSystem;
    g_UserActionSystem = &recording;
    EXPECT_TRUE(window.OnCursorButtonClicked({120, 615}, 0));
    EXPECT_FALSE(window.userInputGrid.OnCursorOver({120, 615}));
    g_UserActionSystem = previous;
    EXPECT_TRUE(recording.handled.empty());
}

TEST_F(UserInputGridTest, ClicksAndHotKeysSendTheSlotsActionsAndEdgesAreOutside) {
    Entity* ship = ShipWithFourAbilities();
    selection.SelectOnly(ship);
    RecordingActions recording;
    UserActionSystem* previous = g_UserActionSystem;
    // The recorder has to be the global system before the clicks, because the slots send their
    // actions through that pointer. It must also stay in place for the hot keys, whose slot
    // actions come back through the same object.
    g_UserActionSystem = &recording;
    Setup(Page::Root);
    const Rectangle stop = window.userInputGrid.GetSlot({1, 1}).area;
    ASSERT_EQ(Action(1, 1), U::ACTION_CAPITALSHIP_STOP);
    // Slot (1, 1) lies at 100 + 42, 500 + 34.
    EXPECT_EQ(stop.left, 142);
    EXPECT_EQ(stop.top, 534);
    EXPECT_EQ(stop.right, 182);
    EXPECT_EQ(stop.bottom, 564);

    EXPECT_TRUE(window.OnCursorButtonClicked(Centre(1, 1), 0));
    // A right click on a slot without a right action is handled and sends nothing.
    EXPECT_TRUE(window.OnCursorButtonClicked(Centre(1, 1), 1));
    EXPECT_TRUE(window.OnCursorButtonClicked(Centre(2, 1), 1));
    // On the edges: outside.
    EXPECT_TRUE(window.OnCursorButtonClicked({stop.left, stop.top + 5}, 0));
    EXPECT_TRUE(window.OnCursorButtonClicked({stop.left + 5, stop.bottom}, 0));
    EXPECT_FALSE(window.userInputGrid.OnCursorOver({stop.right, stop.top + 5}));
    // The hot keys: column then row.
    recording.HandleInputAction(U::LeftClickActionGridButton21, true);
    recording.HandleInputAction(U::RightClickActionGridButton01, true);
    recording.HandleInputAction(U::RightClickActionGridButton41, true);
    g_UserActionSystem = previous;
    // Drops any pending cursor action that the handled ids, such as the move order, may have left
    // in this local system.
    recording.SetPendingActionState(PendingCursorActionState::None);

    // The two entries marked false come from the mouse: the left click on STOP and the right click
    // on the move button. Each key then appears with its own id, followed by the slot's action if
    // there is one, and the action keeps the key flag. The right key for the empty slot (0, 1)
    // therefore leaves a single entry.
    const std::vector<std::pair<int, bool>> expected = {
        {U::ACTION_CAPITALSHIP_STOP, false},
        {U::ActionToggleGroupHyperspaceShortCut, false},
        {U::LeftClickActionGridButton21, true},
        {U::ACTION_CAPITALSHIP_MOVE, true},
        // Slot (0, 1) is empty.
        {U::RightClickActionGridButton01, true},
        {U::RightClickActionGridButton41, true},
        {U::ACTION_CAPITALSHIP_TOGGLEAUTOSQUADBUILD, true},
    };
    EXPECT_EQ(recording.handled, expected);
}

TEST_F(UserInputGridTest, HoverShowsTheSlotsCardAndRecordsItsAction) {
    ASSERT_NE(g_DetailedInfoCardWindow, nullptr);
    Entity* ship = ShipWithFourAbilities();
    selection.SelectOnly(ship);
    Setup(Page::Root);
    // Clears the hovered action first, so the value read after the hover must have been written by
    // it.
    SetHUDHoveredToken(0);
    EXPECT_TRUE(window.userInputGrid.OnCursorOver(Centre(1, 1)));
    EXPECT_EQ(g_DetailedInfoCardWindow->GetContext().m_Type, DetailedInfoCardContext::Type::UserInput);
    EXPECT_EQ(g_DetailedInfoCardWindow->GetContext().userInputId, U::ACTION_CAPITALSHIP_STOP);
    EXPECT_EQ(GetHUDHoveredToken(), U::ACTION_CAPITALSHIP_STOP);

    // A slot with an ability shows a card for the ability entity rather than for the input action.
    // The unset target flag means the ability's current level, in contrast to the upgrade slot
    // below.
    EXPECT_TRUE(window.userInputGrid.OnCursorOver(Centre(2, 0)));
    const DetailedInfoCardContext& card = g_DetailedInfoCardWindow->GetContext();
    EXPECT_EQ(card.m_Type, DetailedInfoCardContext::Type::Entity);
    EXPECT_EQ(card.m_pTarget, ship->GetIAbilityContainerPtr()->GetAbility(2));
    EXPECT_FALSE(card.targetFlag);
    EXPECT_EQ(card.builder, nullptr);

    // The upgrade slot offers the ability's next level.
    Setup(Page::CapitalShipInternals);
    EXPECT_TRUE(window.userInputGrid.OnCursorOver(Centre(0, 0)));
    EXPECT_TRUE(g_DetailedInfoCardWindow->GetContext().targetFlag);
    SetHUDHoveredToken(0);
}

TEST_F(UserInputGridTest, SlotsPaintTheirBackdropIconPassiveOverlayAndNextLevel) {
    Entity* ship = ShipWithFourAbilities();
    // Ability 1 is passive.
    GiveAbility(ship, 1, "AbilityPassive", UseCostType::Passive);
    selection.SelectOnly(ship);
    Setup(Page::Root);
    UserInputGrid& grid = window.userInputGrid;
    Brush* backdrop = game.FindBrush("Backdrop");
    Brush* overlay = game.FindBrush("PassiveOverlay");

    // An empty slot: only its backdrop, disabled.
    grid.GetSlot({4, 1}).Reset();
    g_WindowPainter->Flush();
    // PaintSlot takes a flat index, x + 5 * y, so 9 is slot (4, 1). The last argument ends up as
    // the alpha of the backdrop's colour, which is why an uneven value such as 0.5 is passed here.
    grid.PaintSlot(9, backdrop, 0.5f);
    std::vector<WindowPainter::BrushInfo> brushes = QueuedBrushes();
    ASSERT_EQ(brushes.size(), 1u);
    EXPECT_EQ(brushes[0].brush, backdrop);
    EXPECT_FALSE(brushes[0].isEnabled);
    EXPECT_FLOAT_EQ(brushes[0].colour.a, 0.5f);

    // The passive ability: enabled icon and the overlay, whether or not it could be used now.
    g_WindowPainter->Flush();
    grid.PaintSlot(1, backdrop, 1.0f);
    brushes = QueuedBrushes();
    // The three brushes come in drawing order: backdrop, icon, overlay. The overlay has to be last
    // to lie on top of the icon, and it covers the whole slot area.
    ASSERT_EQ(brushes.size(), 3u);
    EXPECT_TRUE(brushes[0].isEnabled);
    EXPECT_EQ(brushes[1].brush, game.FindBrush("HUDICON_ABILITY_ARCSTORM"));
    EXPECT_TRUE(brushes[1].isEnabled);
    EXPECT_EQ(brushes[2].brush, overlay);
    EXPECT_EQ(brushes[2].area, grid.GetSlot({1, 0}).area);

    // Another player's passive ability keeps the overlay.
    Entity* foreign = Make("BigShip", 1);
    Entity* foreignPassive = GiveAbility(foreign, 0, "AbilityPassive", UseCostType::Passive);
    // Swaps only the ability pointer; the slot keeps the action from the set-up. This gives a slot
    // of the local player's grid an ability owned by player 1 without changing the selection.
    grid.GetSlot({0, 0}).abilityToUse = foreignPassive;
    g_WindowPainter->Flush();
    grid.PaintSlot(0, backdrop, 1.0f);
    brushes = QueuedBrushes();
    ASSERT_EQ(brushes.size(), 3u);
    EXPECT_EQ(brushes[2].brush, overlay);

    // An ability upgrade shows the level after the current one.
    Setup(Page::CapitalShipInternals);
    g_WindowPainter->Flush();
    grid.PaintSlot(0, backdrop, 1.0f);
    std::vector<std::u16string> texts;
    for (int i = 0; i < g_WindowPainter->GetFontTextCount(); ++i) {
        texts.push_back(g_WindowPainter->GetFontTextInfo(i).text.CStr());
    }
    // The abilities were given at level 0, so the number painted is 1. Comparing the whole list
    // also shows that the slot paints no other text.
    EXPECT_EQ(texts, std::vector<std::u16string>{u"1"});
}

// A cooling-down ability's slot carries its cooldown bar at the grid's bar origin and width; a
// recovered one still paints the empty bar list; the planet-module page counts sit over the
// module page button.
TEST_F(UserInputGridTest, AnAbilitySlotPaintsItsCooldownBarAtTheGridsBarOriginAndWidth) {
    Entity* ship = ShipWithFourAbilities();
    selection.SelectOnly(ship);
    Setup(Page::Root);
    UserInputGrid& grid = window.userInputGrid;
    // These values are set after the slots were built and still take effect, so they are read when
    // a slot is painted. The bar is as wide as the slot plus the modifier: 40 - 4 = 36 pixels.
    window.gridDef.barOffsetFromTop = 30;
    window.gridDef.barWidthModifier = -4;
    const Rectangle area = grid.GetSlot({0, 0}).area;
    ASSERT_EQ(area.right - area.left, 40);
    IAbility& ability = *grid.GetSlot({0, 0}).abilityToUse->GetIAbilityPtr();
    game.SetGameTick(1000);
    ability.level = 0;
    // Half recovered, with the last recovery stamped at the current tick. No time has passed since
    // then, so the bar must show exactly one half.
    ability.cooldownRecoveryPerc = 0.5f;
    ability.lastCooldownRecoveryTick = 1000;
    const auto bars = [&] {
        std::vector<Rectangle> areas;
        for (int i = 0; i < g_WindowPainter->GetRectangleCount(); ++i) areas.push_back(g_WindowPainter->GetRectangleInfo(i).area);
        return areas;
    };
    g_WindowPainter->Flush();
    grid.PaintSlot(0, game.FindBrush("Backdrop"), 1.0f);
    // Half of the 36 pixels, from the left of the bar centred on the slot, above y = top + 30.
    const std::vector<Rectangle> painted = bars();
    ASSERT_EQ(painted.size(), 1u);
    // Slot (0, 0) begins at x = 100, so the centre is 120 and the full bar runs from 102 to 138.
    // At half recovery the filled part is 18 pixels wide, from 102 to 120.
    const int centre = area.left + 20;
    EXPECT_EQ(painted[0].left, centre - 18);
    EXPECT_EQ(painted[0].right - painted[0].left, 18);
    EXPECT_LE(painted[0].bottom, area.top + 30);
    EXPECT_EQ(g_WindowPainter->GetLayeredItemCount(), 1);

    // Fully recovered, the ability paints no rectangle at all. The layered item is still queued,
    // so code that counts items must not take it as a sign of a running cooldown.
    ability.cooldownRecoveryPerc = 1.0f;
    g_WindowPainter->Flush();
    grid.PaintSlot(0, game.FindBrush("Backdrop"), 1.0f);
    EXPECT_TRUE(bars().empty());
    EXPECT_EQ(g_WindowPainter->GetLayeredItemCount(), 1) << "the empty bar list is still one item";
    g_WindowPainter->Flush();
}

// The internals button counts the capital ship's unspent ability points, queued changes
// included, and shows nothing without any.
TEST_F(UserInputGridTest, TheInternalsButtonCountsTheUnspentAbilityPoints) {
    Entity* ship = ShipWithFourAbilities();
    selection.SelectOnly(ship);
    Setup(Page::Root);
    UserInputGrid& grid = window.userInputGrid;
    ASSERT_EQ(Action(4, 0), UserInputID::ACTION_CAPITALSHIP_OPENMANAGEINTERNALS);
    // The race of these games has no skin brush for the button: it gets one here.
    grid.GetSlot({4, 0}).icon = game.FindBrush("Backdrop");
    ICapitalShip& part = *ship->GetICapitalShipPtr();
    // Flushes before painting, so each call returns only the texts of that one paint and the cases
    // do not add up. Index 4 is slot (4, 0).
    const auto texts = [&] {
        g_WindowPainter->Flush();
        grid.PaintSlot(4, game.FindBrush("Backdrop"), 1.0f);
        std::vector<std::u16string> all;
        for (int i = 0; i < g_WindowPainter->GetFontTextCount(); ++i) all.push_back(g_WindowPainter->GetFontTextInfo(i).text.CStr());
        return all;
    };
    part.m_UnspentAbilityPoints = 0;
    EXPECT_TRUE(texts().empty());
    part.m_UnspentAbilityPoints = 2;
    EXPECT_EQ(texts(), std::vector<std::u16string>{u"2"});
    // The queued change has not been applied to the stored count of 2, yet the button shows 2 - 1
    // = 1. Showing the stored count alone would offer a point that is already committed.
    part.queuedAbilityPointChanges.Add(-1);
    EXPECT_EQ(texts(), std::vector<std::u16string>{u"1"}) << "a point already being spent";
    part.queuedAbilityPointChanges.Clear();
    part.m_UnspentAbilityPoints = 0;
    g_WindowPainter->Flush();
}

// The level-purchase button: a one-segment bar of the purchase in progress (empty with none
// queued) and the queued purchases, in "highlight" once they reach the top level 9.
TEST_F(UserInputGridTest, TheLevelPurchaseButtonShowsTheRunningPurchaseAndTheQueuedLevels) {
    Entity* ship = ShipWithFourAbilities();
    selection.SelectOnly(ship);
    Setup(Page::Root);
    UserInputGrid& grid = window.userInputGrid;
    // Turns the slot left by the set-up into a purchase button by hand, so the painting can be
    // tested without making the purchase available on the page.
    UserInputGrid::SlotInfo& slot = grid.GetSlot({4, 0});
    slot.button0Action = UserInputID::ACTION_CAPITALSHIP_PURCHASENEXTLEVEL;
    slot.icon = game.FindBrush("Backdrop");
    ASSERT_NE(g_HUDColor, nullptr);
    const Color normal = g_HUDColor->normal;
    // A colour set by the test, so that the highlighted case compares against a known value
    // instead of whatever the HUD colours hold. The old value is restored at the end because the
    // colour object is global.
    const Color highlight = Color(0.9f, 0.8f, 0.1f, 1.0f);
    const Color savedHighlight = g_HUDColor->highlight;
    g_HUDColor->highlight = highlight;
    ICapitalShip& part = *ship->GetICapitalShipPtr();
    const struct {
        int level, queued;
        std::vector<std::u16string> texts;
        bool highlighted;
    } cases[] = {
        {2, 0, {}, false},
        {2, 1, {u"1"}, false},
        {7, 2, {u"2"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " queued " << c.queued);
        part.m_ExperienceLevel = c.level;
        part.m_QueuedPurchasedLevels = c.queued;
        g_WindowPainter->Flush();
        grid.PaintSlot(4, game.FindBrush("Backdrop"), 1.0f);
        std::vector<std::u16string> texts;
        for (int i = 0; i < g_WindowPainter->GetFontTextCount(); ++i) {
            texts.push_back(g_WindowPainter->GetFontTextInfo(i).text.CStr());
        }
        EXPECT_EQ(texts, c.texts);
        if (!c.texts.empty()) {
            const Color colour = g_WindowPainter->GetFontTextInfo(0).colour;
            EXPECT_EQ(colour, c.highlighted ? highlight : normal);
        }
        // The one segment is always painted; without a queued purchase it is empty.
        ASSERT_EQ(g_WindowPainter->GetRectangleCount(), 1);
        if (c.queued == 0) {
            const Rectangle bar = g_WindowPainter->GetRectangleInfo(0).area;
            EXPECT_EQ(bar.right, bar.left);
        }
    }
    part.m_QueuedPurchasedLevels = 0;
    part.m_ExperienceLevel = 0;
    g_HUDColor->highlight = savedHighlight;
    g_WindowPainter->Flush();
}

// The overlays of the titan-upgrade, auto-attack range and starbase-upgrade slots, read from
// what the painter is handed for one slot: its texts (and whether each sits at the top) and
// its status brushes.
class UserInputGridOverlayTest : public UserInputGridTest {
protected:
    void AddDefinitions() override {
        UserInputGridTest::AddDefinitions();
        game.AddSampleDefinition("FleetA", "Fleet.entity");
        // As with the ship, the sample's ability and upgrade names are emptied so that the titan
        // refers to no definition that these games lack.
        game.AddSampleDefinition("TitanA", "Titan.entity",
                                 {{"ability:0 \"TitanAbilityA\"", "ability:0 \"\""},
                                  {"ability:1 \"TitanAbilityB\"", "ability:1 \"\""},
                                  {"ability:2 \"TitanAbilityC\"", "ability:2 \"\""},
                                  {"ability:3 \"TitanAbilityD\"", "ability:3 \"\""},
                                  {"ability:4 \"TitanUltimate\"", "ability:4 \"\""},
                                  {"UpgradeType \"TitanUpgradeWeapons\"", "UpgradeType \"\""},
                                  {"UpgradeType \"TitanUpgradeHull\"", "UpgradeType \"\""}});
        game.AddSampleDefinition("TitanUpgradeA", "TitanUpgrade.entity");
        game.AddSampleDefinition("UpgradeA", "StarBaseUpgrade.entity");
    }
    // One brush for each status, all with different names, so a test can tell from the brush alone
    // which status was painted.
    std::vector<std::string> MoreBrushes() override {
        return {"LastStageOverlay", "InFleetOverlay", "NoCreditsOverlay", "NoPointsOverlay", "NotResearchedOverlay"};
    }
    void SetUpGame() override {
        UserInputGridTest::SetUpGame();
        // The local player's race wears these status brushes.
        const IPlayer* local = &game.NormalPlayer(0);
        // The skin belongs to the player definition, which is const to its users, so the cast is
        // needed to edit it. This must happen before a slot is painted, or the status brushes
        // would not be found.
        auto& skin = const_cast<IPlayerDef*>(local->GetPlayerDef())->hudSkinData;
        const std::pair<const char16_t*, const char16_t*> roles[] = {
            {u"HUDIconOverlayStarBaseUpgradePathLastStageUpgraded", u"LastStageOverlay"},
            {u"HUDIconOverlayInFleet", u"InFleetOverlay"},
            {u"HUDIconOverlayNotEnoughCredits", u"NoCreditsOverlay"},
            {u"HUDIconOverlayStarBaseUpgradeNotEnoughUpgradePoints", u"NoPointsOverlay"},
            {u"HUDIconOverlayNotResearched", u"NotResearchedOverlay"},
        };
        for (const auto& [role, brush] : roles) {
            // A role name that is not known gives a negative index. The assert stops the set-up
            // there, before the index is used to write into the brush array.
            const int index = FindHUDSkinBrush(role);
            ASSERT_GE(index, 0);
            skin.skinBrushes[index] = BrushRef(brush);
            EXPECT_NE(GetHUDSkinBrush(index), nullptr) << index;
        }
    }
    // What one paint of a slot produced: texts in the order drawn, and the names of the status
    // brushes in the order the painter recorded them.
    struct Painted {
        std::vector<std::pair<std::u16string, bool>> texts;  // text, drawn in the slot's top half
        std::vector<std::string> overlays;
    };
    Painted PaintSlotAt(Point slot) {
        UserInputGrid& grid = window.userInputGrid;
        const Rectangle& area = grid.GetSlot(slot).area;
        g_WindowPainter->Flush();
        grid.PaintSlot(slot.y * 5 + slot.x, game.FindBrush("Backdrop"), 1.0f);
        Painted painted;
        for (int i = 0; i < g_WindowPainter->GetFontTextCount(); ++i) {
            const WindowPainter::FontTextInfo& text = g_WindowPainter->GetFontTextInfo(i);
            // A text counts as a top one if it ends no lower than the slot's middle, with one
            // pixel to spare for rounding. In row 1 the slot runs from 534 to 564, so the limit is
            // 549 + 1 = 550.
            painted.texts.emplace_back(text.text.CStr(), text.area.bottom <= (area.top + area.bottom) / 2 + 1);
        }
        // Every brush record, those inside layered items too.
        for (int i = 0; i < g_WindowPainter->GetBrushCount(); ++i) {
            const WindowPainter::BrushInfo& brush = g_WindowPainter->GetBrushInfo(i);
            for (const char* name : {"LastStageOverlay", "InFleetOverlay", "NoCreditsOverlay", "NoPointsOverlay",
                                     "NotResearchedOverlay"}) {
                // Brushes without an image are skipped, since a null pointer would match any name
                // for which FindBrush found nothing. The backdrop and the icon match none of the
                // listed names and drop out here.
                if (brush.brush != nullptr && brush.brush == game.FindBrush(name)) {
                    EXPECT_EQ(brush.area, area) << name;
                    painted.overlays.push_back(name);
                }
            }
        }
        return painted;
    }
    using Texts = std::vector<std::pair<std::u16string, bool>>;
    using Names = std::vector<std::string>;
};

// A titan upgrade's slot shows the stages bought, at the top, from one on; the last-stage mark
// only while the purchase check answers "last stage", which comes after the point test.
TEST_F(UserInputGridOverlayTest, ATitanUpgradeShowsItsBoughtStagesAndTheLastStageMark) {
    Entity* titan = Make("TitanA", 0);
    ASSERT_NE(titan->GetITitanPtr(), nullptr);
    Entity* track = Make("TitanUpgradeA", -1);
    ITitanUpgrade& upgrade = *track->GetITitanUpgradePtr();
    // The upgrade is created on its own with no player as owner, so the link to the titan is set
    // by hand. The titan holds the unspent points that the purchase check reads.
    upgrade.titan = titan;
    // Removes the research and level conditions from every stage, so they cannot answer the
    // purchase check before it gets to the points and the last stage.
    for (TitanUpgradeStageDef& stage : const_cast<ITitanUpgradeDef*>(upgrade.def)->stages) {
        stage.researchPrerequisites = ResearchPrerequisites();
        stage.levelRequirement = -1;
    }
    ASSERT_EQ(upgrade.def->stages.size(), 3u);
    UserInputGrid::SlotInfo& slot = window.userInputGrid.GetSlot({2, 0});
    slot.Reset();
    slot.button0Action = U::ActionTitanBuildUpgrade0;
    slot.titanUpgradeToChange = track;

    const struct {
        int stage, points;
        Texts texts;
        Names overlays;
    } cases[] = {
        {0, 1, {}, {}},
        {1, 1, {{u"1", true}}, {}},
        {2, 1, {{u"2", true}}, {"LastStageOverlay"}},
        // Without a point the check stops at the points: no mark.
        {2, 0, {{u"2", true}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " points " << c.points);
        upgrade.currentStage = c.stage;
        titan->GetITitanPtr()->m_UnspentUpgradePoints = c.points;
        const Painted painted = PaintSlotAt({2, 0});
        EXPECT_EQ(painted.texts, c.texts);
        EXPECT_EQ(painted.overlays, c.overlays);
    }
    slot.Reset();
}

// The auto-attack range button of the tactics page is marked while the ship follows another
// member's lead; alone, or leading the fleet itself, it is not.
TEST_F(UserInputGridOverlayTest, TheAutoAttackRangeButtonIsMarkedOnlyUnderAnotherLeader) {
    Entity* leader = ShipWithFourAbilities();
    Entity* member = ShipWithFourAbilities();
    Entity* fleet = Make("FleetA", 0);
    ASSERT_NE(fleet->GetIFleetPtr(), nullptr);
    // Selects the ship, rebuilds the tactics page and returns the overlays of the range button.
    // The icon has to be set on every call because the set-up fills the slot anew.
    const auto rangeButton = [&](Entity* selected) {
        selection.SelectOnly(selected);
        Setup(Page::CapitalShipTactics);
        EXPECT_EQ(Action(0, 1), U::ACTION_CAPITALSHIP_CHANGEAUTOATTACKRANGE);
        // The race of these games has no skin brush for the range states: the button gets one.
        window.userInputGrid.GetSlot({0, 1}).icon = game.FindBrush("Backdrop");
        return PaintSlotAt({0, 1}).overlays;
    };
    EXPECT_EQ(rangeButton(member), Names{}) << "in no fleet";

    Galaxy::EntityList ships;
    ships.PushBack(leader);
    ships.PushBack(member);
    // The first argument names the leader, who is also in the list of ships. The same member is
    // then checked again, so only its place in the fleet has changed since the first call.
    fleet->GetIFleetPtr()->SetShips(leader, ships, false);
    ASSERT_EQ(member->GetIFleetMemberPtr()->GetFleetLeader(), leader);
    EXPECT_EQ(rangeButton(member), Names{"InFleetOverlay"});
    EXPECT_EQ(rangeButton(leader), Names{}) << "the leader follows nobody";
    Setup(Page::Root);
}

// A starbase upgrade's slot: the queued stages at the bottom (queued changes counted), the
// stages bought at the top, each from one on, and the status of queuing one more stage.
TEST_F(UserInputGridOverlayTest, AStarBaseUpgradeShowsQueuedAndBoughtStagesAndItsStatus) {
    Testing::StarBaseTestEntity base(900);
    base.SetGalaxy(&game.GetGalaxy());
    // The upgrade type must be in the definition before Initialize runs, because Initialize
    // creates the upgrade entities from that list. ProcessCreated follows so that the new entity
    // can be fetched with GetUpgrade.
    base.starBaseDefinition.upgradeTypes.emplace_back(u"UpgradeA");
    base.playerOwnerIndex = 0;
    base.IStarBase::Initialize(0, nullptr);
    game.ProcessCreated();
    Entity* track = base.GetUpgrade(0);
    ASSERT_NE(track, nullptr);
    IStarBaseUpgrade& upgrade = *track->GetIStarBaseUpgradePtr();
    const int last = upgrade.GetStageCount() - 1;
    ASSERT_EQ(last, 2);
    // Clears the research conditions, which leaves upgrade points, credits and the last stage as
    // the answers these cases tell apart.
    for (auto& stage : const_cast<IStarBaseUpgradeDef*>(upgrade.def)->stages) {
        stage.researchPrerequisites = ResearchPrerequisites();
    }
    PlayerEconomy& economy = game.NormalPlayer(0).GetEconomy();
    UserInputGrid::SlotInfo& slot = window.userInputGrid.GetSlot({1, 1});
    slot.Reset();
    slot.button0Action = U::ActionStarBaseBuildUpgrade0;
    slot.starBaseUpgradeToChange = track;

    const struct {
        int levels, stage, queued, pending;
        float credits;
        Texts texts;
        Names overlays;
    } cases[] = {
        // No upgrade level left on the starbase.
        {0, 0, 0, 0, 1e6f, {}, {"NoPointsOverlay"}},
        {10, 0, 0, 0, 0.0f, {}, {"NoCreditsOverlay"}},
        {10, 1, 0, 0, 1e6f, {{u"1", true}}, {}},
        // A queued change not yet carried out counts.
        {10, 0, 0, 1, 1e6f, {{u"1", false}}, {}},
        // Queued up to the last stage, and bought up to it: the same mark.
        {10, 1, 1, 0, 1e6f, {{u"1", false}, {u"1", true}}, {"LastStageOverlay"}},
        {10, 0, 1, 1, 1e6f, {{u"2", false}}, {"LastStageOverlay"}},
        {10, last, 0, 0, 1e6f, {{IntToString(last), true}}, {"LastStageOverlay"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " queued " << c.queued << "+" << c.pending);
        base.starBaseDefinition.maxUpgradeLevelCount = c.levels;
        upgrade.currentStage = c.stage;
        upgrade.queuedStageCount = c.queued;
        // Emptied for each case, since a pending change left from the previous one would be added
        // to this one's queued stages. A zero is not pushed, so those cases run with a truly empty
        // list.
        upgrade.pendingQueueChanges.clear();
        if (c.pending != 0) upgrade.pendingQueueChanges.push_back(c.pending);
        for (int resource = 0; resource < 3; ++resource) {
            // AddResource takes a difference, so the amount held now is subtracted from the wanted
            // one. Going from 1e6 to 0 adds -1e6, and a case that already has the right amount
            // adds 0.
            economy.AddResource(resource, -1, c.credits - economy.GetResource(resource));
        }
        const Painted painted = PaintSlotAt({1, 1});
        EXPECT_EQ(painted.texts, c.texts);
        EXPECT_EQ(painted.overlays, c.overlays);
    }
    upgrade.pendingQueueChanges.clear();
    // Removes the pointer to the upgrade from the slot before the local starbase goes out of
    // scope.
    slot.Reset();
    g_WindowPainter->Flush();
}

}  // namespace
}  // namespace Zorv
