// Whether the harness's global games start the program's HUD (g_HUD) with them, as the game's
// start-up does in the program: off by default, so that games without the HUD's data (races,
// layouts) report nothing of it. While on, HeadlessGame::StartGlobalGame starts g_HUD when it
// is not started (over a 1024 x 768 screen) and StopGlobalGame shuts it down again.
#pragma once

namespace Zorv::Testing {

void SetGlobalGamesStartTheHUD(bool start);
bool DoGlobalGamesStartTheHUD();

// Turns it on for its lifetime.
class ScopedGlobalGameHUD {
public:
    ScopedGlobalGameHUD() : m_Previous(DoGlobalGamesStartTheHUD()) { SetGlobalGamesStartTheHUD(true); }
    ~ScopedGlobalGameHUD() { SetGlobalGamesStartTheHUD(m_Previous); }
    ScopedGlobalGameHUD(const ScopedGlobalGameHUD&) = delete;
    ScopedGlobalGameHUD& operator=(const ScopedGlobalGameHUD&) = delete;

private:
    bool m_Previous;
};

}  // namespace Zorv::Testing
