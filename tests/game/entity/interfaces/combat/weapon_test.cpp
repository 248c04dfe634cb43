// The weapon entity's record and checksum, and the weapon owner's bank layout of mesh points.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/archive/checksum.h"
#include "engine/math/math.h"
#include "game/entity/interfaces/combat/weapon.h"
#include "game/entity/interfaces/combat/weapon_owner.h"
#include "engine/time/time_system.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/support/planets/planet_rule_constants.h"
#include "game/player/player_orbit_body_info.h"
#include "game/player/player_system.h"
#include "game/research/research_enums.h"
#include "support/combat_test_entity.h"
#include "support/motion_test_entity.h"
#include "support/planet_test_entity.h"
#include "support/headless_game.h"
#include "support/record_archive.h"
#include "support/report_recorder.h"
#include "game/entity/support/misc_entity_def_names.h"
#include "game/entity/support/buffs/buff_enums.h"

namespace Zorv::Testing {
namespace {

// Turns about the vertical axis. Row 2 is the turned +Z axis: 0 degrees gives (0, 0, 1), 45 gives
// about (0.71, 0, 0.71) and 180 gives about (0, 0, -1). The layout tests rely on this to aim
// points at banks.
Matrix33 Facing(float yawDegrees) {
    const float a = yawDegrees * 3.14159265f / 180.0f;
    Matrix33 m;
    m.SetRow(0, Vector3(std::cos(a), 0.0f, -std::sin(a)));
    m.SetRow(1, Vector3(0.0f, 1.0f, 0.0f));
    m.SetRow(2, Vector3(std::sin(a), 0.0f, std::cos(a)));
    return m;
}

Mesh::Point Point(const char16_t* data, float yaw, const Vector3& position = Vector3()) {
    Mesh::Point point;
    point.DataString = data;
    point.Orientation = Facing(yaw);
    point.Position = position;
    return point;
}

TEST(WeaponEntity, TheRecordKeepsOwnerFireTimesAndOffsetAndTheChecksumSumsThem) {
    HeadlessGame game;
    game.AddTestPlayerDefinition("PlayerA");
    game.AddDefinition("WeaponA", "entityType \"Weapon\"\n");
    game.LoadRegistry();
    Entity* owner = game.Create("PlayerA");  // any registered entity stands for the owner's identifier
    Entity* entity = game.Create("WeaponA");
    ASSERT_NE(entity, nullptr);
    IWeapon& weapon = *entity->GetIWeaponPtr();
    // -1 is the starting value of the offset and of the fire times, before anything is assigned or
    // loaded.
    EXPECT_EQ(weapon.randomTimeOffset, -1.0f);
    EXPECT_EQ(weapon.banks[3].lastFireTime, -1.0f);
    EXPECT_NE(entity->GetIArchivePtr(), nullptr);
    EXPECT_NE(entity->GetICheckSumPtr(), nullptr);
    weapon.m_pOwner = owner;
    // Four different times, 10 to 13, so that a lost bank changes the sum.
    for (int b = 0; b < 4; ++b) weapon.banks[static_cast<size_t>(b)].lastFireTime = 10.0f + b;
    weapon.randomTimeOffset = 0.25f;
    // The sum is the owner's entity identifier plus the checksums of the offset and the four fire
    // times, in uint32_t arithmetic that may wrap around.
    uint32_t expected = static_cast<uint32_t>(owner->GetEntityID()) + CheckSum::Fletcher32(0.25f);
    for (int b = 0; b < 4; ++b) expected += CheckSum::Fletcher32(10.0f + b);
    EXPECT_EQ(entity->GetICheckSumPtr()->ComputeCheckSum(), expected);

    Entity* second = game.Create("WeaponA");
    Entity* third = game.Create("WeaponA");
    EXPECT_TRUE(game.RecordRoundTrips(*entity->GetIArchivePtr(), *second->GetIArchivePtr(), *third->GetIArchivePtr()));
    EXPECT_EQ(third->GetIWeaponPtr()->m_pOwner, owner);
    // The owner enters the checksum through its identifier, so equal sums also need the reference
    // to lead back to the same entity.
    EXPECT_EQ(third->GetICheckSumPtr()->ComputeCheckSum(), expected);
    const std::string text = game.RecordText([&](Archive& a) { entity->GetIArchivePtr()->Write(a); });
    EXPECT_NE(text.find("bankCount 4"), std::string::npos);

    // The owner reference names an entity without a weapon owner part: forgotten with a report.
    ReportRecorder reports;
    // The owner here is a player entity, which serves for the identifier but has no weapon owner
    // part. The check clears the pointer, so later code does not find an owner it cannot use.
    third->GetIWeaponPtr()->CheckOwnerAfterLoad();
    EXPECT_EQ(reports.Asserts(), std::vector<std::u16string>{u"m_pOwner->GetIWeaponOwnerPtr() != NULL"});
    EXPECT_EQ(third->GetIWeaponPtr()->m_pOwner, nullptr);
}

TEST(WeaponEntity, ABankCountOtherThanFourIsReportedAndTheRestStaysInStep) {
    // A written record with a fifth bank put in after the fourth.
    IWeapon written;
    for (int b = 0; b < 4; ++b) written.banks[static_cast<size_t>(b)].lastFireTime = 1.0f + b;
    written.randomTimeOffset = 0.5f;
    std::string body = TextOf(written);
    const size_t count = body.find("bankCount 4");
    ASSERT_NE(count, std::string::npos);
    // Only the digit changes; 11 is the length of "bankCount 4".
    body.replace(count, 11, "bankCount 5");
    const size_t offset = body.find("RandomTimeOffset");
    // Searching backwards from the offset key finds the start of the fourth bank. The text from
    // there up to the offset is that whole bank, and a copy of it becomes the fifth.
    const size_t lastBank = body.rfind("bank", offset - 1);
    body.insert(offset, body.substr(lastBank, offset - lastBank));
    IWeapon weapon;
    ReportRecorder reports;
    EXPECT_TRUE(ReadRecordFromText(weapon, body));
    EXPECT_EQ(reports.CountAsserts(u"elementCount == data->Size()"), 1);
    // The surplus bank must be read past and dropped. The fourth keeps 1 + 3 = 4, and the offset
    // behind the banks is found only if the fifth was consumed.
    EXPECT_EQ(weapon.banks[3].lastFireTime, 4.0f);
    EXPECT_EQ(weapon.randomTimeOffset, 0.5f);
}

// A bank's damage and a weapon's cooldown take the research terms of the owner's gravity well:
// the owner player's culture there, a planet bombed a short while ago and the allied players
// the owner's record of the well counts.
TEST(WeaponFiring, BankDamageAndCooldownTakeTheResearchTermsOfTheOwnersWell) {
    HeadlessGame game;
    game.AddTestPlayerDefinition("PlayerA");
    game.LoadRegistry();
    Entity* playerEntity = game.Create("PlayerA");
    IPlayer& player = *playerEntity->GetIPlayerPtr();
    player.SetIndex(0);
    player.GetAlliance().SetPlayerCount(1);
    game.GetPlayerSystem().BuildAllPlayers();
    PlanetRuleConstants constants;
    // The time within which a bombed planet still counts as being bombed, in seconds.
    constants.considerBeingBombedTimeForPopulationGrowth = 10.0f;
    SetPlanetRuleConstants(&constants);
    FakePlanetServices services;
    MotionParts wellParts;
    wellParts.planet = wellParts.orbitBody = true;
    MotionTestEntity well(50, wellParts);
    well.SetGalaxy(&game.GetGalaxy());
    well.playerOwnerIndex = -1;  // nobody's: no friendly-well term
    // One entry, for player index 0, which is the owner's player. The allied players are added to
    // this entry further down.
    well.GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfos().Resize(1);
    CombatTestEntity owner(2);
    owner.SetGalaxy(&game.GetGalaxy());
    owner.playerOwnerIndex = 0;
    // The parent link is what places the owner in the well; the culture, bombing and ally terms
    // are looked up through it.
    owner.SetParent(&well);
    IWeaponDefinition def;
    def.damagePerBank[0] = 100.0f;
    def.preBuffCooldownTime = 10.0f;
    def.damageEnums.m_WeaponClassType = WeaponClassType::BEAM;
    def.damageEnums.m_DamageType = DamageType::ENERGY;
    IWeapon weapon;
    weapon.m_def = &def;
    weapon.m_pOwner = &owner;
    auto& modifiers = player.GetResearch().GetModifiers(false).floatModifiers;
    IPlanet& planet = *well.GetIPlanetPtr();
    const auto setSeconds = [](float seconds) {
        g_TimeSystem->SetGameTime(static_cast<int>(seconds * 100.0f), static_cast<double>(seconds));
    };
    // The timer starts at the clock's current time, so the clock is first set back and then to
    // 100. For 5 seconds the timer starts at 95 and is 5 seconds old afterwards; starting it after
    // the second step would always give age 0.
    const auto bombAgo = [&](float seconds) {
        planet.hasBeenBombed = true;
        setSeconds(100.0f - seconds);
        planet.hasBeenBombedTimer.Start();
        setSeconds(100.0f);
    };
    // The values without any research. These are assertions because all later expectations are
    // measured against 100 and 10.
    ASSERT_FLOAT_EQ(IWeapon::GetBankDamage(0, def, &owner, nullptr), 100.0f);
    ASSERT_FLOAT_EQ(weapon.GetCooldownTime(), 10.0f);

    // Culture: research 1.0 and a share of 0.5 give S(0.5).
    modifiers[ResearchFloatModifierType::CultureWeaponDamageAdjustment] = 1.0f;
    EXPECT_FLOAT_EQ(IWeapon::GetBankDamage(0, def, &owner, nullptr), 100.0f);  // no culture there
    services.culture[0] = 0.5f;
    // The term is 1.0 * 0.5 = 0.5, so the damage is 100 * (1 + 0.5) = 150.
    EXPECT_FLOAT_EQ(IWeapon::GetBankDamage(0, def, &owner, nullptr), 150.0f);
    // The research value stays set, but with no culture its term is zero, so the next results come
    // from bombing alone.
    services.culture[0] = 0.0f;

    // A planet bombed 5 seconds ago, within the 10 of the constants; 10 seconds ago no longer.
    modifiers[ResearchFloatModifierType::WeaponDamageAdjustmentWhenInGravityWellBeingBombed] = 1.0f;
    modifiers[ResearchFloatModifierType::WeaponRateOfFireAdjustmentWhenInGravityWellBeingBombed] = 1.0f;
    bombAgo(5.0f);
    // Damage is multiplied, 100 * (1 + 1) = 200, while a higher rate of fire divides the cooldown,
    // 10 / (1 + 1) = 5.
    EXPECT_FLOAT_EQ(IWeapon::GetBankDamage(0, def, &owner, nullptr), 200.0f);
    EXPECT_FLOAT_EQ(weapon.GetCooldownTime(), 5.0f);
    // The limit itself is outside: an age of exactly 10 seconds gives the plain values again.
    bombAgo(10.0f);
    EXPECT_FLOAT_EQ(IWeapon::GetBankDamage(0, def, &owner, nullptr), 100.0f);
    EXPECT_FLOAT_EQ(weapon.GetCooldownTime(), 10.0f);
    planet.hasBeenBombed = false;

    // Two allied players in the owner's record of the well, 0.25 each: S(0.5).
    modifiers[ResearchFloatModifierType::WeaponDamageAdjustmentForEachAlliedPlayerInGravityWell] = 0.25f;
    auto& allies = well.GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfos().Get(0)->lastDetectedFleetInfoOfAlliedEntities.playerIndexes;
    allies.Add(1);
    allies.Add(2);
    // The modifier counts once per allied player: 2 * 0.25 = 0.5, hence 150. The bombing modifiers
    // are still 1.0 but the planet is no longer marked as bombed.
    EXPECT_FLOAT_EQ(IWeapon::GetBankDamage(0, def, &owner, nullptr), 150.0f);
    allies.Clear();
    owner.SetParent(nullptr);
    owner.SetGalaxy(nullptr);
    well.SetGalaxy(nullptr);
    // The constants are a local object, so the global pointer to them has to be cleared before the
    // test ends.
    SetPlanetRuleConstants(nullptr);
}

// New weapons may fire at once: each bank's last shot lies one cooldown back, the cooldown as
// the weapon has it now (an owner's buffs stretch or shorten it; outside a galaxy it is the
// definition's).
TEST(WeaponCreation, NewBanksLieOneCurrentCooldownBack) {
    HeadlessGame game;
    game.AddDefinition("WeaponA", "entityType \"Weapon\"\n");
    game.LoadRegistry();
    MiscEntityDefNames names;
    names.weaponDefName = EntityDefName(u"WeaponA");
    SetMiscEntityDefNames(&names);
    // The clock stands at 100 seconds, so each expected time is 100 minus the current cooldown.
    g_TimeSystem->SetGameTime(10000, 100.0);
    struct Case {
        const char* what;
        bool inGalaxy;
        float slower, faster;  // the owner's buff sums of WeaponCooldown
        float lastFireTime;
    };
    // A slower sum of 1 doubles the 10 seconds to 20, giving 80. A faster sum of -1 halves them to
    // 5, giving 95; it does not take off the full cooldown, which would give 100. Outside a galaxy
    // the sum of 1 is ignored and 90 remains.
    const Case cases[] = {
        {"plain", true, 0.0f, 0.0f, 90.0f},
        {"twice as slow", true, 1.0f, 0.0f, 80.0f},
        {"twice as fast", true, 0.0f, -1.0f, 95.0f},
        {"outside a galaxy", false, 1.0f, 0.0f, 90.0f},
    };
    for (const Case& c : cases) {
        CombatTestEntity owner(3);
        IWeaponDefinition def;
        def.damagePerBank[WeaponBank::FRONT] = 10.0f;
        def.preBuffCooldownTime = 10.0f;
        def.damageEnums.m_DamageType = DamageType::ENERGY;
        def.damageEnums.m_WeaponClassType = WeaponClassType::BEAM;
        owner.weaponOwnerDefinition.weapons.push_back(def);
        // Set before CreateWeapons, because the fire times are worked out at creation with the
        // cooldown that holds then.
        if (c.inGalaxy) owner.SetGalaxy(&game.GetGalaxy());
        owner.floatModifiers[BuffEntityModifierType::WeaponCooldown][0] = c.slower;
        owner.floatModifiers[BuffEntityModifierType::WeaponCooldown][1] = c.faster;
        owner.CreateWeapons(false);
        ASSERT_EQ(owner.GetWeapons().size(), 1u) << c.what;
        const IWeapon& weapon = *owner.GetWeapons()[0]->GetIWeaponPtr();
        // All four banks get the time, though only the front one has damage.
        for (const IWeapon::BankInfo& bank : weapon.banks) EXPECT_FLOAT_EQ(bank.lastFireTime, c.lastFireTime) << c.what;
        owner.ClearWeapons(false);
        owner.SetGalaxy(nullptr);
    }
    // The names are a local object, so the global pointer must not outlive them.
    SetMiscEntityDefNames(nullptr);
}

class WeaponLayoutTest : public testing::Test {
protected:
    // Two equal weapons that deal damage to the front only. This lets the tests tell a bank that
    // has points from one that has damage. The game is declared before the ship and so outlives
    // it.
    WeaponLayoutTest() {
        IWeaponDefinition weapon;
        weapon.damagePerBank[WeaponBank::FRONT] = 10.0f;
        weapon.preBuffCooldownTime = 1.0f;
        ship.weaponOwnerDefinition.weapons = {weapon, weapon};
    }
    HeadlessGame game;
    CombatTestEntity ship{1};
};

TEST_F(WeaponLayoutTest, WeaponPointsJoinTheBanksTheyFaceAndBadNamesAreReported) {
    // A point joins each bank whose cone it faces, and a cone reaches 67.5 degrees to either side.
    // At 45 degrees the first point lies in both FRONT and RIGHT; at 180 only BACK takes it. An
    // index beyond the weapons and a name of another kind are passed over without an error.
    const std::vector<Mesh::Point> points = {Point(u"Weapon-1", 45.0f), Point(u"Weapon-0", 180.0f),
                                             Point(u"Weapon-", 0.0f), Point(u"Weapon--3", 0.0f),
                                             Point(u"Weapon-7", 0.0f), Point(u"Engine-0", 0.0f)};
    ReportRecorder reports;
    ship.AttachWeaponsToMeshPoints(&ship.layout, points.data(), static_cast<int>(points.size()));
    EXPECT_EQ(reports.Errors(),
              (std::vector<std::u16string>{u"Invalid Mesh Point Data String Found by IWeapon (No Weapon Index?):  'Weapon-'\n",
                                           u"Invalid Mesh Point Data String Found by IWeapon (Weapon Index < 0?):  'Weapon--3'\n"}));
    const IWeaponOwnerMeshDefData& layout = ship.layout;
    EXPECT_EQ(layout.GetWeaponPointCount(1, WeaponBank::FRONT), 1);
    EXPECT_EQ(layout.GetWeaponPointCount(1, WeaponBank::RIGHT), 1);
    EXPECT_EQ(layout.GetWeaponPointCount(1, WeaponBank::LEFT), 0);
    EXPECT_EQ(layout.GetWeaponPointCount(0, WeaponBank::BACK), 1);
    // Weapon 0 deals FRONT damage without a FRONT point: the bank fires from the default point.
    EXPECT_EQ(layout.GetWeaponPointCount(0, WeaponBank::FRONT), 1);
    EXPECT_EQ(layout.weapons[0].banks[WeaponBank::FRONT].defaultValidWeaponPointInfo,
              &IWeaponOwnerMeshDefData::GetDefaultWeaponPointInfo(WeaponBank::FRONT));
    EXPECT_EQ(reports.Logs().size(), 1u);
    EXPECT_EQ(layout.GetWeaponPointCount(0, WeaponBank::LEFT), 0);  // no damage there: no default point
    // RIGHT has a point but no damage, so a point alone makes the bank count as having weapons.
    EXPECT_TRUE(ship.BankHasWeapons(WeaponBank::RIGHT));
    EXPECT_FALSE(ship.BankHasWeapons(WeaponBank::LEFT));
}

TEST_F(WeaponLayoutTest, PointsFireNearestTheFrontFirstAndALayoutIsSharedUntilItsLastUser) {
    const std::vector<Mesh::Point> points = {Point(u"Weapon-0", 0.0f, Vector3(0, 0, -5)),
                                             Point(u"Weapon-0", 0.0f, Vector3(0, 0, 9)),
                                             Point(u"Weapon-0", 0.0f, Vector3(0, 0, 2))};
    ship.radius = 10.0f;
    ship.AttachWeaponsToMeshPoints(&ship.layout, points.data(), 3);
    const auto& front = ship.layout.weapons[0].banks[WeaponBank::FRONT];
    // The indices refer to the points array and are ordered by position along +Z: 9, 2, -5 are the
    // points 1, 2, 0.
    EXPECT_EQ(std::vector<int>(front.indices, front.indices + front.count), (std::vector<int>{1, 2, 0}));

    CombatTestEntity other(2);
    other.weaponOwnerDefinition = ship.weaponOwnerDefinition;
    // The layout is already set up, so the second user only raises the reference count. Its empty
    // point list does not replace the three points.
    other.AttachWeaponsToMeshPoints(&ship.layout, nullptr, 0);
    EXPECT_EQ(ship.layout.setupReferenceCount, 2);
    ship.ReleaseWeaponSetup();
    EXPECT_EQ(ship.layout.GetWeaponPointCount(0, WeaponBank::FRONT), 3);
    // The last release brings the count to 0 and clears the layout; the first one had to leave it
    // whole for the other user.
    other.ReleaseWeaponSetup();
    EXPECT_EQ(ship.layout.setupReferenceCount, 0);
    EXPECT_TRUE(ship.layout.weapons.empty());
}

TEST_F(WeaponLayoutTest, TheOwnerRangeNeedsAnExistingWeapon) {
    ship.weaponOwnerDefinition.weapons[0].range = 800.0f;
    EXPECT_EQ(ship.GetWeaponRange(), 800.0f);
    // The definition has two weapons, so index 5 names none and the range is 0 instead of a read
    // past the end.
    ship.weaponOwnerDefinition.m_weaponIndexForRange = 5;
    EXPECT_EQ(ship.GetWeaponRange(), 0.0f);
    // The count is of created weapons, not of definitions: two are defined but CreateWeapons was
    // not called.
    EXPECT_EQ(GetWeaponCount(&ship), 0);
    EXPECT_EQ(GetWeaponCount(nullptr), 0);
}

}  // namespace
}  // namespace Zorv::Testing

namespace Zorv {
namespace {

// The cone test as the angle decides it.
bool InConeByTheAngle(float cosine) { return Math::ArcCosClamped(cosine) <= IWeaponOwner::kBankConeAngle; }

TEST(WeaponBankCone, TheCosineDecidesAsTheAngleDoesAcrossTheEdge) {
    Testing::ReportRecorder capture;
    // Every float from 0.380 to 0.385 (the edge lies at 0.38268, the plain sides beyond
    // 0.3817 and 0.3837), and a few far from it, clamped ones included.
    int inside = 0;
    int outside = 0;
    // Steps through neighbouring floats, about 168,000 of them, since they lie some 3e-8 apart
    // here. The assertion inside stops at the first mismatch instead of reporting thousands.
    for (float c = 0.380f; c <= 0.385f; c = std::nextafter(c, 1.0f)) {
        const bool expected = InConeByTheAngle(c);
        ASSERT_EQ(IsInWeaponBankConeByCosine(c), expected) << c;
        (expected ? inside : outside) += 1;
    }
    // Both counts must be positive, or the range would not have crossed the edge and the
    // comparison would prove little.
    EXPECT_GT(inside, 0);
    EXPECT_GT(outside, 0);
    for (const float c : {-1.0f, -0.5f, 0.0f, 0.3f, 0.5f, 0.9f, 1.0f}) EXPECT_EQ(IsInWeaponBankConeByCosine(c), InConeByTheAngle(c)) << c;
    EXPECT_TRUE(capture.IsEmpty());
}

TEST(WeaponBankCone, DirectionsNearTheEdgeAndOffItKeepTheAnglesAnswer) {
    Testing::ReportRecorder capture;
    const Vector3 front(0.0f, 0.0f, 1.0f);
    // 67.5 degrees off the bank is the edge; the lengths vary (the direction is normalised
    // first). The edge cases fall on either side as the angle's rounding puts them.
    std::vector<Vector3> directions = {{0.0f, 0.0f, 5.0f},  {1.0f, 0.0f, 1.0f},  {2.0f, 0.0f, 0.5f},
                                       {0.0f, 0.0f, -1.0f}, {0.0f, 3.0f, 0.0f},  {0.0f, 0.0f, 0.0f},
                                       {0.0f, 0.9f, 0.39f}, {0.92f, 0.0f, 0.3827f}};
    for (const float towards : {1.0f, 0.0f}) {
        // About the cosine of 67.5 degrees, with 0.9238795 as its sine. Thirty neighbouring floats
        // are taken on each side, once sideways at unit length and once downwards at ten times the
        // length.
        float z = 0.3826834f;
        for (int step = 0; step < 30; ++step) {
            directions.push_back({0.9238795f, 0.0f, z});
            directions.push_back({0.0f, -9.238795f, 10.0f * z});
            z = std::nextafter(z, towards);
        }
    }
    int inside = 0;
    int outside = 0;
    for (const Vector3& d : directions) {
        Vector3 unit = d;
        unit.Normalize();
        const float angleOff = Math::ArcCosClamped(Vector3::Dot(front, unit));
        const bool expected = angleOff <= IWeaponOwner::kBankConeAngle;
        (expected ? inside : outside) += 1;
        EXPECT_EQ(IsInWeaponBankCone(front, d), expected) << d.x << " " << d.y << " " << d.z;
        // No arc cosine is -1, so an angle left unwritten inside the cone would show. Outside the
        // cone the value is not checked, and callers should not count on it.
        float angle = -1.0f;
        EXPECT_EQ(IsInWeaponBankCone(front, d, &angle), expected);
        // A direction in the cone tells its angle.
        if (expected) {
            EXPECT_EQ(angle, angleOff);
        }
        // Taking the cosine first and testing it afterwards must give the same answer as the
        // single call.
        EXPECT_EQ(IsInWeaponBankConeByCosine(GetWeaponBankConeCosine(front, d)), expected);
    }
    EXPECT_GT(inside, 30);
    EXPECT_GT(outside, 30);
    EXPECT_TRUE(capture.IsEmpty());
}

}  // namespace
}  // namespace Zorv
