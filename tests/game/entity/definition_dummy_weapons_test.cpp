// The dummy entity the registry makes for each armed definition holds its weapons, made
// outside any galaxy from the game's weapon definition: one per weapon of the definition, in
// order, each bound to its weapon definition and owned by the dummy, every bank free to fire.
// The registry lets them go when it unloads, whichever order the manifest lists the weapon
// definition and the armed ones in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/string/string_library.h"
#include "game/entity/entity.h"
#include "game/entity/entity_def.h"
#include "game/entity/interfaces/combat/weapon.h"
#include "game/entity/interfaces/combat/weapon_owner.h"
#include "game/entity/support/misc_entity_def_names.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

struct ArmedKind {
    const char* name;
    const char* sample;
    std::vector<float> cooldowns;  // the sample's weapons' "PreBuffCooldownTime", in order
};

const std::vector<ArmedKind>& ArmedKinds() {
    static const std::vector<ArmedKind> kinds = {
        {"FrigateA", "Frigate.entity", {1.0f, 2.0f}},
        {"CapitalShipA", "CapitalShip.entity", {2.0f, 4.0f, 1.5f}},
        {"TitanA", "Titan.entity", {2.0f, 4.0f, 1.5f}},
        {"StarBaseA", "StarBase.entity", {3.0f}},
        {"FighterA", "Fighter.entity", {0.5f}},
        {"WeaponModuleA", "PlanetModuleWeaponDefense.entity", {1.5f}},
        {"HangarModuleA", "PlanetModuleHangarDefense.entity", {1.5f}},
    };
    return kinds;
}

std::string NameOf(const Entity& entity) {
    return entity.GetDef() != nullptr ? StringConvert::ToUtf8(entity.GetDef()->name.GetName()) : std::string();
}

class DefinitionDummyWeapons : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        names.weaponDefName = EntityDefName(u"WeaponDefault");
        SetMiscEntityDefNames(&names);
    }
    void TearDown() override { SetMiscEntityDefNames(nullptr); }

    MiscEntityDefNames names;
};

// The parameter: the weapon definition is listed before the armed ones (else after them).
TEST_P(DefinitionDummyWeapons, EachArmedDummyHoldsOneBoundWeaponPerWeaponOfItsDefinition) {
    const bool weaponFirst = GetParam();
    {
        HeadlessGame game;
        if (weaponFirst) game.AddSampleDefinition("WeaponDefault", "WeaponDefault.entity");
        for (const ArmedKind& kind : ArmedKinds()) game.AddSampleDefinition(kind.name, kind.sample);
        if (!weaponFirst) game.AddSampleDefinition("WeaponDefault", "WeaponDefault.entity");
        ReportRecorder reports;
        game.LoadRegistry();
        EXPECT_EQ(reports.CountAsserts(u"weapon != NULL"), 0);
        for (const ArmedKind& kind : ArmedKinds()) {
            SCOPED_TRACE(kind.name);
            Entity* dummy = game.GetRegistry().GetDummyEntity(EntityDefName(StringConvert::FromUtf8(kind.name).c_str()), -1);
            ASSERT_NE(dummy, nullptr);
            IWeaponOwner* owner = dummy->GetIWeaponOwnerPtr();
            ASSERT_NE(owner, nullptr);
            ASSERT_NE(owner->GetDefinition(), nullptr);
            const std::vector<IWeaponDefinition>& definitions = owner->GetDefinition()->weapons;
            ASSERT_EQ(definitions.size(), kind.cooldowns.size());
            EXPECT_TRUE(owner->m_IsSetup);
            EXPECT_EQ(GetWeaponCount(dummy), static_cast<int>(kind.cooldowns.size()));
            ASSERT_EQ(owner->GetWeapons().size(), kind.cooldowns.size());
            for (size_t w = 0; w < kind.cooldowns.size(); ++w) {
                SCOPED_TRACE(w);
                Entity* weaponEntity = owner->GetWeapons()[w];
                ASSERT_NE(weaponEntity, nullptr);
                EXPECT_EQ(NameOf(*weaponEntity), "WeaponDefault");
                EXPECT_EQ(weaponEntity->GetGalaxy(), nullptr);
                // Not the weapon definition's own dummy: a weapon of its own.
                EXPECT_NE(weaponEntity, game.GetRegistry().GetDummyEntity(EntityDefName(u"WeaponDefault"), -1));
                const IWeapon* weapon = weaponEntity->GetIWeaponPtr();
                ASSERT_NE(weapon, nullptr);
                EXPECT_EQ(weapon->m_def, &definitions[w]);
                EXPECT_EQ(definitions[w].weaponIndex, static_cast<int>(w));
                EXPECT_EQ(weapon->m_pOwner, dummy);
                EXPECT_EQ(weapon->randomTimeOffset, 0.0f);
                // No game time has passed: one cooldown (outside a galaxy, the unmodified
                // one) before it, so every bank may fire at once.
                for (const IWeapon::BankInfo& bank : weapon->banks) EXPECT_FLOAT_EQ(bank.lastFireTime, -kind.cooldowns[w]);
            }
        }
        // The weapon definition's own dummy is unarmed.
        const Entity* weaponDummy = game.GetRegistry().GetDummyEntity(EntityDefName(u"WeaponDefault"), -1);
        ASSERT_NE(weaponDummy, nullptr);
        EXPECT_EQ(GetWeaponCount(weaponDummy), 0);
        EXPECT_EQ(weaponDummy->GetIWeaponPtr()->m_pOwner, nullptr);

        // Unloading lets every weapon go with its dummy (the sanitizers see what is left or
        // freed twice) without an assertion of a weapon owner still holding weapons.
        reports.Clear();
        game.UnloadRegistry();
        EXPECT_TRUE(reports.Asserts().empty());
        EXPECT_EQ(game.GetRegistry().GetEntryCount(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(WeaponListed, DefinitionDummyWeapons, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("BeforeTheArmedDefinitions")
                                               : std::string("AfterTheArmedDefinitions");
                         });

}  // namespace
}  // namespace Zorv::Testing
