// The HUD's top bar: a strip centred at the top of the screen with the local player's three
// resource amounts, the free supply and free capital-ship slots, the buttons that open the
// escape menu, research, player, relationships and NPC screens and two camera toggles, and two
// end caps that sit against the bar on a wide screen and in the screen corners on a narrow
// one. Hovering a summary shows the economy card. The bar is its own definition ("TopBar").
#pragma once

#include "engine/window/window.h"
#include "game/window/hudwindows/user_input_action_button.h"
#include "game/window/infocards/economy_info_card.h"
#include "game/window/support/screen_widgets.h"
#include "game/window/support/window_def.h"

namespace Zorv {

class TopWindow;

// One resource: its icon and the amount counting changes not yet carried out.
class EconomySummaryWindow : public ScreenWindow {
public:
    EconomySummaryWindow(TopWindow* owner_, int resource_);

    void ReadContents(Archive& archive) override;
    void WriteContents(Archive&) override { ReportDefinitionWrite(); }
    bool OnCursorOver(const Point& point) override;
    void Paint(const Point& cursor) override;

    TopWindow* owner;
    int resource;
    int fontId = -1;
    Rectangle iconArea;
    Rectangle textArea;
};

// The free supply (kind SupplySlots) or the free capital-ship slots (kind CapitalShipSlots).
class SlotSummaryWindow : public ScreenWindow {
public:
    SlotSummaryWindow(const Char* name, TopWindow* owner_, int kind_);

    void ReadContents(Archive& archive) override;
    void WriteContents(Archive&) override { ReportDefinitionWrite(); }
    bool OnCursorOver(const Point& point) override;
    void Paint(const Point& cursor) override;
    // The text and whether it is drawn in red; false without a local player.
    bool GetText(FixedString<32>& text, bool& isRed) const;

    TopWindow* owner;
    int kind;
    int fontId = -1;
};

// The voice chat indicator: it reads its layout and draws nothing.
class VoiceChatActiveWindow : public ScreenWindow {
public:
    VoiceChatActiveWindow() : ScreenWindow(u"VoiceChatActiveWindow") {}
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive&) override { ReportDefinitionWrite(); }

    Rectangle iconArea;
    Rectangle textArea;
    int fontId = -1;
};

class TopBarCapWindow : public Window, public Archivable {
public:
    TopBarCapWindow(const Char* name, bool isLeft_) : Window(name), isLeft(isLeft_) {}

    void ReadContents(Archive& archive) override;
    void WriteContents(Archive&) override { ReportDefinitionWrite(); }
    void OnParentAreaChanged() override;
    void Paint(const Point& cursor) override;

    int highResGapTolerance = 0;
    Rectangle lowResArea;
    Rectangle highResArea;
    Rectangle playerIconArea;
    Rectangle playerNameArea;
    int playerNameFont = -1;
    bool isLeft;
    bool isHighRes = false;
    bool showPlayerBadge = false;

private:
    // The local player's planet icon of its theme and its name, in its colour.
    void PaintPlayerBadge();

    bool isThemeGroupFound = false;
    FixedString<256> themeGroupName;
    int themeGroupIndex = -1;
};

class TopWindowBackdrop : public Window {
public:
    TopWindowBackdrop() : Window(u"TopWindowBackdrop") {}
    void Paint(const Point& cursor) override;
};

class TopWindow : public Window, public WindowDef {
public:
    TopWindow();
    ~TopWindow() override;

    void ReadContents(Archive& archive) override;
    void WriteContents(Archive&) override { ReportDefinitionWrite(); }
    void OnParentAreaChanged() override;
    void PaintAfterChildren(const Point& cursor) override;

    // The area of the bar's button of the action; empty for any other action.
    Rectangle GetButtonArea(int action) const;
    // The same, for the tutorial's frames.
    Rectangle GetButtonRect(int action) const { return GetButtonArea(action); }
    // Fills the economy card and shows it.
    void ShowEconomyCard(int kind, int resource);

    Size size;
    EconomySummaryWindow creditsSummary{this, 0};
    EconomySummaryWindow metalSummary{this, 1};
    EconomySummaryWindow crystalSummary{this, 2};
    UserInputActionButton escapeMenuButton;
    UserInputActionButton researchButton;
    UserInputActionButton playersButton;
    UserInputActionButton npcButton;
    UserInputActionButton relationshipsButton;
    UserInputActionButton zoomToCursorButton;
    UserInputActionButton screenShotModeButton;
    SlotSummaryWindow shipSlotSummary;
    SlotSummaryWindow capitalShipSlotSummary;
    TopBarCapWindow leftCap{u"leftCap", true};
    TopBarCapWindow rightCap{u"rightCap", false};
    TopWindowBackdrop backdrop;
    EconomyInfoCard economyCard;
    VoiceChatActiveWindow voiceChatActiveWindow;
};

}  // namespace Zorv
