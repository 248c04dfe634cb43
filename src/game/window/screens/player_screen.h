// The player screen: the in-game diplomacy screen, one tab per player (the local player's own
// first, then every other occupied slot). A tab shows the player's portrait, picture and name;
// on the local player's tab the ranking window, on another player's tab the relationship
// value, the quest that player sent and the buttons that give it resources. The layout is the
// "PlayerScreen" window definition, which is read only.
#pragma once

#include <vector>

#include "engine/archive/archive_io.h"
#include "engine/datastructures/dynamic_vector.h"
#include "engine/render/color.h"
#include "engine/window/brush_ref.h"
#include "engine/window/window.h"
#include "game/userinput/user_input_system.h"
#include "game/window/infocards/player_screen_info_card.h"
#include "game/window/screens/screen_layout.h"
#include "game/window/support/front_end_screen.h"
#include "game/window/support/hud.h"
#include "game/window/support/screen_button.h"
#include "game/window/support/tab_window.h"
#include "game/window/support/window_def.h"
#include "game/window/infocards/mission_info_card.h"
#include "game/window/screens/player_offer_mission_window.h"
#include "game/window/screens/player_tab_diplomacy.h"
#include "game/window/screens/tab_screen.h"

namespace Zorv {

// Turns the data of one read-only definition into the windows of the player tabs. Nested Def
// classes read areas, fonts and brushes from an archive, and windows are built with raw pointers
// into those Defs, so the layout must be read before a tab is built and must outlive it. A tab
// holds its part windows by value and passes itself to them as a back pointer, through which they
// reach the player, the shared info card and the page flags. The screen keeps the single tab
// definition and the list of tabs, and addresses tabs either by player index or by position.
class Galaxy;
class IPlayer;
class IQuest;
// Declared ahead because the dependency is circular: the part windows point to the tab, while the
// tab holds them by value and so must be defined after them. Inline bodies above the tab's
// definition can store the pointer but not call through it; code that uses the tab's members
// belongs in the source file.
class PlayerTabContentWindow;

// ----- ranking ------------------------------------------------------------------------------

class PlayerRankingWindow : public ScreenLayout::DefinedAreaWindow {
public:
    // Four groups match the four group definitions in Def and the ranking types 0..3 that
    // GetSubRankingTypes takes. With three sub-rankings for a group that makes 4 + 4 * 3 = 16
    // types, the range 0..15 of GetRankingTypeName. Adding a group means changing these places
    // together.
    static constexpr int kGroupCount = 4;
    static constexpr int kSubRankingCount = 3;

    // Holds what is the same for the four ranking groups, so a change of font or spacing here
    // moves them together. What differs between groups is in RankingGroupSpecificDef.
    class RankingGroupSharedDef : public ScreenLayout::TransferDef<RankingGroupSharedDef> {
    public:
        // A member template cannot be virtual, so the base is given this class as its template
        // argument and can call Transfer on the concrete type. One list of fields then serves
        // whatever Io type is passed in.
        template <class Io>
        void Transfer(Io& io) {
            // The quoted key is what ties a field to the window definition. A C++ field can be
            // renamed freely, but a changed key no longer matches existing layout data.
            io.Rect(u"iconArea", iconArea);
            io.Rect(u"nameArea", nameArea);
            io.Rect(u"numberArea", numberArea);
            io.Font(u"nameFont", nameFont);
            io.Font(u"numberFont", numberFont);
            io.Font(u"subRankingTypesFont", subRankingTypesFont);
            io.Pt(u"subRankingTypesStartTopLeft", subRankingTypesStartTopLeft);
            io.Int(u"subRankingTypesHeight", subRankingTypesHeight);
            io.Int(u"subRankingTypesNumberLeftOffset", subRankingTypesNumberLeftOffset);
        }

        Rectangle iconArea;
        Rectangle nameArea;
        Rectangle numberArea;
        // The zero initialisers give the integers a defined value until Transfer has run; without
        // them they would be indeterminate.
        int nameFont = 0;
        int numberFont = 0;
        int subRankingTypesFont = 0;
        Point subRankingTypesStartTopLeft;
        int subRankingTypesHeight = 0;
        int subRankingTypesNumberLeftOffset = 0;
    };

    class RankingGroupSpecificDef : public ScreenLayout::TransferDef<RankingGroupSpecificDef> {
    public:
        // There is no default constructor, so a group definition cannot exist without its ranking
        // type.
        explicit RankingGroupSpecificDef(int rankingType_) : rankingType(rankingType_) {}
        template <class Io>
        void Transfer(Io& io) {
            io.Rect(u"area", area);
            io.SingleLine(u"icon", icon);
            io.Col(u"titleColor", titleColor);
        }

        // Set by the constructor and left out of Transfer, so reading the layout cannot change
        // which ranking a group shows.
        int rankingType;
        Rectangle area;
        BrushRef icon;
        Color titleColor;
    };

    class Def : public Archivable {
    public:
        void ReadContents(Archive& archive) override;
        // Deliberately empty: the layout is input, and writing this object produces no contents
        // that could be read back.
        void WriteContents(Archive&) override {}

        Rectangle area;
        BrushRef backdrop;
        RankingGroupSharedDef rankingGroupSharedDef;
        // The number in braces is the ranking type, not a position or a count. The economy group,
        // for example, is built with 2, which is also the argument that gives its sub-rankings
        // from GetSubRankingTypes.
        RankingGroupSpecificDef militiaryGroupDef{0};
        RankingGroupSpecificDef civilianGroupDef{1};
        RankingGroupSpecificDef economyGroupDef{2};
        RankingGroupSpecificDef diplomacyGroupDef{3};
    };

    // The string id of a ranking type's name; null outside 0..15.
    static const Char* GetRankingTypeName(int type);
    // The three sub-rankings of a group's ranking type 0..3, in the order they are listed.
    static const int* GetSubRankingTypes(int groupType);

    // The base initialiser dereferences def_, so it must not be null and its area must already
    // have been read. A window built from an unread Def would start with whatever area the Def was
    // constructed with.
    PlayerRankingWindow(PlayerTabContentWindow* tab_, Def* def_)
        : DefinedAreaWindow(u"PlayerRankingWindow", def_->area), tab(tab_), def(def_) {}
    void Paint(const Point& cursor) override;

    // A back pointer to the tab that contains this window, so it owns nothing and stays valid as
    // long as the window itself.
    PlayerTabContentWindow* tab;
    Def* def;

private:
    // Takes the player by reference, so the caller has to deal with a null result of the tab's
    // GetPlayer before it paints a group.
    void PaintGroup(RankingGroupSpecificDef& group, IPlayer& player);
};

// ----- relationship -------------------------------------------------------------------------

class PlayerHappinessWindow : public ScreenLayout::DefinedAreaWindow {
public:
    class Def : public ScreenLayout::ReadOnlyDef {
    public:
        void ReadContents(Archive& archive) override;

        Rectangle area;
        Rectangle textArea;
        Rectangle barArea;
        // Needed beside barArea because GetMarkerOffset gives the marker's left edge: the marker
        // reaches from that edge to the edge plus this width.
        Size barIndicatorSize;
        int textFontId = 0;
        BrushRef backdropForAIPlayer;
        BrushRef backdropForHumanPlayer;
        BrushRef overlay;
        BrushRef barIndicator;
    };

    PlayerHappinessWindow(PlayerTabContentWindow* tab_, Def* def_)
        : DefinedAreaWindow(u"PlayerHappinessWindow", def_->area), tab(tab_), def(def_) {}
    // How the tab's player regards the local player, negative values kept; 0 without both.
    float GetRelationship() const;
    // The marker's left edge within the bar for a value.
    int GetMarkerOffset(float relationship) const;

    void Paint(const Point& cursor) override;
    bool OnCursorOver(const Point& point) override;

    PlayerTabContentWindow* tab;
    Def* def;
};

// ----- trade --------------------------------------------------------------------------------

class PlayerTradeResourceButton : public ScreenButton, public ScreenButtonCallback {
public:
    // The press amounts are kept apart from SpecificDef so that credits, metal and crystal buttons
    // share one setting; the trade window's Def has one SharedDef and three SpecificDefs.
    class SharedDef : public ScreenLayout::ReadOnlyDef {
    public:
        void ReadContents(Archive& archive) override { archive.ReadObject(u"buttonPressAmount", buttonPressAmount); }
        ButtonPressAmount buttonPressAmount;
    };

    class SpecificDef : public ScreenLayout::ReadOnlyDef {
    public:
        void ReadContents(Archive& archive) override;
        ScreenButtonInternals internals;
        BrushRef icon;
        FixedString<256> textFormat;
    };

    PlayerTradeResourceButton(const Char* name, PlayerTabContentWindow* tab_, SharedDef* sharedDef_,
                              SpecificDef* specificDef_, int resource_);

    // The amount of one press: the large one while Shift is held.
    float GetCurrentAmount() const;
    // Returns a bare pointer, so the string behind it must outlive the call and cannot be a local
    // buffer.
    const Char* GetText() override;
    Brush* GetIconBrush() override { return specificDef->icon.GetBrush(); }
    bool IsWindowEnabled(const Window* window) const override;
    // The class is both a button and a button callback, so the press can be handled by the same
    // object that knows the resource and the amount.
    void OnScreenButtonPressed(ScreenButton* button, int source) override;
    // The tab's card, telling what giving the button's resource does.
    bool OnCursorOver(const Point& point) override;

    PlayerTabContentWindow* tab;
    SharedDef* sharedDef;
    SpecificDef* specificDef;
    int resource;
    // Lives as long as the button, which makes it usable for text handed out by pointer. It has
    // the same capacity as textFormat, so an inserted amount has to fit in the room the format
    // leaves.
    FixedString<256> text;
};

class PlayerTradeResourcesWindow : public ScreenLayout::DefinedAreaWindow {
public:
    class Def : public ScreenLayout::ReadOnlyDef {
    public:
        void ReadContents(Archive& archive) override;

        Rectangle area;
        BrushRef backdrop;
        PlayerTradeResourceButton::SharedDef tradeResourceButtonSharedDef;
        PlayerTradeResourceButton::SpecificDef tradeCreditsButtonDef;
        PlayerTradeResourceButton::SpecificDef tradeMetalButtonDef;
        PlayerTradeResourceButton::SpecificDef tradeCrystalButtonDef;
    };

    PlayerTradeResourcesWindow(PlayerTabContentWindow* tab_, Def* def_);
    void Paint(const Point& cursor) override;

    PlayerTabContentWindow* tab;
    Def* def;
    // The buttons are declared after tab and def and are therefore constructed after them. Keep
    // that order if their initialisers are to use those two members.
    PlayerTradeResourceButton tradeCreditsButton;
    PlayerTradeResourceButton tradeMetalButton;
    PlayerTradeResourceButton tradeCrystalButton;
};

// ----- quest --------------------------------------------------------------------------------

class PlayerQuestWindow : public ScreenLayout::DefinedAreaWindow {
public:
    class LabelDef : public ScreenLayout::TransferDef<LabelDef> {
    public:
        template <class Io>
        void Transfer(Io& io) {
            io.Rect(u"area", area);
            io.String(u"text", text);
            io.Font(u"font", font);
        }
        Rectangle area;
        FixedString<256> text;
        int font = 0;
    };
    // Has no text of its own, unlike LabelDef: a label's words come from the layout, while a
    // value's words must be supplied when it is painted.
    class TextValueDef : public ScreenLayout::TransferDef<TextValueDef> {
    public:
        template <class Io>
        void Transfer(Io& io) {
            io.Rect(u"area", area);
            io.Font(u"font", font);
        }
        Rectangle area;
        int font = 0;
    };
    // Describes the text's place beside an icon but not the icon, which PaintValue receives as a
    // separate argument.
    class TextAndIconValueDef : public ScreenLayout::TransferDef<TextAndIconValueDef> {
    public:
        template <class Io>
        void Transfer(Io& io) {
            io.Rect(u"area", area);
            io.Int(u"textOffsetFromLeft", textOffsetFromLeft);
            io.Font(u"font", font);
        }
        Rectangle area;
        int textOffsetFromLeft = 0;
        int font = 0;
    };
    class TimeDef : public ScreenLayout::TransferDef<TimeDef> {
    public:
        template <class Io>
        void Transfer(Io& io) {
            io.Rect(u"area", area);
            io.SingleLine(u"backdrop", backdrop);
            io.SingleLine(u"overlay", overlay);
            io.Font(u"font", font);
        }
        Rectangle area;
        BrushRef backdrop;
        BrushRef overlay;
        int font = 0;
    };
    class RejectMissionButtonDef : public ScreenLayout::TransferDef<RejectMissionButtonDef> {
    public:
        template <class Io>
        void Transfer(Io& io) {
            io.Object(u"buttonInternals", buttonInternals);
            io.SingleLine(u"buttonIcon", buttonIcon);
            io.String(u"buttonTextId", buttonTextId);
        }
        ScreenButtonInternals buttonInternals;
        BrushRef buttonIcon;
        FixedString<256> buttonTextId;
    };

    class Def : public ScreenLayout::ReadOnlyDef {
    public:
        void ReadContents(Archive& archive) override;

        Rectangle area;
        BrushRef backdrop;
        LabelDef titleLabelDef;
        LabelDef statusLabelDef;
        LabelDef targetLabelDef;
        LabelDef rewardLabelDef;
        LabelDef penaltyLabelDef;
        LabelDef planetLabelDef;
        TextAndIconValueDef targetDef;
        TextAndIconValueDef planetDef;
        TextAndIconValueDef happinessRewardDef;
        TextAndIconValueDef happinessPenaltyDef;
        TextAndIconValueDef creditRewardDef;
        TextAndIconValueDef metalRewardDef;
        TextAndIconValueDef crystalRewardDef;
        TextAndIconValueDef status1Def;
        TextAndIconValueDef status2Def;
        TextAndIconValueDef status3Def;
        // Icons exist here for the happiness, credit, metal and crystal values. The target, planet
        // and status values have no brush in this Def, so an icon for them has to come from
        // elsewhere.
        BrushRef happinessRewardIcon;
        BrushRef happinessPenaltyIcon;
        BrushRef creditRewardIcon;
        BrushRef metalRewardIcon;
        BrushRef crystalRewardIcon;
        TextValueDef titleDef;
        TimeDef timeDef;
        RejectMissionButtonDef rejectMissionButtonDef;
    };

    // Holds the tab instead of a quest, so the quest can be looked up through the tab's
    // questWindow at the moment it is needed.
    class RejectMissionButton : public ScreenButton, public ScreenButtonCallback {
    public:
        RejectMissionButton(PlayerTabContentWindow* tab_, RejectMissionButtonDef* def_);
        const Char* GetText() override;
        Brush* GetIconBrush() override { return def->buttonIcon.GetBrush(); }
        bool IsWindowEnabled(const Window* window) const override;
        void OnScreenButtonPressed(ScreenButton* button, int source) override;
        // Explains rejecting in the tab's card.
        bool OnCursorOver(const Point& point) override;

        PlayerTabContentWindow* tab;
        RejectMissionButtonDef* def;
    };

    PlayerQuestWindow(PlayerTabContentWindow* tab_, Def* def_);
    // The running quest the tab's player sent to the local player; null when there is none.
    IQuest* GetQuest() const;

    void Paint(const Point& cursor) override;
    bool OnCursorOver(const Point& point) override;

    // No quest pointer is kept among these fields. Ask GetQuest again for each use and handle
    // null, since a quest can end while the window exists.
    PlayerTabContentWindow* tab;
    Def* def;
    RejectMissionButton rejectMissionButton;

private:
    // The colour is a parameter because LabelDef stores just area, text and font, which lets the
    // caller vary it without touching the layout.
    void PaintLabel(const LabelDef& label, const Color& colour);
    void PaintValue(const TextAndIconValueDef& value, const Char* text, const Color& textColour, Brush* icon,
                    const Color& iconColour);
};

// ----- tab ----------------------------------------------------------------------------------

class PlayerTabContentWindowDef : public ScreenLayout::PortraitDef {
public:
    // The tab's fields are read through this hook and not through an override of ReadContents, so
    // the base class stays in charge of when they are read.
    void ReadTabContents(ScreenLayout::LayoutReader& io) override;

    BrushRef portraitOverlayWhenDead;
    Rectangle iconArea;
    Rectangle nameArea;
    int nameFont = 0;
    PlayerRankingWindow::Def rankingWindowDef;
    PlayerTradeResourcesWindow::Def tradeResourcesWindowDef;
    Rectangle alliancesBackdropArea;
    BrushRef alliancesBackdrop;
    PlayerHappinessWindow::Def happinessWindowDef;
    PlayerQuestWindow::Def questWindowDef;
    // One shared definition and the five specific ones below it correspond to the tab's five
    // PlayerAllianceWindow members. A new kind of pact window needs a specific definition here and
    // a member there.
    PlayerAllianceWindow::SharedDef allianceWindowSharedDef;
    PlayerAllianceWindow::SpecificDef ceaseFireAllianceWindowDef;
    PlayerAllianceWindow::SpecificDef peaceTreatyAllianceWindowDef;
    PlayerAllianceWindow::SpecificDef tradeAllianceWindowDef;
    PlayerAllianceWindow::SpecificDef externalVisionAllianceWindowDef;
    PlayerAllianceWindow::SpecificDef internalVisionAllianceWindowDef;
    PlayerToggleBoolWindow::Def managePactsWindowDef;
    PlayerGoToWarWindow::Def goToWarWindowDef;
    PlayerOfferMissionWindow::Def offerMissionWindowDef;
    PlayerCreateMissionWindowDef createMissionWindowDef;
    PlayerScreenManagePacts::Def playerScreenManagePactsDef;
};

// Contains its part windows directly and gives them its own address, so a tab must stay at one
// place in memory; a copied or moved tab would have parts that still point to the old one.
class PlayerTabContentWindow : public TabContentWindow, public OfferMissionWindowInterface {
public:
    PlayerTabContentWindow(PlayerTabContentWindowDef* def_, int playerIndex_);
    // The parts are members and are destroyed with the tab. Pointers to them, such as those from
    // OwnChildren, must not be deleted and must not be used after this.
    ~PlayerTabContentWindow() override;

    int GetPlayerIndex() const { return playerIndex; }
    // The tab's player; null when the player system does not know it.
    IPlayer* GetPlayer() const;
    bool IsLocalPlayersTab() const;
    bool IsAttentionFlagged() const { return isAttentionFlagged; }
    void SetAttentionFlagged(bool flagged) { isAttentionFlagged = flagged; }
    bool IsManagingPacts() const { return isManagingPacts; }
    // Stores the flag and nothing more; no window is shown, hidden or moved by the call itself.
    void SetManagingPacts(bool managing) { isManagingPacts = managing; }
    // Reads isComposing, which is not among this class's own fields but inherited from a base
    // class, so the base shares this state with the tab.
    bool IsCreatingMission() const { return isComposing; }
    void SetCreatingMission(bool creating) { isComposing = creating; }
    // The card the tab's buttons explain themselves in; its mission part is the offer's.
    MissionInfoCard& GetInfoCard() { return infoCard; }
    // Back to the overview page.
    void ShowOverview();

    void Paint(const Point& cursor) override;
    Brush* GetTabButtonIcon() override;
    const Char* GetTabButtonText() override;
    // The caller passes in storage for the colour, so an override can compute one and return a
    // reference without referring to a local variable.
    Color& GetTabButtonIconColor(Color& colour) override;
    Color& GetTabButtonTextColor(Color& colour) override;
    void OnTabActivated() override;
    // Leaving the tab is what clears the mark here, so a tab flagged while it is already active is
    // unmarked when the user moves on. The call is not forwarded to the base class.
    void OnTabDeactivated() override { isAttentionFlagged = false; }
    void PaintTabIndicator(const Rectangle& buttonArea) override;

    // Members are constructed in declaration order, so these windows exist before infoCard, def
    // and playerIndex do. A part's constructor may store the tab pointer but must not ask the tab
    // for its player, its index or its card, as those members are not yet initialised.
    PlayerRankingWindow rankingWindow;
    PlayerTradeResourcesWindow tradeResourcesWindow;
    PlayerHappinessWindow happinessWindow;
    PlayerQuestWindow questWindow;
    PlayerAllianceWindow ceaseFireAllianceWindow;
    PlayerAllianceWindow peaceTreatyAllianceWindow;
    PlayerAllianceWindow tradeAllianceWindow;
    PlayerAllianceWindow externalVisionAllianceWindow;
    PlayerAllianceWindow internalVisionAllianceWindow;
    PlayerGoToWarWindow goToWarWindow;
    PlayerToggleBoolWindow managePactsWindow;
    PlayerScreenManagePacts managePacts;
    // The hover card the tab's controls fill and show.
    PlayerScreenInfoCard infoCard;

private:
    // Every part window, in the order they are children.
    std::vector<Window*> OwnChildren();
    void PaintPortrait();
    void PaintHeader();

    // Declared after the part windows, so the tab's initialisers for them have to use the
    // constructor parameter def_ and not this member, which has no value at that point.
    PlayerTabContentWindowDef* def;
    // Has a getter but no setter: a tab stays with its player, and showing another player takes
    // another tab.
    int playerIndex;
    bool isAttentionFlagged = false;
    bool isManagingPacts = false;
    // SetManagingPacts does not touch this field. Starting from false and false, a call with true
    // leaves isManagingPacts true and this one false, so the two can differ until other code
    // brings them together.
    bool wasManagingPacts = false;
};

class PlayerScreen : public TabScreen {
public:
    static constexpr int kMaxTabs = 10;

    PlayerScreen();
    // The HUD removes the tabs first.
    ~PlayerScreen() override;

    static HUD::ChildParts Make();

    // A tab for the player, after the others.
    void AddPlayerTab(int playerIndex);
    // Has to run while tabDef still exists, because the tabs and their parts point into it. Fetch
    // tabs again with FindTab or GetTab afterwards instead of keeping earlier pointers.
    void RemoveAllPlayerTabs();
    // Marks the first tab of the player for attention; nothing when none shows it.
    void FlagPlayerTab(int playerIndex);
    // The active tab shows its player as the player now stands: back to its overview page, as
    // pacts and missions need a player still in the game. Nothing without tabs.
    void RefreshActiveTab();
    // Every tab back to its overview, and the player's tab chosen when it has one.
    void PrepareToShow(int playerIndex);
    // Searches by player index, whereas GetTab takes a position. If the local player has index 3,
    // the first tab is GetTab(0) but is found here with 3.
    PlayerTabContentWindow* FindTab(int playerIndex) const;
    int GetTabCount() const { return tabContentWindows.Size(); }
    // Passes the index straight on, so it must lie in 0..GetTabCount() - 1; with no tabs there is
    // no valid index.
    PlayerTabContentWindow* GetTab(int index) const { return tabContentWindows[index]; }
    // Gives out the definition itself, not a copy, so a change made through the reference is also
    // seen by existing tabs that point to it.
    PlayerTabContentWindowDef& GetTabDef() { return tabDef; }

    // Archivable: "tabWindow", "playerTabContentWindowDef".
    void ReadContents(Archive& archive) override;

private:
    // Held by value in the screen so that one definition can serve the tabs. Read it before adding
    // tabs: the part windows take their areas from it while they are constructed, and reading it
    // later does not run those constructors again.
    PlayerTabContentWindowDef tabDef;
    // Holds plain pointers in tab order, so an entry says nothing about ownership and the position
    // is not a player index.
    DynamicVector<PlayerTabContentWindow*> tabContentWindows;
};

}  // namespace Zorv
