/*
 * Runs the timing, rewards and display texts of a quest given by one player to another. Start
 * records the two players and the start time, and the deadline is computed from that time on each
 * request rather than stored. Quests created by players take their duration and reward from the
 * override fields and ignore the receiver's research, while other quests read the definition and
 * scale deadline and failure penalty by that research. The status text and icon follow either a
 * given resource or, for index -1, the quest type.
 */
#include "game/entity/interfaces/orders/quest.h"

#include <algorithm>

#include "engine/debug/assert.h"
#include "engine/string/string_system.h"
#include "engine/time/time_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/quest_definition.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_system.h"
#include "game/research/research_enums.h"

namespace Zorv {

namespace {

using RT = ResearchFloatModifierType;

// Without a time system the clock reads 0, so a quest started then keeps its full duration.
float CurrentGameSeconds() { return g_TimeSystem != nullptr ? g_TimeSystem->GetGameSeconds() : 0.0f; }

// A missing player gives 0, which leaves the callers' factor of 1 + modifier at 1.
float ResearchModifier(const IPlayer* player, int modifier) {
    return player != nullptr ? player->GetResearch().GetResearchFloatModifier(modifier) : 0.0f;
}

// Anything other than credits and metal is read as crystal, so callers must check the range of the
// index themselves.
float Amount(const Price& price, int resource) {
    return resource == Resource::Credits ? price.credits : resource == Resource::Metal ? price.metal : price.crystal;
}

const Char* FormatAmount(float value) { return StringFormat::FormatNumber(StringFormat::IntegerRounded, value); }

}  // namespace

// Null when the quest's entity is in no galaxy, or when any later step of the lookup finds
// nothing.
IPlayer* IQuest::GetPlayerOfIndex(int playerIndex) const {
    const Galaxy* galaxy = ownerEntity != nullptr ? ownerEntity->GetGalaxy() : nullptr;
    const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    Entity* player = players != nullptr ? players->GetPlayer(playerIndex) : nullptr;
    return player != nullptr ? player->GetIPlayerPtr() : nullptr;
}

// Expects a quest that has not been started, with both indices still -1.
void IQuest::Start(int sender, int receiver) {
    ZV_ASSERT_MSG(senderPlayerIndex == -1, u"senderPlayerIndex == -1");
    ZV_ASSERT_MSG(receiverPlayerIndex == -1, u"receiverPlayerIndex == -1");
    senderPlayerIndex = sender;
    receiverPlayerIndex = receiver;
    startTime = CurrentGameSeconds();
}

// Example: a start at 100, a duration of 600 and a modifier of -0.25 put the deadline at 100 + 600
// * 0.75 = 550, so at 200 seconds 350 remain. The result is not clamped and turns negative once
// the deadline has passed.
float IQuest::GetTimeRemaining() const {
    float duration = overrideDuration;
    float factor = 1.0f;
    if (!isPlayerCreatedQuest) {
        duration = definition != nullptr ? definition->duration : 0.0f;
        // Clamped at 0, so a modifier below -1 puts the deadline at the start time and not before
        // it.
        factor = std::max(0.0f, 1.0f + ResearchModifier(GetPlayerOfIndex(receiverPlayerIndex), RT::QuestDeadlineAdjustment));
    }
    return startTime + duration * factor - CurrentGameSeconds();
}

float IQuest::GetFailureHappinessChange() const {
    if (isPlayerCreatedQuest) return 0.0f;
    // The clamp keeps research from turning a penalty into a gain: a change of -10 with a modifier
    // of -0.3 gives -7, and with -1.5 it gives no change.
    const float factor =
        std::max(0.0f, 1.0f + ResearchModifier(GetPlayerOfIndex(receiverPlayerIndex), RT::QuestFailureHappinessAdjustment));
    return factor * (definition != nullptr ? definition->happinessChangeForFailure : 0.0f);
}

Price IQuest::GetReward() const {
    // A quest without a definition also falls back to the override reward.
    if (isPlayerCreatedQuest || definition == nullptr) return overrideReward;
    return definition->reward;
}

const Char* IQuest::GetTitle() const {
    if (definition == nullptr) return u"";
    // Player-created quests are titled by the label of their quest type, others by the
    // definition's own title. Without a string system the id itself is shown.
    const Char* id = isPlayerCreatedQuest ? GetQuestTypeLabelStringId(definition->questType)
                                          : definition->titleStringId.CStr();
    if (id == nullptr || id[0] == 0) return u"";
    return g_StringSystem != nullptr ? g_StringSystem->GetString(id) : id;
}

const Char* IQuest::GetStatusText(int resourceIndex) const {
    if (resourceIndex != -1) {
        // The range check must come before Amount, which would read a bad index as crystal.
        if (resourceIndex < Resource::Credits || resourceIndex >= Resource::Count) {
            ZV_ASSERT_MSG(false, u"false");
            return FormatAmount(0.0f);
        }
        return FormatAmount(Amount(priceRemaining, resourceIndex));
    }
    // The definition may be dereferenced in the GiveResources case because a missing one yields
    // Invalid here.
    const int type = definition != nullptr ? definition->questType : QuestType::Invalid;
    switch (type) {
        case QuestType::GiveResources:
            for (int r = Resource::Credits; r < Resource::Count; ++r) {
                // The resource is picked by what was demanded, not by what is left, so a demand
                // for 500 metal that is fully paid still shows 0.
                if (Amount(definition->priceDemanded, r) > 0.0f) return FormatAmount(Amount(priceRemaining, r));
            }
            ZV_ASSERT_MSG(false, u"text != NULL");
            return nullptr;
        case QuestType::BombAnyPlanet:
        case QuestType::KillShips:
        case QuestType::KillCapitalShips:
        case QuestType::KillCivilianStructures:
        case QuestType::KillTacticalStructures:
            return FormatAmount(valueToKillRemaining);
        case QuestType::SendEnvoy: {
            // The target is a normal player; another index names nobody.
            const Galaxy* galaxy = ownerEntity != nullptr ? ownerEntity->GetGalaxy() : nullptr;
            const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
            if (players == nullptr || !players->normalPlayers.IsIndexValid(targetPlayerIndex)) return nullptr;
            const Entity* target = players->normalPlayers[targetPlayerIndex];
            const IPlayer* player = target != nullptr ? target->GetIPlayerPtr() : nullptr;
            return player != nullptr ? player->name.CStr() : nullptr;
        }
        default:
            ZV_ASSERT_MSG(false, u"false");
            return nullptr;
    }
}

const Char* IQuest::GetStatusIconBrushName(int resourceIndex) const {
    // Indexed by the resource value, so the order must match Resource: credits, metal, crystal.
    static const Char* const kResourceIcons[] = {u"ResourceHUDIconCredits", u"ResourceHUDIconMetal",
                                                 u"ResourceHUDIconCrystal"};
    if (resourceIndex != -1) {
        // An index out of range gives null without a report, unlike in GetStatusText.
        return resourceIndex >= Resource::Credits && resourceIndex < Resource::Count ? kResourceIcons[resourceIndex]
                                                                                      : nullptr;
    }
    const int type = definition != nullptr ? definition->questType : QuestType::Invalid;
    if (type == QuestType::GiveResources) {
        const Char* icon = nullptr;
        for (int r = Resource::Credits; r < Resource::Count; ++r) {
            if (Amount(definition->priceDemanded, r) > 0.0f) icon = kResourceIcons[r];
        }
        ZV_ASSERT_MSG(icon != nullptr, u"icon != NULL");
        return icon;
    }
    // Reports a type outside the table.
    return GetQuestStatusIconBrushName(type);
}

}  // namespace Zorv
