// The instant action record: its keys kind by kind, trigger by trigger and condition by
// condition, the weapon-effect block, the version gate, angles and the checks after reading.
#include <gtest/gtest.h>

#include <string>

#include "game/entity/support/buffs/buff_instant_action.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::ReadRecordFromText;
using Testing::RecordRoundTrips;
using Testing::ReportRecorder;
using Testing::TextOf;

// The kind's name is converted to UTF-8 so that it can be streamed into a failure message; a bare
// number would be hard to trace to a kind.
std::string KindName(int kind) { return StringConvert::ToUtf8(BuffInstantActionType::ToString(kind)); }

// Gives each level a different value, so swapped or repeated levels show up. A base of 0.25 yields
// 0.25, 1.25, 2.25 and 3.25 for levels 0 to 3.
void SetTable(BuffLevelFloatTable& table, float base) {
    for (int i = 0; i < BuffLevelFloatTable::kLevelCount; ++i) table.values[i] = base + static_cast<float>(i);
}

// A record whose every member holds a value of its own, so that a key written from the wrong
// member or read into the wrong one shows in the round trip.
BuffInstantAction FullRecord(int kind, int trigger, int condition) {
    BuffInstantAction a;
    // The three selectors come in as plain ints so that tests can loop over them and also pass -1,
    // which stands for no condition.
    a.buffInstantActionType = static_cast<BuffInstantActionType::Enum>(kind);
    a.instantActionTriggerType = static_cast<InstantActionTriggerType::Enum>(trigger);
    a.instantActionConditionType = static_cast<InstantActionConditionType::Enum>(condition);
    a.delayTime = 1.5f;
    // Two entries in a fixed order, so a list that loses, repeats or reorders its elements is
    // noticed.
    a.weaponClassesForWeaponPassive.Add(WeaponClassType::ION);
    a.weaponClassesForWeaponPassive.Add(WeaponClassType::FLAK);
    SetTable(a.buffApplyChance, 0.25f);
    // One ownership "Player" together with a linking constraint is exactly what the check for
    // linked targets accepts; the tests of that check spoil one or the other.
    a.targetFilter.ownerships.Add(TargetOwnership::Player);
    a.targetFilter.objects.Add(TargetObject::Frigate);
    a.targetFilter.constraints.Add(TargetConstraint::LinkedSquad);
    a.buffType.SetName(u"BuffApplied");
    a.conditionBuffType.SetName(u"BuffCondition");
    a.conditionBuffShortName = u"IDS_SHORT";
    SetTable(a.conditionAmount, 2.0f);
    a.entityTypeToCreate.SetName(u"EntityCreated");
    a.weaponBank = WeaponBank::LEFT;
    a.matchOwnerDamageState = true;
    SetTable(a.spawnCount, 3.0f);
    SetTable(a.damage, 4.0f);
    SetTable(a.damageRetaliationPerc, 5.0f);
    // The bases are whole numbers or simple binary fractions, which come through the six decimals
    // of the text form unchanged. A new member should get a base of its own that does the same.
    SetTable(a.antiMatterFromDamagePerc, 6.0f);
    SetTable(a.populationAmount, 7.0f);
    a.populationAmountScalarType = BuffAmountScalarType::PerOwnerShipSlot;
    SetTable(a.credits, 8.0f);
    a.resourceType = Resource::Metal;
    SetTable(a.relationshipIncrease, 9.0f);
    a.damageAffectType = DamageAffectType::AFFECTS_ONLY_SHIELDS;
    a.damageType = DamageType::PHYSICAL;
    a.isDamageShared = true;
    SetTable(a.antiMatter, 10.0f);
    SetTable(a.hull, 11.0f);
    SetTable(a.shields, 12.0f);
    SetTable(a.range, 13.0f);
    a.effectInfo.effectAttachInfo = BuffEffectAttachInfo(BuffEffectAttachType::Aura);
    a.effectInfo.smallEffectName.SetName(u"Small");
    a.effectInfo.soundID.SetName(u"SOUND_EFFECT");
    a.travelTime = 2.5f;
    a.travelSpeed = 300.0f;
    a.impulse = 40.0f;
    a.force = 50.0f;
    a.abilityIndex = 2.0f;
    SetTable(a.abilityLevel, 14.0f);
    a.teleportDistance = 60.0f;
    a.minRandomAngularSpeed = 0.5f;
    a.maxRandomAngularSpeed = 0.75f;
    a.minRandomLinearSpeed = 10.0f;
    a.maxRandomLinearSpeed = 20.0f;
    a.angleVariance = 90.0f * kDegreesToRadians;  // an angle that survives the conversions
    SetTable(a.coneAngle, 15.0f);
    SetTable(a.expiryTime, 16.0f);
    SetTable(a.numFighters, 17.0f);
    a.spawnSoundID.SetName(u"SOUND_SPAWN");
    a.debrisCleanupSounds.Add(SoundID(u"SOUND_DEBRIS"));
    SetTable(a.maxTargetCount, 18.0f);
    SetTable(a.resourceAmount, 19.0f);
    a.resourceAmountScalarType = BuffAmountScalarType::PerOwnerPlanetPopulation;
    a.resourceToSteal = Resource::Crystal;
    SetTable(a.scuttleRefundPercentage, 20.0f);
    // The flag has to be set, or the weapon-effect members below would not be written and the
    // round trip would say nothing about them.
    a.hasWeaponEffects = true;
    a.weaponEffectAttachInfo = BuffEffectAttachInfo(BuffEffectAttachType::Ability, 3);
    a.targetCentricEffectPointSpawnInfo.spawnType = TargetCentricEffectPointSpawnInfo::SpawnType::RandomFromUp;
    a.targetCentricEffectPointSpawnInfo.minRadius = 5.0f;
    a.targetCentricEffectPointSpawnInfo.maxRadius = 6.0f;
    a.targetCentricEffectPointSpawnInfo.angleVariance = 90.0f * kDegreesToRadians;
    // Hull hits go together with an impact on the mesh; with another offset type the check after
    // reading reports an error.
    a.weaponEffectImpactOffsetType = ImpactOffsetType::RandomMesh;
    a.canWeaponEffectHitHull = true;
    // A projectile satisfies the kinds that travel to their target but breaks the rule that a
    // persistent beam needs a beam weapon. The table of checks uses that for its row without an
    // adjustment.
    a.weaponEffectsDef.weaponType = WeaponType::Projectile;
    a.weaponEffectsDef.burstCount = 2;
    a.weaponEffectsDef.projectileTravelEffectName.SetName(u"Travel");
    SpawnShipsWithInternalFleetPoints level0;
    level0.minFleetPoints = 1.0f;
    level0.maxFleetPoints = 2.0f;
    SpawnShipsRandomEntity random;
    random.type.SetName(u"FrigateRandom");
    random.weight = 3;
    level0.randomShips.Add(random);
    // One filled level and one default level, so that the nested list is tried with differing
    // contents.
    a.spawnShips.Add(level0);
    a.spawnShips.Add(SpawnShipsWithInternalFleetPoints());
    a.spawnShipsArrivalDelayTime = 7.0f;
    a.spawnShipsHyperspaceSpawnType = HyperspaceSpawnType::Outlaws;
    // This member defaults to true and the two hull percentages to 1. Setting them to something
    // else makes a key that was never read show as a difference.
    a.shouldAdoptFirstSpawnersMinorFactionState = false;
    a.spawnShipsMinStartingHullPerc = 0.25f;
    a.spawnShipsMaxStartingHullPerc = 0.5f;
    a.effectStaggerDelay = 0.125f;
    a.numEffects = 4;
    a.toggleStateOnNameStringID = u"IDS_ON_NAME";
    a.toggleStateOnDescStringID = u"IDS_ON_DESC";
    a.weaponEffectOriginType = WeaponEffectOriginType::Targetter;
    a.isPermanent = true;
    a.failIfNotEnoughShipSlots = true;
    a.experiencePercentageToAward = 0.75f;
    a.connectionDistance = 2;
    return a;
}

// Since the record is full, a kind that writes a key it does not read back, or reads it into
// another member, fails here. The loop runs up to Count, so a newly added kind is covered without
// a change.
TEST(BuffInstantActionTest, EveryKindReadsWhatItWritesInBothForms) {
    ReportRecorder reports;  // some combinations are reported by the checks after reading
    for (int kind = 0; kind < BuffInstantActionType::Count; ++kind) {
        BuffInstantAction action = FullRecord(kind, InstantActionTriggerType::AlwaysPerform, -1);
        EXPECT_TRUE(RecordRoundTrips(action)) << KindName(kind);
    }
    // The origin decides which of two blocks is written, and FullRecord picks Targetter, so the
    // Target branch needs a pass of its own.
    for (int origin : {WeaponEffectOriginType::Targetter, WeaponEffectOriginType::Target}) {
        BuffInstantAction action = FullRecord(BuffInstantActionType::PlayPersistantBeamEffect,
                                              InstantActionTriggerType::OnAbilityUsed, -1);
        action.weaponEffectOriginType = static_cast<WeaponEffectOriginType::Enum>(origin);
        EXPECT_TRUE(RecordRoundTrips(action)) << origin;
    }
}

TEST(BuffInstantActionTest, EveryTriggerAndConditionReadsWhatItWrites) {
    ReportRecorder reports;
    for (int trigger = 0; trigger < InstantActionTriggerType::Count; ++trigger) {
        // MakeDead has no keys of its own, which leaves the trigger's keys as the part under test.
        // The condition 0 matters for OnCondition, the trigger that also stores a condition.
        BuffInstantAction action = FullRecord(BuffInstantActionType::MakeDead, trigger, 0);
        EXPECT_TRUE(RecordRoundTrips(action)) << trigger;
    }
    // The loop starts at -1, so a record without a valid condition has to survive the round trip
    // too.
    for (int condition = -1; condition < InstantActionConditionType::Count; ++condition) {
        BuffInstantAction action =
            FullRecord(BuffInstantActionType::MakeDead, InstantActionTriggerType::OnCondition, condition);
        EXPECT_TRUE(RecordRoundTrips(action)) << condition;
    }
}

TEST(BuffInstantActionTest, AKindWithoutKeysIsTwoKeysLong) {
    BuffInstantAction action = FullRecord(BuffInstantActionType::MakeDead, InstantActionTriggerType::AlwaysPerform, -1);
    // Although each member is filled, just the two selectors are written: keys follow from the
    // kind and the trigger, not from what the members hold. Other tests rely on this when they use
    // MakeDead to look at trigger keys alone.
    EXPECT_EQ(TextOf(action), "buffInstantActionType \"MakeDead\"\ninstantActionTriggerType \"AlwaysPerform\"\n");
}

TEST(BuffInstantActionTest, OnWeaponFiredStoresTheChanceAsPassiveWeaponEffectChance) {
    BuffInstantAction action = FullRecord(BuffInstantActionType::MakeDead, InstantActionTriggerType::OnWeaponFired, -1);
    const std::string text = TextOf(action);
    // The trigger's keys follow the two selectors. The class key is repeated once for each class
    // counted, and buffApplyChance, filled from base 0.25, appears under the name
    // passiveWeaponEffectChance.
    EXPECT_EQ(text,
              "buffInstantActionType \"MakeDead\"\ninstantActionTriggerType \"OnWeaponFired\"\n"
              "numWeaponClasses 2\nweaponClassForWeaponPassive \"ION\"\nweaponClassForWeaponPassive \"FLAK\"\n"
              "passiveWeaponEffectChance\n\tLevel:0 0.250000\n\tLevel:1 1.250000\n\tLevel:2 2.250000\n"
              "\tLevel:3 3.250000\n");
    BuffInstantAction none;
    // With a count of 0 the chance follows directly; the reader must not expect a class key in
    // between.
    ASSERT_TRUE(ReadRecordFromText(none,
                                   "buffInstantActionType \"MakeDead\"\ninstantActionTriggerType \"OnWeaponFired\"\n"
                                   "numWeaponClasses 0\npassiveWeaponEffectChance\n\tLevel:0 1.000000\n"
                                   "\tLevel:1 1.000000\n\tLevel:2 1.000000\n\tLevel:3 1.000000\n"));
    EXPECT_EQ(none.weaponClassesForWeaponPassive.Size(), 0);
    EXPECT_EQ(none.buffApplyChance.GetValue(2), 1.0f);
}

// The same key stands twice in the record, and position alone decides its meaning. The trigger's
// condition is read first and takes 0.25 as its amount; the kind then takes 0.5 as the hull to
// restore. Reading the kind's keys before the trigger's would swap the two values.
TEST(BuffInstantActionTest, HullPercFillsTheConditionAndTheActionInTurn) {
    const std::string body =
        "buffInstantActionType \"RestoreHullPointsPerc\"\ninstantActionTriggerType \"OnCondition\"\n"
        "instantActionConditionType \"IfOwnerHasHullLessThanPerc\"\n"
        "hullPerc\n\tLevel:0 0.250000\n\tLevel:1 0.250000\n\tLevel:2 0.250000\n\tLevel:3 0.250000\n"
        "hullPerc\n\tLevel:0 0.500000\n\tLevel:1 0.500000\n\tLevel:2 0.500000\n\tLevel:3 0.500000\n";
    BuffInstantAction action;
    ASSERT_TRUE(ReadRecordFromText(action, body));
    EXPECT_EQ(action.conditionAmount.GetValue(1), 0.25f);
    EXPECT_EQ(action.hull.GetValue(1), 0.5f);
    // Writing has to keep the same order, or the file would come back with condition and action
    // exchanged.
    EXPECT_EQ(TextOf(action), body);
}

TEST(BuffInstantActionTest, ColonizeAndRuinStoreTheirBuffUnderTheirOwnKeys) {
    // The buff is held in the shared buffType member, but this kind writes it under a key of its
    // own, after the launch block.
    BuffInstantAction colonize =
        FullRecord(BuffInstantActionType::ColonizePlanet, InstantActionTriggerType::AlwaysPerform, -1);
    const std::string text = TextOf(colonize);
    const size_t launch = text.find("entryVehicleLaunchInfo");
    const size_t after = text.find("afterColonizeBuffType \"BuffApplied\"");
    // Both keys must exist before their positions are compared, since npos is the largest size_t
    // and could make the order look right or wrong by accident.
    ASSERT_NE(launch, std::string::npos);
    ASSERT_NE(after, std::string::npos);
    EXPECT_LT(launch, after);
    // The value is delayTime, 1.5 in the full record, stored under this kind's own name for it.
    EXPECT_NE(text.find("delayUntilColonization 1.500000"), std::string::npos);

    BuffInstantAction ruin = FullRecord(BuffInstantActionType::RuinPlanet, InstantActionTriggerType::AlwaysPerform, -1);
    const std::string ruinText = TextOf(ruin);
    // Cuts out the last line. The text ends in a newline, so the search starts one character
    // before it, finds the newline that closes the previous line, and the line begins just after
    // that.
    EXPECT_EQ(ruinText.substr(ruinText.rfind('\n', ruinText.size() - 2) + 1), "afterRuinBuffType \"BuffApplied\"\n");
}

TEST(BuffInstantActionTest, OlderArchivesLackTheLastThreeSpawnShipKeys) {
    const std::string body =
        "buffInstantActionType \"SpawnShipsAtPlanet\"\ninstantActionTriggerType \"AlwaysPerform\"\n"
        "spawnShipsLevelCount 0\nspawnShipsArrivalDelayTime 5.000000\n"
        "spawnShipsHyperspaceSpawnType \"PirateRaid\"\n";
    // Both versions take the older path, in which the last three keys are not looked for.
    for (int version : {192, -1}) {
        ReportRecorder reports;
        BuffInstantAction action;
        ASSERT_TRUE(ReadRecordFromText(action, body, version)) << version;
        // The absent keys must go unreported, because for these versions their absence is normal.
        EXPECT_TRUE(reports.IsEmpty()) << version;
        EXPECT_EQ(action.spawnShips.Size(), 0);
        EXPECT_EQ(action.spawnShipsHyperspaceSpawnType, HyperspaceSpawnType::PirateRaid);
        // These three keep the values the record was constructed with, so the defaults decide how
        // older data behaves; changing a default changes that data's meaning.
        EXPECT_TRUE(action.shouldAdoptFirstSpawnersMinorFactionState);
        EXPECT_EQ(action.spawnShipsMinStartingHullPerc, 1.0f);
        EXPECT_EQ(action.spawnShipsMaxStartingHullPerc, 1.0f);
        // Writing is not tied to the version that was read: the record comes out with the three
        // keys added and their defaults spelled out.
        EXPECT_EQ(TextOf(action), body +
                                      "shouldAdoptFirstSpawnersMinorFactionState TRUE\n"
                                      "spawnShipsMinStartingHullPerc 1.000000\nspawnShipsMaxStartingHullPerc 1.000000\n");
    }
}

// Two kinds share the angleVariance member but treat it differently. The tilt kind converts its
// angleOffset key from degrees to radians and back, while the mine kind keeps the number exactly
// as it stands in the file.
TEST(BuffInstantActionTest, AngleOffsetIsDegreesInTheFileAndAngleVarianceIsAsRead) {
    BuffInstantAction tilt;
    ASSERT_TRUE(ReadRecordFromText(tilt, "buffInstantActionType \"TiltUpVectorInTargetDirection\"\n"
                                         "instantActionTriggerType \"AlwaysPerform\"\nangleOffset 90.000000\n"));
    // Exact equality holds because the same float product is formed on both sides; the looser
    // check that follows shows the size of the result, a quarter turn.
    EXPECT_EQ(tilt.angleVariance, 90.0f * 0.017453292f);
    EXPECT_NEAR(tilt.angleVariance, 1.5708f, 1e-4f);
    EXPECT_NE(TextOf(tilt).find("angleOffset 90.000000\n"), std::string::npos);

    BuffInstantAction mine;
    ASSERT_TRUE(ReadRecordFromText(
        mine, "buffInstantActionType \"CreateSpaceMine\"\ninstantActionTriggerType \"AlwaysPerform\"\n"
              "spaceMineType \"Mine\"\nnumMines\n\tLevel:0 1.000000\n\tLevel:1 1.000000\n\tLevel:2 1.000000\n"
              "\tLevel:3 1.000000\nimpulse 1.000000\nangleVariance 90.000000\nexpiryTime\n\tLevel:0 1.000000\n"
              "\tLevel:1 1.000000\n\tLevel:2 1.000000\n\tLevel:3 1.000000\nspawnMineSoundID \"\"\n"));
    // Still 90 and not 1.5708. Code that uses the member has to know which kind filled it.
    EXPECT_EQ(mine.angleVariance, 90.0f);
}

// Unlike the mine's key of the same name, the one in this rule is converted: 30 degrees become
// about 0.5236 radians in memory and are written as 30 again.
TEST(BuffInstantActionTest, TheSpawnRuleAroundTheTargetHoldsItsAngleInRadians) {
    TargetCentricEffectPointSpawnInfo spawn;
    ASSERT_TRUE(ReadRecordFromText(spawn, "spawnType \"RandomFromUp\"\nminRadius 1.000000\nmaxRadius 2.000000\n"
                                          "angleVariance 30.000000\n"));
    EXPECT_NEAR(spawn.angleVariance, 0.5236f, 1e-4f);
    EXPECT_EQ(TextOf(spawn), "spawnType \"RandomFromUp\"\nminRadius 1.000000\nmaxRadius 2.000000\n"
                             "angleVariance 30.000000\n");
    // The angle is written for RandomFromUp but not for CompletelyRandom, although the member
    // still holds its value from the read.
    spawn.spawnType = TargetCentricEffectPointSpawnInfo::SpawnType::CompletelyRandom;
    EXPECT_EQ(TextOf(spawn), "spawnType \"CompletelyRandom\"\nminRadius 1.000000\nmaxRadius 2.000000\n");
}

TEST(BuffInstantActionTest, TheWeaponEffectBlockFollowsItsFlagAndOrigin) {
    BuffInstantAction action =
        FullRecord(BuffInstantActionType::PlayPersistantBeamEffect, InstantActionTriggerType::AlwaysPerform, -1);
    // With the flag off the block ends right after it, even though the effect members are filled.
    action.hasWeaponEffects = false;
    EXPECT_EQ(TextOf(action), "buffInstantActionType \"PlayPersistantBeamEffect\"\n"
                              "instantActionTriggerType \"AlwaysPerform\"\nhasWeaponEffects FALSE\n");
    action.hasWeaponEffects = true;
    // The two origins exclude each other: Targetter writes where the effect is attached, Target
    // writes how a point around the target is chosen. Both members stay filled throughout, so the
    // origin alone makes the difference.
    action.weaponEffectOriginType = WeaponEffectOriginType::Targetter;
    std::string text = TextOf(action);
    EXPECT_NE(text.find("weaponEffectAttachInfo"), std::string::npos);
    EXPECT_EQ(text.find("targetCentricEffectPointSpawnInfo"), std::string::npos);
    action.weaponEffectOriginType = WeaponEffectOriginType::Target;
    text = TextOf(action);
    EXPECT_EQ(text.find("weaponEffectAttachInfo"), std::string::npos);
    EXPECT_NE(text.find("targetCentricEffectPointSpawnInfo"), std::string::npos);
    EXPECT_NE(text.find("weaponEffectImpactOffsetType \"RandomMesh\""), std::string::npos);
}

// Unknown names do not make the read fail. The kind and the trigger both become Invalid and no
// further keys are expected, so the record ends after its second line.
TEST(BuffInstantActionTest, UnknownKindsTriggersAndConditionsReadNoKeysOfTheirOwn) {
    ReportRecorder reports;
    BuffInstantAction action;
    ASSERT_TRUE(ReadRecordFromText(action, "buffInstantActionType \"Teleport\"\ninstantActionTriggerType \"Always\"\n"));
    EXPECT_EQ(action.buffInstantActionType, BuffInstantActionType::Invalid);
    EXPECT_EQ(action.instantActionTriggerType, InstantActionTriggerType::Invalid);
    // One assert and one error for each of the two unknown names.
    EXPECT_EQ(reports.CountAsserts(u"false"), 2);
    EXPECT_EQ(reports.Errors().size(), 2u);

    // The reports of the first half have to go, or the check for an empty recorder below would
    // fail.
    reports.Clear();
    BuffInstantAction condition;
    ASSERT_TRUE(ReadRecordFromText(condition, "buffInstantActionType \"MakeDead\"\n"
                                              "instantActionTriggerType \"OnCondition\"\n"
                                              "instantActionConditionType \"IfOwnerIsAboutToDie\"\n"));
    // This condition is a known one that has no keys of its own, so ending right after its name is
    // correct and gives no report.
    EXPECT_TRUE(reports.IsEmpty());
    EXPECT_EQ(condition.instantActionConditionType, InstantActionConditionType::IfOwnerIsAboutToDie);
}

// The checks report a bad combination but neither reject the record nor correct it. A row spoils
// one rule and names the assert text that should follow.
TEST(BuffInstantActionTest, TheChecksAfterReadingReportAndKeepTheRecord) {
    struct Case {
        int kind;
        int trigger;
        // Null where the full record already breaks the rule through its kind, its trigger or its
        // projectile weapon.
        void (*adjust)(BuffInstantAction&);
        const char16_t* expected;
    };
    // The two linked rows break the filter from both sides, once by removing the linking
    // constraint and once by adding a second ownership beside Player. The travel kinds need weapon
    // effects, and the row without filter and range shows that a beam is refused for travel.
    const Case cases[] = {
        {BuffInstantActionType::ConvertDamageToAntiMatter, InstantActionTriggerType::OnChance, nullptr,
         u"instantActionTriggerType == InstantActionTriggerType::OnDamageTaken"},
        {BuffInstantActionType::RetaliateDamage, InstantActionTriggerType::AlwaysPerform, nullptr,
         u"instantActionTriggerType == InstantActionTriggerType::OnDamageTaken"},
        {BuffInstantActionType::ApplyBuffToTargetsLinked, InstantActionTriggerType::AlwaysPerform,
         [](BuffInstantAction& a) { a.targetFilter.constraints.Clear(); }, u"isFilterValid"},
        {BuffInstantActionType::ApplyBuffToTargetsLinked, InstantActionTriggerType::AlwaysPerform,
         [](BuffInstantAction& a) { a.targetFilter.ownerships.Add(TargetOwnership::Allied); }, u"isFilterValid"},
        {BuffInstantActionType::ApplyBuffToTargetWithTravel, InstantActionTriggerType::AlwaysPerform,
         [](BuffInstantAction& a) { a.hasWeaponEffects = false; }, u"hasWeaponEffects"},
        {BuffInstantActionType::ApplyBuffToTargetWithTravelNoFilterNoRange, InstantActionTriggerType::AlwaysPerform,
         [](BuffInstantAction& a) { a.weaponEffectsDef.weaponType = WeaponType::Beam; },
         u"weaponEffectsDef.weaponType != WeaponType::Beam"},
        {BuffInstantActionType::PlayPersistantBeamEffect, InstantActionTriggerType::AlwaysPerform, nullptr,
         u"weaponEffectsDef.weaponType == WeaponType::Beam"},
        {BuffInstantActionType::ApplyBuffToTargetsInRadiusWithChainTravel, InstantActionTriggerType::AlwaysPerform,
         [](BuffInstantAction& a) { a.hasWeaponEffects = false; }, u"hasWeaponEffects"},
    };
    for (const Case& c : cases) {
        BuffInstantAction source = FullRecord(c.kind, c.trigger, -1);
        if (c.adjust) c.adjust(source);
        // The text is made before the recorder exists, so just the reports from reading are
        // counted.
        const std::string text = TextOf(source);
        ReportRecorder reports;
        BuffInstantAction read;
        ASSERT_TRUE(ReadRecordFromText(read, text));
        // Counts the one expected assert by its text; other reports from the same record do not
        // disturb the row.
        EXPECT_EQ(reports.CountAsserts(c.expected), 1) << KindName(c.kind);
        // Writing the record again gives the same text, which shows that the failed check left the
        // values alone.
        EXPECT_EQ(TextOf(read), text) << KindName(c.kind);
    }

    // The linked filter that passes: exactly "Player" and a linking constraint.
    BuffInstantAction linked =
        FullRecord(BuffInstantActionType::ApplyBuffToTargetsLinked, InstantActionTriggerType::AlwaysPerform, -1);
    // A new recorder, read with an unspoiled record: it guards against a check that reports each
    // linked filter, good or bad.
    ReportRecorder reports;
    BuffInstantAction read;
    ASSERT_TRUE(ReadRecordFromText(read, TextOf(linked)));
    EXPECT_EQ(reports.CountAsserts(u"isFilterValid"), 0);
}

TEST(BuffInstantActionTest, HittingHullOrShieldsOffTheMeshIsReported) {
    BuffInstantAction action =
        FullRecord(BuffInstantActionType::ApplyBuffToTargetWithTravel, InstantActionTriggerType::AlwaysPerform, -1);
    // The full record already allows hull hits, so moving the impact to the center is all it takes
    // to break the rule.
    action.weaponEffectImpactOffsetType = ImpactOffsetType::Center;
    const std::string text = TextOf(action);
    ReportRecorder reports;
    BuffInstantAction read;
    ASSERT_TRUE(ReadRecordFromText(read, text));
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Error,
                            u"'canWeaponEffectHitHull' and 'canWeaponEffectHitShields' only make sense whent then "
                            u"ImpactOffsetType is 'RandomMesh'. If the impact isn't on the mesh then these values are "
                            u"ignored."),
              1);
    // The flag is reported as ignored but not cleared, so writing the record again would not lose
    // it.
    EXPECT_TRUE(read.canWeaponEffectHitHull);
}

// A count taken from a damaged file must not drive the reading loop or the size of the list. The
// test overwrites a valid count inside an otherwise sound binary record.
TEST(BuffInstantActionTest, AHugeWeaponClassCountInABinaryFileFailsWithoutReadingOn) {
    BuffInstantAction action = FullRecord(BuffInstantActionType::MakeDead, InstantActionTriggerType::OnWeaponFired, -1);
    // OnWeaponFired is chosen because its list of classes has a count that comes early in the
    // record.
    std::string binary = Testing::WriteRecordFile(true, [&](Archive& a) { action.WriteContents(a); });
    // The count follows the two names; make it the largest int.
    const std::string count = std::string("\x02\x00\x00\x00", 4);
    const size_t at = binary.find(count);
    // Without a match the replace below would throw, so the test stops here.
    ASSERT_NE(at, std::string::npos);
    // The bytes ff ff ff 7f, least significant first, are 2147483647. The length stays four, so
    // the rest of the record does not move.
    binary.replace(at, 4, std::string("\xff\xff\xff\x7f", 4));
    ReportRecorder reports;
    BuffInstantAction read;
    // The read has to end in failure, and the list stays empty: not even the two classes that
    // really follow the count are added.
    EXPECT_FALSE(Testing::ReadRecordFile(binary, [&](Archive& a) { read.ReadContents(a); }));
    EXPECT_EQ(read.weaponClassesForWeaponPassive.Size(), 0);
}

}  // namespace
}  // namespace Zorv
