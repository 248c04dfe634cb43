// The HUD's action buttons: the picture by setting and type, the click and the hover card, the
// enabled look, and the definition's keys.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/settings.h"
#include "engine/directx/direct_input.h"
#include "engine/network/network_system.h"
#include "engine/window/window_painter.h"
#include "game/session/game.h"
#include "game/userinput/user_action_system.h"
#include "game/core/user_input_id.h"
#include "game/window/hudwindows/user_input_action_button.h"
#include "game/window/hudwindows/user_input_grid.h"
#include "game/window/hudwindows/top_window.h"
#include "game/window/hudwindows/bottom_window.h"
#include "game/window/infocards/detailed_info_card_window.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/window/hudwindows/brush_animation_system.h"
#include "game/window/screens/player_screen.h"
#include "game/window/screens/relationships_screen.h"
#include "game/player/player_system.h"
#include "game/window/support/hud.h"
#include "game/window/support/window_defs.h"
#include "support/fake_network.h"
#include "support/headless_game.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using U = UserInputID;
using Type = UserInputActionButton::ButtonType;

// Stands in for the global action system and notes each call instead of carrying it out. Returning
// true reports the action as handled, which the click then passes on.
class RecordingActions : public UserActionSystem {
public:
    bool HandleInputAction(int id, bool fromKey) override {
        handled.emplace_back(id, fromKey);
        return true;
    }
    std::vector<std::pair<int, bool>> handled;
};

// Settings, the Shift key, the painter and the info card window are global. SetUp therefore
// remembers the two settings and the setup flag it works with, and TearDown puts them back, so
// that the order of the tests does not matter.
class UserInputActionButtonTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(g_Settings, nullptr);
        wasSetup = g_Settings->IsSetup();
        // The flag is raised before the settings are read. TearDown goes the other way round,
        // writing the two values back first and restoring the flag after them.
        g_Settings->SetIsSetup(true);
        game.AddBrushes({"On", "Off"});
        zoomSetting = g_Settings->GetBool(88);
        autoPlace = g_Settings->GetBool(87);
        g_WindowPainter->Flush();
    }
    void TearDown() override {
        g_Settings->SetBool(88, zoomSetting);
        g_Settings->SetBool(87, autoPlace);
        g_Settings->SetIsSetup(wasSetup);
        g_DirectInput.SetKeyState(DirectInput::kLeftShift, false);
        g_WindowPainter->Flush();
        if (g_DetailedInfoCardWindow != nullptr) g_DetailedInfoCardWindow->ClearContext();
    }
    // Gives a button the two pictures registered in SetUp. A button built directly has no brush
    // names of its own, since these normally come from its definition, and the tests tell on from
    // off by comparing brushes.
    void Name(UserInputActionButton& button) {
        button.onBrush.SetName(u"On");
        button.offBrush.SetName(u"Off");
    }
    Brush* On() { return game.FindBrush("On"); }
    Brush* Off() { return game.FindBrush("Off"); }

    Testing::HeadlessGame game;
    bool zoomSetting = false;
    bool autoPlace = false;
    bool wasSetup = false;
};

// The bars' buttons: each stands for its action, with its setting and its type.
TEST(UserInputActionButtonInstances, TheBarsBuildEachButtonForItsActionSettingAndType) {
    Testing::HeadlessGame game;
    TopWindow top;
    BottomWindow bottom;
    // Holds a reference to the button inside its bar and not a copy, so both bars have to outlive
    // the table.
    struct Case {
        const char* name;
        const UserInputActionButton& button;
        int action;
        int settingIndex;
        int type;
    };
    // A setting index of -1 means that no setting steers the button. The definition keys do not
    // always match the action: toggleAttachedToEntityButton is the zoom to cursor button and
    // openEntityDetailsButton opens the rename window, so go by the action column when looking for
    // a button.
    const Case cases[] = {
        {"openEscapeMenuButton", top.escapeMenuButton, U::ActionOpenGameMenuScreen, -1, Type::Plain},
        {"openResearchButton", top.researchButton, U::ActionOpenResearchScreen, -1, Type::Research},
        {"openPlayersButton", top.playersButton, U::ActionOpenPlayerScreen, -1, Type::Players},
        {"openNPCButton", top.npcButton, U::ActionOpenNPCScreen, -1, Type::NPC},
        {"openRelationshipsButton", top.relationshipsButton, U::ActionOpenRelationshipsScreen, -1, Type::Relationships},
        {"toggleAttachedToEntityButton", top.zoomToCursorButton, U::ActionCameraToggleZoomToCursor, 88,
         Type::ZoomToCursor},
        {"toggleScreenShotModeButton", top.screenShotModeButton, U::ActionCameraToggleScreenShotMode, -1,
         Type::ScreenShotMode},
        {"openEntityDetailsButton", bottom.renameButton, U::ActionOpenRenameWindow, -1, Type::Plain},
        {"toggleScuttleButton", bottom.scuttleButton, U::ActionToggleScuttle, -1, Type::Scuttle},
        {"pingButton", bottom.pingButton, U::ActionPing, -1, Type::Plain},
        {"toggleIsAutoPlaceModuleActiveButton", bottom.autoPlaceModuleButton, U::ActionToggleIsAutoPlaceModuleActive, 87,
         Type::Plain},
        {"increaseGameSpeedButton", bottom.increaseGameSpeedButton, U::ActionIncreaseGameSpeed, -1, Type::GameSpeed},
        {"decreaseGameSpeedButton", bottom.decreaseGameSpeedButton, U::ActionDecreaseGameSpeed, -1, Type::GameSpeed},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.button.action, c.action) << c.name;
        EXPECT_EQ(c.button.settingIndex, c.settingIndex) << c.name;
        EXPECT_EQ(c.button.buttonType, c.type) << c.name;
    }
    // The buttons refer to their settings by bare index. These two names pin 87 and 88 down, so an
    // entry inserted earlier in the settings table fails here instead of quietly tying the buttons
    // to other settings.
    EXPECT_EQ(std::u16string(Settings::GetKeyName(87)), u"IsAutoPlaceModuleActive");
    EXPECT_EQ(std::u16string(Settings::GetKeyName(88)), u"IsCameraZoomToCursor");
}

TEST_F(UserInputActionButtonTest, ThePictureFollowsTheSettingAndTheType) {
    UserInputActionButton autoPlaceButton(U::ActionToggleIsAutoPlaceModuleActive, 87);
    Name(autoPlaceButton);
    g_Settings->SetBool(87, true);
    EXPECT_EQ(autoPlaceButton.GetCurrentBrush(), On());
    g_Settings->SetBool(87, false);
    EXPECT_EQ(autoPlaceButton.GetCurrentBrush(), Off());

    // A false setting wins whatever the type says.
    autoPlaceButton.buttonType = Type::NPC;
    EXPECT_EQ(autoPlaceButton.GetCurrentBrush(), Off());

    // Built without a setting, so its type alone decides. The mode has not been switched on in
    // this test, hence the off picture.
    UserInputActionButton screenShot(U::ActionCameraToggleScreenShotMode);
    Name(screenShot);
    screenShot.buttonType = Type::ScreenShotMode;
    EXPECT_EQ(screenShot.GetCurrentBrush(), Off());

    // Zoom to cursor: the setting, inverted while Shift is held.
    UserInputActionButton zoom(U::ActionCameraToggleZoomToCursor, 88);
    Name(zoom);
    zoom.buttonType = Type::ZoomToCursor;
    g_Settings->SetBool(88, true);
    // Of the four combinations of setting and Shift, this is the one that shows the on picture.
    // Shift can turn a true setting off, but it cannot turn a false one on, because a false
    // setting is decided before the type is looked at.
    EXPECT_EQ(zoom.GetCurrentBrush(), On());
    g_DirectInput.SetKeyState(DirectInput::kLeftShift, true);
    EXPECT_EQ(zoom.GetCurrentBrush(), Off());
    g_Settings->SetBool(88, false);
    // The setting rule already says off.
    EXPECT_EQ(zoom.GetCurrentBrush(), Off());
    g_DirectInput.SetKeyState(DirectInput::kLeftShift, false);
    EXPECT_EQ(zoom.GetCurrentBrush(), Off());
}

TEST(UserInputActionButtonOverlays, ResearchPlayersAndRelationshipsPulseWhileTheirAttentionHolds) {
    Testing::HeadlessGame game;
    game.AddPlayerDefinition();
    game.LoadRegistry();
    ASSERT_TRUE(game.StartGlobalGame(17));
    game.CreateGlobalGamePlayers(2);
    PlayerSystem& playerSystem = *g_Game->GetPlayerSystem();
    // Closes every slot before opening two for humans, so the number of players, and with it the
    // two relationship tabs expected below, does not depend on how the setup started out.
    for (auto& slot : playerSystem.playerSetup.slots) slot.status = PlayerSetupSlotStatus::Closed;
    playerSystem.playerSetup.slots[0].status = PlayerSetupSlotStatus::Human;
    playerSystem.playerSetup.slots[1].status = PlayerSetupSlotStatus::Human;
    playerSystem.SetActivePlayerIndex(0);
    WindowDefs defs;
    HUD hud;
    hud.Startup(defs);
    // The HUD is this test's for its whole body, failed assertions included.
    struct HUDScope {
        HUD* previous;
        explicit HUDScope(HUD* hud) : previous(g_HUD) { g_HUD = hud; }
        ~HUDScope() { g_HUD = previous; }
    };
    {
    // The scope and the buttons live in a block of their own, so g_HUD has its previous value
    // again before the HUD is shut down below.
    HUDScope scope(&hud);
    UserInputActionButton research(U::ActionOpenResearchScreen);
    UserInputActionButton players(U::ActionOpenPlayerScreen);
    UserInputActionButton relationships(U::ActionOpenRelationshipsScreen);
    // The bars normally set the type. A button built by hand needs it set here, since the type
    // selects which kind of attention GetOverlay looks for.
    research.buttonType = Type::Research;
    players.buttonType = Type::Players;
    relationships.buttonType = Type::Relationships;
    int animation = 0;

    // Research: a field with built labs and nothing it can research in its queue.
    EXPECT_FALSE(research.GetOverlay(animation));
    PlayerResearch& playerResearch = playerSystem.GetPlayer(0)->GetIPlayerPtr()->GetResearch();
    // One built lab in a field whose queue is empty is enough to ask for attention. Taking the lab
    // away again ends it, although the queue has not changed.
    playerResearch.GetFieldInfo(ResearchField::Fleet).builtModuleCount = 1;
    EXPECT_TRUE(research.GetOverlay(animation));
    EXPECT_EQ(animation, BrushAnimationType::ResearchButtonOverlay);
    playerResearch.GetFieldInfo(ResearchField::Fleet).builtModuleCount = 0;
    EXPECT_FALSE(research.GetOverlay(animation));
    // GetOverlay also writes its parameter when it returns false. The animation of the earlier
    // pulse is replaced by Invalid and does not linger in the caller's variable.
    EXPECT_EQ(animation, BrushAnimationType::Invalid);

    // Players: any tab flagged; it stops once none is.
    PlayerScreen* playerScreen = hud.GetPlayerScreen();
    ASSERT_NE(playerScreen, nullptr);
    playerScreen->AddPlayerTab(0);
    playerScreen->AddPlayerTab(1);
    EXPECT_FALSE(players.GetOverlay(animation));
    playerScreen->FlagPlayerTab(1);
    EXPECT_TRUE(players.GetOverlay(animation));
    EXPECT_EQ(animation, BrushAnimationType::OpenPlayersWindowButtonOverlay);
    // Tab 0 was not flagged, so clearing this one tab leaves none and the pulse ends.
    playerScreen->GetTab(1)->SetAttentionFlagged(false);
    EXPECT_FALSE(players.GetOverlay(animation));

    // Relationships: any entry needing attention.
    RelationshipsScreen* relationshipsScreen = hud.GetRelationshipsScreen();
    ASSERT_NE(relationshipsScreen, nullptr);
    relationshipsScreen->Rebuild();
    ASSERT_EQ(relationshipsScreen->GetTabCount(), 2);
    EXPECT_FALSE(relationships.GetOverlay(animation));
    relationshipsScreen->GetTab(1)->SetNeedsAttention(true);
    EXPECT_TRUE(relationships.GetOverlay(animation));
    EXPECT_EQ(animation, BrushAnimationType::OpenRelationshipWindowButtonOverlay);
    relationshipsScreen->GetTab(1)->SetNeedsAttention(false);
    EXPECT_FALSE(relationships.GetOverlay(animation));
    // The diplomacy asks through the HUD for the tab of the player nearing its victory.
    hud.FlagRelationshipTab(9);
    EXPECT_FALSE(relationships.GetOverlay(animation)) << "no tab shows player 9";
    // The HUD is given a player index, not a tab position, so the index is read from the tab
    // itself. The checks below confirm that this tab alone was marked.
    hud.FlagRelationshipTab(relationshipsScreen->GetTab(1)->GetPlayerIndex());
    EXPECT_TRUE(relationshipsScreen->GetTab(1)->NeedsAttention());
    EXPECT_FALSE(relationshipsScreen->GetTab(0)->NeedsAttention());
    EXPECT_TRUE(relationships.GetOverlay(animation));
    relationshipsScreen->GetTab(1)->SetNeedsAttention(false);
    relationshipsScreen->RemoveAllTabs();
    playerScreen->RemoveAllPlayerTabs();
    }
    hud.Shutdown(defs);
    game.StopGlobalGame();
}

TEST_F(UserInputActionButtonTest, GameSpeedIsOffAndShowsNoCardWhileTheClientIsConnected) {
    ASSERT_NE(g_Game, nullptr);
    ASSERT_NE(TheGame()->networkSystem, nullptr);
    ASSERT_NE(g_DetailedInfoCardWindow, nullptr);
    UserInputActionButton faster(U::ActionIncreaseGameSpeed);
    Name(faster);
    faster.buttonType = Type::GameSpeed;
    faster.SetArea({10, 10, 40, 40});

    EXPECT_EQ(faster.GetCurrentBrush(), On());
    EXPECT_TRUE(faster.OnCursorOver({20, 20}));
    EXPECT_EQ(g_DetailedInfoCardWindow->GetContext().m_Type, DetailedInfoCardContext::Type::UserInput);
    EXPECT_EQ(g_DetailedInfoCardWindow->GetContext().userInputId, U::ActionIncreaseGameSpeed);
    EXPECT_EQ(g_DetailedInfoCardWindow->GetContext().userInputParameter, -1);
    EXPECT_EQ(GetHUDHoveredToken(), reinterpret_cast<intptr_t>(&faster));
    // Empties the card after the first hover. The Invalid type checked after connecting then means
    // that the second hover put no card there, and not that an old one was left over.
    g_DetailedInfoCardWindow->ClearContext();

    Testing::FakeNetwork fake(*TheGame()->networkSystem);
    fake.ConnectClient(7, 1, GameClient::Connected);
    EXPECT_EQ(faster.GetCurrentBrush(), Off());
    // The hover still reports itself handled while connected, although no card is shown. The
    // return value therefore does not tell whether there is a card.
    EXPECT_TRUE(faster.OnCursorOver({20, 20}));
    EXPECT_EQ(g_DetailedInfoCardWindow->GetContext().m_Type, DetailedInfoCardContext::Type::Invalid);
    // Refused by the user action system: painted disabled.
    g_WindowPainter->Flush();
    faster.Paint({0, 0});
    ASSERT_EQ(g_WindowPainter->GetBrushCount(), 1);
    EXPECT_EQ(g_WindowPainter->GetBrushInfo(0).brush, Off());
    // Two separate answers meet in the paint: the type picks the off picture, and the refusal by
    // the action system clears the enabled flag.
    EXPECT_FALSE(g_WindowPainter->GetBrushInfo(0).isEnabled);
    // Disconnects while the fake network still exists, as it is a local that goes away at the end
    // of the test.
    TheGame()->networkSystem->GetGameClient().Disconnect();
    // The token is the address of a button local to this test, so it is reset before that address
    // stops being valid.
    SetHUDHoveredToken(0);
}

TEST_F(UserInputActionButtonTest, AnyClickPerformsTheActionAndTheDefinitionIsReadOnly) {
    UserInputActionButton ping(U::ActionPing);
    RecordingActions recording;
    UserActionSystem* previous = g_UserActionSystem;
    // Swaps the global for the recorder during the two clicks. Between here and the restore there
    // are only EXPECT checks, which do not leave the test early, so the pointer to the local
    // recorder cannot remain behind.
    g_UserActionSystem = &recording;
    EXPECT_TRUE(ping.OnCursorButtonClicked({0, 0}, 0));
    // Button 2 performs the action just as button 0 does. The false in both recorded pairs says
    // that the action did not come from a key.
    EXPECT_TRUE(ping.OnCursorButtonClicked({0, 0}, 2));
    g_UserActionSystem = previous;
    const std::vector<std::pair<int, bool>> expected = {{U::ActionPing, false}, {U::ActionPing, false}};
    EXPECT_EQ(recording.handled, expected);

    ASSERT_TRUE(Testing::ReadRecordFromText(ping, "area [ 1 , 2 , 29 , 38 ]\nonBrush \"On\"\noffBrush \"Off\"\n"));
    // The text gives width and height, the button keeps edges: 1 + 29 = 30 and 2 + 38 = 40.
    EXPECT_EQ(ping.area, (Rectangle{1, 2, 30, 40}));
    // The button has neither a setting nor a special type, so nothing can turn it off and the on
    // picture is its resting state.
    EXPECT_EQ(ping.GetCurrentBrush(), On());
    Testing::ReportRecorder reports;
    EXPECT_EQ(Testing::TextOf(ping), "");
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
}

}  // namespace
}  // namespace Zorv
