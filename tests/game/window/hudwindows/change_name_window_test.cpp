// The rename entry: opened and closed by the rename action, filled with the current name and
// limited to what a name may hold, Enter sending the new name whole (and nothing for an empty
// entry), its place above the bottom centre and its definition.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/command/command_system.h"
#include "game/command/types/unit_setting_commands.h"
#include "game/session/game.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/name.h"
#include "game/window/hudwindows/change_name_window.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"
#include "support/selection_fixture.h"

namespace Zorv {
namespace {

// Exercises the rename entry on a named ship of player 0, from opening to the command it leaves
// behind. Tests toggle the window on an entity, feed characters to its text entry and Enter to the
// window itself, then collect the pending commands. Those commands are taken before they run, so
// an entity's name does not change here. The window is hung by plain pointer under a parent
// declared before it, and so must be removed from that parent before the members are destroyed.
class ChangeNameWindowTest : public Testing::SelectionFixture {
protected:
    void AddDefinitions() override {
        // Each pair replaces a line of the sample file. Three ability slots are emptied because
        // the abilities they name are not defined in this test.
        game.AddSampleDefinition("Carrier", "CapitalShip.entity",
                                 {{"ability:0 \"AbilityA\"", "ability:0 \"\""},
                                  {"ability:1 \"AbilityB\"", "ability:1 \"\""},
                                  {"ability:3 \"AbilityD\"", "ability:3 \"\""}});
        game.AddSampleDefinition("PlanetA", "Planet.entity");
    }
    void SetUpGame() override {
        // TakeSent reads the command system's pending list, so it has to be attached even for
        // tests that send nothing.
        game.AttachCommandSystem();
        ship = Make("Carrier", 0);
        // Set directly and not by a command, so the pending list is still empty when a test
        // begins.
        ship->GetINamePtr()->name = u"Vigilant";
        parent.SetArea({0, 0, 1024, 768});
        window.size = {300, 30};
        window.offsetFromBottomCenter = {10, 200};
        parent.AddChild(&window);
    }
    // A window left open is cancelled while its parent and game still exist. Leftover commands are
    // taken and freed before the base class tears down, since TakeSent needs the running game.
    void TearDown() override {
        if (window.IsVisible()) window.Cancel();
        parent.RemoveChild(&window);
        TakeSent();
        SelectionFixture::TearDown();
    }
    // Takes over ownership: each pending pointer is wrapped, then the list is cleared so that it
    // no longer holds commands that will be freed with the result. A second call in a row returns
    // nothing.
    std::vector<std::unique_ptr<Command>> TakeSent() {
        std::vector<std::unique_ptr<Command>> sent;
        CommandVector& pending = TheGame()->commandSystem->GetPendingCommands();
        for (int i = 0; i < pending.Size(); ++i) sent.emplace_back(pending[i]);
        pending.Clear();
        return sent;
    }
    // Sends one character event at a time straight to the entry, so its length limit is applied as
    // it is for real typing.
    void Type(const std::u16string& text) {
        for (Char c : text) window.nameTextEntry.OnKeyboardEvent({KeyboardEventKind::Character, c, 1});
    }
    static bool Enter(ChangeNameWindow& w) { return w.OnKeyboardEvent({KeyboardEventKind::Enter, 0, 1}); }

    Entity* ship = nullptr;
    Window parent{u"HUD"};
    ChangeNameWindow window;
};

TEST_F(ChangeNameWindowTest, TheActionOpensWithTheCurrentNameAndAgainClosesWithoutRenaming) {
    EXPECT_FALSE(window.IsVisible());
    // Opening and closing each rebuild the action grid once; counting from here ignores rebuilds
    // made during set-up.
    const int rebuilds = display.gridRebuilds;
    window.Toggle(ship);
    EXPECT_TRUE(window.IsVisible());
    EXPECT_EQ(window.GetEntity(), ship);
    EXPECT_EQ(std::u16string(window.nameTextEntry.GetText()), u"Vigilant");
    EXPECT_EQ(window.nameTextEntry.GetMaximumLength(), ship->GetINamePtr()->GetMaxNameLength());
    EXPECT_EQ(display.gridRebuilds, rebuilds + 1);
    // Changes the entry without confirming it; the second toggle has to throw this text away.
    Type(u"XY");
    window.Toggle(ship);
    EXPECT_FALSE(window.IsVisible());
    EXPECT_EQ(window.GetEntity(), nullptr);
    EXPECT_EQ(display.gridRebuilds, rebuilds + 2);
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_EQ(std::u16string(ship->GetINamePtr()->name.CStr()), u"Vigilant");
}

TEST_F(ChangeNameWindowTest, TheEntryTakesNoMoreThanTheEntityAllows) {
    window.Toggle(ship);
    // The entry opens filled with the current name, which would otherwise use up part of the
    // limit.
    window.nameTextEntry.SetText(u"");
    Type(u"ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    const int shipLimit = ship->GetINamePtr()->GetMaxNameLength();
    // Keeps the ship's limit distinct from the planet's 24 used in the next test, so a fixed limit
    // of 24 in the window would be noticed.
    ASSERT_LT(shipLimit, 24);
    EXPECT_EQ(window.nameTextEntry.GetLength(), shipLimit);
}

TEST_F(ChangeNameWindowTest, EnterSendsTheWholeNameOnceAndAnEmptiedEntrySendsNothing) {
    Entity* planet = Make("PlanetA", 0);
    ASSERT_EQ(planet->GetINamePtr()->GetMaxNameLength(), 24);
    window.Toggle(planet);
    window.nameTextEntry.SetText(u"");
    // Exactly 24 letters, A to X. Y and Z are typed as well and must be refused without disturbing
    // the rest.
    const std::u16string name = u"ABCDEFGHIJKLMNOPQRSTUVWX";
    Type(name + u"YZ");
    EXPECT_EQ(std::u16string(window.nameTextEntry.GetText()), name) << "no more than a name may hold";
    EXPECT_TRUE(Enter(window));
    EXPECT_FALSE(window.IsVisible());
    std::vector<std::unique_ptr<Command>> sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    // The cast below is unchecked, so the kind of command has to be settled first.
    ASSERT_EQ(sent[0]->commandId, CommandId::RenameEntity);
    const auto& rename = static_cast<const RenameEntityCommand&>(*sent[0]);
    EXPECT_EQ(rename.entityID, planet->GetEntityID());
    EXPECT_EQ(std::u16string(rename.newName.CStr()), name);
    EXPECT_NE(std::u16string(planet->GetINamePtr()->name.CStr()), name) << "renamed when the command runs";

    // An emptied entry still accepts Enter and closes; the difference is that no command is left
    // pending.
    window.Toggle(ship);
    window.nameTextEntry.SetText(u"");
    EXPECT_TRUE(Enter(window));
    EXPECT_FALSE(window.IsVisible());
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_FALSE(window.OnKeyboardEvent({KeyboardEventKind::Escape, 0, 1})) << "only Enter is its own";
}

TEST_F(ChangeNameWindowTest, AnEntityWithoutANamePartOpensNothing) {
    Testing::ReportRecorder reports;
    // Passing no entity leaves the window closed and holding none, with the assert reported once.
    window.Toggle(nullptr);
    EXPECT_FALSE(window.IsVisible());
    EXPECT_EQ(window.GetEntity(), nullptr);
    EXPECT_EQ(reports.CountAsserts(u"_entity->GetINamePtr() != NULL"), 1);
}

TEST_F(ChangeNameWindowTest, FloatsAboveTheBottomCentreWithTheEntryOverItsWholeArea) {
    window.OnParentAreaChanged();
    // Left is 1024 / 2 - 300 / 2 + 10 = 372. The vertical offset runs from the parent's bottom to
    // the window's top edge, 768 - 200 = 568, and the height of 30 gives 598.
    EXPECT_EQ(window.GetArea(), (Rectangle{372, 568, 672, 598}));
    EXPECT_EQ(window.nameTextEntry.GetArea(), window.GetArea());
}

TEST(ChangeNameWindowDef, ReadsItsSizeAndOffsetAndIsNeverWritten) {
    Testing::ReportRecorder reports;
    ChangeNameWindow window;
    // The cast selects the definition part of the window, which is the record being read and,
    // below, refused for writing.
    ASSERT_TRUE(Testing::ReadRecordFromText(static_cast<WindowDef&>(window),
                                            "size [ 300 , 30 ]\noffsetFromBottomCenter [ 0 , 200 ]\n"));
    EXPECT_EQ(window.size, (Size{300, 30}));
    EXPECT_EQ(window.offsetFromBottomCenter, (Point{0, 200}));
    EXPECT_EQ(Testing::TextOf(static_cast<WindowDef&>(window)), "");
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
}

}  // namespace
}  // namespace Zorv
