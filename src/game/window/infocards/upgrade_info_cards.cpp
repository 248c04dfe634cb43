/*
 * Writes the info card text for starbase upgrades and titan upgrades, line by line, into an
 * InfoCardPaintContext. Each Paint looks up the entity's upgrade part, writes a coloured status
 * line, and then hands over to helpers that look the part up again, so they can also run on their
 * own. The starbase side works with stage indices and counts queued stages as already taken,
 * through three small helpers that its cost, build time and property lines share. The titan side
 * takes its current and next stage definitions from the upgrade itself, and shows either the
 * ability the next stage raises or the properties that change.
 */
#include "game/window/infocards/upgrade_info_cards.h"

#include <algorithm>
#include <cmath>

#include "engine/debug/assert.h"
#include "engine/string/string_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/abilities/ability_container.h"
#include "game/entity/interfaces/ships/star_base.h"
#include "game/entity/interfaces/ships/star_base_definition.h"
#include "game/entity/interfaces/ships/star_base_upgrade.h"
#include "game/entity/interfaces/ships/titan_definition.h"
#include "game/entity/interfaces/ships/titan_upgrade.h"
#include "game/entity/support/entity_enums.h"
#include "game/player/ui_simulation_value.h"
#include "game/window/infocards/ability_info_card.h"
#include "game/window/infocards/entity_info_card_text.h"
#include "game/window/infocards/info_card_def.h"
#include "game/window/infocards/info_card_paint.h"
#include "game/window/infocards/info_card_string_info.h"

namespace Zorv {

using namespace EntityInfoCardText;

namespace {

using SP = StarBaseUpgradePropertyType;
using TP = TitanUpgradePropertyType;

// A property value in its type's format, in a buffer of its own; whole numbers of squads are
// rounded down.
FixedString<64> PropertyText(int format, float value, bool roundDown) {
    // The number format is ignored here: 2.9 squads read "2", whatever the type's format says.
    if (roundDown) return FixedString<64>(IntToString(static_cast<int>(std::floor(value))));
    return FixedString<64>(StringFormat::FormatNumber(format, value));
}

InfoCardStringInfo NextValueIcon() {
    // The layout is only read; its brush reference resolves on first use.
    InfoCardDef* layout = const_cast<InfoCardDef*>(GetInfoCardLayout());
    // Without a layout the icon is built from a null brush, so callers can still pass it as an
    // argument and need no check of their own.
    return InfoCardStringInfo(layout != nullptr ? layout->nextResearchValueIcon.GetBrush() : nullptr);
}

const Char* StarBaseLabel(int type) {
    // Indexed directly by the property type, so the order must follow the enum: an entry added or
    // moved there has to move here too. Slot 0 has no label, and slots left without an initialiser
    // would be null as well.
    static const Char* const kLabels[SP::Count] = {
        nullptr,
        u"IDS_STARBASEUPGRADEPROPERTYTYPE_WEAPONDAMAGE",
        u"IDS_STARBASEUPGRADEPROPERTYTYPE_MAXHULLPOINTS",
        u"IDS_STARBASEUPGRADEPROPERTYTYPE_HULLPOINTRESTORERATE",
        u"IDS_STARBASEUPGRADEPROPERTYTYPE_MAXSHIELDPOINTS",
        u"IDS_STARBASEUPGRADEPROPERTYTYPE_SHIELDPOINTRESTORERATE",
        u"IDS_STARBASEUPGRADEPROPERTYTYPE_MAXSHIELDMITIGATION",
        u"IDS_STARBASEUPGRADEPROPERTYTYPE_BASEARMORPOINTS",
        u"IDS_STARBASEUPGRADEPROPERTYTYPE_MAXNUMSQUADS",
        u"IDS_STARBASEUPGRADEPROPERTYTYPE_FRIGATEBUILDRATE",
        u"IDS_STARBASEUPGRADEPROPERTYTYPE_BASETRADEINCOMERATE",
        u"IDS_STARBASEUPGRADEPROPERTYTYPE_CULTURESPREADRATE",
        u"IDS_STARBASEUPGRADEPROPERTYTYPE_ENEMYCULTUREREPELRATE",
        u"IDS_STARBASEUPGRADEPROPERTYTYPE_MAXALLEGIANCEBONUS",
        u"IDS_STARBASEUPGRADEPROPERTYTYPE_MAXANTIMATTERPOINTS",
        u"IDS_STARBASEUPGRADEPROPERTYTYPE_ANTIMATTERRESTORERATE",
        u"IDS_STARBASEUPGRADEPROPERTYTYPE_POPULATION",
    };
    // The range test comes before the lookup, so a type outside 0 to Count - 1 gives null and
    // never reads beyond the table.
    return type >= 0 && type < SP::Count ? kLabels[type] : nullptr;
}

const Char* TitanLabel(int type) {
    // Same rule as the starbase table, but here slot 0 already carries a label, so the two tables
    // can't share indices.
    static const Char* const kLabels[TP::Count] = {
        u"IDS_TITANUPGRADEPROPERTYTYPE_WEAPONDAMAGE",
        u"IDS_TITANUPGRADEPROPERTYTYPE_MAXHULLPOINTS",
        u"IDS_TITANUPGRADEPROPERTYTYPE_HULLPOINTRESTORERATE",
        u"IDS_TITANUPGRADEPROPERTYTYPE_MAXSHIELDPOINTS",
        u"IDS_TITANUPGRADEPROPERTYTYPE_SHIELDPOINTRESTORERATE",
        u"IDS_TITANUPGRADEPROPERTYTYPE_BASEARMORPOINTS",
        u"IDS_TITANUPGRADEPROPERTYTYPE_MAXANTIMATTERPOINTS",
        u"IDS_TITANUPGRADEPROPERTYTYPE_ANTIMATTERRESTORERATE",
        u"IDS_TITANUPGRADEPROPERTYTYPE_ABILITYCOOLDOWNRATE",
    };
    return type >= 0 && type < TP::Count ? kLabels[type] : nullptr;
}

// Stages count from 0: four stages give 3. An upgrade without stages gives -1, which Paint rules
// out before it calls the helpers.
int StarBaseLastStage(const IStarBaseUpgrade& upgrade) { return upgrade.GetStageCount() - 1; }

bool IsStarBaseTrackFull(const IStarBaseUpgrade& upgrade) {
    // Queued stages count as reached. With four stages, current stage 1 and two queued, 1 + 2
    // reaches 3 and the track is full, although the upgrade is still at stage 1.
    return upgrade.currentStage + upgrade.GetQueuedStageCount(UISimulationContext::UI) >= StarBaseLastStage(upgrade);
}

int StarBaseNextStage(const IStarBaseUpgrade& upgrade) {
    // The stage a new order would build, not the one under way: at stage 0 with one queued it is
    // 2. The minimum keeps a full track on its last stage instead of one past it.
    return std::min(upgrade.currentStage + upgrade.GetQueuedStageCount(UISimulationContext::UI) + 1,
                    StarBaseLastStage(upgrade));
}

}  // namespace

// ---- Starbase

void StarBaseUpgradeInfoCard::Paint() {
    // An entity of another kind has no such part, and the card then stays empty.
    const IStarBaseUpgrade* upgrade = entity != nullptr ? entity->GetIStarBaseUpgradePtr() : nullptr;
    if (context == nullptr || upgrade == nullptr || upgrade->GetStageCount() <= 0) return;
    InfoCardPaintContext& paint = *context;
    const float alpha = paint.alpha;

    using Status = IStarBaseUpgrade::CanQueueNextStageStatus;
    const int status = upgrade->GetCanQueueNextStageStatus(false, false, UISimulationContext::UI);
    const Char* statusId = Status::GetStringID(status);
    // CanQueue alone gets the positive colour; every other status counts as a refusal. A status
    // without a string still gets its line, with empty text.
    const Color colour = Hud(status == Status::CanQueue ? &HUDColor::positive : &HUDColor::negative, alpha);
    Line(paint, InfoCardStringInfo::FormatStringID(u"IDS_ISTARBASEUPGRADEINFOCARD_CANQUEUENEXTSTAGESTATUS",
                                                   Value(statusId != nullptr ? Text(statusId) : u"", colour)));
    InfoCard::AddCategoryGap(paint);
    // A full track has no next stage to price. The gap belongs to the cost line and is skipped
    // with it, so no double gap appears.
    if (!IsStarBaseTrackFull(*upgrade)) {
        Line(paint, InfoCardStringInfo::FormatStringID(
                        u"IDS_INFOCARD_STRINGINFO_COST",
                        InfoCardStringInfo(upgrade->GetNextStagePrice(UISimulationContext::UI), false)));
        InfoCard::AddCategoryGap(paint);
    }
    PaintBuildTime();
    PaintUpgradeLevelCounts(upgrade->starBase, paint, false);
    PaintProperties();
    InfoCard::AddCategoryGap(paint);
}

void StarBaseUpgradeInfoCard::PaintBuildTime() {
    const IStarBaseUpgrade* upgrade = entity != nullptr ? entity->GetIStarBaseUpgradePtr() : nullptr;
    if (context == nullptr || upgrade == nullptr || IsStarBaseTrackFull(*upgrade)) return;
    // The time is that of the stage after the queued ones, matching the price shown above it. The
    // text sits in a local so that its pointer stays valid until the line is written.
    const FixedString<64> time(
        StringFormat::FormatNumber(StringFormat::NoDecimals, upgrade->GetStageUpgradeTime(StarBaseNextStage(*upgrade))));
    Line(*context, InfoCardStringInfo::FormatStringID(u"IDS_INFOCARD_STRINGINFO_BUILDTIME",
                                                      Value(time.CStr(), Hud(&HUDColor::highlight, context->alpha))));
    InfoCard::AddCategoryGap(*context);
}

// Works only from its arguments, not from the card's entity, so it can serve a starbase that has
// no upgrade card open.
void StarBaseUpgradeInfoCard::PaintUpgradeLevelCounts(const Entity* starBase, InfoCardPaintContext& context,
                                                      bool showAlways) {
    const IStarBase* part = starBase != nullptr ? starBase->GetIStarBasePtr() : nullptr;
    if (part == nullptr || part->GetDef() == nullptr) return;
    const int used = part->GetUpgradeLevelCount(true, UISimulationContext::UI);
    const int max = part->GetDef()->maxUpgradeLevelCount;
    const int remaining = max - used;
    // A starbase with no levels left drops the line and its gap, unless the caller insists on it.
    if (!showAlways && remaining <= 0) return;
    FixedString<64> text;
    // Shows what is left, not what is used: 3 used of 8 reads "5 / 8". With showAlways, a full
    // starbase reads "0 / 8" in the negative colour.
    text.Format(u"%d / %d", remaining, max);
    const Color colour = Hud(used == max ? &HUDColor::negative : &HUDColor::positive, context.alpha);
    Line(context, InfoCardStringInfo::FormatStringID(u"IDS_INFOCARD_STRINGINFO_STARBASEUPGRADE_UPGRADELEVELCOUNTS",
                                                     Value(text.CStr(), colour)));
    InfoCard::AddCategoryGap(context);
}

void StarBaseUpgradeInfoCard::PaintProperties() {
    const IStarBaseUpgrade* upgrade = entity != nullptr ? entity->GetIStarBaseUpgradePtr() : nullptr;
    if (context == nullptr || upgrade == nullptr || upgrade->def == nullptr) return;
    const int count = static_cast<int>(upgrade->def->stages.size());
    const int currentIndex = upgrade->currentStage;
    // The comparison spans all queued stages. At stage 0 with one queued, the card sets stage 0
    // against stage 2, so the lines show the total change once the new order is done.
    const int nextIndex = StarBaseNextStage(*upgrade);
    // Both indices are checked against the definition's own stage list, since the stage count used
    // by the helpers comes from the upgrade. The return keeps a bad index, or an empty list, from
    // being read.
    if (currentIndex < 0 || currentIndex >= count || nextIndex < 0 || nextIndex >= count) {
        ZV_ASSERT_MSG(false, u"stage >= 0 && stage < stages.Size()");
        return;
    }
    const StarBaseUpgradeStageDef& cur = upgrade->def->stages[static_cast<size_t>(currentIndex)];
    const StarBaseUpgradeStageDef& next = upgrade->def->stages[static_cast<size_t>(nextIndex)];
    for (int type = 0; type < SP::Count; ++type) {
        if (!SP::IsVisibleOnInfoCard(type)) continue;
        // Only properties that change get a line. Once the current stage is the last, both indices
        // are equal and nothing is listed.
        if (cur.propertyValues[type] == next.propertyValues[type]) continue;
        const int format = SP::GetNumberFormat(type);
        const bool roundDown = type == SP::MaxNumSquads;
        const FixedString<64> a = PropertyText(format, cur.propertyValues[type], roundDown);
        const FixedString<64> b = PropertyText(format, next.propertyValues[type], roundDown);
        PaintPropertyLine(StarBaseLabel(type), a.CStr(), b.CStr());
    }
}

void StarBaseUpgradeInfoCard::PaintPropertyLine(const Char* labelId, const Char* currentText, const Char* nextText) {
    const IStarBaseUpgrade* upgrade = entity != nullptr ? entity->GetIStarBaseUpgradePtr() : nullptr;
    if (context == nullptr || upgrade == nullptr) return;
    const float alpha = context->alpha;
    const InfoCardStringInfo label = Value(Text(labelId), Hud(&HUDColor::normal, alpha));
    // Reached with differing values when the remaining stages are queued but not finished. No
    // further stage can be ordered, so the line shows the final value alone and currentText goes
    // unused.
    if (IsStarBaseTrackFull(*upgrade)) {
        Line(*context, InfoCardStringInfo::FormatStringID(u"IDS_STARBASEUPGRADEINFOCARD_PROPERTYVALUEITEM_MAXSTAGE",
                                                          label, Value(nextText, Hud(&HUDColor::highlight, alpha))));
        return;
    }
    const Color positive = Hud(&HUDColor::positive, alpha);
    Line(*context, InfoCardStringInfo::FormatStringID(u"IDS_STARBASEUPGRADEINFOCARD_PROPERTYVALUEITEM_NEXTSTAGE", label,
                                                      Value(currentText, positive), NextValueIcon(),
                                                      Value(nextText, positive)));
}

// ---- Titan

void TitanUpgradeInfoCard::Paint() {
    const ITitanUpgrade* upgrade = entity != nullptr ? entity->GetITitanUpgradePtr() : nullptr;
    if (context == nullptr || upgrade == nullptr) return;
    InfoCardPaintContext& paint = *context;
    const float alpha = paint.alpha;

    using Status = ITitanUpgrade::CanUpgradeToNextStageStatus;
    const int status = upgrade->GetCanUpgradeToNextStageStatus(false, false);
    const Char* statusId = Status::GetStringID(status);
    const Color colour = Hud(status == Status::CanUpgrade ? &HUDColor::positive : &HUDColor::negative, alpha);
    Line(paint, InfoCardStringInfo::FormatStringID(u"IDS_ITITANUPGRADEINFOCARD_CANQUEUENEXTSTAGESTATUS",
                                                   Value(statusId != nullptr ? Text(statusId) : u"", colour)));
    InfoCard::AddCategoryGap(paint);

    // A null next stage leaves raisedSlot at -1, and PaintProperties then returns early too, so
    // the card ends with the status line and gaps.
    const TitanUpgradeStageDef* next = upgrade->GetNextStageDef();
    int raisedSlot = -1;
    if (next != nullptr && upgrade->DoesNextStageRaiseAbilityLevel()) {
        // The first of abilities A to D that the next stage raises.
        for (int slot = 0; slot < 4; ++slot) {
            // Relies on the four ability level types being consecutive, A first. Values of 0, 0,
            // 1, 0 give slot 2. If none is above 0, the slot stays -1 and the card falls back to
            // the property lines.
            if (next->propertyValues[TP::AbilityALevel + slot] > 0.0f) {
                raisedSlot = slot;
                break;
            }
        }
    }
    if (raisedSlot != -1) {
        const IAbilityContainer* abilities = upgrade->titan != nullptr ? upgrade->titan->GetIAbilityContainerPtr() : nullptr;
        // The slot found in the stage data doubles as the index into the titan's abilities, so
        // both must keep the same order.
        Entity* ability = abilities != nullptr ? abilities->GetAbility(raisedSlot) : nullptr;
        // The ability's card writes into the same context and replaces the property lines. If the
        // titan or the ability is missing, neither is written.
        if (ability != nullptr) AbilityInfoCard(context, ability, true).Paint();
    } else {
        PaintProperties();
    }
    InfoCard::AddCategoryGap(paint);
}

void TitanUpgradeInfoCard::PaintProperties() {
    const ITitanUpgrade* upgrade = entity != nullptr ? entity->GetITitanUpgradePtr() : nullptr;
    if (context == nullptr || upgrade == nullptr) return;
    const TitanUpgradeStageDef* cur = upgrade->GetCurrentStageDef();
    const TitanUpgradeStageDef* next = upgrade->GetNextStageDef();
    // Both stages are needed for a comparison. This is also why no final-value form like the
    // starbase's is needed: without a next stage there are no lines at all.
    if (cur == nullptr || next == nullptr) return;
    const float alpha = context->alpha;
    const Color positive = Hud(&HUDColor::positive, alpha);
    for (int type = 0; type < TP::Count; ++type) {
        if (!TP::IsVisibleOnInfoCard(type)) continue;
        if (cur->propertyValues[type] == next->propertyValues[type]) continue;
        const int format = TP::GetNumberFormat(type);
        // No titan property is a squad count, so nothing is rounded down and the type's format
        // decides the digits.
        const FixedString<64> a = PropertyText(format, cur->propertyValues[type], false);
        const FixedString<64> b = PropertyText(format, next->propertyValues[type], false);
        Line(*context, InfoCardStringInfo::FormatStringID(
                           u"IDS_TITANUPGRADEINFOCARD_PROPERTYVALUEITEM_NEXTSTAGE",
                           Value(Text(TitanLabel(type)), Hud(&HUDColor::normal, alpha)), Value(a.CStr(), positive),
                           NextValueIcon(), Value(b.CStr(), positive)));
    }
}

}  // namespace Zorv
