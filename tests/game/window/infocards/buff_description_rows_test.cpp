// The rows a buff description paints, one identifier at a time: every state a definition
// imposes in its own colour, every rate over time and every amount of an instant action with
// its number format, the additive modifiers coloured by sign, and both shares of every scalar
// modifier with the helping share first; then an entity on a proxy-sensor list.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/string/string_library.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/support/buffs/buff_instant_action.h"
#include "game/entity/support/buffs/buff_over_time_action.h"
#include "game/entity/support/price.h"
#include "game/entity/types/buffs/buff_def.h"
#include "game/player/player_system.h"
#include "game/window/infocards/buff_info_card.h"
#include "game/window/infocards/entity_card_fixture.h"

namespace Zorv::Testing {
namespace {

// The enumerator of a stored name; Invalid (and a failure) for a name the type lacks.
template <class Type>
typename Type::Enum ByName(const std::u16string& name) {
    // Tries each index below kNames.count and compares the stored name, so it relies on an
    // enumerator's value being its index in the name table. The comparison is exact, including
    // case, which is why the tables below must spell modifier and action names just as the type
    // stores them.
    for (int i = 0; i < Type::kNames.count; ++i) {
        if (name == Type::ToString(i)) return static_cast<typename Type::Enum>(i);
    }
    // ADD_FAILURE marks the test as failed but does not leave the function, so the caller carries
    // on with Invalid and the loop over the remaining rows still runs.
    ADD_FAILURE() << "no enumerator " << StringConvert::ToUtf8(name.c_str());
    return Type::Invalid;
}

// Ties a label to the name of the bool modifier that should paint it. The modifier is kept as text
// and resolved through ByName, so a renamed enumerator shows up as a test failure rather than a
// compile error.
struct BoolRow {
    const char16_t* id;
    const char16_t* modifier;
    // Selects the expected colour through Colour(): true for g_HUDColor->positive, false for
    // negative.
    bool positive;
};
// A label may stand in two rows: DisableAbilities and DisableAbilitiesUltimate share one, as do
// DisableWeapons and DisableWeaponsUltimate. The modifier is therefore what tells rows apart. The
// spelling of an id matters, because it is both the string key registered by the fixture and the
// text expected on the card.
const BoolRow kBoolRows[] = {
    {u"IDS_INFOCARD_BUFFBOOL_BOARDED", u"Boarded", true},
    {u"IDS_INFOCARD_BUFFBOOL_CANNOTBEDAMAGED", u"CannotBeDamaged", true},
    {u"IDS_INFOCARD_BUFFBOOL_CANBECAPTURED", u"CanBeCaptured", true},
    {u"IDS_INFOCARD_BUFFBOOL_CANNOTBESCUTTLED", u"CannotBeScuttled", true},
    {u"IDS_INFOCARD_BUFFBOOL_INSTANTBUILDFIGHTERS", u"InstantBuildFighters", true},
    {u"IDS_INFOCARD_BUFFBOOL_DISABLEABILITIES", u"DisableAbilities", false},
    {u"IDS_INFOCARD_BUFFBOOL_DISABLEABILITIES", u"DisableAbilitiesUltimate", false},
    {u"IDS_INFOCARD_BUFFBOOL_DISABLECONSTRUCTION", u"DisableConstruction", false},
    {u"IDS_INFOCARD_BUFFBOOL_DISABLEFIGHTERLAUNCH", u"DisableFighterLaunch", false},
    {u"IDS_INFOCARD_BUFFBOOL_ISFLAGSHIP", u"IsFlagship", true},
    {u"IDS_INFOCARD_BUFFBOOL_IMMUNTETONONULTIMATEDISABLE", u"ImmuneToNonUltimateDisable", true},
    {u"IDS_INFOCARD_BUFFBOOL_DISABLEMODULEFUNCTIONALITY", u"DisableModuleFunctionality", false},
    {u"IDS_INFOCARD_BUFFBOOL_JUMPBLOCKERIMMUNE", u"JumpBlockerImmune", true},
    {u"IDS_INFOCARD_BUFFBOOL_DISABLEPHASEJUMP", u"DisablePhaseJump", false},
    {u"IDS_INFOCARD_BUFFBOOL_DISABLELINEARENGINES", u"DisableLinearEngines", false},
    {u"IDS_INFOCARD_BUFFBOOL_DISABLEANGULARENGINES", u"DisableAngularEngines", false},
    {u"IDS_INFOCARD_BUFFBOOL_DISABLEREGENERATION", u"DisableRegeneration", false},
    {u"IDS_INFOCARD_BUFFBOOL_DISABLEWEAPONS", u"DisableWeapons", false},
    {u"IDS_INFOCARD_BUFFBOOL_DISABLEWEAPONS", u"DisableWeaponsUltimate", false},
    {u"IDS_INFOCARD_BUFFBOOL_PHASEDODGE", u"PhaseDodge", false},
    {u"IDS_INFOCARD_BUFFBOOL_PHASEOUT", u"PhaseOut", false},
    {u"IDS_INFOCARD_BUFFBOOL_APPLYPROXYSENSOR", u"ApplyProxySensor", true},
    {u"IDS_INFOCARD_BUFFBOOL_ISPHASEGATEENDPOINT", u"IsPhaseGateEndPoint", true},
    {u"IDS_INFOCARD_BUFFBOOL_HASTAUNTTARGET", u"HasTauntTarget", false},
    {u"IDS_INFOCARD_BUFFBOOL_NEXTABILITYAMPLIFIED", u"NextAbilityAmplified", true},
};

// One expected line of an action that works over time. The tests reach it through its row number,
// not its position in the array.
struct OverTimeRow {
    // Key for FindRow; it has to be unique within the table, since the first match is returned.
    int row;
    const char16_t* id;
    int kind;
    // Number format code, turned into the expected text of 3.0 by Three(): 3 gives "3.0", 6 gives
    // "300%" and 8 gives "300.0%".
    int format;
    bool positive;
};
// The colour follows whom the rate serves: restoring and earning are positive, damage and draining
// are negative. Row 39 is positive although it takes population, while row 38, population killed,
// is negative.
const OverTimeRow kOverTimeRows[] = {
    {26, u"IDS_INFOCARD_BUFFOVERTIME_DAMAGERATETOTARGET", 6, 3, false},
    {27, u"IDS_INFOCARD_BUFFOVERTIME_RESTOREANTIMATTER", 10, 3, true},
    {28, u"IDS_INFOCARD_BUFFOVERTIME_RESTORESHIELDSRATE", 11, 3, true},
    {29, u"IDS_INFOCARD_BUFFOVERTIME_RESTOREHULLRATE", 12, 3, true},
    {30, u"IDS_INFOCARD_BUFFOVERTIME_RESTOREALLEGIANCERATE", 13, 3, true},
    {31, u"IDS_INFOCARD_BUFFOVERTIME_RESTOREPLANETHEALTHRATE", 14, 3, true},
    {32, u"IDS_INFOCARD_BUFFOVERTIME_CREDITRATE", 0, 3, true},
    {33, u"IDS_INFOCARD_BUFFOVERTIME_RESOURCERATE", 9, 3, true},
    {34, u"IDS_INFOCARD_BUFFOVERTIME_DAMAGERATETOPLANET", 2, 3, false},
    {35, u"IDS_INFOCARD_BUFFOVERTIME_DRAINANTIMATTERRATE", 7, 3, false},
    {36, u"IDS_INFOCARD_BUFFOVERTIME_DAMAGERATE", 1, 3, false},
    {37, u"IDS_INFOCARD_BUFFOVERTIME_DAMAGERATEPERCTOPLANET", 3, 6, false},
    {38, u"IDS_INFOCARD_BUFFOVERTIME_POPULATIONKILLEDRATEPERC", 4, 6, false},
    {39, u"IDS_INFOCARD_BUFFOVERTIME_POPULATIONSTEALRATEPERC", 5, 8, true},
};

// One expected line of an instant action, found by row number like OverTimeRow. The number is
// needed because labels repeat in this table.
struct InstantRow {
    int row;
    const char16_t* id;
    int kind;
    bool definitionOnly;
    int format;
    bool positive;
};
// The same label can come with different formats, so an id alone does not identify a line.
// IDS_INFOCARD_BUFFVALUE_HULLPOINTSRESTORED, for example, stands in row 47 as "3", in row 65 as
// "300%" and in row 69 as "3.00". A new row needs a number of its own and a format code that
// Three() knows.
const InstantRow kInstantRows[] = {
    {40, u"IDS_INFOCARD_BUFFVALUE_ALLEGIANCECHANGE", 0, true, 2, true},
    {41, u"IDS_INFOCARD_BUFFVALUE_DAMAGE", 1, true, 2, false},
    {42, u"IDS_INFOCARD_BUFFVALUE_DAMAGEPERHULL", 3, true, 4, false},
    {43, u"IDS_INFOCARD_BUFFVALUE_DAMAGEPERPOPUATION", 4, true, 2, false},
    {44, u"IDS_INFOCARD_BUFFVALUE_DAMAGEPERENTITYINRADIUS", 5, true, 2, false},
    {45, u"IDS_INFOCARD_BUFFVALUE_POPULATIONKILLED", 7, true, 2, false},
    {46, u"IDS_INFOCARD_BUFFVALUE_POPULATIONKILLED", 8, true, 6, false},
    {47, u"IDS_INFOCARD_BUFFVALUE_HULLPOINTSRESTORED", 15, true, 2, true},
    {48, u"IDS_INFOCARD_BUFFVALUE_ANTIMATTERRESTORED", 10, true, 2, true},
    {49, u"IDS_INFOCARD_BUFFVALUE_ANTIMATTERREMOVED", 12, true, 2, false},
    {50, u"IDS_INFOCARD_BUFFVALUE_ANTIMATTERSTOLEN", 13, true, 2, false},
    {51, u"IDS_INFOCARD_BUFFVALUE_SHIELDPOINTSRESTORED", 18, true, 2, true},
    {52, u"IDS_INFOCARD_BUFFVALUE_SPAWNRESOURCEEXTRACTORS", 21, true, 2, true},
    {53, u"IDS_INFOCARD_BUFFVALUE_BOUNTYAPPLIED", 20, true, 2, false},
    {54, u"IDS_INFOCARD_BUFFVALUE_CREDITSEARNED", 22, true, 2, true},
    {55, u"IDS_INFOCARD_BUFFVALUE_CREDITSEARNEDPERSHIPSLOT", 23, true, 2, true},
    {56, u"IDS_INFOCARD_BUFFVALUE_METALEARNED", 24, true, 2, true},
    {57, u"IDS_INFOCARD_BUFFVALUE_CRYSTALEARNED", 25, true, 2, true},
    {58, u"IDS_INFOCARD_BUFFVALUE_RELATIONSHIPINCREASE", 27, true, 4, true},
    {59, u"IDS_INFOCARD_BUFFVALUE_RAIDFLEETSUPPLY", 28, true, 2, true},
    {60, u"IDS_INFOCARD_BUFFVALUE_SHIPSSPAWNEDCOUNT", 29, true, 2, true},
    {61, u"IDS_INFOCARD_BUFFVALUE_DAMAGERETALIATIONPERC", 6, false, 6, false},
    {62, u"IDS_INFOCARD_BUFFVALUE_ANTIMATTERRESTOREDPERCFROMDAMAGE", 14, false, 6, true},
    {63, u"IDS_INFOCARD_BUFFVALUE_DAMAGEPERCOFCURRENTHULL", 2, false, 6, false},
    {64, u"IDS_INFOCARD_BUFFVALUE_ANTIMATTERREMOVED", 9, false, 6, false},
    {65, u"IDS_INFOCARD_BUFFVALUE_HULLPOINTSRESTORED", 16, true, 6, true},
    {66, u"IDS_INFOCARD_BUFFVALUE_SHIELDPOINTSRESTORED", 19, true, 6, true},
    {67, u"IDS_INFOCARD_BUFFVALUE_ANTIMATTERRESTORED", 11, true, 6, true},
    {68, u"IDS_INFOCARD_BUFFVALUE_SCUTTLEREFUNDPERCENTAGE", 26, true, 6, true},
    {69, u"IDS_INFOCARD_BUFFVALUE_HULLPOINTSRESTORED", 17, true, 4, true},
};

// Has no colour or format column: the sign of the value decides the colour, and each additive
// modifier in the table is expected as a whole number.
struct AdditiveRow {
    const char16_t* id;
    const char16_t* modifier;
};
// A raise counts as helpful for every modifier listed here. One whose raise does harm would not
// fit the sign rule of the test that reads this table.
const AdditiveRow kAdditiveRows[] = {
    {u"IDS_INFOCARD_BUFFADJUSTMENT_ARMOR", u"ArmorAsDamageTarget"},
    {u"IDS_INFOCARD_BUFFVALUE_FIGHTERSPERSQUADRON", u"FightersPerSquadron"},
    {u"IDS_INFOCARD_BUFFVALUE_BONUSMAXSQUADS", u"BonusMaxSquads"},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_PLANETHEALTHMAXADJUSTMENT", u"PlanetHealthMaxAdjustment"},
    {u"IDS_INFOCARD_BUFFVALUE_MAXHULLPOINTS", u"MaxHullPoints"},
    {u"IDS_INFOCARD_BUFFVALUE_MAXSHIELDPOINTS", u"MaxShieldPoints"},
    {u"IDS_INFOCARD_BUFFVALUE_CULTURESPREAD", u"CultureSpread"},
};

// Expectations for a modifier shown as a percentage, where the sign of the value alone does not
// tell whether it helps.
struct ScalarRow {
    const char16_t* id;
    const char16_t* modifier;
    // True when a raise helps the owner of the modifier. With false the colours flip and, if a
    // raise and a cut are both present, the cut is listed first.
    bool increaseIsGood;
    // True when the share shown stops at 100%. A value of 3.0 then reads "100%" instead of "300%",
    // and so does -3.0; a value of -0.5 is below the limit and still reads "50%".
    bool clampToOne;
};
// increaseIsGood describes the modifier, not the wording of the label. The label
// CHANCETOABSORBWITHSHIELDS sounds like a benefit, but it is fed by
// ChanceToIgnoreShieldsAsDamageTarget, where a raise hurts, so its flag is false. CHANCETODODGE
// with ChanceToHitAsDamageTarget works the same way. Check the modifier's direction when adding a
// row.
const ScalarRow kScalarRows[] = {
    {u"IDS_INFOCARD_BUFFADJUSTMENT_ABILITYCOOLDOWN", u"AbilityCooldownRate", true, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_ABILITYANTIMATTERCOST", u"AntimatterCostOfNonUltimates", false, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_PLANETBOMBINGCOOLDOWN", u"PlanetBombingCooldown", false, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_PLANETBOMBINGDAMAGE", u"PlanetBombingDamageAsDamageDealer", true, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_PLANETBOMBINGDAMAGEABSORPTION", u"PlanetBombingDamageAbsorption", true, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_WEAPONCOOLDOWN", u"WeaponCooldown", false, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_ENERGYWEAPONCOOLDOWN", u"EnergyWeaponCooldown", false, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_WEAPONRANGE", u"WeaponRange", true, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_DAMAGEOUTPUT", u"DamageAsDamageDealer", true, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_PHYSICALDAMAGEOUTPUT", u"PhysicalDamageAsDamageDealer", true, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_PHYSICALDAMAGETAKEN", u"PhysicalDamageAsDamageTarget", false, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_ENERGYDAMAGEOUTPUT", u"EnergyDamageAsDamageDealer", true, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_ANTIMODULEDAMAGEOUTPUT", u"AntiModuleDamageAsDamageDealer", true, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_CHANCETOIGNORESHIELDS", u"ChanceToIgnoreShieldsAsDamageDealer", true, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_CHANCETOHIT", u"ChanceToHitAsDamageDealer", true, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_CHANCETOCHANGEATTACKERTARGET", u"ChanceToChangeAttackerTargetAsDamageTarget", true, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_DAMAGEREDUCTION", u"DamageAsDamageTarget", false, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_DAMAGEASDAMAGETARGETFROMFORWARD", u"DamageAsDamageTargetFromForward", false, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_HULLPOINTRESTORERATE", u"HullPointRestoreRate", true, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_HULLPOINTRESTORATION", u"HullPointRestoration", true, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_SHIELDPOINTRESTORERATE", u"ShieldPointRestoreRate", true, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_SHIELDPOINTRESTORATION", u"ShieldPointRestoration", true, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_CHANCETOABSORBWITHSHIELDS", u"ChanceToIgnoreShieldsAsDamageTarget", false, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_CHANCETODODGE", u"ChanceToHitAsDamageTarget", false, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_DAMAGESHARING", u"DamageSharing", true, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_MAXSPEED", u"LinearMaxSpeed", true, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_ACCELERATION", u"LinearThrust", true, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_TURNRATE", u"AngularThrust", true, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_HYPERSPACESPEED", u"HyperspaceSpeed", true, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_HYPERSPACEEXITDISTANCE", u"GravityWellRangeForHyperspace", false, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_SHIPBUILDTIME", u"ShipBuildTime", false, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_TRADEINCOME", u"TradeIncome", true, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_REFINERYINCOME", u"RefineryIncome", true, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_MODULEBUILDTIME", u"PlanetModuleBuildTime", false, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_RESOURCEOUTPUT", u"PlanetResourceOutput", true, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_TAXRATE", u"PlanetTaxRate", true, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_RESOURCEEXTRACTIONRATE", u"ResourceExtractionRate", true, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_POPULATIONGROWTHRATE", u"PlanetPopulationGrowthRate", true, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_SHIELDMITIGATION", u"ShieldMitigation", true, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_HYPERSPACECHARGEUPRATE", u"HyperspaceChargeUpRate", true, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_PLANETUPGRADECOST", u"PlanetUpgradeCost", false, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_PLANETUPGRADEBUILDRATEADJUSTMENT", u"PlanetUpgradeBuildRateAdjustment", true, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_PROPAGATEWEAPONDAMAGEPERC", u"PropagateWeaponDamagePerc", false, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_PLANETMAXPOPULATION", u"PlanetMaxPopulation", true, true},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_CULTURESPREADRATEFOROWNER", u"CultureSpreadRateForOwner", true, true},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_UNDERCONSTRUCTIONRATE", u"UnderConstructionRate", true, true},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_ANTIMATTERRESTORERATE", u"AntimatterRestoreRate", true, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_ANTIMATTERRESTORATION", u"AntimatterRestoration", true, false},
    {u"IDS_INFOCARD_BUFFADJUSTMENT_ENEMYCULTURESPREAD", u"EnemyCultureSpread", false, false},
};

// 3.0 printed in the formats of the value lines.
std::u16string Three(int format) {
    // The texts are written out by hand instead of being produced by the game's formatter, so a
    // change in that formatter makes the tests fail. Percent formats multiply by 100, which turns
    // 3.0 into 300.
    switch (format) {
        case 2: return u"3";
        case 3: return u"3.0";
        case 4: return u"3.00";
        case 6: return u"300%";
        case 8: return u"300.0%";
    }
    // A format code missing from the switch fails the test, and the empty text returned keeps the
    // function going without matching a real value line.
    ADD_FAILURE() << "format " << format;
    return u"";
}

// Works for both row types that carry a row number. It returns a pointer into the static table, so
// the result stays valid for the whole run and must not be freed.
template <class Row>
const Row* FindRow(const Row* begin, const Row* end, int row) {
    // A plain scan over the half-open range from begin to end; the tables are small and their
    // order is not relied on.
    for (const Row* r = begin; r != end; ++r) {
        if (r->row == row) return r;
    }
    // The failure is recorded without stopping the test, and the caller receives a null pointer.
    ADD_FAILURE() << "row " << row;
    return nullptr;
}

// Supplies the strings, the frigate definition and the helpers shared by the tests. Labels are
// registered so that they read as their own ids, which lets the tests compare painted text with
// the table entries directly.
class BuffDescriptionRows : public EntityCardFixture {
protected:
    // Registers the definition under the name that the proxy-sensor test later passes to Make().
    void AddDefinitions() override { game.AddSampleDefinition("FrigateRows", "Frigate.entity"); }
    std::vector<std::pair<std::string, std::string>> ExtraStrings() override {
        // The first entry lays out a value line: the label, an equals sign, then three value slots
        // divided by bars. Line() must mirror this layout. The condition strings each have
        // distinct wording, so a mix-up between two conditions changes the painted text.
        // IDS_BUFF_MARK gives the buff named in a condition a readable name.
        std::vector<std::pair<std::string, std::string>> strings = {
            {"IDS_INFOCARD_STRINGINFO_BUFFVALUES", "*VALUE0*=*VALUE1*|*VALUE2*|*VALUE3*"},
            {"IDS_INFOCARD_BUFFBOOL_DETECTINCOMINGHYPERSPACINGENTITIES", "IDS_INFOCARD_BUFFBOOL_DETECTINCOMINGHYPERSPACINGENTITIES"},
            {"IDS_INFOCARD_STRINGINFO_BUFFPROXYSENSOR", "IDS_INFOCARD_STRINGINFO_BUFFPROXYSENSOR"},
            {"IDS_INFOCARD_BUFFCONDITION_IFTARGETHASBUFF", "TargetHas(*VALUE0*)"},
            {"IDS_INFOCARD_BUFFCONDITION_IFTARGETDOESNOTHAVEBUFF", "TargetLacks(*VALUE0*)"},
            {"IDS_INFOCARD_BUFFCONDITION_IFSPAWNERHASBUFF", "SpawnerHas(*VALUE0*)"},
            {"IDS_INFOCARD_BUFFCONDITION_IFSPAWNERDOESNOTHAVEBUFF", "SpawnerLacks(*VALUE0*)"},
            {"IDS_INFOCARD_BUFFCONDITION_IFOWNERHASHULLLESSTHANPERC", "HullBelow(*VALUE0*)"},
            {"IDS_INFOCARD_BUFFCONDITION_IFOWNERHASDESTABILIZATIONPROTECTION", "Protected"},
            {"IDS_INFOCARD_BUFFCONDITION_IFOWNERDOESNOTHAVEHASDESTABILIZATIONPROTECTION", "Unprotected"},
            {"IDS_BUFF_MARK", "Mark"},
        };
        // Every label reads as its own identifier.
        auto add = [&strings](const char16_t* id) {
            // The tables hold UTF-16 literals while the string list holds UTF-8 pairs, so the id
            // is converted before it is compared or stored.
            const std::string text = StringConvert::ToUtf8(id);
            // Skips an id that is already in the list. This is needed because several tables
            // repeat labels, for instance rows 49 and 64 of kInstantRows, and each key should be
            // registered once.
            for (const auto& existing : strings) {
                if (existing.first == text) return;
            }
            strings.push_back({text, text});
        };
        // Walks all five tables, so a row added to any of them gets its string without further
        // work here.
        for (const BoolRow& r : kBoolRows) add(r.id);
        for (const OverTimeRow& r : kOverTimeRows) add(r.id);
        for (const InstantRow& r : kInstantRows) add(r.id);
        for (const AdditiveRow& r : kAdditiveRows) add(r.id);
        for (const ScalarRow& r : kScalarRows) add(r.id);
        return strings;
    }
    // Paints a whole description for a definition, an entity or either one alone, and returns what
    // the passes recorded. The second callback builds the description from the paint context it is
    // handed, and the first one paints it. If painted is given, it receives the result of Paint();
    // should Paint() run more than once, the last result stays.
    CardPasses Describe(const IBuffDef* def, Entity* entity, bool* painted = nullptr) {
        return Run<BuffDescription>(
            [painted](BuffDescription& description) {
                const bool any = description.Paint();
                if (painted != nullptr) *painted = any;
            },
            [=](InfoCardPaintContext* paint) {
                BuffDescription description;
                description.paintContext = paint;
                description.alpha = paint->alpha;
                description.entity = entity;
                description.buffDef = def;
                // With a definition the first level is described. Without one there is no level to
                // read, which is marked by -1.
                description.level = def != nullptr ? 0 : -1;
                // No next level is set, so a value line shows the current value only and its last
                // two slots stay empty, as Line() expects.
                description.nextLevel = -1;
                return description;
            });
    }
    // The value line of one current value.
    static std::u16string Line(const char16_t* id, const std::u16string& value) {
        // Fills the layout registered in ExtraStrings with one value: id "X" and value "3.0" give
        // "X=3.0||". The two closing bars belong to the empty second and third slots.
        return std::u16string(id) + u"=" + value + u"||";
    }
    // Returns a reference into g_HUDColor, read at the time of the call, so the tests follow the
    // configured palette instead of fixed colour numbers.
    const Color& Colour(bool positive) const { return positive ? g_HUDColor->positive : g_HUDColor->negative; }
};

TEST_F(BuffDescriptionRows, EveryImposedStateIsOneLineInItsOwnColour) {
    for (const BoolRow& r : kBoolRows) {
        // A new definition for each row keeps the states apart, so exactly one line can be
        // expected.
        IBuffDef def;
        def.entityBoolModifiers.Add(ByName<BuffEntityBoolModifierType>(r.modifier));
        bool painted = false;
        const CardPasses passes = Describe(&def, nullptr, &painted);
        const std::u16string id(r.id);
        // Stops the test on a mismatch, because the next check reads rows[0] and would be out of
        // range if nothing had been painted.
        ASSERT_EQ(passes.Texts(), (std::vector<std::u16string>{id})) << StringConvert::ToUtf8(r.modifier);
        EXPECT_TRUE(SameColour(passes.rows[0].ColourOf(id), Colour(r.positive))) << StringConvert::ToUtf8(r.modifier);
        EXPECT_TRUE(painted);
        EXPECT_EQ(passes.paintedHeight, 16 + kGap) << "one gap closes the block";
        // The height measured must equal the height painted, otherwise the space reserved for the
        // block would not fit its content.
        EXPECT_EQ(passes.measuredHeight, passes.paintedHeight);
    }
    // Detecting incoming jumps opens the next block, in "positive".
    IBuffDef def;
    // Added before Boarded on purpose: the expected order below puts Boarded first, which shows
    // that the blocks fix the order of lines, not the order of insertion.
    def.entityBoolModifiers.Add(BuffEntityBoolModifierType::DetectIncomingHyperspacingEntities);
    def.entityBoolModifiers.Add(BuffEntityBoolModifierType::Boarded);
    const CardPasses passes = Describe(&def, nullptr);
    ASSERT_EQ(passes.Texts(), (std::vector<std::u16string>{u"IDS_INFOCARD_BUFFBOOL_BOARDED",
                                                          u"IDS_INFOCARD_BUFFBOOL_DETECTINCOMINGHYPERSPACINGENTITIES"}));
    EXPECT_TRUE(SameColour(passes.rows[1].ColourOf(u"IDS_INFOCARD_BUFFBOOL_DETECTINCOMINGHYPERSPACINGENTITIES"),
                           g_HUDColor->positive));
    EXPECT_EQ(passes.paintedHeight, 16 + kGap + 16 + kGap) << "a gap below each block";
}

TEST_F(BuffDescriptionRows, EveryRateOverTimeHasItsFormatAndColour) {
    // Names an action and the numbers of the lines it should paint, in order; one action can paint
    // more than one line.
    struct Case {
        const char16_t* action;
        std::vector<int> rows;
    };
    // DrainAntiMatterAndDoDamage is expected to show only the damage line, row 36, the same as
    // DoDamage. DoPercOfMaxDamageToPlanet is the one case with two lines, the damage share
    // followed by the population share.
    const Case cases[] = {
        {u"DoDamageToTarget", {26}},
        {u"RestoreAntiMatter", {27}},
        {u"RestoreShields", {28}},
        {u"RestoreHull", {29}},
        {u"RestoreAllegiance", {30}},
        {u"RestorePlanetHealth", {31}},
        {u"EarnCredits", {32}},
        {u"EarnResources", {33}},
        {u"DoDamageToPlanet", {34}},
        {u"DrainAntiMatter", {35}},
        {u"DoDamage", {36}},
        {u"DrainAntiMatterAndDoDamage", {36}},
        {u"DoPercOfMaxDamageToPlanet", {37, 38}},
        {u"StealPopulationFromAdjacentPlanets", {39}},
    };
    for (const Case& c : cases) {
        BuffOverTimeAction action;
        action.buffOverTimeActionType = ByName<BuffOverTimeActionType>(c.action);
        // Every rate is filled, not just the one the action uses, so the action type alone has to
        // decide which lines appear. A line for a rate that does not belong to the action would
        // break the comparison.
        for (BuffLevelFloatTable* table :
             {&action.earnRate, &action.damageRate, &action.populationKillRate, &action.drainAntiMatterRate,
              &action.antiMatterRestoreRate, &action.shieldRestoreRate, &action.hullRestoreRate,
              &action.allegianceRestoreRate, &action.planetHealthRestoreRate, &action.populationPercStealRate}) {
            table->SetAll(3.0f);
        }
        IBuffDef def;
        def.overTimeActions.Add(action);
        const CardPasses passes = Describe(&def, nullptr);
        std::vector<std::u16string> expected;
        // Builds the full expected list in order. For row 37 the format code 6 gives "300%", so
        // the line reads "IDS_INFOCARD_BUFFOVERTIME_DAMAGERATEPERCTOPLANET=300%||".
        for (int row : c.rows) {
            const OverTimeRow* r = FindRow(std::begin(kOverTimeRows), std::end(kOverTimeRows), row);
            expected.push_back(Line(r->id, Three(r->format)));
        }
        // Comparing the whole list also fixes the number of lines, so the loop after it can index
        // passes.rows by the same positions as c.rows.
        ASSERT_EQ(passes.Texts(), expected) << StringConvert::ToUtf8(c.action);
        for (size_t i = 0; i < c.rows.size(); ++i) {
            const OverTimeRow* r = FindRow(std::begin(kOverTimeRows), std::end(kOverTimeRows), c.rows[i]);
            // Looks up the colour of the value text only, since the label is not what carries the
            // good or bad colour here.
            EXPECT_TRUE(SameColour(passes.rows[i].ColourOf(Three(r->format)), Colour(r->positive))) << r->row;
        }
    }
}

TEST_F(BuffDescriptionRows, EveryInstantAmountHasItsFormatAndColour) {
    // Besides the action, the resource and the scalar type can decide which line is shown. Their
    // defaults let the other cases name just an action and a row.
    struct Case {
        const char16_t* action;
        int row;
        Resource::Enum resource = Resource::Invalid;
        BuffAmountScalarType::Enum scalar = BuffAmountScalarType::Flat;
    };
    // GiveResourceToPlayer appears four times because its label depends on the other two fields:
    // credits give row 54 when flat and row 55 per ship slot, metal gives row 56 and crystal row
    // 57. The flat credits case shares row 54 with GiveCreditsToPlayer, and both per-hull damage
    // actions share row 42.
    const Case cases[] = {
        {u"DoAllegianceChangeToPlanet", 40},
        {u"DoDamage", 41},
        {u"DoDamagePerFirstSpawnerHull", 42},
        {u"DoDamagePerLastSpawnerHull", 42},
        {u"DoDamagePerLastSpawnerPopulation", 43},
        {u"DoDamagePerEntityInRadius", 44},
        {u"RestoreHullPoints", 47},
        {u"RestoreAntiMatter", 48},
        {u"RemoveAntiMatter", 49},
        {u"StealAntiMatterForFirstSpawner", 50},
        {u"RestoreShieldPoints", 51},
        {u"SpawnResourceExtractors", 52},
        {u"RetaliateBounty", 53},
        {u"GiveCreditsToPlayer", 54},
        {u"GiveResourceToPlayer", 54, Resource::Credits, BuffAmountScalarType::Flat},
        {u"GiveResourceToPlayer", 55, Resource::Credits, BuffAmountScalarType::PerOwnerShipSlot},
        {u"GiveResourceToPlayer", 56, Resource::Metal},
        {u"GiveResourceToPlayer", 57, Resource::Crystal},
        {u"ApplyRelationshipModifierToOwnerOfPlanetInCurrentGravityWell", 58},
        {u"RetaliateDamage", 61},
        {u"ConvertDamageToAntiMatter", 62},
        {u"DoDamagePercOfCurrentHull", 63},
        {u"RemoveAntiMatterPerc", 64},
        {u"RestoreHullPointsPerc", 65},
        {u"RestoreShieldPointsPerc", 66},
        {u"RestoreAntiMatterPerc", 67},
        {u"DoScuttle", 68},
        {u"RestoreHullPointsPercOfFirstSpawnerMaxHull", 69},
    };
    for (const Case& c : cases) {
        BuffInstantAction action;
        action.buffInstantActionType = ByName<BuffInstantActionType>(c.action);
        action.resourceType = c.resource;
        action.resourceAmountScalarType = c.scalar;
        // As with the rates, every amount is set, so only the action type and its resource fields
        // select the line.
        for (BuffLevelFloatTable* table :
             {&action.spawnCount, &action.damage, &action.damageRetaliationPerc, &action.antiMatterFromDamagePerc,
              &action.credits, &action.relationshipIncrease, &action.antiMatter, &action.hull, &action.shields,
              &action.resourceAmount, &action.scuttleRefundPercentage}) {
            table->SetAll(3.0f);
        }
        IBuffDef def;
        def.instantActions.Add(action);
        const CardPasses passes = Describe(&def, nullptr);
        const InstantRow* r = FindRow(std::begin(kInstantRows), std::end(kInstantRows), c.row);
        // Ends the test before r is dereferenced if the row number is not in the table.
        ASSERT_NE(r, nullptr);
        ASSERT_EQ(passes.Texts(), (std::vector<std::u16string>{Line(r->id, Three(r->format))}))
            << StringConvert::ToUtf8(c.action) << " row " << c.row;
        EXPECT_TRUE(SameColour(passes.rows[0].ColourOf(Three(r->format)), Colour(r->positive))) << c.row;
    }
}

TEST_F(BuffDescriptionRows, AdditiveModifiersAreColouredBySign) {
    for (const AdditiveRow& r : kAdditiveRows) {
        // Runs each modifier with both signs, which are expected to give the same layout and
        // opposite colours.
        for (float value : {3.0f, -3.0f}) {
            BuffEntityModifier modifier;
            modifier.buffEntityModifierType = ByName<BuffEntityModifierType>(r.modifier);
            modifier.value.SetAll(value);
            IBuffDef def;
            def.entityModifiers.Add(modifier);
            const CardPasses passes = Describe(&def, nullptr);
            // An additive value keeps its minus sign, unlike the scalar modifiers, which show a
            // magnitude.
            const std::u16string shown = value > 0.0f ? u"3" : u"-3";
            ASSERT_EQ(passes.Texts(), (std::vector<std::u16string>{Line(r.id, shown)})) << StringConvert::ToUtf8(r.modifier);
            EXPECT_TRUE(SameColour(passes.rows[0].ColourOf(shown), Colour(value > 0.0f)))
                << StringConvert::ToUtf8(r.modifier) << " " << value;
        }
    }
}

TEST_F(BuffDescriptionRows, ScalarModifiersShowTheHelpingShareFirstEachAsAMagnitude) {
    for (const ScalarRow& r : kScalarRows) {
        // The text expected for a change of 3.0, limited to 100% for the rows that clamp.
        const std::u16string share = r.clampToOne ? u"100%" : u"300%";
        const std::u16string small = u"50%";
        for (float value : {3.0f, -3.0f}) {
            BuffEntityModifier modifier;
            modifier.buffEntityModifierType = ByName<BuffEntityModifierType>(r.modifier);
            modifier.value.SetAll(value);
            IBuffDef def;
            def.entityModifiers.Add(modifier);
            const CardPasses passes = Describe(&def, nullptr);
            // The cut of -3.0 reads the same as the raise, with no minus sign; only the colour
            // tells the two apart.
            const std::u16string shown = value > 0.0f ? share : (r.clampToOne ? u"100%" : u"300%");
            ASSERT_EQ(passes.Texts(), (std::vector<std::u16string>{Line(r.id, shown)})) << StringConvert::ToUtf8(r.modifier);
            // A change helps when its direction matches the good one. For WeaponCooldown at -3.0
            // the left side is false and increaseIsGood is false, so they are equal and the line
            // is positive. At 3.0 the same modifier gives true against false, hence negative.
            const bool helps = (value > 0.0f) == r.increaseIsGood;
            EXPECT_TRUE(SameColour(passes.rows[0].ColourOf(shown), Colour(helps)))
                << StringConvert::ToUtf8(r.modifier) << " " << value;
        }
        // A raise and a cut together: two lines under one label, the share that helps first.
        BuffEntityModifier up;
        up.buffEntityModifierType = ByName<BuffEntityModifierType>(r.modifier);
        up.value.SetAll(3.0f);
        // Copying keeps the modifier type, so both entries fall under one label; only the value is
        // replaced afterwards.
        BuffEntityModifier down = up;
        down.value.SetAll(-0.5f);
        IBuffDef def;
        def.entityModifiers.Add(up);
        def.entityModifiers.Add(down);
        const CardPasses passes = Describe(&def, nullptr);
        // The two modifiers are not added up: 3.0 and -0.5 must stay "300%" and "50%", not become
        // 250%. The raise is always added to the definition first, so rows with increaseIsGood
        // false also prove that the lines are sorted by benefit. WeaponRange lists 300% then 50%,
        // WeaponCooldown 50% then 300%.
        const std::vector<std::u16string> expected =
            r.increaseIsGood ? std::vector<std::u16string>{Line(r.id, share), Line(r.id, small)}
                             : std::vector<std::u16string>{Line(r.id, small), Line(r.id, share)};
        ASSERT_EQ(passes.Texts(), expected) << StringConvert::ToUtf8(r.modifier);
        // Since the helping share comes first, the first line is positive and the second negative
        // whichever way the modifier points.
        EXPECT_TRUE(SameColour(passes.rows[0].ColourOf(r.increaseIsGood ? share : small), g_HUDColor->positive));
        EXPECT_TRUE(SameColour(passes.rows[1].ColourOf(r.increaseIsGood ? small : share), g_HUDColor->negative));
    }
}

TEST_F(BuffDescriptionRows, EachConditionNamesWhatItWaitsForInPositive) {
    struct Case {
        InstantActionConditionType::Enum condition;
        std::u16string text;  // empty: no line
        // The part of the line whose colour is checked: the inserted buff name or percentage, or
        // the whole text where the string has no slot.
        std::u16string value;
    };
    // The buff's owner is worded as the target, so IfOwnerHasBuff is expected as "TargetHas". The
    // last case has a condition but no line of its own.
    const Case cases[] = {
        {InstantActionConditionType::IfOwnerHasBuff, u"TargetHas(Mark)", u"Mark"},
        {InstantActionConditionType::IfOwnerDoesNotHaveBuff, u"TargetLacks(Mark)", u"Mark"},
        {InstantActionConditionType::IfFirstSpawnerHasBuff, u"SpawnerHas(Mark)", u"Mark"},
        {InstantActionConditionType::IfFirstSpawnerDoesNotHaveBuff, u"SpawnerLacks(Mark)", u"Mark"},
        {InstantActionConditionType::IfOwnerHasHullLessThanPerc, u"HullBelow(35%)", u"35%"},
        {InstantActionConditionType::IfOwnerHasDestabilizationProtection, u"Protected", u"Protected"},
        {InstantActionConditionType::IfOwnerDoesNotHaveDestabilizationProtection, u"Unprotected", u"Unprotected"},
        {InstantActionConditionType::IfOwnerIsAboutToDie, u"", u""},
    };
    for (const Case& c : cases) {
        BuffInstantAction action;
        action.instantActionTriggerType = InstantActionTriggerType::OnCondition;
        action.instantActionConditionType = c.condition;
        // Set for every case, including those that do not name a buff, so the condition type must
        // decide whether it is shown. The fixture's strings turn this id into "Mark".
        action.conditionBuffShortName = u"IDS_BUFF_MARK";
        // Level 2 is given a value different from the rest, and the description below is set to
        // level 2. "35%" therefore proves that the current level is read; any other level would
        // print "10%".
        action.conditionAmount.SetAll(0.1f);
        action.conditionAmount.SetValue(2, 0.35f);
        // Calls PaintCondition directly instead of going through Describe(), so no definition is
        // needed and the height covers the condition line alone.
        const CardPasses passes = Run<BuffDescription>(
            [&action](BuffDescription& description) { description.PaintCondition(action); },
            [](InfoCardPaintContext* paint) {
                BuffDescription description;
                description.paintContext = paint;
                description.alpha = paint->alpha;
                description.level = 2;
                return description;
            });
        if (c.text.empty()) {
            EXPECT_TRUE(passes.rows.empty()) << static_cast<int>(c.condition);
            // There is no row to examine in this case, so the text and colour checks are skipped.
            continue;
        }
        ASSERT_EQ(passes.Texts(), (std::vector<std::u16string>{c.text})) << static_cast<int>(c.condition);
        EXPECT_TRUE(SameColour(passes.rows[0].ColourOf(c.value), g_HUDColor->positive)) << static_cast<int>(c.condition);
        // A condition line takes just its 16 units of height. The closing gap seen in the other
        // tests is not added by PaintCondition.
        EXPECT_EQ(passes.paintedHeight, 16) << "no gap";
    }
}

TEST_F(BuffDescriptionRows, AnEntityOnlyOnAProxySensorListShowsThatLineAndAGap) {
    Entity* frigate = Make("FrigateRows", 1);
    ASSERT_NE(frigate, nullptr);
    IBuffContainer* container = frigate->GetIBuffContainerPtr();
    ASSERT_NE(container, nullptr);
    // Starts as true so that the false expected below can only come from Paint() having reported
    // that nothing was painted.
    bool painted = true;
    // With neither a definition nor a sensing player, the description must stay empty; this is the
    // baseline for the second half of the test.
    CardPasses passes = Describe(nullptr, frigate, &painted);
    EXPECT_FALSE(painted);
    EXPECT_TRUE(passes.rows.empty());

    Entity* active = g_Game->GetPlayerSystem()->GetActivePlayer();
    ASSERT_NE(active, nullptr);
    // The list a proxy-sensor buff keeps for the players it reports to.
    auto& sensing = const_cast<IBuffContainer::EntityList&>(container->GetProxySensorPlayers());
    // The active player is used because the card is shown from that player's point of view.
    sensing.PushBack(active);
    passes = Describe(nullptr, frigate, &painted);
    EXPECT_TRUE(painted);
    ASSERT_EQ(passes.Texts(), (std::vector<std::u16string>{u"IDS_INFOCARD_STRINGINFO_BUFFPROXYSENSOR"}));
    EXPECT_TRUE(SameColour(passes.rows[0].ColourOf(u"IDS_INFOCARD_STRINGINFO_BUFFPROXYSENSOR"), g_HUDColor->positive));
    EXPECT_EQ(passes.paintedHeight, 16 + kGap);
    // The list belongs to the frigate's container, so the pointer added by the test is removed
    // again before the fixture is torn down.
    sensing.Clear();
}

}  // namespace
}  // namespace Zorv::Testing
