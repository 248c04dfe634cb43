/*
 * Paints the card of a planet upgrade path, comparing the stage reached now with the one a further
 * queue command would reach. Paint validates the planet and path index, then writes the queue
 * status, the price, the build time and the property lines in that order. NextStage and IsFull
 * decide between them what is shown: a path with stages left gets price, time and current-to-next
 * pairs, while a full one gets a single final value per property. Both count queued stages in the
 * UI context, so they must stay in step. Values pass through PaintPropertyLine as finished text.
 */
#include "game/window/infocards/planet_upgrade_info_card.h"

#include <algorithm>
#include <cmath>

#include "engine/debug/assert.h"
#include "engine/string/string_system.h"
#include "engine/window/brush_ref.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/support/planets/planet_upgrade.h"
#include "game/entity/support/planets/planet_upgrade_def.h"
#include "game/player/ui_simulation_value.h"
#include "game/core/user_input_id.h"
#include "game/window/infocards/entity_info_card_text.h"
#include "game/window/infocards/info_card_def.h"
#include "game/window/infocards/info_card_paint.h"
#include "game/window/infocards/info_card_string_info.h"

namespace Zorv {

using namespace EntityInfoCardText;

namespace {

using PathType = PlanetUpgradePathType;

// A number in one of the interface's formats, in a buffer of its own.
FixedString<64> Number(int format, float value) { return FixedString<64>(StringFormat::FormatNumber(format, value)); }
// Integers are converted directly here, without the float and number format that Number takes.
FixedString<64> Whole(int value) { return FixedString<64>(IntToString(value)); }

// Gives -1 for a path without stages, which is why Paint returns early on an empty path before any
// helper uses this as an index.
int LastStage(const PlanetUpgradePath& path) { return path.GetStageCount() - 1; }

// The stage one more queue command would reach, held at the last stage. With five stages, current
// stage 1 and one queued, it is min(1 + 1 + 1, 4) = 3. On a full path the limit makes it repeat
// the last stage, so callers that price or time a stage must test IsFull first.
int NextStage(const PlanetUpgradePath& path) {
    return std::min(path.currentStage + path.GetQueuedStageCount(UISimulationContext::UI) + 1, LastStage(path));
}

// Full means the queue already leads to the last stage, even if the current stage is lower: with
// last stage 4, current 2 and two queued count as full.
bool IsFull(const PlanetUpgradePath& path) {
    return path.currentStage + path.GetQueuedStageCount(UISimulationContext::UI) >= LastStage(path);
}

// Checks the index against the definition's own stage list and not the path's stage count. A
// missing definition or a stage outside the list raises the assertion and yields null, so callers
// must test the result. The pointer refers into the definition and is not owned by the caller.
const PlanetUpgradePathStageDef* StageAt(const PlanetUpgradePath& path, int stage) {
    if (path.def == nullptr || stage < 0 || stage >= static_cast<int>(path.def->stages.size())) {
        ZV_ASSERT_MSG(false, u"stage >= 0 && stage < stages.Size()");
        return nullptr;
    }
    return &path.def->stages[static_cast<size_t>(stage)];
}

// The arrow between a current and a next value.
InfoCardStringInfo NextValueIcon() {
    // The layout is only read; its brush reference resolves on first use.
    InfoCardDef* layout = const_cast<InfoCardDef*>(GetInfoCardLayout());
    // A missing layout gives an item built from a null brush, so the line format still receives
    // its full set of arguments.
    return InfoCardStringInfo(layout != nullptr ? layout->nextResearchValueIcon.GetBrush() : nullptr);
}

}  // namespace

// Turns a user input id into the index Paint expects in pathIndex. Test the result for -1 before
// painting, since Paint asserts on an index outside the paths.
int PlanetUpgradeInfoCard::GetPathIndexOfAction(int userInputId) {
    using ID = UserInputID;
    switch (userInputId) {
        case ID::ActionPlanetUpgradePopulation: return PathType::Population;
        case ID::ActionPlanetUpgradeInfrastructure: return PathType::Infrastructure;
        case ID::ActionPlanetUpgradeCivilianModules: return PathType::CivilianModules;
        case ID::ActionPlanetUpgradeTacticalModules: return PathType::TacticalModules;
        case ID::ActionPlanetUpgradeHome: return PathType::Home;
        case ID::ActionPlanetUpgradeArtifactLevel: return PathType::ArtifactLevel;
        case ID::ActionPlanetUpgradeSocial: return PathType::Social;
        case ID::ActionPlanetUpgradeIndustry: return PathType::Industry;
        case ID::ActionPlanetUpgradeSmuggler: return PathType::Smuggler;
        default: return -1;
    }
}

// A missing context, planet or upgrade ends quietly, whereas a path index out of range also raises
// an assertion. The index check has to come before GetPath, and the stage count check before
// anything that works out a last stage.
void PlanetUpgradeInfoCard::Paint() {
    if (context == nullptr || planet == nullptr) return;
    const IPlanet* part = planet->GetIPlanetPtr();
    if (part == nullptr || part->planetUpgrade == nullptr) return;
    if (pathIndex < 0 || pathIndex >= PathType::Count) {
        ZV_ASSERT_MSG(false, u"pathIndex >= 0 && pathIndex < PlanetUpgradePathType::Count");
        return;
    }
    const PlanetUpgradePath& path = part->planetUpgrade->GetPath(pathIndex);
    if (path.GetStageCount() <= 0) return;
    InfoCardPaintContext& paint = *context;
    const float alpha = paint.alpha;

    // The status is painted even when the stage can be queued; only that one value gets the
    // positive colour, and every other status counts as a reason against and turns negative.
    const int status = path.GetCanQueueNextStageStatus(false, UISimulationContext::UI);
    const Char* statusId = PlanetUpgradePath::CanQueueNextStageStatus::GetStringID(status);
    const Color statusColour = Hud(status == PlanetUpgradePath::CanQueueNextStageStatus::CanQueue ? &HUDColor::positive
                                                                                                    : &HUDColor::negative,
                                   alpha);
    Line(paint, InfoCardStringInfo::FormatStringID(u"IDS_PLANETUPGRADEINFOCARD_CANQUEUENEXTSTAGESTATUS",
                                                   Value(statusId != nullptr ? Text(statusId) : u"", statusColour)));
    InfoCard::AddCategoryGap(paint);

    // Without this test a full path would show the price of its last stage again, because
    // NextStage stops there. The gap belongs to the price line, so it is skipped along with it.
    if (!IsFull(path)) {
        Line(paint, InfoCardStringInfo::FormatStringID(u"IDS_INFOCARD_STRINGINFO_COST",
                                                       InfoCardStringInfo(path.GetStagePrice(NextStage(path)), false)));
        InfoCard::AddCategoryGap(paint);
    }
    PaintBuildTime(path);

    // The owner is the one the active player knows of, which can differ from the real one. It
    // stays -1 when the planet has no ownership part, and the artifact level lines depend on it.
    const IPlayerOwned* owned = planet->GetIPlayerOwnedPtr();
    const int ownerIndex = owned != nullptr ? owned->GetPlayerOwnerIndexKnownToActivePlayer() : -1;
    PaintPathProperties(path, ownerIndex);
    InfoCard::AddCategoryGap(paint);
}

// Adds its own trailing gap only when it paints, so a full path goes straight from the status to
// the properties without an extra gap.
void PlanetUpgradeInfoCard::PaintBuildTime(const PlanetUpgradePath& path) {
    if (context == nullptr || IsFull(path)) return;
    const FixedString<64> time = Number(StringFormat::NoDecimals, path.GetStageUpgradeTime(NextStage(path)));
    Line(*context, InfoCardStringInfo::FormatStringID(u"IDS_INFOCARD_STRINGINFO_BUILDTIME",
                                                      Value(time.CStr(), Hud(&HUDColor::highlight, context->alpha))));
    InfoCard::AddCategoryGap(*context);
}

// Reads the current and the next stage and paints the properties that belong to the path's type.
// Both stages must resolve or nothing is painted. On a full path the next stage is the last one,
// and PaintPropertyLine then shows its value alone.
void PlanetUpgradeInfoCard::PaintPathProperties(const PlanetUpgradePath& path, int ownerIndex) {
    if (context == nullptr || path.upgrade == nullptr) return;
    const PlanetUpgradePathStageDef* cur = StageAt(path, path.currentStage);
    const PlanetUpgradePathStageDef* next = StageAt(path, NextStage(path));
    if (cur == nullptr || next == nullptr) return;
    const PlanetUpgrade& upgrade = *path.upgrade;
    using F = StringFormat::NumberFormat;
    // Formats both numbers into local buffers that outlive the call, because PaintPropertyLine
    // takes bare character pointers.
    const auto line = [&](const Char* label, int format, float current, float nextValue, bool isGood) {
        const FixedString<64> a = Number(format, current);
        const FixedString<64> b = Number(format, nextValue);
        PaintPropertyLine(path, label, a.CStr(), b.CStr(), isGood);
    };
    // The lines follow the current stage's own path type; a type outside the paths paints none.
    const int type = cur->pathType;
    switch (type) {
        case PathType::Population:
            // The stage's raw maximum goes through the planet's upgrade object on both sides, so
            // current and next are adjusted alike and remain comparable.
            line(u"IDS_PLANETUPGRADEINFOCARD_MAXPOPULATION", F::NoDecimals, upgrade.GetMaxPopulation(cur->maxPopulation),
                 upgrade.GetMaxPopulation(next->maxPopulation), true);
            line(u"IDS_PLANETUPGRADEINFOCARD_POPULATIONGROWTHRATE", F::OneDecimal, cur->populationGrowthRate,
                 next->populationGrowthRate, true);
            // Only the current stage is tested, so a stage with no tax change shows no penalty
            // line even if the next one has one. The sign is dropped and the value painted in the
            // negative colour: -5 reads as 5.
            if (cur->taxRateBonus != 0.0f) {
                line(u"IDS_PLANETUPGRADEINFOCARD_DEVELOPMENTPENALTY", F::OneDecimal, std::fabs(cur->taxRateBonus),
                     std::fabs(next->taxRateBonus), false);
            }
            break;
        case PathType::CivilianModules:
        case PathType::TacticalModules: {
            // Both module paths share this case; the slot type selects the array entry and the
            // label together, so the two must agree. The constructor count is painted for either
            // path.
            const bool civilian = type == PathType::CivilianModules;
            const int slotType = civilian ? PlanetUpgradeModuleSlotType::Civilian : PlanetUpgradeModuleSlotType::Tactical;
            line(civilian ? u"IDS_PLANETUPGRADEINFOCARD_MAXCIVILIANMODULESLOTCOUNT"
                          : u"IDS_PLANETUPGRADEINFOCARD_MAXTACTICALMODULESLOTCOUNT",
                 F::NoDecimals, cur->maxModuleSlotCount[slotType], next->maxModuleSlotCount[slotType], true);
            const FixedString<64> a = Whole(cur->maxModuleConstructorCount);
            const FixedString<64> b = Whole(next->maxModuleConstructorCount);
            PaintPropertyLine(path, u"IDS_PLANETUPGRADEINFOCARD_MAXMODULECONSTRUCTORCOUNT", a.CStr(), b.CStr(), true);
            break;
        }
        case PathType::Home:
            // These three bonuses are painted as magnitudes, so a stored minus sign does not reach
            // the card.
            line(u"IDS_PLANETUPGRADEINFOCARD_HOMEPLANETTAXRATEBONUS", F::OneDecimal, std::fabs(cur->taxRateBonus),
                 std::fabs(next->taxRateBonus), true);
            line(u"IDS_PLANETUPGRADEINFOCARD_HOMEPLANETMETALRATEBONUS", F::OneDecimal,
                 std::fabs(cur->homePlanetMetalIncomeBonus), std::fabs(next->homePlanetMetalIncomeBonus), true);
            line(u"IDS_PLANETUPGRADEINFOCARD_HOMEPLANETCRYSTALRATEBONUS", F::OneDecimal,
                 std::fabs(cur->homePlanetCrystalIncomeBonus), std::fabs(next->homePlanetCrystalIncomeBonus), true);
            break;
        case PathType::ArtifactLevel: {
            const int last = LastStage(path);
            const float current = path.GetArtifactLevelPerc(ownerIndex);
            // Stays -1 when no stage can be told, which becomes 0 below. If the known owner is the
            // actual owner, the stage follows the queue, counted here in the simulation context.
            // For another known owner it is the highest level recorded for that player, once the
            // index is confirmed to lie inside the array.
            int stage = -1;
            if (ownerIndex != -1 && ownerIndex == upgrade.GetOwnerIndex()) {
                stage = std::min(path.currentStage + path.GetQueuedStageCount(UISimulationContext::Simulation) + 1, last);
            } else if (ownerIndex >= 0 && ownerIndex < static_cast<int>(path.highestLevelReachedPerPlayer.Size())) {
                stage = path.highestLevelReachedPerPlayer[ownerIndex];
            }
            // The stage becomes a share of the last stage: stage 3 of last stage 4 gives 0.75. A
            // path with a single stage has last == 0 and counts as complete, which also avoids
            // dividing by zero.
            const float nextValue = stage < 0 ? 0.0f : last == 0 ? 1.0f : static_cast<float>(stage) / static_cast<float>(last);
            line(u"IDS_PLANETUPGRADEINFOCARD_UPGRADEARTIFACTLEVEL", F::Percent, current, nextValue, true);
            break;
        }
        case PathType::Infrastructure:
            line(u"IDS_PLANETUPGRADEINFOCARD_MAXHEALTH", F::NoDecimals, cur->maxHealth, next->maxHealth, true);
            break;
        case PathType::Social:
        case PathType::Industry: {
            PlanetPopulationInfo population;
            upgrade.GetPopulationInfo(population);
            // The planet's actual maximum is the base, and only the difference between the stages
            // is applied to it. With a maximum of 120, a current stage of 50 and a next one of 30,
            // the line reads 120 to 100 and turns negative because the total falls.
            const float current = population.maxPopulation;
            const float nextValue = current + next->maxPopulation - cur->maxPopulation;
            line(u"IDS_PLANETUPGRADEINFOCARD_MAXPOPULATION", F::NoDecimals, current, nextValue, nextValue >= current);
            if (type == PathType::Social) {
                line(u"IDS_PLANETUPGRADEINFOCARD_POPULATIONGROWTHRATE", F::OneDecimal, cur->populationGrowthRate,
                     next->populationGrowthRate, true);
            }
            // The colour of these three modifiers follows the sign of the next value, not the
            // direction of change: going from 0.2 to 0.1 is still painted as positive.
            line(u"IDS_PLANETUPGRADEINFOCARD_CULTURESPREADMODIFIER", F::Percent, cur->cultureSpreadRateModifier,
                 next->cultureSpreadRateModifier, next->cultureSpreadRateModifier >= 0.0f);
            line(u"IDS_PLANETUPGRADEINFOCARD_TRADEINCOMEMODIFIER", F::Percent, cur->tradeIncomeModifier,
                 next->tradeIncomeModifier, next->tradeIncomeModifier >= 0.0f);
            line(u"IDS_PLANETUPGRADEINFOCARD_SHOPBUILDRATEMODIFIER", F::Percent, cur->shipBuildRateModifier,
                 next->shipBuildRateModifier, next->shipBuildRateModifier >= 0.0f);
            break;
        }
        case PathType::Smuggler:
            // The colours are fixed by meaning: corruption is painted as negative and smuggling as
            // positive, whichever way the numbers move.
            line(u"IDS_PLANETUPGRADEINFOCARD_CORRUPTIONPERCENT", F::Percent, cur->corruptionPercent,
                 next->corruptionPercent, false);
            line(u"IDS_PLANETUPGRADEINFOCARD_SMUGGLINGPERCENT", F::Percent, cur->smugglingPercent,
                 next->smugglingPercent, true);
            break;
        default:
            break;
    }
}

// Both texts must stay valid for the whole call. On a full path the current text is ignored and
// the next text stands alone in the highlight colour; otherwise both values share one colour,
// chosen by isGood, with the arrow between them. The argument order has to match the placeholders
// of the format string.
void PlanetUpgradeInfoCard::PaintPropertyLine(const PlanetUpgradePath& path, const Char* labelId,
                                              const Char* currentText, const Char* nextText, bool isGood) {
    if (context == nullptr) return;
    const float alpha = context->alpha;
    const InfoCardStringInfo label = Value(Text(labelId), Hud(&HUDColor::normal, alpha));
    if (IsFull(path)) {
        Line(*context, InfoCardStringInfo::FormatStringID(u"IDS_PLANETUPGRADEINFOCARD_PATHVALUEITEM_MAXSTAGE", label,
                                                          Value(nextText, Hud(&HUDColor::highlight, alpha))));
        return;
    }
    const Color colour = Hud(isGood ? &HUDColor::positive : &HUDColor::negative, alpha);
    Line(*context, InfoCardStringInfo::FormatStringID(u"IDS_PLANETUPGRADEINFOCARD_PATHVALUEITEM_NEXTSTAGE", label,
                                                      Value(currentText, colour), NextValueIcon(),
                                                      Value(nextText, colour)));
}

}  // namespace Zorv
