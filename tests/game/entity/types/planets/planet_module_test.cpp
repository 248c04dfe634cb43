// The planet module entity: the parts it answers, its price by role and research, the build
// time, half its antimatter at completion, the construction-dependent damage values, the
// value share of a spawn, the death without a usable explosion, scuttling, leaving its
// formation, and the saved record with every part's rows and its checksum line.
#include "game/entity/types/planets/planet_module.h"

#include <gtest/gtest.h>

#include "game/render/effect/attached_effect.h"

#include "game/entity/support/entity_display_name.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/render/mesh/mesh_system.h"
#include "engine/string/string_library.h"
#include "game/ai/player_diplomacy_ai.h"
#include "game/core/game_save_system.h"
#include "game/entity/support/gameplay_constants.h"
#include "game/entity/support/misc_entity_def_names.h"
#include "game/entity/entity.h"
#include "game/entity/entity_system.h"
#include "game/entity/game_entity_services.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/support/buffs/buff_enums.h"
#include "game/entity/support/entity_enums.h"
#include "game/entity/support/planets/planet_modules.h"
#include "game/entity/types/planets/planet_module_defs.h"
#include "game/entity/types/planets/planet_module_weapon_defense.h"
#include "game/player/player_system.h"
#include "game/research/research_enums.h"
#include "game/entity/interfaces/fake_owner_entity_parts.h"
#include "support/fake_orbit_body_knowledge.h"
#include "support/headless_game.h"
#include "support/planet_test_entity.h"
#include "game/entity/support/buffs/buff_instant_action_params.h"
#include "game/entity/support/buffs/buff_over_time_action.h"
#include "support/record_archive.h"
#include "support/recording_game_events.h"
#include "support/report_recorder.h"
#include "game/galaxy/galaxy_tutorial.h"

namespace Zorv::Testing {
namespace {

using Edits = std::vector<std::pair<std::string, std::string>>;

// Fixture for the module tests: two indexed players, a mocked mesh system, a fake research lookup
// and sample definitions edited so that the expected values are round numbers. Tests create
// modules by definition name and call construction, damage or death steps directly, so a state
// changes when the test asks for it. Whatever SetUp hands to the galaxy, mesh system and player
// system, TearDown takes back.
class PlanetModuleEntity : public HeadlessGameTest {
protected:
    void SetUp() override {
        {
            // The recorder sits in its own block so that it swallows reports made while the mock
            // is installed and is gone before the definitions are added. Reports from the rest of
            // the set-up are therefore not hidden.
            ReportRecorder quiet;
            g_MeshSystem->SetMock(MeshSystem::MockInfo());
        }
        game.AddTestPlayerDefinition("PlayerA");
        // The edits fix the numbers used below: a maximum of 100 antimatter gives 50 at
        // completion, and a spawn count of 4 splits the price of 200 credits into shares of 50.
        // The role becomes CULTURE so that the culture research applies to the price, which the
        // similar-module research is told to leave alone.
        game.AddSampleDefinition("ModuleCulture", "PlanetModuleStandard.entity",
                                 {{"planetModuleRoleType \"METALEXTRACTOR\"", "planetModuleRoleType \"CULTURE\""},
                                  {"MaxAntiMatter -1.000000", "MaxAntiMatter 100.000000"},
                                  {"spawnCount 1", "spawnCount 4"},
                                  {"isAffectedBySimilarModuleCostResearch TRUE", "isAffectedBySimilarModuleCostResearch FALSE"},
                                  {"resourceExtractionType \"Metal\"", "resourceExtractionType \"Invalid\""},
                                  {"ExplosionName \"ModuleExplosion\"", "ExplosionName \"\""}});
        game.AddSampleDefinition("ModuleGuns", "PlanetModuleWeaponDefense.entity",
                                 {{"ExplosionName \"ModuleExplosion\"", "ExplosionName \"\""}});
        game.AddSampleDefinition("FormationA", "FormationDefault.entity");
        game.AddSampleDefinition("BuffA", "BuffArcStorm.entity");
        game.AddSampleDefinition("PlanetA", "Planet.entity");
        game.AddSampleDefinition("WeaponDefault", "WeaponDefault.entity");
        game.AddSampleDefinition("MineA", "SpaceMine.entity", {{"ability:0 \"MineDetonate\"", "ability:0 \"\""}});
        // This variant differs from the culture module in its role and in naming "MineA", defined
        // just above, as the mine that replaces it. Its spawn count and explosion name stay as the
        // sample has them.
        game.AddSampleDefinition("ModuleMine", "PlanetModuleStandard.entity",
                                 {{"planetModuleRoleType \"METALEXTRACTOR\"", "planetModuleRoleType \"SPACEMINE\""},
                                  {"resourceExtractionType \"Metal\"", "resourceExtractionType \"Invalid\""},
                                  {"swapMineType \"\"", "swapMineType \"MineA\""}});
        // The registry is loaded once the definitions have been added, because game.Create below
        // finds them by name.
        game.LoadRegistry();
        // The lookup knows the same two player indices that the loop below creates.
        research.players = {0, 1};
        game.GetGalaxy().SetPlayerResearchLookup(&research);
        PlayerSystem& players = game.GetPlayerSystem();
        for (int i = 0; i < 2; ++i) {
            Entity* entity = game.Create("PlayerA");
            // The index given to the player must equal its slot in normalPlayers: a module stores
            // its owner as an index, and Player(i) and Research(i, type) reach the player through
            // that slot.
            entity->GetIPlayerPtr()->SetIndex(i);
            entity->GetIPlayerPtr()->GetAlliance().SetPlayerCount(2);
            players.normalPlayers[i] = entity;
            players.allPlayers.Add(entity);
        }
    }
    // Undoes the registrations that outlast a single test. The galaxy holds a pointer to this
    // fixture's research member and the player system holds plain pointers to the created players,
    // so leaving either in place would let a later test follow dangling pointers.
    void TearDown() override {
        g_MeshSystem->ClearMock();
        game.GetGalaxy().SetPlayerResearchLookup(nullptr);
        PlayerSystem& players = game.GetPlayerSystem();
        players.allPlayers.Clear();
        for (Entity*& p : players.normalPlayers) p = nullptr;
    }
    IPlayer& Player(int i) { return *game.GetPlayerSystem().normalPlayers[i]->GetIPlayerPtr(); }
    PlanetModuleOrbit* Make() { return static_cast<PlanetModuleOrbit*>(game.Create("ModuleCulture")); }
    // Returns a reference into the player's current research modifiers, so a test sets a research
    // value by assigning to the call. The module's getters pick the new value up at the next call,
    // with no refresh step between.
    float& Research(int player, int type) { return Player(player).GetResearch().current.floatModifiers[type]; }
    // A new module that read the binary record of this one (a saved game's form; the text form
    // keeps floats to six decimals, which the checksum sees).
    PlanetModuleOrbit* BinaryCopy(PlanetModuleOrbit& module) {
        // Read fills a module that already exists, so the target is first made from the same
        // definition and then overwritten by the record.
        PlanetModuleOrbit* loaded = Make();
        game.ReadRecord(game.RecordText([&](Archive& a) { module.Write(a); }, ArchiveType::Binary),
                        [&](Archive& a) { loaded->Read(a); });
        return loaded;
    }

    // The galaxy points at this member from SetUp until TearDown, so it has to live in the fixture
    // rather than in a local of SetUp.
    FakePlayerResearch research;
};

// A module leaves its planet, its asteroid and (a weapon kind) its weapons at its release: one
// destroyed still holding any of them reports each. A registry dummy, outside any galaxy, owns
// its weapons and lets them go with it silently.
TEST_F(PlanetModuleEntity, AModuleDestroyedStillHoldingItsPlanetAsteroidOrWeaponsReportsEach) {
    // Provides the default weapon definition name that the weapon module needs while its weapons
    // are made. The names object is a local handed over by address, so the global pointer must be
    // cleared before the test returns.
    MiscEntityDefNames names;
    names.weaponDefName = EntityDefName(u"WeaponDefault");
    SetMiscEntityDefNames(&names);
    // The reset sits in a destructor because a failing ASSERT leaves the function at once; a plain
    // call at the end would be skipped and leave the global pointing at a dead local.
    struct Restore {
        ~Restore() { SetMiscEntityDefNames(nullptr); }
    } restore;
    EntitySystem* registry = GetGameEntitySystem();
    ASSERT_NE(registry, nullptr);
    const EntityDef* guns = registry->GetEntityDefByName(EntityDefName(u"ModuleGuns"));
    ASSERT_NE(guns, nullptr);
    {
        // This recorder covers the dummy alone, so its silence is checked apart from the three
        // reports expected of the real module later.
        ReportRecorder reports;
        Entity* dummy = registry->CreateDummyEntity(guns);
        ASSERT_NE(dummy, nullptr);
        ASSERT_NE(dummy->GetIWeaponOwnerPtr(), nullptr);
        EXPECT_FALSE(dummy->GetIWeaponOwnerPtr()->GetWeapons().empty());
        delete dummy;
        EXPECT_TRUE(reports.Asserts().empty());
    }
    Entity planet;
    Entity asteroid;
    // Built with new rather than through game.Create, because the test deletes the module itself
    // while it still holds its weapons, planet and asteroid, skipping the release that would have
    // let go of them.
    auto* module = new PlanetModuleOrbit_WeaponDefense(static_cast<const PlanetModuleOrbit_WeaponDefenseDef*>(guns));
    module->SetGalaxy(&game.GetGalaxy());
    // The galaxy is set before the weapons are created: it is what separates this module from the
    // silent dummy, and it is where the weapons go when the module is destroyed. ProcessCreated
    // then handles the newly made weapons before they are inspected.
    module->CreateWeapons(true);
    game.ProcessCreated();
    ASSERT_FALSE(module->GetWeapons().empty());
    // Remembered before the delete, since the module's weapon list cannot be asked afterwards.
    const Entity* weapon = module->GetWeapons()[0];
    // Plain stack entities are enough here, because the expected reports test the two pointers
    // against null and ask nothing of what they point to.
    module->m_pPlanet = &planet;
    module->resourceAsteroid = &asteroid;
    ReportRecorder reports;
    delete module;
    // The vectors are compared whole, so the order counts as well: weapons, then planet, then
    // asteroid. A fourth report, or one of these raised twice, fails the test too.
    EXPECT_EQ(reports.Asserts(),
              (std::vector<std::u16string>{u"m_Weapons.Size() == 0", u"m_pPlanet == NULL", u"resourceAsteroid == NULL"}));
    // The weapons it still held went to its galaxy.
    EXPECT_TRUE(game.GetGalaxy().IsEntityReleased(weapon));
}

// The price is the base price times one minus the research value, with a floor at zero. For the
// base of 200, a value of 0.25 gives 200 × 0.75 = 150, and a value of 3 would give 200 × -2 = -400
// but yields 0.
TEST_F(PlanetModuleEntity, ACultureModuleCostsItsBasePriceLessTheCultureResearchNeverBelowNothing) {
    PlanetModuleOrbit* module = Make();
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(IPlanetModule::GetPlanetModuleRoleType(module), PlanetModuleRoleType::CULTURE);
    EXPECT_EQ(module->GetPrice(&game.GetGalaxy()).credits, 200.0f) << "no owner player";
    module->playerOwnerIndex = 0;
    EXPECT_EQ(module->GetPrice(&game.GetGalaxy()).credits, 200.0f);
    Research(0, ResearchFloatModifierType::CultureModuleCostAdjustment) = 0.25f;
    EXPECT_EQ(module->GetPrice(&game.GetGalaxy()).credits, 150.0f) << "0.75 of basePrice";
    Research(0, ResearchFloatModifierType::CultureModuleCostAdjustment) = 3.0f;
    EXPECT_EQ(module->GetPrice(&game.GetGalaxy()).credits, 0.0f);
    // A null entity has the role -1, so asking whether null is of role -1 answers true. Callers
    // can pass a missing module without checking it first.
    EXPECT_TRUE(IPlanetModule::IsPlanetModuleOfRole(nullptr, -1));
    EXPECT_EQ(IPlanetModule::GetPlanetModuleRoleType(nullptr), -1);
}

// Research above zero divides the base time, and research below zero multiplies it. From 20, a
// value of 0.5 gives 20 / 1.5, about 13.3, while -0.5 gives 20 × 1.5 = 30, not 20 / 0.5 = 40. The
// time thus has no division by zero at a research value of -1.
TEST_F(PlanetModuleEntity, TheBuildTimeFollowsTheOwnersBuildRateResearch) {
    PlanetModuleOrbit* module = Make();
    EXPECT_EQ(module->GetBaseBuildTime(&game.GetGalaxy()), 20.0f);
    module->playerOwnerIndex = 1;
    Research(1, ResearchFloatModifierType::ModuleBuildRateAdjustment) = 0.5f;
    EXPECT_FLOAT_EQ(module->GetBaseBuildTime(&game.GetGalaxy()), 20.0f / 1.5f);
    Research(1, ResearchFloatModifierType::ModuleBuildRateAdjustment) = -0.5f;
    EXPECT_FLOAT_EQ(module->GetBaseBuildTime(&game.GetGalaxy()), 30.0f);
}

// The maximum hull is answered from the start, while armour, hull restore and regeneration stay
// off until the module is complete. The experience constant scales with the displayed progress: 40
// × 0 = 0 at first and 40 × 1 = 40 once finished.
TEST_F(PlanetModuleEntity, AModuleUnderConstructionHasItsMaximaButNoRatesArmourOrFullExperience) {
    PlanetModuleOrbit* module = Make();
    EXPECT_EQ(module->GetBaseMaxHullPoints(), 800.0f);
    EXPECT_EQ(module->GetBaseArmor(), 0.0f);
    EXPECT_EQ(module->GetBaseHullPointRestoreRate(), 0.0f);
    EXPECT_FALSE(module->CanRegenerate());
    EXPECT_EQ(module->GetExperienceLevelConstant(), 0.0f) << "40 × a displayed progress of 0";
    module->CompleteConstruction(nullptr);
    EXPECT_EQ(module->GetExperienceLevelConstant(), 40.0f);
    EXPECT_TRUE(module->CanRegenerate());
}

// Antimatter stays at zero during construction, and completion sets it to half the maximum: 0.5 ×
// 100 = 50.
TEST_F(PlanetModuleEntity, AFinishedModuleStartsWithHalfItsAntimatter) {
    PlanetModuleOrbit* module = Make();
    EXPECT_EQ(module->GetAntiMatter(), 0.0f);
    module->CompleteConstruction(nullptr);
    EXPECT_FLOAT_EQ(module->GetAntiMatter(), 50.0f);
}

TEST_F(PlanetModuleEntity, ADestroyedModuleOfASpawnOfFourSharesAQuarterOfItsPriceAndWithoutExplosionIsReleasedAtOnce) {
    PlanetModuleOrbit* module = Make();
    module->CompleteConstruction(nullptr);
    // Asked before the death for comparison: 200 credits over a spawn of four is 50. Kill must
    // store the same share, because the getters for the last death are read after the module has
    // died.
    EXPECT_EQ(module->GetDeathValueShare().credits, 50.0f);
    module->Kill(nullptr, true);
    EXPECT_EQ(module->GetLastDeathValueShare().credits, 50.0f);
    EXPECT_EQ(module->GetLastDeathValueFraction(), 1.0f);
    // Called by hand because nothing here runs the game loop that would bring the dying module to
    // this point.
    module->OnDeathFinished(0.5f);
    EXPECT_TRUE(game.GetGalaxy().IsEntityReleased(module)) << "no explosion group: released at the first pass";
}

// The lasting hull-damage effects end with the module's mesh (here at the first pass, no
// explosion being loaded).
TEST_F(PlanetModuleEntity, ItsLastingHullDamageEndsWhenItsMeshGoes) {
    // Both kinds of death are run because the lasting effects must end in either case, not just
    // when the death effects are played.
    for (bool deathEffects : {false, true}) {
        SCOPED_TRACE(deathEffects);
        PlanetModuleOrbit* module = Make();
        module->CompleteConstruction(nullptr);
        // The effect is a local whose address the module keeps in its per-definition lists. It
        // must be out of those lists by the end of the pass, or the module would hold a pointer to
        // an object that no longer exists.
        AttachedEffect burning;
        module->AddCreatedPersistentEffect(0, &burning);
        module->Kill(nullptr, deathEffects);
        module->OnDeathFinished(0.5f);
        EXPECT_TRUE(game.GetGalaxy().IsEntityReleased(module));
        for (const auto& list : module->GetPersistentEffects().m_effectsPerDef) EXPECT_TRUE(list.empty());
        // Emptying the lists is not enough: the effect itself must also drop its reference and
        // count as done, so that it does not go on following a module that has been released.
        EXPECT_EQ(burning.GetReference(), nullptr);
        EXPECT_TRUE(burning.IsDone());
    }
}

TEST_F(PlanetModuleEntity, AFinishedModuleTellsTheTutorialItsDefinitionAndItsOwner) {
    PlanetModuleOrbit* module = Make();
    module->playerOwnerIndex = 1;
    // Cleared just before completion so that what is read next comes from CompleteConstruction
    // alone, and cleared again at the end so the events do not linger in the galaxy's tutorial.
    game.GetGalaxy().GetTutorial().ClearEvents();
    module->CompleteConstruction(nullptr);
    const GalaxyTutorial::Events& events = game.GetGalaxy().GetTutorial().GetEvents();
    // The event carries two details beside its flag: the definition's name and, as its value, the
    // owner's player index, which is 1 here.
    EXPECT_TRUE(events.happened[16]);
    EXPECT_EQ(std::u16string(events.defName.GetName()), u"ModuleCulture");
    EXPECT_EQ(events.value, 1);
    game.GetGalaxy().GetTutorial().ClearEvents();
}

// Its buffs hear of a death that plays its effects, and end with it.
TEST_F(PlanetModuleEntity, AModuleDyingWithItsDeathEffectsEndsItsBuffs) {
    PlanetModuleOrbit* module = Make();
    module->CompleteConstruction(nullptr);
    Entity* buff = module->AddBuff(EntityDefName(u"BuffA"), nullptr, nullptr, nullptr, nullptr, 0, 0.0f, 0.0f, Vector3());
    ASSERT_NE(buff, nullptr);
    // The buff is counted once it has been committed, so the size is checked after this call and
    // before the death. Without that check, a buff that had not been added could not be told from
    // one that had ended.
    module->CommitAddedBuffs();
    ASSERT_EQ(module->GetBuffs().Size(), 1);
    module->Kill(nullptr, true);
    // The buff is released within Kill itself; unlike the module, it does not wait for
    // OnDeathFinished.
    EXPECT_TRUE(game.GetGalaxy().IsEntityReleased(buff));
}

// The module is given values that differ from those of a new one, so a field lost in the record
// shows up as a difference. The values are then read off the third module, and the equal checksums
// cover the fields that are not compared by name.
TEST_F(PlanetModuleEntity, TheRecordRoundTripsWithItsChecksumAndTheLogLineNamesItsGroups) {
    PlanetModuleOrbit* module = Make();
    module->playerOwnerIndex = 1;
    module->minorFactionPlayerIndex = 3;
    module->SetVelocity(Vector3(1.0f, 2.0f, 3.0f));
    module->UpdateConstruction(0.5f);
    PlanetModuleOrbit* second = Make();
    PlanetModuleOrbit* third = Make();
    EXPECT_TRUE(game.RecordRoundTrips(*module, *second, *third));
    EXPECT_EQ(third->minorFactionPlayerIndex, 3);
    EXPECT_EQ(third->nextConstructionPerc, module->nextConstructionPerc);
    EXPECT_EQ(third->ComputeCheckSum(), module->ComputeCheckSum());
    const std::u16string line = game.CheckSumLine(*module);
    // The log prints the unsigned checksum as a signed integer, so a sum of 2147483648 or more
    // appears as a negative number. The expected text needs the same cast to match.
    const std::u16string head = StringConvert::FromUtf8(std::to_string(static_cast<int>(module->ComputeCheckSum()))) + u": AC-0 AM-";
    // A backward search starting at position 0 can match nowhere but at the very start, so this
    // tests that the line begins with the expected head.
    EXPECT_EQ(line.rfind(head, 0), 0u) << StringConvert::ToUtf8(line);
    EXPECT_NE(line.find(u" MF-3 PA-"), std::u16string::npos);
    EXPECT_NE(line.find(u"\nCurrentHullPoints:"), std::u16string::npos);

    // A save of version 192 holds no "minorFactionPlayerIndex".
    std::string text = game.RecordText([&](Archive& a) { module->Write(a); });
    // The older record is made by cutting rows out of a current one. The key includes its line
    // end, so the whole row goes and no blank line remains. The row must be present: with npos as
    // its position, erase would throw std::out_of_range.
    const std::string key = "minorFactionPlayerIndex 3\n";
    text.erase(text.find(key), key.size());
    const std::string source = "abilitySourceType \"Internal\"\n";
    text.erase(text.find(source), source.size());
    PlanetModuleOrbit* old = Make();
    // The version is a global that Read consults, so it must be set before the record is read and
    // put back to -1 straight after. Otherwise later reads would also be treated as old saves.
    g_SaveGameVersion = 192;
    game.ReadRecord(TextRecordFile(text), [&](Archive& a) { old->Read(a); });
    g_SaveGameVersion = -1;
    // The field keeps its default of -1, not the 3 the module had when it was written. The
    // velocity row comes after the removed one, so its correct value shows that reading did not
    // slip out of step.
    EXPECT_EQ(old->minorFactionPlayerIndex, -1);
    EXPECT_EQ(old->GetVelocity().z, 3.0f);
}

// The log ends with the buff container's terms, which add up to its checksum term.
TEST_F(PlanetModuleEntity, TheLogEndsWithTheBuffContainersTermsThatMakeUpItsChecksum) {
    // Two flags and one float modifier are set so that just those two groups contribute. Each flag
    // counts one, giving 2, while the float term merely has to be non-zero and is copied into the
    // expected text as computed.
    PlanetModuleOrbit* module = Make();
    module->SetBoolModifier(BuffEntityBoolModifierType::DisableConstruction);
    module->SetBoolModifier(BuffEntityBoolModifierType::DisableModuleFunctionality);
    module->AddFloatModifier(BuffEntityModifierType::UnderConstructionRate, 0.5f);
    const IBuffContainer::CheckSumDetails d = module->GetCheckSumDetails();
    EXPECT_EQ(d.boolModifiers, 2u);
    EXPECT_NE(d.floatModifiers, 0u);
    EXPECT_EQ(d.buffs + d.proxySensorPlayers + d.proxyHyperspaceDetectorPlayers + d.weaponPassiveBuffs + d.cachedState, 0u);
    // The qualified name picks the buff container's own term; other parts, such as the attacker
    // and the scuttle part, have a GetCheckSum of their own.
    EXPECT_EQ(d.Total(), module->IBuffContainer::GetCheckSum());
    const auto n = [](uint32_t v) { return std::to_string(static_cast<int>(v)); };
    const std::string expected = "\nBC:" + n(d.Total()) + " Bu:0 PP:0 PH:0 WP:0 CF:" + n(d.floatModifiers) + " CB:2 CP:0\n";
    const std::string line = StringConvert::ToUtf8(game.CheckSumLine(*module));
    // Asserted first because the subtraction below is unsigned: with a line shorter than the
    // expected ending it would wrap to a huge position and substr would throw.
    ASSERT_GE(line.size(), expected.size());
    EXPECT_EQ(line.substr(line.size() - expected.size()), expected) << line;
    EXPECT_NE(line.find(" BC-" + n(d.Total()) + " "), std::string::npos) << "the same term in the first line";
}

// A module takes its mesh with the module settings: colour, data and bump textures limited by
// "TextureQualityForModuleColor", "...Data" and "...Bump" in that order.
TEST_F(PlanetModuleEntity, ItsMeshIsLoadedWithTheModuleTextureSettings) {
    // The plain module and the weapon kind are both tried, since the settings must hold for the
    // derived class as well.
    for (const char* definition : {"ModuleCulture", "ModuleGuns"}) {
        SCOPED_TRACE(definition);
        auto* module = static_cast<PlanetModuleOrbit*>(game.Create(definition));
        {
            // Reports raised while the mesh is fetched are not the subject here and are kept out
            // of the test output.
            ReportRecorder quiet;
            module->UpdateMesh(module);
        }
        ASSERT_NE(module->GetMesh(), nullptr);
        const MeshCreationParams& params = module->GetMesh()->GetCreationParams();
        EXPECT_TRUE(params.textureLoadOption);
        EXPECT_TRUE(params.secondFlag);
        EXPECT_EQ(params.diffuseQualitySettingIndex, 22);
        // The data texture is passed in the self-illumination slot, so the module's data setting
        // is found under this index.
        EXPECT_EQ(params.selfIlluminationQualitySettingIndex, 23);
        EXPECT_EQ(params.normalQualitySettingIndex, 24);
    }
}

TEST_F(PlanetModuleEntity, TheChangeMeshMeshAndWritableBasisPartsAnswerAndTheEntryIndexRoundTrips) {
    PlanetModuleOrbit* module = Make();
    // The parts are asked for through the base class, as other code does. Under multiple
    // inheritance a part may lie at another address than the module, which is why each expected
    // value is cast to the part's type rather than compared with the module pointer directly.
    Entity* entity = module;
    EXPECT_EQ(entity->GetIPlanetModuleChangeMeshPtr(), static_cast<IChangeMesh<10>*>(module));
    EXPECT_NE(entity->GetIMeshPtr(), nullptr);
    ASSERT_NE(entity->GetISpatialModificationPtr(), nullptr);
    // Compared by address, not by value: the part must hand out the module's own basis, so that
    // writing through it moves the module and not a copy.
    EXPECT_EQ(&entity->GetISpatialModificationPtr()->GetModifiableBasis(), &module->basis);
    EXPECT_EQ(entity->GetICapitalShipChangeMeshPtr(), nullptr);
    EXPECT_EQ(entity->GetIStarBaseChangeMeshPtr(), nullptr);
    EXPECT_EQ(entity->GetIHUDPtr(), static_cast<IHUD*>(module));
    EXPECT_EQ(entity->GetIMainViewIconPtr(), static_cast<IMainViewIcon*>(module));
    EXPECT_TRUE(module->IsUnitIcon()) << "a unit's icon";
    EXPECT_TRUE(module->IsDrawnAfterMeshes());
    EXPECT_EQ(entity->GetIUserInterfacePtr(), static_cast<IUserInterface*>(module));
    module->radius = 40.0f;
    EXPECT_FLOAT_EQ(module->GetMinZoomDistance(), 40.0f * module->GetModuleDef()->userInterface.minZoomDistanceMult);
    // The radius comes from the mesh and is no part of the record.
    module->radius = 0.0f;
    EXPECT_FALSE(module->IsMeshHiddenByExplosion());
    EXPECT_EQ(module->GetCurrentIndex(), -1);
    // The change-mesh part's entry is the record's "oldMeshNameIndex" and a checksum term.
    const uint32_t before = module->ComputeCheckSum();
    // The entry goes from -1, meaning none, to 0, and the checksum rises by exactly that step of
    // one. A saved entry that failed to come back would therefore also show as a checksum
    // difference.
    module->SetCurrentIndex(0);
    EXPECT_EQ(module->ComputeCheckSum(), before + 1u);
    EXPECT_NE(game.RecordText([&](Archive& a) { module->Write(a); }).find("oldMeshNameIndex 0\n"), std::string::npos);
    PlanetModuleOrbit* second = Make();
    PlanetModuleOrbit* third = Make();
    EXPECT_TRUE(game.RecordRoundTrips(*module, *second, *third));
    EXPECT_EQ(third->GetCurrentIndex(), 0);
    EXPECT_EQ(third->ComputeCheckSum(), module->ComputeCheckSum());
}

// Each reference is set to an entity of the wrong kind: a module is neither a planet nor a
// resource asteroid, and the plain entity is no parent. The check asks each target for the part it
// should have, reports once for each that lacks it and clears the pointer, so later code meets
// null instead of an entity it cannot use.
TEST_F(PlanetModuleEntity, ASavedPlanetReferenceToSomethingElseIsForgottenWithAReport) {
    PlanetModuleOrbit* module = Make();
    PlanetModuleOrbit* other = Make();
    module->m_pPlanet = other;
    module->resourceAsteroid = other;
    Entity plain;
    *module->GetParentSlot() = &plain;
    ReportRecorder reports;
    module->CheckReferencesAfterLoad();
    EXPECT_EQ(module->GetParent(), nullptr);
    EXPECT_EQ(reports.CountAsserts(u"parent->GetIParentPtr() != NULL"), 1);
    EXPECT_EQ(module->m_pPlanet, nullptr);
    EXPECT_EQ(module->resourceAsteroid, nullptr);
    EXPECT_EQ(reports.CountAsserts(u"m_pPlanet->GetIPlanetPtr() != NULL"), 1);
    EXPECT_EQ(reports.CountAsserts(u"resourceAsteroid->GetIResourceAsteroidPtr() != NULL"), 1);
}

// One over-time action is performed three times on the same module: without a cost, with a cost
// and an empty purse, and with enough credits. Payment and progress go together, so a step that
// cannot be paid for adds nothing.
TEST_F(PlanetModuleEntity, ABuffBuildsTheModuleAndItsOwnerPaysItsShareOrNothingProgresses) {
    PlanetModuleOrbit* module = Make();
    module->playerOwnerIndex = 0;
    PlanetTestEntity planet(nullptr);
    planet.playerOwnerIndex = 0;
    module->m_pPlanet = &planet;
    BuffOverTimeAction action;
    action.buffOverTimeActionType = BuffOverTimeActionType::DoModuleConstruction;
    action.buildRate.SetAll(2.0f);
    BuffOverTimeActionParams params;
    params.owner = module;
    params.target = module;
    params.level = 0;
    params.timeStep = 0.5f;
    action.Perform(params);
    // The first step advances by build rate times time over the base build time: 2 × 0.5 / 20 =
    // 0.05.
    EXPECT_FLOAT_EQ(module->nextConstructionPerc, 2.0f * 0.5f / 20.0f) << "free without a cost fraction";

    action.moduleCostFraction.SetAll(1.0f);
    module->AddFloatModifier(BuffEntityModifierType::UnderConstructionRate, 1.0f);
    const float before = module->nextConstructionPerc;
    // Adding the negated balance empties the purse exactly, whatever the player started with.
    Player(0).AddResource(Resource::Credits, -1, -Player(0).GetResource(Resource::Credits));
    action.Perform(params);
    EXPECT_EQ(module->nextConstructionPerc, before) << "the owner cannot pay";
    Player(0).AddResource(Resource::Credits, -1, 1000.0f);
    action.Perform(params);
    EXPECT_GT(module->nextConstructionPerc, before);
    // The bill for the step is 0.5 / 20 = 0.025 of the price of 200, which is 5 credits, leaving
    // 995 of the 1000 just given.
    EXPECT_FLOAT_EQ(Player(0).GetResource(Resource::Credits), 1000.0f - 200.0f * (0.5f / 20.0f));
    // The planet is a local declared after the module was made and dies at the end of the test, so
    // the module must let go of it first. A module destroyed while still holding a planet would
    // also report it.
    module->m_pPlanet = nullptr;
}

// The payment goes to the player behind the first spawner, not to the module's owner. It is worked
// out from the full price of 200 and not from the share of 50 that one of four spawned modules is
// worth, which would have paid 1.25 instead of 5.
TEST_F(PlanetModuleEntity, DamageThatPaysHandsTheSpawnersPlayerAShareOfThePriceByTheHullShare) {
    PlanetModuleOrbit* module = Make();
    module->CompleteConstruction(nullptr);
    BuffOverTimeAction action;
    action.buffOverTimeActionType = BuffOverTimeActionType::DoDamageAndGiveResourceCostPerc;
    // A rate of 80 over the half second below takes 40 hull points, a twentieth of the maximum of
    // 800.
    action.damageRate.SetAll(80.0f);
    action.earnRate.SetAll(50.0f);
    BuffOverTimeActionParams params;
    params.owner = module;
    params.firstSpawnerPlayerOwner = game.GetPlayerSystem().normalPlayers[1];
    params.level = 0;
    params.timeStep = 0.5f;
    const float before = Player(1).GetResource(Resource::Credits);
    action.Perform(params);
    // 50 × (40 / 800) × 0.01 of a price of 200 credits.
    EXPECT_FLOAT_EQ(Player(1).GetResource(Resource::Credits) - before, 5.0f);
    params.firstSpawnerPlayerOwner = nullptr;
    action.Perform(params);
    EXPECT_FLOAT_EQ(Player(1).GetResource(Resource::Credits) - before, 5.0f) << "nobody to pay";
}

// Research above zero adds to the multiplier, and research below zero divides: 0.5 gives 1 + 0.5 =
// 1.5, and -1 gives 1 / (1 + 1) = 0.5 where a plain sum would give 0. The damage shrinks with
// negative research but does not reach zero.
TEST_F(PlanetModuleEntity, AWeaponDefenseModuleScalesItsDamageByItsOwnersResearchOnly) {
    auto* guns = static_cast<PlanetModuleOrbit_WeaponDefense*>(game.Create("ModuleGuns"));
    ASSERT_NE(guns, nullptr);
    Entity* entity = guns;
    EXPECT_EQ(entity->GetIAttackerPtr(), static_cast<IAttacker*>(guns));
    EXPECT_EQ(entity->GetIWeaponOwnerPtr(), static_cast<IWeaponOwner*>(guns));
    EXPECT_FALSE(guns->UsesSecondaryTargets());
    EXPECT_EQ(guns->GetWeaponDamageMultiplier(), 1.0f) << "unowned";
    guns->playerOwnerIndex = 0;
    EXPECT_EQ(guns->GetWeaponDamageMultiplier(), 1.0f) << "owned, without the research";
    Research(0, ResearchFloatModifierType::TacticalStructureWeaponDamageAdjustment) = 0.5f;
    EXPECT_FLOAT_EQ(guns->GetWeaponDamageMultiplier(), 1.5f);
    Research(0, ResearchFloatModifierType::TacticalStructureWeaponDamageAdjustment) = -1.0f;
    EXPECT_FLOAT_EQ(guns->GetWeaponDamageMultiplier(), 0.5f);

    auto* second = static_cast<PlanetModuleOrbit_WeaponDefense*>(game.Create("ModuleGuns"));
    auto* third = static_cast<PlanetModuleOrbit_WeaponDefense*>(game.Create("ModuleGuns"));
    EXPECT_TRUE(game.RecordRoundTrips(*guns, *second, *third));
    EXPECT_EQ(third->ComputeCheckSum(), guns->ComputeCheckSum());
    const std::string text = game.RecordText([&](Archive& a) { guns->Write(a); });
    // A weapon module made through game.Create has no weapons until CreateWeapons is called, so
    // its record holds an empty list and an unfinished set-up flag.
    EXPECT_NE(text.find("Weapons\n\tNumEntites 0\nIsSetup FALSE"), std::string::npos) << text;
    // The weapon kind adds its attacker term on top of the plain module's sum. A change to what
    // the attacker part counts changes the checksum of weapon modules and leaves the plain ones
    // alone.
    EXPECT_EQ(guns->ComputeCheckSum(), guns->PlanetModuleOrbit::ComputeCheckSum() + guns->IAttacker::GetCheckSum());
}

// The notice depends on three things: who owns the module, who owns the planet and which player is
// the local one. The first hit has them all at 0 and announces; the next two change the owners one
// after the other and stay silent.
TEST_F(PlanetModuleEntity, ADamagedModuleTellsTheLocalOwnerThatItsPlanetIsUnderAttack) {
    PlanetModuleOrbit* module = Make();
    // Completed while the module has no owner and before the event recorder exists, so the
    // completion cannot be mistaken for the attack notice.
    module->CompleteConstruction(nullptr);
    module->playerOwnerIndex = 0;
    PlanetTestEntity planet(nullptr);
    planet.playerOwnerIndex = 0;
    module->m_pPlanet = &planet;
    game.GetPlayerSystem().SetActivePlayerIndex(0);
    const DamageInfo hit(AttackType::ANTIHEAVY, DamageAffectType::AFFECTS_ONLY_HULL, DamageApplyType::BACKLOADED,
                         DamageType::ENERGY, WeaponClassType::BEAM, 1.0f);
    RecordingGameEvents events;
    // The fixture loads no damage constants, so the armour's share of the hit is reported.
    ReportRecorder armourReports;
    module->ApplyDamage(nullptr, false, true, hit, 1.0f);
    EXPECT_EQ(events.Names(), (std::vector<std::u16string>{u"PlayerPlanetUnderAttack"}));
    // Not the local player's planet, or another player's module the local player knows
    // nothing of: no notice.
    events.events.clear();
    planet.playerOwnerIndex = 1;
    module->ApplyDamage(nullptr, false, true, hit, 1.0f);
    module->playerOwnerIndex = 1;
    module->ApplyDamage(nullptr, false, true, hit, 1.0f);
    EXPECT_TRUE(events.events.empty());
    module->m_pPlanet = nullptr;
    game.GetPlayerSystem().SetActivePlayerIndex(-1);
}

TEST_F(PlanetModuleEntity, AFinishedModuleIsAnnouncedAboutItselfAndACultureModuleRefreshesItsPlanetsCulture) {
    PlanetModuleOrbit* module = Make();
    // The definition is shared by every module made from it, so the changed spread rate must be
    // put back at the end. The const is cast away because the module exposes its definition as
    // read-only.
    auto& def = const_cast<IPlanetModuleDefinition&>(module->GetModuleDef()->planetModule);
    const float rate = def.cultureSpreadRate;
    def.cultureSpreadRate = 2.0f;
    module->playerOwnerIndex = 0;
    PlanetTestEntity planet(nullptr);
    planet.playerOwnerIndex = 0;
    module->m_pPlanet = &planet;
    // A rate left from before that nothing at the planet gives any more.
    auto stale = [&] {
        // Slot 5 belongs to no player of this fixture, so nothing at the planet can supply its
        // rate. A recalculation turns the 9 into 0, and a surviving 9 shows that none took place,
        // which makes the slot a marker for whether the culture was worked out again.
        planet.cultureInfo.cultureRatePerConnectionPerPlayer[5] = 9.0f;
        planet.cultureInfo.highestCultureRatePlayerIndex = 5;
    };
    stale();
    game.GetPlayerSystem().SetActivePlayerIndex(0);
    RecordingGameEvents events;
    module->CompleteConstruction(nullptr);
    // Asserted rather than expected, because the lines below index the first event and would read
    // past the end of an empty list.
    ASSERT_EQ(events.Names(), (std::vector<std::u16string>{u"ModuleComplete"}));
    EXPECT_EQ(events.events[0].focusEntity, module);
    // The module and its planet as the player sees them named.
    EXPECT_EQ(events.events[0].arguments,
              (std::vector<std::u16string>{GetEntityDisplayName(module), GetEntityDisplayName(&planet)}));
    EXPECT_FLOAT_EQ(planet.cultureInfo.cultureRatePerConnectionPerPlayer[5], 0.0f);
    // Leaving the galaxy works it out again.
    stale();
    module->OnDetachedFromGalaxy();
    EXPECT_FLOAT_EQ(planet.cultureInfo.cultureRatePerConnectionPerPlayer[5], 0.0f);
    // A module that spreads no culture leaves the record as it is.
    def.cultureSpreadRate = 0.0f;
    stale();
    module->OnDetachedFromGalaxy();
    EXPECT_FLOAT_EQ(planet.cultureInfo.cultureRatePerConnectionPerPlayer[5], 9.0f);
    def.cultureSpreadRate = rate;
    module->m_pPlanet = nullptr;
    game.GetPlayerSystem().SetActivePlayerIndex(-1);
}

// The local player 0 hears of damage to a module of player 1. The set-up makes the two friends,
// lets player 0 detect the module, puts player 1 under computer control and marks player 0 as
// discovered by it. The event and the taunt are then followed over three hits at different game
// times.
TEST_F(PlanetModuleEntity, AComputerAllysDamagedModuleIsAnnouncedAndTauntedThrottled) {
    PlanetModuleOrbit* module = Make();
    module->CompleteConstruction(nullptr);
    module->playerOwnerIndex = 1;
    PlanetTestEntity planet(nullptr);
    planet.playerOwnerIndex = 1;
    module->m_pPlanet = &planet;
    game.GetPlayerSystem().SetActivePlayerIndex(0);
    Testing::FakeOrbitBodyKnowledge knowledge;
    knowledge.friends.insert({0, 1});
    knowledge.detected.insert({module, 0});
    game.GetGalaxy().SetOrbitBodyKnowledge(&knowledge);
    // The sensor records are sized for two players before SetDiscovered below marks one of them.
    for (int i = 0; i < 2; ++i) Player(i).GetSensorInfo().SetPlayerCount(2);
    Player(1).SetPlayerAIControlActive(true);
    Player(1).GetSensorInfo().SetDiscovered(0);
    // Held by reference, so it shows the latest taunt time after every hit. It is read from the
    // receiving player's diplomacy record, not from that of the ally who speaks.
    const float& received = Player(0).GetDiplomacyAI().tauntTime[TauntType::AllyPlanetUnderAttack];
    const DamageInfo hit(AttackType::ANTIHEAVY, DamageAffectType::AFFECTS_ONLY_HULL, DamageApplyType::BACKLOADED,
                         DamageType::ENERGY, WeaponClassType::BEAM, 1.0f);
    RecordingGameEvents events;
    ReportRecorder armourReports;
    // A hundred ticks make one second: tick 100000 is stored as 1000 seconds. The next hits come
    // at 1030, which is 30 seconds later and leaves the time as it was, and at 1061, which is past
    // the minute and replaces it.
    game.SetGameTick(100000);
    module->ApplyDamage(nullptr, false, true, hit, 1.0f);
    EXPECT_EQ(events.Names(), (std::vector<std::u16string>{u"AllyPlanetUnderAttack"}));
    EXPECT_EQ(received, 1000.0f);
    // Half a minute later the ally keeps quiet; after the minute it speaks again.
    game.SetGameTick(103000);
    module->ApplyDamage(nullptr, false, true, hit, 1.0f);
    EXPECT_EQ(received, 1000.0f);
    game.SetGameTick(106100);
    module->ApplyDamage(nullptr, false, true, hit, 1.0f);
    EXPECT_EQ(received, 1061.0f);
    // The knowledge object is a local, so the galaxy must drop its pointer before the test
    // returns.
    game.GetGalaxy().SetOrbitBodyKnowledge(nullptr);
    module->m_pPlanet = nullptr;
    game.GetPlayerSystem().SetActivePlayerIndex(-1);
}

TEST_F(PlanetModuleEntity, AModuleAnswersEveryPartOfItsTypeAndNoOther) {
    PlanetModuleOrbit* module = Make();
    Entity* e = module;
    EXPECT_EQ(e->GetICollidablePtr(), static_cast<ICollidable*>(module));
    EXPECT_EQ(e->GetIFormationMemberPtr(), static_cast<IFormationMember*>(module));
    EXPECT_EQ(e->GetILinearVelocityPtr(), static_cast<ILinearVelocity*>(module));
    EXPECT_EQ(e->GetIOrbiterPtr(), static_cast<IOrbiter*>(module));
    EXPECT_EQ(e->GetIRenderPtr(), static_cast<IRender*>(module));
    EXPECT_EQ(e->GetIScuttlePtr(), static_cast<IScuttle*>(module));
    EXPECT_EQ(e->GetIUnitSoundPtr(), static_cast<IUnitSound*>(module));
    // The parts it held before stay; the parts of moving units are not a module's.
    EXPECT_EQ(e->GetIBuildOverTimePtr(), static_cast<IBuildOverTime*>(module));
    EXPECT_EQ(e->GetIDamagePtr(), static_cast<IDamage*>(module));
    // The getters return unrelated pointer types; turning them into const void* lets one loop
    // check them all for null.
    for (const void* none : {static_cast<const void*>(e->GetIMovePtr()), static_cast<const void*>(e->GetIShipPhysicsPtr()),
                             static_cast<const void*>(e->GetIRigidBodyPtr()), static_cast<const void*>(e->GetIHyperspacePtr()),
                             static_cast<const void*>(e->GetIMovingSoundPtr()), static_cast<const void*>(e->GetIStarBasePtr()),
                             static_cast<const void*>(e->GetIPlanetPtr()), static_cast<const void*>(e->GetIFleetMemberPtr())}) {
        EXPECT_EQ(none, nullptr);
    }
    // It collides, no gravity moves it, and its velocity is its orbit velocity.
    EXPECT_TRUE(e->GetICollidablePtr()->CanCollideWith(nullptr));
    EXPECT_FALSE(module->IsAffectedByGravity());
    module->SetVelocity(Vector3(0.0f, 4.0f, -1.0f));
    EXPECT_EQ(e->GetILinearVelocityPtr()->GetVelocity(), Vector3(0.0f, 4.0f, -1.0f));
    // Drawn as large as its mesh (none yet), lit by no star without a planet.
    EXPECT_EQ(module->GetRenderRadius(), 0.0f);
    EXPECT_EQ(module->GetRenderStar(), nullptr);
    // The name comes from the definition's own text and not from its role: the sample still bears
    // the metal extractor's name although its role was changed to CULTURE.
    EXPECT_EQ(std::u16string(module->GetScuttleName()), u"IDS_MODULEMETALEXTRACTOR_NAME");
}

TEST_F(PlanetModuleEntity, ItsScuttleTakesNoTimeWhileBuildingAndAShareOfItsBuildTimeOnceBuiltAndPausesConstruction) {
    GameplayConstants constants;
    // A quarter of the build time of 20 gives a scuttle time of 5 once the module is built. The
    // constants are a local handed over by address, hence the reset to null at the end.
    constants.economyData.percOfBuildTimeForScuttleTime = 0.25f;
    SetGameplayConstants(&constants);
    PlanetModuleOrbit* module = Make();
    EXPECT_EQ(module->GetBaseScuttleTime(), 0.0f) << "under construction";
    module->UpdateConstruction(0.5f);
    const float before = module->nextConstructionPerc;
    // Makes sure that construction had really advanced before the scuttle; without it, the later
    // comparison would hold even for a module that could not be built at all.
    ASSERT_GT(before, 0.0f);
    module->ToggleScuttle();
    ASSERT_TRUE(module->IsScuttled());
    EXPECT_FALSE(module->CanProgressConstruction());
    module->UpdateConstruction(0.5f);
    EXPECT_EQ(module->nextConstructionPerc, before) << "a module being scuttled builds no further";
    // A second toggle cancels the scuttle and construction may go on from where it stopped, as the
    // progress was paused and not lost.
    module->ToggleScuttle();
    EXPECT_TRUE(module->CanProgressConstruction());
    module->CompleteConstruction(nullptr);
    EXPECT_FLOAT_EQ(module->GetBaseScuttleTime(), 20.0f * 0.25f);
    SetGameplayConstants(nullptr);
}

TEST_F(PlanetModuleEntity, AModuleOfItsPlanetsOwnerIsWorthItsSpawnShareOfThePriceThereForAScuttle) {
    PlanetModuleOrbit* module = Make();
    // The share is the owner's price divided by the spawn count: 200 / 4 = 50 without an owner,
    // and with a culture research of 0.5 the price falls to 100, so the share becomes 100 / 4 =
    // 25.
    EXPECT_EQ(module->GetScuttleValue().credits, 50.0f) << "a quarter of 200 without a planet or an owner";
    module->playerOwnerIndex = 0;
    Research(0, ResearchFloatModifierType::CultureModuleCostAdjustment) = 0.5f;
    EXPECT_EQ(module->GetScuttleValue().credits, 25.0f) << "the owner's module price, shared by four";
    EXPECT_EQ(module->GetScuttleRefund(false).credits, 25.0f);
    // An index of -1 stands for no owner. The refund then falls to zero, although GetScuttleValue
    // gave an unowned module a value of 50 above.
    module->playerOwnerIndex = -1;
    EXPECT_EQ(module->GetScuttleRefund(false).credits, 0.0f) << "no refund without an owner";
}

// The killer of a module counts it among its module kills; a death without a killer books
// nothing on anyone.
TEST_F(PlanetModuleEntity, AModulesKillIsBookedOnItsKiller) {
    // The killer is a weapon module, itself an entity with statistics, so the count can be read
    // back from it directly.
    auto* guns = static_cast<PlanetModuleOrbit_WeaponDefense*>(game.Create("ModuleGuns"));
    ASSERT_NE(guns, nullptr);
    const IStats* stats = static_cast<Entity*>(guns)->GetIStatsPtr();
    ASSERT_NE(stats, nullptr);
    PlanetModuleOrbit* victim = Make();
    PlanetModuleOrbit* lost = Make();
    // Killed without death effects, which shows that the booking does not depend on their being
    // played.
    victim->Kill(guns, false);
    lost->Kill(nullptr, false);
    EXPECT_FLOAT_EQ(stats->GetStat(IStats::StatType::NumModulesKilled), 1.0f);
    EXPECT_FLOAT_EQ(stats->GetStat(IStats::StatType::NumStarBasesKilled), 0.0f);
    // The module lost without a killer must not count itself, which is why its own statistics are
    // looked at too.
    EXPECT_FLOAT_EQ(static_cast<Entity*>(lost)->GetIStatsPtr()->GetStat(IStats::StatType::NumModulesKilled), 0.0f);
}

// The first module leaves the formation by dying and the second by being released from the galaxy.
// Both ways must take it out of the member list, or the formation would keep a pointer to an
// entity that is gone.
TEST_F(PlanetModuleEntity, ADyingOrReleasedModuleLeavesItsFormation) {
    PlanetModuleOrbit* first = Make();
    PlanetModuleOrbit* second = Make();
    PlanetModuleOrbit* third = Make();
    Entity* formation = game.Create("FormationA");
    ASSERT_NE(formation, nullptr);
    for (PlanetModuleOrbit* module : {first, second, third}) module->SetFormation(formation);
    const IFormation& members = *formation->GetIFormationPtr();
    ASSERT_EQ(members.GetShips().Size(), 3);
    first->Kill(nullptr, false);
    EXPECT_EQ(first->GetFormation(), nullptr) << "without death effects too";
    EXPECT_FALSE(members.GetShips().Contains(first));
    game.GetGalaxy().ReleaseEntity(second);
    // The release is carried out in this step, so the member list is checked after it. From here
    // on the second pointer serves as a bare address to search for and must not be followed.
    game.GetGalaxy().ProcessReleasedEntities();
    EXPECT_FALSE(members.GetShips().Contains(second));
    EXPECT_EQ(members.GetShips().Size(), 1);
    // The survivor is taken out by hand, so the test ends with an empty formation.
    third->SetFormation(nullptr);
}

TEST_F(PlanetModuleEntity, EveryPartKeepsItsRowsInTheRecordOrderAndItsChecksumTerms) {
    // The untouched module gives the base sum. The parts are then changed one after another and
    // the sum is taken between the changes, which ties each difference to the part that was
    // changed.
    PlanetModuleOrbit* module = Make();
    const uint32_t plain = module->ComputeCheckSum();
    module->moveWithFormation = true;
    module->IFormationMember::offset = Vector3(1.0f, 2.0f, 3.0f);
    const uint32_t formed = module->ComputeCheckSum();
    EXPECT_NE(formed, plain) << "the formation terms";
    module->ToggleScuttle();
    EXPECT_EQ(module->ComputeCheckSum(), formed + 1u) << "scuttling counts one";
    // These values are sums of powers of two and have few decimals, so even the text form of the
    // record, with its six decimals, brings them back exactly.
    module->m_avoidanceAcceleration = Vector3(0.5f, 0.0f, -0.5f);
    module->SetVelocity(Vector3(0.125f, 0.0f, 2.0f));
    const std::u16string line = game.CheckSumLine(*module);
    const std::u16string sc = u" SC-" + StringConvert::FromUtf8(std::to_string(static_cast<int>(module->IScuttle::GetCheckSum())));
    EXPECT_NE(line.find(sc + u" SP-"), std::u16string::npos) << StringConvert::ToUtf8(line);
    EXPECT_EQ(line.find(u" FO-0\n"), std::u16string::npos) << StringConvert::ToUtf8(line);

    const std::string text = game.RecordText([&](Archive& a) { module->Write(a); });
    // The rows in the order in which the module's parts write them. The record is read back in the
    // order it was written, so moving a part in the writer must be matched in the reader and in
    // this list.
    const char* order[] = {"CurrentAntiMatter", "oldMeshNameIndex", "avoidanceAcceleration", "playerIndex", "Planet",
                           "Basis", "IsConstructionFinished", "parent", "minorFactionPlayerIndex", "OrbitVelocity",
                           "IsScuttled", "ScuttleTimer", "defIndex", "totalTimeElapsed", "formation",
                           "moveWithFormation", "offset"};
    size_t last = 0;
    for (const char* key : order) {
        // The leading line break ties the match to the start of an unindented row, so a key that
        // appears inside another name or in a nested, indented row is not taken for it. The search
        // begins at the top each time, and the order is proven by the positions rising.
        const size_t at = text.find(std::string("\n") + key);
        ASSERT_NE(at, std::string::npos) << key << "\n" << text;
        EXPECT_GT(at, last) << key;
        last = at;
    }
    PlanetModuleOrbit* second = Make();
    PlanetModuleOrbit* third = Make();
    EXPECT_TRUE(game.RecordRoundTrips(*module, *second, *third));
    EXPECT_TRUE(third->IsScuttled());
    EXPECT_TRUE(third->moveWithFormation);
    EXPECT_FLOAT_EQ(third->IFormationMember::offset.y, 2.0f);
    EXPECT_FLOAT_EQ(third->m_avoidanceAcceleration.z, -0.5f);
    EXPECT_FLOAT_EQ(third->GetVelocity().x, 0.125f);
    PlanetModuleOrbit* loaded = BinaryCopy(*module);
    EXPECT_EQ(loaded->ComputeCheckSum(), module->ComputeCheckSum());
    // The binary copy must give the same log line to the letter, which covers every term printed
    // and not just their sum.
    EXPECT_EQ(game.CheckSumLine(*loaded), line);
}

TEST_F(PlanetModuleEntity, ABuiltMineModuleGivesWayToItsSpaceMineAtItsPlaceAndAnyOtherModuleStays) {
    Entity* planet = game.Create("PlanetA");
    IParent* children = planet->GetIParentPtr();
    ASSERT_NE(children, nullptr);
    // Walks the planet's children afresh at each call, because completing a mine module changes
    // that list.
    auto minesAt = [&] {
        std::vector<Entity*> mines;
        for (Entity* child : children->GetChildren()) {
            if (child->GetISpaceMinePtr() != nullptr) mines.push_back(child);
        }
        return mines;
    };
    struct Case {
        const char* definition;
        bool swaps;
    };
    // The ordinary module goes first, while the planet has no mine yet, so an empty result is a
    // true one. It stays on the planet as a child during the second case but does not answer as a
    // mine and is not counted.
    for (const Case& c : {Case{"ModuleCulture", false}, Case{"ModuleMine", true}}) {
        SCOPED_TRACE(c.definition);
        auto* module = static_cast<PlanetModuleOrbit*>(game.Create(c.definition));
        module->playerOwnerIndex = 1;
        children->AddChild(module);
        // Position and rotation are set to values away from the default before completion, because
        // the mine takes its place from the module at that moment. A mine left at the origin would
        // otherwise pass unnoticed.
        module->basis.Pos = GalaxyPosition(GalaxyPosition(), Vector3(120.0f, 0.0f, -40.0f));
        module->basis.Rot.SetRotationZ(0.5f);
        module->CompleteConstruction(nullptr);
        const std::vector<Entity*> mines = minesAt();
        if (!c.swaps) {
            EXPECT_TRUE(mines.empty());
            EXPECT_FALSE(module->IDamage::IsDead);
            continue;
        }
        // Asserted because the single mine is taken out of the list on the next line.
        ASSERT_EQ(mines.size(), 1u);
        Entity* mine = mines[0];
        EXPECT_EQ(std::u16string(mine->GetDef()->name.GetName()), u"MineA");
        EXPECT_EQ(IPlayerOwned::GetEntityPlayerOwnerIndex(mine), 1);
        EXPECT_EQ(mine->GetISpatialPtr()->basis.Pos, module->basis.Pos);
        EXPECT_EQ(mine->GetISpatialPtr()->basis.Rot, module->basis.Rot);
        EXPECT_TRUE(mine->GetIShipPhysicsPtr()->state.IsDestinationDone()) << "the mine stands still";
        EXPECT_TRUE(module->IDamage::IsDead);
        // A module killed in the ordinary way stores its share of the price; one replaced by its
        // mine stores none, since the value lives on in the mine and is not lost.
        EXPECT_EQ(module->GetLastDeathValueShare().credits, 0.0f) << "the site shares no value";
        module->OnDeathFinished(0.5f);
        EXPECT_TRUE(game.GetGalaxy().IsEntityReleased(module)) << "released without an explosion";
    }
}

TEST_F(PlanetModuleEntity, AFinishedMineIsAnnouncedOnlyWithTheLastOfItsPlanetsMinesStillToBeBuilt) {
    PlanetTestEntity planet(nullptr);
    planet.playerOwnerIndex = 0;
    // The planet gets its module record by pointer and the mines are entered in it by hand,
    // because a test planet has none of its own here.
    PlanetModules record(&planet, nullptr);
    planet.modules = &record;
    auto mine = [&] {
        auto* module = static_cast<PlanetModuleOrbit*>(game.Create("ModuleMine"));
        module->playerOwnerIndex = 0;
        module->m_pPlanet = &planet;
        record.allModules.PushBack(module);
        return module;
    };
    PlanetModuleOrbit* first = mine();
    PlanetModuleOrbit* second = mine();
    PlanetModuleOrbit* gone = mine();
    // The flag is set directly instead of calling Kill, so the dead mine remains in the planet's
    // list. That is the case to cover: unfinished, still listed and yet not to be waited for.
    gone->IDamage::IsDead = true;  // a dead mine waits for nothing
    game.GetPlayerSystem().SetActivePlayerIndex(0);
    RecordingGameEvents events;
    ReportRecorder reports;
    // Three mines are listed: this one is now finished, the second is under construction and the
    // third is dead. The second alone holds the notice back, so finishing it brings a single
    // message for the whole group.
    first->CompleteConstruction(nullptr);
    EXPECT_TRUE(events.Names().empty()) << "the second mine is still being built";
    second->CompleteConstruction(nullptr);
    EXPECT_EQ(events.Names(), (std::vector<std::u16string>{u"ModuleComplete"}));
    // A mine without its planet still tells of itself, with a report.
    PlanetModuleOrbit* lone = static_cast<PlanetModuleOrbit*>(game.Create("ModuleMine"));
    lone->playerOwnerIndex = 0;
    lone->CompleteConstruction(nullptr);
    // The count runs on from the earlier message, so two means exactly one more for the mine
    // without a planet.
    EXPECT_EQ(events.Names().size(), 2u);
    EXPECT_EQ(reports.CountAsserts(u"planet != 0"), 1);
    game.GetPlayerSystem().SetActivePlayerIndex(-1);
    // The modules let go of the planet and the planet of the record before the locals are
    // destroyed at the end of the test, so no module is left pointing at a planet that no longer
    // exists.
    for (PlanetModuleOrbit* m : {first, second, gone}) m->m_pPlanet = nullptr;
    record.allModules.Clear();
    planet.modules = nullptr;
}

}  // namespace
}  // namespace Zorv::Testing
