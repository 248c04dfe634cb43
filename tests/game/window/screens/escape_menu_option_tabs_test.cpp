// The escape menu's own instances of the option tabs: they work as the options screen's do,
// over the menu's shared definition, while the game runs.
#include <gtest/gtest.h>

#include "engine/core/settings.h"
#include "game/core/user_input_id.h"
#include "escape_menu_fixture.h"

namespace Zorv::Testing {
namespace {

constexpr int kSoundEffectVolume = 28;
constexpr int kUIScale = 151;

class EscapeMenuOptionTabsTest : public EscapeMenuTest {
protected:
    void SetUp() override {
        EscapeMenuTest::SetUp();
        wasSetup = g_Settings->IsSetup();
        // The flag belongs to the global settings and outlives the test, so its old value is kept
        // and put back in TearDown.
        g_Settings->SetIsSetup(true);
    }
    void TearDown() override {
        // The tests change volumes and scales in the global settings. They are reset while the
        // menu still exists, and before the saved setup flag returns.
        g_Settings->SetDefaults(0);
        g_Settings->SetIsSetup(wasSetup);
        EscapeMenuTest::TearDown();
    }
    bool wasSetup = false;
    TabWindow& Tabs() { return menu->GetTabWindow(); }
};

// Each opening shows the current interface scale in the interface tab's entry, whichever tab
// is active.
TEST_F(EscapeMenuOptionTabsTest, OpeningTheMenuRefreshesTheScaleEntry) {
    hud.ShowEscapeMenu(0);
    menu->Hide();
    g_Settings->SetFloat(kUIScale, 1.5f);
    // The entry gets a stale text after the setting has changed, so the 150 expected below (1.5 as
    // a percentage) can only come from the opening that follows.
    menu->userInterfaceOptions.uiScaleTextEntry.textEntry.SetText(u"99");
    hud.ShowEscapeMenu(0);
    EXPECT_NE(Tabs().GetActiveContentWindow(), &menu->userInterfaceOptions);
    EXPECT_EQ(Utf8(menu->userInterfaceOptions.uiScaleTextEntry.textEntry.GetText()), "150");
    menu->Hide();
}

TEST_F(EscapeMenuOptionTabsTest, TheMenusTabsFollowTheSettingsAndRebuildTheirListsWhenChosen) {
    hud.ShowEscapeMenu(-1);
    EXPECT_EQ(menu->soundOptions.sharedDef, &menu->optionsScreenSharedDef);
    PercentageSettingScrollBar& effects = menu->soundOptions.effectVolumeScrollBar;
    // No tab is chosen between the change and the check: the scroll bar follows the setting at
    // once, 0.45 becoming position 45.
    g_Settings->SetFloat(kSoundEffectVolume, 0.45f);
    EXPECT_EQ(effects.scrollBar.position, 45);

    g_Settings->SetFloat(kUIScale, 1.25f);
    Tabs().SelectTab(&menu->userInterfaceOptions);
    EXPECT_EQ(Utf8(menu->userInterfaceOptions.uiScaleTextEntry.textEntry.GetText()), "125")
        << "choosing the tab shows the current scale";

    KeyBindingsTabContentWindow& keys = menu->keyBindingsOptions;
    Tabs().SelectTab(&keys);
    EXPECT_EQ(keys.uiMappingList.GetItemCount(), 391);
    keys.uiMappingList.SetSelectedIndex(1);
    EXPECT_EQ(keys.uiMappingList.GetSelectedInputId(), UserInputID::ActionOpenPlayerScreen);
    // Leaving the tab and coming back rebuilds its list, which drops the selection made above; -1
    // means that no item is selected.
    Tabs().SelectTab(&menu->soundOptions);
    Tabs().SelectTab(&keys);
    EXPECT_EQ(keys.uiMappingList.GetSelectedIndex(), -1);

    EffectOptionsTabContentWindow& effectTab = menu->effectOptions;
    TextureQualitySettingButton& planets = *effectTab.GetTextureButton(0);
    planets.OnScreenButtonPressed(&planets, 2);
    // A changed quality is only pending at first: it enables the apply button, and pressing that
    // button clears the mark on the setting's button.
    EXPECT_TRUE(effectTab.IsWindowEnabled(&effectTab.applyChangesButton));
    effectTab.OnScreenButtonPressed(&effectTab.applyChangesButton, 1);
    EXPECT_FALSE(planets.hasChanged);
}

}  // namespace
}  // namespace Zorv::Testing
