// What the mission composing row asks of the active player's computer-player object about
// quests: whether a quest of a type may be given to a player, and whether the active player
// can pay a quest type's level. The AI installs itself; with none installed no quest type can
// be given.
#pragma once

namespace Zorv {

class QuestGivingAI {
public:
    // A quest type of -1 asks for any type.
    virtual bool CanGiveQuest(int receiverIndex, int questType, bool isPirateQuest) const = 0;
    virtual bool CanAffordQuestLevel(int questType, int level) const = 0;

protected:
    ~QuestGivingAI() = default;
};

void SetActivePlayerQuestGivingAI(const QuestGivingAI* ai);
const QuestGivingAI* GetActivePlayerQuestGivingAI();

}  // namespace Zorv
