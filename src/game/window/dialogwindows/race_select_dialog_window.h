// The lobby's race selection: a dialog holding a carousel of faction panels, one per race,
// of which one is shown at a time. A panel offers the race's two factions and a random
// choice, with the race's shared and faction technologies and arrows to the previous and
// next race. A choice closes the dialog and asks the host, by a slot change command, to
// change the edited slot; the dialog never writes the slot itself.
#pragma once

#include "engine/window/brush_ref.h"
#include "engine/window/button.h"
#include "game/entity/entity_def.h"
#include "game/player/player_setup.h"
#include "game/window/infocards/race_select_infocard.h"
#include "game/window/support/dialog_window.h"

namespace Zorv {

class PlayerDef;

class FactionSelectWindowCycle {
public:
    // 0 previous race, 1 next race, anything else the first.
    virtual void CycleFactionWindow(int direction) = 0;

protected:
    ~FactionSelectWindowCycle() = default;
};

class FactionSelectWindowFactionSelected {
public:
    // 0 the left faction, 1 the right faction, 2 a random race.
    virtual void OnFactionSelected(int choice) = 0;

protected:
    ~FactionSelectWindowFactionSelected() = default;
};

class RaceSelectDialogWindowCallback {
public:
    virtual void OnRaceSelectDialogClosed() {}

protected:
    ~RaceSelectDialogWindowCallback() = default;
};

// One technology or capital ship of a panel: backdrop, icon and overlay as one item.
class RaceSelectTechButton : public Window {
public:
    struct Def : public Archivable {
        void ReadContents(Archive& archive) override;
        void WriteContents(Archive&) override { ReportDefinitionWrite(); }

        BrushRef backdrop;
        BrushRef overlay;
    };

    RaceSelectTechButton();

    // Handled. With a definition and a card, the definition's dummy entity (no owner) goes
    // into the card and the card is shown in the detailed info-card window.
    bool OnCursorOver(const Point& point) override;
    void Paint(const Point& cursor) override;

    Def* def = nullptr;
    Brush* icon = nullptr;
    EntityDefName entityDefName;
    EntityDef* entityDef = nullptr;
    // Borrowed from the dialog through the panel.
    RaceSelectInfocard* infoCard = nullptr;
};

// A panel button: an underlay and an optional text, placed by its own area.
class SelectFactionButton : public Button, public Archivable {
public:
    SelectFactionButton(int identifier, ButtonCallback* callback) : Button(u"SelectFactionButton", identifier, callback) {}

    void OnParentAreaChanged() override;
    void Paint(const Point& cursor) override;
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive&) override { ReportDefinitionWrite(); }

    Rectangle area;
    BrushRef underlayBrush;
    int buttonTextFont = -1;
    FixedString<256> buttonTextID;
    Rectangle buttonTextArea;
};

class FactionSelectWindow : public Window, public ButtonCallback, public Archivable {
public:
    static constexpr int kSharedTechCount = 4;
    static constexpr int kSharedCapitalShipCount = 6;
    static constexpr int kFactionTechCount = 6;
    enum ButtonId : int { SelectLeft = 0, SelectRandom = 1, SelectRight = 2, PreviousRace = 3, NextRace = 4 };

    FactionSelectWindow();
    ~FactionSelectWindow() override;

    // Keeps the card and the callbacks, adds the buttons as children and hides the panel.
    void Init(RaceSelectInfocard* card, FactionSelectWindowCycle* cycle, FactionSelectWindowFactionSelected* selected);

    void OnAreaChanged() override;
    void Paint(const Point& cursor) override;
    void OnButtonPressed(Button* button, int source) override;
    // Reads the layout, then builds and lays the technology buttons out.
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive&) override { ReportDefinitionWrite(); }

    // Resolves the factions and the technologies; a technology without a definition keeps
    // its button hidden.
    void Build();
    void LayOutTechButtons();

    bool isBuilt = false;
    PlayerDef* leftPlayerDef = nullptr;
    PlayerDef* rightPlayerDef = nullptr;
    RaceSelectTechButton sharedTechs[kSharedTechCount];
    RaceSelectTechButton sharedCapitalShips[kSharedCapitalShipCount];
    RaceSelectTechButton leftFactionTechs[kFactionTechCount];
    RaceSelectTechButton rightFactionTechs[kFactionTechCount];
    RaceSelectTechButton::Def techButtonDef;
    RaceSelectInfocard* infoCard = nullptr;
    FactionSelectWindowCycle* cycleCallback = nullptr;
    FactionSelectWindowFactionSelected* selectedCallback = nullptr;
    SelectFactionButton selectLeftButton{SelectLeft, this};
    SelectFactionButton selectRandomButton{SelectRandom, this};
    SelectFactionButton selectRightButton{SelectRight, this};
    SelectFactionButton previousRaceButton{PreviousRace, this};
    SelectFactionButton nextRaceButton{NextRace, this};

    BrushRef backdropBrush;
    Rectangle backdropArea;
    BrushRef smallFactionPortraitOverlay;
    Point smallFactionPortraitOffset;
    BrushRef previousFactionPortraitBrush;
    Rectangle previousFactionPortraitArea;
    BrushRef nextFactionPortraitBrush;
    Rectangle nextFactionPortraitArea;
    EntityDefName leftPlayer;
    EntityDefName rightPlayer;
    int raceNameFont = -1;
    FixedString<256> raceNameID;
    Rectangle raceNameArea;
    int raceDescriptionFont = -1;
    FixedString<256> raceDescriptionID;
    Rectangle raceDescriptionArea;
    Rectangle leftPlayerNameArea;
    Rectangle rightPlayerNameArea;
    int playerDescriptionFont = -1;
    FixedString<256> leftPlayerDescriptionID;
    Rectangle leftPlayerDescriptionArea;
    FixedString<256> rightPlayerDescriptionID;
    Rectangle rightPlayerDescriptionArea;
    BrushRef portraitOverlayBrush;
    BrushRef portraitUnderlayBrush;
    BrushRef portraitBackdropBrush;
    Point frameOffset;
    Point backdropOffset;
    BrushRef leftPlayerPortraitBrush;
    Rectangle leftPlayerPortraitArea;
    BrushRef rightPlayerPortraitBrush;
    Rectangle rightPlayerPortraitArea;
    Point sharedTechsStartPosition;
    int spaceBetweenSharedTechs = 0;
    Point sharedCapitalShipsStartPosition;
    int spaceBetweenSharedCapitalShips = 0;
    int spaceBetweenFactionTechs = 0;
    Point leftFactionTechsStartPosition;
    Point rightFactionTechsStartPosition;

private:
    Rectangle Placed(const Rectangle& area) const;
    void PaintFactionName(const PlayerDef* def, const Rectangle& area);
    void PaintWrapped(const Char* stringId, const Rectangle& area, int font);
};

class RaceSelectDialogWindow : public DialogWindow,
                               public FactionSelectWindowCycle,
                               public FactionSelectWindowFactionSelected {
public:
    static constexpr int MAX_NUMBER_FACTION_SELECT_WINDOWS = 16;

    explicit RaceSelectDialogWindow(RaceSelectDialogWindowCallback* owner_);
    ~RaceSelectDialogWindow() override;

    const Char* GetTitle() override { return u""; }
    void OnAreaChanged() override;
    void OnParentAreaChanged() override;
    // "numFactionWindows", then that many "factionSelectWindowDef". A count of 16 or more is
    // reported; panels beyond the fifteenth are read into a scratch panel and dropped.
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive&) override { ReportDefinitionWrite(); }

    // Initialises every panel with this dialog's interfaces and adds it as a child.
    void InitFactionWindows();
    // The slot being edited and its index; the panel shown follows the slot's race.
    void Open(const PlayerSetupSlot& slot, int slotIndex);
    void SelectFactionWindow(int index);
    void CycleFactionWindow(int direction) override;
    void OnFactionSelected(int choice) override;

    FactionSelectWindow factionWindows[MAX_NUMBER_FACTION_SELECT_WINDOWS];
    int m_numberOfFactionWindows = 0;
    int currentFactionWindowIndex = 0;
    const PlayerSetupSlot* editedSlot = nullptr;
    int playerIndex = 0;
    // The card the panels' technology buttons fill on hover.
    RaceSelectInfocard raceSelectInfocard;
    RaceSelectDialogWindowCallback* owner;

private:
    void LayOutPanels();
};

}  // namespace Zorv
