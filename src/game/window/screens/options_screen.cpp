/*
 * Builds the options screen as seven tabs in one tab window and ties that window tree to its
 * definitions, its settings and the main menu. The option tabs are handed the address of one
 * shared definition, which ReadContents fills in place. Showing the screen refreshes what may have
 * gone stale while it was hidden, and hiding it saves the settings.
 */
#include "game/window/screens/options_screen.h"

#include "engine/core/settings.h"
#include "game/window/support/front_end.h"
#include "game/window/support/window_defs.h"

namespace Zorv {

OptionsScreen::OptionsScreen()
    : FrontEndScreen(u"OptionsScreen"),
      tabWindow(this, kTabCount),
      soundOptions(&sharedDef),
      videoOptions(&sharedDef),
      effectOptions(&sharedDef),
      keyBindingsOptions(&sharedDef),
      userInterfaceOptions(&sharedDef) {
    AddChild(&tabWindow);
    // This order, not the order of the members, is the order in which the tabs are added. The
    // array must hold exactly kTabCount entries, since a shorter list would pass null tabs to
    // AddTab.
    TabContentWindow* tabs[kTabCount] = {&userInterfaceOptions, &videoOptions,    &soundOptions, &effectOptions,
                                         &keyBindingsOptions,   &manageSaveGames, &manageMods};
    for (TabContentWindow* tab : tabs) tabWindow.AddTab(tab);
    // Above every tab.
    AddChild(&videoOptions.confirmDialog);
}

// Undoes the constructor in reverse. The children are members and die before the base class does,
// so they must be unlinked here or the base would be left with pointers to destroyed windows.
OptionsScreen::~OptionsScreen() {
    RemoveChild(&videoOptions.confirmDialog);
    tabWindow.RemoveAllTabs();
    RemoveChild(&tabWindow);
}

void OptionsScreen::RegisterWindowDefs(WindowDefs& windowDefs) {
    // The flag makes a repeated call do nothing. It does not remember which WindowDefs was used,
    // so both calls must get the same one.
    if (areDefsRegistered) return;
    areDefsRegistered = true;
    windowDefs.AddWindowDef(this, this, u"OptionsScreen");
    windowDefs.AddWindowDef(&userInterfaceOptions.definition, &userInterfaceOptions, u"UserInterfaceOptionsTabContent");
    windowDefs.AddWindowDef(&videoOptions.definition, &videoOptions, u"VideoOptionsTabContent");
    windowDefs.AddWindowDef(&videoOptions.confirmDialog, &videoOptions.confirmDialog, u"ConfirmVideoChangesDialog");
    windowDefs.AddWindowDef(&soundOptions.definition, &soundOptions, u"SoundOptionsTabContent");
    windowDefs.AddWindowDef(&effectOptions.definition, &effectOptions, u"EffectOptionsTabContent");
    windowDefs.AddWindowDef(&keyBindingsOptions.definition, &keyBindingsOptions, u"KeyBindingsTabContent");
    windowDefs.AddWindowDef(&manageSaveGames.def, &manageSaveGames, u"ManageSaveGames");
    windowDefs.AddWindowDef(&manageSaveGames.selectGameSaveTypeWindow.def, &manageSaveGames.selectGameSaveTypeWindow,
                            u"SelectGameSaveType");
    windowDefs.AddWindowDef(&manageSaveGames.galaxyInfoWindow.def, &manageSaveGames.galaxyInfoWindow, u"GalaxyInfo");
    windowDefs.AddWindowDef(&manageMods.def, &manageMods, u"ManageMods");
}

void OptionsScreen::UnregisterWindowDefs(WindowDefs& windowDefs) {
    if (!areDefsRegistered) return;
    areDefsRegistered = false;
    // Must name the same definitions as RegisterWindowDefs: one added there and forgotten here
    // would stay registered after the flag is cleared.
    WindowDef* defs[] = {this,
                         &userInterfaceOptions.definition,
                         &videoOptions.definition,
                         &videoOptions.confirmDialog,
                         &soundOptions.definition,
                         &effectOptions.definition,
                         &keyBindingsOptions.definition,
                         &manageSaveGames.def,
                         &manageSaveGames.selectGameSaveTypeWindow.def,
                         &manageSaveGames.galaxyInfoWindow.def,
                         &manageMods.def};
    for (WindowDef* def : defs) windowDefs.RemoveWindowDef(def);
}

void OptionsScreen::OnShow() {
    manageSaveGames.RefreshFileList();
    // The entry does not rewrite its text when the scale setting changes, so the text is brought
    // up to date here.
    userInterfaceOptions.uiScaleTextEntry.RefreshFromSetting();
}

void OptionsScreen::OnHide() {
    if (g_Settings != nullptr) g_Settings->Save();
}

void OptionsScreen::OnTabWindowClose() {
    if (g_FrontEnd != nullptr) g_FrontEnd->ChangeScreen(FrontEnd::kMainMenuScreen);
}

void OptionsScreen::ReadContents(Archive& archive) {
    archive.ReadObject(u"tabWindow", tabWindow);
    archive.ReadObject(u"sharedDef", sharedDef);
}

}  // namespace Zorv
