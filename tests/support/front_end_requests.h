// A front end that takes screen requests without its screens, for tests that only follow which
// screen is asked for: its fade is made, so that a request is noted as pending as it is after
// the start-up, and no galaxy is made behind the menus while it stands. Declare it after the
// front end it arms.
#pragma once

#include "engine/core/settings.h"
#include "engine/window/window.h"
#include "game/window/support/front_end.h"

namespace Zorv::Testing {

class FrontEndRequests {
public:
    explicit FrontEndRequests(FrontEnd& frontEnd_) : frontEnd(frontEnd_) {
        if (frontEnd.changeScreenTimeGate == nullptr) {
            frontEnd.changeScreenTimeGate = new FadeValue();
            ownsFade = true;
        }
        if (g_Settings != nullptr) {
            savedCreateGalaxy = g_Settings->GetBool(kCreateGalaxyForFrontEndSetting);
            g_Settings->SetBool(kCreateGalaxyForFrontEndSetting, false);
        }
    }
    ~FrontEndRequests() {
        if (ownsFade) {
            delete frontEnd.changeScreenTimeGate;
            frontEnd.changeScreenTimeGate = nullptr;
        }
        if (g_Settings != nullptr) g_Settings->SetBool(kCreateGalaxyForFrontEndSetting, savedCreateGalaxy);
    }
    FrontEndRequests(const FrontEndRequests&) = delete;
    FrontEndRequests& operator=(const FrontEndRequests&) = delete;

private:
    // "KV_CREATE_GALAXY_FOR_FRONTEND".
    static constexpr int kCreateGalaxyForFrontEndSetting = 50;

    FrontEnd& frontEnd;
    bool ownsFade = false;
    bool savedCreateGalaxy = true;
};

}  // namespace Zorv::Testing
