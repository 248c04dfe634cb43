/*
 * Checks what weapon owner, weapon and attacker definitions keep, derive or report when they pass
 * through their text form. Most tests build a definition in memory, write it with
 * WriteSectionText, read it back with ReadSection and compare fields or the text of a second
 * write; others start from handwritten text to get states the writer does not produce. The written
 * text is the body alone, so TextHeader has to go in front before it can be read. A ReportRecorder
 * must exist before the step whose reports are counted.
 */
#include "game/entity/interfaces/combat/weapon_owner_definition.h"

#include "game/entity/interfaces/combat/attacker.h"
#include "game/entity/interfaces/combat/attacker_definition.h"

#include <gtest/gtest.h>

#include "game/entity/types/definition_test_util.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

using namespace DefinitionTests;

// Builds a weapon that passes the checks made after reading, so a test can break one rule at a
// time. The effects carry the same type as the weapon, since a mismatch is reported.
IWeaponDefinition MakeWeapon(int type, int attackType, float front, float back, float left, float right,
                             float cooldown) {
    IWeaponDefinition weapon;
    weapon.m_WeaponType = type;
    weapon.m_weaponEffectsDef.weaponType = static_cast<WeaponType::Enum>(type);
    weapon.damageEnums = DamageInfoEnums(attackType, DamageAffectType::AFFECTS_SHIELDS_AND_HULL,
                                         DamageApplyType::BACKLOADED, DamageType::PHYSICAL, WeaponClassType::GAUSS);
    weapon.damagePerBank[WeaponBank::FRONT] = front;
    weapon.damagePerBank[WeaponBank::BACK] = back;
    weapon.damagePerBank[WeaponBank::LEFT] = left;
    weapon.damagePerBank[WeaponBank::RIGHT] = right;
    weapon.preBuffCooldownTime = cooldown;
    // A beam must have no travel speed and a missile a positive one, or reading reports it; the
    // duration keeps its default.
    weapon.m_TravelSpeed = type == WeaponType::Beam ? 0.0f : 1000.0f;
    weapon.fireConstraintType = WeaponFireConstaintType::CanAlwaysFire;
    return weapon;
}

// Writes the section and reads it back into a fresh one.
IWeaponOwnerDefinition WriteAndRead(const TempFolder& folder, IWeaponOwnerDefinition& owner,
                                    std::string* text = nullptr) {
    const std::string body = WriteSectionText(folder, owner);
    // Callers that count lines or keys get the body without the header, as it was written.
    if (text != nullptr) *text = body;
    IWeaponOwnerDefinition back;
    ReadSection(folder, TextHeader() + body, back);
    return back;
}

TEST(WeaponOwnerDefinition, DefaultAlignmentBecomesBroadSideUnlessTheFrontBankDominates) {
    struct Case {
        float front, left;
        int expected;
    };
    // The front wins ties; a definition without positive damage has no front bank either.
    const Case cases[] = {{10, 5, FiringAlignmentType::Default},
                          {5, 10, FiringAlignmentType::BroadSide},
                          {10, 10, FiringAlignmentType::Default},
                          {0, 0, FiringAlignmentType::BroadSide}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        TempFolder folder;
        IWeaponOwnerDefinition owner;
        // With a cooldown of 1 second the damage equals the damage per second. In the second case
        // the front has 5 against 10 on the left, so reading turns Default into BroadSide.
        owner.weapons.push_back(MakeWeapon(WeaponType::Beam, AttackType::ANTIHEAVY, c.front, 0, c.left, 0, 1.0f));
        owner.firingAlignmentType = FiringAlignmentType::Default;
        IWeaponOwnerDefinition back = WriteAndRead(folder, owner);
        EXPECT_EQ(back.firingAlignmentType, c.expected);
        std::string again;
        WriteAndRead(folder, back, &again);
        // BroadSide is a derived value and is saved as Default, so the next read works it out
        // again from the weapons instead of trusting an old result.
        EXPECT_EQ(CountLines(again, "firingAlignmentType \"Default\""), 1);
    }
}

TEST(WeaponOwnerDefinition, TiltAngleIsDegreesInTheFileAndRadiansInMemory) {
    TempFolder folder;
    IWeaponOwnerDefinition owner;
    // The four target counts differ, so a mix-up of banks would show. The tilt line belongs to
    // TiltForward; the BroadSide section further down has none.
    const std::string text = TextHeader() +
                             "NumWeapons 0\nm_weaponIndexForRange 0\nfiringAlignmentType \"TiltForward\"\n"
                             "firingTiltAngle 90.000000\nTargetCountPerBank:FRONT 1\nTargetCountPerBank:BACK 2\n"
                             "TargetCountPerBank:LEFT 3\nTargetCountPerBank:RIGHT 4\ncanOnlyTargetStructures TRUE\n";
    ReadSection(folder, text, owner);
    EXPECT_EQ(owner.firingTiltAngle, 1.5707964f);
    EXPECT_EQ(owner.targetCountPerBank[WeaponBank::LEFT], 3);
    EXPECT_TRUE(owner.canOnlyTargetStructures);
    // Without weapons there is no main attack type, and -1 stands for that.
    EXPECT_EQ(owner.mainAttackType, -1);
    // Comparing the whole body checks key order and number format too: 1.5707964 radians must come
    // out again as 90.000000 degrees.
    EXPECT_EQ(WriteSectionText(folder, owner), text.substr(TextHeader().size()));
}

TEST(WeaponOwnerDefinition, SixWeaponsKeepFiveAndStayInStep) {
    TempFolder folder;
    IWeaponOwnerDefinition owner;
    for (int i = 0; i < 6; ++i) {
        // The front damage runs from 1 to 6, so the value tells which weapon a slot holds after
        // reading.
        owner.weapons.push_back(MakeWeapon(WeaponType::Projectile, AttackType::ANTIMEDIUM, 1.0f + i, 0, 0, 0, 1.0f));
    }
    owner.m_weaponIndexForRange = 4;
    owner.firingAlignmentType = FiringAlignmentType::Default;
    owner.targetCountPerBank[WeaponBank::RIGHT] = 7;
    ReportRecorder reports;
    std::string text;
    IWeaponOwnerDefinition back = WriteAndRead(folder, owner, &text);
    EXPECT_EQ(CountLines(text, "NumWeapons 6"), 1);
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Error,
                            u"NumWeapons exceeds the maximum allowed. 6 requested but only 5 allowed. If a larger "
                            u"number is needed bug a programmer!\n"),
              1);
    ASSERT_EQ(back.weapons.size(), 5u);
    // The first five are kept, so the last slot holds 1 + 4 = 5.
    EXPECT_EQ(back.weapons[4].damagePerBank[WeaponBank::FRONT], 5.0f);
    // These values stand after the weapons in the text. They arrive intact only if the sixth
    // weapon is read past as well, although it is not stored.
    EXPECT_EQ(back.m_weaponIndexForRange, 4);
    EXPECT_EQ(back.targetCountPerBank[WeaponBank::RIGHT], 7);
    std::string again;
    WriteAndRead(folder, back, &again);
    EXPECT_EQ(CountLines(again, "NumWeapons 5"), 1);
}

TEST(WeaponOwnerDefinition, MainAttackTypeIsTheGreatestDamagePerSecondWithTheLowestTypeWinningTies) {
    IWeaponOwnerDefinition owner;
    owner.weapons.push_back(MakeWeapon(WeaponType::Beam, AttackType::ANTIHEAVY, 10, 10, 0, 0, 2.0f));  // 10 / s
    owner.weapons.push_back(MakeWeapon(WeaponType::Beam, AttackType::ANTILIGHT, 5, 0, 0, 0, 0.5f));    // 10 / s
    owner.weapons.push_back(MakeWeapon(WeaponType::Beam, AttackType::ANTIHEAVY, 0, 0, 1, 0, 1.0f));    // +1 / s
    // Damage of all banks counts, divided by the cooldown: the first weapon gives (10 + 10) / 2 =
    // 10 and the third 1 / 1 = 1, so ANTIHEAVY has 11 against 10. Without the third weapon both
    // stand at 10 and the lower type wins.
    EXPECT_EQ(owner.ComputeMainAttackType(), AttackType::ANTIHEAVY);
    owner.weapons.pop_back();
    EXPECT_EQ(owner.ComputeMainAttackType(), AttackType::ANTILIGHT);
    // Here only the front bank counts: 10 / 2 + 5 / 0.5 = 15.
    EXPECT_EQ(owner.GetBankRawDPS(WeaponBank::FRONT), 15.0f);
    EXPECT_EQ(owner.GetBankRawDPS(WeaponBank::Invalid), 0.0f);
}

TEST(WeaponOwnerDefinition, AWeaponWithoutAttackTypeIsReportedAndNeverIndexesTheTable) {
    IWeaponOwnerDefinition owner;
    owner.weapons.push_back(MakeWeapon(WeaponType::Beam, AttackType::Invalid, 10, 0, 0, 0, 1.0f));
    ReportRecorder reports;
    // The weapon's 10 damage per second goes to no type, so the result is the same -1 as for an
    // owner without weapons.
    EXPECT_EQ(owner.ComputeMainAttackType(), -1);
    EXPECT_EQ(reports.CountAsserts(u"m_AttackType != AttackType::Invalid"), 1);
}

TEST(WeaponOwnerDefinition, StoredBroadSideIsReportedAndWrittenAsDefault) {
    TempFolder folder;
    IWeaponOwnerDefinition owner;
    const std::string text = TextHeader() +
                             "NumWeapons 0\nm_weaponIndexForRange 0\nfiringAlignmentType \"BroadSide\"\n"
                             "TargetCountPerBank:FRONT 0\nTargetCountPerBank:BACK 0\nTargetCountPerBank:LEFT 0\n"
                             "TargetCountPerBank:RIGHT 0\ncanOnlyTargetStructures FALSE\n";
    ReportRecorder reports;
    ReadSection(folder, text, owner);
    // The stored value is reported but still taken over, and the write below turns it into
    // Default.
    EXPECT_EQ(owner.firingAlignmentType, FiringAlignmentType::BroadSide);
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
    EXPECT_EQ(CountLines(WriteSectionText(folder, owner), "firingAlignmentType \"Default\""), 1);
}

TEST(WeaponOwnerDefinition, NegativeWeaponCountFailsTheArchiveWithoutReading) {
    TempFolder folder;
    IWeaponOwnerDefinition owner;
    ReportRecorder reports;
    // ReadSection returns true on failure. The negative count is refused before a weapon is added,
    // so the list stays empty.
    const bool failed = ReadSection(folder, TextHeader() + "NumWeapons -3\nm_weaponIndexForRange 0\n", owner);
    EXPECT_TRUE(failed);
    EXPECT_TRUE(owner.weapons.empty());
}

// A definition without "defaultAutoAttackRange" keeps the range its definition starts with, as
// any missing key keeps its value; an attacker of it then starts in its gravity well.
TEST(AttackerDefinition, WithoutItsRangeKeyTheRangeStaysGravityWell) {
    TempFolder folder;
    IAttackerDefinition attacker;
    ReportRecorder reports;
    EXPECT_FALSE(ReadSection(folder,
                             TextHeader() + "defaultAutoAttackOn FALSE\nprefersToFocusFire TRUE\nusesFighterAttack FALSE\n",
                             attacker));
    EXPECT_EQ(attacker.defaultAutoAttackRange, AutoAttackRange::GravityWell);
    EXPECT_FALSE(attacker.defaultAutoAttackOn);
    // The missing key must not pass for a bad value either: no conversion error may appear.
    EXPECT_EQ(CountContaining(reports.Errors(), u"Failed to convert"), 0);
    const IAttacker started(nullptr, &attacker, nullptr, true);
    EXPECT_EQ(started.GetAutoAttackRange(), AutoAttackRange::GravityWell);
}

TEST(WeaponDefinition, ConstraintKeysFollowTheConstraintType) {
    struct Case {
        int constraint;
        bool research, level;
    };
    const Case cases[] = {{WeaponFireConstaintType::CanAlwaysFire, false, false},
                          {WeaponFireConstaintType::Research, true, false},
                          {WeaponFireConstaintType::StarBaseUpgradeLevel, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.constraint);
        TempFolder folder;
        IWeaponDefinition weapon = MakeWeapon(WeaponType::Beam, AttackType::ANTIHEAVY, 1, 2, 3, 4, 1.0f);
        weapon.fireConstraintType = c.constraint;
        // The level is set in all three cases but written only for StarBaseUpgradeLevel. In the
        // other two it is lost on the way and reads back as 0.
        weapon.requiredStarBaseWeaponLevel = 3;
        const std::string text = WriteSectionText(folder, weapon);
        EXPECT_EQ(HasKey(text, "researchPrerequisites"), c.research);
        EXPECT_EQ(HasKey(text, "requiredStarBaseWeaponLevel"), c.level);
        // Whatever the constraint, the effects follow it directly.
        const size_t constraintAt = text.find("fireConstraintType");
        const size_t effectsAt = text.find("WeaponEffects");
        // A missing key gives npos, the greatest size_t, which would let the order check below
        // pass; so the effects need this guard, while a missing constraint fails the check by
        // itself.
        ASSERT_NE(effectsAt, std::string::npos);
        EXPECT_LT(constraintAt, effectsAt);
        IWeaponDefinition back;
        ReadSection(folder, TextHeader() + text, back);
        EXPECT_EQ(back.fireConstraintType, c.constraint);
        EXPECT_EQ(back.requiredStarBaseWeaponLevel, c.level ? 3 : 0);
        EXPECT_EQ(back.damagePerBank[WeaponBank::RIGHT], 4.0f);
        EXPECT_EQ(WriteSectionText(folder, back), text);
    }
}

TEST(WeaponDefinition, ChecksAfterReadingReportAndKeepTheValues) {
    struct Case {
        int type, effectsType;
        float speed, duration, stagger;
        const char16_t* report;
    };
    // Each case breaks one rule. Speed and duration go by type: a beam may last but not travel, a
    // projectile must travel but not have a duration.
    const Case cases[] = {
        {WeaponType::Missile, WeaponType::Missile, 0.0f, 0.0f, 0.0f, u"m_TravelSpeed > 0.f"},
        {WeaponType::Projectile, WeaponType::Beam, 100.0f, 0.0f, 0.0f,
         u"m_weaponEffectsDef.weaponType == m_WeaponType"},
        {WeaponType::Beam, WeaponType::Beam, 5.0f, 1.0f, 0.0f, u"m_TravelSpeed <= 0.f"},
        {WeaponType::Beam, WeaponType::Beam, 0.0f, -1.0f, 0.0f, u"m_Duration >= 0.f"},
        {WeaponType::Projectile, WeaponType::Projectile, 100.0f, 2.0f, 0.0f, u"m_Duration <= 0.f"},
        {WeaponType::Beam, WeaponType::Beam, 0.0f, 1.0f, -0.5f, u"m_PointStaggerDelay >= 0.f"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.report, c.report + std::char_traits<char16_t>::length(c.report)));
        TempFolder folder;
        IWeaponDefinition weapon = MakeWeapon(c.type, AttackType::ANTIHEAVY, 1, 0, 0, 0, 1.0f);
        weapon.m_weaponEffectsDef.weaponType = static_cast<WeaponType::Enum>(c.effectsType);
        weapon.m_TravelSpeed = c.speed;
        weapon.m_Duration = c.duration;
        weapon.m_PointStaggerDelay = c.stagger;
        // Written before the recorder exists, so only reports from reading are counted.
        const std::string text = WriteSectionText(folder, weapon);
        ReportRecorder reports;
        IWeaponDefinition back;
        ReadSection(folder, TextHeader() + text, back);
        EXPECT_EQ(reports.CountAsserts(c.report), 1);
        // A failed check reports and corrects nothing: the beam with speed 5 still has speed 5
        // afterwards.
        EXPECT_EQ(back.m_TravelSpeed, c.speed);
        EXPECT_EQ(back.m_Duration, c.duration);
    }
}

TEST(WeaponDefinition, AnUnknownConstraintReadsNoConstraintKeysAndReportsBothWays) {
    TempFolder folder;
    IWeaponDefinition weapon = MakeWeapon(WeaponType::Beam, AttackType::ANTIHEAVY, 1, 0, 0, 0, 1.0f);
    std::string text = WriteSectionText(folder, weapon);
    const size_t at = text.find("fireConstraintType \"CanAlwaysFire\"");
    ASSERT_NE(at, std::string::npos);
    // 34 is the length of the key, the space and the quoted CanAlwaysFire, so the rest of the line
    // and the following keys stay as written.
    text.replace(at, 34, "fireConstraintType \"Sometimes\"");
    ReportRecorder reports;
    IWeaponDefinition back;
    ReadSection(folder, TextHeader() + text, back);
    EXPECT_EQ(back.fireConstraintType, WeaponFireConstaintType::Invalid);
    EXPECT_EQ(back.m_weaponEffectsDef.weaponType, WeaponType::Beam);  // the effects were still read in step
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
    // Writing the unknown constraint reports once more, which brings the count from 1 to 2.
    const std::string again = WriteSectionText(folder, back);
    EXPECT_EQ(CountLines(again, "fireConstraintType \"Invalid\""), 1);
    EXPECT_EQ(reports.CountAsserts(u"false"), 2);
}

}  // namespace
}  // namespace Zorv::Testing
