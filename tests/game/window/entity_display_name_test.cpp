// The names the player sees: the empty text for no entity, the undetected texts for what the
// local player has not discovered, a definition's name for its dummy, the stage an upgrade
// would give, and a definition named through its dummy entity.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/mesh/mesh_system.h"
#include "engine/string/string_system.h"
#include "game/entity/entity.h"
#include "game/entity/entity_def.h"
#include "game/entity/interfaces/abilities/ability.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/ships/titan_upgrade.h"
#include "game/entity/support/buffs/buff_enums.h"
#include "game/entity/support/buffs/buff_instant_action.h"
#include "game/entity/types/abilities/ability_def.h"
#include "game/entity/support/entity_display_name.h"
#include "support/headless_game.h"

namespace Zorv::Testing {
namespace {

// Unlike a fixture with players ready, this one loads definitions and stops there; a test that
// depends on what the local player has discovered creates the players itself.
class EntityDisplayNames : public testing::Test {
protected:
    void SetUp() override {
        // The number after NumStrings is written by hand and must match the seven entries below
        // it, so adding a text means raising it.
        game.WriteDataFile("String/English.str",
                           "TXT2\nVyreArchiveVersion 194\nNumStrings 7\n"
                           "StringInfo\n\tID \"IDS_STORM\"\n\tValue \"Storm\"\n"
                           "StringInfo\n\tID \"IDS_STORM_ON\"\n\tValue \"Storm (on)\"\n"
                           "StringInfo\n\tID \"IDS_UNDETECTED_PLANET_NAME\"\n\tValue \"Unknown Planet\"\n"
                           "StringInfo\n\tID \"IDS_UNDETECTED_ENTITY_NAME\"\n\tValue \"Unknown\"\n"
                           "StringInfo\n\tID \"IDS_PLANETTYPE_TERRAN\"\n\tValue \"Terran\"\n"
                           "StringInfo\n\tID \"IDS_TU_STAGE1\"\n\tValue \"Second Stage\"\n"
                           "StringInfo\n\tID \"IDS_TU_STAGE2\"\n\tValue \"Last Stage\"\n");
        // The string system reads the file on starting, so this has to follow the write.
        g_StringSystem->StartUp();
        MeshSystem::MockInfo mock;
        mock.boundingRadius = 40.0f;
        meshes.SetMock(mock);
        // Keeps the former global for TearDown, since the replacement is a member that is
        // destroyed with the fixture.
        previousMeshes = g_MeshSystem;
        g_MeshSystem = &meshes;
        game.AddPlayerDefinition();
        game.AddSampleDefinition("PlanetA", "Planet.entity");
        game.AddSampleDefinition("TitanUpgradeA", "TitanUpgrade.entity");
        // The sample's three ability names are replaced with empty ones, as the registry loaded
        // here does not hold those abilities.
        game.AddSampleDefinition("ShipA", "CapitalShip.entity",
                                 {{"ability:0 \"AbilityA\"", "ability:0 \"\""},
                                  {"ability:1 \"AbilityB\"", "ability:1 \"\""},
                                  {"ability:3 \"AbilityD\"", "ability:3 \"\""}});
        game.AddSampleDefinition("AbilityStorm", "AbilityArcStorm.entity");
        game.AddSampleDefinition("BuffArcStorm", "BuffArcStorm.entity");
        game.LoadRegistry();
    }
    void TearDown() override {
        g_StringSystem->ShutDown();
        g_MeshSystem = previousMeshes;
    }
    HeadlessGame game;
    MeshSystem meshes;
    MeshSystem* previousMeshes = nullptr;
};

TEST_F(EntityDisplayNames, NoEntityHasTheEmptyTextNotTheUndetectedOne) {
    EXPECT_EQ(GetEntityDisplayName(nullptr), u"");
}

TEST_F(EntityDisplayNames, APlanetShowsItsNameOnlyOnceExploredAndItsDummyShowsItsType) {
    // Whether a planet is shown by name depends on what the local player has explored, so a player
    // has to exist. Nothing explores the planet afterwards, which leaves it undetected.
    game.CreateNormalPlayers(1, 0);
    Entity* planet = game.Create("PlanetA");
    EXPECT_EQ(GetEntityDisplayName(planet), u"Unknown Planet");
    const Entity* dummy = game.GetRegistry().GetDummyEntity(EntityDefName(u"PlanetA"), -1);
    ASSERT_NE(dummy, nullptr);
    EXPECT_EQ(GetEntityDisplayName(dummy), u"Terran");
    // Asking by definition does not reach the dummy's Terran: planets are not among the kinds
    // named that way, so the general undetected text is returned.
    EXPECT_EQ(GetEntityDefDisplayName(EntityDefName(u"PlanetA")), u"Unknown");
}

TEST_F(EntityDisplayNames, AnUpgradeIsNamedByTheStageBuyingItGivesClampedToTheLast) {
    Entity* upgrade = game.Create("TitanUpgradeA");
    ITitanUpgrade* part = upgrade->GetITitanUpgradePtr();
    ASSERT_NE(part, nullptr);
    // The stage is written directly, without buying anything. The name is that of the stage after
    // the current one: 1 gives stage 2, while 2 would give 3 and is held at 2. From 0 it is stage
    // 1, whose text is Second Stage.
    part->currentStage = 1;
    EXPECT_EQ(GetEntityDisplayName(upgrade), u"Last Stage");
    part->currentStage = 2;
    EXPECT_EQ(GetEntityDisplayName(upgrade), u"Last Stage");
    part->currentStage = 0;
    EXPECT_EQ(GetEntityDisplayName(upgrade), u"Second Stage");
}

TEST_F(EntityDisplayNames, AToggleAbilityIsNamedByItsOnStateWhileItsBuffIsOnItsOwner) {
    Entity* ship = game.Create("ShipA");
    Entity* abilityEntity = game.Create("AbilityStorm");
    ASSERT_NE(ship, nullptr);
    ASSERT_NE(abilityEntity, nullptr);
    IAbility* ability = abilityEntity->GetIAbilityPtr();
    // The toggle is judged by the buffs on the ability's owner, so without this link the buff
    // added to the ship below would not count.
    ability->m_owner = ship;
    // This registry is the test's own: its loaded definition becomes a toggle of the buff.
    IAbilityDef* def = const_cast<IAbilityDef*>(ability->GetAbilityDef());
    def->nameStringID = u"IDS_STORM";
    def->m_buffApplyAction.toggleStateOnNameStringID = u"IDS_STORM_ON";
    def->m_buffApplyAction.buffType = EntityDefName(u"BuffArcStorm");
    // Starts with an action that applies the same buff but is no toggle, so the first check has
    // the buff on the ship and the on-state name set, and must still give the plain name.
    def->m_buffApplyAction.buffInstantActionType = BuffInstantActionType::ApplyBuffToSelf;
    IBuffContainer* buffs = ship->GetIBuffContainerPtr();
    ASSERT_NE(buffs, nullptr);
    // The ship is passed for every entity argument but one, as the buff is its own. Adding alone
    // is not enough: the new buff entity is processed and then committed before the container is
    // asked about it.
    ASSERT_NE(buffs->AddBuff(EntityDefName(u"BuffArcStorm"), ship, nullptr, ship, ship, 0, 0.0f, 0.0f, Vector3{}), nullptr);
    game.ProcessCreated();
    buffs->CommitAddedBuffs();
    EXPECT_EQ(GetEntityDisplayName(abilityEntity), u"Storm") << "only a toggle of the buff is named by its state";
    // Nothing but the action type changes between the two name checks, so the switch from Storm to
    // Storm (on) is due to it alone.
    def->m_buffApplyAction.buffInstantActionType = BuffInstantActionType::ApplyOrRemoveBuffToSelf;
    ASSERT_TRUE(ability->IsToggleBuffActive());
    EXPECT_EQ(GetEntityDisplayName(abilityEntity), u"Storm (on)");
    // Takes the buff off while the string and mesh systems are still up; TearDown ends both before
    // game is destroyed.
    buffs->RemoveAllBuffs(true);
}

}  // namespace
}  // namespace Zorv::Testing
