/*
 * Paints the text of an ability's info card, from the sentence on valid targets down to the
 * effects of the buffs applied. Paint sets the order and hands level tables to GetLevelValues,
 * which makes a current and next pair for PaintBuffValues to print. What the ability's own action
 * does not state is searched for in the buffs behind it, with EnterBuff turning names into
 * definitions. Each search needs its own empty VisitedList, since a buff already listed is
 * refused. One flag passes through the painters and decides the closing gap.
 */
#include "game/window/infocards/ability_info_card.h"

#include <string>

#include "engine/debug/assert.h"
#include "game/core/game_session.h"
#include "game/entity/entity_system.h"
#include "game/entity/interfaces/buffs/buff.h"
#include "game/entity/support/buffs/buff_finish_condition.h"
#include "game/entity/support/buffs/buff_instant_action.h"
#include "game/entity/support/buffs/buff_periodic_action.h"
#include "game/entity/types/buffs/buff_def.h"
#include "game/player/player_system.h"
#include "game/window/infocards/buff_info_card.h"
#include "engine/string/string_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/abilities/ability.h"
#include "game/entity/support/buffs/buff_level_float_table.h"
#include "game/entity/support/combat/target_filter.h"
#include "game/entity/types/abilities/ability_def.h"
#include "game/window/infocards/entity_info_card.h"
#include "game/window/infocards/entity_info_card_text.h"
#include "game/window/infocards/info_card_def.h"
#include "game/window/infocards/info_card_paint.h"
#include "game/window/infocards/info_card_string_info.h"

namespace Zorv {

using namespace EntityInfoCardText;

namespace InfoCard {

// The flag is set but not cleared here, so a caller can pass one flag through many lines and learn
// whether at least one was painted. A zero on one side is still printed when the other side
// counts: current 0 and next 5 gives label, 0, icon, 5.
void PaintBuffValues(bool& shown, InfoCardPaintContext& context, const Char* labelId, const BuffValues& values,
                     const Color& valueColour, int formatKind) {
    const bool currentShown = values.hasCurrent && values.current != 0.0f;
    const bool nextShown = values.hasNext && values.next != 0.0f;
    if (!currentShown && !nextShown) return;
    shown = true;
    const InfoCardStringInfo label(Text(labelId), Hud(&HUDColor::normal, context.alpha));
    // FormatNumber hands out one buffer: each value is copied into its segment at once.
    InfoCardStringInfo current;
    if (values.hasCurrent) current = InfoCardStringInfo(StringFormat::FormatNumber(formatKind, values.current), valueColour);
    InfoCardDef* layout = const_cast<InfoCardDef*>(GetInfoCardLayout());
    Brush* nextIcon = values.hasNext && layout != nullptr ? layout->nextResearchValueIcon.GetBrush() : nullptr;
    const InfoCardStringInfo icon(nextIcon);
    InfoCardStringInfo next;
    if (values.hasNext) next = InfoCardStringInfo(StringFormat::FormatNumber(formatKind, values.next), valueColour);
    Line(context, InfoCardStringInfo::FormatStringID(u"IDS_INFOCARD_STRINGINFO_BUFFVALUES", label, current, icon, next));
}

}  // namespace InfoCard

AbilityInfoCard::AbilityInfoCard(InfoCardPaintContext* paintContext_, Entity* entity_, bool showNextLevel_)
    : paintContext(paintContext_), entity(entity_), showNextLevel(showNextLevel_) {}

const IAbility* AbilityInfoCard::GetAbility() const {
    return entity != nullptr ? entity->GetIAbilityPtr() : nullptr;
}

const IAbilityDef* AbilityInfoCard::GetAbilityDef() const {
    const IAbility* ability = GetAbility();
    return ability != nullptr ? ability->GetAbilityDef() : nullptr;
}

// The -1 means no level, not a low one: GetLevelValues turns it into an absent side, so it must
// not be used as an index.
int AbilityInfoCard::GetLevel() const {
    const IAbility* ability = GetAbility();
    return ability != nullptr ? ability->GetLevel(UISimulationContext::UI) : -1;
}

int AbilityInfoCard::GetNextLevel() const {
    const IAbilityDef* def = GetAbilityDef();
    if (!showNextLevel || def == nullptr) return -1;
    const int level = GetLevel();
    // Levels count from 0, so with maxNumLevels 3 the last one is 2: level 1 gives 2, and level 2
    // gives -1. An ability without a level gives 0, as -1 is below 2, so its first level appears
    // as the next value.
    return level < def->maxNumLevels - 1 ? level + 1 : -1;
}

namespace {

// The table's value at a level it holds; nothing is read for any other.
float ValueAt(const BuffLevelFloatTable& table, int level) {
    // The level comes from the ability and the table has a fixed size, so an ability with more
    // levels than the table holds gets 0 instead of a read past the end.
    if (level < 0 || level >= BuffLevelFloatTable::kLevelCount) return 0.0f;
    return table.GetValue(level);
}

}  // namespace

// Whether a side is present depends on the levels alone, not on the table. With the next level
// asked for, level 1, maxNumLevels 3 and a table of 10, 20, 30, 40, the result is current 20 and
// next 30. At level 2 hasNext is false and only 30 remains.
BuffValues AbilityInfoCard::GetLevelValues(const BuffLevelFloatTable& table) const {
    BuffValues values;
    const int level = GetLevel();
    const int next = GetNextLevel();
    values.hasCurrent = level != -1;
    values.current = ValueAt(table, level);
    values.hasNext = next != -1;
    values.next = ValueAt(table, next);
    return values;
}

// ---- Target filter sentence

namespace {

const Char* OwnershipStringID(int ownership) {
    switch (ownership) {
        case TargetOwnership::Player: return u"IDS_TARGETOWNERSHIP_PLAYER";
        case TargetOwnership::Allied: return u"IDS_TARGETOWNERSHIP_ALLIED";
        case TargetOwnership::Friendly: return u"IDS_TARGETOWNERSHIP_FRIENDLY";
        case TargetOwnership::Enemy: return u"IDS_TARGETOWNERSHIP_ENEMY";
        case TargetOwnership::NoOwner: return u"IDS_TARGETOWNERSHIP_NOOWNER";
        case TargetOwnership::AlliedOrEnemy: return u"IDS_TARGETOWNERSHIP_ALLIEDORENEMY";
        case TargetOwnership::UncontrolledMinorFaction: return u"IDS_TARGETOWNERSHIP_UNCONTROLLEDMINORFACTION";
        default: ZV_ASSERT_MSG(false, u"false"); return nullptr;
    }
}

// Null for the placeholder kinds, which the sentence does not list.
const Char* ObjectStringID(int object) {
    switch (object) {
        case TargetObject::CapitalShip: return u"IDS_TARGETOBJECT_CAPITALSHIP";
        case TargetObject::Frigate: return u"IDS_TARGETOBJECT_FRIGATE";
        case TargetObject::EnvoyFrigate: return u"IDS_TARGETOBJECT_ENVOYFRIGATE";
        case TargetObject::Fighter: return u"IDS_TARGETOBJECT_FIGHTER";
        case TargetObject::Planet: return u"IDS_TARGETOBJECT_PLANET";
        case TargetObject::PlanetModule: return u"IDS_TARGETOBJECT_ORBITMODULE";
        case TargetObject::SpaceMine: return u"IDS_TARGETOBJECT_SPACEMINE";
        case TargetObject::Star: return u"IDS_TARGETOBJECT_STAR";
        case TargetObject::StarBase: return u"IDS_TARGETOBJECT_STARBASE";
        case TargetObject::Titan: return u"IDS_TARGETOBJECT_TITAN";
        case TargetObject::Corvette: return u"IDS_TARGETOBJECT_CORVETTE";
        case TargetObject::PlaceHolderPlanetModule:
        case TargetObject::PlaceHolderSpaceMine: return nullptr;
        default: ZV_ASSERT_MSG(false, u"false"); return nullptr;
    }
}

// "IDS_TARGETCONSTRAINT_" and the name in capitals, with the table's two odd spellings; null
// for the destabilisation-protection constraints, which have no text.
bool ConstraintStringID(int constraint, FixedString<128>& id) {
    // On false the id is left as it was and AppendItems skips the constraint. The switch has to
    // run before the general naming below, which would otherwise build ids by rule for the
    // constraints listed here as exceptions.
    switch (constraint) {
        case TargetConstraint::HasDestabilizationProtection:
        case TargetConstraint::DoesNotHaveDestabilizationProtection: return false;
        case TargetConstraint::HasAntiMatterPool: id = u"IDS_TARGETCONSTRAINT_HASANTMATTERPOOL"; return true;
        case TargetConstraint::HasAntiMatterShortage: id = u"IDS_TARGETCONSTRAINT_ANTIMATTERSHORTAGE"; return true;
        default: break;
    }
    const Char* name = constraint >= 0 && constraint < TargetConstraint::Count ? TargetConstraint::ToString(constraint)
                                                                               : nullptr;
    if (name == nullptr) {
        ZV_ASSERT_MSG(false, u"false");
        return false;
    }
    id = u"IDS_TARGETCONSTRAINT_";
    Char upper[2] = {0, 0};
    for (const Char* c = name; *c != 0; ++c) {
        upper[0] = (*c >= u'a' && *c <= u'z') ? static_cast<Char>(*c - u'a' + u'A') : *c;
        id.Append(upper);
    }
    return true;
}

// The listed texts with the item separators counted over the listed items only.
template <class Items, class Lookup>
void AppendItems(std::u16string& sentence, const Items& items, Lookup lookup) {
    // Two passes are needed because a separator depends on how many items are really listed. For
    // three items of which one is a placeholder, two ids are kept and the separators are asked for
    // as 0 of 2 and 1 of 2. Beyond 64 ids the rest are dropped.
    FixedVector<FixedString<128>, 64> ids;
    for (int i = 0; i < items.Size(); ++i) {
        FixedString<128> id;
        if (lookup(static_cast<int>(items[i]), id) && !ids.IsFull()) ids.Add(id);
    }
    for (int i = 0; i < ids.Size(); ++i) {
        sentence += GetItemSeparator(i, ids.Size()).CStr();
        sentence += Text(ids[i].CStr());
    }
}

// The sentence takes an owner's colour only when the filter names exactly one ownership. With
// Player and Allied together no single owner's colour would fit, so the normal one stays.
Color FilterColour(const TargetFilter& filter, float alpha) {
    Color colour = Hud(&HUDColor::normal, alpha);
    if (filter.ownerships.Size() != 1 || g_HUDColor == nullptr) return colour;
    const Color* owner = nullptr;
    switch (filter.ownerships[0]) {
        case TargetOwnership::Player: owner = &g_HUDColor->maxAllianceActivePlayer; break;
        case TargetOwnership::Allied:
        case TargetOwnership::Friendly: owner = &g_HUDColor->maxAllianceFriendly; break;
        case TargetOwnership::Enemy: owner = &g_HUDColor->maxAllianceEnemy; break;
        default: break;
    }
    if (owner == nullptr) return colour;
    return Color{owner->r, owner->g, owner->b, alpha};
}

}  // namespace

void AbilityInfoCard::PaintTargetFilter() {
    const IAbilityDef* def = GetAbilityDef();
    if (def == nullptr || paintContext == nullptr) return;
    const TargetFilter& filter = def->m_buffApplyAction.targetFilter;
    if (!filter.m_IsLoaded) return;

    // A filter may list many kinds and constraints: the sentence has no fixed bound.
    std::u16string sentence = Text(u"IDS_TARGETFILTER_START");
    // The id is assigned only from a found text, so a null pointer does not reach the string. The
    // answer false then keeps the item from being listed or counted.
    AppendItems(sentence, filter.ownerships, [](int value, FixedString<128>& id) {
        const Char* found = OwnershipStringID(value);
        if (found != nullptr) id = found;
        return found != nullptr;
    });
    sentence += u" ";
    AppendItems(sentence, filter.objects, [](int value, FixedString<128>& id) {
        const Char* found = ObjectStringID(value);
        if (found != nullptr) id = found;
        return found != nullptr;
    });
    sentence += Text(u"IDS_SENTENCEEND");
    if (filter.constraints.Size() > 0) {
        sentence += Text(u"IDS_TARGETFILTER_CONSTRAINTSSTART");
        AppendItems(sentence, filter.constraints, ConstraintStringID);
        sentence += Text(u"IDS_SENTENCEEND");
    }
    InfoCard::PaintMultiLineText(*paintContext, sentence.c_str(), FilterColour(filter, paintContext->alpha));
    InfoCard::AddCategoryGap(*paintContext);
}

// ---- The card

namespace {

Color ValueColour(const InfoCardPaintContext& context) { return Hud(&HUDColor::highlight, context.alpha); }

int LocalPlayerIndex() {
    const PlayerSystem* players = g_Game != nullptr ? g_Game->GetPlayerSystem() : nullptr;
    return players != nullptr ? players->GetActivePlayerIndex() : -1;
}

}  // namespace

const IBuffDef* AbilityInfoCard::EnterBuff(const EntityDefName& buff, VisitedList& visited) {
    if (!buff.IsValid()) return nullptr;
    const EntitySystem* registry = GetRegistry();
    const Entity* dummy = registry != nullptr ? registry->GetDummyEntity(buff, LocalPlayerIndex()) : nullptr;
    if (dummy == nullptr || visited.Contains(dummy)) return nullptr;
    // Added before the definition is returned, because the caller recurses with it straight away.
    // If buff A applies B and B applies A, the second request for A finds its dummy in the list
    // and returns null, which ends the recursion.
    visited.Add(dummy);
    const IBuff* part = dummy->GetIBuffPtr();
    return part != nullptr ? part->GetBuffDef() : nullptr;
}

// A positive count at one level is enough to take the whole table, whatever level the ability has
// now. A table of 0, 0, 3, 4 is therefore found, and its line may still be left out at a level
// that reads 0.
void AbilityInfoCard::FindMaxTargetCount(bool& found, BuffLevelFloatTable& table, const BuffInstantAction& action) {
    for (int level = 0; level < BuffLevelFloatTable::kLevelCount; ++level) {
        if (action.maxTargetCount.GetValue(level) > 0.0f) {
            found = true;
            table = action.maxTargetCount;
            return;
        }
    }
}

// Only level 0 decides here, unlike the target count: a table of 0, 5, 10, 15 is not taken. When
// nothing is found, both outputs keep their earlier content, so the caller must clear the flag
// first.
void AbilityInfoCard::FindExpiryTime(bool& found, BuffLevelFloatTable& table, const BuffInstantAction& action) {
    if (action.expiryTime.GetValue(0) > 0.0f) {
        found = true;
        table = action.expiryTime;
    }
}

namespace {

// Hands every action of a buff to the visitor, the instant ones first, then the one each
// periodic action performs; stops at the first visit that answers true and answers it.
template <typename Visitor>
bool VisitBuffActions(const IBuffDef& def, Visitor&& visit) {
    for (const BuffInstantAction& action : def.instantActions) {
        if (visit(action)) return true;
    }
    for (const BuffPeriodicAction& periodic : def.periodicActions) {
        if (visit(periodic.instantAction)) return true;
    }
    return false;
}

}  // namespace

// Goes over the buff twice, so a count on one of its own actions beats a count deeper down. If the
// first action applies a buff with count 5 and the second action has its own count 3, the result
// is 3.
void AbilityInfoCard::FindMaxTargetCountInBuff(bool& found, BuffLevelFloatTable& table, VisitedList& visited,
                                               const EntityDefName& buff) {
    const IBuffDef* def = EnterBuff(buff, visited);
    if (def == nullptr || found) return;
    // The buff's own actions first, then the buffs they apply.
    if (VisitBuffActions(*def, [&](const BuffInstantAction& action) {
            FindMaxTargetCount(found, table, action);
            return found;
        })) {
        return;
    }
    VisitBuffActions(*def, [&](const BuffInstantAction& action) {
        FindMaxTargetCountInBuff(found, table, visited, action.buffType);
        return found;
    });
}

// One pass in depth: if the first action has no expiry but applies a buff with expiry 5, and the
// second action has its own expiry 3, the result is 5, the reverse of the target count search.
void AbilityInfoCard::FindExpiryTimeInBuff(bool& found, BuffLevelFloatTable& table, VisitedList& visited,
                                           const EntityDefName& buff) {
    const IBuffDef* def = EnterBuff(buff, visited);
    if (def == nullptr || found) return;
    // Each action, then the buff it applies, before the next action.
    VisitBuffActions(*def, [&](const BuffInstantAction& action) {
        FindExpiryTime(found, table, action);
        if (!found) FindExpiryTimeInBuff(found, table, visited, action.buffType);
        return found;
    });
}

// The buff's own periodic actions are tested before the buffs it applies. The first one marked
// Finite supplies the table, and one of another type is passed over whatever its count table
// holds.
void AbilityInfoCard::FindPeriodicActionCountInBuff(bool& found, BuffLevelFloatTable& table, VisitedList& visited,
                                                    const EntityDefName& buff) {
    const IBuffDef* def = EnterBuff(buff, visited);
    if (def == nullptr || found) return;
    for (const BuffPeriodicAction& periodic : def->periodicActions) {
        if (periodic.actionCountType == BuffPeriodicAction::ActionCountType::Finite) {
            found = true;
            table = periodic.actionCount;
            return;
        }
    }
    VisitBuffActions(*def, [&](const BuffInstantAction& action) {
        FindPeriodicActionCountInBuff(found, table, visited, action.buffType);
        return found;
    });
}

// Collects two separate answers. The time is taken from the deepest buffs first, and from this
// buff's own finish conditions only when those give none. The lasting flag is raised by each
// entered buff that qualifies, so the loops do not break when a time is found.
void AbilityInfoCard::FindBuffDuration(bool& isLasting, bool& found, BuffLevelFloatTable& table, VisitedList& visited,
                                       const EntityDefName& buff) {
    const IBuffDef* def = EnterBuff(buff, visited);
    if (def == nullptr) return;
    if (!found) {
        for (const BuffInstantAction& action : def->instantActions) {
            FindBuffDuration(isLasting, found, table, visited, action.buffType);
        }
        // A time found behind the instant actions ends the search here: the buffs of the periodic
        // actions are then not entered and cannot raise the lasting flag.
        if (!found) {
            for (const BuffPeriodicAction& periodic : def->periodicActions) {
                FindBuffDuration(isLasting, found, table, visited, periodic.instantAction.buffType);
            }
        }
        if (!found) {
            // The loop runs to its end, so among several TimeElapsed conditions the last one
            // supplies the table.
            for (const BuffFinishCondition& condition : def->finishConditions) {
                if (condition.finishConditionType != BuffFinishConditionType::TimeElapsed) continue;
                found = true;
                table = condition.time;
            }
        }
    }
    // Tested even when the time was already known. A buff that only has instant actions or finish
    // conditions leaves the flag alone, and if no other buff raises it Paint does not use the time
    // found.
    if (!def->entityBoolModifiers.IsEmpty() || !def->entityModifiers.IsEmpty() || !def->overTimeActions.IsEmpty() ||
        !def->periodicActions.IsEmpty()) {
        isLasting = true;
    }
}

// A buff is closed only after everything beneath it. With A applying B under a condition, the
// output is the condition line, then B's effects, then A's own. Buffs already visited are skipped,
// while the condition line in front of them is still painted.
void AbilityInfoCard::PaintBuffDescriptions(const EntityDefName& buff, VisitedList& visited) {
    const IBuffDef* def = EnterBuff(buff, visited);
    if (def == nullptr || paintContext == nullptr) return;
    BuffDescription description;
    description.paintContext = paintContext;
    description.alpha = paintContext->alpha;
    description.buffDef = def;
    // The ability's levels apply to each buff of the walk, however deep, since the walk deals in
    // definitions that have no level of their own.
    description.level = GetLevel();
    description.nextLevel = GetNextLevel();
    for (const BuffInstantAction& action : def->instantActions) {
        description.PaintCondition(action);
        PaintBuffDescriptions(action.buffType, visited);
    }
    for (const BuffPeriodicAction& periodic : def->periodicActions) {
        description.PaintCondition(periodic.instantAction);
        PaintBuffDescriptions(periodic.instantAction.buffType, visited);
    }
    description.Paint();
}

void AbilityInfoCard::PaintResourceCost(bool& shown) {
    const IAbilityDef* def = GetAbilityDef();
    if (def == nullptr) return;
    switch (def->useCostType) {
        case UseCostType::Resources:
        case UseCostType::ResourcesAndMustHaveTitan:
        case UseCostType::ResourcesAndMustHaveCapitalCrew:
        case UseCostType::ResourcesAndMustHaveShipSlots: break;
        default: return;
    }
    const Color colour = ValueColour(*paintContext);
    // A price covers one level, so a single line is enough when no next level is asked for. With a
    // next level each resource needs its own current and next pair, and the ones that are 0 on
    // both sides drop out in PaintBuffValues.
    if (!showNextLevel) {
        const InfoCardStringInfo price(def->GetResourceCost(GetLevel()), false);
        Line(*paintContext, InfoCardStringInfo::FormatStringID(u"IDS_INFOCARD_STRINGINFO_COST", price));
        shown = true;
        return;
    }
    InfoCard::PaintBuffValues(shown, *paintContext, u"IDS_INFOCARD_LABEL_CREDITCOST", GetLevelValues(def->creditCost),
                              colour, 2);
    InfoCard::PaintBuffValues(shown, *paintContext, u"IDS_INFOCARD_LABEL_METALCOST", GetLevelValues(def->metalCost),
                              colour, 2);
    InfoCard::PaintBuffValues(shown, *paintContext, u"IDS_INFOCARD_LABEL_CRYSTALCOST",
                              GetLevelValues(def->crystalCost), colour, 2);
}

void AbilityInfoCard::PaintShipsSpawnedCount(bool& shown) {
    const IAbilityDef* def = GetAbilityDef();
    if (def == nullptr) return;
    // The action's own count: none for random ships or a count range, none for a level
    // without a spawn record.
    BuffValues values;
    values.hasCurrent = true;
    values.current = def->m_buffApplyAction.GetDisplayValue(29, GetLevel());
    // PaintBuffValues drops only a zero; this test keeps a negative amount off the card too.
    if (values.current > 0.0f) {
        InfoCard::PaintBuffValues(shown, *paintContext, u"IDS_INFOCARD_BUFFVALUE_SHIPSSPAWNEDCOUNT", values,
                                  ValueColour(*paintContext), 2);
    }
}

void AbilityInfoCard::Paint() {
    const IAbilityDef* def = GetAbilityDef();
    if (def == nullptr || paintContext == nullptr) return;
    using Cost = UseCostType;
    const BuffInstantAction& action = def->m_buffApplyAction;
    const Color colour = ValueColour(*paintContext);
    const int level = GetLevel();
    bool shown = false;
    const auto values = [&](const Char* label, const BuffLevelFloatTable& table) {
        InfoCard::PaintBuffValues(shown, *paintContext, label, GetLevelValues(table), colour, 2);
    };

    PaintTargetFilter();
    const Cost::Enum cost = def->useCostType;
    if (cost == Cost::AntiMatter || cost == Cost::AntiMatterAndNotBeAtStar || cost == Cost::HullAndAntimatter) {
        values(u"IDS_INFOCARD_LABEL_ABILITYANTIMATTERCOST", def->antiMatterCost);
    }
    if (cost == Cost::HullAndAntimatter) values(u"IDS_INFOCARD_LABEL_ABILITYHULLCOST", def->hullCost);
    PaintResourceCost(shown);
    if (cost == Cost::ResourcesAndMustHaveCapitalCrew || cost == Cost::ResourcesAndMustHaveShipSlots) {
        values(u"IDS_INFOCARD_LABEL_ABILITYSHIPSLOTCOST", def->requiredShipSlots);
    }
    if (cost == Cost::ResourcesAndMustHaveCapitalCrew) {
        values(u"IDS_INFOCARD_LABEL_ABILITYCAPITALSHIPSLOTCOST", def->requiredCapitalShipSlots);
    }

    // What a use yields, at the current level.
    const Price gained(action.GetDisplayValue(22, level), action.GetDisplayValue(24, level),
                       action.GetDisplayValue(25, level));
    if (gained.credits > 0.0f || gained.metal > 0.0f || gained.crystal > 0.0f) {
        Line(*paintContext, InfoCardStringInfo::FormatStringID(u"IDS_INFOCARD_STRINGINFO_RESOURCESGAINED",
                                                               InfoCardStringInfo(gained, true)));
        shown = true;
    }
    BuffValues supply;
    supply.hasCurrent = true;
    supply.current = action.GetDisplayValue(28, level);
    if (supply.current > 0.0f) {
        InfoCard::PaintBuffValues(shown, *paintContext, u"IDS_INFOCARD_BUFFVALUE_RAIDFLEETSUPPLY", supply, colour, 2);
    }
    PaintShipsSpawnedCount(shown);

    if (cost != Cost::Passive) values(u"IDS_INFOCARD_LABEL_ABILITYCOOLDOWN", def->cooldownTime);

    // The searches set this flag but do not clear it, so it is reset before each one. The table is
    // shared among them and is read only when the flag is true.
    bool found = false;
    BuffLevelFloatTable table;
    IAbilityDef::FindActionRange(found, table, action, 0);
    if (found) values(u"IDS_INFOCARD_LABEL_ABILITYRANGE", table);

    found = false;
    FindMaxTargetCount(found, table, action);
    if (!found) {
        VisitedList visited;
        FindMaxTargetCountInBuff(found, table, visited, action.buffType);
    }
    if (found) values(u"IDS_INFOCARD_LABEL_MAXTARGETS", table);

    bool isLasting = false;
    bool durationShown = false;
    found = false;
    {
        VisitedList visited;
        FindBuffDuration(isLasting, found, table, visited, action.buffType);
    }
    if (isLasting && found) {
        // A separate flag is needed because shown may already be true from an earlier line. A time
        // that is 0 at the levels in question paints nothing, and the expiry time then gets its
        // turn.
        bool lineShown = false;
        InfoCard::PaintBuffValues(lineShown, *paintContext, u"IDS_INFOCARD_LABEL_ABILITYDURATION",
                                  GetLevelValues(table), colour, 2);
        durationShown = lineShown;
        shown = shown || lineShown;
    }
    if (!durationShown) {
        // The search above may have left this true with a time that was not painted; without the
        // reset that old table could be painted as the duration.
        found = false;
        FindExpiryTime(found, table, action);
        if (!found) {
            VisitedList visited;
            FindExpiryTimeInBuff(found, table, visited, action.buffType);
        }
        if (found) values(u"IDS_INFOCARD_LABEL_ABILITYDURATION", table);
    }

    found = false;
    {
        VisitedList visited;
        FindPeriodicActionCountInBuff(found, table, visited, action.buffType);
    }
    if (found) values(u"IDS_INFOCARD_LABEL_PERIODICACTIONCOUNT", table);

    if (shown) InfoCard::AddCategoryGap(*paintContext);
    // A new list again: with one from the searches, the buffs already walked would be refused and
    // their effects left out.
    VisitedList visited;
    PaintBuffDescriptions(action.buffType, visited);
}

}  // namespace Zorv
