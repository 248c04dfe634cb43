#include "game/ai/computer_player_steps.h"

namespace Zorv {

namespace {
IComputerPlayerSteps* g_ComputerPlayerSteps = nullptr;
}

IComputerPlayerSteps* GetComputerPlayerSteps() { return g_ComputerPlayerSteps; }
void SetComputerPlayerSteps(IComputerPlayerSteps* steps) { g_ComputerPlayerSteps = steps; }

}  // namespace Zorv
