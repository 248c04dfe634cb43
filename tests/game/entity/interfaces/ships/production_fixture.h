// A headless game for ship production: three players of the sample race, a capital ship type,
// a titan type and frigate types without research prerequisites (and one capital ship type
// with them), planets and stars built as builder test entities, frigates as frigate test
// entities, gameplay constants with a salvage share of 0.5, and factories the test adds.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "engine/render/mesh/mesh_system.h"
#include "game/core/game_save_system.h"
#include "game/entity/support/gameplay_constants.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/types/ships/capital_ship.h"
#include "game/entity/types/ships/titan.h"
#include "game/player/player_system.h"
#include "game/render/effect/effect_system.h"
#include "game/research/research_enums.h"
#include "support/headless_game.h"
#include "support/recording_game_events.h"
#include "support/ship_builder_test_entity.h"

namespace Zorv::Testing {

// Sets up and takes down a small game around each production test. SetUp adds the definitions,
// loads the registry, puts the test's constants and mesh system into the globals and then creates
// the players; creation comes last because it draws on what was loaded and installed. The New
// functions add builders and factories, which are remembered in `builders` and `factories` so that
// TearDown can detach them before the game releases its entities. A derived fixture with its own
// SetUp or TearDown has to call the ones here as well.
class ProductionTest : public testing::Test {
protected:
    // Put in place of a definition's own block of prerequisites, so that the type can be built
    // without any research.
    static constexpr const char* kNoPrerequisites =
        "NumResearchPrerequisites 0\n\tRequiredFactionNameID \"\"\n\tRequiredCompletedResearchSubjects 0";

    void SetUp() override {
        // The race's first frigate page holds the two frigates of the race below.
        game.AddTestPlayerDefinition(
            "PlayerRace", {{"\tfrigateInfo\n\t\tPage:0\n\t\t\tcount 0\n",
                            "\tfrigateInfo\n\t\tPage:0\n\t\t\tcount 2\n\t\t\tentityDefName \"FrigateTechScout\"\n"
                            "\t\t\tentityDefName \"FrigateTechLight\"\n"}});
        // Only packs its two arguments into a pair. In the pairs passed below, the first string is
        // text from the sample definition and the second is what replaces it.
        const auto noAbilities = [](const char* a, const char* b) {
            return std::pair<std::string, std::string>{a, b};
        };
        // Loses its prerequisites, and its build time drops from 75 to 10. The scuttle tests count
        // on that 10: at a share of one half it gives a count-down of 5 seconds.
        game.AddSampleDefinition(
            "CapitalShipA", "CapitalShip.entity",
            {noAbilities("ability:0 \"AbilityA\"", "ability:0 \"\""), noAbilities("ability:1 \"AbilityB\"", "ability:1 \"\""),
             noAbilities("ability:3 \"AbilityD\"", "ability:3 \"\""),
             {"NumResearchPrerequisites 1\n\tResearchPrerequisite\n\t\tSubject \"ResearchCapitalShips\"\n\t\tLevel 1\n"
              "\tRequiredFactionNameID \"IDS_FACTION_SAMPLE\"\n\tRequiredCompletedResearchSubjects 2",
              kNoPrerequisites},
             {"BuildTime 75.000000", "BuildTime 10.000000"}});
        // Differs from the type above only in its build time of 0.
        game.AddSampleDefinition(
            "CapitalShipInstant", "CapitalShip.entity",
            {noAbilities("ability:0 \"AbilityA\"", "ability:0 \"\""), noAbilities("ability:1 \"AbilityB\"", "ability:1 \"\""),
             noAbilities("ability:3 \"AbilityD\"", "ability:3 \"\""),
             {"NumResearchPrerequisites 1\n\tResearchPrerequisite\n\t\tSubject \"ResearchCapitalShips\"\n\t\tLevel 1\n"
              "\tRequiredFactionNameID \"IDS_FACTION_SAMPLE\"\n\tRequiredCompletedResearchSubjects 2",
              kNoPrerequisites},
             {"BuildTime 75.000000", "BuildTime 0.000000"}});
        // No pair here touches the prerequisites, so this type keeps those of the sample, in
        // contrast to the two above.
        game.AddSampleDefinition("CapitalShipResearched", "CapitalShip.entity",
                                 {noAbilities("ability:0 \"AbilityA\"", "ability:0 \"\""),
                                  noAbilities("ability:1 \"AbilityB\"", "ability:1 \"\""),
                                  noAbilities("ability:3 \"AbilityD\"", "ability:3 \"\"")});
        // Replaces the text of five abilities, 0 to 4, and of both research prerequisites; the
        // build time stays as in the sample.
        game.AddSampleDefinition(
            "TitanA", "Titan.entity",
            {noAbilities("ability:0 \"TitanAbilityA\"", "ability:0 \"\""),
             noAbilities("ability:1 \"TitanAbilityB\"", "ability:1 \"\""),
             noAbilities("ability:2 \"TitanAbilityC\"", "ability:2 \"\""),
             noAbilities("ability:3 \"TitanAbilityD\"", "ability:3 \"\""),
             noAbilities("ability:4 \"TitanUltimate\"", "ability:4 \"\""),
             {"NumResearchPrerequisites 2\n\tResearchPrerequisite\n\t\tSubject \"ResearchTitans\"\n\t\tLevel 1\n"
              "\tResearchPrerequisite\n\t\tSubject \"ResearchHeavyArmor\"\n\t\tLevel 3\n\tRequiredFactionNameID \"\"\n"
              "\tRequiredCompletedResearchSubjects 0",
              kNoPrerequisites}});
        game.AddSampleDefinition("TitanUpgradeWeapons", "TitanUpgrade.entity");
        game.AddSampleDefinition("TitanUpgradeHull", "TitanUpgrade.entity");
        // One pair serves the three frigate types below, so they all lose the same prerequisite.
        const std::pair<std::string, std::string> frigatePrerequisites{
            "NumResearchPrerequisites 1\n\tResearchPrerequisite\n\t\tSubject \"ResearchFrigates\"\n\t\tLevel 1\n"
            "\tRequiredFactionNameID \"\"\n\tRequiredCompletedResearchSubjects 0",
            kNoPrerequisites};
        // Two frigates of the race's first build page and one on no page.
        game.AddSampleDefinition("FrigateTechLight", "Frigate.entity", {frigatePrerequisites});
        game.AddSampleDefinition("FrigateTechScout", "Frigate.entity", {frigatePrerequisites});
        game.AddSampleDefinition("FrigateTechConstructor", "Frigate.entity", {frigatePrerequisites});
        game.AddSampleDefinition("PlanetA", "Planet.entity");
        game.AddSampleDefinition("StarA", "Star.entity");
        // Stands after the last added definition and before the first Create below, which needs
        // the definitions loaded.
        game.LoadRegistry();
        constants.economyData.defaultSalvageRefundPercent = 0.5f;
        // Hands over the address, so a test may still change `constants` afterwards, as the
        // scuttle tests do with the build time share. For the same reason TearDown has to withdraw
        // it.
        SetGameplayConstants(&constants);
        MeshSystem::MockInfo mock;
        mock.boundingRadius = 40.0f;
        meshes.SetMock(mock);
        // Saved before the global is overwritten, so that TearDown can put the former mesh system
        // back.
        previousMeshes = g_MeshSystem;
        g_MeshSystem = &meshes;
        PlayerSystem& players = game.GetPlayerSystem();
        // The salvage share is held in two places, the constants and the player system's options;
        // both get 0.5 so that they agree.
        players.economyOptions.defaultSalvageRefundPercent = 0.5f;
        for (int i = 0; i < 3; ++i) {
            Entity* player = game.Create("PlayerRace");
            player->GetIPlayerPtr()->SetIndex(i);
            players.allPlayers.push_back(player);
            // The slot matches the index given to the player above, so player i is found at i.
            players.normalPlayers[i] = player;
            // Player() goes through the player system, so it can be used only once the player has
            // been entered there.
            IPlayer& p = Player(i);
            p.credits = 100000.0f;
            p.metal = 100000.0f;
            p.crystal = 100000.0f;
            // A thousand ship slots and ten for capital ships leave the tests room to build; a
            // titan cap of 1 lets a titan be completed unless a test lowers it.
            SetResearch(i, ResearchFloatModifierType::ShipMaxSlots, 1000.0f);
            SetResearch(i, ResearchFloatModifierType::CapitalShipMaxSlots, 10.0f);
            SetResearch(i, ResearchFloatModifierType::TitanConstructionCap, 1.0f);
            // Called after the slot modifiers are set, so that the player's slots take them into
            // account.
            p.UpdateShipSlots();
        }
    }
    void TearDown() override {
        // Effects started on the test's entities go before the entities do.
        if (g_EffectSystem != nullptr) g_EffectSystem->ReleaseAllEffects();
        // The factories belong to this fixture and not to the game, so they leave their formations
        // before the game's entities are released.
        for (auto& factory : factories) factory.SetFormation(nullptr);
        // The records hold plain pointers to modules that live in `factories`. They are emptied
        // first, so that releasing a planet does not come upon modules it does not own.
        for (Entity* builder : builders) static_cast<BuilderTestEntity*>(builder)->moduleRecord.allModules.Clear();
        // Happens while the test's mesh system and constants are still installed, so entities can
        // use both as they go.
        game.ReleaseAll();
        g_MeshSystem = previousMeshes;
        SetGameplayConstants(nullptr);
        // The version is a global, so a value left in it would carry over into the next test.
        g_SaveGameVersion = -1;
    }

    IPlayer& Player(int index) { return *game.GetPlayerSystem().GetPlayer(index)->GetIPlayerPtr(); }
    void SetResearch(int player, int type, float value) {
        // A player has two sets of modifiers, chosen by the flag. Writing both gives the same
        // value whichever set the game reads.
        Player(player).GetResearch().GetModifiers(false).floatModifiers[type] = value;
        Player(player).GetResearch().GetModifiers(true).floatModifiers[type] = value;
    }

    // A planet (or star) builder owned by the player, in the galaxy's lists.
    BuilderTestEntity& NewPlanet(int owner, const char* definition = "PlanetA") {
        // The cast holds only for definitions that are created as builder test entities, so other
        // types must not be passed here.
        auto* planet = static_cast<BuilderTestEntity*>(game.Create(definition));
        planet->playerOwnerIndex = owner;
        planet->name = u"Tethys";
        builders.push_back(planet);
        return *planet;
    }
    // A factory module of the role at the planet.
    FactoryTestEntity& NewModule(BuilderTestEntity& planet, int roleType, int owner) {
        // The number is worked out before the element is added: the first factory gets 500. Star
        // bases sit in the same deque and count too, so a module added after one star base gets
        // 501.
        FactoryTestEntity& module = factories.emplace_back(500 + static_cast<int>(factories.size()), roleType);
        module.playerOwnerIndex = owner;
        module.SetGalaxy(&game.GetGalaxy());
        // Stores an address inside the deque, which stays valid because factories are only
        // appended.
        planet.moduleRecord.allModules.PushBack(&module);
        return module;
    }
    // A starbase of the player in the planet's gravity well that builds frigates at the rate.
    FactoryTestEntity& NewStarBase(BuilderTestEntity& planet, int owner, float frigateBuildRate) {
        // Numbered from 700 by the same shared count, which keeps it apart from the modules' 500s;
        // the role of -1 is no factory role.
        FactoryTestEntity& base = factories.emplace_back(700 + static_cast<int>(factories.size()), -1);
        base.isStarBase = true;
        base.frigateBuildRate = frigateBuildRate;
        base.playerOwnerIndex = owner;
        base.SetGalaxy(&game.GetGalaxy());
        // The star base joins as a child of the planet, not as an entry in its module record.
        planet.AddChild(&base);
        return base;
    }

    static EntityDefName Name(const char16_t* text) { return EntityDefName(text); }

    // Members are constructed in this order and destroyed in reverse, so this one exists before
    // `game` and outlasts it.
    ProductionClasses classes;
    HeadlessGame game;
    GameplayConstants constants;
    MeshSystem meshes;
    MeshSystem* previousMeshes = nullptr;
    TestModuleStates moduleStates;
    std::deque<FactoryTestEntity> factories;
    // Only remembered here for TearDown; the game creates and releases these entities.
    std::vector<Entity*> builders;
};

}  // namespace Zorv::Testing
