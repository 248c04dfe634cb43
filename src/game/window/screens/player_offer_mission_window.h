// The mission offer of a player tab (and of the NPC screen's pirate tab): the offer context
// holds the mission being composed, the composition window and the offer window, whose button
// opens and closes the composition and whose status icon tells whether a mission offered to
// that player is running.
#pragma once

#include "engine/archive/archive_io.h"
#include "engine/window/brush_ref.h"
#include "engine/window/window.h"
#include "game/ai/quest_info.h"
#include "game/window/screens/player_create_mission_window.h"
#include "game/window/screens/player_tab_button_def.h"
#include "game/window/support/mission_state_button_window.h"
#include "game/window/support/screen_button.h"
#include "game/window/support/window_def.h"

namespace Zorv {

class Entity;
class MissionInfoCard;
class OfferMissionWindowInterface;

class PlayerOfferMissionWindow : public Window {
public:
    struct Def : public PlayerTabButtonDef {
        void ReadContents(Archive& archive) override;

        Rectangle statusArea;
        BrushRef noMissionStatusIcon;
        BrushRef missionOfferedStatusIcon;
    };

    class OfferMissionButton : public ScreenButton, public ScreenButtonCallback {
    public:
        OfferMissionButton(OfferMissionWindowInterface* offer_, Def* def_);
        // Explains what may be offered and the running mission in the offer card.
        bool OnCursorOver(const Point& point) override;
        const Char* GetText() override { return LookUpButtonText(def->buttonTextId.CStr()); }
        Brush* GetIconBrush() override { return def->buttonIcon.GetBrush(); }
        // While the active player's quest manager allows an offer to the player.
        bool IsWindowEnabled(const Window* window) const override;
        // Opens or closes the composition.
        void OnScreenButtonPressed(ScreenButton* button, int source) override;

        OfferMissionWindowInterface* offer;
        Def* def;
    };

    PlayerOfferMissionWindow(OfferMissionWindowInterface* offer_, Def* def_);
    ~PlayerOfferMissionWindow() override;
    // The brush the status area shows: the offered icon while a sent quest runs.
    Brush* GetStatusIcon() const;
    void OnParentAreaChanged() override;
    void Paint(const Point& cursor) override;

    Def* def;
    OfferMissionWindowInterface* offer;
    OfferMissionButton offerMissionButton;
};

class OfferMissionWindowInterface : public ComposedMission {
public:
    OfferMissionWindowInterface(int playerIndex_, MissionInfoCard* missionInfoCard_, PlayerCreateMissionWindowDef* createDef,
                                PlayerOfferMissionWindow::Def* offerDef, bool isPirateQuest);
    virtual ~OfferMissionWindowInterface() = default;

    // The quest the active player's quest manager has sent to the player, or null.
    virtual Entity* GetSentQuest() const;
    // Each paint: reloads the composition when it has just opened, then shows the composition
    // while composing and the offer window while showOfferWindow and not composing.
    void UpdateVisibility(bool showOfferWindow);

    QuestInfo& GetMission() override { return questInfo; }
    bool IsComposing() const override { return isComposing; }
    void SetComposing(bool composing) override { isComposing = composing; }
    MissionInfoCard* GetMissionInfoCard() override { return missionInfoCard; }
    float GetCurrentKillValue(int questType) const override { return createMissionWindow.GetCurrentKillValue(questType); }

    int playerIndex;
    MissionInfoCard* missionInfoCard;
    bool isComposing = false;
    bool wasComposing = false;
    QuestInfo questInfo;
    PlayerCreateMissionWindow createMissionWindow;
    PlayerOfferMissionWindow offerMissionWindow;
};

}  // namespace Zorv
