// The user-input card: the action table's rows (families share their mapping label, ids outside
// the actions give the default row, scuttling a planet of a stripping race uses the strip
// texts), the key-mapping lines with their labels and the setting that hides them, and the
// state lines of the setting toggles.
#include <gtest/gtest.h>

#include "game/window/hudwindows/top_window.h"
#include "game/window/support/hud.h"
#include "game/window/support/window_defs.h"

#include "engine/core/settings.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/ships/squad.h"
#include "game/entity/interfaces/ships/squad_owner.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/player/player_system.h"
#include "game/research/player_research.h"
#include "game/userinput/selection.h"
#include "game/userinput/user_action_system.h"
#include "game/core/user_input_id.h"
#include "game/userinput/user_input_system.h"
#include "game/window/infocards/entity_card_fixture.h"
#include "game/window/infocards/user_input_info_card.h"

namespace Zorv::Testing {
namespace {

// Finds a setting's index by comparing its key with the whole name, or gives -1 when no key
// matches. The tests pass the result straight to GetBool and SetBool, so a name used here must
// equal an existing key exactly.
int SettingIndex(const char16_t* name) {
    for (int i = 0; i < Settings::MAX_SIZE; ++i) {
        // A slot may have no key name; the null test comes first because a string cannot be built
        // from a null pointer.
        const Char* key = Settings::GetKeyName(i);
        if (key != nullptr && std::u16string(key) == name) return i;
    }
    return -1;
}

// Runs the card against global settings, key mappings and the selection. SetUp brings these to a
// known state and TearDown puts them back, so a test may change them freely.
class UserInputCardFixture : public EntityCardFixture {
protected:
    void AddDefinitions() override { game.AddSampleDefinition("PlanetScuttled", "Planet.entity"); }
    // The short templates make the painted text tell which string was chosen. Keys0 and None0
    // belong to the primary id, Keys1 and None1 to the secondary one. With a label, VALUE0 is the
    // label and VALUE1 the keys; without one, VALUE0 is the keys.
    std::vector<std::pair<std::string, std::string>> ExtraStrings() override {
        return {
            {"IDS_INFOCARD_STRINGINFO_USERINPUT0_MAPPING", "Keys0=*VALUE0*:*VALUE1*"},
            {"IDS_INFOCARD_STRINGINFO_USERINPUT_MAPPINGWITHNOLABEL", "Keys=*VALUE0*"},
            {"IDS_INFOCARD_STRINGINFO_USERINPUT0_EMPTYMAPPING", "None0=*VALUE0*"},
            {"IDS_INFOCARD_STRINGINFO_USERINPUT1_MAPPING", "Keys1=*VALUE0*:*VALUE1*"},
            {"IDS_INFOCARD_STRINGINFO_USERINPUT1_EMPTYMAPPING", "None1=*VALUE0*"},
            {"IDS_USERINPUTID_MAPPINGLABEL_TOGGLEAUTOATTACK", "AutoAttack"},
            {"IDS_USERINPUTID_MAPPINGLABEL_TOGGLEABILITYAUTOCAST", "AutoCast"},
            {"IDS_INFOCARD_STRINGINFO_SETTINGVALUE", "Setting=*VALUE0*"},
            {"IDS_INFOCARD_STRINGINFO_SETTINGON", "on"},
            {"IDS_INFOCARD_STRINGINFO_SETTINGOFF", "off"},
            {"IDS_INFOCARD_TOGGLESHOWNAMES_DESC", "unused"},
            {"IDS_INFOCARD_SCREENSHOTMODESTATUSSTRING", "Shot=*VALUE0*"},
            {"IDS_INFOCARD_SCREENSHOTMODE_ENABLED", "enabled"},
            {"IDS_INFOCARD_SCREENSHOTMODE_DISABLED", "disabled"},
        };
    }
    void SetUp() override {
        EntityCardFixture::SetUp();
        // Both settings are read before anything is overwritten, since TearDown writes these
        // values back.
        savedShowMappings = g_Settings->GetBool(SettingIndex(u"ShowUserInputOnInfoCards"));
        savedShowNames = g_Settings->GetBool(SettingIndex(u"ShowNames"));
        g_Settings->SetBool(SettingIndex(u"ShowUserInputOnInfoCards"), true);
        // These ids start with no keys, so a test sees the "None" form of the line until it calls
        // Bind.
        for (int id : {int(UserInputID::ACTION_CAPITALSHIP_TOGGLEAUTOATTACK),
                       int(UserInputID::ACTION_CAPITALSHIP_ABILITY_TOGGLEAUTOCAST_0),
                       int(UserInputID::ActionIncreaseGameSpeed), int(UserInputID::ActionToggleShowNames)}) {
            g_UserInputSystem.ClearMappings(id);
        }
    }
    // The globals are restored first and the base fixture goes down last, the reverse of SetUp.
    // Restoring the default mappings undoes both the clearing in SetUp and whatever Bind added.
    void TearDown() override {
        g_Settings->SetBool(SettingIndex(u"ShowUserInputOnInfoCards"), savedShowMappings);
        g_Settings->SetBool(SettingIndex(u"ShowNames"), savedShowNames);
        g_UserInputSystem.SetDefaultMappings();
        g_Selection.SelectOnly(nullptr);
        EntityCardFixture::TearDown();
    }
    // Hands Run a section to paint and a factory that builds a card from the paint context it
    // receives. The ids are captured by value, so the factory does not depend on this call's
    // parameters. A secondary id of -1 means there is none.
    CardPasses RunCard(int id, int secondary, const std::function<void(UserInputInfoCard&)>& section) {
        return Run<UserInputInfoCard>(section, [id, secondary](InfoCardPaintContext* paint) {
            UserInputInfoCard card;
            card.context = paint;
            card.alpha = paint->alpha;
            card.userInputId = id;
            card.secondaryUserInputId = secondary;
            return card;
        });
    }
    static void Whole(UserInputInfoCard& card) { card.Paint(); }
    // Paints the mapping lines alone, so their height and gap can be checked without the rest of
    // the card.
    static void Mappings(UserInputInfoCard& card) { card.PaintMappings(); }
    // Adds one key mapping directly to the id's entry. The tests never compare the resulting key
    // text, only that some text appears.
    static void Bind(int id) { g_UserInputSystem.m_UserInputMappings[id].AddMapping(0, 30, false, true, false); }

    bool savedShowMappings = true;
    bool savedShowNames = false;
};

// Looks rows up directly, without painting a card.
TEST_F(UserInputCardFixture, RowsOfFamiliesAndOfIdsOutsideTheActions) {
    struct Case {
        int id;
        const char16_t* label;  // null: none
        // Only says whether the row has a name at all; one name is compared in full after the
        // loop.
        bool hasName;
    };
    // Members of one family need not have equal rows: LaunchAll0 has a label and a name, while
    // LaunchAll2 has only the name. The entries numbered 9 check that a family's label still
    // applies at a high index.
    const Case cases[] = {
        {UserInputID::ActionTogglePaused, nullptr, false},  // 18, below the actions
        {358, nullptr, false},                              // above them
        {UserInputID::ActionOpenResearchCombatScreen, nullptr, false},  // not listed
        {UserInputID::ACTION_CAPITALSHIP_TOGGLEAUTOATTACK, u"IDS_USERINPUTID_MAPPINGLABEL_TOGGLEAUTOATTACK", false},
        {UserInputID::ACTION_PLANET_CANCELBUILD_FRIGATE_9, u"IDS_USERINPUTID_MAPPINGLABEL_CANCELBUILDFRIGATE", false},
        {UserInputID::ActionPlanetCancelUpgradeSmuggler, u"IDS_USERINPUTID_MAPPINGLABEL_PLANETCANCELUPGRADE", false},
        {UserInputID::ActionSquadOwnerLaunchAll0, u"IDS_USERINPUTID_MAPPINGLABEL_LAUNCHALLSQUADS", true},
        {UserInputID::ActionSquadOwnerLaunchAll2, nullptr, true},
        {UserInputID::ActionStarBaseCancelBuildUpgrade9, u"IDS_USERINPUTID_MAPPINGLABEL_CANCELBUILDSTARBASEUPGRADE",
         false},
        {UserInputID::ACTION_CAPITALSHIP_CLOSEMANAGETACTICS, nullptr, true},
    };
    for (const Case& c : cases) {
        const UserInputInfo info = GetUserInputInfo(c.id);
        if (c.label == nullptr) {
            EXPECT_EQ(info.mappingLabelStringId, nullptr) << c.id;
        } else {
            // Must stop the test on null, because the next line builds a string from the pointer.
            ASSERT_NE(info.mappingLabelStringId, nullptr) << c.id;
            EXPECT_EQ(std::u16string(info.mappingLabelStringId), c.label) << c.id;
        }
        EXPECT_EQ(info.nameStringId != nullptr, c.hasName) << c.id;
    }
    EXPECT_EQ(std::u16string(GetUserInputInfo(UserInputID::ACTION_CAPITALSHIP_CLOSEMANAGETACTICS).nameStringId),
              u"IDS_INFOCARD_CAPITALSHIPCLOSECAPITALABILITYMANAGEMENT_NAME");
}

// With neither id set, even the gap that normally follows the lines is left out, in measuring as
// well as in painting.
TEST_F(UserInputCardFixture, NoIdPaintsNothing) {
    CardPasses passes = RunCard(-1, -1, Whole);
    EXPECT_TRUE(passes.rows.empty());
    EXPECT_EQ(passes.paintedHeight, 0);
    EXPECT_EQ(passes.measuredHeight, 0);
}

// The row has a label but no name, so painting the whole card gives just one line, first without
// keys and then with them.
TEST_F(UserInputCardFixture, ALabelOnlyRowShowsOnlyItsMappingLine) {
    CardPasses passes = RunCard(UserInputID::ACTION_CAPITALSHIP_TOGGLEAUTOATTACK, -1, Whole);
    ASSERT_EQ(passes.Texts(), (std::vector<std::u16string>{u"None0=AutoAttack"})) << "no keys bound";
    EXPECT_TRUE(SameColour(passes.rows[0].ColourOf(u"AutoAttack"), g_HUDColor->normal));
    // One line of 16 plus the gap below it.
    EXPECT_EQ(passes.paintedHeight, 16 + kGap);

    Bind(UserInputID::ACTION_CAPITALSHIP_TOGGLEAUTOATTACK);
    passes = RunCard(UserInputID::ACTION_CAPITALSHIP_TOGGLEAUTOATTACK, -1, Whole);
    ASSERT_EQ(passes.rows.size(), 1u);
    const std::u16string text = passes.rows[0].Text();
    // rfind with position 0 can match only at the start, so this is a prefix test. The string
    // after it narrows the text for the failure message.
    EXPECT_EQ(text.rfind(u"Keys0=AutoAttack:", 0), 0u) << std::string(text.begin(), text.end());
    // Text longer than the prefix proves that keys were filled in, without tying the test to a
    // key's name.
    EXPECT_GT(text.size(), std::u16string(u"Keys0=AutoAttack:").size()) << "the bound keys";
}

TEST_F(UserInputCardFixture, MappingLinesOfBothIdsAndTheirGap) {
    // Keys without a label; the secondary id's label without keys.
    Bind(UserInputID::ActionIncreaseGameSpeed);
    CardPasses passes = RunCard(UserInputID::ActionIncreaseGameSpeed,
                                UserInputID::ACTION_CAPITALSHIP_ABILITY_TOGGLEAUTOCAST_0, Mappings);
    ASSERT_EQ(passes.rows.size(), 2u);
    // The prefix tells the template without a label from the primary one: "Keys0=" would fail here
    // because a 0 stands before the equals sign.
    EXPECT_EQ(passes.rows[0].Text().rfind(u"Keys=", 0), 0u);
    EXPECT_EQ(passes.rows[1].Text(), u"None1=AutoCast");
    // Two lines of 16 make 32, and the gap is added once after both, not after each.
    EXPECT_EQ(passes.paintedHeight, 32 + kGap);

    // Neither keys nor a label: no line, but the gap.
    g_UserInputSystem.ClearMappings(UserInputID::ActionIncreaseGameSpeed);
    passes = RunCard(UserInputID::ActionIncreaseGameSpeed, -1, Mappings);
    EXPECT_TRUE(passes.rows.empty());
    EXPECT_EQ(passes.paintedHeight, kGap);

    // The setting off: nothing at all.
    g_Settings->SetBool(SettingIndex(u"ShowUserInputOnInfoCards"), false);
    passes = RunCard(UserInputID::ACTION_CAPITALSHIP_TOGGLEAUTOATTACK, -1, Mappings);
    EXPECT_TRUE(passes.rows.empty());
    EXPECT_EQ(passes.paintedHeight, 0);
}

// With the mapping lines switched off, the state line is the only row left. Each pass changes the
// setting and then runs a new card, so the text must follow the current value.
TEST_F(UserInputCardFixture, SettingTogglesReadOnOrOff) {
    g_Settings->SetBool(SettingIndex(u"ShowUserInputOnInfoCards"), false);
    for (bool on : {true, false}) {
        g_Settings->SetBool(SettingIndex(u"ShowNames"), on);
        CardPasses passes = RunCard(UserInputID::ActionToggleShowNames, -1, Whole);
        ASSERT_EQ(passes.Texts(), (std::vector<std::u16string>{on ? u"Setting=on" : u"Setting=off"}));
        // Only the value part is looked up, so the highlight is checked on "on" or "off" and not
        // on the text before it.
        EXPECT_TRUE(SameColour(passes.rows[0].ColourOf(on ? u"on" : u"off"), g_HUDColor->highlight));
        EXPECT_EQ(passes.paintedHeight, 16 + kGap);
    }
}

// The screenshot-mode row's icon is the picture the top bar's button shows now; without a
// top bar there is none.
TEST_F(UserInputCardFixture, TheScreenShotModeRowTakesTheTopBarButtonsPicture) {
    ASSERT_NE(g_HUD, nullptr);
    // The case without a top bar has to be checked before Startup, which creates the top window.
    ASSERT_EQ(g_HUD->GetTopWindow(), nullptr);
    EXPECT_EQ(GetUserInputInfo(UserInputID::ActionCameraToggleScreenShotMode).icon, nullptr);
    WindowDefs defs;
    g_HUD->Startup(defs);
    TopWindow* top = g_HUD->GetTopWindow();
    ASSERT_NE(top, nullptr);
    game.AddBrushes({"ShotOn", "ShotOff"});
    // Both pictures get a name, so the button has a brush to show whichever state it is in.
    top->screenShotModeButton.onBrush.SetName(u"ShotOn");
    top->screenShotModeButton.offBrush.SetName(u"ShotOff");
    Brush* shown = top->screenShotModeButton.GetCurrentBrush();
    ASSERT_NE(shown, nullptr);
    // Compares pointers: the row must hand out the button's own brush object, not an equal one.
    EXPECT_EQ(GetUserInputInfo(UserInputID::ActionCameraToggleScreenShotMode).icon, shown);
    // Takes the top window down again, as this test itself requires that none exists when it
    // begins.
    g_HUD->Shutdown(defs);
}

TEST_F(UserInputCardFixture, TheScreenShotModeLineFollowsTheModeBothWays) {
    g_Settings->SetBool(SettingIndex(u"ShowUserInputOnInfoCards"), false);
    // The expected texts assume overlays are visible at the start: the first toggle hides them and
    // reads "enabled", the second shows them and reads "disabled".
    ASSERT_FALSE(g_Settings->AreOverlaysHidden());
    for (const char16_t* expected : {u"Shot=enabled", u"Shot=disabled"}) {
        g_Settings->ToggleInterfaceOverlays();
        CardPasses passes = RunCard(UserInputID::ActionCameraToggleScreenShotMode, -1, Whole);
        // The state line first; the description follows.
        ASSERT_FALSE(passes.rows.empty());
        ASSERT_EQ(passes.Texts()[0], std::u16string(expected));
        // Adding 5 skips the characters of "Shot=", leaving "enabled" or "disabled". Both values
        // use the same positive colour.
        EXPECT_TRUE(SameColour(passes.rows[0].ColourOf(expected + 5), g_HUDColor->positive));
    }
    // Two toggles cancel out, so the mode is left as it was found.
    EXPECT_FALSE(g_Settings->AreOverlaysHidden());
}

// Checks the same action three times: with nothing selected, with a planet selected, and with that
// planet after the strip modifier is set.
TEST_F(UserInputCardFixture, ScuttlingAPlanetOfAStrippingRaceUsesTheStripTexts) {
    EXPECT_EQ(std::u16string(GetUserInputInfo(UserInputID::ActionToggleScuttle).mappingLabelStringId),
              u"IDS_USERINPUTID_MAPPINGLABEL_TOGGLESCUTTLE")
        << "nothing selected";
    Entity* planet = Make("PlanetScuttled", 0);
    ASSERT_NE(planet, nullptr);
    g_Selection.SelectOnly(planet);
    // The planet's texts can be expected only if the selection returns this very planet for the
    // action; otherwise the test is skipped, not failed.
    if (g_Selection.GetActionEntity(16) != planet) GTEST_SKIP() << "the planet cannot be scuttled here";
    EXPECT_EQ(std::u16string(GetUserInputInfo(UserInputID::ActionToggleScuttle).nameStringId),
              u"IDS_INFOCARD_TOGGLESCUTTLEPLANET_NAME");
    // Sets the modifier directly in player 0's research, the same number the planet was made with.
    // The plain name was checked just before, so the change of texts can come only from this flag.
    g_Game->GetPlayerSystem()->GetPlayer(0)->GetIPlayerPtr()->GetResearch().GetModifiers(false).boolModifiers
        [ResearchBoolModifierType::StripPlanetsOnScuttle] = true;
    const UserInputInfo strip = GetUserInputInfo(UserInputID::ActionToggleScuttle);
    EXPECT_EQ(std::u16string(strip.nameStringId), u"IDS_INFOCARD_TOGGLESTRIPTOTHECOREPLANET_NAME");
    EXPECT_EQ(std::u16string(strip.mappingLabelStringId), u"IDS_USERINPUTID_MAPPINGLABEL_TOGGLESTRIPTOTHECOREPLANET");
}

}  // namespace
}  // namespace Zorv::Testing

namespace Zorv::Testing {
namespace {

// Adds carriers with squads to the card fixture, for the lines that sum up several selected ships.
class UserInputCardSquads : public UserInputCardFixture {
protected:
    // Replaces the base definitions instead of extending them, so "PlanetScuttled" is not defined
    // in these tests. ExtraStrings, by contrast, keeps the base strings and adds to them.
    void AddDefinitions() override {
        game.AddSampleDefinition("ShipA", "CapitalShip.entity",
                                 {{"ability:0 \"AbilityA\"", "ability:0 \"\""},
                                  {"ability:1 \"AbilityB\"", "ability:1 \"\""},
                                  {"ability:3 \"AbilityD\"", "ability:3 \"\""}});
        game.AddSampleDefinition("SquadFighters", "Squad.entity");
        game.AddSampleDefinition("Fighter", "Fighter.entity");
    }
    std::vector<std::pair<std::string, std::string>> ExtraStrings() override {
        std::vector<std::pair<std::string, std::string>> strings = UserInputCardFixture::ExtraStrings();
        // Uses only VALUE1, the hull percentage, so a squad's row reads like "Hull50%".
        strings.push_back({"IDS_INFOCARD_SQUADOWNER_SQUADHEALTHSTATUS", "Hull*VALUE1*"});
        strings.push_back({"IDSEconomyInfoCardIndividualPlanetIncomeOverflow", "More"});
        strings.push_back({"IDS_INFOCARD_CAPITALSHIPATTACK_AUTOATTACK", "Auto=*VALUE0*"});
        strings.push_back({"IDS_AUTOATTACKSTATE_NONE", "none"});
        strings.push_back({"IDS_AUTOATTACKSTATE_ALL", "all"});
        strings.push_back({"IDS_INFOCARD_CAPITALSHIP_AUTOSQUADBUILD", "Squads=*VALUE0*"});
        strings.push_back({"IDS_AUTOSQUADBUILDSTATE_NONE", "none"});
        strings.push_back({"IDS_AUTOSQUADBUILDSTATE_SOME", "some"});
        strings.push_back({"IDS_AUTOSQUADBUILDSTATE_ALL", "all"});
        return strings;
    }
    void TearDown() override {
        // Carrier puts the same squad into a list many times, so the lists are emptied before the
        // base fixture goes down.
        for (ISquadOwner* owner : filled) owner->GetSquadTypeInfo(0).squads.Clear();
        UserInputCardFixture::TearDown();
    }
    // Makes a ship whose first squad type lists one squad the given number of times, which is
    // enough to count lines. Returns null if there is no ship or it owns no squads, so callers
    // assert on the result before using it.
    Entity* Carrier(int squads) {
        Entity* ship = Make("ShipA", 0);
        ISquadOwner* owner = ship != nullptr ? ship->GetISquadOwnerPtr() : nullptr;
        if (owner == nullptr) return nullptr;
        Entity* squad = Make("SquadFighters", 0);
        for (int i = 0; i < squads; ++i) owner->GetSquadTypeInfo(0).squads.PushBack(squad);
        filled.push_back(owner);
        return ship;
    }
    static void Status(UserInputInfoCard& card) { card.PaintSquadStatus(0, 1); }

    // Owners in the order Carrier was called: filled[0] belongs to the first carrier of a test.
    std::vector<ISquadOwner*> filled;
};

// Two carriers with 20 entries each give 40 squads. The card paints 24 of them and one overflow
// line, hence 25 rows.
TEST_F(UserInputCardSquads, SquadLinesStopAt24AndTheOverflowLineStandsForTheRest) {
    Entity* first = Carrier(20);
    Entity* second = Carrier(20);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    g_Selection.SelectOnly(first);
    g_Selection.AddEntity(second);
    // The squad lines can cover both ships only if both count for managing squads, so this is
    // settled before any row is counted.
    ASSERT_EQ(g_Selection.GetEntitiesForAction(UserActionType::ManageSquads).Size(), 2);
    CardPasses passes = RunCard(UserInputID::ActionSquadOwnerBuild0, -1, Status);
    ASSERT_EQ(passes.rows.size(), 25u);
    EXPECT_EQ(passes.rows[0].Text(), u"Hull0%");
    // No fighters were added to the squad, so its hull reads 0% and takes the lowest colour.
    EXPECT_TRUE(SameColour(passes.rows[0].ColourOf(u"0%"), g_HUDColor->minHull)) << "no hull";
    EXPECT_EQ(passes.rows.back().Text(), u"More");

    // Brings the total to exactly the limit: 20 on the first carrier plus 4 on the second is 24,
    // which must still fit without the overflow line.
    filled[1]->GetSquadTypeInfo(0).squads.Clear();
    Entity* squad = *filled[0]->GetSquadTypeInfo(0).squads.begin();
    for (int i = 0; i < 4; ++i) filled[1]->GetSquadTypeInfo(0).squads.PushBack(squad);
    passes = RunCard(UserInputID::ActionSquadOwnerBuild0, -1, Status);
    EXPECT_EQ(passes.rows.size(), 24u);
    EXPECT_EQ(passes.Find(u"More"), nullptr);
}

TEST_F(UserInputCardSquads, TheHullColourRunsThroughMiddleHullAtHalfToMaxHullWhenFull) {
    Entity* ship = Carrier(1);
    ASSERT_NE(ship, nullptr);
    Entity* squad = *filled[0]->GetSquadTypeInfo(0).squads.begin();
    ISquad* part = squad->GetISquadPtr();
    ASSERT_NE(part, nullptr);
    const int count = part->GetMaxNumFighters();
    ASSERT_GT(count, 0);
    // Fills every place in the squad, so that when all fighters have the same hull fraction the
    // squad has it too. The loop ends only because AddFighter makes the list grow.
    while (part->fighters.Size() < count) {
        Entity* fighter = Make("Fighter", 0);
        ASSERT_NE(fighter, nullptr);
        part->AddFighter(fighter);
    }
    g_Selection.SelectOnly(ship);
    struct Case {
        float fraction;
        const char16_t* text;
        // A pointer to member lets the table name a colour, which is read from g_HUDColor only
        // when it is compared.
        Color HUDColor::*colour;
    };
    for (const Case& c : {Case{0.5f, u"50%", &HUDColor::middleHull}, Case{1.0f, u"100%", &HUDColor::maxHull}}) {
        for (Entity* fighter : part->fighters) {
            IDamage* damage = fighter->GetIDamagePtr();
            // Scales each fighter's own maximum, so 0.5 gives 50% and the middle colour, and 1.0
            // gives 100% and the full one.
            damage->hullPoints = c.fraction * damage->GetMaxHullPoints(fighter->GetGalaxy());
        }
        const CardPasses passes = RunCard(UserInputID::ActionSquadOwnerBuild0, -1, Status);
        ASSERT_EQ(passes.rows.size(), 1u);
        EXPECT_EQ(passes.rows[0].Text(), std::u16string(u"Hull") + c.text);
        EXPECT_TRUE(SameColour(passes.rows[0].ColourOf(c.text), g_HUDColor->*c.colour)) << c.fraction;
    }
}

// Drives two selected carriers through neither, one and both enabled, and expects one summary line
// each time.
TEST_F(UserInputCardSquads, AutoSquadBuildingReadsNoneSomeOrAllOfTheSelectedCarriersWithTheirSentSwitches) {
    Entity* first = Carrier(1);
    Entity* second = Carrier(1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    g_Selection.SelectOnly(first);
    g_Selection.AddEntity(second);
    g_Settings->SetBool(SettingIndex(u"ShowUserInputOnInfoCards"), false);
    ISquadOwner* a = first->GetISquadOwnerPtr();
    ISquadOwner* b = second->GetISquadOwnerPtr();
    // Paints afresh at each call, so it reads the switches as they are then. It also checks that
    // the summary stays a single line with its gap.
    const auto state = [this]() {
        const CardPasses passes = RunCard(UserInputID::ACTION_CAPITALSHIP_OPENMANAGESQUADRONS, -1,
                                          [](UserInputInfoCard& card) { card.PaintAutoSquadBuildState(); });
        EXPECT_EQ(passes.paintedHeight, 16 + kGap);
        return passes.Texts();
    };
    a->autoSquadBuildEnabled = b->autoSquadBuildEnabled = false;
    EXPECT_EQ(state(), (std::vector<std::u16string>{u"Squads=none"}));
    a->autoSquadBuildEnabled = true;
    EXPECT_EQ(state(), (std::vector<std::u16string>{u"Squads=some"}));
    // A switch sent but not yet carried out already counts.
    b->autoSquadBuildEnabledQueue.Push(true);
    EXPECT_EQ(state(), (std::vector<std::u16string>{u"Squads=all"}));
    b->autoSquadBuildEnabledQueue.queue.Clear();
    a->autoSquadBuildEnabled = false;
    // Another action's card shows no such line.
    const CardPasses other = RunCard(UserInputID::ACTION_CAPITALSHIP_ATTACK, -1,
                                     [](UserInputInfoCard& card) { card.PaintAutoSquadBuildState(); });
    EXPECT_TRUE(other.rows.empty());
    // The section adds no gap either when the action is a different one.
    EXPECT_EQ(other.paintedHeight, 0);
}

// An empty selection must read "none" and not "all", although no attacker contradicts either. The
// line is still painted, with its normal height.
TEST_F(UserInputCardSquads, AutoAttackOfNoAttackersReadsNone) {
    g_Selection.SelectOnly(nullptr);
    g_Settings->SetBool(SettingIndex(u"ShowUserInputOnInfoCards"), false);
    CardPasses passes = RunCard(UserInputID::ACTION_CAPITALSHIP_ATTACK, -1,
                                [](UserInputInfoCard& card) { card.PaintAutoAttackState(); });
    EXPECT_EQ(passes.Texts(), (std::vector<std::u16string>{u"Auto=none"}));
    EXPECT_EQ(passes.paintedHeight, 16 + kGap);
}

}  // namespace
}  // namespace Zorv::Testing
