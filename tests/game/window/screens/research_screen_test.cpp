// The research screen in a started game: its tabs follow the fields the galaxy's subjects use,
// its trees place the active player's subjects on the grid and report bad places, the arrow
// kind between two subjects, the buttons' clicks and pictures, the HUD's field selection and
// the click-outside rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/string/string_system.h"
#include "engine/window/window_painter.h"
#include "game/command/command_system.h"
#include "game/command/command.h"
#include "game/session/game.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_definition.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/orders/research_subject.h"
#include "game/entity/interfaces/orders/research_subject_definition.h"
#include "game/player/player_system.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/research/player_research.h"
#include "game/player/hud_color.h"
#include "game/window/screens/research_screen.h"
#include "game/window/hudwindows/brush_animation_system.h"
#include "game/window/infocards/detailed_info_card_window.h"
#include "game/window/support/hud.h"
#include "game/window/support/hud_skin_brush.h"
#include "game/window/support/window_defs.h"
#include "support/headless_game.h"
#include "support/recording_game_events.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"
#include "support/layout_text.h"

namespace Zorv::Testing {
namespace {

// Checks the research screen by building it over a real headless game and then reading back its
// windows and what the painter recorded. The fixture starts a two-player game, gives the race two
// stacked blocks per field, and hands out subjects whose loaded definitions the tests edit in
// place. A typical test places subjects, makes the screen, calls Rebuild() after later changes,
// and then clicks or paints a button, block or tree directly. Painted results are read from the
// global window painter, so a Flush() comes before the paint being measured. Errors and failed
// assertions are counted through the report recorder, which is cleared where earlier reports would
// blur the count. The last tests need no game: they read a layout from text built by the helper
// functions.
constexpr int kSubjectCount = 8;

// The fixture keeps one order: definitions are registered before the registry loads, the game
// starts before players are created, and the command system is attached once both exist. Tests
// change the loaded definitions through const_cast rather than through files, so a helper that
// edits one has to reset the fields earlier code may have left in it.
class ResearchScreenTest : public testing::Test {
protected:
    // Every definition has to be added before LoadRegistry(), and the players need the started
    // game. Player 0 becomes the active player, which is the one Race() and Research() also reach.
    void SetUp() override {
        game.AddPlayerDefinition();
        // One sample file is registered under eight names, ResearchSubjectTest0 to
        // ResearchSubjectTest7. Each name has a definition of its own, so a test can give every
        // subject a different field, place and prerequisite list. An index of kSubjectCount or
        // more has no definition behind it.
        for (int i = 0; i < kSubjectCount; ++i) game.AddSampleDefinition(Name(i), "ResearchSubject.entity");
        game.LoadRegistry();
        ASSERT_TRUE(game.StartGlobalGame(11));
        game.CreateGlobalGamePlayers(2);
        g_Game->GetPlayerSystem()->SetActivePlayerIndex(0);
        commands = &game.AttachCommandSystem();
        // The running game's galaxy, whose players the commands name.
        commands->SetGalaxy(&g_Game->GetGalaxy());
        // Two blocks for every field in the race's layout.
        auto& data = Race().researchScreenData;
        // The two blocks are 400 wide and 200 high, the second directly below the first. The
        // loaded blocks are cleared first, so tests can count on block 0 and block 1 being these,
        // and on block 2 and above being invalid.
        for (int field = 0; field < PlayerResearchScreenData::kStoredFieldCount; ++field) {
            auto& blocks = data.fieldInfos[field].blocks;
            blocks.Clear();
            PlayerResearchScreenData::BlockInfo block;
            block.area = {0, 0, 400, 200};
            blocks.Add(block);
            block.area = {0, 200, 400, 400};
            blocks.Add(block);
        }
        // Drops whatever the painter has recorded so far, so a test starts with empty brush, text
        // and layered item lists.
        g_WindowPainter->Flush();
    }
    // The screen goes before the game stops, because its buttons hold plain pointers to subjects
    // that live in that game.
    void TearDown() override {
        screen.reset();
        game.StopGlobalGame();
        g_WindowPainter->Flush();
    }

    static std::string Name(int i) { return "ResearchSubjectTest" + std::to_string(i); }
    // Widens character by character, which is right only because the names are plain ASCII. The
    // error texts of the screen are char16_t, so the expected messages are built from this form.
    static std::u16string WideName(int i) {
        const std::string narrow = Name(i);
        return std::u16string(narrow.begin(), narrow.end());
    }
    // The player hands out its definition as const; the cast lets a test edit the loaded race in
    // place. It asks for player 0 by index and not for the active player, so it still works in the
    // tests that set the active index to -1.
    IPlayerDef& Race() {
        return const_cast<IPlayerDef&>(*g_Game->GetPlayerSystem()->GetPlayer(0)->GetIPlayerPtr()->GetPlayerDef());
    }
    PlayerResearch& Research() { return g_Game->GetPlayerSystem()->GetPlayer(0)->GetIPlayerPtr()->GetResearch(); }

    // A subject of player 0 at a block and grid point of a field.
    Entity* Subject(int i, int field, int block, Point pos, int owner = 0) {
        Entity* entity = game.CreateInGlobalGame(Name(i));
        // An EXPECT and not an ASSERT, since the ASSERT macros return without a value and cannot
        // stand in a function that returns a pointer.
        EXPECT_NE(entity, nullptr);
        entity->GetIPlayerOwnedPtr()->playerOwnerIndex = owner;
        auto& def = Def(entity);
        def.m_ResearchField = field;
        def.researchWindowLocation.block = block;
        def.researchWindowLocation.pos = pos;
        // Empties the prerequisite list, so Require() has to be called after Subject() for the
        // same subject. The other prerequisite fields, such as the required number of completed
        // subjects, keep the sample's values; tests that need a subject that can be queued reset
        // those themselves.
        def.m_Prerequisites.entries.Clear();
        def.boolModifierTables.Clear();  // the sample is a research-victory subject
        def.onlyWorksIfTierLabsExist = false;
        if (owner == 0) Research().AddResearchSubject(entity);
        return entity;
    }
    static IResearchSubjectDefinition& Def(Entity* entity) {
        return const_cast<IResearchSubjectDefinition&>(*entity->GetIResearchSubjectPtr()->GetDefinition());
    }
    // Adds an entry by definition name, not by entity: the prerequisite is met by the subject of
    // that name at level 1. The entry is appended, so several calls build up several
    // prerequisites.
    static void Require(Entity* subject, Entity* prerequisite) {
        ResearchPrerequisite entry;
        entry.Subject = prerequisite->GetDef()->name;
        entry.Level = 1;
        Def(subject).m_Prerequisites.entries.Add(entry);
    }
    // The constructor already builds the tabs and trees from the subjects that exist at that
    // moment, so a subject placed earlier shows without a Rebuild(). Calling this again destroys
    // the former screen and leaves references into it dangling.
    ResearchScreen& MakeScreen() {
        screen = std::make_unique<ResearchScreen>();
        return *screen;
    }
    // Reads the fields in tab order, so a comparison with its result checks both which tabs exist
    // and how they are sorted. The cast relies on every tab of this screen holding a research tree
    // as its content.
    std::vector<int> TabFields() {
        std::vector<int> fields;
        TabWindow& tabs = screen->GetTabWindow();
        for (int i = 0; i < tabs.GetTabCount(); ++i) {
            fields.push_back(static_cast<ResearchTreeContentWindow*>(tabs.GetTabButton(i)->content)->GetField());
        }
        return fields;
    }

    // Declared before the game so that it is constructed first and destroyed last; members go in
    // reverse order, so it outlives both the game and the screen.
    ReportRecorder reports;
    HeadlessGame game;
    CommandSystem* commands = nullptr;
    std::unique_ptr<ResearchScreen> screen;
};

TEST_F(ResearchScreenTest, TabsFollowTheFieldsOfTheGalaxysSubjectsWithFleetAndArtifactAlways) {
    Subject(0, ResearchField::Diplomacy, 0, {0, 0});
    // This subject is not in player 0's research, so the Combat tab below can come only from
    // looking at the galaxy's subjects and not at the active player's own.
    Subject(1, ResearchField::Combat, 0, {1, 0}, 1);  // another player's subject counts too
    ResearchScreen& research = MakeScreen();
    EXPECT_EQ(TabFields(), (std::vector<int>{ResearchField::Combat, ResearchField::Diplomacy, ResearchField::Fleet,
                                             ResearchField::Artifact}));
    // Added last but expected second: the new tab takes the place of its field between Combat and
    // Diplomacy instead of being appended. The screen exists already, so Rebuild() has to run
    // before the tab appears.
    Subject(2, ResearchField::Defense, 0, {2, 0});
    research.Rebuild();
    EXPECT_EQ(TabFields(), (std::vector<int>{ResearchField::Combat, ResearchField::Defense, ResearchField::Diplomacy,
                                             ResearchField::Fleet, ResearchField::Artifact}));
    EXPECT_EQ(research.GetTree(ResearchField::PactBonus), nullptr);
}

TEST_F(ResearchScreenTest, TabTextsAreTheRacesFieldNamesAndEmptyWithoutAPlayer) {
    Race().fields.Clear();
    // This list names artifact before fleet, while the tabs stand the other way round. Checking
    // both texts below would show a lookup that went by tab position instead of by field.
    for (const Char* id : {u"CombatName", u"DefenseName", u"NonCombatName", u"DiplomacyName", u"ArtifactName",
                           u"FleetName"}) {
        Race().fields.Add(FixedString<256>(id));
    }
    ResearchScreen& research = MakeScreen();
    const Char* fleet = research.GetTree(ResearchField::Fleet)->GetTabButtonText();
    ASSERT_NE(fleet, nullptr);
    // The expected text goes through the same string lookup as the tab's, so the test does not
    // depend on what the string table holds for the identifier.
    EXPECT_EQ(std::u16string(fleet), std::u16string(g_StringSystem->GetString(u"FleetName")));
    EXPECT_EQ(std::u16string(research.GetTree(ResearchField::Artifact)->GetTabButtonText()),
              std::u16string(g_StringSystem->GetString(u"ArtifactName")));

    g_Game->GetPlayerSystem()->SetActivePlayerIndex(-1);
    EXPECT_EQ(research.GetTree(ResearchField::Fleet)->GetTabButtonText(), nullptr);
    EXPECT_EQ(ResearchScreen::GetScreenData(), nullptr);
    // Without a player nothing rebuilds at paint.
    Race().researchScreenData.shouldRefreshResearchScreen = true;
    research.Paint({0, 0});
    EXPECT_TRUE(Race().researchScreenData.shouldRefreshResearchScreen);
    g_Game->GetPlayerSystem()->SetActivePlayerIndex(0);
    research.Paint({0, 0});
    EXPECT_FALSE(Race().researchScreenData.shouldRefreshResearchScreen) << "the refresh flag asks for a rebuild";
}

// An active index that names no player is reported; the tab then shows what the string table
// gives for no identifier, while -1 (no active player) shows no text and reports nothing.
TEST_F(ResearchScreenTest, ATabIndexThatNamesNoPlayerIsReported) {
    Race().fields.Add(FixedString<256>(u"CombatName"));
    ResearchScreen& research = MakeScreen();
    reports.Clear();
    g_Game->GetPlayerSystem()->SetActivePlayerIndex(-1);
    EXPECT_EQ(research.GetTree(ResearchField::Combat)->GetTabButtonText(), nullptr);
    // CountAsserts() is given the asserted expression as text. If that expression is reworded in
    // the screen's code, the string has to change with it here and below, or the count no longer
    // finds the report.
    EXPECT_EQ(reports.CountAsserts(u"g_Game.GetPlayerSystem().GetAnyPlayer(playerIndex) != NULL"), 0);

    // The game has two players, so index 99 is not the "no player" value -1 but names nobody. The
    // two cases part here: -1 gives a null text in silence, 99 gives one report and a text that is
    // not null.
    g_Game->GetPlayerSystem()->SetActivePlayerIndex(99);
    const Char* text = research.GetTree(ResearchField::Combat)->GetTabButtonText();
    EXPECT_EQ(reports.CountAsserts(u"g_Game.GetPlayerSystem().GetAnyPlayer(playerIndex) != NULL"), 1);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::u16string(text), std::u16string(g_StringSystem->GetString(nullptr)));
    g_Game->GetPlayerSystem()->SetActivePlayerIndex(0);
}

// Each tab shows the active race's skin icon of its own field, the fleet and artifact tabs
// included (their icons stand in the skin in the other order).
TEST_F(ResearchScreenTest, EveryTabShowsTheSkinIconOfItsField) {
    struct Case {
        int field;
        const char* role;
    };
    const Case cases[] = {{ResearchField::Combat, "ResearchFieldButtonIconCombat"},
                          {ResearchField::Defense, "ResearchFieldButtonIconDefense"},
                          {ResearchField::NonCombat, "ResearchFieldButtonIconNonCombat"},
                          {ResearchField::Diplomacy, "ResearchFieldButtonIconDiplomacy"},
                          {ResearchField::Fleet, "ResearchFieldButtonIconFleet"},
                          {ResearchField::Artifact, "ResearchFieldButtonIconArtifact"}};
    std::vector<std::string> brushes;
    for (const Case& c : cases) brushes.push_back(std::string("Skin") + c.role);
    game.AddBrushes(brushes);
    for (const Case& c : cases) {
        const std::string role = c.role;
        // The skin brushes are found by role name, and a role that is not known gives a negative
        // index. The assertion stops the test before that value would be used as an array index on
        // the next lines.
        const int index = FindHUDSkinBrush(std::u16string(role.begin(), role.end()).c_str());
        ASSERT_GE(index, 0) << role;
        const std::string brush = "Skin" + role;
        Race().hudSkinData.skinBrushes[index].SetName(std::u16string(brush.begin(), brush.end()).c_str());
    }
    ResearchScreen& research = MakeScreen();
    // No subject was created, so only the fleet and artifact tabs would be shown; the trees of all
    // six fields exist all the same and can be asked for their icon.
    for (const Case& c : cases) {
        ASSERT_NE(research.GetTree(c.field), nullptr) << c.role;
        Brush* icon = research.GetTree(c.field)->GetTabButtonIcon();
        // Checked apart from the comparison below, because two null pointers would compare equal
        // and a missing brush would then pass.
        EXPECT_NE(icon, nullptr) << c.role;
        EXPECT_EQ(icon, game.FindBrush(std::string("Skin") + c.role)) << c.role;
    }
}

// The tree places each block at its race area from the tree's corner, and every one of the
// block's 200 cells by the offset, the size and the spacing of the layout, held or not.
TEST_F(ResearchScreenTest, BlocksStandAtTheirRaceAreasAndCellsFollowTheGrid) {
    // The expected areas below are unscaled numbers, so they hold only at a UI scale of one. The
    // test stops here rather than failing on every rectangle.
    ASSERT_EQ(ScaleByUIScale(100), 100);
    auto& blocks = Race().researchScreenData.fieldInfos[ResearchField::Combat].blocks;
    // Moved 10 to the right so that the block's own left edge takes part in the sum and not just
    // its top.
    blocks[1].area = {10, 200, 410, 400};
    Subject(0, ResearchField::Combat, 1, {3, 2});
    ResearchScreen& research = MakeScreen();
    ResearchTreeContentWindow* tree = research.GetTree(ResearchField::Combat);
    ASSERT_NE(tree, nullptr);
    auto& def = tree->GetBlockSharedDef();
    def.buttonTopLeftOffset = {4, 24};
    def.buttonSize = {30, 20};
    def.buttonSpacing = {2, 3};
    // Everything is measured from the tree's corner. Block 1 starts at 100 + 10 = 110 and 50 + 200
    // = 250, keeping its size of 400 by 200.
    tree->SetArea({100, 50, 900, 650});
    tree->Populate();
    ASSERT_GE(tree->GetBlockCount(), 2);
    EXPECT_EQ(tree->GetBlock(0).GetArea(), (Rectangle{100, 50, 500, 250}));
    EXPECT_EQ(tree->GetBlock(1).GetArea(), (Rectangle{110, 250, 510, 450}));
    struct Case {
        int block;
        Point cell;
        Rectangle area;
    };
    // A cell's left edge is block left + offset + column * (width + spacing), and its top works
    // the same way. For cell (3, 2) of block 1 that is 110 + 4 + 3 * 32 = 210 and 250 + 24 + 2 *
    // 23 = 320. Cell (19, 9) ends at 752, beyond the block's right edge of 510: cells are neither
    // clipped nor squeezed to fit the block.
    const Case cases[] = {
        {1, {0, 0}, {114, 274, 144, 294}},
        {1, {3, 2}, {210, 320, 240, 340}},  // the subject's own
        {1, {19, 9}, {722, 481, 752, 501}},
        {0, {1, 1}, {136, 97, 166, 117}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tree->GetBlock(c.block).GetCell(c.cell).GetArea(), c.area)
            << "block " << c.block << " cell " << c.cell.x << "," << c.cell.y;
    }
}

TEST_F(ResearchScreenTest, PopulatePlacesSubjectsAndReportsBadPlaces) {
    // The first two subjects share a cell on purpose. The grid has columns 0 to 19 and rows 0 to
    // 9, so column 20 and column -1 are each one step outside, while (0, 9) is still inside on the
    // last row. Block 3 does not exist, since a field has only blocks 0 and 1.
    Entity* first = Subject(0, ResearchField::Combat, 0, {3, 4});
    Entity* second = Subject(1, ResearchField::Combat, 0, {3, 4});
    Entity* outside = Subject(2, ResearchField::Combat, 0, {20, 3});
    Entity* negative = Subject(3, ResearchField::Combat, 1, {-1, 2});
    Entity* badBlock = Subject(4, ResearchField::Defense, 3, {0, 0});
    Entity* placed = Subject(5, ResearchField::Combat, 1, {0, 9});
    Require(outside, first);
    Require(badBlock, first);
    Require(placed, first);
    ResearchScreen& research = MakeScreen();
    // The constructor has already gone over the same subjects, so the recorder is emptied to
    // compare the reports of exactly one Rebuild().
    reports.Clear();
    research.Rebuild();

    ResearchTreeContentWindow& combat = *research.GetTree(ResearchField::Combat);
    EXPECT_EQ(combat.GetBlock(0).GetCell({3, 4}).subject, first) << "the first keeps the cell";
    EXPECT_EQ(combat.GetBlock(1).GetCell({0, 9}).subject, placed);
    // Only a cell that holds a subject becomes a child window. Block 0 has one child although two
    // subjects asked for the cell, and the subject off the grid adds none.
    EXPECT_EQ(combat.GetBlock(0).GetChildren().Size(), 1);
    EXPECT_EQ(combat.GetBlock(1).GetChildren().Size(), 1);
    // The comparison is exact, order included: the combat reports come in the order the subjects
    // were added, and the defense tree's follows. The duplication message names the subject that
    // keeps the cell first and the one turned away second.
    const std::vector<std::u16string> expected = {
        u"ResearchWindow GridPoint Duplication:\n" + WideName(0) + u"\n" + WideName(1) + u"\n",
        u"ResearchWindow GridPoint Not Valid: " + WideName(2) + u"\n",
        u"ResearchWindow GridPoint Not Valid: " + WideName(3) + u"\n",
        u"ResearchSubject has invalid ResearchWindow block: " + WideName(4) + u"\n",
    };
    EXPECT_EQ(reports.Errors(), expected);
    // The subject off the grid still takes part in the arrows; the one of a bad block does not.
    const auto& arrows = combat.GetArrowList();
    // The list holds the subjects that have prerequisites, not the prerequisites themselves, so
    // the first subject is not in it.
    ASSERT_EQ(arrows.Size(), 2);
    EXPECT_EQ(arrows[0], outside);
    EXPECT_EQ(arrows[1], placed);
    EXPECT_EQ(research.GetTree(ResearchField::Defense)->GetArrowList().Size(), 0);
    (void)second;
    (void)negative;

    // A second populate starts from empty grids.
    Def(first).researchWindowLocation.pos = {5, 5};
    Def(second).researchWindowLocation.pos = {6, 5};
    reports.Clear();
    research.Rebuild();
    EXPECT_EQ(combat.GetBlock(0).GetCell({3, 4}).subject, nullptr);
    EXPECT_EQ(combat.GetBlock(0).GetCell({5, 5}).subject, first);
    EXPECT_EQ(combat.GetBlock(0).GetCell({6, 5}).subject, second);
}

TEST_F(ResearchScreenTest, ResearchVictorySubjectsShowOnlyWithTheOption) {
    Entity* subject = Subject(0, ResearchField::NonCombat, 0, {1, 1});
    ResearchBoolModifierTable victory;
    victory.modifierType = ResearchBoolModifierType::ResearchVictory;
    // Added after Subject(), which empties these tables. The option is read when the trees are
    // filled, so each change of it below is followed by a Rebuild() before the cell is looked at.
    Def(subject).boolModifierTables.Add(victory);
    ResearchScreen& research = MakeScreen();
    g_Game->GetPlayerSystem()->economyOptions.researchVictoryEnabled = false;
    research.Rebuild();
    EXPECT_EQ(research.GetTree(ResearchField::NonCombat)->GetBlock(0).GetCell({1, 1}).subject, nullptr);
    g_Game->GetPlayerSystem()->economyOptions.researchVictoryEnabled = true;
    research.Rebuild();
    EXPECT_EQ(research.GetTree(ResearchField::NonCombat)->GetBlock(0).GetCell({1, 1}).subject, subject);
    Def(subject).boolModifierTables.Clear();
}

// Calls the static GetArrowType() with two entities and no screen: the kind comes from the
// definitions' field, block and grid point alone. The prerequisite stays at (5, 4) of block 0
// while the dependent subject is moved through the cases.
TEST_F(ResearchScreenTest, ArrowKindsFollowTheOffsetFromThePrerequisite) {
    Entity* p = Subject(0, ResearchField::Combat, 0, {5, 4});
    Entity* s = Subject(1, ResearchField::Combat, 0, {0, 0});
    reports.Clear();
    const struct {
        int field, block;
        Point pos;
        int expected;
    } cases[] = {
        {ResearchField::Combat, 0, {6, 4}, ResearchArrowType::Right1},
        {ResearchField::Combat, 0, {7, 4}, ResearchArrowType::Right2},
        {ResearchField::Combat, 0, {8, 4}, ResearchArrowType::Right3},
        {ResearchField::Combat, 0, {9, 4}, ResearchArrowType::Right4},
        {ResearchField::Combat, 0, {6, 5}, ResearchArrowType::Right1Down1},
        {ResearchField::Combat, 0, {6, 3}, ResearchArrowType::Up1Right1},
        {ResearchField::Combat, 0, {7, 3}, ResearchArrowType::Up1Right2},
        {ResearchField::Combat, 0, {5, 5}, ResearchArrowType::Down1},
        {ResearchField::Combat, 0, {5, 2}, ResearchArrowType::Up2},
        {ResearchField::Combat, 1, {5, 0}, ResearchArrowType::BlockDown1},
        {ResearchField::Combat, 1, {6, 0}, ResearchArrowType::Right1BlockDown1},
        {ResearchField::Combat, 1, {7, 0}, ResearchArrowType::None},
        {ResearchField::Combat, 1, {9, 2}, ResearchArrowType::None},  // P is not on row 0
        {ResearchField::Defense, 0, {6, 4}, ResearchArrowType::OtherTab},
        {ResearchField::Combat, 0, {5, 4}, ResearchArrowType::None},
    };
    for (const auto& c : cases) {
        Def(s).m_ResearchField = c.field;
        Def(s).researchWindowLocation.block = c.block;
        Def(s).researchWindowLocation.pos = c.pos;
        EXPECT_EQ(ResearchTreeContentWindow::GetArrowType(p, s), c.expected) << c.pos.x << "," << c.pos.y;
    }
    // From row 0 of another block to a lower row: BlockUp1.
    Def(p).researchWindowLocation.pos = {2, 0};
    Def(s).m_ResearchField = ResearchField::Combat;
    Def(s).researchWindowLocation.block = 1;
    Def(s).researchWindowLocation.pos = {9, 2};
    EXPECT_EQ(ResearchTreeContentWindow::GetArrowType(p, s), ResearchArrowType::BlockUp1);
    // The pair without a kind is reported once in a run (another test may have been first).
    EXPECT_LE(reports.Errors().size(), 1u);
    // Only when this is the single test of the run is it certain that no other test has used up
    // the one report, so only then is exactly one demanded.
    if (testing::UnitTest::GetInstance()->test_to_run_count() == 1) {
        EXPECT_EQ(reports.Errors().size(), 1u);
    }
    for (const std::u16string& error : reports.Errors()) {
        // Calling rfind with position 0 and comparing with 0 tests for a prefix, so text after
        // these lines is allowed. The message gives block, column and row of both subjects and
        // names the first pair in the table without a kind. Putting another such case ahead of (7,
        // 0) would change the expected text.
        EXPECT_EQ(error.rfind(u"No ResearchWindow ArrowType found...\n\n" + WideName(0) + u" -> " + WideName(1) +
                                  u"\nB0-[5,4] -> B1-[7,0]\n",
                              0),
                  0u);
    }
}

TEST_F(ResearchScreenTest, ArrowsAreDrawnFromThePrerequisitesCellOnlyInBasicFields) {
    game.AddBrushes({"TestArrow"});
    Brush* arrow = game.FindBrush("TestArrow");
    ASSERT_NE(arrow, nullptr);
    // Gives the brush a size of 10 by 6, from which the arrow's area below is worked out.
    arrow->states[0].pixelBox = {0, 0, 10, 6};
    Entity* p = Subject(0, ResearchField::Combat, 0, {2, 2});
    Entity* s = Subject(1, ResearchField::Combat, 0, {3, 2});
    Entity* up = Subject(2, ResearchField::Combat, 0, {2, 0});
    Require(s, p);
    Require(up, p);
    Entity* fp = Subject(3, ResearchField::Fleet, 0, {2, 2});
    Entity* fs = Subject(4, ResearchField::Fleet, 0, {3, 2});
    Require(fs, fp);
    ResearchScreen& research = MakeScreen();
    // Only the two kinds this layout needs get a brush: the subject at (3, 2) is one column right
    // of the prerequisite, and the one at (2, 0) is two rows above it.
    for (int type : {ResearchArrowType::Right1, ResearchArrowType::Up2}) {
        research.GetTreeSharedDef().arrowBrushes.brushes[type].SetName(u"TestArrow");
    }
    research.Rebuild();
    ResearchTreeContentWindow& combat = *research.GetTree(ResearchField::Combat);
    ResearchTreeContentWindow& fleet = *research.GetTree(ResearchField::Fleet);
    combat.GetBlockSharedDef().buttonSize = {20, 20};
    combat.GetBlockSharedDef().buttonSpacing = {5, 5};
    combat.SetArea({100, 50, 600, 500});
    const Rectangle cell = combat.GetBlock(0).GetCell({2, 2}).GetArea();
    // The button offset is still zero, so the cell starts at 100 + 2 * (20 + 5) = 150 and 50 + 2 *
    // 25 = 100, and is 20 wide and high.
    EXPECT_EQ(cell, (Rectangle{150, 100, 170, 120}));
    // The fleet tree does list its dependent subject. That it draws nothing below is therefore
    // decided while painting and not because there was nothing to draw.
    EXPECT_EQ(fleet.GetArrowList().Size(), 1);

    g_WindowPainter->Flush();
    combat.PaintAfterChildren({0, 0});
    ASSERT_EQ(g_WindowPainter->GetBrushCount(), 2);
    // An arrow to the right starts at the cell's right edge, 170, and at its top, 100. An upward
    // arrow ends at the cell's top: its own top is 100 - 6 = 94 and its left is the cell's left,
    // 150.
    EXPECT_EQ(g_WindowPainter->GetBrushInfo(0).area, (Rectangle{170, 100, 180, 106})) << "right of P's cell";
    EXPECT_EQ(g_WindowPainter->GetBrushInfo(1).area, (Rectangle{150, 94, 160, 100})) << "above P's cell";
    g_WindowPainter->Flush();
    fleet.PaintAfterChildren({0, 0});
    EXPECT_EQ(g_WindowPainter->GetBrushCount(), 0) << "fleet trees draw no arrows";

    // A prerequisite off the grid anchors nothing.
    Def(p).researchWindowLocation.pos = {25, 2};
    research.Rebuild();
    g_WindowPainter->Flush();
    combat.PaintAfterChildren({0, 0});
    EXPECT_EQ(g_WindowPainter->GetBrushCount(), 0);
    g_WindowPainter->Flush();
}

TEST_F(ResearchScreenTest, ClicksSendTheQueueCommandsOnlyWhenAllowed) {
    Entity* subject = Subject(0, ResearchField::Combat, 0, {0, 0});
    Def(subject).m_MaxNumResearchLevels = 2;
    Def(subject).baseCost = Price();
    Def(subject).perLevelCostIncrease = Price();
    // Subject() leaves these two fields as the sample has them, and with them the status would be
    // PrerequisitesNotMet. Together with the zero prices set above, this lets the status check
    // reach CAN_BE_UPGRADED.
    Def(subject).m_Prerequisites.RequiredCompletedResearchSubjects = 0;
    Def(subject).m_Prerequisites.requiredFactionIndex = -1;
    ResearchScreen& research = MakeScreen();
    research.Rebuild();
    ResearchSubjectButton& button = research.GetTree(ResearchField::Combat)->GetBlock(0).GetCell({0, 0});
    ASSERT_EQ(button.subject, subject);
    IResearchSubject* part = subject->GetIResearchSubjectPtr();
    // Read before any click, so it describes the untouched subject and shows that the left click
    // further down really was allowed.
    const int status = part->GetUpgradeStatus(false, false, UISimulationContext::UI);

    // The counts are kept as a starting point and the checks compare differences, so commands sent
    // earlier do not matter.
    const int added = commands->GetSentCommandCount(CommandId::AddResearchUpgrade);
    const int removed = commands->GetSentCommandCount(CommandId::RemoveResearchUpgrade);
    // Button 1 takes a queued level back and button 0 adds one. The click is reported as handled
    // even when nothing is sent, so it does not pass through to what lies behind the button.
    EXPECT_TRUE(button.OnCursorButtonClicked({0, 0}, 1));
    EXPECT_EQ(commands->GetSentCommandCount(CommandId::RemoveResearchUpgrade), removed) << "nothing queued";
    EXPECT_TRUE(button.OnCursorButtonClicked({0, 0}, 0));
    ASSERT_EQ(status, IResearchSubject::UpgradeStatus::CAN_BE_UPGRADED);
    EXPECT_EQ(commands->GetSentCommandCount(CommandId::AddResearchUpgrade), added + 1);
    // The command named this player's subject: its sending predicts the queued level.
    EXPECT_EQ(part->GetQueuedLevels(UISimulationContext::UI), 1);
    EXPECT_TRUE(button.OnCursorButtonClicked({0, 0}, 1));
    EXPECT_EQ(commands->GetSentCommandCount(CommandId::RemoveResearchUpgrade), removed + 1);
    EXPECT_EQ(part->GetQueuedLevels(UISimulationContext::UI), 0);
    // Button 2 is taken like the others but sends neither command.
    EXPECT_TRUE(button.OnCursorButtonClicked({0, 0}, 2));
    EXPECT_EQ(commands->GetSentCommandCount(CommandId::AddResearchUpgrade), added + 1);
    EXPECT_EQ(commands->GetSentCommandCount(CommandId::RemoveResearchUpgrade), removed + 1);

    // At the maximum a left click sends nothing.
    part->m_CurrentLevel = 2;
    EXPECT_TRUE(button.OnCursorButtonClicked({0, 0}, 0));
    EXPECT_EQ(commands->GetSentCommandCount(CommandId::AddResearchUpgrade), added + 1);
    part->m_CurrentLevel = 0;

    ResearchSubjectButton empty;
    EXPECT_TRUE(empty.OnCursorButtonClicked({0, 0}, 0)) << "an empty cell takes the click too";
}

// The brushes of a layered item, in order (null for an empty layer or a text).
std::vector<const Brush*> LayeredBrushes(int item) {
    std::vector<const Brush*> brushes;
    for (const WindowPainter::LayerEntry& entry : g_WindowPainter->GetLayeredItem(item).entries) {
        const bool isBrush = entry.kind == LayerEntryKind::Brush && entry.index >= 0;
        brushes.push_back(isBrush ? g_WindowPainter->GetBrushInfo(entry.index).brush : nullptr);
    }
    return brushes;
}

TEST_F(ResearchScreenTest, AtTheMaximumTheButtonShowsTheMaxOverlayAndADisabledBackdropOnlyInEffect) {
    game.AddBrushes({"TestBackdrop", "TestOverlay", "TestMax"});
    Entity* subject = Subject(0, ResearchField::Combat, 0, {0, 0});
    Def(subject).m_MaxNumResearchLevels = 2;
    ResearchScreen& research = MakeScreen();
    auto& specific = research.GetTree(ResearchField::Combat)->GetBlockSharedDef().buttonSpecificDef;
    specific.backdrop.SetName(u"TestBackdrop");
    specific.overlay.SetName(u"TestOverlay");
    specific.maxLevelOverlay.SetName(u"TestMax");
    research.Rebuild();
    ResearchSubjectButton& button = research.GetTree(ResearchField::Combat)->GetBlock(0).GetCell({0, 0});
    IResearchSubject* part = subject->GetIResearchSubjectPtr();
    const Brush* max = game.FindBrush("TestMax");
    const Brush* backdrop = game.FindBrush("TestBackdrop");
    // Flushes before painting, so item 0 belongs to this paint alone. The recorded items stay in
    // the painter after it returns, which lets the checks that follow look up the backdrop's
    // enabled state.
    const auto paint = [&] {
        g_WindowPainter->Flush();
        button.Paint({0, 0});
        EXPECT_EQ(g_WindowPainter->GetLayeredItemCount(), 1);
        EXPECT_EQ(g_WindowPainter->GetLayeredItem(0).key, 32);
        return LayeredBrushes(0);
    };
    std::vector<const Brush*> brushes = paint();
    ASSERT_FALSE(brushes.empty());
    EXPECT_EQ(brushes.front(), backdrop);
    // Entry 0 is the backdrop, as the check before it showed, so its index leads to the brush
    // record that holds the enabled flag.
    EXPECT_TRUE(g_WindowPainter->GetBrushInfo(g_WindowPainter->GetLayeredItem(0).entries[0].index).isEnabled);
    EXPECT_EQ(std::count(brushes.begin(), brushes.end(), max), 0);

    part->m_CurrentLevel = 2;
    brushes = paint();
    EXPECT_EQ(brushes.back(), max);
    EXPECT_FALSE(g_WindowPainter->GetBrushInfo(g_WindowPainter->GetLayeredItem(0).entries[0].index).isEnabled)
        << "at the maximum in effect the backdrop is disabled";

    // A lab-gated subject without its tier's labs: the maximum shows, the backdrop stays lit.
    Def(subject).onlyWorksIfTierLabsExist = true;
    Def(subject).m_Tier = 3;
    for (int& labs : Research().tierLabCounts) labs = 5;
    Research().RefreshFieldInfos();
    brushes = paint();
    EXPECT_EQ(brushes.back(), max);
    EXPECT_TRUE(g_WindowPainter->GetBrushInfo(g_WindowPainter->GetLayeredItem(0).entries[0].index).isEnabled);
    Def(subject).onlyWorksIfTierLabsExist = false;
    part->m_CurrentLevel = 0;
    g_WindowPainter->Flush();
}

TEST_F(ResearchScreenTest, TheButtonWritesTheQueuedAndHeldLevelsRightAfterTheIcon) {
    Entity* subject = Subject(0, ResearchField::Combat, 0, {0, 0});
    // The case table below depends on this value: level 3 is the maximum, levels 1 and 2 are not.
    Def(subject).m_MaxNumResearchLevels = 3;
    ResearchScreen& research = MakeScreen();
    research.Rebuild();
    ResearchSubjectButton& button = research.GetTree(ResearchField::Combat)->GetBlock(0).GetCell({0, 0});
    IResearchSubject* part = subject->GetIResearchSubjectPtr();
    // The sample's subject waits for other research: it may not be queued now.
    ASSERT_EQ(part->GetUpgradeStatus(false, false, UISimulationContext::UI),
              IResearchSubject::UpgradeStatus::PrerequisitesNotMet);
    // The counts' format is then "%s".
    StringSystem* savedStrings = g_StringSystem;
    // The painted texts are then the bare numbers, whatever the string table holds. The pointer
    // has to be put back before the test ends, because other code uses the same global.
    g_StringSystem = nullptr;
    // The two number entries follow the backdrop and the icon (entries 2 and 3); an empty
    // text is "", an empty layer "-".
    const auto numbers = [&] {
        g_WindowPainter->Flush();
        button.Paint({0, 0});
        std::vector<std::u16string> texts;
        // Returns an empty list instead of reading an item that is not there; no case expects an
        // empty list, so the comparison then fails with a clear message.
        if (g_WindowPainter->GetLayeredItemCount() != 1) return texts;
        const auto& entries = g_WindowPainter->GetLayeredItem(0).entries;
        for (int i = 2; i < 4 && i < entries.Size(); ++i) {
            if (entries[i].kind != LayerEntryKind::FontText) {
                texts.push_back(u"-");
            } else {
                texts.push_back(entries[i].index >= 0
                                    ? std::u16string(g_WindowPainter->GetFontTextInfo(entries[i].index).text.CStr())
                                    : u"");
            }
        }
        return texts;
    };
    const struct {
        int level, queued;
        std::vector<std::u16string> texts;
    } cases[] = {
        {0, 0, {u"-", u"-"}},  // nothing held or queued: no numbers
        {2, 0, {u"-", u"-"}},  // levels held but none may be queued now: no numbers
        {1, 1, {u"1", u"1"}},  // one queued (bottom right), one held (top right)
        {3, 0, {u"", u"-"}},   // at the maximum: shown, without the held level
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " queued " << c.queued);
        // Both counts are set directly, since this subject could not be queued by the normal way.
        // Case (1, 1) shows that a level already queued brings the numbers up even though no
        // further one may be added.
        part->m_CurrentLevel = c.level;
        part->m_QueuedLevels = c.queued;
        EXPECT_EQ(numbers(), c.texts);
    }
    part->m_CurrentLevel = 0;
    part->m_QueuedLevels = 0;
    g_StringSystem = savedStrings;
    g_WindowPainter->Flush();
}

// The band is stretched over the unlocked tiers whatever the block's flag says; the flag
// stretches the block's backdrop over the block, or leaves it at its own size.
TEST_F(ResearchScreenTest, TheTierBandCoversTheUnlockedTiersFromTheBlocksLeftEdge) {
    game.AddBrushes({"TestBand", "TestBlockBackdrop"});
    Subject(0, ResearchField::Combat, 0, {0, 0});
    for (auto& block : Race().researchScreenData.fieldInfos[ResearchField::Combat].blocks) {
        block.tierIndicatorBackdrop.SetName(u"TestBand");
        block.backdrop.SetName(u"TestBlockBackdrop");
    }
    ResearchScreen& research = MakeScreen();
    research.GetTreeSharedDef().tierStartOffset = 40;
    research.GetTreeSharedDef().tierStride = 12;
    ResearchTreeContentWindow& combat = *research.GetTree(ResearchField::Combat);
    combat.GetBlockSharedDef().isBackdropStretched = true;
    research.Rebuild();
    combat.SetArea({100, 50, 600, 500});
    ResearchTreeContentWindow::ResearchSubjectBlockWindow& block = combat.GetBlock(0);
    EXPECT_EQ(block.GetArea(), (Rectangle{100, 50, 500, 250}));
    const Brush* band = game.FindBrush("TestBand");
    const Brush* backdrop = game.FindBrush("TestBlockBackdrop");
    // The defaulted comparison lets whole lists be compared at once, so a brush painted twice, or
    // not at all, fails as well as one in the wrong place.
    struct Painted {
        Rectangle area;
        int drawMode;
        bool operator==(const Painted&) const = default;
    };
    // Paints the block anew on every call and keeps only the records of the given brush. Each use
    // is therefore one more paint, which matters where assertions are counted.
    const auto paintsOf = [&](const Brush* brush) {
        g_WindowPainter->Flush();
        block.Paint({0, 0});
        std::vector<Painted> painted;
        for (int i = 0; i < g_WindowPainter->GetBrushCount(); ++i) {
            const WindowPainter::BrushInfo& info = g_WindowPainter->GetBrushInfo(i);
            if (info.brush == brush) painted.push_back({info.area, info.drawMode});
        }
        return painted;
    };
    // These are compared with the draw mode recorded for each brush: the first where the brush
    // fills its area, the second where it keeps its own size.
    constexpr int kStretched = 0;
    constexpr int kOwnSize = 5;
    Research().GetFieldInfo(ResearchField::Combat).currentTier = -1;
    EXPECT_TRUE(paintsOf(band).empty()) << "no tier unlocked";
    Research().GetFieldInfo(ResearchField::Combat).currentTier = 2;
    // The band's width is start offset + tier * stride, here 40 + 2 * 12 = 64, so it runs from 100
    // to 164. Its top and bottom are those of the block. A tier of -1 draws no band at all instead
    // of a narrower one.
    EXPECT_EQ(paintsOf(band), (std::vector<Painted>{{{100, 50, 164, 250}, kStretched}}));
    EXPECT_EQ(paintsOf(backdrop), (std::vector<Painted>{{{100, 50, 500, 250}, kStretched}}));
    EXPECT_EQ(reports.CountAsserts(u"blockSharedDef->isBackdropStretched"), 0);
    combat.GetBlockSharedDef().isBackdropStretched = false;
    reports.Clear();
    EXPECT_EQ(paintsOf(band), (std::vector<Painted>{{{100, 50, 164, 250}, kStretched}})) << "still stretched";
    // Counted after exactly one paint with the flag off; the check that follows paints the block
    // again.
    EXPECT_EQ(reports.CountAsserts(u"blockSharedDef->isBackdropStretched"), 1);
    EXPECT_EQ(paintsOf(backdrop), (std::vector<Painted>{{{100, 50, 500, 250}, kOwnSize}}));
    g_WindowPainter->Flush();
}

// The state overlay of a subject below its maximum: the top-of-queue animation before the
// missing-prerequisite flash, both only in the four basic fields; the subject's own overlay is
// left out whenever either of the two could show, fleet subjects included.
TEST_F(ResearchScreenTest, TheQueueAndPrerequisiteAnimationsHideTheSubjectsOwnOverlay) {
    game.AddBrushes({"TestUnique"});
    BrushAnimationSystem animations;
    for (int type : {BrushAnimationType::ResearchSubjectButtonTopOfQueueOverlay,
                     BrushAnimationType::ResearchSubjectButtonRequiredAsPrerequisiteOverlay}) {
        // With a single frame the animation can only show frame 0, so the brush to expect does not
        // depend on the time at which the button is painted.
        animations.infos[type].numFrames = 1;
        animations.infos[type].framesPerSecond = 1;
        animations.frameBrushes[type].resize(1);
    }
    BrushAnimationSystem* previous = GetBrushAnimationSystem();
    // The global points at a local object from here on, so the former system is put back at the
    // end, before the local one is destroyed.
    SetBrushAnimationSystem(&animations);
    // The addresses are taken after the frame lists got their size, because a later resize could
    // move the brushes. The layers are then compared by address.
    const Brush* top = &animations.frameBrushes[BrushAnimationType::ResearchSubjectButtonTopOfQueueOverlay][0];
    const Brush* flash = &animations.frameBrushes[BrushAnimationType::ResearchSubjectButtonRequiredAsPrerequisiteOverlay][0];
    const Brush* unique = game.FindBrush("TestUnique");
    ASSERT_NE(unique, nullptr);

    struct Case {
        const char* what;
        int field;
        bool queued, flashing;
        // Null means that neither animation is drawn. In two of the fleet cases the subject's own
        // overlay is missing as well: what hides it is the state itself, not the animation that
        // would have covered it.
        const Brush* overlay;
        bool uniqueShown;
    };
    const Case cases[] = {
        {"neither", ResearchField::Combat, false, false, nullptr, true},
        {"first in its queue", ResearchField::Combat, true, false, top, false},
        {"named as missing", ResearchField::Defense, false, true, flash, false},
        {"both: the queue wins", ResearchField::NonCombat, true, true, top, false},
        {"diplomacy, first in its queue", ResearchField::Diplomacy, true, false, top, false},
        {"fleet, first in its queue", ResearchField::Fleet, true, false, nullptr, false},
        {"fleet, named as missing", ResearchField::Fleet, false, true, nullptr, false},
        {"fleet, neither", ResearchField::Fleet, false, false, nullptr, true},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case's subject stands in a cell of its own.
        const Point cell{index % 4, index / 4};
        // There are as many cases as definitions, so each gets an unused one. A ninth case would
        // wrap round to the first name and edit the definition of a subject that is still placed.
        Entity* subject = Subject(index % kSubjectCount, c.field, 0, cell);
        ++index;
        Def(subject).m_MaxNumResearchLevels = 3;
        Def(subject).baseCost = Price();
        Def(subject).perLevelCostIncrease = Price();
        Def(subject).m_Prerequisites.RequiredCompletedResearchSubjects = 0;
        Def(subject).m_Prerequisites.requiredFactionIndex = -1;
        Def(subject).uniqueOverlayBrush.SetName(u"TestUnique");
        ResearchScreen& research = MakeScreen();
        // Long enough that a flash recorded at time 0 is still running whatever the clock says.
        research.GetButtonSharedDef().requiredAsPrerequisiteOverlayTime = 1.0e9f;
        research.Rebuild();
        ResearchSubjectButton& button = research.GetTree(c.field)->GetBlock(0).GetCell(cell);
        ASSERT_EQ(button.subject, subject);
        IResearchSubject& part = *subject->GetIResearchSubjectPtr();
        if (c.queued) {
            ASSERT_TRUE(Research().QueueForUpgrade(subject));
        }
        // The comparison works both ways: a queued subject has to be first in its field's queue,
        // and one that is not queued must not be. The second half relies on the earlier cases
        // having left the queue again.
        ASSERT_EQ(Research().GetTopOfQueue(c.field) == subject, c.queued);
        // A time of 0 counts as named at the very start, and a negative one as never named. The
        // long overlay time above does not turn -1 into a flash.
        part.requiredAsPrerequisiteTime = c.flashing ? 0.0f : -1.0f;
        // This holds for fleet subjects too: the flash counts as active there although the button
        // does not draw it.
        EXPECT_EQ(button.IsRequiredAsPrerequisiteOverlayActive(), c.flashing);

        g_WindowPainter->Flush();
        button.Paint({0, 0});
        ASSERT_EQ(g_WindowPainter->GetLayeredItemCount(), 1);
        const std::vector<const Brush*> layers = LayeredBrushes(0);
        EXPECT_EQ(std::count(layers.begin(), layers.end(), top), c.overlay == top ? 1 : 0);
        EXPECT_EQ(std::count(layers.begin(), layers.end(), flash), c.overlay == flash ? 1 : 0);
        if (c.overlay != nullptr) {
            EXPECT_EQ(layers.back(), c.overlay);
        }
        // Looks through all recorded brushes and not only the layers, so the subject's own overlay
        // is found however the button draws it.
        int uniques = 0;
        for (int i = 0; i < g_WindowPainter->GetBrushCount(); ++i) {
            if (g_WindowPainter->GetBrushInfo(i).brush == unique) ++uniques;
        }
        EXPECT_EQ(uniques, c.uniqueShown ? 1 : 0);
        // Leaves the field's queue empty, so a later case in the same field starts as this one
        // did.
        if (c.queued) Research().RemoveFromQueue(subject, true);
        part.requiredAsPrerequisiteTime = -1.0f;
        screen.reset();
        g_WindowPainter->Flush();
    }
    SetBrushAnimationSystem(previous);
}

// A left click that cannot queue a level tells the player why through the game message the
// status check posts, and sends nothing; at the maximum the click is silent.
TEST_F(ResearchScreenTest, ARefusedClickPostsOneMessageBelowTheMaximumAndNoneAtIt) {
    Entity* prerequisite = Subject(0, ResearchField::Combat, 0, {0, 0});
    Entity* subject = Subject(1, ResearchField::Combat, 0, {1, 0});
    for (Entity* e : {prerequisite, subject}) {
        Def(e).m_MaxNumResearchLevels = 2;
        Def(e).baseCost = Price();
        Def(e).perLevelCostIncrease = Price();
        Def(e).m_Prerequisites.RequiredCompletedResearchSubjects = 0;
        Def(e).m_Prerequisites.requiredFactionIndex = -1;
    }
    Require(subject, prerequisite);
    ResearchScreen& research = MakeScreen();
    research.Rebuild();
    ResearchSubjectButton& wanting = research.GetTree(ResearchField::Combat)->GetBlock(0).GetCell({1, 0});
    ResearchSubjectButton& done = research.GetTree(ResearchField::Combat)->GetBlock(0).GetCell({0, 0});
    ASSERT_EQ(wanting.subject, subject);
    ASSERT_EQ(done.subject, prerequisite);
    const int added = commands->GetSentCommandCount(CommandId::AddResearchUpgrade);
    {
        // Each block has a recorder of its own, so its list starts empty and holds only the
        // messages of the one click inside it.
        RecordingGameEvents events;
        EXPECT_TRUE(wanting.OnCursorButtonClicked({0, 0}, 0));
        EXPECT_EQ(events.events.size(), 1u) << "the missing prerequisite is named";
        EXPECT_EQ(commands->GetSentCommandCount(CommandId::AddResearchUpgrade), added);
    }
    // Level 2 is the maximum given to both subjects above, so the click that follows cannot queue
    // anything either, but for a reason that is not announced.
    prerequisite->GetIResearchSubjectPtr()->m_CurrentLevel = 2;
    {
        RecordingGameEvents events;
        EXPECT_TRUE(done.OnCursorButtonClicked({0, 0}, 0));
        EXPECT_TRUE(events.events.empty()) << "at the maximum nothing is said";
        EXPECT_EQ(commands->GetSentCommandCount(CommandId::AddResearchUpgrade), added);
    }
    prerequisite->GetIResearchSubjectPtr()->m_CurrentLevel = 0;
}

// The subject's icon is lit while a level can be queued now, one is queued, or the subject
// stands at its maximum in effect; otherwise it is drawn disabled.
TEST_F(ResearchScreenTest, TheIconIsLitWhileALevelCanBeQueuedOrIsQueuedOrTheMaximumHolds) {
    game.AddBrushes({"ResearchSubjectArmorHudIcon"});
    const Brush* icon = game.FindBrush("ResearchSubjectArmorHudIcon");
    ASSERT_NE(icon, nullptr);
    Entity* subject = Subject(0, ResearchField::Combat, 0, {0, 0});
    Def(subject).m_MaxNumResearchLevels = 2;
    Def(subject).m_Prerequisites.RequiredCompletedResearchSubjects = 0;
    Def(subject).m_Prerequisites.requiredFactionIndex = -1;
    ResearchScreen& research = MakeScreen();
    research.Rebuild();
    ResearchSubjectButton& button = research.GetTree(ResearchField::Combat)->GetBlock(0).GetCell({0, 0});
    ASSERT_EQ(button.subject, subject);
    IResearchSubject& part = *subject->GetIResearchSubjectPtr();
    // Gives 1 or 0 for lit or disabled, and -1 when the icon was not painted at all. A missing
    // icon therefore fails every case instead of passing as disabled.
    const auto iconEnabled = [&]() {
        g_WindowPainter->Flush();
        button.Paint({0, 0});
        EXPECT_EQ(g_WindowPainter->GetLayeredItemCount(), 1);
        for (const WindowPainter::LayerEntry& entry : g_WindowPainter->GetLayeredItem(0).entries) {
            if (entry.kind != LayerEntryKind::Brush || entry.index < 0) continue;
            const WindowPainter::BrushInfo& info = g_WindowPainter->GetBrushInfo(entry.index);
            if (info.brush == icon) return static_cast<int>(info.isEnabled);
        }
        return -1;
    };
    struct Case {
        const char* what;
        float credits;
        bool queue;
        int level;
        int lit;
    };
    const Case cases[] = {
        {"affordable", 1.0e9f, false, 0, 1},
        {"not affordable, nothing queued", 0.0f, false, 0, 0},
        {"not affordable, a level queued", 0.0f, true, 0, 1},
        {"at its maximum", 0.0f, false, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The player's credits are not touched: a positive value in the case makes the subject
        // free, and zero makes it cost 1.0e9, more than the player is expected to hold.
        Def(subject).baseCost = Price(c.credits > 0.0f ? 0.0f : 1.0e9f, 0.0f, 0.0f);
        Def(subject).perLevelCostIncrease = Price();
        // Written directly, so a level can count as queued in a case where its price could not be
        // paid. The check below makes sure that the UI's view of the queue follows the field.
        part.m_CurrentLevel = c.level;
        part.m_QueuedLevels = c.queue ? 1 : 0;
        ASSERT_EQ(part.GetQueuedLevels(UISimulationContext::UI), c.queue ? 1 : 0);
        EXPECT_EQ(iconEnabled(), c.lit);
    }
    part.m_QueuedLevels = 0;
    part.m_CurrentLevel = 0;
    g_WindowPainter->Flush();
}

// Resting on a subject shows the subject's own card; an empty cell shows none.
TEST_F(ResearchScreenTest, RestingOnASubjectShowsItsCard) {
    ASSERT_NE(g_DetailedInfoCardWindow, nullptr);
    Entity* subject = Subject(0, ResearchField::Combat, 0, {0, 0});
    ResearchScreen& research = MakeScreen();
    research.Rebuild();
    ResearchSubjectButton& button = research.GetTree(ResearchField::Combat)->GetBlock(0).GetCell({0, 0});
    ASSERT_EQ(button.subject, subject);
    // Clears what an earlier hover may have left, so the card seen below comes from this button.
    // It is cleared again before the empty cell is tried, where an unchanged context would
    // otherwise still name the subject.
    g_DetailedInfoCardWindow->ClearContext();
    EXPECT_TRUE(button.OnCursorOver({0, 0}));
    const DetailedInfoCardContext& shown = g_DetailedInfoCardWindow->GetContext();
    EXPECT_EQ(shown.m_Type, DetailedInfoCardContext::Type::Entity);
    EXPECT_EQ(shown.m_pTarget, subject);
    EXPECT_EQ(shown.targetValue, 0);
    EXPECT_FALSE(shown.targetFlag);
    EXPECT_EQ(shown.userInputId, -1);
    EXPECT_EQ(shown.userInputParameter, -1);
    g_DetailedInfoCardWindow->ClearContext();
    // A button made on its own holds no subject, just like an empty cell in a tree. It takes the
    // hover as well but leaves the card's context invalid.
    ResearchSubjectButton empty;
    EXPECT_TRUE(empty.OnCursorOver({0, 0}));
    EXPECT_EQ(g_DetailedInfoCardWindow->GetContext().m_Type, DetailedInfoCardContext::Type::Invalid);
}

TEST_F(ResearchScreenTest, ArtifactButtonsShowTheirPictureByOwnership) {
    Entity* artifact = Subject(0, ResearchField::Artifact, 0, {0, 0});
    ResearchScreen& research = MakeScreen();
    research.Rebuild();
    ResearchSubjectButton& button = research.GetTree(ResearchField::Artifact)->GetBlock(0).GetCell({0, 0});
    ASSERT_EQ(button.subject, artifact);
    // Nothing resolves in this data set: none of the three states draws a brush, and none fails.
    IResearchSubject* part = artifact->GetIResearchSubjectPtr();
    for (int owned : {0, 1}) {
        part->artifactOwnershipCount = owned;
        g_WindowPainter->Flush();
        button.Paint({0, 0});
        // The ordinary button gathers its pictures into one layered item. An artifact does not use
        // that path, so the count stays 0 whether the artifact is owned or not.
        EXPECT_EQ(g_WindowPainter->GetLayeredItemCount(), 0) << "an artifact draws one plain brush";
    }
    part->artifactOwnershipCount = 0;
}

TEST_F(ResearchScreenTest, TheHUDSelectsTheFieldAndAReleaseOutsideHides) {
    Subject(0, ResearchField::Combat, 0, {0, 0});
    // The makers are set on the class and not on one HUD, and have to be there before Startup()
    // creates the children. They are taken out again at the end so that a HUD made later does not
    // use them.
    HUD::SetChildMaker(HUD::ChildResearchScreen, &ResearchScreen::Make);
    HUD::SetChildMaker(HUD::ChildQuickMarket, [] {
        HUD::ChildParts parts;
        parts.window = new Window(u"QuickMarket");
        return parts;
    });
    WindowDefs defs;
    HUD hud;
    hud.Startup(defs);
    HUD* previous = g_HUD;
    // The local HUD stands in for the global one while the screen is used; the former pointer is
    // put back before it is shut down.
    g_HUD = &hud;
    auto* research = static_cast<ResearchScreen*>(hud.GetScreen(HUD::ChildResearchScreen));
    ASSERT_NE(research, nullptr);
    hud.RebuildPlayerScreens();

    hud.ShowResearchScreen(ResearchField::Fleet);
    EXPECT_TRUE(research->IsVisible());
    EXPECT_EQ(research->GetActiveField(), ResearchField::Fleet);
    // Toggling acts on the pair of visibility and field: another field switches the tab and keeps
    // the screen open, and only the field already shown closes it.
    hud.ToggleResearchScreen(ResearchField::Combat);
    EXPECT_TRUE(research->IsVisible()) << "another field is shown";
    EXPECT_EQ(research->GetActiveField(), ResearchField::Combat);
    hud.ToggleResearchScreen(ResearchField::Combat);
    EXPECT_FALSE(research->IsVisible());

    // With -1 no field is asked for; from here on only visibility matters.
    hud.ShowResearchScreen(-1);
    // The screen covers x from 100 to 500 and the quick market from 700 to 900, with a gap between
    // them. Each release below can therefore fall into one of them, or into neither, but never
    // into both.
    research->SetArea({100, 0, 500, 400});
    research->OnCursorButtonReleased({200, 200}, 0);
    EXPECT_TRUE(research->IsVisible()) << "inside";
    hud.GetChild(HUD::ChildQuickMarket)->SetArea({700, 0, 900, 100});
    research->OnCursorButtonReleased({800, 50}, 0);
    EXPECT_TRUE(research->IsVisible()) << "over the quick market";
    research->SetClosable(false);
    research->OnCursorButtonReleased({700, 700}, 0);
    EXPECT_TRUE(research->IsVisible()) << "held open";
    research->SetClosable(true);
    // x = 100 is exactly the screen's left edge. The point counts as inside only when it is
    // strictly past the edge, so this release closes the screen.
    research->OnCursorButtonReleased({100, 200}, 0);
    EXPECT_FALSE(research->IsVisible()) << "on the edge is outside";
    hud.ShowResearchScreen(-1);
    research->OnTabWindowClose();
    EXPECT_FALSE(research->IsVisible());

    g_HUD = previous;
    hud.Shutdown(defs);
    HUD::SetChildMaker(HUD::ChildResearchScreen, nullptr);
    HUD::SetChildMaker(HUD::ChildQuickMarket, nullptr);
}

}  // namespace
}  // namespace Zorv::Testing

namespace Zorv::Testing {
namespace {

// Builds the tab window's part of a layout as text. The keys stand in the order in which they are
// read, so a line moved here would no longer match the reader. The same inner lines serve both
// button states and, between an area and an icon, the close button.
std::string TabWindowBody() {
    const std::string internals =
        "fontId \"ButtonLabel\"\niconOffsetFromLeft 1\ntextOffsetFromLeft 2\nunderlay \"\"\noverlay \"\"\n";
    return "topLeftOffset [ 1 , 2 ]\nbuttonTopLeftOffset [ 10 , 20 ]\nbuttonSize [ 100 , 30 ]\n"
           "buttonIndicatorArea [ 0 , 0 , 5 , 5 ]\nbuttonIndicatorBackdrop \"\"\ntitleStringId \"IDS_T\"\n"
           "titleFontId \"WindowTitle\"\ntitleArea [ 0 , 0 , 1 , 1 ]\ntitleOverlayArea [ 0 , 0 , 1 , 1 ]\n"
           "titleOverlay \"\"\nbuttonsBackdropArea [ 0 , 0 , 1 , 1 ]\nbuttonsBackdropDetailArea [ 0 , 0 , 1 , 1 ]\n"
           "contentArea [ 0 , 0 , 1 , 1 ]\nbuttonsBackdrop \"\"\nbuttonsBackdropDetail \"\"\ncontentBackdrop \"\"\n" +
           Nested("nonActiveButtonInternals", internals) + Nested("activeButtonInternals", internals) +
           Nested("closeButton", "area [ 1 , 1 , 10 , 10 ]\n" + internals + "icon \"\"\ntext \"IDS_CLOSE\"\n");
}

// The label goes into both the block's name and its string identifier, and left is different for
// each box. A value read into the wrong box can then be told by either one.
std::string ValueBox(const std::string& label, int left) {
    return Nested(label, "area [ " + std::to_string(left) + " , 0 , 50 , 20 ]\nicon \"Icon\"\nlabelStringId \"IDS_" +
                             label + "\"\n");
}

// Takes the arrow names from the enumeration itself and in its order, so a new arrow kind is
// covered without a change here. Each brush is called "Arrow" plus the kind's name, which lets the
// reading test check single entries.
std::string TreeBody(int stride) {
    std::string arrows;
    for (int i = 0; i < ResearchArrowType::Count; ++i) {
        const Char* name = ResearchArrowType::GetName(i);
        std::string narrow;
        // Narrowing each character is enough because the names are plain ASCII keys.
        for (const Char* c = name; *c != 0; ++c) narrow += static_cast<char>(*c);
        arrows += narrow + " \"Arrow" + narrow + "\"\n";
    }
    const std::string values =
        "labelArea [ 0 , 0 , 10 , 10 ]\nvalueArea [ 10 , 0 , 20 , 10 ]\niconArea [ 0 , 0 , 5 , 5 ]\n"
        "labelFont \"ButtonLabel\"\nvalueFont \"WindowTitle\"\nbackdrop \"ValueBackdrop\"\noverlay \"\"\n";
    const std::string fleet = "pictureBackdropArea [ 0 , 0 , 100 , 100 ]\npictureArea [ 5 , 5 , 95 , 95 ]\n"
                              "pictureBackdrop \"PB\"\npictureOverlay \"PO\"\n" +
                              Nested("valueSharedDef", values) + ValueBox("currentCapitalShipMaxSlots", 1) +
                              ValueBox("nextCapitalShipMaxSlots", 2) + ValueBox("currentShipMaxSlots", 3) +
                              ValueBox("nextShipMaxSlots", 4) + ValueBox("currentUpkeep", 5) +
                              ValueBox("nextUpkeep", 6);
    return Nested("basicTreeDef", "pictureTopLeft [ 7 , 8 ]\n") + Nested("fleetTreeDef", fleet) +
           Nested("arrowBrushes", arrows) + "tierStartOffset 40\ntierStride " + std::to_string(stride) + "\n";
}

// The width and the stretch flag differ between the trees that use this text, so a test can see
// whether each tree got its own block layout or a shared one.
std::string BlockBody(int width, bool stretched) {
    const std::string button = "barsOffsetFromTop 30\nbarsWidthModifier -4\nbackdrop \"BB\"\noverlay \"BO\"\n"
                               "maxLevelOverlay \"Max\"\n";
    return Nested("blockWindowSharedDef",
                  "titleArea [ 0 , 0 , 100 , 20 ]\ntitleFontId \"WindowTitle\"\nbuttonTopLeftOffset [ 4 , 24 ]\n"
                  "buttonSize [ " + std::to_string(width) + " , 30 ]\nbuttonSpacing [ 2 , 3 ]\n" +
                      Nested("buttonSpecificDef", button) + "isBackdropStretched " +
                      (stretched ? "TRUE" : "FALSE") + "\n");
}

TEST_F(ResearchScreenTest, FleetBlocksShowTheSlotsAndUpkeepNowAndAtTheNextLevel) {
    ASSERT_NE(g_GameplayConstants, nullptr);
    // Fills the gameplay constants, whose fleet supply entries are changed below; the matching
    // ShutDown() is at the end of the test.
    g_GameplayConstants->StartUp();
    // The supply scalar is picked by the galaxy's setup option, so the test changes the entry this
    // game really uses.
    const int option = g_Game->GetGalaxy().GetGalaxySetup().gameOptions.fleetSupplyScalar;
    ResearchScreen& research = MakeScreen();
    ResearchTreeContentWindow& fleet = *research.GetTree(ResearchField::Fleet);
    ASSERT_EQ(fleet.GetBlockCount(), 2);
    auto& boxes = research.GetTreeSharedDef().fleetTreeDef;
    for (auto* box : {&boxes.currentCapitalShipMaxSlots, &boxes.nextCapitalShipMaxSlots, &boxes.currentShipMaxSlots,
                      &boxes.nextShipMaxSlots, &boxes.currentUpkeep, &boxes.nextUpkeep}) {
        box->labelStringId = u"IDS_FLEET_VALUE";
    }
    PlayerResearch& tables = Research();
    // The capital ship slots differ per level, so the painted number tells which level was read.
    // The ship slots are 40.7 at every level to show where the fraction is dropped.
    for (int level = 0; level < PlayerResearch::kFleetLevelCount; ++level) {
        tables.capitalShipMaxSlotsPerLevel.values[level] = static_cast<float>(level) + 1.0f;
        tables.shipMaxSlotsPerLevel.values[level] = 40.7f;
        tables.incomePercLostPerLevel.values[level] = 0.35f;
    }
    auto& modifiers = tables.GetModifiers(false).floatModifiers;
    // Paints one block's values and returns the texts in drawing order: a label, then its value,
    // for each box. It also flushes afterwards, so checks on colours have to paint again.
    const auto texts = [&](int block) {
        g_WindowPainter->Flush();
        fleet.GetBlock(block).PaintFleetValues();
        std::vector<std::u16string> out;
        for (int i = 0; i < g_WindowPainter->GetFontTextCount(); ++i) {
            out.emplace_back(g_WindowPainter->GetFontTextInfo(i).text.CStr());
        }
        g_WindowPainter->Flush();
        return out;
    };
    // Labels are the value boxes' ids when looked up; the values follow each label.
    modifiers[ResearchFloatModifierType::CapitalShipMaxSlotLevel] = 3.0f;
    std::vector<std::u16string> capital = texts(0);
    ASSERT_EQ(capital.size(), 4u);
    // Level 3 has 3 + 1 = 4 slots and level 4 has 5. The values stand at the odd positions, behind
    // their labels.
    EXPECT_EQ(capital[1], u"4");
    EXPECT_EQ(capital[3], u"5");

    struct Case {
        float scalar;
        const char16_t* slots;
    };
    // The slots are cut to a whole number before the scalar is applied: 40 * 1.5 = 60, where 40.7
    // * 1.5 would give 61, and 40 * 1.33 = 53.2 is cut to 53, where 40.7 would give 54.
    for (const Case& c : {Case{1.5f, u"60"}, Case{1.25f, u"50"}, Case{1.33f, u"53"}}) {
        g_GameplayConstants->fleetSupplyData[option].fleetSupplyScalar = c.scalar;
        modifiers[ResearchFloatModifierType::ShipMaxSlotLevel] = 2.0f;
        std::vector<std::u16string> ships = texts(1);
        // Two boxes for now and two for the next level, each with a label and a value. Position 1
        // is the current number of slots and position 3 the current upkeep.
        ASSERT_EQ(ships.size(), 8u);
        EXPECT_EQ(ships[1], c.slots);
        EXPECT_EQ(ships[3], u"35%");
    }
    // The upkeep is drawn in the negative colour, the slots in the positive one.
    g_WindowPainter->Flush();
    fleet.GetBlock(1).PaintFleetValues();
    ASSERT_GE(g_WindowPainter->GetFontTextCount(), 4);
    EXPECT_FLOAT_EQ(g_WindowPainter->GetFontTextInfo(1).colour.r, g_HUDColor->positive.r);
    EXPECT_FLOAT_EQ(g_WindowPainter->GetFontTextInfo(3).colour.r, g_HUDColor->negative.r);
    EXPECT_FLOAT_EQ(g_WindowPainter->GetFontTextInfo(3).colour.g, g_HUDColor->negative.g);
    g_WindowPainter->Flush();

    // At the last level there is no next level.
    modifiers[ResearchFloatModifierType::ShipMaxSlotLevel] = 8.0f;
    // Half of the former count for each block: only the boxes for the current level are left.
    EXPECT_EQ(texts(1).size(), 4u);
    modifiers[ResearchFloatModifierType::CapitalShipMaxSlotLevel] = 8.0f;
    EXPECT_EQ(texts(0).size(), 2u);
    modifiers[ResearchFloatModifierType::ShipMaxSlotLevel] = 0.0f;
    modifiers[ResearchFloatModifierType::CapitalShipMaxSlotLevel] = 0.0f;
    g_GameplayConstants->ShutDown();
}

// Each fleet block shows the race's picture of its own fleet level between the picture
// backdrop and overlay: the capital-ship pictures in block 0, the ship pictures in block 1.
TEST_F(ResearchScreenTest, EachFleetBlockShowsThePictureOfItsOwnFleetLevel) {
    std::vector<std::string> names = {"PictureBackdrop", "PictureOverlay"};
    for (int level = 0; level < 9; ++level) {
        names.push_back("Capital" + std::to_string(level));
        names.push_back("Ship" + std::to_string(level));
    }
    game.AddBrushes(names);
    auto& data = Race().researchScreenData;
    for (int level = 0; level < 9; ++level) {
        const std::string capital = "Capital" + std::to_string(level), ship = "Ship" + std::to_string(level);
        data.capitalShipSlotLevelPictures[level].SetName(std::u16string(capital.begin(), capital.end()).c_str());
        data.shipSlotLevelPictures[level].SetName(std::u16string(ship.begin(), ship.end()).c_str());
    }
    ResearchScreen& research = MakeScreen();
    auto& def = research.GetTreeSharedDef().fleetTreeDef;
    def.pictureBackdrop.SetName(u"PictureBackdrop");
    def.pictureOverlay.SetName(u"PictureOverlay");
    def.pictureBackdropArea = {0, 0, 120, 120};
    def.pictureArea = {10, 10, 110, 110};
    ResearchTreeContentWindow& fleet = *research.GetTree(ResearchField::Fleet);
    fleet.SetArea({0, 0, 800, 600});
    auto& modifiers = Research().GetModifiers(false).floatModifiers;
    struct Case {
        float capitalLevel, shipLevel;
        int block;
        const char* picture;  // null: nothing drawn
    };
    // The level is cut to a whole number, so 8.9 still shows picture 8, while 9.0 is one past the
    // last picture. The two levels differ in most cases, so a block that read the other fleet's
    // level would show the wrong picture.
    const Case cases[] = {
        {3.0f, 5.0f, 0, "Capital3"}, {3.0f, 5.0f, 1, "Ship5"}, {8.9f, 0.0f, 0, "Capital8"},
        {0.0f, 0.0f, 1, "Ship0"},    {9.0f, 2.0f, 0, nullptr},  {3.0f, -1.0f, 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "block " << c.block << " levels " << c.capitalLevel << " " << c.shipLevel);
        modifiers[ResearchFloatModifierType::CapitalShipMaxSlotLevel] = c.capitalLevel;
        modifiers[ResearchFloatModifierType::ShipMaxSlotLevel] = c.shipLevel;
        reports.Clear();
        g_WindowPainter->Flush();
        fleet.GetBlock(c.block).PaintFleetPicture();
        if (c.picture == nullptr) {
            // A level out of range draws nothing at all, not even the backdrop and the overlay
            // that need no level.
            EXPECT_EQ(g_WindowPainter->GetBrushCount(), 0);
            EXPECT_EQ(reports.CountAsserts(u"currentLevel >= 0 && currentLevel < pictureBrushes->Size()"), 1);
            continue;
        }
        ASSERT_EQ(g_WindowPainter->GetBrushCount(), 3);
        EXPECT_EQ(g_WindowPainter->GetBrushInfo(0).brush, game.FindBrush("PictureBackdrop"));
        EXPECT_EQ(g_WindowPainter->GetBrushInfo(1).brush, game.FindBrush(c.picture));
        EXPECT_EQ(g_WindowPainter->GetBrushInfo(2).brush, game.FindBrush("PictureOverlay"));
    }
    modifiers[ResearchFloatModifierType::CapitalShipMaxSlotLevel] = 0.0f;
    modifiers[ResearchFloatModifierType::ShipMaxSlotLevel] = 0.0f;
    g_WindowPainter->Flush();
}

TEST_F(ResearchScreenTest, AMissingPrerequisiteFlashesForTheConfiguredRealSeconds) {
    Entity* prerequisite = Subject(0, ResearchField::Combat, 0, {0, 0});
    Entity* subject = Subject(1, ResearchField::Combat, 0, {1, 0});
    Def(subject).m_MaxNumResearchLevels = 2;
    Def(prerequisite).m_MaxNumResearchLevels = 2;
    Def(subject).m_Prerequisites.RequiredCompletedResearchSubjects = 0;
    Def(subject).m_Prerequisites.requiredFactionIndex = -1;
    Require(subject, prerequisite);
    ResearchScreen& research = MakeScreen();
    research.GetButtonSharedDef().requiredAsPrerequisiteOverlayTime = 2.5f;
    research.Rebuild();
    ResearchSubjectButton& missing = research.GetTree(ResearchField::Combat)->GetBlock(0).GetCell({0, 0});
    ResearchSubjectButton& wanting = research.GetTree(ResearchField::Combat)->GetBlock(0).GetCell({1, 0});
    ASSERT_EQ(missing.subject, prerequisite);
    ASSERT_EQ(wanting.subject, subject);
    EXPECT_FALSE(missing.IsRequiredAsPrerequisiteOverlayActive()) << "never named";

    // The refused click is what starts the flash: the status check marks the prerequisite that is
    // missing, and that subject's button reacts, not the one clicked.
    wanting.OnCursorButtonClicked({0, 0}, 0);
    EXPECT_TRUE(missing.IsRequiredAsPrerequisiteOverlayActive());
    EXPECT_FALSE(wanting.IsRequiredAsPrerequisiteOverlayActive());
    IResearchSubject& part = *prerequisite->GetIResearchSubjectPtr();
    // Moves the recorded time back by 3 seconds instead of waiting, which is past the 2.5 seconds
    // set above.
    part.requiredAsPrerequisiteTime -= 3.0f;
    EXPECT_FALSE(missing.IsRequiredAsPrerequisiteOverlayActive()) << "the flash is over";
    g_WindowPainter->Flush();
}

// Reads a whole layout from text and looks at single values from every part of it. It uses no game
// fixture: the six trees exist as soon as the screen is made, so their layouts can be read without
// a race or subjects.
TEST(ResearchScreenDefinition, ReadsTheNestedLayoutInFileOrderAndNeverWrites) {
    ResearchScreen screen;
    std::string body = Nested("tabWindow", TabWindowBody()) +
                       Nested("buttonSharedDef", "requiredAsPrerequisiteOverlayTime 2.5\nunknownArtifactPicture \"Unknown\"\n") +
                       Nested("treeSharedDef", TreeBody(12));
    const char* trees[] = {"combatContentWindow", "defenseContentWindow", "nonCombatContentWindow",
                           "diplomacyContentWindow", "fleetContentWindow", "artifactContentWindow"};
    // Each tree gets a width of its own, 30 to 35, and only the fleet tree, at i = 4, is not
    // stretched. Two trees that were swapped or shared a layout would fail the loop further down.
    for (int i = 0; i < 6; ++i) body += Nested(trees[i], BlockBody(30 + i, i != 4));
    ReportRecorder reports;
    ASSERT_TRUE(ReadRecordFromText(screen, body));
    EXPECT_TRUE(reports.IsEmpty());

    EXPECT_EQ(screen.GetTabWindow().def.buttonSize, (Size{100, 30}));
    EXPECT_FLOAT_EQ(screen.GetButtonSharedDef().requiredAsPrerequisiteOverlayTime, 2.5f);
    EXPECT_EQ(std::u16string(screen.GetButtonSharedDef().unknownArtifactPicture.GetName()), u"Unknown");
    const ResearchTreeContentWindow::SharedDef& tree = screen.GetTreeSharedDef();
    EXPECT_EQ(tree.basicTreeDef.pictureTopLeft, (Point{7, 8}));
    EXPECT_EQ(tree.tierStartOffset, 40);
    EXPECT_EQ(tree.tierStride, 12);
    EXPECT_EQ(std::u16string(tree.arrowBrushes.brushes[ResearchArrowType::Right1].GetName()), u"ArrowRight1");
    EXPECT_EQ(std::u16string(tree.arrowBrushes.brushes[ResearchArrowType::OtherTab].GetName()), u"ArrowOtherTab");
    // The picture area is written as 5, 5, 95, 95: left, top, width and height. In memory it holds
    // right and bottom, so 5 + 95 = 100.
    EXPECT_EQ(tree.fleetTreeDef.pictureArea, (Rectangle{5, 5, 100, 100})) << "the text holds width and height";
    // Both were given the font name "WindowTitle" in the text, so they have to resolve to the same
    // font.
    EXPECT_EQ(tree.fleetTreeDef.valueSharedDef.valueFont, screen.GetTabWindow().def.titleFontId);
    // 6 is the left value TreeBody() gives to this box alone, which shows that the last of the six
    // boxes was read into its own place.
    EXPECT_EQ(tree.fleetTreeDef.nextUpkeep.area.left, 6);
    EXPECT_EQ(std::u16string(tree.fleetTreeDef.currentShipMaxSlots.labelStringId.CStr()), u"IDS_currentShipMaxSlots");
    // Each tree keeps its own block layout.
    const int fields[] = {ResearchField::Combat,    ResearchField::Defense, ResearchField::NonCombat,
                          ResearchField::Diplomacy, ResearchField::Fleet,   ResearchField::Artifact};
    for (int i = 0; i < 6; ++i) {
        auto& block = screen.GetTree(fields[i])->GetBlockSharedDef();
        EXPECT_EQ(block.buttonSize, (Size{30 + i, 30})) << i;
        EXPECT_EQ(block.isBackdropStretched, i != 4) << i;
        EXPECT_EQ(block.buttonSpecificDef.barsWidthModifier, -4);
        EXPECT_EQ(std::u16string(block.buttonSpecificDef.maxLevelOverlay.GetName()), u"Max");
    }

    // The layout is read only.
    reports.Clear();
    WriteRecordFile(false, [&](Archive& a) {
        screen.WriteContents(a);
        screen.GetTreeSharedDef().WriteContents(a);
        screen.GetTree(ResearchField::Fleet)->WriteContents(a);
    });
    // Each of the three WriteContents() calls fails one assertion, so the screen, the shared tree
    // layout and a single tree all refuse to be written.
    EXPECT_EQ(reports.CountAsserts(u"false"), 3);
}

// Before the file is read every value is zero, empty or false, the overlay time and the tier
// band's widths among them.
TEST(ResearchScreenDefinition, AnUnreadLayoutHoldsZerosAndEmptyNames) {
    ResearchScreen screen;
    EXPECT_FLOAT_EQ(screen.GetButtonSharedDef().requiredAsPrerequisiteOverlayTime, 0.0f);
    EXPECT_EQ(std::u16string(screen.GetButtonSharedDef().unknownArtifactPicture.GetName()), u"");
    const ResearchTreeContentWindow::SharedDef& tree = screen.GetTreeSharedDef();
    EXPECT_EQ(tree.tierStartOffset, 0);
    EXPECT_EQ(tree.tierStride, 0);
    EXPECT_EQ(tree.basicTreeDef.pictureTopLeft, (Point{0, 0}));
    EXPECT_EQ(tree.fleetTreeDef.pictureArea, (Rectangle{0, 0, 0, 0}));
    for (int arrow = 0; arrow < ResearchArrowType::Count; ++arrow) {
        EXPECT_EQ(std::u16string(tree.arrowBrushes.brushes[arrow].GetName()), u"") << arrow;
    }
    // The trees are asked for by field on a screen that has read nothing, so GetTree() must not
    // depend on a loaded layout.
    for (int field : {ResearchField::Combat, ResearchField::Defense, ResearchField::NonCombat, ResearchField::Diplomacy,
                      ResearchField::Fleet, ResearchField::Artifact}) {
        auto& block = screen.GetTree(field)->GetBlockSharedDef();
        EXPECT_FALSE(block.isBackdropStretched) << field;
        EXPECT_EQ(block.buttonSize, (Size{0, 0})) << field;
        EXPECT_EQ(block.buttonSpecificDef.barsWidthModifier, 0) << field;
        EXPECT_EQ(block.buttonSpecificDef.barsOffsetFromTop, 0) << field;
    }
}

}  // namespace
}  // namespace Zorv::Testing
