/*
 * Paints the mission cards through the shared InfoCard helpers, with colours from the HUD palette
 * and texts looked up by string id. Paint chooses a painter by cardKind, so an owner fills the
 * fields first and then calls Show. Two fixed tables turn numeric codes, the offer result and the
 * row kind, into string ids. Quest, target and offer result are read again at each paint, which
 * keeps time and goal current while the card stays open. The entity, icon and title pointers are
 * borrowed: nothing here deletes them.
 */
#include "game/window/infocards/mission_info_card.h"

#include <cmath>

#include "engine/debug/assert.h"
#include "engine/string/safe_text_format.h"
#include "engine/string/string_system.h"
#include "engine/time/time_system.h"
#include "game/ai/quest_giving_ai.h"
#include "game/core/game_session.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/name.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/quest.h"
#include "game/entity/interfaces/orders/quest_definition.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_system.h"
#include "game/player/hud_color.h"
#include "game/window/infocards/entity_info_card_text.h"
#include "game/window/infocards/info_card_paint.h"

namespace Zorv {

using namespace EntityInfoCardText;

namespace {

// Indexed directly by the CanOfferQuest result, so the order of the entries is the numbering of
// the results: 13, for example, gives NotEnoughCredits. A new result needs its text at the same
// position and a higher kLastCanOfferQuestResult; a missing initializer at the end would leave a
// null entry without a compile error.
const Char* const kCanOfferQuestStringIDs[MissionInfoCard::kLastCanOfferQuestResult + 1] = {
    u"IDSPlayerScreen_CanOfferQuest_OK",
    u"IDSPlayerScreen_CanOfferQuest_LockedTeams",
    u"IDSPlayerScreen_CanOfferQuest_PlayerHasLost",
    u"IDSPlayerScreen_CanOfferQuest_InvalidPlayer",
    u"IDSPlayerScreen_CanOfferQuest_NotEnoughPlayers",
    u"IDSPlayerScreen_CanOfferQuest_NeedMoreResearch",
    u"IDSPlayerScreen_CanOfferQuest_HaventDiscoveredPlayer",
    u"IDSPlayerScreen_CanOfferQuest_InvalidTarget",
    u"IDSPlayerScreen_CanOfferQuest_PlayerNotActive",
    u"IDSPlayerScreen_CanOfferQuest_PlayerNeedsMoreResearch",
    u"IDSPlayerScreen_CanOfferQuest_AlreadyOfferedQuest",
    u"IDSPlayerScreen_CanOfferQuest_NoValidTargets",
    u"IDSPlayerScreen_CanOfferQuest_YouHaveLost",
    u"IDSPlayerScreen_CanOfferQuest_NotEnoughCredits",
    u"IDSPlayerScreen_CanOfferQuest_PiratesBusy",
    u"IDSPlayerScreen_CanOfferQuest_NoTargetPlanetsFound",
    u"IDSPlayerScreen_CanOfferQuest_PiratesHaveLost",
    u"IDSPlayerScreen_CanOfferQuest_CannotAffordAnyQuest",
};

// Entry i belongs to row kind i + 2: kind 5 reads entry 3, the price text. The eight entries must
// match the span of kinds from kFirstDescribedRow to kLastDescribedRow, since nothing ties the
// array's size to these constants.
const Char* const kRowDescriptionStringIDs[] = {
    u"IDS_PLAYERSCREEN_CHANGEMISSIONTYPEDESC", u"IDS_PLAYERSCREEN_CHANGEMISSIONTARGETDESC",
    u"IDS_PLAYERSCREEN_CHANGEMISSIONREWARD",   u"IDS_PLAYERSCREEN_CHANGEMISSIONPRICE",
    u"IDS_PLAYERSCREEN_CHANGEMISSIONKILLVALUE", u"IDS_PLAYERSCREEN_CHANGEMISSIONTIME",
    u"IDS_PLAYERSCREEN_CHANGEMISSIONPLANET",   u"IDS_PLAYERSCREEN_CHANGEMISSIONLEVEL"};
constexpr int kFirstDescribedRow = 2;
constexpr int kLastDescribedRow = 9;

// Null when there is no game, no player system, a negative index or no such player, so callers
// test one pointer instead of each step.
const IPlayer* PlayerOf(int index) {
    const PlayerSystem* players = g_Game != nullptr ? g_Game->GetPlayerSystem() : nullptr;
    const Entity* entity = players != nullptr && index >= 0 ? players->GetPlayer(index) : nullptr;
    return entity != nullptr ? entity->GetIPlayerPtr() : nullptr;
}

// A whole number, truncated towards zero.
const Char* Whole(float value, FixedString<32>& buffer) {
    // NaN and infinity become 0. Otherwise the fraction is dropped before formatting, so 12.9
    // gives 12 and -12.9 gives -12, never a rounded-up amount.
    const float truncated = std::isfinite(value) ? std::trunc(value) : 0.0f;
    FormatTextSafely(buffer, u"%s", {StringFormat::FormatNumber(StringFormat::NoDecimals, truncated)});
    // The text lives in the caller's buffer, so amounts used in the same format call each need a
    // buffer of their own.
    return buffer.CStr();
}

}  // namespace

// Drops the pointers without deleting what they point to. With cardKind at -1 Paint returns false
// until an owner sets a kind again.
void MissionInfoCard::Reset() {
    cardKind = -1;
    rowKind = -1;
    icon = nullptr;
    title = nullptr;
    isPirateQuest = false;
    receiver = nullptr;
    sentQuest = nullptr;
}

// Does nothing without a detailed window. The context is built from this card's address, not from
// a copy of its fields.
void MissionInfoCard::Show() {
    if (g_DetailedInfoCardWindow != nullptr) g_DetailedInfoCardWindow->ShowContext(DetailedInfoCardContext(this));
}

const Char* MissionInfoCard::GetCanOfferQuestStringID(int result) {
    // The range is checked before the table is read. A result outside it asserts and gives null,
    // which PaintOfferCard answers by leaving the reason line out.
    if (result < 0 || result > kLastCanOfferQuestResult) {
        ZV_ASSERT_MSG(false, u"false");
        return nullptr;
    }
    return kCanOfferQuestStringIDs[result];
}

const Char* MissionInfoCard::GetRowDescriptionStringID(int kind) {
    // Unlike an unknown offer result, an undescribed row is no error: it gives null without an
    // assertion, as for the reset value -1.
    if (kind < kFirstDescribedRow || kind > kLastDescribedRow) return nullptr;
    return kRowDescriptionStringIDs[kind - kFirstDescribedRow];
}

bool MissionInfoCard::Paint(InfoCardPaintContext& context) {
    if (cardKind == kOfferCard) {
        PaintOfferCard(context);
        return true;
    }
    if (cardKind == kRowCard) {
        PaintRowCard(context);
        return true;
    }
    return false;
}

void MissionInfoCard::PaintRowCard(InfoCardPaintContext& context) {
    const Char* description = GetRowDescriptionStringID(rowKind);
    // Tested before the header is painted, so a row without a description leaves the card empty
    // rather than with a lone heading. Paint still returns true in that case.
    if (description == nullptr) return;
    InfoCard::PaintEntityHeader(context, nullptr, Text(u"IDSPlayerScreenCreateMissionActionButton"));
    InfoCard::AddCategoryGap(context);
    InfoCard::PaintMultiLineText(context, Text(description), Hud(&HUDColor::highlight, context.alpha));
}

// Paints from top to bottom: header, the reason an offer is refused, the state of the quest
// already sent, then the description. The middle parts drop out on their own when their data is
// missing; the description is painted in every case.
void MissionInfoCard::PaintOfferCard(InfoCardPaintContext& context) {
    const float alpha = context.alpha;
    const Color normal = Hud(&HUDColor::normal, alpha);
    InfoCard::PaintEntityHeader(context, icon, title != nullptr ? title : u"");

    // Without an active player nothing may be offered: only the header and the description.
    const PlayerSystem* players = g_Game != nullptr ? g_Game->GetPlayerSystem() : nullptr;
    const bool hasActive = players != nullptr && players->GetActivePlayer() != nullptr;
    const IPlayer* receiving = receiver != nullptr ? receiver->GetIPlayerPtr() : nullptr;
    if (hasActive && receiving != nullptr) {
        const QuestGivingAI* ai = GetActivePlayerQuestGivingAI();
        // Without a quest-giving AI the result falls back to 0, the OK code, so no refusal is
        // shown. Code 0 paints no line at all.
        const int result = ai != nullptr ? ai->CanOfferQuest(receiving->GetIndex(), isPirateQuest) : 0;
        if (result != 0) {
            const Char* id = GetCanOfferQuestStringID(result);
            if (id != nullptr) Line(context, InfoCardStringInfo::FormatStringID(id, Hud(&HUDColor::negative, alpha)));
        }
    }

    const IQuest* quest = sentQuest != nullptr ? sentQuest->GetIQuestPtr() : nullptr;
    if (quest != nullptr) {
        const float left = quest->GetTimeRemaining();
        // A quest runs only while it is not done and has time left. One with 0 seconds left goes
        // to the ending branch even if isDone is not set yet, and isSuccess then picks the text.
        if (!quest->isDone && left > 0.0f) {
            InfoCard::PaintText(context, quest->GetTitle(), normal);
            const IPlayer* target = PlayerOf(quest->targetPlayerIndex);
            const Color targetColour =
                g_HUDColor != nullptr ? g_HUDColor->GetPlayerDisplayColor(quest->targetPlayerIndex, alpha) : normal;
            Line(context, InfoCardStringInfo::FormatStringID(u"IDS_QUESTINFOCARDSTATUS_TARGET", normal,
                                                             Value(target != nullptr ? target->name.CStr() : u"", targetColour)));
            // Pirate quests show target and goal but no countdown, although their remaining time
            // still decides above whether they count as running.
            if (!quest->isPirateQuest) {
                const ClockTime clock(left);
                Line(context, InfoCardStringInfo::FormatStringID(u"IDS_QUESTINFOCARDSTATUS_TIME", normal,
                                                                 Value(clock.FormatMinutesSeconds(), normal)));
            }
            const IQuestDefinition* def = quest->GetDefinition();
            // A quest without a definition gets type Invalid, which matches no case below: the
            // switch asserts and leaves goal untouched.
            const int type = def != nullptr ? def->questType : QuestType::Invalid;
            const Char* statusId = GetQuestInfoCardStatusStringId(type);
            FixedString<512> goal;
            // Three buffers because the GiveResources text takes credits, metal and crystal in one
            // call; a shared buffer would make all three show the same amount.
            FixedString<32> a, b, c;
            const Char* format = Text(statusId);
            switch (type) {
                case QuestType::BombAnyPlanet: {
                    // A planet that is gone leaves the name empty.
                    Entity* planet = g_Game != nullptr ? g_Game->GetGalaxy().FindEntityById(quest->planetId) : nullptr;
                    const IName* name = planet != nullptr ? planet->GetINamePtr() : nullptr;
                    FormatTextSafely(goal, format, {name != nullptr ? name->name.CStr() : u""});
                    break;
                }
                case QuestType::GiveResources:
                    FormatTextSafely(goal, format,
                                     {Whole(quest->priceRemaining.credits, a), Whole(quest->priceRemaining.metal, b),
                                      Whole(quest->priceRemaining.crystal, c)});
                    break;
                case QuestType::KillShips:
                // The four kill types differ in their status text alone; each takes the value
                // still to be destroyed, so 1250.7 is cut to 1250.
                case QuestType::KillCapitalShips:
                case QuestType::KillCivilianStructures:
                case QuestType::KillTacticalStructures:
                    FormatTextSafely(goal, format, {Whole(quest->valueToKillRemaining, a)});
                    break;
                case QuestType::SendEnvoy: FormatTextSafely(goal, format, {target != nullptr ? target->name.CStr() : u""}); break;
                default: ZV_ASSERT_MSG(false, u"false"); break;
            }
            // An empty goal, as after the default case, adds no blank line.
            if (goal.CStr()[0] != 0) InfoCard::PaintText(context, goal.CStr(), normal);
        } else {
            InfoCard::PaintText(context,
                                Text(quest->isSuccess ? u"IDS_OFFERMISSIONBUTTON_COMPLETEDSTATUS"
                                                      : u"IDS_OFFERMISSIONBUTTON_FAILEDSTATUS"),
                                normal);
        }
    }
    InfoCard::AddCategoryGap(context);
    InfoCard::PaintMultiLineText(context, Text(u"IDSPlayerScreenInfoCardOfferMissionButtonDesc"),
                                 Hud(&HUDColor::highlight, alpha));
}

}  // namespace Zorv
