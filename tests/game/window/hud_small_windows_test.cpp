// The HUD's small windows at their places: the playback, victory, change-name, scuttle,
// quick market and tutorial windows made by the HUD's start-up, their definitions registered
// under their names, the tutorial's window and the settings callback installed while they
// live.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/settings.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/name.h"
#include "game/window/hudwindows/change_name_window.h"
#include "game/window/hudwindows/tutorial_window.h"
#include "game/window/support/hud.h"
#include "game/window/support/window_defs.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

// Starts a HUD with only a few of its child windows and follows them from start-up to shut-down.
// The child makers are static and shared by all HUDs, so each test restores the defaults and then
// removes the ones it does not want, all before Startup. The same WindowDefs must go to Startup
// and Shutdown, which register and remove the definitions. A child that was not made reads as
// "(none)", so a missing window fails a comparison instead of being dereferenced.
std::u16string NameOf(const Window* window) { return window != nullptr ? window->GetName() : u"(none)"; }

TEST(HUDSmallWindows, TheStartupMakesThemAtTheirPlacesAndTheShutdownTakesThemDown) {
    Testing::HeadlessGame game;
    Testing::ReportRecorder reports;
    // Taken before the HUD starts, so the later checks measure only what the HUD adds and removes.
    const int callbacks = g_Settings->GetCallbackCount();
    // The small windows alone (with the empire window the HUD always has).
    HUD::RestoreDefaultChildMakers();
    for (int child = 0; child < HUD::ChildCount; ++child) {
        if (child != HUD::ChildPlayback && child != HUD::ChildVictory && child != HUD::ChildChangeName &&
            child != HUD::ChildScuttle && child != HUD::ChildQuickMarket && child != HUD::ChildTutorial) {
            // A null maker leaves that child out.
            HUD::SetChildMaker(child, nullptr);
        }
    }
    {
        // Declared before the HUD and therefore destroyed after it.
        WindowDefs defs;
        HUD hud;
        hud.Startup(defs);
        const struct {
            int child;
            const char16_t* name;
        } places[] = {{HUD::ChildPlayback, u"PlaybackWindow"},       {HUD::ChildVictory, u"VictoryWindow"},
                      {HUD::ChildChangeName, u"ChangeNameWindow"},   {HUD::ChildScuttle, u"ScuttleWindow"},
                      {HUD::ChildQuickMarket, u"QuickMarketWindow"}, {HUD::ChildTutorial, u"TutorialWindow"}};
        for (const auto& place : places) EXPECT_EQ(NameOf(hud.GetChild(place.child)), place.name);
        std::set<std::u16string> registered;
        for (int i = 0; i < defs.GetFileCount(); ++i) registered.insert(defs.GetFile(i).name.CStr());
        // Definition names are not always window names: PlaybackWindow registers as Playback and
        // QuickMarketWindow as QuickMarket. The seventh name is the empire window's. A set ignores
        // the order of registration.
        EXPECT_EQ(registered, (std::set<std::u16string>{u"ChangeNameWindow", u"EmpireWindow", u"Playback", u"QuickMarket",
                                                         u"ScuttleWindow", u"TutorialWindow", u"VictoryWindow"}));
        // The cast turns the child's Window pointer into its tutorial interface, so both sides
        // have the same type and must be the same object.
        EXPECT_EQ(GetTutorialWindow(), dynamic_cast<ITutorialWindow*>(hud.GetChild(HUD::ChildTutorial)));
        EXPECT_EQ(g_Settings->GetCallbackCount(), callbacks + 1);
        EXPECT_FALSE(hud.GetChild(HUD::ChildPlayback)->IsVisible());
        EXPECT_FALSE(hud.GetChild(HUD::ChildChangeName)->IsVisible());
        EXPECT_FALSE(hud.GetChild(HUD::ChildTutorial)->IsVisible());
        hud.Shutdown(defs);
        EXPECT_EQ(GetTutorialWindow(), nullptr);
        EXPECT_EQ(g_Settings->GetCallbackCount(), callbacks);
    }
    HUD::RestoreDefaultChildMakers();
    // Every maker ends up null, so a test that follows must set or restore those it needs, as the
    // next one does.
    for (int child = 0; child < HUD::ChildCount; ++child) HUD::SetChildMaker(child, nullptr);
    EXPECT_TRUE(reports.Asserts().empty());
}


// The rename action reaches the HUD's change-name window, which opens for the entity; the
// HUD's Escape cancels it, and the window forgets the entity.
TEST(HUDSmallWindows, TheRenameActionOpensTheChangeNameWindowAndEscapeCancelsIt) {
    Testing::HeadlessGame game;
    // Three ability names are blanked in the sample, whose abilities this test does not add.
    game.AddSampleDefinition("Carrier", "CapitalShip.entity",
                             {{"ability:0 \"AbilityA\"", "ability:0 \"\""},
                              {"ability:1 \"AbilityB\"", "ability:1 \"\""},
                              {"ability:3 \"AbilityD\"", "ability:3 \"\""}});
    game.LoadRegistry();
    Entity* ship = game.Create("Carrier");
    ASSERT_NE(ship, nullptr);
    ASSERT_NE(ship->GetINamePtr(), nullptr);
    // Set before the window opens, because the text entry is expected to show the name the entity
    // has at that moment.
    ship->GetINamePtr()->name = u"Vigilant";
    HUD::RestoreDefaultChildMakers();
    for (int child = 0; child < HUD::ChildCount; ++child) {
        if (child != HUD::ChildChangeName) HUD::SetChildMaker(child, nullptr);
    }
    {
        WindowDefs defs;
        HUD hud;
        hud.Startup(defs);
        // A static_cast checks nothing at run time: it relies on this slot still having its
        // default maker.
        auto* window = static_cast<ChangeNameWindow*>(hud.GetChild(HUD::ChildChangeName));
        ASSERT_NE(window, nullptr);
        hud.ToggleRenameWindow(ship);
        EXPECT_TRUE(window->IsVisible());
        EXPECT_EQ(window->GetEntity(), ship);
        EXPECT_EQ(std::u16string(window->nameTextEntry.GetText()), u"Vigilant");
        // The open text entry holds the keyboard, so typed keys belong to the name.
        EXPECT_TRUE(hud.IsKeyboardCaptured());
        hud.OnEscapeAction(false);
        EXPECT_FALSE(window->IsVisible());
        // The window must drop its pointer on cancel, or it would keep referring to a ship that
        // may be released later.
        EXPECT_EQ(window->GetEntity(), nullptr);
        hud.Shutdown(defs);
    }
    HUD::RestoreDefaultChildMakers();
}

}  // namespace
}  // namespace Zorv
