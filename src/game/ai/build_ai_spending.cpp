/*
 * Holds one process-wide spending pointer, null until set; the setter deletes nothing it replaces.
 */
#include "game/ai/build_ai_spending.h"

namespace Zorv {
namespace {
IBuildAISpending* g_BuildAISpending = nullptr;
}

IBuildAISpending* GetBuildAISpending() { return g_BuildAISpending; }
void SetBuildAISpending(IBuildAISpending* spending) { g_BuildAISpending = spending; }

}  // namespace Zorv
