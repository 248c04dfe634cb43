// The text block of the bottom bar: up to six short rows for the sub-selected entity, each an
// icon and one line of numbers (hull, shields and antimatter of a ship or structure;
// allegiance, bonus and health of a colonizable planet the local player detects), or, with
// nothing sub-selected, the local player's military, civilian and economy ranks. Resting on a
// row makes the window the detailed info card's painter, with a card that explains the row.
#pragma once

#include "engine/window/brush_ref.h"
#include "game/window/infocards/detailed_info_card_window.h"
#include "game/window/infocards/info_card_string_info.h"
#include "game/window/support/screen_widgets.h"

namespace Zorv {

class Entity;
class IPlayer;

struct BottomEntityInfoType {
    enum Enum : int {
        Invalid = -1,
        ShipHull = 0,
        ShipShield,
        ShipAntimatter,
        MilitaryPlayerRanking,
        CivilianPlayerRanking,
        EconomyPlayerRanking,
        PlanetAllegiance,
        PlanetBonus,
        PlanetHealth,
        Count
    };
    // The names (also the definition keys of the rows); "Invalid" for -1, null outside.
    static const Char* ToString(int value);
};

class BottomEntityInfoWindow : public ScreenWindow, public DetailedInfoCardContextCallback {
public:
    BottomEntityInfoWindow();

    // "area", "iconArea", "textArea", the nine row areas under their names, then the
    // thirteen brushes. Read only.
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive&) override { ReportDefinitionWrite(); }

    void Paint(const Point& cursor) override;
    // The row under the pointer (edges included) becomes the hovered row and shows its card.
    bool OnCursorOver(const Point& point) override;

    // The card of the hovered row.
    void PaintInfoCard(InfoCardPaintContext& context) override;
    bool IsForFullScreenDialog() const override { return false; }

    // The row's area on screen: its area scaled, moved by the window's top-left corner.
    Rectangle GetRowArea(int type) const;
    // The rows the entity shows now, in paint order (the rankings with no entity).
    int GetShownRows(int* rows, int capacity) const;

    Rectangle iconArea;
    Rectangle textArea;
    Rectangle rowAreas[BottomEntityInfoType::Count];
    BrushRef entityInfoInfoCardIcon;
    BrushRef planetAllegianceIcon;
    BrushRef planetBonusIcon;
    BrushRef planetHealthIcon;
    BrushRef hullIcon;
    BrushRef shieldIcon;
    BrushRef antiMatterIcon;
    BrushRef militaryPlayerRankingSmallIcon;
    BrushRef militaryPlayerRankingLargeIcon;
    BrushRef civilianPlayerRankingSmallIcon;
    BrushRef civilianPlayerRankingLargeIcon;
    BrushRef economyPlayerRankingSmallIcon;
    BrushRef economyPlayerRankingLargeIcon;
    int hoveredRow = BottomEntityInfoType::Invalid;

private:
    void PaintRow(int type, Brush* icon, const InfoCardStringInfo* values, int valueCount);
    void PaintAntiMatterCard(InfoCardPaintContext& context, Entity* entity);
    void PaintRankingCard(InfoCardPaintContext& context, int ranking, Brush* icon);
    void PaintAllegianceCard(InfoCardPaintContext& context, Entity* planet);
};

}  // namespace Zorv
