#include "game/window/hudwindows/user_input_action_button.h"

#include "engine/core/settings.h"
#include "engine/debug/assert.h"
#include "engine/network/network_system.h"
#include "engine/window/window_painter.h"
#include "engine/window/window_services.h"
#include "game/core/game_session.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/ships/scuttle.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_system.h"
#include "game/render/camera_controller.h"
#include "game/userinput/selection.h"
#include "game/userinput/user_action_support.h"
#include "game/userinput/user_action_system.h"
#include "game/window/hudwindows/brush_animation_system.h"
#include "game/window/hudwindows/user_input_grid.h"
#include "game/window/infocards/detailed_info_card_window.h"
#include "game/window/screens/player_screen.h"
#include "game/window/screens/relationships_screen.h"
#include "game/window/support/hud.h"

namespace Zorv {

int GetGameClientConnectStatus() {
    const NetworkSystem* network = GetGameNetworkSystem();
    return network != nullptr ? network->GetGameClient().GetConnectStatus() : GameClient::Disconnected;
}

UserInputActionButton::UserInputActionButton(int action_, int settingIndex_)
    : ScreenWindow(u"UserInputActionButton"), action(action_), settingIndex(settingIndex_) {}

void UserInputActionButton::ReadContents(Archive& archive) {
    archive.ReadRectangle(u"area", area);
    archive.ReadSingleLine(u"onBrush", onBrush);
    archive.ReadSingleLine(u"offBrush", offBrush);
}

bool UserInputActionButton::OnCursorButtonClicked(const Point&, int) {
    if (g_UserActionSystem != nullptr) g_UserActionSystem->HandleInputAction(action, false);
    return true;
}

bool UserInputActionButton::OnCursorOver(const Point&) {
    SetHUDHoveredToken(reinterpret_cast<intptr_t>(this));
    const bool noCard = buttonType == ButtonType::GameSpeed && GetGameClientConnectStatus() == GameClient::Connected;
    if (!noCard && g_DetailedInfoCardWindow != nullptr) {
        g_DetailedInfoCardWindow->ShowContext(DetailedInfoCardContext(action, -1));
    }
    return true;
}

bool UserInputActionButton::IsTypeOff() const {
    switch (buttonType) {
        case ButtonType::Scuttle: {
            Entity* entity = g_Selection.GetActionEntity(UserActionType::Scuttle);
            const IScuttle* scuttle = entity != nullptr ? entity->GetIScuttlePtr() : nullptr;
            return scuttle != nullptr && scuttle->IsScuttled();
        }
        case ButtonType::ScreenShotMode: return true;
        case ButtonType::ZoomToCursor: {
            // The camera's rule: the setting, inverted while Shift is held.
            const bool setting = g_Settings != nullptr && g_Settings->IsSetup() &&
                                 g_Settings->GetBool(CameraController::kZoomToCursorSetting);
            return !(WindowServices::IsModifierHeld() ? !setting : setting);
        }
        case ButtonType::GameSpeed: return GetGameClientConnectStatus() == GameClient::Connected;
        default: return false;
    }
}

Brush* UserInputActionButton::GetCurrentBrush() {
    bool off = settingIndex != -1 && !(g_Settings != nullptr && g_Settings->GetBool(settingIndex));
    if (IsTypeOff()) off = true;
    return off ? offBrush.GetBrush() : onBrush.GetBrush();
}

bool UserInputActionButton::GetOverlay(int& animation) const {
    animation = BrushAnimationType::Invalid;
    switch (buttonType) {
        case ButtonType::NPC: {
            const Galaxy* galaxy = UserActionSupport::GetGalaxy();
            if (galaxy == nullptr || galaxy->m_pirateRaidSystem.state != PirateRaidState::RaidImminent) return false;
            animation = BrushAnimationType::OpenNPCWindowButtonOverlay;
            return true;
        }
        case ButtonType::Research: {
            if (!HasIdleResearchField()) return false;
            animation = BrushAnimationType::ResearchButtonOverlay;
            return true;
        }
        case ButtonType::Players: {
            const PlayerScreen* screen = g_HUD != nullptr ? g_HUD->GetPlayerScreen() : nullptr;
            if (screen == nullptr) return false;
            for (int i = 0; i < screen->GetTabCount(); ++i) {
                if (screen->GetTab(i)->IsAttentionFlagged()) {
                    animation = BrushAnimationType::OpenPlayersWindowButtonOverlay;
                    return true;
                }
            }
            return false;
        }
        case ButtonType::Relationships: {
            const RelationshipsScreen* screen = g_HUD != nullptr ? g_HUD->GetRelationshipsScreen() : nullptr;
            if (screen == nullptr) return false;
            for (int i = 0; i < screen->GetTabCount(); ++i) {
                if (screen->GetTab(i)->NeedsAttention()) {
                    animation = BrushAnimationType::OpenRelationshipWindowButtonOverlay;
                    return true;
                }
            }
            return false;
        }
        default: return false;
    }
}

bool UserInputActionButton::HasIdleResearchField() {
    const PlayerSystem* players = UserActionSupport::GetPlayers();
    if (players == nullptr || players->GetActivePlayerIndex() == -1) return false;
    const int index = players->GetActivePlayerIndex();
    ZV_ASSERT_MSG(index >= 0 && index < 10, u"playerIndex >= 0 && playerIndex < 10");
    IPlayer* player = UserActionSupport::GetActiveIPlayer();
    if (player == nullptr) return false;
    // A field counts while it has built labs and nothing in its queue can be researched now.
    PlayerResearch& research = player->GetResearch();
    for (int field = 0; field < PlayerResearch::kFieldCount; ++field) {
        const int labs = research.GetFieldInfo(field).builtModuleCount;
        if (labs > 0 && research.GetTopOfQueue(field) == nullptr) return true;
    }
    return false;
}

void UserInputActionButton::Paint(const Point&) {
    if (g_WindowPainter == nullptr) return;
    const Color white(1.0f, 1.0f, 1.0f, GetAlpha());
    const bool enabled = g_UserActionSystem != nullptr && g_UserActionSystem->IsActionAvailable(action, false) &&
                         g_UserActionSystem->CanDoAction(action, false);
    if (Brush* brush = GetCurrentBrush()) {
        g_WindowPainter->PaintBrush(WindowPainter::BrushInfo(brush, GetArea(), white, 5, enabled, false, false, false));
    }
    int animation = -1;
    if (GetOverlay(animation)) {
        BrushAnimationSystem* animations = GetBrushAnimationSystem();
        Brush* frame = animations != nullptr ? animations->GetCurrentFrameBrush(animation) : nullptr;
        if (frame != nullptr) {
            g_WindowPainter->PaintBrush(WindowPainter::BrushInfo(frame, GetArea(), white, 5, true, false, false, false));
        }
    }
    if (WindowServices::ShowWindowAreas()) g_WindowPainter->PaintRectangleBorder(GetArea(), Color(NamedColor::Red), 1);
}

}  // namespace Zorv
