// The names of ships and research the player sees: a ship in the galaxy by its own name and
// its definition's dummy by the definition's name, a definition named through its dummy kind
// by kind, and an artifact research subject unnamed until an artifact of it was ever held.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/mesh/mesh_system.h"
#include "engine/string/string_system.h"
#include "game/entity/entity.h"
#include "game/entity/entity_def.h"
#include "game/entity/interfaces/name.h"
#include "game/entity/interfaces/orders/research_subject.h"
#include "game/entity/support/entity_display_name.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// The recorder is the first member, so it is constructed before the game and destroyed after it,
// and reports made while the game is set up or taken down still reach it. Moving it below game
// would lose that.
class EntityDefinitionNames : public testing::Test {
protected:
    void SetUp() override {
        // One text for each kind of sample, plus the two undetected texts. The texts all differ,
        // so a wrong lookup cannot pass as the right one.
        const std::pair<const char*, const char*> strings[] = {
            {"IDS_CAPITALSHIP_NAME", "Capital Ship"},
            {"IDS_FRIGATE_NAME", "Frigate"},
            {"IDS_MODULEMETALEXTRACTOR_NAME", "Metal Extractor"},
            {"IDS_SQUAD_NAME", "Squad"},
            {"IDS_RESOURCEASTEROID_CRYSTAL_NAME", "Crystal Asteroid"},
            {"IDS_STARBASE_NAME", "Starbase"},
            {"IDS_MINE_NAME", "Mine"},
            {"IDS_RESEARCHSUBJECT_ARMOR_NAME", "Armor"},
            {"IDS_UNDETECTED_PLANET_NAME", "Unknown Planet"},
            {"IDS_UNDETECTED_ENTITY_NAME", "Unknown"},
        };
        // The header's count is taken from the array, so a row can be added above without changing
        // a number here.
        std::string file = "TXT2\nVyreArchiveVersion 194\nNumStrings " + std::to_string(std::size(strings)) + "\n";
        for (const auto& [id, value] : strings) {
            file += std::string("StringInfo\n\tID \"") + id + "\"\n\tValue \"" + value + "\"\n";
        }
        game.WriteDataFile("String/English.str", file);
        // The string system reads the file when it starts, so the file has to be written first.
        g_StringSystem->StartUp();
        MeshSystem::MockInfo mock;
        mock.boundingRadius = 40.0f;
        meshes.SetMock(mock);
        // The global is remembered before it is replaced, so that TearDown can put it back.
        previousMeshes = g_MeshSystem;
        g_MeshSystem = &meshes;
        game.AddPlayerDefinition();
        // Each pair is a text in the sample and what replaces it. The ability names are blanked
        // because this registry has no such abilities.
        game.AddSampleDefinition("ShipA", "CapitalShip.entity",
                                 {{"ability:0 \"AbilityA\"", "ability:0 \"\""},
                                  {"ability:1 \"AbilityB\"", "ability:1 \"\""},
                                  {"ability:3 \"AbilityD\"", "ability:3 \"\""}});
        game.AddSampleDefinition("FrigateA", "Frigate.entity");
        game.AddSampleDefinition("ModuleA", "PlanetModuleStandard.entity");
        game.AddSampleDefinition("SquadA", "Squad.entity");
        game.AddSampleDefinition("AsteroidA", "ResourceAsteroid.entity");
        game.AddSampleDefinition("StarBaseA", "StarBase.entity");
        game.AddSampleDefinition("MineA", "SpaceMine.entity");
        game.AddSampleDefinition("ArmorResearch", "ResearchSubject.entity");
        // Made from the same sample as ArmorResearch with just the field changed, so both subjects
        // carry the name Armor and differ in whether it is shown.
        game.AddSampleDefinition("ArtifactResearch", "ResearchSubject.entity",
                                 {{"ResearchField \"Combat\"", "ResearchField \"Artifact\""}});
        game.AddSampleDefinition("PlanetA", "Planet.entity");
        // Loading comes after the last definition is added, and the players come after loading
        // because they are created from a loaded definition.
        game.LoadRegistry();
        game.CreateNormalPlayers(1, 0);
    }
    void TearDown() override {
        // Entities are released first, while the string and mesh systems they were created with
        // are still in place. The global mesh pointer must be restored before the fixture ends, as
        // meshes is destroyed with it.
        game.ReleaseAll();
        g_StringSystem->ShutDown();
        g_MeshSystem = previousMeshes;
    }
    static std::string Text(const std::u16string& text) { return StringConvert::ToUtf8(text); }

    // The sample definitions name abilities and research this registry does not hold.
    ReportRecorder quiet;
    HeadlessGame game;
    MeshSystem meshes;
    MeshSystem* previousMeshes = nullptr;
};

TEST_F(EntityDefinitionNames, AShipInTheGalaxyShowsItsOwnNameAndItsDummyTheDefinitions) {
    Entity* ship = game.Create("ShipA");
    ASSERT_NE(ship, nullptr);
    ASSERT_NE(ship->GetINamePtr(), nullptr);
    // A name unlike the definition's Capital Ship, so that the two sources can be told apart.
    ship->GetINamePtr()->name = u"Vigilant";
    EXPECT_EQ(Text(GetEntityDisplayName(ship)), "Vigilant");
    const Entity* dummy = game.GetRegistry().GetDummyEntity(EntityDefName(u"ShipA"), 0);
    ASSERT_NE(dummy, nullptr);
    EXPECT_EQ(Text(GetEntityDisplayName(dummy)), "Capital Ship");
}

TEST_F(EntityDefinitionNames, ADefinitionIsNamedByItsKindAndAnyOtherKindIsUndetected) {
    // No entity is created for these cases: the lookup starts from the definition's name. A planet
    // gives the general Unknown here and not Unknown Planet.
    const struct {
        const Char* definition;
        const char* text;
    } cases[] = {
        {u"ShipA", "Capital Ship"},      {u"FrigateA", "Frigate"},
        {u"ModuleA", "Metal Extractor"}, {u"SquadA", "Squad"},
        {u"AsteroidA", "Crystal Asteroid"}, {u"StarBaseA", "Starbase"},
        {u"MineA", "Mine"},
        // Research subjects and planets have no definition name here.
        {u"ArmorResearch", "Unknown"},   {u"PlanetA", "Unknown"},
    };
    // The definition's name is added to the message because a failure in the loop would otherwise
    // not say which row it was.
    for (const auto& c : cases) {
        EXPECT_EQ(Text(GetEntityDefDisplayName(EntityDefName(c.definition))), c.text) << Text(c.definition);
    }
}

TEST_F(EntityDefinitionNames, AnArtifactSubjectStaysUnnamedUntilOneWasEverHeld) {
    Entity* armor = game.Create("ArmorResearch");
    Entity* artifact = game.Create("ArtifactResearch");
    ASSERT_NE(armor, nullptr);
    ASSERT_NE(artifact, nullptr);
    // This subject is named without any count being changed, so holding matters for the artifact
    // field alone.
    EXPECT_EQ(Text(GetEntityDisplayName(armor)), "Armor");
    EXPECT_EQ(Text(GetEntityDisplayName(artifact)), "Unknown");
    // Held once and lost again: the count of the most ever held keeps it named.
    IResearchSubject* part = artifact->GetIResearchSubjectPtr();
    // True adds one held artifact and false takes one away. After both calls the current count is
    // back to 0 while the highest stays at 1, and the name follows the highest.
    part->ChangeArtifactOwnershipCount(true);
    EXPECT_EQ(Text(GetEntityDisplayName(artifact)), "Armor");
    part->ChangeArtifactOwnershipCount(false);
    EXPECT_EQ(Text(GetEntityDisplayName(artifact)), "Armor");
}

}  // namespace
}  // namespace Zorv::Testing
