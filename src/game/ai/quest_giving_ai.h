// What the mission composing rows ask of the active player's quest giving: whether a quest of
// a type may be given to a player, whether the active player can pay a quest type's level,
// whether a quest may be offered to a player at all, whether a target player suits a quest,
// and whether a composed bombing names a planet of its target. Unless another is installed,
// the active player's own quest manager and diplomacy state answer; with no active player
// nothing can be given.
#pragma once

namespace Zorv {

class QuestInfo;

class QuestGivingAI {
public:
    // A quest type of -1 asks for any type.
    virtual bool CanGiveQuest(int receiverIndex, int questType, bool isPirateQuest) const = 0;
    virtual bool CanAffordQuestLevel(int questType, int level) const = 0;
    // 0 when a quest may be offered, else the reason (see QuestManager::CanOfferQuest).
    virtual int CanOfferQuest(int receiverIndex, bool isPirateQuest) const;
    virtual int CheckQuestTarget(int receiverIndex, int targetIndex, int questType, bool isPirateQuest) const;
    // A bombing's planet exists and belongs to its target player; other types need none.
    virtual bool IsQuestPlanetValid(const QuestInfo& mission) const;

protected:
    ~QuestGivingAI() = default;
};

// Null returns to the active player's own answers.
void SetActivePlayerQuestGivingAI(const QuestGivingAI* ai);
const QuestGivingAI* GetActivePlayerQuestGivingAI();

}  // namespace Zorv
