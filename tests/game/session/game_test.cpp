// The game object: built and destroyed without its start-up, its systems from construction
// on, and the checksum functions and entity queries that sit with it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/network/network_system.h"
#include "engine/window/main_window.h"
#include "game/command/command_system.h"
#include "game/command/entity_id_list.h"
#include "game/core/checksum_functions.h"
#include "game/entity/entity.h"
#include "game/entity/support/entity_queries.h"
#include "game/session/game.h"
#include "game/player/game_setup.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/player/player_system.h"
#include "game/player/player_themes.h"
#include "game/render/camera_viewports.h"
#include "game/window/hudwindows/hud_icon_def.h"
#include "support/fake_device.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// GetGamePlayerResearchLookup answers for the newest Game still alive. Building a Game makes its
// player lookup the current one, and destroying a Game changes the answer only if its lookup was
// the current one, which then falls back to a Game that still exists.
TEST(Game, BuildsAndGoesWithoutAReportEitherWay) {
    // Two lifetimes, one inside the other's, in both orders of destruction. The players a
    // definition's entity asks stay those of a game that still exists.
    const IPlayerResearchLookup* programs = GetGamePlayerResearchLookup();
    // With true, the older game goes first and the newer one's lookup stays current. With false,
    // the newer goes first and the answer falls back to the older. Both passes must end at the
    // lookup read before the loop, so the second pass also shows that the first left nothing
    // behind.
    for (bool firstGoesFirst : {true, false}) {
        // Declared before both games and made anew for each pass, so it hears everything from the
        // first constructor to the last destructor.
        ReportRecorder reports;
        auto first = std::make_unique<Game>();
        const IPlayerResearchLookup* firstPlayers = first->GetGalaxy().GetPlayerResearchLookup();
        auto second = std::make_unique<Game>();
        const IPlayerResearchLookup* secondPlayers = second->GetGalaxy().GetPlayerResearchLookup();
        EXPECT_EQ(GetGamePlayerResearchLookup(), secondPlayers);
        if (firstGoesFirst) {
            first.reset();
            EXPECT_EQ(GetGamePlayerResearchLookup(), secondPlayers);
            second.reset();
        } else {
            second.reset();
            EXPECT_EQ(GetGamePlayerResearchLookup(), firstPlayers);
            first.reset();
        }
        EXPECT_EQ(GetGamePlayerResearchLookup(), programs) << "the program's game answers again";
        EXPECT_TRUE(reports.IsEmpty()) << firstGoesFirst;
    }
}

TEST(Game, ItsSystemsAnswerFromConstructionOn) {
    // Built ahead of the game so that reports from the constructor count against the final check.
    ReportRecorder reports;
    Game game;
    const struct {
        const char* what;
        const void* pointer;
    } parts[] = {
        {"galaxy", &game.GetGalaxy()},
        {"player system", game.GetPlayerSystem()},
        {"command system", game.commandSystem},
        {"network system", game.networkSystem},
        {"game setup", game.gameSetup},
        {"player themes", game.playerThemesDef},
        {"player pictures", game.playerPicturesDef},
        {"entity registry", game.entitySystem},
        {"HUD icon definition", game.hudIconDef},
    };
    for (const auto& part : parts) EXPECT_NE(part.pointer, nullptr) << part.what;
    // The galaxy and the player system must point at each other, since code reaches either one
    // through the other.
    EXPECT_EQ(game.GetPlayerSystem(), game.GetGalaxy().GetPlayerSystem());
    EXPECT_EQ(game.GetPlayerSystem()->GetGalaxy(), &game.GetGalaxy());
    EXPECT_EQ(game.GetPlayerSystem()->GetActivePlayer(), nullptr);
    EXPECT_EQ(game.GetPlayerSystem()->GetPlayer(0), nullptr);
    // The command system is tied to its network system at construction but has no galaxy yet, so a
    // caller at this stage must expect null here.
    EXPECT_EQ(game.commandSystem->GetGalaxy(), nullptr);
    EXPECT_EQ(game.commandSystem->GetNetworkSystem(), game.networkSystem);
    EXPECT_EQ(game.networkSystem->GetGameClient().GetConnectStatus(), GameClient::Disconnected);
    EXPECT_FALSE(game.networkSystem->GetGameServer().IsSetup());
    // -1 marks a setup whose type has not been chosen; 0 would not do as the empty value in this
    // check.
    EXPECT_EQ(game.gameSetup->playerSetup.type, -1);
    EXPECT_EQ(game.playerThemesDef->GetThemeGroupCount(), 0);
    EXPECT_EQ(game.playerPicturesDef->GetPictureGroupCount(), 0);
    EXPECT_EQ(game.hudIconDef->barHeight, 0);
    EXPECT_TRUE(game.hudIconDef->isBusyDef.hudIconUnderlay.IsEmpty());
    EXPECT_FALSE(game.m_IsGameCreated);
    EXPECT_FALSE(game.isSimulationStarted);
    EXPECT_EQ(game.gameSpeed, 1);
    EXPECT_EQ(game.multiplayerUpdate.serverUpdateTicksQueued, 0);
    EXPECT_EQ(game.multiplayerUpdate.totalTicksQueued, 0);
    EXPECT_EQ(game.localPauseCount, 0);
    EXPECT_TRUE(game.tickTimer.IsValid());
    EXPECT_TRUE(reports.IsEmpty());
}

TEST(Game, TheProgramsGameObjectExistsForEveryRun) {
    // An ASSERT rather than an EXPECT, because the next line dereferences the pointer.
    ASSERT_NE(g_Game, nullptr);
    EXPECT_NE(g_Game->GetPlayerSystem(), nullptr);
    EXPECT_EQ(GetGameNetworkSystem(), TheGame()->networkSystem);
}

TEST(Game, AGameObjectThatGoesLeavesTheProgramsGameItsPlayers) {
    ASSERT_NE(g_Game, nullptr);
    const IPlayerResearchLookup* const programs = g_Game->GetGalaxy().GetPlayerResearchLookup();
    ASSERT_EQ(GetGamePlayerResearchLookup(), programs);
    {
        // The inner block ends this game's life before the last check. While it lives it answers
        // in place of the program's game, and its destructor has to hand that role back.
        Game other;
        EXPECT_EQ(GetGamePlayerResearchLookup(), other.GetGalaxy().GetPlayerResearchLookup());
    }
    EXPECT_EQ(GetGamePlayerResearchLookup(), programs);
}

TEST(Game, AGameStillCreatedAtExitIsReported) {
    // Must outlive the game, because the reports under test come from its destructor.
    ReportRecorder reports;
    {
        Game game;
        // The flags are set by hand, with no real game or simulation behind them. The destructor
        // checks each separately, so two flags left on give two reports, one apiece.
        game.m_IsGameCreated = true;
        game.isSimulationStarted = true;
    }
    EXPECT_EQ(reports.CountAsserts(u"!m_IsGameCreated"), 1);
    EXPECT_EQ(reports.CountAsserts(u"!isSimulationStarted"), 1);
}

// Remembers the viewports camera 0 is given.
class RecordingCameras : public ICameraViewports {
public:
    // The receiver is global and the destructor clears it instead of restoring an earlier one, so
    // only one of these should live at a time.
    RecordingCameras() { SetCameraViewports(this); }
    ~RecordingCameras() { SetCameraViewports(nullptr); }
    void SetCameraViewport(int cameraIndex, const Direct3D::Viewport& viewport) override {
        // Both lists grow together, so cameras[i] is the index that viewports[i] was given for.
        cameras.push_back(cameraIndex);
        viewports.push_back(viewport);
    }
    std::vector<int> cameras;
    std::vector<Direct3D::Viewport> viewports;
};

TEST(Game, ADeviceResetGivesCameraZeroTheWholeBackBuffer) {
    RecordingCameras cameras;
    Game game;
    // Without a device there is no back buffer to measure, so the reset must pass on no viewport
    // at all.
    game.OnResetDevice();
    EXPECT_TRUE(cameras.viewports.empty());

    FakeDevice device;
    ASSERT_TRUE(device.Create(800, 600));
    // A callback added while a device exists hears of its creation and reset at once.
    device.Layer().AddDeviceChangeCallback(&game);
    // One viewport, although the callback is told of both a creation and a reset: only one of the
    // two notices may set the camera.
    ASSERT_EQ(cameras.viewports.size(), 1u);
    EXPECT_EQ(cameras.cameras[0], 0);
    Direct3D::Viewport expected;
    expected.Width = 800;
    expected.Height = 600;
    // The depth range has to reach 1 for the viewports to compare equal; the origin and MinZ keep
    // their defaults.
    expected.MaxZ = 1.0f;
    EXPECT_EQ(cameras.viewports[0], expected);
    device.Shutdown();
}

// Counts the layouts its parent's new area asks of it.
class LayoutCounter : public Window {
public:
    LayoutCounter() : Window(u"LayoutCounter") {}
    void OnParentAreaChanged() override { ++layouts; }
    int layouts = 0;
};

TEST(Game, ADeviceResetLaysTheMainWindowOutOverTheBackBuffer) {
    MainWindow main;
    MainWindow* const before = g_MainWindow;
    // The game finds the main window through this global, so the local window stands in for it and
    // the earlier pointer is put back at the end.
    g_MainWindow = &main;
    LayoutCounter screen;
    main.AddChild(&screen);
    // Drops any layout that adding the child caused, so that the count below belongs to the device
    // reset alone.
    screen.layouts = 0;
    {
        // The block makes the game and the device go before the global is restored and the local
        // windows are destroyed.
        Game game;
        FakeDevice device;
        ASSERT_TRUE(device.Create(1024, 768));
        device.Layer().AddDeviceChangeCallback(&game);
        EXPECT_EQ(main.GetArea(), (Rectangle{0, 0, 1024, 768}));
        EXPECT_EQ(main.GetProxyTopLevelChild().GetArea(), (Rectangle{0, 0, 1024, 768}));
        // Both the main window and its proxy child take the new area, yet the screen must be laid
        // out once, not once for each of them.
        EXPECT_EQ(screen.layouts, 1) << "each child of the main window follows once";
        // Taken off before the device shuts down, so the layer holds no pointer to the game when
        // the block ends.
        device.Layer().RemoveDeviceChangeCallback(&game);
        device.Shutdown();
    }
    main.RemoveChild(&screen);
    g_MainWindow = before;
}

TEST(CheckSumFunctions, GalaxyBasis) {
    GalaxyBasis basis;
    basis.Pos.SectorIndexX = 2;
    basis.Pos.SectorIndexY = -1;
    basis.Pos.SectorIndexZ = 7;
    basis.Pos.SectorPosition = Vector3(1.5f, -0.0f, 50000.0f);
    // Builds the expected sum from its parts, wrapping at 32 bits. The sector index -1 enters as
    // 0xFFFFFFFF, so 2, -1 and 7 together add 8. Position and sectors are written in as constants
    // and only the rotation is read from the argument, so it fits only bases that keep this
    // position.
    const auto expectedOf = [](const GalaxyBasis& b) {
        return CheckSum::Fletcher32(1.5f) + CheckSum::Fletcher32(-0.0f) + CheckSum::Fletcher32(50000.0f) + 2u +
               0xFFFFFFFFu + 7u + CheckSum::Fletcher32(&b.Rot.m[0], 3) + CheckSum::Fletcher32(&b.Rot.m[3], 3) +
               CheckSum::Fletcher32(&b.Rot.m[6], 3);
    };
    EXPECT_EQ(CheckSum::FromGalaxyBasis(basis), expectedOf(basis));
    // The bit pattern counts: -0 and +0 differ.
    GalaxyBasis positiveZero = basis;
    // The two zeros compare equal as floats but differ in the sign bit, so a checksum that
    // normalised values would fail here.
    positiveZero.Pos.SectorPosition.y = 0.0f;
    EXPECT_NE(CheckSum::FromGalaxyBasis(positiveZero), CheckSum::FromGalaxyBasis(basis));
    // A rotation row enters as three values in order.
    GalaxyBasis swapped = basis;
    // Swapping two values leaves a plain sum unchanged; only a checksum that depends on order
    // within the row tells them apart.
    swapped.Rot.m[0] = basis.Rot.m[1];
    swapped.Rot.m[1] = basis.Rot.m[0];
    EXPECT_NE(CheckSum::FromGalaxyBasis(swapped), CheckSum::FromGalaxyBasis(basis));
    // Rows of every kind of bit pattern sum as the three-word checksum of each row: high
    // halves near 0xFFFF, tiny values, both zeros.
    const float rows[][9] = {
        {-1.0f, 0.5f, -0.25f, 3.0e38f, -3.0e38f, 1.0e-40f, -0.0f, 0.0f, 0.70710677f},
        {-1.9999999f, -1.9999999f, -1.9999999f, -1.0e-45f, -1.0e-45f, -1.0e-45f, 1.0f, -1.0f, 1.0f},
    };
    // -1.9999999f has the bits 0xBFFFFFFF, so its low half is 0xFFFF, the value at which
    // Fletcher's modulo 65535 sums wrap. A shortcut that reduces differently would show up on such
    // rows.
    for (const auto& row : rows) {
        GalaxyBasis turned = basis;
        for (int i = 0; i < 9; ++i) turned.Rot.m[i] = row[i];
        EXPECT_EQ(CheckSum::FromGalaxyBasis(turned), expectedOf(turned));
    }
}

TEST(CheckSumFunctions, EntityListSumsTheIdentifiers) {
    HeadlessGame game;
    game.AddSampleDefinition("QuestA", "Quest.entity");
    game.LoadRegistry();
    Galaxy::EntityList entities;
    // An empty list sums to 0, with no seed or length mixed in.
    EXPECT_EQ(CheckSum::FromEntityList(entities), 0u);
    Entity* a = game.Create("QuestA");
    Entity* b = game.Create("QuestA");
    Entity* c = game.Create("QuestA");
    // The first entity stays out of the list for now, so the sum must come from the list's members
    // and not from all entities created.
    entities.PushBack(b);
    entities.PushBack(c);
    EXPECT_EQ(CheckSum::FromEntityList(entities),
              static_cast<uint32_t>(b->GetEntityID()) + static_cast<uint32_t>(c->GetEntityID()));
    entities.PushBack(a);
    EntityIDList ids;
    ToEntityIDList(entities, ids);
    ASSERT_EQ(ids.Size(), 3);
    // Identifiers keep the list's order: b was pushed first, so it leads although a was created
    // before it.
    EXPECT_EQ(*ids.Begin(), b->GetEntityID());
}

TEST(EntityQueries, AnEntityWithoutAUserInterfacePartIsNotSelected) {
    HeadlessGame game;
    game.AddSampleDefinition("QuestA", "Quest.entity");
    game.LoadRegistry();
    Entity* quest = game.Create("QuestA");
    // Makes sure the sample really lacks the part, otherwise the next check would not exercise
    // that case.
    ASSERT_EQ(quest->GetIUserInterfacePtr(), nullptr);
    EXPECT_FALSE(IsEntitySelectedInUserInterface(quest));
    EXPECT_FALSE(IsEntitySelectedInUserInterface(nullptr));
}

TEST(EntityQueries, TheBuffContainerRefusesTheFlagsThatOtherQueriesAnswer) {
    IBuffContainer buffs(nullptr);
    // With every flag on, a false answer below can come only from a refusal, never from a flag
    // that was off.
    for (int type = 0; type < BuffEntityBoolModifierType::Count; ++type) buffs.boolModifiers[type] = true;
    const struct {
        int type;
        const char16_t* check;
    } refused[] = {
        {4, u"modifierType != BuffEntityBoolModifierType::CannotBeDamaged"},
        {5, u"modifierType != BuffEntityBoolModifierType::CancelCannotBeDamaged"},
        {8, u"modifierType != BuffEntityBoolModifierType::DisableAbilities"},
        {9, u"modifierType != BuffEntityBoolModifierType::DisableAbilitiesUltimate"},
        {10, u"modifierType != BuffEntityBoolModifierType::DisableConstruction"},
        {12, u"modifierType != BuffEntityBoolModifierType::DisableModuleFunctionality"},
        {13, u"modifierType != BuffEntityBoolModifierType::DisablePhaseJump"},
        {14, u"modifierType != BuffEntityBoolModifierType::DisableLinearEngines"},
        {15, u"modifierType != BuffEntityBoolModifierType::DisableAngularEngines"},
        {16, u"modifierType != BuffEntityBoolModifierType::DisableRegeneration"},
        {17, u"modifierType != BuffEntityBoolModifierType::DisableWeapons"},
        {18, u"modifierType != BuffEntityBoolModifierType::DisableWeaponsUltimate"},
    };
    ReportRecorder reports;
    for (const auto& r : refused) {
        reports.Clear();
        EXPECT_FALSE(buffs.GetBoolModifier(r.type)) << r.type;
        // Comparing the whole list demands exactly one report, and the one that names this flag.
        EXPECT_EQ(reports.Asserts(), (std::vector<std::u16string>{r.check})) << r.type;
    }
    reports.Clear();
    int answered = 0;
    for (int type = 0; type < BuffEntityBoolModifierType::Count; ++type) answered += buffs.GetBoolModifier(type) ? 1 : 0;
    // The table has 12 rows, so every flag outside it must answer true. A newly refused flag needs
    // a row above and a new number here.
    EXPECT_EQ(answered, BuffEntityBoolModifierType::Count - 12);
    // The count just made set off the 12 refusals again; they have to go before the check for
    // silence.
    reports.Clear();
    // A flag that is answered and off also gives false, but without a report, which is what sets
    // it apart from a refusal.
    buffs.boolModifiers[BuffEntityBoolModifierType::IsIllusionShip] = false;
    EXPECT_FALSE(buffs.GetBoolModifier(BuffEntityBoolModifierType::IsIllusionShip));
    EXPECT_TRUE(reports.IsEmpty());
    // An index beyond the array is reported by the bounds check and still answers false.
    EXPECT_FALSE(buffs.GetBoolModifier(39));
    EXPECT_EQ(reports.CountAsserts(u"i < MAX_SIZE"), 1);
}

}  // namespace
}  // namespace Zorv::Testing
