// New ships of the local player pinned in the empire window by the user settings: capital
// ships under "AutoPinCapitalShips", fighting frigates under "AutoPinFrigates"; a removed ship
// leaves the window's list.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/settings.h"
#include "game/entity/interfaces/empire_window.h"
#include "game/entity/interfaces/ships/ship_builder.h"
#include "game/window/hudwindows/empire_window.h"
#include "support/report_recorder.h"
#include "support/ship_builder_test_entity.h"
#include "ship_kinds_fixture.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;

// Ships are built through the ship builder's static entry on a test builder owned by player 0, and
// the tests then look at which of them the empire window holds as pinned. The window belongs to
// the fixture and is registered as the global one before any ship is built. Both pin settings are
// global as well, so they are saved in SetUp and put back in TearDown. Each test sets them with
// SetPins before it calls Build, because a ship is pinned or passed over when it is created, and a
// later change of the settings leaves it as it is.
class NewShipPinsTest : public Testing::ShipKindsTest {
protected:
    void AddMoreDefinitions() override {
        // The base call registers the weapon type and FrigateA, which the frigate cases build
        // beside the three types added here.
        ShipKindsTest::AddMoreDefinitions();
        // FrigateA is the sample's trade ship; these three carry no cargo.
        const std::pair<std::string, std::string> noAbility{"ability:0 \"FrigateAbility\"", "ability:0 \"\""};
        const std::pair<std::string, std::string> noCargo{"cargoType \"TradeCredits\"", "cargoType \"Invalid\""};
        // The role stays "Envoy" here, so with the cargo gone this is the frigate that counts as a
        // fighting ship.
        game.AddSampleDefinition("FrigateLine", "Frigate.entity", {noAbility, noCargo});
        // Differs from FrigateLine in its role alone, so a different result can only come from the
        // role.
        game.AddSampleDefinition("FrigateScout", "Frigate.entity",
                                 {noAbility, noCargo, {"frigateRoleType \"Envoy\"", "frigateRoleType \"Scout\""}});
        game.AddSampleDefinition(
            "FrigateBuilder", "Frigate.entity",
            {noAbility, noCargo, {"frigateRoleType \"Envoy\"", "frigateRoleType \"ModuleConstructor\""}});
    }
    void SetUp() override {
        ShipKindsTest::SetUp();
        savedCapitalShips = g_Settings->GetBool(EmpireWindow::kAutoPinCapitalShipsSetting);
        savedFrigates = g_Settings->GetBool(EmpireWindow::kAutoPinFrigatesSetting);
        builder.SetGalaxy(&game.GetGalaxy());
        builder.playerOwnerIndex = 0;
        SetEmpireWindow(&window);
        // Player 0 becomes the local player, which matches the default owner in Build.
        game.GetPlayerSystem().SetActivePlayerIndex(0);
    }
    void TearDown() override {
        // The base teardown goes first, while the window is still registered, so that ships going
        // with the game can still leave its list.
        ShipKindsTest::TearDown();
        // Every pinned ship went with the game's entities.
        EXPECT_TRUE(window.GetPinnedEntities().IsEmpty());
        // The window is a member and dies with the fixture, so the global pointer must not outlast
        // it.
        SetEmpireWindow(nullptr);
        g_Settings->SetBool(EmpireWindow::kAutoPinCapitalShipsSetting, savedCapitalShips);
        g_Settings->SetBool(EmpireWindow::kAutoPinFrigatesSetting, savedFrigates);
    }
    void SetPins(bool capitalShips, bool frigates) {
        g_Settings->SetBool(EmpireWindow::kAutoPinCapitalShipsSetting, capitalShips);
        g_Settings->SetBool(EmpireWindow::kAutoPinFrigatesSetting, frigates);
    }
    // A failed creation is recorded but the null pointer is still returned, so a caller that goes
    // on to use the ship needs its own check.
    Entity* Build(const char16_t* type, int owner = 0) {
        ReportRecorder quiet;  // the frigates' second mesh entry names research these games lack
        Entity* ship = IShipBuilder::CreateShipAtBuilder(EntityDefName(type), owner, -1, false, &builder, nullptr, false);
        EXPECT_NE(ship, nullptr);
        return ship;
    }
    static bool IsPinned(Entity* ship) { return ship->GetIEmpireWindowPtr()->IsPinned(); }

    Testing::BuilderTestEntity builder{nullptr};
    EmpireWindow window;
    bool savedCapitalShips = true;
    bool savedFrigates = false;
};

TEST_F(NewShipPinsTest, CapitalShipsOfTheLocalPlayerArePinnedWhileTheSettingIsOn) {
    SetPins(true, false);
    Entity* first = Build(u"CapitalShipA");
    EXPECT_TRUE(IsPinned(first));
    // Another player's ship and a titan are not pinned.
    EXPECT_FALSE(IsPinned(Build(u"CapitalShipA", 1)));
    // The titan belongs to player 0 and the setting is on, so only its kind keeps it out.
    EXPECT_FALSE(IsPinned(Build(u"TitanA")));
    // Only the frigate setting is on now, which must not reach a capital ship.
    SetPins(false, true);
    Entity* unpinned = Build(u"CapitalShipA");
    EXPECT_FALSE(IsPinned(unpinned));
    SetPins(true, false);
    Entity* second = Build(u"CapitalShipA");
    // Of the five ships built so far only the first and the last are listed: switching the setting
    // off did not unpin the first, and switching it on again did not pin the one built in between.
    // The size is asserted because the next lines read two entries.
    ASSERT_EQ(window.GetPinnedEntities().Size(), 2);
    EXPECT_EQ(*window.GetPinnedEntities().ConstBegin(), first);
    // The list keeps the order in which the ships were pinned.
    EXPECT_EQ(*++window.GetPinnedEntities().ConstBegin(), second);
    // Without a local player nothing is pinned.
    game.GetPlayerSystem().SetActivePlayerIndex(-1);
    // The capital-ship setting is still on here, so the missing local player is the only reason.
    EXPECT_FALSE(IsPinned(Build(u"CapitalShipA")));
    EXPECT_EQ(window.GetPinnedEntities().Size(), 2);
}

TEST_F(NewShipPinsTest, OnlyFightingFrigatesArePinnedAndOnlyUnderTheirSetting) {
    struct Case {
        const char16_t* type;
        bool frigatesOn;
        bool pinned;
    };
    // FrigateLine appears with its setting on and off; the other three have it on, so that cargo
    // or role alone must keep them out.
    const Case cases[] = {
        {u"FrigateLine", true, true},     {u"FrigateLine", false, false},
        {u"FrigateA", true, false},       // a cargo ship
        {u"FrigateScout", true, false},   // a scout
        {u"FrigateBuilder", true, false}  // a module constructor
    };
    int index = 0;
    for (const Case& c : cases) {
        // The capital-ship setting does not reach frigates.
        SetPins(!c.frigatesOn, c.frigatesOn);
        Entity* ship = Build(c.type);
        ASSERT_NE(ship, nullptr);
        EXPECT_EQ(IsPinned(ship), c.pinned) << "case " << index;
        // The ship's own flag and the window's list must agree. Ships of earlier cases stay alive,
        // so the list is searched for this ship and not counted.
        EXPECT_EQ(window.GetPinnedEntities().Contains(ship), c.pinned) << "case " << index;
        ++index;
    }
}

TEST_F(NewShipPinsTest, AShipRemovedFromTheGalaxyLeavesTheWindowAndRepeatedPinsChangeNothing) {
    SetPins(true, true);
    Entity* ship = Build(u"CapitalShipA");
    Entity* frigate = Build(u"FrigateLine");
    // The ship was already pinned when it was built, so a second entry would make the size below 3
    // instead of 2.
    window.SetEntityPinned(ship, true);
    ASSERT_EQ(window.GetPinnedEntities().Size(), 2);
    Galaxy& galaxy = game.GetGalaxy();
    game.ProcessCreated();
    galaxy.ReleaseEntity(ship);
    galaxy.ProcessReleasedEntities();
    ASSERT_EQ(window.GetPinnedEntities().Size(), 1);
    EXPECT_EQ(*window.GetPinnedEntities().ConstBegin(), frigate);
    // Unpinning twice, and an entity without an empire-window part, change nothing more.
    window.SetEntityPinned(frigate, false);
    window.SetEntityPinned(frigate, false);
    EXPECT_FALSE(IsPinned(frigate));
    EXPECT_TRUE(window.GetPinnedEntities().IsEmpty());
    // Recording starts only here, so the count covers the one call below.
    ReportRecorder reports;
    window.SetEntityPinned(&builder, true);
    EXPECT_EQ(reports.CountAsserts(u"entity->GetIEmpireWindowPtr() != 0"), 1);
    EXPECT_TRUE(window.GetPinnedEntities().IsEmpty());
}

}  // namespace
}  // namespace Zorv
