// The window in which the local player composes a mission to offer another player (or, on the
// pirate tab, a raid to pay for): rows of mission buttons — cancel and submit, type, level,
// target player, three target-planet rows and eleven quantity rows. Every row writes its
// choice straight into the offer context's mission; after every change one validation pass
// over all rows brings each value back into the range the current choices allow. Submitting
// sends the payment and the quest as two commands.
#pragma once

#include "engine/archive/archive_io.h"
#include "engine/datastructures/fixed_array.h"
#include "engine/window/brush_ref.h"
#include "engine/window/window.h"
#include "game/window/screens/player_tab_button_def.h"
#include "game/window/support/mission_state_button_window.h"
#include "game/window/support/screen_button.h"
#include "game/window/support/window_def.h"

namespace Zorv {

class Entity;
class IPlayer;

// ----- cancel, submit and level -------------------------------------------------------------

class PlayerCreateMissionButtonWindow : public MissionButtonWindow, public Window {
public:
    using Def = PlayerTabButtonDef;

    class PlayerCreateMissionButton : public MissionButton, public ScreenButton, public ScreenButtonCallback {
    public:
        PlayerCreateMissionButton(ComposedMission* context, int kind, ValidateMissionCallback* validate, Def* def_);
        void OnScreenButtonPressed(ScreenButton* button, int source) override;
        bool OnCursorOver(const Point& point) override;
        const Char* GetText() override { return LookUpButtonText(def->buttonTextId.CStr()); }
        Brush* GetIconBrush() override { return def->buttonIcon.GetBrush(); }
        void Reset() override { Apply(); }

        Def* def;
    };

    PlayerCreateMissionButtonWindow(ComposedMission* context, int kind, ValidateMissionCallback* validate, Def* def_);
    ~PlayerCreateMissionButtonWindow() override;
    void OnParentAreaChanged() override { LayOutMissionRow(*this, def->area); }
    void Paint(const Point&) override { OutlineMissionRow(*this); }

    Def* def;
    PlayerCreateMissionButton button;
};

class ChangeMissionLevelButtonWindow : public MissionButtonWindow, public Window {
public:
    using Def = PlayerCreateMissionButtonWindow::Def;

    class ChangeMissionLevelButton : public MissionButton, public ScreenButton, public ScreenButtonCallback {
    public:
        ChangeMissionLevelButton(ComposedMission* context, ValidateMissionCallback* validate, Def* def_);
        // Copies the level's quest definition into the mission and reloads the window; a type
        // and level already set do nothing.
        void SetLevel(int level);
        // The level a press moves to: the next (first button) or previous (second button)
        // affordable level, wrapping; Enter and the gamepad keep it.
        int GetPressedLevel(int source) const;
        void OnScreenButtonPressed(ScreenButton* button, int source) override;
        bool OnCursorOver(const Point& point) override;
        const Char* GetText() override { return LookUpButtonText(def->buttonTextId.CStr()); }
        Brush* GetIconBrush() override { return def->buttonIcon.GetBrush(); }
        void Validate() override;
        void Reset() override { SetLevel(0); }

        Def* def;
        int questTypeSet = -1;
        int levelSet = -1;
    };

    ChangeMissionLevelButtonWindow(ComposedMission* context, ValidateMissionCallback* validate, Def* def_);
    ~ChangeMissionLevelButtonWindow() override;
    void OnParentAreaChanged() override { LayOutMissionRow(*this, def->area); }
    void Paint(const Point&) override { OutlineMissionRow(*this); }

    Def* def;
    ChangeMissionLevelButton button;
};

// ----- target player and target planet ------------------------------------------------------

class PlayerTargetButtonWindow : public MissionButtonWindow, public Window {
public:
    using Def = PlayerTabButtonRowDef;

    class PlayerTargetButton : public MissionButton, public ScreenButton, public ScreenButtonCallback {
    public:
        PlayerTargetButton(ComposedMission* context, ValidateMissionCallback* validate, Def* def_);
        // Steps through the players (at most one full cycle) until the quest manager accepts
        // one, starting with the current one when keepCurrentIfValid; applies after a step.
        void SelectTarget(bool forward, bool keepCurrentIfValid);
        void OnScreenButtonPressed(ScreenButton* button, int source) override;
        bool OnCursorOver(const Point& point) override;
        const Char* GetText() override;
        Brush* GetIconBrush() override;
        Color& GetTextColor(Color& colour) override;
        Color& GetIconColor(Color& colour) override;
        void Validate() override { SelectTarget(true, true); }
        void Apply() override;
        void Reset() override;

        Def* def;
        int target = 0;
    };

    PlayerTargetButtonWindow(ComposedMission* context, ValidateMissionCallback* validate, Def* def_);
    ~PlayerTargetButtonWindow() override;
    void OnParentAreaChanged() override { LayOutMissionRow(*this, def->area); }
    void Paint(const Point&) override { OutlineMissionRow(*this); }

    Def* def;
    PlayerTargetButton button;
};

class PlanetTargetButtonWindow : public MissionButtonWindow, public Window {
public:
    using Def = PlayerTargetButtonWindow::Def;
    static constexpr int kStarColumn = 0;
    static constexpr int kPlanetTypeColumn = 1;
    static constexpr int kPlanetNameColumn = 2;

    class PlanetTargetButton : public MissionButton, public ScreenButton, public ScreenButtonCallback {
    public:
        PlanetTargetButton(ComposedMission* context, ValidateMissionCallback* validate, Def* def_, int column_,
                           const PlayerTargetButtonWindow::PlayerTargetButton* targetButton_);

        // The first planet the player owns and the local player has explored, on the star
        // (any when null) and of the type index (any when -1); null when none.
        static Entity* FindFirstPlanet(const IPlayer* player, const Entity* star, int typeIndex);
        // Among the player's candidates on the star and of the type: the first after the
        // planet, else the first; null when the planet is not among them.
        static Entity* FindNextPlanet(const IPlayer* player, const Entity* star, int typeIndex, const Entity* planet);
        // The planet's index among the galaxy's planet types (distinct definitions in order of
        // first appearance); -1 for none.
        static int GetPlanetTypeIndex(const Entity* planet);

        void OnScreenButtonPressed(ScreenButton* button, int source) override;
        bool OnCursorOver(const Point& point) override;
        const Char* GetText() override;
        Brush* GetIconBrush() override;
        Color& GetTextColor(Color& colour) override;
        Color& GetIconColor(Color& colour) override;
        void Validate() override;
        void Apply() override {}
        void Reset() override;

        Def* def;
        int column;
        const PlayerTargetButtonWindow::PlayerTargetButton* targetButton;
        FixedString<256> text;
    };

    PlanetTargetButtonWindow(ComposedMission* context, ValidateMissionCallback* validate, Def* def_, int column,
                             const PlayerTargetButtonWindow::PlayerTargetButton* targetButton);
    ~PlanetTargetButtonWindow() override;
    void OnParentAreaChanged() override { LayOutMissionRow(*this, def->area); }
    void Paint(const Point&) override { OutlineMissionRow(*this); }

    Def* def;
    int column;
    PlanetTargetButton button;
};

// ----- quantities ---------------------------------------------------------------------------

class QuantityButtonWindow : public MissionButtonWindow, public Window {
public:
    struct QuantityType {
        enum Enum : int {
            Invalid = -1,
            TimeLimit = 0,
            PriceCredits,
            PriceMetal,
            PriceCrystal,
            RewardCredits,
            RewardMetal,
            RewardCrystal,
            KillShips,
            KillCapitalShips,
            KillTacticalStructures,
            KillCivilianStructures,
            Count
        };
        // The name, "Invalid" for -1; null (reported) outside the table.
        static const Char* ToString(int value);
        // The button kind of a quantity; -1 outside the table.
        static int GetButtonKind(int value);
    };

    struct ButtonLabelDef : public Archivable {
        void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
        void WriteContents(Archive&) override { ReportDefinitionWrite(); }
        template <class Io>
        void Transfer(Io& io) {
            io.String(u"label", label);
            io.SingleLine(u"brush", brush);
        }

        // A string id whose text holds one placeholder for the number.
        FixedString<256> label;
        BrushRef brush;
    };

    struct SharedDef : public Archivable {
        void ReadContents(Archive& archive) override;
        void WriteContents(Archive&) override { ReportDefinitionWrite(); }
        FixedArray<ButtonLabelDef, QuantityType::Count> labels;
    };

    using Def = PlayerTabButtonRowDef;

    class QuantityButton : public MissionButton, public ScreenButton, public ScreenButtonCallback {
    public:
        QuantityButton(ComposedMission* context, ValidateMissionCallback* validate, Def* def, SharedDef* sharedDef_,
                       int quantity_);
        // The smallest and largest value a press may give, and the step of a press with the
        // first cursor button (forward) or another source.
        float GetMinimum() const;
        float GetMaximum() const;
        float GetStep(bool forward) const;
        // Pirate quests only: the value moves by a step within the limits.
        void OnScreenButtonPressed(ScreenButton* button, int source) override;
        bool OnCursorOver(const Point& point) override;
        const Char* GetText() override;
        Brush* GetIconBrush() override;
        void Validate() override;
        void Apply() override;
        void Reset() override;

        SharedDef* sharedDef;
        int quantity;
        float value = 0.0f;
        FixedString<256> text;
    };

    QuantityButtonWindow(ComposedMission* context, ValidateMissionCallback* validate, Def* def_, SharedDef* sharedDef,
                         int quantity);
    ~QuantityButtonWindow() override;
    void OnParentAreaChanged() override { LayOutMissionRow(*this, def->area); }
    void Paint(const Point&) override { OutlineMissionRow(*this); }

    Def* def;
    QuantityButton button;
};

// ----- the window ---------------------------------------------------------------------------

class PlayerCreateMissionWindowDef : public Archivable {
public:
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive&) override { ReportDefinitionWrite(); }

    Rectangle area;
    BrushRef buttonsBackdrop;
    Rectangle buttonsArea;
    int labelFont = 0;
    int strengthFont = 0;
    Rectangle typeLabelArea;
    Rectangle targetLabelArea;
    Rectangle durationLabelArea;
    Rectangle amountLabelArea;
    Rectangle rewardLabelArea;
    Rectangle pirateFleetTextArea;
    Rectangle starLabelArea;
    Rectangle planetTypeLabelArea;
    Rectangle planetNameLabelArea;
    PlayerCreateMissionButtonWindow::Def cancelOfferMissionDef;
    PlayerCreateMissionButtonWindow::Def submitOfferMissionDef;
    MissionStateButtonWindow<QuestType>::Def changeMissionTypeDef;
    PlayerTargetButtonWindow::Def playerTargetDef;
    QuantityButtonWindow::SharedDef quantityButtonSharedDef;
    FixedArray<QuantityButtonWindow::Def, QuantityButtonWindow::QuantityType::Count> quantityDefs;
    FixedArray<PlanetTargetButtonWindow::Def, 3> planetDefs;
    ChangeMissionLevelButtonWindow::Def changeLevelDef;
};

class PlayerCreateMissionWindow : public Window, public ValidateMissionCallback {
public:
    using QuantityType = QuantityButtonWindow::QuantityType;
    static constexpr int kPlanetRowCount = 3;

    PlayerCreateMissionWindow(ComposedMission* context_, PlayerCreateMissionWindowDef* def_);
    ~PlayerCreateMissionWindow() override;

    // One pass over every row; a request during a pass makes the pass repeat instead.
    void ValidateMission() override;
    // A new mission (target -1) resets every row; a composed one loads the rows from it.
    void ReloadMission() override;
    void OnParentAreaChanged() override;
    void Paint(const Point& cursor) override;

    QuantityButtonWindow& GetQuantityRow(int quantity) { return *quantityRows[quantity]; }
    // The current value of a kill quest type's row; 0 for other types.
    float GetCurrentKillValue(int questType) const;
    // The pirate fleet strength that the mission's credits reward buys: 0..4, -1 below the
    // lowest raid cost.
    int GetPirateFleetLevel() const;

    PlayerCreateMissionWindowDef* def;
    ComposedMission* context;
    PlayerCreateMissionButtonWindow cancelRow;
    PlayerCreateMissionButtonWindow submitRow;
    MissionStateButtonWindow<QuestType> typeRow;
    PlayerTargetButtonWindow targetPlayerRow;
    FixedArray<QuantityButtonWindow*, QuantityType::Count> quantityRows;
    FixedArray<PlanetTargetButtonWindow*, kPlanetRowCount> planetRows;
    ChangeMissionLevelButtonWindow levelRow;
    bool isValidating = false;
    bool validateAgain = false;
};

}  // namespace Zorv
