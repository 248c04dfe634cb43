// The lobby's table of the ten player slots. A row shows one slot through its controls
// (name, theme and colour, race, status, ready flag, team, computer-player difficulty and
// style); what a row shows and which controls it enables follow the slot's permissions,
// asked afresh on every paint. The table never edits the setup it shows: every change is a
// copy of the slot sent to the host as a slot change command, and the host's answer is seen
// at the next paint. The table also owns the theme picker and the race dialog that its rows
// open; the owning screen adds them to its own tree so that they draw above it.
#pragma once

#include "engine/math/geometry.h"
#include "engine/render/color.h"
#include "engine/window/brush_ref.h"
#include "game/player/player_setup.h"
#include "game/window/dialogwindows/game_options_dialog_window.h"
#include "game/window/dialogwindows/race_select_dialog_window.h"
#include "game/window/support/player_theme_picker_window.h"
#include "game/window/support/qel_player_info_dialog_window.h"
#include "game/window/support/screen_button.h"
#include "game/window/support/screen_widgets.h"
#include "game/window/support/window_def.h"

namespace Zorv {

class WindowDefs;

class PlayerSetupWindow : public ScreenWindow, public RaceSelectDialogWindowCallback {
public:
    // A screen button's look followed by its own keys.
    struct ItemDef : public Archivable {
        void ReadContents(Archive& archive) override;
        void WriteContents(Archive&) override { ReportDefinitionWrite(); }
        virtual void ReadOwnKeys(Archive&) {}

        ScreenButtonInternals look;
    };

    // The common part of every row control: the table, the slot index and the definition.
    class PlayerItem {
    public:
        PlayerSetupSlot& GetSlot() const;
        PlayerSetupSlotPermissions GetPermissions() const;
        // Sends the copy of the slot as the row's slot change.
        void SendSlotChange(const PlayerSetupSlot& copy) const;

        PlayerSetupWindow* owner = nullptr;
        int slotIndex = -1;

    protected:
        ~PlayerItem() = default;
    };

    // The base of the button controls: its own enabled callback and press handler.
    class ItemButton : public ScreenButton, public ScreenButtonCallback, public PlayerItem {
    public:
        explicit ItemButton(const Char* name) : ScreenButton(name, this) { SetEnabledCallback(this); }
        const Char* GetText() override { return u""; }
        void OnScreenButtonPressed(ScreenButton* button, int source) override;
        // Forward for Enter, the first cursor button and the gamepad; backward for the second.
        static bool IsForward(int source) { return source != ButtonPressSource::CURSOR_BUTTON_1; }

    protected:
        virtual void OnPressed(int source) = 0;
    };

    class NameLabel : public ScreenLabel, public ScreenLabelCallback, public PlayerItem {
    public:
        struct Def : public Archivable {
            void ReadContents(Archive& archive) override;
            void WriteContents(Archive&) override { ReportDefinitionWrite(); }

            ScreenLabelInternals look;
            Color activeHumanColor;
            Color humanColor;
            Color nonHumanColor;
            FixedString<256> aiNameFormat;
        };

        NameLabel() : ScreenLabel(u"NameLabel", this) {}
        // The slot's name; a computer player's name outside the loaded and played-back games
        // is "aiNameFormat" filled with its difficulty and style texts.
        const Char* GetText(ScreenLabel* label) override;
        Color& GetTextColor(Color& colour, ScreenLabel* label) override;

        Def* def = nullptr;
        FixedString<256> text;
    };

    class ThemeButton : public ItemButton, public PlayerThemePickerWindowCallback {
    public:
        ThemeButton() : ItemButton(u"ThemeButton") {}
        Brush* GetIconBrush() override;
        Color& GetIconColor(Color& colour) override;
        bool IsWindowEnabled(const Window* window) const override;
        void GetCurrentThemeAndColor(int& themeIndex, int& colorIndex) override;
        void OnThemeAndColorPicked(int themeIndex, int colorIndex) override;
        // Colours of other human players cannot be taken.
        bool IsColorAvailable(int colorIndex) override;

        PlayerThemePickerWindow* themePicker = nullptr;

    protected:
        void OnPressed(int source) override;
    };

    class RaceButton : public ItemButton {
    public:
        struct Def : public ItemDef {
            void ReadOwnKeys(Archive& archive) override;
            FixedString<256> randomRaceNameStringId;
            BrushRef randomRacePictureIcon;
        };

        RaceButton() : ItemButton(u"RaceButton") {}
        const Char* GetText() override;
        Brush* GetIconBrush() override;
        bool IsWindowEnabled(const Window* window) const override;

        Def* def = nullptr;

    protected:
        void OnPressed(int source) override;
    };

    class StatusButton : public ItemButton {
    public:
        struct Def : public ItemDef {
            void ReadOwnKeys(Archive& archive) override;
            BrushRef icons[PlayerSetupSlotStatus::Count];
        };

        StatusButton() : ItemButton(u"StatusButton") {}
        Brush* GetIconBrush() override;
        bool IsWindowEnabled(const Window* window) const override;
        // The card of the slot's status: its icon, name and description.
        bool OnCursorOver(const Point& point) override;
        // The string ids of a status's name and description; null outside the five.
        static const Char* GetNameStringID(int status);
        static const Char* GetDescriptionStringID(int status);

        Def* def = nullptr;
        GameOptionsInfocard infoCard;

    protected:
        void OnPressed(int source) override;

    private:
        // The host's removal of a human player: the game server closes the player's
        // connections, or the lobby service hosting the game is asked to remove the player.
        static void RemoveHumanPlayer(NetworkPlayerID id);
    };

    class ReadyToStartButton : public ItemButton {
    public:
        struct Def : public ItemDef {
            void ReadOwnKeys(Archive& archive) override;
            int readyToStartBrushAnimationTrue = -1;
            int readyToStartBrushAnimationFalse = -1;
        };

        ReadyToStartButton() : ItemButton(u"PlayerReadyToStartWindow") {}
        Brush* GetIconBrush() override;
        bool IsWindowEnabled(const Window* window) const override;

        Def* def = nullptr;

    protected:
        void OnPressed(int source) override;
    };

    class TeamButton : public ItemButton {
    public:
        static constexpr int kTeamCount = 10;
        struct Def : public ItemDef {
            void ReadOwnKeys(Archive& archive) override;
            FixedString<256> teamTextFormatId;
            BrushRef teamIcons[kTeamCount];
        };

        TeamButton() : ItemButton(u"PlayerTeamWindow") {}
        // "teamTextFormatId" filled with the team number from 1.
        const Char* GetText() override;
        Brush* GetIconBrush() override;
        bool IsWindowEnabled(const Window* window) const override;

        Def* def = nullptr;
        FixedString<64> text;

    protected:
        void OnPressed(int source) override;
    };

    class AIDifficultyButton : public ItemButton {
    public:
        struct Def : public ItemDef {
            void ReadOwnKeys(Archive& archive) override;
            BrushRef icons[PlayerAIDifficulty::Count];
        };

        AIDifficultyButton() : ItemButton(u"PlayerAIDifficultyWindow") {}
        Brush* GetIconBrush() override;
        bool IsWindowEnabled(const Window* window) const override;

        Def* def = nullptr;

    protected:
        void OnPressed(int source) override;
    };

    class AIStyleButton : public ItemButton {
    public:
        struct Def : public ItemDef {
            void ReadOwnKeys(Archive& archive) override;
            BrushRef icons[PlayerAIStyle::Count];
        };

        AIStyleButton() : ItemButton(u"PlayerAIStyleWindow") {}
        Brush* GetIconBrush() override;
        bool IsWindowEnabled(const Window* window) const override;

        Def* def = nullptr;

    protected:
        void OnPressed(int source) override;
    };

    // The online player-info button: shown only for a human slot while an online lobby
    // service is connected; opens the table's player-info dialog for the slot's player.
    class QELPlayerInfoButton : public ItemButton {
    public:
        struct Def : public ItemDef {
            void ReadOwnKeys(Archive& archive) override;
            BrushRef icon;
        };

        QELPlayerInfoButton() : ItemButton(u"QELPlayerInfoWindow") {}
        Brush* GetIconBrush() override { return def != nullptr ? def->icon.GetBrush() : nullptr; }
        // Always: the row hides the button instead.
        bool IsWindowEnabled(const Window*) const override { return true; }

        Def* def = nullptr;

    protected:
        void OnPressed(int source) override;
    };

    class PlayerWindowGroup : public Window {
    public:
        struct Def {
            NameLabel::Def nameLabelDef;
            ItemDef themeButtonDef;
            RaceButton::Def raceButtonDef;
            StatusButton::Def statusButtonDef;
            ReadyToStartButton::Def readyToStartButtonDef;
            TeamButton::Def teamButtonDef;
            AIDifficultyButton::Def aiDifficultyButtonDef;
            AIStyleButton::Def aiStyleButtonDef;
            QELPlayerInfoButton::Def qelPlayerInfoButtonDef;
        };

        PlayerWindowGroup();
        ~PlayerWindowGroup() override;
        // Shows each control as the slot's permissions say.
        void Paint(const Point& cursor) override;

        PlayerSetupWindow* owner = nullptr;
        int slotIndex = -1;
        NameLabel nameLabel;
        ThemeButton themeButton;
        RaceButton raceButton;
        StatusButton statusButton;
        ReadyToStartButton readyToStartButton;
        TeamButton teamButton;
        AIDifficultyButton aiDifficultyButton;
        AIStyleButton aiStyleButton;
        QELPlayerInfoButton qelPlayerInfoButton;
    };

    struct Def : public WindowDef {
        void ReadContents(Archive& archive) override;
        void WriteContents(Archive&) override { ReportDefinitionWrite(); }

        Size rowSize;
        Point startTopLeft;
        PlayerWindowGroup::Def rowDef;
        bool useRaceSelectDialog = false;
    };

    explicit PlayerSetupWindow(PlayerSetup& playerSetup_);
    ~PlayerSetupWindow() override;

    // "PlayerSetup", "PlayerThemePickerDialog", "PlayerThemeButton", "QELPlayerInfoDialog" and
    // "RaceSelectDialog"; then the race dialog's panels are set up.
    void RegisterWindowDefs(WindowDefs& defs);
    void UnregisterWindowDefs(WindowDefs& defs);
    void AddDialogsTo(Window& parent);
    void RemoveDialogsFrom(Window& parent);
    void OpenRaceSelectDialog(RaceButton& button);

    // The rows stack down from the scaled start, one scaled row height apart.
    void OnAreaChanged() override;

    PlayerSetup& playerSetup;
    PlayerWindowGroup rows[PlayerSetup::MaxNormalPlayerCount];
    PlayerThemePickerWindow themePicker{nullptr};
    QELPlayerInfoDialogWindow playerInfoDialog;
    RaceSelectDialogWindow raceSelectDialog{this};
    Def def;
};

}  // namespace Zorv
