// Taunts: short chat messages that computer players (and the pirates) send to the local
// player. Whether one is shown depends on both players' state and on two throttles: the
// receiver's per-type interval and the sender's minute between throttled taunts. The text is
// chosen from the sender's race with the second random stream, so taunts, which only the
// local machine shows, never touch the simulation stream.
#include <cmath>

#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "engine/string/safe_text_format.h"
#include "engine/string/string_system.h"
#include "engine/time/time_system.h"
#include "game/ai/player_diplomacy_ai.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/player/player_constants.h"
#include "game/player/player_system.h"
#include "game/core/hud_chat_window.h"

namespace Zorv {

namespace {

constexpr float kSenderThrottleSeconds = 60.0f;
constexpr int kTauntChatContext = 5;
constexpr int kTauntTextSize = 256;

float Now() { return g_TimeSystem != nullptr ? g_TimeSystem->GetGameSeconds() : 0.0f; }

bool IsListedType(int tauntType) { return tauntType >= 0 && tauntType < TauntType::Count; }

}  // namespace

float PlayerDiplomacyAI::GetTauntInterval(int tauntType, bool& throttled) {
    using T = TauntType;
    throttled = true;
    if (tauntType >= T::AlliancePactNearBreaking && tauntType <= T::AllyResourcesReceived - 1) return 60.0f;
    if (tauntType == T::AllyResourcesReceived) return 20.0f;
    if (tauntType >= T::HostileFleetArrived && tauntType <= T::HostileFleetEnrouteForAttack) return 60.0f;
    if (tauntType == T::RandomThreat || tauntType == T::RandomFriendly) return 300.0f;
    if (tauntType >= T::AllyDefenseRequest && tauntType <= T::AllyTradeportRequest) return 180.0f;
    if (tauntType == T::PirateRaidStart) return 60.0f;
    throttled = false;
    if (IsListedType(tauntType)) return 0.0f;
    ZV_ASSERT_MSG(false, u"false");
    return -1.0f;
}

bool PlayerDiplomacyAI::CanReceiveTaunt(float* senderLastTauntTime, int tauntType) {
    bool throttled = false;
    const float interval = GetTauntInterval(tauntType, throttled);
    // A type outside the table has no time slot: nothing is read or written for it.
    ZV_ASSERT_MSG(tauntType >= 0, u"i >= 0");
    ZV_ASSERT_MSG(tauntType < TauntType::Count, u"i < MAX_SIZE");
    if (!IsListedType(tauntType) || interval < 0.0f) return false;
    const float now = Now();
    float& received = tauntTime[tauntType];
    if (!(now - received > interval)) return false;
    if (interval > 0.0f && senderLastTauntTime != nullptr && !(now - *senderLastTauntTime > kSenderThrottleSeconds)) {
        return false;
    }
    // Only throttled taunts count as the sender's last one.
    if (interval > 0.0f && senderLastTauntTime != nullptr) *senderLastTauntTime = now;
    received = now;
    return true;
}

bool PlayerDiplomacyAI::SendTaunt(int tauntType, const Char* formatArgument) {
    ZV_ASSERT_MSG(tauntType != TauntType::Invalid, u"tauntType != TauntType::Invalid");
    if (!IsListedType(tauntType) || owner == nullptr || owner->GetPlayerDef() == nullptr) return false;
    const PlayerDiplomacyDef::StringIDVector& texts = owner->GetPlayerDef()->GetTaunts(tauntType);
    if (texts.Size() <= 0 || g_Core == nullptr) return false;
    const int pick = g_Core->GetRandomStream(1).GetRandomIndex(texts.Size());
    const int stringIndex = texts[pick];
    if (stringIndex == -1 || g_StringSystem == nullptr || !g_StringSystem->HasStartedUp() || stringIndex < 0 ||
        stringIndex >= g_StringSystem->GetStringCount()) {
        return false;
    }
    const Char* text = g_StringSystem->GetStringByIndex(stringIndex);
    FixedString<kTauntTextSize> shown;
    // The text is data: its "%s" takes the argument through the safe formatter, never printf.
    if (formatArgument != nullptr && StringLibrary::Find(text, u"%s") != nullptr) {
        FormatTextSafely(shown, text, {formatArgument});
    } else {
        shown = text;
    }
    if (IHUDChatWindow* chat = GetHUDChatWindow()) chat->AddPlayerMessage(shown.CStr(), owner->GetIndex(), kTauntChatContext);
    return true;
}

bool PlayerDiplomacyAI::TrySendTaunt(int tauntType, const Char* formatArgument) {
    ZV_ASSERT_MSG(tauntType != TauntType::Invalid, u"tauntType != TauntType::Invalid");
    if (owner == nullptr) return false;
    const PlayerSystem* players = owner->GetPlayerSystem();
    Entity* receiverEntity = players != nullptr ? players->GetActivePlayer() : nullptr;
    IPlayer* receiver = receiverEntity != nullptr ? receiverEntity->GetIPlayerPtr() : nullptr;
    if (receiver == nullptr) return false;
    if (receiver->IsPlayerAIControlActive()) return false;
    if (!owner->IsPlayerAIControlActive() && owner->GetNPCType() != NPCType::PirateRaider) return false;
    if (owner->GetVictoryStatus() == 2) return false;
    if (!owner->GetSensorInfo().IsDiscovered(receiver->GetIndex())) return false;
    if (receiver->GetVictoryStatus() == 2) return false;
    if (!receiver->GetDiplomacyAI().CanReceiveTaunt(&lastTauntTime, tauntType)) return false;
    return SendTaunt(tauntType, formatArgument);
}

bool PlayerDiplomacyAI::TrySendTauntFromPlayer(const PlayerSystem* players, int senderIndex, int tauntType,
                                               const Char* formatArgument) {
    if (senderIndex == -1 || players == nullptr) return false;
    Entity* sender = players->GetPlayer(senderIndex);
    IPlayer* part = sender != nullptr ? sender->GetIPlayerPtr() : nullptr;
    return part != nullptr && part->GetDiplomacyAI().TrySendTaunt(tauntType, formatArgument);
}

}  // namespace Zorv
