/*
 * Routes the mission composing questions to whichever player is active at this machine. That
 * player is looked up again on every call and never cached, so a change of active player takes
 * effect at once. Where no player is found, the answers are refusals: false or a nonzero reason
 * code. Callers reach the answers through GetActivePlayerQuestGivingAI, which prefers an installed
 * object over the built-in one.
 */
#include "game/ai/quest_giving_ai.h"

#include "game/ai/player_diplomacy_ai.h"
#include "game/ai/quest_info.h"
#include "game/ai/quest_manager.h"
#include "game/core/game_session.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/quest_definition.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_system.h"

namespace Zorv {

namespace {

// Null as soon as one link is missing: the game, its player system, the active entity or that
// entity's player part.
const IPlayer* ActivePlayer() {
    const PlayerSystem* players = g_Game != nullptr ? g_Game->GetPlayerSystem() : nullptr;
    const Entity* entity = players != nullptr ? players->GetActivePlayer() : nullptr;
    return entity != nullptr ? entity->GetIPlayerPtr() : nullptr;
}

// The active player's quest manager and diplomacy state.
class ActivePlayerQuestGiving final : public QuestGivingAI {
public:
    bool CanGiveQuest(int receiverIndex, int questType, bool isPirateQuest) const override {
        const IPlayer* active = ActivePlayer();
        return active != nullptr &&
               active->GetDiplomacyAI().questManager.CanOfferQuestType(receiverIndex, questType, isPirateQuest);
    }
    bool CanAffordQuestLevel(int questType, int level) const override {
        const IPlayer* active = ActivePlayer();
        return active != nullptr && active->GetDiplomacyAI().CanAffordQuestLevel(questType, level);
    }
};

const ActivePlayerQuestGiving g_ActivePlayerQuestGiving;
// Held without ownership, so an installed object must stay alive until another one or null
// replaces it.
const QuestGivingAI* g_InstalledQuestGivingAI = nullptr;

}  // namespace

int QuestGivingAI::CanOfferQuest(int receiverIndex, bool isPirateQuest) const {
    const IPlayer* active = ActivePlayer();
    // 12 is the code for an owner that has lost, so having no active player reads as a plain
    // refusal.
    return active != nullptr ? active->GetDiplomacyAI().questManager.CanOfferQuest(receiverIndex, isPirateQuest) : 12;
}

int QuestGivingAI::CheckQuestTarget(int receiverIndex, int targetIndex, int questType, bool isPirateQuest) const {
    const IPlayer* active = ActivePlayer();
    return active != nullptr
               ? active->GetDiplomacyAI().questManager.CheckQuestTarget(receiverIndex, targetIndex, questType, isPirateQuest)
               : 7;
}

bool QuestGivingAI::IsQuestPlanetValid(const QuestInfo& mission) const {
    if (mission.Type != QuestType::BombAnyPlanet) return true;
    Entity* planet = g_Game != nullptr ? g_Game->GetGalaxy().FindEntityById(mission.PlanetID) : nullptr;
    // The test against -1 matters: an owner index of -1 would otherwise equal an unset target and
    // let the bombing pass.
    return planet != nullptr && mission.TargetIndex != -1 && planet->GetPlayerOwnerIndex() == mission.TargetIndex;
}

void SetActivePlayerQuestGivingAI(const QuestGivingAI* ai) { g_InstalledQuestGivingAI = ai; }
const QuestGivingAI* GetActivePlayerQuestGivingAI() {
    return g_InstalledQuestGivingAI != nullptr ? g_InstalledQuestGivingAI : &g_ActivePlayerQuestGiving;
}

}  // namespace Zorv
