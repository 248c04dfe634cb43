// The diplomacy parts of another player's tab on the player screen: the alliance windows
// (one per basic alliance type, a status icon and a button that offers, accepts, revokes or
// breaks it), the manage-pacts page with its twelve pact windows, the toggle windows that open
// and close that page, and the go-to-war window with its peace-treaty cooldown clock. Every
// button acts by sending a command; the windows read the players' alliance records each
// time they are painted or asked.
#pragma once

#include "engine/archive/archive_io.h"
#include "engine/datastructures/fixed_array.h"
#include "engine/window/brush_ref.h"
#include "engine/window/window.h"
#include "game/player/player_constants.h"
#include "game/window/screens/player_tab_button_def.h"
#include "game/window/support/screen_button.h"
#include "game/window/support/window_def.h"

namespace Zorv {

class PlayerTabContentWindow;

// The alliance status the player screen shows between the active player and another.
struct AllianceStatusForUI {
    enum Enum : int {
        Invalid = -1,
        MutualAlliance = 0,
        AllianceOfferedByActiveOnly,
        AllianceOfferedToActiveOnly,
        NoAlliance,
        Count
    };
};

// From the active player's own flag towards the other player and the other's towards the
// active player, queued changes included; NoAlliance without an active player or for a type
// outside the table.
int GetAllianceStatusForUI(int otherIndex, int allianceType);

class PlayerAllianceWindow : public Window {
public:
    struct AllianceStatusSharedDef : public Archivable {
        void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
        void WriteContents(Archive&) override { ReportDefinitionWrite(); }
        template <class Io>
        void Transfer(Io& io) {
            io.SingleLine(u"statusIcon", statusIcon);
            io.String(u"buttonText", buttonText);
        }

        BrushRef statusIcon;
        // A string id whose text holds one placeholder for the alliance type's name.
        FixedString<256> buttonText;
    };

    struct AllianceTypeSharedDef : public Archivable {
        void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
        void WriteContents(Archive&) override { ReportDefinitionWrite(); }
        template <class Io>
        void Transfer(Io& io) {
            io.SingleLine(u"buttonIcon", buttonIcon);
        }

        BrushRef buttonIcon;
    };

    // Shared by the tab's five alliance windows and the twelve pact windows.
    struct SharedDef : public Archivable {
        // "buttonInternals", "statusArea", one block per status by its name, one per alliance
        // type by its name.
        void ReadContents(Archive& archive) override;
        void WriteContents(Archive&) override { ReportDefinitionWrite(); }
        // A status or type outside the tables is reported and answered with the first entry.
        AllianceStatusSharedDef& GetStatusDef(int status);
        AllianceTypeSharedDef& GetTypeDef(int allianceType);

        ScreenButtonInternals buttonInternals;
        Rectangle statusArea;
        FixedArray<AllianceStatusSharedDef, AllianceStatusForUI::Count> statusDefs;
        FixedArray<AllianceTypeSharedDef, AllianceType::Count> typeDefs;
    };

    struct SpecificDef : public Archivable {
        void ReadContents(Archive& archive) override { archive.ReadRectangle(u"area", area); }
        void WriteContents(Archive&) override { ReportDefinitionWrite(); }
        Rectangle area;
    };

    class ChangeAllianceButton : public ScreenButton, public ScreenButtonCallback {
    public:
        ChangeAllianceButton(PlayerTabContentWindow* tab_, SharedDef* sharedDef_, SpecificDef* specificDef_,
                             int allianceType_);

        // True when neither side's own flag (current values) is set: a press offers.
        bool IsOffering() const;
        bool OnCursorOver(const Point& point) override;
        const Char* GetText() override;
        Brush* GetIconBrush() override;
        bool IsWindowEnabled(const Window* window) const override;
        void OnScreenButtonPressed(ScreenButton* button, int source) override;

        PlayerTabContentWindow* tab;
        int allianceType;
        SharedDef* sharedDef;
        SpecificDef* specificDef;

    protected:
        const Char* GetStatusText();
        bool IsChangeAllowed() const;
        FixedString<256> text;
    };

    PlayerAllianceWindow(const Char* name, PlayerTabContentWindow* tab_, SharedDef* sharedDef_, SpecificDef* specificDef_,
                         int allianceType_);
    ~PlayerAllianceWindow() override;
    void OnParentAreaChanged() override;
    void Paint(const Point& cursor) override;

    PlayerTabContentWindow* tab;
    SharedDef* sharedDef;
    SpecificDef* specificDef;
    int allianceType;
    ChangeAllianceButton changeAllianceButton;
};

// One slot of the manage-pacts page; its type is set each time the page opens.
class PlayerPactAllianceWindow : public Window {
public:
    class ChangePactAllianceButton : public PlayerAllianceWindow::ChangeAllianceButton {
    public:
        ChangePactAllianceButton(PlayerTabContentWindow* tab_, PlayerAllianceWindow::SharedDef* sharedDef_,
                                 PlayerAllianceWindow::SpecificDef* specificDef_, bool isOwnPact_);
        bool OnCursorOver(const Point& point) override;
        // The other player's pact shows only its name until one side has offered it.
        const Char* GetText() override;
        bool IsWindowEnabled(const Window* window) const override;

        bool isOwnPact;
    };

    PlayerPactAllianceWindow(const Char* name, PlayerTabContentWindow* tab_, PlayerAllianceWindow::SharedDef* sharedDef_,
                             PlayerAllianceWindow::SpecificDef* specificDef_, bool isOwnPact_);
    ~PlayerPactAllianceWindow() override;
    // The slot's type on the window and its button; -1 hides the slot.
    void SetAllianceType(int type);
    void OnParentAreaChanged() override;
    void Paint(const Point& cursor) override;

    PlayerTabContentWindow* tab;
    PlayerAllianceWindow::SharedDef* sharedDef;
    PlayerAllianceWindow::SpecificDef* specificDef;
    int allianceType = AllianceType::Invalid;
    ChangePactAllianceButton changePactAllianceButton;
};

// A button that flips a bool owned by the tab, with an optional status icon.
class PlayerToggleBoolWindow : public Window {
public:
    struct Def : public PlayerTabButtonDef {
        void ReadContents(Archive& archive) override;

        Rectangle statusArea;
        BrushRef statusIcon;
    };

    class ToggleBoolButton : public ScreenButton, public ScreenButtonCallback {
    public:
        ToggleBoolButton(PlayerTabContentWindow* tab_, Def* def_, bool* toggled_, bool isPlainToggle_);
        bool OnCursorOver(const Point& point) override;
        const Char* GetText() override;
        Brush* GetIconBrush() override { return def->buttonIcon.GetBrush(); }
        // A plain toggle always; otherwise while the tab's player has not lost.
        bool IsWindowEnabled(const Window* window) const override;
        void OnScreenButtonPressed(ScreenButton* button, int source) override;

        PlayerTabContentWindow* tab;
        Def* def;
        bool* toggled;
        bool isPlainToggle;
    };

    PlayerToggleBoolWindow(PlayerTabContentWindow* tab_, Def* def_, bool* toggled, bool showStatusIcon_, bool isPlainToggle);
    ~PlayerToggleBoolWindow() override;
    void OnParentAreaChanged() override;
    void Paint(const Point& cursor) override;

    Def* def;
    PlayerTabContentWindow* tab;
    bool showStatusIcon;
    ToggleBoolButton toggleBoolButton;
};

class PlayerScreenManagePacts : public Window {
public:
    static constexpr int kPactSlotCount = 12;
    static constexpr int kPactsPerPlayer = 6;

    struct Def : public Archivable {
        void ReadContents(Archive& archive) override;
        void WriteContents(Archive&) override { ReportDefinitionWrite(); }

        Rectangle area;
        BrushRef buttonsBackdrop;
        Rectangle buttonsArea;
        Rectangle icon1Area;
        Rectangle name1Area;
        Rectangle icon2Area;
        Rectangle name2Area;
        Rectangle label1Area;
        Rectangle label2Area;
        int nameFont = 0;
        int labelFont = 0;
        PlayerToggleBoolWindow::Def closeScreenButtonDef;
        FixedArray<PlayerAllianceWindow::SpecificDef, kPactSlotCount> pactButtonDefs;
    };

    PlayerScreenManagePacts(PlayerTabContentWindow* tab_, Def* def_, PlayerAllianceWindow::SharedDef* allianceDef,
                            bool* managingPacts);
    ~PlayerScreenManagePacts() override;

    // Slot 0..11; any other is reported and answered with the first.
    PlayerPactAllianceWindow& GetPactWindow(int slot);
    // Slots 1..6 from the active player's research, 7..12 from the tab player's.
    void UpdatePacts();
    void OnParentAreaChanged() override;
    void Paint(const Point& cursor) override;

    Def* def;
    PlayerTabContentWindow* tab;
    PlayerToggleBoolWindow closeButton;
    FixedArray<PlayerPactAllianceWindow*, kPactSlotCount> pactWindows;
};

class PlayerGoToWarWindow : public Window {
public:
    struct Def : public PlayerTabButtonDef {
        void ReadContents(Archive& archive) override;

        Rectangle cooldownTimeBackdropArea;
        Rectangle cooldownTimeArea;
        BrushRef cooldownTimeFrame;
        BrushRef cooldownTimeUnderlay;
        BrushRef cooldownTimeOverlay;
        int cooldownTimeFontId = 0;
    };

    class GoToWarButton : public ScreenButton, public ScreenButtonCallback {
    public:
        GoToWarButton(PlayerTabContentWindow* tab_, Def* def_);
        bool OnCursorOver(const Point& point) override;
        const Char* GetText() override;
        Brush* GetIconBrush() override { return def->buttonIcon.GetBrush(); }
        // Teams not locked and a cease fire or peace treaty held both ways.
        bool IsWindowEnabled(const Window* window) const override;
        void OnScreenButtonPressed(ScreenButton* button, int source) override;

        PlayerTabContentWindow* tab;
        Def* def;
    };

    PlayerGoToWarWindow(PlayerTabContentWindow* tab_, Def* def_);
    ~PlayerGoToWarWindow() override;
    // The seconds until a peace treaty may be offered again after one was broken; 0 while a
    // truce holds, when none was ever broken, or without an active player.
    float GetCooldownShown() const;
    void OnParentAreaChanged() override;
    void Paint(const Point& cursor) override;

    Def* def;
    PlayerTabContentWindow* tab;
    GoToWarButton goToWarButton;
};

}  // namespace Zorv
