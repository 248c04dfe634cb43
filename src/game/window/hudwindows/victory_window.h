// The HUD's victory column at the right edge: for each victory condition the game's options
// enable, a header row with the condition's icon (and a toggle that expands the page) and,
// expanded, one row per player with that player's standing: a percentage for the research
// and diplomatic victories, the flagship or home planet for the flagship and capital
// victories; the occupation page is one row with the holder and the time left. The rows are
// laid out anew every frame, clipped to the column and scrolled by its scroll bar; the pointer
// works on the layout of the last painted frame.
#pragma once

#include <memory>

#include "engine/math/geometry.h"
#include "engine/render/viewport_change.h"
#include "engine/window/brush_ref.h"
#include "engine/window/scroll_bar.h"
#include "engine/window/window.h"
#include "game/window/infocards/detailed_info_card_window.h"
#include "game/window/infocards/game_options_infocard.h"
#include "game/window/support/window_def.h"

namespace Zorv {

class Entity;
class Galaxy;
class GameOptions;
class IPlayer;
class VictoryWindow;

struct VictoryWindowDef : public WindowDef {
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive&) override { ReportDefinitionWrite(); }

    // The window's top-left corner from the parent's top-right corner.
    Point offsetFromRight;
    Point highResOffsetFromRight;
    int rowScrollBarUnitHeight = 0;
    int scrollBarOffsetFromLeft = 0;
    int scrollBarOffsetFromTop = 0;
    int scrollBarWidth = 0;
    BrushRef iconOverlayCursorOver;
    BrushRef diplomacyVictoryIcon;
    BrushRef researchVictoryIcon;
    BrushRef occupationVictoryIcon;
    BrushRef flagshipVictoryIcon;
    BrushRef homeworldVictoryIcon;
    BrushRef toggleButtonIconOn;
    BrushRef toggleButtonIconOff;
    // The areas are relative to a row's origin.
    Rectangle toggleButtonArea;
    // The row's width (also the window's) and height.
    Size rowSize;
    Rectangle victoryIconArea;
    Rectangle playerIconArea;
    Rectangle entityArea;
    Rectangle timeArea;
    Rectangle percentageArea;
    int textFontID = -1;
};

// One victory condition's rows.
class VictoryPage : public Window {
public:
    struct Kind {
        enum Enum : int { Research = 0, Diplomacy, Occupation, Flagship, Capital, Count };
    };

    VictoryPage(const Char* name, int kind_) : Window(name), kind(kind_) {}

    // Lays the page's rows out.
    void Paint(const Point& cursor) override;

    // The game option that enables the page.
    bool IsEnabled(const GameOptions& options) const;
    // The page's icon in the definition.
    BrushRef& GetIcon() const;

    VictoryWindow* victoryWindow = nullptr;
    VictoryWindowDef* def = nullptr;
    int kind;
    bool isExpanded = false;

protected:
    void PaintHeaderRow(const Point& cursor);
    void PaintPercentages();
    void PaintOccupation(const Point& cursor);
    void PaintEntities();
};

class ResearchVictoryWindow : public VictoryPage {
public:
    ResearchVictoryWindow() : VictoryPage(u"ResearchVictoryWindow", Kind::Research) {}
};
class DiplomacyVictoryWindow : public VictoryPage {
public:
    DiplomacyVictoryWindow() : VictoryPage(u"DiplomacyVictoryWindow", Kind::Diplomacy) {}
};
class OccupationVictoryWindow : public VictoryPage {
public:
    OccupationVictoryWindow() : VictoryPage(u"OccupationVictoryWindow", Kind::Occupation) {}
};
// The flagship and capital pages react to the pointer on their own rows.
class EntityVictoryPage : public VictoryPage {
public:
    using VictoryPage::VictoryPage;
    // A click on the toggle flips the page; on a detected entity's icon it clicks the entity.
    void HandleClick(const Point& point);
    // The victory card on the header's icon, the entity's card on a detected entity's icon.
    bool HandleCursorOver(const Point& point);

private:
    // The entity of the row holding the point among the detected entities' rows; null when none.
    Entity* FindEntityAt(const Point& point) const;
};
class FlagshipVictoryWindow : public EntityVictoryPage {
public:
    FlagshipVictoryWindow() : EntityVictoryPage(u"FlagshipVictoryWindow", Kind::Flagship) {}
};
class CapitalVictoryWindow : public EntityVictoryPage {
public:
    CapitalVictoryWindow() : EntityVictoryPage(u"CapitalVictoryWindow", Kind::Capital) {}
};

class VictoryWindow : public Window {
public:
    static constexpr int kPlayerCount = 10;

    VictoryWindow();
    ~VictoryWindow() override;

    // The running game's galaxy and its options; null without a game.
    static Galaxy* GetGalaxy();
    static const GameOptions* GetOptions();
    // The ten normal players in index order (null where none); listed players have not lost
    // and hold an occupied slot.
    static IPlayer* GetCandidate(int index);
    static bool IsListed(const IPlayer* player);
    // Research or diplomatic progress of a player.
    static float GetProgress(int kind, const IPlayer& player);
    // The first candidate with the greatest progress; -1 without candidates.
    static int GetLeader(int kind);
    // The flagship or home planet of a player.
    static Entity* GetEntity(int kind, const IPlayer& player);
    // The occupation page's time text: minutes and seconds left, empty on even seconds of the
    // last minute, the neutral faction's name for a holder that is not a normal player.
    static std::u16string GetOccupationTimeText(const Entity& planet, const Entity& owner);
    static bool IsDetectedByActivePlayer(const Entity* entity);

    // The row origin of row k, scrolled.
    Point GetRowOrigin(int row) const;
    // The definition area, scaled and moved to the row's origin.
    Rectangle GetRowArea(const Rectangle& area, int row) const;
    int GetRowHeight() const { return ScaleByUIScale(def.rowSize.height); }

    void ComputeArea();
    void UpdateScrollBar(int rows);
    void ShowVictoryCard(int kind);

    void OnParentAreaChanged() override;
    // Only button 0 is handled, and the click is never reported handled.
    bool OnCursorButtonClicked(const Point& point, int button) override;
    bool OnCursorOver(const Point& point) override;
    void Paint(const Point& cursor) override;
    void PaintAfterChildren(const Point& cursor) override;

    VictoryWindowDef def;
    ResearchVictoryWindow researchPage;
    DiplomacyVictoryWindow diplomacyPage;
    OccupationVictoryWindow occupationPage;
    FlagshipVictoryWindow flagshipPage;
    CapitalVictoryWindow capitalPage;
    std::unique_ptr<ViewportChange> clip;
    ScrollBar scrollbar;
    Point scrollOffset;
    GameOptionsInfocard card;
    int rowCount = 0;
    // The header row of each page in the last frame it was enabled.
    int headerRows[VictoryPage::Kind::Count] = {0, 0, 0, 0, 0};

    VictoryPage& GetPage(int kind);

private:
    bool IsOccupationShown() const;
};

}  // namespace Zorv
