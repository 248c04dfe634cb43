#include "game/ai/quest_giving_ai.h"

namespace Zorv {

namespace {
const QuestGivingAI* g_ActivePlayerQuestGivingAI = nullptr;
}  // namespace

void SetActivePlayerQuestGivingAI(const QuestGivingAI* ai) { g_ActivePlayerQuestGivingAI = ai; }
const QuestGivingAI* GetActivePlayerQuestGivingAI() { return g_ActivePlayerQuestGivingAI; }

}  // namespace Zorv
