/*
 * Turns the effects of buffs into card lines: states, rates, one-off amounts and modifiers,
 * coloured by whether they help or harm. A description has two sources. With an entity it mainly
 * totals what the buffs in its container do now; with only a definition it reads that buff at the
 * current and the next level. Paint goes through the row tables in their order, lets the value
 * methods choose the source, and relies on PaintBuffValues to drop what is 0. GapBelow closes each
 * block that painted something. PaintCondition is separate and describes the condition of one
 * action.
 */
#include "game/window/infocards/buff_info_card.h"

#include <cmath>

#include "engine/string/string_system.h"
#include "game/core/game_session.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/buffs/buff.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/support/buffs/buff_instant_action.h"
#include "game/entity/support/buffs/buff_over_time_action.h"
#include "game/entity/types/buffs/buff_def.h"
#include "game/player/player_system.h"
#include "game/player/hud_color.h"
#include "game/window/infocards/entity_info_card_text.h"
#include "game/window/infocards/info_card_paint.h"
#include "game/window/infocards/info_card_string_info.h"

namespace Zorv {

using namespace EntityInfoCardText;

namespace {

using Bool = BuffEntityBoolModifierType;
using Modifier = BuffEntityModifierType;

// One state line. The order of the rows is the order on the card, and positive only picks the
// colour, so it has no say in whether the line appears.
struct BoolRow {
    const Char* id;
    Bool::Enum type;
    bool positive;
};

// Block A: the states a buff imposes. The phase dodge is listed here only, as harm.
const BoolRow kBoolRows[] = {
    {u"IDS_INFOCARD_BUFFBOOL_BOARDED", Bool::Boarded, true},
    {u"IDS_INFOCARD_BUFFBOOL_CANNOTBEDAMAGED", Bool::CannotBeDamaged, true},
    {u"IDS_INFOCARD_BUFFBOOL_CANBECAPTURED", Bool::CanBeCaptured, true},
    {u"IDS_INFOCARD_BUFFBOOL_CANNOTBESCUTTLED", Bool::CannotBeScuttled, true},
    {u"IDS_INFOCARD_BUFFBOOL_INSTANTBUILDFIGHTERS", Bool::InstantBuildFighters, true},
    {u"IDS_INFOCARD_BUFFBOOL_DISABLEABILITIES", Bool::DisableAbilities, false},
    {u"IDS_INFOCARD_BUFFBOOL_DISABLEABILITIES", Bool::DisableAbilitiesUltimate, false},
    {u"IDS_INFOCARD_BUFFBOOL_DISABLECONSTRUCTION", Bool::DisableConstruction, false},
    {u"IDS_INFOCARD_BUFFBOOL_DISABLEFIGHTERLAUNCH", Bool::DisableFighterLaunch, false},
    {u"IDS_INFOCARD_BUFFBOOL_ISFLAGSHIP", Bool::IsFlagship, true},
    {u"IDS_INFOCARD_BUFFBOOL_IMMUNTETONONULTIMATEDISABLE", Bool::ImmuneToNonUltimateDisable, true},
    {u"IDS_INFOCARD_BUFFBOOL_DISABLEMODULEFUNCTIONALITY", Bool::DisableModuleFunctionality, false},
    {u"IDS_INFOCARD_BUFFBOOL_JUMPBLOCKERIMMUNE", Bool::JumpBlockerImmune, true},
    {u"IDS_INFOCARD_BUFFBOOL_DISABLEPHASEJUMP", Bool::DisablePhaseJump, false},
    {u"IDS_INFOCARD_BUFFBOOL_DISABLELINEARENGINES", Bool::DisableLinearEngines, false},
    {u"IDS_INFOCARD_BUFFBOOL_DISABLEANGULARENGINES", Bool::DisableAngularEngines, false},
    {u"IDS_INFOCARD_BUFFBOOL_DISABLEREGENERATION", Bool::DisableRegeneration, false},
    {u"IDS_INFOCARD_BUFFBOOL_DISABLEWEAPONS", Bool::DisableWeapons, false},
    {u"IDS_INFOCARD_BUFFBOOL_DISABLEWEAPONS", Bool::DisableWeaponsUltimate, false},
    {u"IDS_INFOCARD_BUFFBOOL_PHASEDODGE", Bool::PhaseDodge, false},
    {u"IDS_INFOCARD_BUFFBOOL_PHASEOUT", Bool::PhaseOut, false},
    {u"IDS_INFOCARD_BUFFBOOL_APPLYPROXYSENSOR", Bool::ApplyProxySensor, true},
    {u"IDS_INFOCARD_BUFFBOOL_ISPHASEGATEENDPOINT", Bool::IsPhaseGateEndPoint, true},
    {u"IDS_INFOCARD_BUFFBOOL_HASTAUNTTARGET", Bool::HasTauntTarget, false},
    {u"IDS_INFOCARD_BUFFBOOL_NEXTABILITYAMPLIFIED", Bool::NextAbilityAmplified, true},
};

struct OverTimeRow {
    const Char* id;
    // Index for GetDisplayValue of an over-time action. Instant actions number their kinds
    // separately: 0 is the credit rate here and the allegiance change in kInstantRows, so a number
    // cannot be moved from one table to the other.
    int kind;
    int format;
    bool positive;
};

// The rows follow the order on the card, not the kind numbers. The format goes unchanged to
// FormatNumber and differs by row, so it has to be kept with its kind when rows are moved.
const OverTimeRow kOverTimeRows[] = {
    {u"IDS_INFOCARD_BUFFOVERTIME_DAMAGERATETOTARGET", 6, 3, false},
    {u"IDS_INFOCARD_BUFFOVERTIME_RESTOREANTIMATTER", 10, 3, true},
    {u"IDS_INFOCARD_BUFFOVERTIME_RESTORESHIELDSRATE", 11, 3, true},
    {u"IDS_INFOCARD_BUFFOVERTIME_RESTOREHULLRATE", 12, 3, true},
    {u"IDS_INFOCARD_BUFFOVERTIME_RESTOREALLEGIANCERATE", 13, 3, true},
    {u"IDS_INFOCARD_BUFFOVERTIME_RESTOREPLANETHEALTHRATE", 14, 3, true},
    {u"IDS_INFOCARD_BUFFOVERTIME_CREDITRATE", 0, 3, true},
    {u"IDS_INFOCARD_BUFFOVERTIME_RESOURCERATE", 9, 3, true},
    {u"IDS_INFOCARD_BUFFOVERTIME_DAMAGERATETOPLANET", 2, 3, false},
    {u"IDS_INFOCARD_BUFFOVERTIME_DRAINANTIMATTERRATE", 7, 3, false},
    {u"IDS_INFOCARD_BUFFOVERTIME_DAMAGERATE", 1, 3, false},
    {u"IDS_INFOCARD_BUFFOVERTIME_DAMAGERATEPERCTOPLANET", 3, 6, false},
    {u"IDS_INFOCARD_BUFFOVERTIME_POPULATIONKILLEDRATEPERC", 4, 6, false},
    {u"IDS_INFOCARD_BUFFOVERTIME_POPULATIONSTEALRATEPERC", 5, 8, true},
};

struct InstantRow {
    const Char* id;
    int kind;
    // True means the value comes from buffDef at the description's levels even when an entity is
    // set. With an entity and no definition such a row sums to 0 and paints nothing.
    bool definitionOnly;
    int format;
    bool positive;
};

// Some labels occur more than once because different kinds share a text: hull points restored has
// kinds 15, 16 and 17, the first with format 2, the second with 6 and the third with 4. Each row
// is its own line, so a buff with two of them shows the label twice. Only kinds 6, 14, 2 and 9 are
// totalled over an entity's running buffs.
const InstantRow kInstantRows[] = {
    {u"IDS_INFOCARD_BUFFVALUE_ALLEGIANCECHANGE", 0, true, 2, true},
    {u"IDS_INFOCARD_BUFFVALUE_DAMAGE", 1, true, 2, false},
    {u"IDS_INFOCARD_BUFFVALUE_DAMAGEPERHULL", 3, true, 4, false},
    {u"IDS_INFOCARD_BUFFVALUE_DAMAGEPERPOPUATION", 4, true, 2, false},
    {u"IDS_INFOCARD_BUFFVALUE_DAMAGEPERENTITYINRADIUS", 5, true, 2, false},
    {u"IDS_INFOCARD_BUFFVALUE_POPULATIONKILLED", 7, true, 2, false},
    {u"IDS_INFOCARD_BUFFVALUE_POPULATIONKILLED", 8, true, 6, false},
    {u"IDS_INFOCARD_BUFFVALUE_HULLPOINTSRESTORED", 15, true, 2, true},
    {u"IDS_INFOCARD_BUFFVALUE_ANTIMATTERRESTORED", 10, true, 2, true},
    {u"IDS_INFOCARD_BUFFVALUE_ANTIMATTERREMOVED", 12, true, 2, false},
    {u"IDS_INFOCARD_BUFFVALUE_ANTIMATTERSTOLEN", 13, true, 2, false},
    {u"IDS_INFOCARD_BUFFVALUE_SHIELDPOINTSRESTORED", 18, true, 2, true},
    {u"IDS_INFOCARD_BUFFVALUE_SPAWNRESOURCEEXTRACTORS", 21, true, 2, true},
    {u"IDS_INFOCARD_BUFFVALUE_BOUNTYAPPLIED", 20, true, 2, false},
    {u"IDS_INFOCARD_BUFFVALUE_CREDITSEARNED", 22, true, 2, true},
    {u"IDS_INFOCARD_BUFFVALUE_CREDITSEARNEDPERSHIPSLOT", 23, true, 2, true},
    {u"IDS_INFOCARD_BUFFVALUE_METALEARNED", 24, true, 2, true},
    {u"IDS_INFOCARD_BUFFVALUE_CRYSTALEARNED", 25, true, 2, true},
    {u"IDS_INFOCARD_BUFFVALUE_RELATIONSHIPINCREASE", 27, true, 4, true},
    {u"IDS_INFOCARD_BUFFVALUE_RAIDFLEETSUPPLY", 28, true, 2, true},
    {u"IDS_INFOCARD_BUFFVALUE_SHIPSSPAWNEDCOUNT", 29, true, 2, true},
    {u"IDS_INFOCARD_BUFFVALUE_DAMAGERETALIATIONPERC", 6, false, 6, false},
    {u"IDS_INFOCARD_BUFFVALUE_ANTIMATTERRESTOREDPERCFROMDAMAGE", 14, false, 6, true},
    {u"IDS_INFOCARD_BUFFVALUE_DAMAGEPERCOFCURRENTHULL", 2, false, 6, false},
    {u"IDS_INFOCARD_BUFFVALUE_ANTIMATTERREMOVED", 9, false, 6, false},
    {u"IDS_INFOCARD_BUFFVALUE_HULLPOINTSRESTORED", 16, true, 6, true},
    {u"IDS_INFOCARD_BUFFVALUE_SHIELDPOINTSRESTORED", 19, true, 6, true},
    {u"IDS_INFOCARD_BUFFVALUE_ANTIMATTERRESTORED", 11, true, 6, true},
    {u"IDS_INFOCARD_BUFFVALUE_SCUTTLEREFUNDPERCENTAGE", 26, true, 6, true},
    {u"IDS_INFOCARD_BUFFVALUE_HULLPOINTSRESTORED", 17, true, 4, true},
};

struct ValueRow {
    const Char* id;
    Modifier::Enum type;
};

const ValueRow kValueRows[] = {
    {u"IDS_INFOCARD_BUFFADJUSTMENT_ARMOR", Modifier::ArmorAsDamageTarget},
    {u"IDS_INFOCARD_BUFFVALUE_FIGHTERSPERSQUADRON", Modifier::FightersPerSquadron},
    {u"IDS_INFOCARD_BUFFVALUE_BONUSMAXSQUADS", Modifier::BonusMaxSquads},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_PLANETHEALTHMAXADJUSTMENT", Modifier::PlanetHealthMaxAdjustment},
    {u"IDS_INFOCARD_BUFFVALUE_MAXHULLPOINTS", Modifier::MaxHullPoints},
    {u"IDS_INFOCARD_BUFFVALUE_MAXSHIELDPOINTS", Modifier::MaxShieldPoints},
    {u"IDS_INFOCARD_BUFFVALUE_CULTURESPREAD", Modifier::CultureSpread},
};

struct AdjustmentRow {
    const Char* id;
    Modifier::Enum type;
    // Says which direction helps the owner. It sets both the colour and which of the two shares is
    // painted first.
    bool increaseIsGood;
    // Limits the value to the range -1 to 1 before it is printed; three rows near the end of the
    // table use it.
    bool clampToOne;
};

// Each row can give two lines, one for increases and one for decreases. Some labels say the
// opposite of their modifier: the dodge chance reads ChanceToHitAsDamageTarget, where an increase
// is bad, so a value of -0.15 appears as 0.15 in the positive colour. Changing increaseIsGood on
// such a row would swap the colours.
const AdjustmentRow kAdjustmentRows[] = {
    {u"IDS_INFOCARD_BUFFADJUSTMENT_ABILITYCOOLDOWN", Modifier::AbilityCooldownRate, true, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_ABILITYANTIMATTERCOST", Modifier::AntimatterCostOfNonUltimates, false, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_PLANETBOMBINGCOOLDOWN", Modifier::PlanetBombingCooldown, false, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_PLANETBOMBINGDAMAGE", Modifier::PlanetBombingDamageAsDamageDealer, true, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_PLANETBOMBINGDAMAGEABSORPTION", Modifier::PlanetBombingDamageAbsorption, true,
     false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_WEAPONCOOLDOWN", Modifier::WeaponCooldown, false, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_ENERGYWEAPONCOOLDOWN", Modifier::EnergyWeaponCooldown, false, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_WEAPONRANGE", Modifier::WeaponRange, true, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_DAMAGEOUTPUT", Modifier::DamageAsDamageDealer, true, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_PHYSICALDAMAGEOUTPUT", Modifier::PhysicalDamageAsDamageDealer, true, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_PHYSICALDAMAGETAKEN", Modifier::PhysicalDamageAsDamageTarget, false, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_ENERGYDAMAGEOUTPUT", Modifier::EnergyDamageAsDamageDealer, true, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_ANTIMODULEDAMAGEOUTPUT", Modifier::AntiModuleDamageAsDamageDealer, true, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_CHANCETOIGNORESHIELDS", Modifier::ChanceToIgnoreShieldsAsDamageDealer, true,
     false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_CHANCETOHIT", Modifier::ChanceToHitAsDamageDealer, true, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_CHANCETOCHANGEATTACKERTARGET",
     Modifier::ChanceToChangeAttackerTargetAsDamageTarget, true, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_DAMAGEREDUCTION", Modifier::DamageAsDamageTarget, false, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_DAMAGEASDAMAGETARGETFROMFORWARD", Modifier::DamageAsDamageTargetFromForward,
     false, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_HULLPOINTRESTORERATE", Modifier::HullPointRestoreRate, true, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_HULLPOINTRESTORATION", Modifier::HullPointRestoration, true, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_SHIELDPOINTRESTORERATE", Modifier::ShieldPointRestoreRate, true, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_SHIELDPOINTRESTORATION", Modifier::ShieldPointRestoration, true, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_CHANCETOABSORBWITHSHIELDS", Modifier::ChanceToIgnoreShieldsAsDamageTarget, false,
     false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_CHANCETODODGE", Modifier::ChanceToHitAsDamageTarget, false, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_DAMAGESHARING", Modifier::DamageSharing, true, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_MAXSPEED", Modifier::LinearMaxSpeed, true, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_ACCELERATION", Modifier::LinearThrust, true, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_TURNRATE", Modifier::AngularThrust, true, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_HYPERSPACESPEED", Modifier::HyperspaceSpeed, true, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_HYPERSPACEEXITDISTANCE", Modifier::GravityWellRangeForHyperspace, false, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_SHIPBUILDTIME", Modifier::ShipBuildTime, false, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_TRADEINCOME", Modifier::TradeIncome, true, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_REFINERYINCOME", Modifier::RefineryIncome, true, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_MODULEBUILDTIME", Modifier::PlanetModuleBuildTime, false, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_RESOURCEOUTPUT", Modifier::PlanetResourceOutput, true, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_TAXRATE", Modifier::PlanetTaxRate, true, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_RESOURCEEXTRACTIONRATE", Modifier::ResourceExtractionRate, true, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_POPULATIONGROWTHRATE", Modifier::PlanetPopulationGrowthRate, true, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_SHIELDMITIGATION", Modifier::ShieldMitigation, true, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_HYPERSPACECHARGEUPRATE", Modifier::HyperspaceChargeUpRate, true, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_PLANETUPGRADECOST", Modifier::PlanetUpgradeCost, false, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_PLANETUPGRADEBUILDRATEADJUSTMENT", Modifier::PlanetUpgradeBuildRateAdjustment,
     true, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_PROPAGATEWEAPONDAMAGEPERC", Modifier::PropagateWeaponDamagePerc, false, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_PLANETMAXPOPULATION", Modifier::PlanetMaxPopulation, true, true},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_CULTURESPREADRATEFOROWNER", Modifier::CultureSpreadRateForOwner, true, true},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_UNDERCONSTRUCTIONRATE", Modifier::UnderConstructionRate, true, true},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_ANTIMATTERRESTORERATE", Modifier::AntimatterRestoreRate, true, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_ANTIMATTERRESTORATION", Modifier::AntimatterRestoration, true, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_ENEMYCULTURESPREAD", Modifier::EnemyCultureSpread, false, false},
};

Color Sided(bool positive, float alpha) { return Hud(positive ? &HUDColor::positive : &HUDColor::negative, alpha); }

// Null for an empty entry, an entity without a buff part, a buff without a definition and one that
// is not started. Callers may therefore use the definition of the result without testing it.
const IBuff* ActiveBuff(const Entity* buffEntity) {
    const IBuff* buff = buffEntity != nullptr ? buffEntity->GetIBuffPtr() : nullptr;
    return buff != nullptr && buff->GetBuffDef() != nullptr && buff->IsStarted() ? buff : nullptr;
}

// Gives a size without its sign, since the colour already carries the direction. With clampToOne
// -1.5 becomes -1 and then 1; without it the result is 1.5.
float Clamp(float value, bool clampToOne) {
    if (clampToOne) value = value < -1.0f ? -1.0f : (value > 1.0f ? 1.0f : value);
    return std::fabs(value);
}

}  // namespace

const IBuffContainer* BuffDescription::GetContainer() const {
    return entity != nullptr ? entity->GetIBuffContainerPtr() : nullptr;
}

// With an entity the answer comes from its container, with a definition from the listed modifiers
// of that one buff. Levels of the description play no part, so a state has no next value.
bool BuffDescription::HasBoolModifier(BuffEntityBoolModifierType::Enum type) const {
    if (entity != nullptr) {
        const IBuffContainer* container = GetContainer();
        if (container == nullptr) return false;
        switch (type) {
            case Bool::CannotBeDamaged: return container->IsImmuneToDamage();
            case Bool::DisableAbilities: return container->AreAbilitiesDisabled();
            case Bool::DisableConstruction: return container->IsConstructionDisabled();
            case Bool::DisableModuleFunctionality: return container->IsModuleFunctionalityDisabled();
            case Bool::DisablePhaseJump: return container->IsPhaseJumpDisabled();
            case Bool::DisableLinearEngines: return container->AreLinearEnginesDisabled();
            case Bool::DisableAngularEngines: return container->AreAngularEnginesDisabled();
            case Bool::DisableRegeneration: return container->IsRegenerationDisabled();
            case Bool::DisableWeapons: return container->AreWeaponsDisabled();
            case Bool::PhaseOut: return container->IsPhasedOut();
            // The two ultimate kinds share their labels with DisableAbilities and DisableWeapons
            // in kBoolRows. Answering false here means that for an entity only the plain kind can
            // paint the label, so it appears at most once. The two cancelling kinds have no row.
            case Bool::CancelCannotBeDamaged:
            case Bool::DisableAbilitiesUltimate:
            case Bool::DisableWeaponsUltimate:
            case Bool::CancelPhaseOut: return false;
            default: return container->GetBoolModifier(type);
        }
    }
    if (buffDef == nullptr) return false;
    for (const BuffEntityBoolModifierType::Enum listed : buffDef->entityBoolModifiers) {
        if (listed == type) return true;
    }
    return false;
}

// Adds up the buff's own instant actions only; those inside periodic actions are not included. Two
// actions that give 10 and 15 for a kind become one line with 25.
float BuffDescription::SumInstantActionValue(int kind, int atLevel) const {
    float sum = 0.0f;
    if (buffDef == nullptr) return sum;
    for (const BuffInstantAction& action : buffDef->instantActions) sum += action.GetDisplayValue(kind, atLevel);
    return sum;
}

float BuffDescription::SumOverTimeActionValue(int kind, int atLevel) const {
    float sum = 0.0f;
    if (buffDef == nullptr) return sum;
    for (const BuffOverTimeAction& action : buffDef->overTimeActions) sum += action.GetDisplayValue(kind, atLevel);
    return sum;
}

// Chooses the source for one instant row. Running buffs fill only the current side, so no next
// value is printed for them, while a definition fills each side whose level is not -1.
BuffValues BuffDescription::GetInstantActionValues(int kind, bool definitionOnly) const {
    BuffValues values;
    if (entity != nullptr && !definitionOnly) {
        // Set even without a container: the value is then 0 and PaintBuffValues leaves the line
        // out.
        values.hasCurrent = true;
        if (const IBuffContainer* container = GetContainer()) {
            for (const Entity* buffEntity : container->GetBuffs()) {
                const IBuff* buff = ActiveBuff(buffEntity);
                if (buff == nullptr) continue;
                for (const BuffInstantAction& action : buff->GetBuffDef()->instantActions) {
                    // Each running buff is read at its own level, not at the description's. Two
                    // buffs at different levels that give 0.1 and 0.2 add up to 0.3.
                    values.current += action.GetDisplayValue(kind, buff->GetLevel());
                }
            }
        }
        return values;
    }
    if (level != -1) {
        values.hasCurrent = true;
        values.current = SumInstantActionValue(kind, level);
    }
    if (nextLevel != -1) {
        values.hasNext = true;
        values.next = SumInstantActionValue(kind, nextLevel);
    }
    return values;
}

// Works like the instant version, but has no definitionOnly switch: an entity takes precedence
// over the definition for every over-time row.
BuffValues BuffDescription::GetOverTimeActionValues(int kind) const {
    BuffValues values;
    if (entity != nullptr) {
        values.hasCurrent = true;
        if (const IBuffContainer* container = GetContainer()) {
            for (const Entity* buffEntity : container->GetBuffs()) {
                const IBuff* buff = ActiveBuff(buffEntity);
                if (buff == nullptr) continue;
                for (const BuffOverTimeAction& action : buff->GetBuffDef()->overTimeActions) {
                    values.current += action.GetDisplayValue(kind, buff->GetLevel());
                }
            }
        }
        return values;
    }
    if (level != -1) {
        values.hasCurrent = true;
        values.current = SumOverTimeActionValue(kind, level);
    }
    if (nextLevel != -1) {
        values.hasNext = true;
        values.next = SumOverTimeActionValue(kind, nextLevel);
    }
    return values;
}

// The first modifier of the type decides and later ones are not added. A negative level gives 0,
// so the table is not read with the -1 that means no level.
float BuffDescription::GetModifierValue(BuffEntityModifierType::Enum type, int atLevel) const {
    if (buffDef == nullptr || atLevel < 0) return 0.0f;
    for (const BuffEntityModifier& modifier : buffDef->entityModifiers) {
        if (modifier.buffEntityModifierType == type) return modifier.value.GetValue(atLevel);
    }
    return 0.0f;
}

// Sign 0 asks for the increase and 1 for the decrease, the same numbers that index the container's
// floatModifiers. For a value of -0.2, sign 1 returns -0.2 and sign 0 returns 0, so one modifier
// gives one line and not two. With several matches the last one is returned, not a sum.
float BuffDescription::GetModifierAdjustment(BuffEntityModifierType::Enum type, int sign, int atLevel) const {
    float result = 0.0f;
    if (buffDef == nullptr) return result;
    for (const BuffEntityModifier& modifier : buffDef->entityModifiers) {
        if (modifier.buffEntityModifierType != type) continue;
        const float value = atLevel < 0 ? 0.0f : modifier.value.GetValue(atLevel);
        if ((value >= 0.0f && sign == 0) || (value < 0.0f && sign == 1)) result = value;
    }
    return result;
}

// Paints the value as it is, without dropping its sign, so a modifier of -2 reads as a loss. The
// entity's total takes precedence over the definition, and only the definition has a next side.
void BuffDescription::PaintModifierValue(bool& shown, const Char* labelId, BuffEntityModifierType::Enum type) {
    BuffValues values;
    if (entity != nullptr) {
        values.hasCurrent = true;
        const IBuffContainer* container = GetContainer();
        values.current = container != nullptr ? container->GetFloatModifierSum(type) : 0.0f;
    } else if (buffDef != nullptr) {
        if (level != -1) {
            values.hasCurrent = true;
            values.current = GetModifierValue(type, level);
        }
        if (nextLevel != -1) {
            values.hasNext = true;
            values.next = GetModifierValue(type, nextLevel);
        }
    }
    InfoCard::PaintBuffValues(shown, *paintContext, labelId, values, Sided(values.current >= 0.0f, alpha), 2);
}

// Paints one direction of a modifier. Increases and decreases are kept apart, so +0.2 and -0.1 on
// an entity show as two lines and not as a net 0.1.
void BuffDescription::PaintModifierAdjustment(bool& shown, const Char* labelId, BuffEntityModifierType::Enum type,
                                              bool increaseIsGood, bool showIncrease, bool clampToOne) {
    const int sign = showIncrease ? 0 : 1;
    BuffValues values;
    if (entity != nullptr) {
        values.hasCurrent = true;
        const IBuffContainer* container = GetContainer();
        // The index is tested first because the container's array need not cover each modifier
        // type; an uncovered one stays 0 and paints nothing.
        if (container != nullptr && container->floatModifiers.IsIndexValid(type)) {
            values.current = container->floatModifiers[type][sign];
        }
    } else if (buffDef != nullptr) {
        if (level != -1) {
            values.hasCurrent = true;
            values.current = GetModifierAdjustment(type, sign, level);
        }
        if (nextLevel != -1) {
            values.hasNext = true;
            values.next = GetModifierAdjustment(type, sign, nextLevel);
        }
    }
    if (values.hasCurrent) values.current = Clamp(values.current, clampToOne);
    if (values.hasNext) values.next = Clamp(values.next, clampToOne);
    // The line is a gain when the direction shown is the good one. For WeaponCooldown an increase
    // is bad, so a decrease of -0.25 has false on both sides and is painted as 0.25 in the
    // positive colour.
    InfoCard::PaintBuffValues(shown, *paintContext, labelId, values, Sided(increaseIsGood == showIncrease, alpha), 6);
}

// Names who takes production from this entity and how much, one line a player. It needs the
// container, so a description without an entity paints nothing.
void BuffDescription::PaintPlanetProductionStolen(bool& shown) {
    const IBuffContainer* container = GetContainer();
    if (container == nullptr || container->GetFloatModifierSum(Modifier::PlanetProductionStolen) == 0.0f) return;
    const PlayerSystem* players = g_Game != nullptr ? g_Game->GetPlayerSystem() : nullptr;
    if (players == nullptr) return;
    for (int index = 0; index < PlayerSetup::MaxNormalPlayerCount; ++index) {
        Entity* playerEntity = players->GetPlayer(index);
        // Slots may be empty, and the index also selects the player's colour, so the loop keeps
        // slot numbers and skips gaps.
        if (playerEntity == nullptr) continue;
        const float stolen =
            container->GetEntityModifierTotalForPlayer(Modifier::PlanetProductionStolen, playerEntity, true);
        if (stolen == 0.0f) continue;
        const IPlayer* player = playerEntity->GetIPlayerPtr();
        // A player entity without a player part still gets its line, with an empty name.
        const InfoCardStringInfo name(player != nullptr ? player->name.CStr() : u"",
                                      g_HUDColor != nullptr ? g_HUDColor->GetPlayerColor(index, alpha) : Color{});
        const InfoCardStringInfo value(StringFormat::FormatNumber(6, stolen), Sided(false, alpha));
        Line(*paintContext,
             InfoCardStringInfo::FormatStringID(u"IDS_INFOCARD_STRINGINFO_BUFFPLANETPRODUCTIONSTOLEN", name, value));
        shown = true;
    }
}

void BuffDescription::PaintBoolLine(bool& shown, const Char* labelId, BuffEntityBoolModifierType::Enum type,
                                    bool positive) {
    if (!HasBoolModifier(type)) return;
    Line(*paintContext, InfoCardStringInfo::FormatStringID(labelId, Sided(positive, alpha)));
    shown = true;
}

// Adds a gap only below a block that painted something, then clears the block flag so it can serve
// the next block. If the states paint nothing and the rates do, there is one gap and not two. The
// overall flag stays true once raised and becomes the result of Paint.
void BuffDescription::GapBelow(bool& blockShown, bool& anyShown) {
    if (!blockShown) return;
    InfoCard::AddCategoryGap(*paintContext);
    anyShown = true;
    blockShown = false;
}

// Answers whether a line was painted. An entity or a definition is required, and with both set the
// entity leads except in the rows marked definitionOnly.
bool BuffDescription::Paint() {
    if (paintContext == nullptr || (entity == nullptr && buffDef == nullptr)) return false;
    bool anyShown = false;
    bool blockShown = false;

    for (const BoolRow& row : kBoolRows) PaintBoolLine(blockShown, row.id, row.type, row.positive);
    GapBelow(blockShown, anyShown);

    // Kept out of kBoolRows because it belongs to the second block: here it shares the gap with
    // the rates and amounts below.
    PaintBoolLine(blockShown, u"IDS_INFOCARD_BUFFBOOL_DETECTINCOMINGHYPERSPACINGENTITIES",
                  Bool::DetectIncomingHyperspacingEntities, true);
    for (const OverTimeRow& row : kOverTimeRows) {
        InfoCard::PaintBuffValues(blockShown, *paintContext, row.id, GetOverTimeActionValues(row.kind),
                                  Sided(row.positive, alpha), row.format);
    }
    for (const InstantRow& row : kInstantRows) {
        InfoCard::PaintBuffValues(blockShown, *paintContext, row.id,
                                  GetInstantActionValues(row.kind, row.definitionOnly), Sided(row.positive, alpha),
                                  row.format);
    }
    for (const ValueRow& row : kValueRows) PaintModifierValue(blockShown, row.id, row.type);
    // For WeaponCooldown, where an increase is bad, the first call asks for decreases and the
    // second for increases. A single modifier in a definition fits one direction at each level, so
    // the call for the other direction reads 0 there.
    for (const AdjustmentRow& row : kAdjustmentRows) {
        // The share that helps the owner comes first.
        PaintModifierAdjustment(blockShown, row.id, row.type, row.increaseIsGood, row.increaseIsGood,
                                row.clampToOne);
        PaintModifierAdjustment(blockShown, row.id, row.type, row.increaseIsGood, !row.increaseIsGood,
                                row.clampToOne);
    }
    GapBelow(blockShown, anyShown);

    // The remaining lines depend on the players recorded in an entity's container, so a
    // description made from a definition alone ends here.
    if (entity != nullptr) {
        PaintPlanetProductionStolen(blockShown);
        GapBelow(blockShown, anyShown);

        const IBuffContainer* container = GetContainer();
        const PlayerSystem* players = g_Game != nullptr ? g_Game->GetPlayerSystem() : nullptr;
        const Entity* local = players != nullptr ? players->GetActivePlayer() : nullptr;
        if (container != nullptr && local != nullptr) {
            for (const Entity* listed : container->GetProxySensorPlayers()) {
                if (listed != local) continue;
                Line(*paintContext, InfoCardStringInfo::FormatStringID(u"IDS_INFOCARD_STRINGINFO_BUFFPROXYSENSOR",
                                                                       Sided(true, alpha)));
                InfoCard::AddCategoryGap(*paintContext);
                // Line and gap are already out, so the flags are not needed, and leaving here also
                // prevents a second line if the player is listed twice.
                return true;
            }
        }
    }
    return anyShown;
}

// ---- Conditions

void BuffDescription::PaintCondition(const BuffInstantAction& action) {
    // An action that runs without a condition has nothing to say here. The line describes the test
    // only; the effects come from the buff walk.
    if (action.instantActionTriggerType != InstantActionTriggerType::OnCondition || paintContext == nullptr) return;
    const Color colour = Sided(true, alpha);
    // Stays null only on paths that return inside the switch. The four buff conditions set it and
    // go on to the shared ending, which fills in the buff's name.
    const Char* id = nullptr;
    switch (action.instantActionConditionType) {
        case InstantActionConditionType::IfOwnerHasBuff: id = u"IDS_INFOCARD_BUFFCONDITION_IFTARGETHASBUFF"; break;
        case InstantActionConditionType::IfOwnerDoesNotHaveBuff:
            id = u"IDS_INFOCARD_BUFFCONDITION_IFTARGETDOESNOTHAVEBUFF";
            break;
        case InstantActionConditionType::IfFirstSpawnerHasBuff:
            id = u"IDS_INFOCARD_BUFFCONDITION_IFSPAWNERHASBUFF";
            break;
        case InstantActionConditionType::IfFirstSpawnerDoesNotHaveBuff:
            id = u"IDS_INFOCARD_BUFFCONDITION_IFSPAWNERDOESNOTHAVEBUFF";
            break;
        case InstantActionConditionType::IfOwnerHasHullLessThanPerc: {
            if (level < 0 || level >= BuffLevelFloatTable::kLevelCount) return;  // no level: nothing to read
            // Only the current level's threshold is shown, with no next value beside it.
            const InfoCardStringInfo value(StringFormat::FormatNumber(6, action.conditionAmount.GetValue(level)),
                                           colour);
            Line(*paintContext, InfoCardStringInfo::FormatStringID(
                                    u"IDS_INFOCARD_BUFFCONDITION_IFOWNERHASHULLLESSTHANPERC", value));
            return;
        }
        case InstantActionConditionType::IfOwnerHasDestabilizationProtection:
            // This text has no place for a value, so it is painted directly and not through
            // FormatStringID.
            InfoCard::PaintText(*paintContext,
                                Text(u"IDS_INFOCARD_BUFFCONDITION_IFOWNERHASDESTABILIZATIONPROTECTION"), colour);
            return;
        case InstantActionConditionType::IfOwnerDoesNotHaveDestabilizationProtection:
            InfoCard::PaintText(
                *paintContext,
                Text(u"IDS_INFOCARD_BUFFCONDITION_IFOWNERDOESNOTHAVEHASDESTABILIZATIONPROTECTION"), colour);
            return;
        default: return;
    }
    // The short name is itself a string id, looked up below. Without one the sentence would lack
    // the buff it speaks of, so no line is painted.
    if (action.conditionBuffShortName.IsEmpty()) return;
    const InfoCardStringInfo value(Text(action.conditionBuffShortName.CStr()), colour);
    Line(*paintContext, InfoCardStringInfo::FormatStringID(id, value));
}

}  // namespace Zorv
