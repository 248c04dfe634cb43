#include "game/window/hudwindows/tutorial_screen_queries.h"

#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/research_subject.h"
#include "game/entity/interfaces/orders/research_subject_definition.h"
#include "game/entity/interfaces/pip_cloud.h"
#include "game/galaxy/galaxy_tutorial_waiting_states.h"
#include "game/userinput/user_action_system.h"
#include "game/window/hudwindows/bottom_window.h"
#include "game/window/hudwindows/empire_window.h"
#include "game/window/hudwindows/top_window.h"
#include "game/window/hudwindows/user_input_grid.h"
#include "game/window/screens/research_screen.h"
#include "game/window/support/hud.h"

namespace Zorv {

namespace {

// The game's own answers: the HUD's grid and top bar, the user actions, the pip clouds and the
// research screen.
class GameScreenQueries : public ITutorialScreenQueries {
public:
    Rectangle GetActionSlotRect(int action) const override {
        BottomWindow* bottom = g_HUD != nullptr ? g_HUD->GetBottomWindow() : nullptr;
        return bottom != nullptr ? bottom->gridWindow.GetSlotRect(action) : Rectangle{};
    }
    Rectangle GetTopBarButtonRect(int action) const override {
        const TopWindow* top = g_HUD != nullptr ? g_HUD->GetTopWindow() : nullptr;
        return top != nullptr ? top->GetButtonRect(action) : Rectangle{};
    }
    bool IsActionEnabled(int action) const override {
        return g_UserActionSystem != nullptr && g_UserActionSystem->IsActionEnabled(action);
    }
    bool GetPipCloudRect(const Entity* planet, Rectangle& out) const override {
        const IPipCloudContainer* part = planet != nullptr ? planet->GetIPipCloudContainerPtr() : nullptr;
        if (part == nullptr) return false;
        PipCloudContainer& container = const_cast<IPipCloudContainer*>(part)->GetPipCloudContainer();
        for (int type = 0; type < PipCloudType::Count; ++type) {
            if (const IPipCloud* cloud = container.GetIPipCloud(type)) {
                out = cloud->area;
                return true;
            }
        }
        return false;
    }
    // The subject's button on the research screen's tree of its field, while the screen is
    // shown on that page.
    bool GetResearchSubjectButtonRect(const Entity* subject, Rectangle& out) const override {
        if (g_HUD == nullptr || !g_HUD->IsStartedUp()) return false;
        auto* screen = static_cast<ResearchScreen*>(g_HUD->GetScreen(HUD::ChildResearchScreen));
        const IResearchSubject* part = subject != nullptr ? subject->GetIResearchSubjectPtr() : nullptr;
        const IResearchSubjectDefinition* def = part != nullptr ? part->GetDefinition() : nullptr;
        if (screen == nullptr || !screen->IsVisible() || def == nullptr) return false;
        if (screen->GetActiveField() != def->m_ResearchField) return false;
        ResearchTreeContentWindow* tree = screen->GetTree(def->m_ResearchField);
        const ResearchSubjectButton* button = tree != nullptr ? tree->FindAnchorCell(subject) : nullptr;
        if (button == nullptr) return false;
        out = button->GetArea();
        return true;
    }
    bool GetEmpireWindowBuildNumber(int& out) const override {
        const EmpireWindow* window = g_HUD != nullptr ? g_HUD->GetEmpireWindow() : nullptr;
        if (window == nullptr) return false;
        out = window->buildNumber;
        return true;
    }
};

const GameScreenQueries g_GameScreenQueries;

}  // namespace

void InstallGameTutorialScreenQueries(bool install) {
    SetGameTutorialScreenQueries(install ? &g_GameScreenQueries : nullptr);
}

}  // namespace Zorv
