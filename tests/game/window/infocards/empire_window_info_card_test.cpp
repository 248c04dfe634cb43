// The empire window's card: the stack toggle's status read at paint time, the finder and pin
// toggles' two lines, a hot-key group's entities or its formatted no-entities text, a finder
// category with nothing to select (description, gap, the text in "subValue", gap, the key
// binding), a category outside the table, and the show-children status. It never docks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/settings.h"
#include "game/core/user_input_id.h"
#include "game/userinput/user_input_system.h"
#include "game/userinput/user_interface.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/empire_window.h"
#include "game/window/hudwindows/empire_window.h"
#include "game/window/infocards/entity_card_fixture.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// Checks the card by setting its kind, changing the state it reads, and comparing the rows it
// paints. The fixture holds one card for the whole test; RunCard takes it through both passes and
// Texts reduces the result to its strings. Settings are found by name with a linear search that
// gives -1 for an unknown name. Settings and key mappings are global and outlive a test, so the
// fixture saves and restores the two settings, and the test that edits mappings resets them
// itself.
int SettingIndexOf(const char16_t* name) {
    for (int i = 0; i < Settings::MAX_SIZE; ++i) {
        // Wrapping the key name in a string makes this compare characters and not addresses.
        if (std::u16string(Settings::GetKeyName(i)) == name) return i;
    }
    return -1;
}

class EmpireWindowCard : public EntityCardFixture {
protected:
    void AddDefinitions() override {
        // The replacement pair gives the sample frigate its own name identifier, which the table
        // below turns into "Alpha".
        game.AddSampleDefinition("FrigateA", "Frigate.entity", {{"\"IDS_FRIGATE_NAME\"", "\"IDS_FRIGATE_A\""}});
        game.AddSampleDefinition("PlanetA", "Planet.entity");
    }
    // The prefixes tell apart templates that would otherwise look alike: "Keys=" is the key line
    // without a label and "Keys0=" the one with it. The count template leaves out value 0, so its
    // text begins with the entity's name.
    std::vector<std::pair<std::string, std::string>> ExtraStrings() override {
        return {
            {"IDS_FRIGATE_A", "Alpha"},
            {"IDSEmpireWindowInfoCardIsStackedButtonName", "Stack"},
            {"IDSEmpireWindowInfoCardIsStackedStatus", "Stacked=*VALUE0*"},
            {"IDSEmpireWindowInfoCardIsStackedTrue", "yes"},
            {"IDSEmpireWindowInfoCardIsStackedFalse", "no"},
            {"IDSEmpireWindowInfoCardIsStackedButtonDesc", "Stacks"},
            {"IDSEmpireWindowInfoCardFinderButtonName", "Finder"},
            {"IDSEmpireWindowInfoCardFinderButtonDesc", "Finds"},
            {"IDSEmpireWindowInfoCardIsPinnedButtonName", "Pin"},
            {"IDSEmpireWindowInfoCardIsPinnedButtonDesc", "Pins"},
            {"IDSEmpireWindowInfoCardHotKeyButtonFormat", "Group %d"},
            {"IDSEmpireWindowInfoCardHotKeyButtonNoEntities", "Group %d is empty"},
            {"IDSEmpireWindowInfoCardSelectEntitiesButtonNoEntities", "Nothing"},
            {"IDSEmpireWindowInfoCardToggleShowChildrenButton", "Children"},
            {"IDSEmpireWindowInfoCardShowChildrenStatus", "Shown=*VALUE0*"},
            {"IDSEmpireWindowInfoCardAreChildrenVisibleTrue", "yes"},
            {"IDSEmpireWindowInfoCardAreChildrenVisibleFalse", "no"},
            {"IDSEmpireWindowInfoCardToggleShowChildrenButtonDesc", "Toggles"},
            {"IDS_COLONY_DESC", "Colony ships"},
            {"IDS_ENTITYGROUPINFOCARD_ITEMWITHCOUNT", "Count=*VALUE1*|*VALUE2*|*VALUE3*|*VALUE4*"},
            {"IDS_INFOCARD_STRINGINFO_USERINPUT0_MAPPING", "Keys0=*VALUE0*:*VALUE1*"},
            {"IDS_INFOCARD_STRINGINFO_USERINPUT_MAPPINGWITHNOLABEL", "Keys=*VALUE0*"},
            {"IDS_INFOCARD_STRINGINFO_USERINPUT0_EMPTYMAPPING", "None0=*VALUE0*"},
        };
    }
    void SetUp() override {
        EntityCardFixture::SetUp();
        // The title takes a row of its own.
        layout.entityIconSize = Size{24, 24};
        stackedSetting = SettingIndexOf(u"IsEmpireWindowStacked");
        mappingsSetting = SettingIndexOf(u"ShowUserInputOnInfoCards");
        // Ties the setting's name to the fixed index 76. It comes before the first GetBool, so a
        // failed search for this name stops here.
        ASSERT_EQ(stackedSetting, 76);
        savedStacked = g_Settings->GetBool(stackedSetting);
        savedMappings = g_Settings->GetBool(mappingsSetting);
    }
    void TearDown() override {
        // Restored from the saved values, so a test may switch both settings freely.
        g_Settings->SetBool(stackedSetting, savedStacked);
        g_Settings->SetBool(mappingsSetting, savedMappings);
        EntityCardFixture::TearDown();
    }
    struct Painter {
        EmpireWindowInfoCard* card;
        InfoCardPaintContext* paint;
    };
    // Paints the member card as it stands, so calling this again without Set shows what the card
    // reads at paint time.
    CardPasses RunCard() {
        return Run<Painter>([](Painter& p) { p.card->PaintInfoCard(*p.paint); },
                            [this](InfoCardPaintContext* paint) { return Painter{&card, paint}; });
    }
    // The title row's text, then the others'.
    std::vector<std::u16string> Texts() { return RunCard().Texts(); }

    EmpireWindowInfoCard card;
    // Both indices are looked up in SetUp; -1 means not found yet.
    int stackedSetting = -1;
    int mappingsSetting = -1;
    bool savedStacked = false;
    bool savedMappings = false;
};

TEST_F(EmpireWindowCard, TheTogglesShowTheirNamesAndTheStackStatusOfThePaint) {
    card.Set(EmpireWindowInfoCard::IsStackedToggle, nullptr);
    g_Settings->SetBool(stackedSetting, true);
    CardPasses passes = RunCard();
    EXPECT_EQ(passes.Texts(), (std::vector<std::u16string>{u"Stack", u"Stacked=yes", u"Stacks"}));
    EXPECT_TRUE(SameColour(passes.rows.at(1).ColourOf(u"yes"), g_HUDColor->highlight));
    // The label and its value are separate pieces with separate colours, which is why "Stacked="
    // can be looked up by itself.
    EXPECT_TRUE(SameColour(passes.rows.at(1).ColourOf(u"Stacked="), g_HUDColor->normal));
    EXPECT_EQ(passes.measuredHeight, passes.paintedHeight);
    // The measuring pass may add up sizes but must not queue text, or the text would be drawn
    // twice.
    EXPECT_EQ(passes.queuedWhileMeasuring, 0);
    g_Settings->SetBool(stackedSetting, false);
    // No Set since the last paint, so the new status can come only from the setting.
    EXPECT_EQ(Texts().at(1), u"Stacked=no") << "read at each paint";

    card.Set(EmpireWindowInfoCard::FinderToggle, nullptr);
    EXPECT_EQ(Texts(), (std::vector<std::u16string>{u"Finder", u"Finds"}));
    card.Set(EmpireWindowInfoCard::IsPinnedToggle, nullptr);
    passes = RunCard();
    EXPECT_EQ(passes.Texts(), (std::vector<std::u16string>{u"Pin", u"Pins"}));
    // The title takes the icon's height of 24 and the description one line of 16, making 40. A
    // category gap would make it 45.
    EXPECT_EQ(passes.paintedHeight, 24 + 16) << "no gap between the two lines";

    card.Set(-1, nullptr);
    EXPECT_TRUE(Texts().empty());
    // A new card starts with no kind.
    EmpireWindowInfoCard* made = MakeEmpireWindowInfoCard();
    EXPECT_EQ(made->kind, -1);
    EXPECT_EQ(made->hotKeyGroupIndex, -1);
    EXPECT_EQ(made->selectionType, -1);
    // The factory hands over a card that the caller owns.
    delete made;
    card.Set(6, nullptr);
    EXPECT_TRUE(Texts().empty());
    // Runs through the kinds with the two unknown ones at the ends, reusing the one card.
    for (int kind = -1; kind <= 6; ++kind) {
        card.Set(kind, nullptr);
        EXPECT_FALSE(card.IsForFullScreenDialog()) << kind;
    }
}

TEST_F(EmpireWindowCard, AHotKeyGroupListsItsEntitiesOrSaysItIsEmpty) {
    // Set once for the whole test. The second paint below must find the frigates in group 3
    // without being told again.
    card.Set(EmpireWindowInfoCard::HotKeyButton, nullptr, nullptr, nullptr, 3);
    EXPECT_EQ(Texts(), (std::vector<std::u16string>{u"Group 3", u"Group 3 is empty"}));

    UserInterface* userInterface = GetUserInterface();
    ASSERT_NE(userInterface, nullptr);
    for (int i = 0; i < 2; ++i) {
        Entity* frigate = Make("FrigateA", 0);
        IDamage* damage = frigate->GetIDamagePtr();
        // A full hull makes the percentage below exactly 100.
        damage->hullPoints = damage->GetMaxHullPoints();
        userInterface->AddToHotKeyGroup(3, frigate);
    }
    ASSERT_EQ(userInterface->GetHotKeyGroup(3).Size(), 2);
    const CardPasses passes = RunCard();
    // Two frigates of one definition share a row. The template fills as name, count, hull and
    // shield: "Alpha", 2, 100% and 0%.
    ASSERT_EQ(passes.Texts(), (std::vector<std::u16string>{u"Group 3", u"Count=Alpha|2|100%|0%"}));
    // Make gave both frigates to player 0, whose display colour at full opacity the name must
    // carry.
    EXPECT_TRUE(SameColour(passes.rows[1].ColourOf(u"Alpha"), g_HUDColor->GetPlayerDisplayColor(0, 1.0f)))
        << "in the owner's colour";
}

TEST_F(EmpireWindowCard, AFinderCategoryWithNothingToSelectShowsTheNoEntitiesTextAndTheKeyBinding) {
    // With the setting off the card has no key section, which gives the base height for the
    // comparisons below.
    g_Settings->SetBool(mappingsSetting, false);
    card.Set(EmpireWindowInfoCard::FinderButton, nullptr, u"Colony", u"IDS_COLONY_DESC", -1,
             EmpireWindowSelectionType::OwnedColonyShips);
    CardPasses passes = RunCard();
    ASSERT_EQ(passes.Texts(), (std::vector<std::u16string>{u"Colony", u"Colony ships", u"Nothing"}));
    EXPECT_TRUE(SameColour(passes.rows[2].ColourOf(u"Nothing"), g_HUDColor->subValue));
    const int withoutBinding = passes.paintedHeight;

    // The key-binding section of the category's select action follows: no line while no key
    // is bound (the section still ends in its gap), the bound keys without a label once one is.
    g_Settings->SetBool(mappingsSetting, true);
    // Clearing just this action leaves its section with nothing to list, so the height grows by
    // the gap of 5 alone.
    g_UserInputSystem.ClearMappings(UserInputID::SelectOwnedColonyShips);
    passes = RunCard();
    EXPECT_EQ(passes.paintedHeight, withoutBinding + kGap);
    g_UserInputSystem.m_UserInputMappings[UserInputID::SelectOwnedColonyShips].AddMapping(0, 30, false, true, false);
    passes = RunCard();
    ASSERT_EQ(passes.rows.size(), 4u);
    // A reverse search limited to position 0 is a starts-with test.
    EXPECT_EQ(passes.rows[3].Text().rfind(u"Keys=", 0), 0u);
    EXPECT_GT(passes.rows[3].Text().size(), std::u16string(u"Keys=").size()) << "the bound keys";
    // One key line of 16 and the closing gap of 5, so 21 more than without the section.
    EXPECT_EQ(passes.paintedHeight, withoutBinding + 16 + kGap);
    // The last select action has its line too.
    card.Set(EmpireWindowInfoCard::FinderButton, nullptr, u"Colony", u"IDS_COLONY_DESC", -1,
             EmpireWindowSelectionType::Count - 1);
    // Binds the action that belongs to the last category, so a table of actions that ended one
    // entry early would be noticed here.
    g_UserInputSystem.m_UserInputMappings[UserInputID::SelectPlanetsWithArtifacts].AddMapping(0, 31, false, true,
                                                                                               false);
    EXPECT_EQ(RunCard().Texts().back().rfind(u"Keys=", 0), 0u);
    // Undoes both edits, since the fixture's TearDown restores settings but not key mappings.
    g_UserInputSystem.SetDefaultMappings();

    // A category outside the table: reported, and no key binding.
    ReportRecorder reports;
    // The ReportRecorder stands ahead of this run to catch its asserts. The mapping setting is
    // still on, so the missing key line is due to the category.
    card.Set(EmpireWindowInfoCard::FinderButton, nullptr, u"Colony", u"IDS_COLONY_DESC", -1, 10);
    passes = RunCard();
    EXPECT_EQ(passes.Texts(), (std::vector<std::u16string>{u"Colony", u"Colony ships", u"Nothing"}));
    // Run paints the card twice, once to measure and once to draw, and each pass raises the
    // assert.
    EXPECT_EQ(reports.CountAsserts(u"false"), 2) << "once a pass";
}

TEST_F(EmpireWindowCard, TheShowChildrenToggleReadsTheRowsFlag) {
    // Owner -1 makes Make leave the planet's owner as it was created.
    Entity* planet = Make("PlanetA", -1);
    IEmpireWindow* part = planet->GetIEmpireWindowPtr();
    ASSERT_NE(part, nullptr);
    card.Set(EmpireWindowInfoCard::ShowChildrenToggle, nullptr, nullptr, nullptr, -1, -1, planet);
    // The first two rows get opposite flags, so a card that read the second row would show "yes"
    // here.
    part->rows[0].areChildrenVisible = false;
    part->rows[1].areChildrenVisible = true;
    EXPECT_EQ(Texts(), (std::vector<std::u16string>{u"Children", u"Shown=no", u"Toggles"}));
    part->rows[0].areChildrenVisible = true;
    EXPECT_EQ(Texts().at(1), u"Shown=yes");
}

}  // namespace
}  // namespace Zorv::Testing
