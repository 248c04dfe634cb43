#include "game/window/support/front_end.h"

#include "game/core/game_setup.h"
#include "game/window/support/hud.h"

namespace Zorv {

FrontEnd* g_FrontEnd = nullptr;

void FrontEnd::Enter(bool stay) {
    if (g_HUD != nullptr) {
        g_HUD->SetVisible(false);
        g_HUD->OnVisibilityChanged();
    }
    if (!stay) ChangeScreen(GameSetup::kScreenMainMenu);
}

}  // namespace Zorv
