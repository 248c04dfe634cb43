/*
 * Carries out pings between players and requests that an ally attack or defend a target or call it
 * off. Both Execute methods first check that the command's sender may act for the player it names,
 * then turn ids into entities and give up quietly when one they need is missing. What happens next
 * depends on the machine: the ping and the message to the requestee are tied to the local active
 * player, while a computer-controlled requestee is handled whichever player is active. That second
 * path keeps its state in the requestee's ally-request manager, which holds the one current
 * mission.
 */
#include "game/command/types/ping_commands.h"

#include <string>

#include "engine/debug/assert.h"
#include "game/ai/mission_management.h"
#include "game/ai/player_diplomacy_ai.h"
#include "game/ai/quest_manager.h"
#include "game/ai/taunt_type.h"
#include "game/entity/interfaces/orders/mission.h"
#include "game/command/command_sender_check.h"
#include "game/core/game_event_sink.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/ping.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_system.h"
#include "game/entity/support/entity_display_name.h"

namespace Zorv {

namespace {

// Returns null for a missing galaxy, an index that is not a normal player's, an empty slot or an
// entity without a player part. A non-null result therefore lets callers use GetIPlayerPtr()
// without another check.
Entity* FindPlayer(Galaxy* galaxy, int playerIndex) {
    if (galaxy == nullptr || !CommandSender::IsNormalPlayerIndex(playerIndex)) return nullptr;
    PlayerSystem* players = galaxy->GetPlayerSystem();
    Entity* player = players != nullptr ? players->GetPlayer(playerIndex) : nullptr;
    return player != nullptr && player->GetIPlayerPtr() != nullptr ? player : nullptr;
}

int ActivePlayerIndex(const Galaxy* galaxy) {
    const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    return players != nullptr ? players->GetActivePlayerIndex() : -1;
}

}  // namespace

// PingCommand

void PingCommand::ReadContents(Archive& archive) {
    archive.ReadInt(u"playerID", playerID);
    archive.ReadInt(u"entityID", entityID);
}

void PingCommand::WriteContents(Archive& archive) {
    archive.WriteInt(u"playerID", playerID);
    archive.WriteInt(u"entityID", entityID);
}

void PingCommand::Execute(Galaxy* galaxy) {
    if (!CommandSender::CheckActingPlayer(*this, playerID)) return;
    Entity* target = galaxy != nullptr ? galaxy->FindEntityById(entityID) : nullptr;
    IPing* ping = target != nullptr ? target->GetIPingPtr() : nullptr;
    Entity* pinger = FindPlayer(galaxy, playerID);
    if (ping == nullptr || pinger == nullptr) return;
    // Only the active player of this machine sees it, when it is the pinger or friendly to it.
    Entity* local = FindPlayer(galaxy, ActivePlayerIndex(galaxy));
    if (local == nullptr || !local->GetIPlayerPtr()->GetAlliance().IsFriendlyToPlayer(playerID)) return;
    ping->Ping(pinger, target, true);
}

// PingAllyRequestCommand

void PingAllyRequestCommand::ReadContents(Archive& archive) {
    archive.ReadInt(u"requesteePlayerID", requesteePlayerID);
    archive.ReadInt(u"requesterPlayerID", requesterPlayerID);
    archive.ReadInt(u"requestType", requestType);
    archive.ReadInt(u"targetEntityID", targetEntityID);
}

void PingAllyRequestCommand::WriteContents(Archive& archive) {
    archive.WriteInt(u"requesteePlayerID", requesteePlayerID);
    archive.WriteInt(u"requesterPlayerID", requesterPlayerID);
    archive.WriteInt(u"requestType", requestType);
    archive.WriteInt(u"targetEntityID", targetEntityID);
}

// The computer's answer comes before the test for the local player, because it must not depend on
// who is active here.
void PingAllyRequestCommand::Execute(Galaxy* galaxy) {
    if (!CommandSender::CheckActingPlayer(*this, requesterPlayerID)) return;
    // Valid types run from 0 to 2, so the default of -1 or a value of 3 is logged and dropped
    // before anything is looked up.
    if (requestType < kAttack || requestType > kCancel) {
        ZV_LOG(u"Command %s refused: requestType out of range.\n", CommandId::ToString(commandId));
        return;
    }
    Entity* requestee = FindPlayer(galaxy, requesteePlayerID);
    if (requestee == nullptr) return;
    Entity* target = galaxy->FindEntityById(targetEntityID);
    // A cancel needs no target, so target may be null from here on for that type alone. The return
    // for kCancel further down keeps the name lookup and the ping from meeting a null target.
    if (requestType != kCancel && target == nullptr) return;
    IPlayer* requesteePart = requestee->GetIPlayerPtr();
    if (requesteePart->IsPlayerAIControlActive()) HandleByComputer(*requesteePart, target, ActivePlayerIndex(galaxy));
    if (requestType == kCancel || ActivePlayerIndex(galaxy) != requesteePlayerID) return;
    const std::u16string name = GetEntityDisplayName(target);
    if (requestType == kAttack) {
        PostGameEvent(u"AllyRequestAttackPlanet", u"IDS_GAMEMESSAGE_ALLYREQUESTATTACKPLANET", name.c_str());
    } else {
        PostGameEvent(u"AllyRequestDefendPlanet", u"IDS_GAMEMESSAGE_ALLYREQUESTDEFENDPLANET", name.c_str());
    }
    if (IPing* ping = target->GetIPingPtr()) ping->Ping(FindPlayer(galaxy, requesterPlayerID), target, false);
}

void PingAllyRequestCommand::HandleByComputer(IPlayer& requestee, Entity* target, int activePlayerIndex) const {
    AllyRequestManager& requests = requestee.GetDiplomacyAI().allyRequestManager;
    if (requestType == kCancel) {
        // Only the player the current mission serves can cancel it: with a mission for player 2, a
        // cancel from player 3 changes nothing.
        if (requests.mission != nullptr && requests.GetMissionRequester() == requesterPlayerID) requests.FinishMission();
        return;
    }
    // Asked before anything is changed, so a refused request leaves the current mission running.
    if (!requests.AcceptsRequest(requesterPlayerID, requestType, target)) return;
    // Another requester at this machine hears that its request was overridden.
    const int previous = requests.GetMissionRequester();
    // The previous requester has to be read before FinishMission ends its mission. If player 2's
    // mission gives way to player 3's request, the taunt is sent only where player 2 is active; a
    // player replacing its own request gets none.
    if (requests.mission != nullptr && previous != requesterPlayerID && previous == activePlayerIndex) {
        requestee.GetDiplomacyAI().TrySendTaunt(TauntType::AllyRequestOverridden, nullptr);
    }
    requests.FinishMission();
    const int purpose =
        requestType == kAttack ? AttackMissionType::AllyRequestAttackPlanet : AttackMissionType::AllyRequestDefendPlanet;
    requests.mission = requestee.GetMissionManagement().CreateMission(target, purpose, requesterPlayerID, false);
}

}  // namespace Zorv
