// What the player system hands on to the players' missions and quests.
#include "game/ai/mission_management.h"
#include "engine/time/time_system.h"
#include "game/ai/player_diplomacy_ai.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/mission.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/quest.h"
#include "game/entity/interfaces/orders/quest_definition.h"
#include "game/entity/types/orders/missions.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_system.h"

namespace Zorv {

namespace {

template <class Each>
void ForEachPlayer(const Galaxy* galaxy, Each&& each) {
    if (galaxy == nullptr) return;
    for (Entity* player : galaxy->GetEntityListOfType(EntityType::Player)) {
        if (IPlayer* part = player != nullptr ? player->GetIPlayerPtr() : nullptr) each(*part);
    }
}

// The quests of a player as a copy: ending a quest may change the lists.
std::vector<IQuest*> QuestsOf(IPlayer& player) {
    std::vector<IQuest*> quests;
    for (Entity* quest : player.GetDiplomacyAI().questManager.sentQuests) {
        if (IQuest* part = quest != nullptr ? quest->GetIQuestPtr() : nullptr) quests.push_back(part);
    }
    return quests;
}

}  // namespace

void ForgetEntityInMissions(IPlayer& player, const Entity* entity) {
    if (entity == nullptr) return;
    for (Entity* missionEntity : player.GetMissionManagement().GetMissions()) {
        IMission* mission = missionEntity != nullptr ? missionEntity->GetIMissionPtr() : nullptr;
        if (mission == nullptr) continue;
        if (mission->RosterHolds(const_cast<Entity*>(entity))) mission->RemoveFromRoster(const_cast<Entity*>(entity));
        if (mission->target == entity) mission->target = nullptr;
        // The flagship a defence watches: the mission takes the owner's next one.
        if (missionEntity->GetIMissionDefendFlagshipPtr() != nullptr) {
            auto* defence = static_cast<Mission_DefendFlagship*>(missionEntity);
            if (defence->flagship == entity) defence->flagship = nullptr;
        }
    }
    player.GetDiplomacyAI().questManager.sentQuests.RemoveIfPresent(const_cast<Entity*>(entity));
    AllyRequestManager& requests = player.GetDiplomacyAI().allyRequestManager;
    if (requests.mission == entity) requests.mission = nullptr;
}

// A frigate's stored form holds no mission of its own (only the mission's roster names it):
// after a load, each ship a roster names and that has no mission is the roster's again, as
// joining it had made it, so that leaving the roster later finds its mission.
void RelinkMissionRosters(IPlayer& player) {
    for (Entity* missionEntity : player.GetMissionManagement().GetMissions()) {
        IMission* mission = missionEntity != nullptr ? missionEntity->GetIMissionPtr() : nullptr;
        if (mission == nullptr) continue;
        for (Entity* ship : mission->roster) {
            IMissionRosterMember* member = ship != nullptr ? ship->GetIMissionRosterMemberPtr() : nullptr;
            if (member == nullptr || member->m_pMission != nullptr) continue;
            member->m_pMission = missionEntity;
            member->isReleasable = false;
        }
    }
}

void ReleaseMissionsAndQuests(IPlayer& player, Galaxy& galaxy) {
    player.GetMissionManagement().RemoveAllMissions();
    // The request's mission went with the others.
    player.GetDiplomacyAI().allyRequestManager.mission = nullptr;
    QuestManager& questManager = player.GetDiplomacyAI().questManager;
    GalaxyEntityList& quests = questManager.sentQuests;
    while (!quests.IsEmpty()) {
        Entity* quest = *quests.Begin();
        quests.Erase(quests.Begin());
        if (quest != nullptr) galaxy.ReleaseEntity(quest);
    }
    questManager.StampAll(g_TimeSystem != nullptr ? static_cast<float>(g_TimeSystem->GetGameSeconds()) : 0.0f);
    questManager.ClearQuestPayments();
}

void PlayerSystem::ClearMissionTargets(const Entity* entity) {
    if (entity == nullptr) return;
    ForEachPlayer(galaxy, [&](IPlayer& player) {
        for (Entity* missionEntity : player.GetMissionManagement().GetMissions()) {
            IMission* mission = missionEntity != nullptr ? missionEntity->GetIMissionPtr() : nullptr;
            if (mission != nullptr && mission->target == entity) mission->target = nullptr;
        }
    });
}

void PlayerSystem::NotifyQuestsOfPlanetAttack(int attackerIndex, const Entity* planet) {
    ForEachPlayer(galaxy, [&](IPlayer& player) {
        for (IQuest* quest : QuestsOf(player)) quest->OnPlanetBombed(attackerIndex, planet);
    });
}

void PlayerSystem::NotifyQuestsOfPlanetBombedDown(int bomberIndex, const Entity* planet) {
    ForEachPlayer(galaxy, [&](IPlayer& player) {
        for (IQuest* quest : QuestsOf(player)) quest->NotifyPlanetBombedDown(planet, bomberIndex);
    });
}

void PlayerSystem::NotifyQuestsOfEnvoyArrival(int senderIndex, int receiverIndex) {
    ForEachPlayer(galaxy, [&](IPlayer& player) {
        for (IQuest* quest : QuestsOf(player)) {
            const IQuestDefinition* def = quest->GetDefinition();
            if (def != nullptr && def->questType == QuestType::SendEnvoy && quest->senderPlayerIndex == senderIndex &&
                quest->receiverPlayerIndex == receiverIndex) {
                quest->EndQuest(QuestEndReason::Completed);
            }
        }
    });
}

}  // namespace Zorv
