// The starbase entity: the parts it answers, squads from upgrades and buffs, its weapon,
// build-time and scuttle values, the experience of a partly built starbase, half its
// antimatter at completion, its death with and without a usable explosion, the record across
// versions with a mesh level of -1 and with every part's rows, the checksum lines, leaving its
// formation, its build effect, its build time in its well and what holds its construction
// back, and its weapons firing at an enemy in a headless galaxy.
#include "game/entity/types/planets/star_base.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/render/mesh/mesh_system.h"
#include "engine/time/time_system.h"
#include "game/entity/support/gameplay_constants.h"
#include "game/entity/support/planets/planet_rule_constants.h"
#include "game/player/player_orbit_body_info.h"
#include "game/entity/interfaces/motion/hyperspace.h"
#include "game/ai/build_research_ai.h"
#include "game/entity/interfaces/orders/research_subject.h"
#include "game/entity/support/misc_entity_def_names.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/types/ships/formation.h"
#include "game/entity/types/ships/frigate.h"
#include "engine/string/string_library.h"
#include "game/core/game_save_system.h"
#include "game/entity/support/buffs/buff_enums.h"
#include "game/entity/support/entity_display_name.h"
#include "game/entity/interfaces/ships/star_base_definition.h"
#include "game/entity/interfaces/ships/star_base_upgrade.h"
#include "game/entity/types/planets/star_base_def.h"
#include "game/entity/types/ships/star_base_upgrade.h"
#include "game/render/effect/explosion_effect_def.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/support/planets/orbit_body_culture_info.h"
#include "game/player/player_entities.h"
#include "game/player/player_system.h"
#include "support/combat_setup.h"
#include "support/fake_device.h"
#include "game/render/effect/attached_effect.h"
#include "game/render/effect/effect_system.h"
#include "game/render/effect/explosion_effect_def.h"
#include "game/player/player_system.h"
#include "game/research/research_enums.h"
#include "game/window/hudwindows/empire_window.h"
#include "support/combat_setup.h"
#include "support/fake_render_scene.h"
#include "support/headless_game.h"
#include "support/motion_test_entity.h"
#include "support/record_archive.h"
#include "support/recording_game_events.h"
#include "support/report_recorder.h"
#include "game/entity/types/ships/large_ship_fixture.h"

namespace Zorv::Testing {
namespace {

// Gives the rows of one explosion, indented as they stand inside a group. The mesh is hidden at a
// fixed 1.5 seconds and only the total time varies. The fixture asks for 3 seconds, so death
// passes of one second each fall before the hiding, after it, and at the end.
std::string ExplosionDefinition(float totalPlayTime) {
    return "\texplosionEffectDef\n\t\ttotalPlayTime " + std::to_string(totalPlayTime) +
           "\n\t\tmakeMeshInvisibleTime 1.5\n\t\tsubExplosionCount 0\n";
}

// One upgrade track with one stage whose values the test sets.
class UpgradeTrack : public Entity, public IStarBaseUpgrade {
public:
    // The track is its own entity and reads its values through the definition pointer when asked.
    // A test may therefore change the definition after the track is built and see the new value at
    // once, and the definition must outlive the track.
    explicit UpgradeTrack(const IStarBaseUpgradeDef* def) : IStarBaseUpgrade(this, def) {}
    ZV_ENTITY_PART(StarBaseUpgrade, IStarBaseUpgrade)
};

class StarBaseEntity : public HeadlessGameTest {
protected:
    // The order matters: the definitions are added before LoadRegistry reads them, and the
    // explosion file is written before explosions.Load. A derived fixture adds its own definitions
    // first and calls this afterwards, since the registry is loaded in here.
    void SetUp() override {
        {
            ReportRecorder quiet;
            g_MeshSystem->SetMock(MeshSystem::MockInfo());
        }
        // Each edit is a pair of the text to find in the sample and the text that takes its place.
        // The upgrade count and its two rows are replaced in one edit so that the count and the
        // rows stay in step. With a count of 0 these starbases start without tracks, and a test
        // adds the one it controls.
        const Edits common = {{"ability:0 \"StarBaseAbilityRepairField\"", "ability:0 \"\""},
                              {"UpgradeTypeCount 2\nUpgradeType \"StarBaseUpgradeDefense\"\nUpgradeType \"StarBaseUpgradeLogistics\"",
                               "UpgradeTypeCount 0"}};
        game.AddSampleDefinition("StarBaseA", "StarBase.entity", common);
        Edits none = common;
        // This variant differs from StarBaseA in its explosion name alone. The file written below
        // holds the one group StarBaseExplosion, so the name Missing finds nothing and the
        // starbase dies without an explosion to play.
        none.push_back({"ExplosionName \"StarBaseExplosion\"", "ExplosionName \"Missing\""});
        game.AddSampleDefinition("StarBaseNoBlast", "StarBase.entity", none);
        game.AddSampleDefinition("FormationA", "FormationDefault.entity");
        game.WriteDataFile("GameInfo/Explosions.ExplosionData",
                           "TXT2\nVyreArchiveVersion 194\nexplosionEffectGroupCount 1\n"
                           "explosionEffectGroup\n\tgroupName \"StarBaseExplosion\"\n\texplosionEffectDefCount 1\n" +
                               ExplosionDefinition(3.0f));
        game.LoadRegistry();
        explosions.Load();
        previousExplosions = g_ExplosionEffectSystem;
        // The global now points at this fixture's member, with the earlier system kept aside.
        // TearDown must put the earlier one back, or the global would still point into the fixture
        // after it is destroyed.
        g_ExplosionEffectSystem = &explosions;
    }
    void TearDown() override {
        // Effects are released first, while the mesh mock and the explosion system that the test
        // used are still in place. The null check covers a test that runs without an effect
        // system.
        if (g_EffectSystem != nullptr) g_EffectSystem->ReleaseAllEffects();
        g_ExplosionEffectSystem = previousExplosions;  // the game's own
        g_MeshSystem->ClearMock();
    }
    using Edits = std::vector<std::pair<std::string, std::string>>;
    // The cast is not checked, so the name has to be that of a starbase definition. A null from
    // Create stays null through the cast, which is why some tests assert on the result before
    // using it.
    StarBase* Make(const char* name = "StarBaseA") { return static_cast<StarBase*>(game.Create(name)); }
    // A new starbase that read the binary record of this one (a saved game's form; the text form
    // keeps floats to six decimals, which the checksum sees).
    StarBase* BinaryCopy(StarBase& base) {
        StarBase* loaded = Make();
        game.ReadRecord(game.RecordText([&](Archive& a) { base.Write(a); }, ArchiveType::Binary),
                        [&](Archive& a) { loaded->Read(a); });
        return loaded;
    }

    ExplosionEffectSystem explosions;

    // Holds what the global pointed to before SetUp replaced it. It is borrowed and not owned
    // here.
    ExplosionEffectSystem* previousExplosions = nullptr;
};

// The killer of a starbase counts it among its starbase kills.
TEST_F(StarBaseEntity, AStarBasesKillIsBookedOnItsKiller) {
    StarBase* killer = Make();
    StarBase* victim = Make();
    // The stats are read through the Entity accessor on both sides. The kill must raise the
    // killer's starbase count to 1, leave its module count at 0 and leave the victim's own count
    // at 0, so a booking on the wrong entity or under the wrong kind shows up.
    const IStats* stats = static_cast<Entity*>(killer)->GetIStatsPtr();
    ASSERT_NE(stats, nullptr);
    victim->Kill(killer, false);
    EXPECT_FLOAT_EQ(stats->GetStat(IStats::StatType::NumStarBasesKilled), 1.0f);
    EXPECT_FLOAT_EQ(stats->GetStat(IStats::StatType::NumModulesKilled), 0.0f);
    EXPECT_FLOAT_EQ(static_cast<Entity*>(victim)->GetIStatsPtr()->GetStat(IStats::StatType::NumStarBasesKilled), 0.0f);
}

TEST_F(StarBaseEntity, AStarBaseAnswersItsPartsAndCountsSquadsFromUpgradesAndBuffs) {
    StarBase* base = Make();
    ASSERT_NE(base, nullptr);
    Entity* entity = base;
    EXPECT_EQ(entity->GetIStarBasePtr(), static_cast<IStarBase*>(base));
    EXPECT_EQ(entity->GetIBuildOverTimePtr(), static_cast<IBuildOverTime*>(base));
    EXPECT_EQ(entity->GetICultureRepelPtr(), static_cast<ICultureRepel*>(base));
    EXPECT_EQ(base->GetMaxNameLength(), 13);
    EXPECT_EQ(base->GetMaxNumSquads(), 0);
    base->AddFloatModifier(BuffEntityModifierType::BonusMaxSquads, 1.5f);
    EXPECT_EQ(base->GetMaxNumSquads(), 1) << "floor of the buffs' sum";
}

TEST_F(StarBaseEntity, SquadsAreTheFlooredUpgradeValuePlusTheFlooredBuffBonus) {
    IStarBaseUpgradeDef def;
    def.stages.resize(1);
    // The two parts are floored one by one: 2.9 gives 2 and the buff's 1.5 gives 1, so 3 squads.
    // Adding first would give 4.4 and floor to 4, so this pair of numbers tells the two ways
    // apart. The property itself stays at 2.9, as the later check shows.
    def.stages[0].propertyValues[StarBaseUpgradePropertyType::MaxNumSquads] = 2.9f;
    def.xpModifier = 10.0f;
    UpgradeTrack track(&def);
    StarBase* base = Make();
    base->upgrades.Add(&track);
    base->AddFloatModifier(BuffEntityModifierType::BonusMaxSquads, 1.5f);
    EXPECT_EQ(base->GetMaxNumSquads(), 3);
    EXPECT_FLOAT_EQ(base->GetUpgradePropertyValue(StarBaseUpgradePropertyType::MaxNumSquads), 2.9f);

    // A reference that names no upgrade is dropped after a load, with a report.
    Entity plain;
    // A bare Entity has neither an upgrade part nor a weapon part, so it can stand for a wrong
    // reference in both lists. The two lists are repaired differently: the upgrade entry is
    // removed and leaves one, while the weapon entry becomes null and the list keeps its length.
    base->upgrades.Add(&plain);
    // A saved weapon reference that names no weapon empties its slot, in its place: the
    // slots after it keep their weapon definitions.
    base->m_Weapons.push_back(&plain);
    ReportRecorder reports;
    base->CheckReferencesAfterLoad();
    EXPECT_EQ(base->upgrades.Size(), 1);
    EXPECT_EQ(reports.CountAsserts(u"upgrade->GetIStarBaseUpgradePtr() != NULL"), 1);
    EXPECT_EQ(base->m_Weapons, std::vector<Entity*>{nullptr});
    EXPECT_EQ(reports.CountAsserts(u"weapon->GetIWeaponPtr() != NULL"), 1);
    // The track and the bare entity are locals of this test, while the starbase stays in the
    // galaxy until later. Both lists are emptied so that the starbase keeps no pointer to an
    // object that has gone out of scope.
    base->upgrades.Clear();
    base->m_Weapons.clear();
}

TEST_F(StarBaseEntity, APartlyBuiltStarBaseIsWorthItsShareOfTheExperience) {
    StarBase* base = Make();
    // Sets a step that runs from 40 to 60 percent between second 0 and second 10. The getter
    // answers with the 0.4 of the step's start and not the 0.6 of its end, so the experience is
    // 300 × 0.4 = 120. Once construction is completed the full 300 counts.
    base->prevConstructionPerc = 0.4f;
    base->nextConstructionPerc = 0.6f;
    base->prevConstructionPercTime = 0.0f;
    base->nextConstructionPercTime = 10.0f;
    game.SetGameTick(1000);
    EXPECT_FLOAT_EQ(base->IBuildOverTime::GetConstructionPerc(), 0.4f);
    EXPECT_FLOAT_EQ(base->GetExperienceLevelConstant(), 300.0f * 0.4f);
    base->CompleteConstruction(nullptr);
    EXPECT_EQ(base->GetExperienceLevelConstant(), 300.0f);
}

TEST_F(StarBaseEntity, WithDeathEffectsItStaysUntilTheExplosionHasPlayedAndDetonatesOnce) {
    StarBase* base = Make();
    // The passes add up to 1, 2 and 3 seconds. At 1 the mesh is still shown, at 2 the 1.5 seconds
    // of the hiding time are over and it has detonated, and at 3 the total play time is reached
    // exactly, which is enough for the release. Detonation and release are separate moments.
    base->Kill(nullptr, true);
    base->OnDeathFinished(1.0f);
    EXPECT_FALSE(game.GetGalaxy().IsEntityReleased(base));
    EXPECT_FALSE(base->HasDetonated());
    base->OnDeathFinished(1.0f);
    EXPECT_TRUE(base->HasDetonated()) << "past makeMeshInvisibleTime";
    EXPECT_FALSE(game.GetGalaxy().IsEntityReleased(base));
    base->OnDeathFinished(1.0f);
    EXPECT_TRUE(game.GetGalaxy().IsEntityReleased(base)) << "totalPlayTime reached";
}

TEST_F(StarBaseEntity, WithoutAUsableExplosionOrWithoutDeathEffectsItIsReleasedAtTheFirstPass) {
    // Two different ways lead to the same early release. The first starbase asks for death effects
    // but its explosion name finds no group; the second has a usable explosion but is killed
    // without death effects. Half a second, well short of the 3 second explosion, is enough for
    // both.
    StarBase* missing = Make("StarBaseNoBlast");
    missing->Kill(nullptr, true);
    missing->OnDeathFinished(0.5f);
    EXPECT_TRUE(game.GetGalaxy().IsEntityReleased(missing));
    StarBase* quiet = Make();
    quiet->Kill(nullptr, false);
    quiet->OnDeathFinished(0.5f);
    EXPECT_TRUE(game.GetGalaxy().IsEntityReleased(quiet));
}

// A starbase set up for the local player is pinned in the empire window; another player's,
// and any while there is no local player, is not.
// A starbase that can fly may chase what it attacks; one that cannot move (neither forward
// nor sideways) stays put and attacks only what comes to it.
TEST_F(StarBaseEntity, ItsSetUpLetsItChaseTargetsOnlyWhenItCanMove) {
    struct Case {
        float linear, strafe;
        bool chases;
    };
    // Either acceleration alone is enough to chase, so the starbase stays put only where both are
    // zero. The two middle rows would fail if the set-up looked at just one of the values or asked
    // for both.
    const Case cases[] = {{20.0f, 10.0f, true}, {0.0f, 10.0f, true}, {20.0f, 0.0f, true}, {0.0f, 0.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.linear << " " << c.strafe);
        StarBase* base = Make();
        ASSERT_NE(base, nullptr);
        // The physics state hands out its definition as const, so the test writes through a cast.
        // The two values are saved here and put back at the end of each case, so one case's
        // numbers don't reach starbases made later from that definition.
        auto* physics = const_cast<IShipPhysicsDefinition*>(base->GetIShipPhysicsPtr()->GetState().GetDefinition());
        ASSERT_NE(physics, nullptr);
        const float linear = physics->maxAccelerationLinear;
        const float strafe = physics->maxAccelerationStrafe;
        physics->maxAccelerationLinear = c.linear;
        physics->maxAccelerationStrafe = c.strafe;
        IAttacker* attacker = base->GetIAttackerPtr();
        ASSERT_NE(attacker, nullptr);
        // A range of 2 is set beforehand so that the set-up has something to take away. Without
        // it, a range of 0 after the set-up would prove nothing for the starbase that cannot move.
        attacker->SetAutoAttackRange(2);
        {
            ReportRecorder quiet;  // the test registry lacks the starbase's weapon types
            base->IStarBase::Initialize(0, nullptr);
        }
        EXPECT_EQ(attacker->CanMoveToAttack(), c.chases);
        if (!c.chases) {
            EXPECT_EQ(attacker->GetAutoAttackRange(), 0);
        }
        physics->maxAccelerationLinear = linear;
        physics->maxAccelerationStrafe = strafe;
        game.Release(base);
    }
}

TEST_F(StarBaseEntity, ItsSetUpPinsItWhenTheLocalPlayerOwnsIt) {
    EmpireWindow window;
    SetEmpireWindow(&window);
    struct Case {
        int local, owner;
        bool pinned;
    };
    // The owner must equal the local index and there must be a local player at all. The last row
    // is the edge: -1 equals -1, but no local player means no pin. The row with local 1 and owner
    // 1 shows that the rule compares indices and doesn't favour player 0.
    const Case cases[] = {{0, 0, true}, {0, 1, false}, {-1, 0, false}, {1, 1, true}, {-1, -1, false}};
    int index = 0;
    for (const Case& c : cases) {
        StarBase* base = Make();
        {
            ReportRecorder quiet;  // no players stand behind the indices
            game.GetPlayerSystem().SetActivePlayerIndex(c.local);
            base->Initialize(c.owner, nullptr);
        }
        EXPECT_EQ(base->IsPinned(), c.pinned) << "case " << index;
        EXPECT_EQ(window.GetPinnedEntities().Contains(base), c.pinned) << "case " << index;
        // The window is a local of this test and lists the starbase while it is pinned. Unpinning
        // takes that entry out again before the next case, so each case starts with a window that
        // does not hold an earlier starbase.
        window.SetEntityPinned(base, false);
        ++index;
    }
    {
        ReportRecorder quiet;
        game.GetPlayerSystem().SetActivePlayerIndex(-1);
    }
    // The global lets go of the window before the local object is destroyed at the end of the
    // test.
    SetEmpireWindow(nullptr);
}

TEST_F(StarBaseEntity, OnlyTheLocalOwnerHearsOfALostStarBaseWithItsNameAndItsWellsName) {
    RecordingGameEvents events;
    StarBase* foreign = Make();
    StarBase* own = Make();
    own->name = u"Bastion";
    {
        ReportRecorder quiet;  // no players stand behind the indices
        game.GetPlayerSystem().SetActivePlayerIndex(0);
    }
    foreign->playerOwnerIndex = 1;
    own->playerOwnerIndex = 0;
    // The other player's starbase dies first, while the event list is still empty, so a wrong
    // notice is seen directly. The own starbase's death must then add exactly one event.
    foreign->Kill(nullptr, false);
    EXPECT_TRUE(events.events.empty());
    own->Kill(nullptr, false);
    ASSERT_EQ(events.Names(), std::vector<std::u16string>{u"PlayerStarbaseLost"});
    const RecordingGameEvents::Event& event = events.events[0];
    EXPECT_EQ(event.textStringId, u"IDS_GAMEMESSAGE_PLAYERSTARBASELOST");
    EXPECT_EQ(event.arguments, std::vector<std::u16string>{u"Bastion"});
    EXPECT_EQ(event.detailsStringId, u"IDS_GAMEMESSAGE_PLAYERSTARBASELOSTDETAILS");
    // Outside a gravity well the well's name is empty and nothing is focused.
    EXPECT_EQ(event.detailsArguments, std::vector<std::u16string>{u""});
    EXPECT_EQ(event.focusEntity, nullptr);
    {
        ReportRecorder quiet;
        game.GetPlayerSystem().SetActivePlayerIndex(-1);
    }
}

// Stands in for the source of display names and gives the same text for whatever entity it is
// asked about. That text differs from the record name Bastion, so the notice shows which of the
// two names it used.
std::u16string CalledOutpost(const Entity*) { return u"Outpost Nine"; }

// The loss notice names the starbase as the player reads its name, not by its record.
TEST_F(StarBaseEntity, TheLossNoticeNamesTheStarBaseByItsDisplayName) {
    RecordingGameEvents events;
    StarBase* own = Make();
    own->name = u"Bastion";
    {
        ReportRecorder quiet;
        game.GetPlayerSystem().SetActivePlayerIndex(0);
    }
    own->playerOwnerIndex = 0;
    SetEntityDisplayNameSource(&CalledOutpost);
    own->Kill(nullptr, false);
    // The source is taken out right after the kill and before the checks. A failed ASSERT leaves
    // the test at once, and the replaced names would otherwise carry over into later tests.
    SetEntityDisplayNameSource(nullptr);
    ASSERT_EQ(events.Names(), std::vector<std::u16string>{u"PlayerStarbaseLost"});
    EXPECT_EQ(events.events[0].arguments, std::vector<std::u16string>{u"Outpost Nine"});
    {
        ReportRecorder quiet;
        game.GetPlayerSystem().SetActivePlayerIndex(-1);
    }
}

// The lasting hull-damage effects end with the starbase's mesh: with death effects at the
// detonation, without them or without a usable explosion at the first pass of the death
// sequence.
TEST_F(StarBaseEntity, ItsLastingHullDamageEndsWhenItsMeshGoes) {
    // The three rows are a death without effects, one with a full explosion, and one that asks for
    // effects but finds no explosion. The lasting effects must be gone after each of them, though
    // they end at different moments of the death.
    const std::pair<const char*, bool> cases[] = {{"StarBaseA", false}, {"StarBaseA", true}, {"StarBaseNoBlast", true}};
    for (const auto& [definition, deathEffects] : cases) {
        SCOPED_TRACE(std::string(definition) + (deathEffects ? " with death effects" : ""));
        StarBase* base = Make(definition);
        // Two local effects are entered under the damage definitions 0 and 1. Fifty passes of 0.1
        // seconds are allowed, 5 seconds in all against an explosion of 3. Afterwards both sides
        // must have let go: the starbase's lists are empty, and each effect has no reference and
        // counts as done.
        AttachedEffect burning;
        AttachedEffect smoking;
        base->AddCreatedPersistentEffect(0, &burning);
        base->AddCreatedPersistentEffect(1, &smoking);
        base->Kill(nullptr, deathEffects);
        // Long enough to pass the detonation and the whole explosion.
        for (int i = 0; i < 50 && !game.GetGalaxy().IsEntityReleased(base); ++i) base->OnDeathFinished(0.1f);
        EXPECT_TRUE(game.GetGalaxy().IsEntityReleased(base));
        for (const auto& list : base->GetPersistentEffects().m_effectsPerDef) EXPECT_TRUE(list.empty());
        EXPECT_EQ(burning.GetReference(), nullptr);
        EXPECT_TRUE(burning.IsDone());
        EXPECT_EQ(smoking.GetReference(), nullptr);
        EXPECT_TRUE(smoking.IsDone());
    }
}

// A finished starbase of the local player in a gravity well is told by both display names and
// is the notice's focus; another player's, or one outside a well, is not told.
TEST_F(StarBaseEntity, AFinishedStarBaseIsToldWithItsNameAndItsWellsAndFocused) {
    MotionParts wellParts;
    // The well gets an orbit body part and a planet part, so it can act as a parent whose name the
    // notice gives. It is a local object and not one created by the galaxy.
    wellParts.orbitBody = wellParts.planet = true;
    MotionTestEntity well(900, wellParts);
    StarBase* own = Make();
    StarBase* foreign = Make();
    StarBase* adrift = Make();
    own->name = u"Bastion";
    {
        ReportRecorder quiet;  // no players stand behind the indices
        game.GetPlayerSystem().SetActivePlayerIndex(0);
    }
    // The starbase called adrift belongs to the local player but gets no parent, while foreign has
    // a parent but another owner. Each fails just one of the two conditions, so neither condition
    // can be dropped without this test noticing.
    own->playerOwnerIndex = adrift->playerOwnerIndex = 0;
    foreign->playerOwnerIndex = 1;
    own->SetParent(&well);
    foreign->SetParent(&well);
    RecordingGameEvents events;
    // (Without hull the finished bases die at once; only the completion notices count here.)
    const auto completions = [&events] {
        // Picks out the ModuleComplete events and returns pointers into the recorder's own list.
        // The pointers are used before anything else is recorded, because a growing list could
        // move its elements.
        std::vector<const RecordingGameEvents::Event*> found;
        for (const RecordingGameEvents::Event& e : events.events) {
            if (e.name == u"ModuleComplete") found.push_back(&e);
        }
        return found;
    };
    foreign->CompleteConstruction(nullptr);
    adrift->CompleteConstruction(nullptr);
    EXPECT_TRUE(completions().empty());
    own->CompleteConstruction(nullptr);
    ASSERT_EQ(completions().size(), 1u);
    const RecordingGameEvents::Event& event = *completions()[0];
    EXPECT_EQ(event.textStringId, u"IDS_GAMEMESSAGE_MODULECOMPLETE");
    EXPECT_EQ(event.arguments, (std::vector<std::u16string>{GetEntityDisplayName(own), GetEntityDisplayName(&well)}));
    EXPECT_EQ(event.focusEntity, own);
    // Both starbases outlive the well, which is a local of this test. Their parent is cleared here
    // so that it doesn't point at a destroyed object when the fixture releases them.
    own->SetParent(nullptr);
    foreign->SetParent(nullptr);
    {
        ReportRecorder quiet;
        game.GetPlayerSystem().SetActivePlayerIndex(-1);
    }
}

TEST_F(StarBaseEntity, TheRecordRoundTripsAndAnUnsetMeshLevelNeedsNoSetUp) {
    StarBase* base = Make();
    base->name = u"Bastion";
    base->minorFactionPlayerIndex = 2;
    base->IOrbiter::SetVelocity(Vector3(4.0f, 5.0f, 6.0f));
    StarBase* second = Make();
    StarBase* third = Make();
    EXPECT_TRUE(game.RecordRoundTrips(*base, *second, *third));
    EXPECT_EQ(std::u16string(third->name.CStr()), u"Bastion");
    EXPECT_EQ(third->minorFactionPlayerIndex, 2);
    // No mesh update has run, so the index is still -1 when it is saved. A loaded -1 must not be
    // taken for a level to set up, which the next check confirms.
    EXPECT_EQ(third->GetCurrentIndex(), -1);
    EXPECT_FALSE(third->NeedsMeshSetupAfterLoad());
    EXPECT_EQ(BinaryCopy(*base)->ComputeCheckSum(), base->ComputeCheckSum());

    // Builds an older record out of a current one by cutting out three rows. If a row were not in
    // the text, find would give npos and erase would throw, so a renamed or reordered row stops
    // the test here and doesn't pass by accident.
    std::string text = game.RecordText([&](Archive& a) { base->Write(a); });
    const std::string key = "minorFactionPlayerIndex 2\n";
    text.erase(text.find(key), key.size());
    const std::string source = "abilitySourceType \"Internal\"\n";
    text.erase(text.find(source), source.size());
    const std::string autoBuild = "autoSquadBuildEnabled FALSE\n";
    text.erase(text.find(autoBuild), autoBuild.size());
    StarBase* old = Make();
    // The version is a global that the reading code consults, so it is set for this one read and
    // put back to -1 straight afterwards. Under 192 the minor faction row is not expected and the
    // index stays at -1, although the source starbase had 2. The name still arrives, so the rows
    // around the gaps were read in step.
    g_SaveGameVersion = 192;
    game.ReadRecord(TextRecordFile(text), [&](Archive& a) { old->Read(a); });
    g_SaveGameVersion = -1;
    EXPECT_EQ(old->minorFactionPlayerIndex, -1);
    EXPECT_EQ(std::u16string(old->name.CStr()), u"Bastion");
}

TEST_F(StarBaseEntity, TheLogLineShowsEveryFieldWithBeAlwaysZero) {
    StarBase* base = Make();
    const std::u16string line = game.CheckSumLine(*base);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // that the line begins with this term. The other two terms may stand anywhere in the line and
    // are just searched for.
    EXPECT_EQ(line.rfind(u"Ba=", 0), 0u) << StringConvert::ToUtf8(line);
    EXPECT_NE(line.find(u" , BE=0 , DA="), std::u16string::npos);
    EXPECT_NE(line.find(u"\nISB:0"), std::u16string::npos);
    // The two definitions differ only in the explosion they name. A different checksum therefore
    // shows that the explosion counts towards it.
    const StarBase* other = Make("StarBaseNoBlast");
    EXPECT_NE(other->ComputeCheckSum(), base->ComputeCheckSum()) << "the explosion term";
}

TEST_F(StarBaseEntity, ItsTradePortTradesOnceBuiltByTheAbsoluteUpgradeRateAndIsInItsRecordAndChecksum) {
    StarBase* base = Make();
    Entity* entity = base;
    ASSERT_EQ(entity->GetITradePortPtr(), static_cast<ITradePort*>(base));
    EXPECT_EQ(base->GetCargoShipController().GetMaxCargoShipCount(), 2) << "the definition's cargo ships";
    IStarBaseUpgradeDef def;
    def.stages.resize(1);
    // A rate below zero is chosen on purpose. The income getter returns it with its sign, while
    // the activity test looks only at its size, so -0.5 trades once the starbase is built and 0
    // does not.
    def.stages[0].propertyValues[StarBaseUpgradePropertyType::BaseTradeIncomeRate] = -0.5f;
    // Hull to survive its completion.
    def.stages[0].propertyValues[StarBaseUpgradePropertyType::MaxHullPoints] = 100.0f;
    UpgradeTrack track(&def);
    base->upgrades.Add(&track);
    EXPECT_FLOAT_EQ(base->GetBaseTradeIncome(), -0.5f);
    EXPECT_FALSE(base->IsTradeActive()) << "under construction";
    base->CompleteConstruction(nullptr);
    EXPECT_TRUE(base->IsTradeActive()) << "a negative rate counts by its size";
    // Only the definition changes here, with no call on the starbase in between. The answer
    // follows at once, so trade activity is worked out when asked and not stored at completion.
    def.stages[0].propertyValues[StarBaseUpgradePropertyType::BaseTradeIncomeRate] = 0.0f;
    EXPECT_FALSE(base->IsTradeActive());
    base->upgrades.Clear();

    // The controller's ships and respawn time: after the upgrades in the record, in the
    // checksum's TP term.
    StarBase* ship = Make();
    // Taken right before the ship is added, so the ship is the only change between the two sums.
    // The checksum must grow by exactly the ship's entity ID in 32-bit arithmetic; a term that
    // mixed the ID in another way would fail this.
    const uint32_t before = base->ComputeCheckSum();
    base->GetCargoShipController().AddCargoShip(ship);
    EXPECT_EQ(base->ComputeCheckSum(), before + static_cast<uint32_t>(ship->GetEntityID()));
    const std::string text = game.RecordText([&](Archive& a) { base->Write(a); });
    // The positions of the three keys give the order of the rows: upgrades, then ships, then the
    // respawn time. A reader takes the rows in the order in which they were written, so moving one
    // in the writer alone would break loading.
    const size_t upgrades = text.find("starBaseUpgrades");
    const size_t cargo = text.find("cargoShips");
    ASSERT_NE(cargo, std::string::npos) << text;
    EXPECT_LT(upgrades, cargo);
    EXPECT_LT(cargo, text.find("cargoShipRespawnTime"));
    StarBase* second = Make();
    StarBase* third = Make();
    EXPECT_TRUE(game.RecordRoundTrips(*base, *second, *third));
    ASSERT_EQ(third->GetCargoShipController().GetCargoShipCount(), 1);
    EXPECT_EQ(*third->GetCargoShipController().GetCargoShips().Begin(), ship);
    StarBase* loaded = BinaryCopy(*base);
    EXPECT_EQ(loaded->ComputeCheckSum(), base->ComputeCheckSum());
    const std::u16string line = game.CheckSumLine(*base);
    const std::u16string tp = u" , TP=" + StringConvert::FromUtf8(std::to_string(base->GetTradePortCheckSum())) + u" , ";
    EXPECT_NE(line.find(tp), std::u16string::npos) << StringConvert::ToUtf8(line);
    // All four starbases hold the same ship by reference: the original, the two from the round
    // trip and the binary copy. It is taken out of each controller before the fixture releases the
    // entities.
    for (StarBase* each : {base, second, third, loaded}) each->GetCargoShipController().RemoveCargoShip(ship);
}


TEST_F(StarBaseEntity, ItAnswersEveryPartOfItsTypeAndNoOther) {
    StarBase* base = Make();
    Entity* e = base;
    // With many base classes each part sits at its own address inside the starbase, and
    // static_cast moves the pointer to it. Comparing the two pointers therefore shows that an
    // accessor returns the right part, which a check for non-null would not.
    EXPECT_EQ(e->GetIAttackerPtr(), static_cast<IAttacker*>(base));
    EXPECT_EQ(e->GetIBuildEffectHolderPtr(), static_cast<IBuildEffectHolder*>(base));
    EXPECT_EQ(e->GetIStarBaseChangeMeshPtr(), static_cast<IChangeMesh<25>*>(base));
    EXPECT_EQ(e->GetICollidablePtr(), static_cast<ICollidable*>(base));
    EXPECT_EQ(e->GetIFormationMemberPtr(), static_cast<IFormationMember*>(base));
    EXPECT_EQ(e->GetIHUDPtr(), static_cast<IHUD*>(base));
    EXPECT_EQ(e->GetIHyperspacePtr(), static_cast<IHyperspace*>(base));
    EXPECT_EQ(e->GetILinearVelocityPtr(), static_cast<ILinearVelocity*>(base));
    EXPECT_EQ(e->GetIMainViewIconPtr(), static_cast<IMainViewIcon*>(base));
    EXPECT_TRUE(base->IsUnitIcon()) << "a unit's icon";
    EXPECT_TRUE(base->IsDrawnAfterMeshes());
    EXPECT_EQ(e->GetIMeshPtr(), static_cast<IMesh*>(base));
    EXPECT_EQ(e->GetIMovingSoundPtr(), static_cast<IMovingSound*>(base));
    EXPECT_EQ(e->GetIOrbiterPtr(), static_cast<IOrbiter*>(base));
    EXPECT_EQ(e->GetIRenderPtr(), static_cast<IRender*>(base));
    EXPECT_EQ(e->GetIScuttlePtr(), static_cast<IScuttle*>(base));
    EXPECT_EQ(e->GetIShipBuilderFactoryPtr(), static_cast<IShipBuilderFactory*>(base));
    EXPECT_EQ(e->GetISpatialModificationPtr(), static_cast<ISpatialModification*>(base));
    EXPECT_EQ(e->GetISquadOwnerPtr(), static_cast<ISquadOwner*>(base));
    EXPECT_EQ(e->GetIUnitSoundPtr(), static_cast<IUnitSound*>(base));
    EXPECT_EQ(e->GetIUserInterfacePtr(), static_cast<IUserInterface*>(base));
    EXPECT_EQ(e->GetIWeaponOwnerPtr(), static_cast<IWeaponOwner*>(base));
    EXPECT_EQ(e->GetIMovePtr(), static_cast<IMove*>(base));
    EXPECT_EQ(e->GetIShipPhysicsPtr(), static_cast<IShipPhysics*>(base));
    EXPECT_EQ(e->GetIRigidBodyPtr(), static_cast<IRigidBody*>(base));
    // The parts of the earlier tests stay, and the parts of other types are not answered.
    EXPECT_EQ(e->GetIArchivePtr(), static_cast<IArchive*>(base));
    EXPECT_EQ(e->GetIShieldPtr(), static_cast<IShield*>(base));
    // The accessors return unrelated pointer types, so each is cast to const void* to fit into one
    // list. A null pointer stays null through that cast.
    for (const void* none : {static_cast<const void*>(e->GetICapitalShipPtr()), static_cast<const void*>(e->GetIFrigatePtr()),
                             static_cast<const void*>(e->GetITitanPtr()), static_cast<const void*>(e->GetIFleetMemberPtr()),
                             static_cast<const void*>(e->GetIBombPlanetPtr()), static_cast<const void*>(e->GetIExperiencePtr()),
                             static_cast<const void*>(e->GetICapitalShipChangeMeshPtr()),
                             static_cast<const void*>(e->GetIShipBuilderPtr()), static_cast<const void*>(e->GetIOutlawPtr()),
                             static_cast<const void*>(e->GetIMissionRosterMemberPtr())}) {
        EXPECT_EQ(none, nullptr);
    }
    // Both spatial parts give the one basis; its velocity is its rigid body's.
    EXPECT_EQ(&base->GetModifiableBasis(), &base->basis);
    base->linearVelocity = Vector3(3.0f, 0.0f, -4.0f);
    EXPECT_EQ(e->GetILinearVelocityPtr()->GetVelocity(), Vector3(3.0f, 0.0f, -4.0f));
    EXPECT_FALSE(base->IsAffectedByGravity());
    EXPECT_TRUE(base->CanHaveSquads());
    EXPECT_FALSE(base->RequiresBuilderOwner());
    EXPECT_TRUE(base->UsesSecondaryTargets());
    EXPECT_EQ(base->GetAttackType(), base->GetStarBaseDef()->weaponOwner.mainAttackType);
    EXPECT_EQ(base->GetEmpireWindowSortKey(), 1);
    // The level and the mesh come with the first UpdateMesh and not with creation. Code that runs
    // between the two has to cope with an index of -1 and a null mesh.
    EXPECT_EQ(base->GetCurrentIndex(), -1) << "no mesh level before the first update";
    EXPECT_EQ(base->GetMesh(), nullptr);
}

TEST_F(StarBaseEntity, FrigateBuildRateWeaponDamageAndScuttleTimeFollowTheUpgrades) {
    IStarBaseUpgradeDef def;
    def.stages.resize(1);
    // A reference into the first stage. It stays valid because the stages are not resized again,
    // and the track reads through the same definition, so a value written here counts in the very
    // next call.
    auto& values = def.stages[0].propertyValues;
    values[StarBaseUpgradePropertyType::MaxHullPoints] = 100.0f;
    UpgradeTrack track(&def);
    StarBase* base = Make();
    base->upgrades.Add(&track);
    struct Case {
        float frigateBuildRate, multiplier, weaponDamage, damageFactor;
    };
    // The build time multiplier is one over the rate: a rate of 2 gives 0.5 and a rate of 0.5
    // gives 2. A rate of 0 means no change and gives 1, not a division by zero. For damage, 0.5
    // gives a factor of 1.5, while -1 halves the damage to 0.5 and doesn't bring it down to 0.
    for (const Case& c : {Case{0.0f, 1.0f, -1.0f, 0.5f}, Case{2.0f, 0.5f, 0.5f, 1.5f}, Case{0.5f, 2.0f, 0.0f, 1.0f}}) {
        values[StarBaseUpgradePropertyType::FrigateBuildRate] = c.frigateBuildRate;
        values[StarBaseUpgradePropertyType::WeaponDamage] = c.weaponDamage;
        EXPECT_FLOAT_EQ(base->GetBuildTimeMultiplier(), c.multiplier) << c.frigateBuildRate;
        EXPECT_FLOAT_EQ(base->GetWeaponDamageMultiplier(), c.damageFactor) << c.weaponDamage;
    }
    // Unowned: no research terms.
    EXPECT_EQ(base->GetBonusTargetsPerBank(), 0);
    EXPECT_FLOAT_EQ(base->GetFightersPerSquadAdjustment(), 0.0f);

    GameplayConstants constants;
    // A quarter of the sample's 120 seconds of build time gives 30 seconds to scuttle. Before
    // completion the answer is 0, whatever this constant says.
    constants.economyData.percOfBuildTimeForScuttleTime = 0.25f;
    SetGameplayConstants(&constants);
    // Under construction: no scuttle time, no squads, no regeneration.
    EXPECT_FLOAT_EQ(base->GetBaseScuttleTime(), 0.0f);
    EXPECT_FALSE(base->CanBuildSquads());
    EXPECT_FALSE(base->CanRegenerate());
    EXPECT_FALSE(base->CanRestoreAntiMatter());
    base->CompleteConstruction(nullptr);
    EXPECT_FLOAT_EQ(base->GetBaseScuttleTime(), base->GetStarBaseDef()->buildOverTime.baseBuildTime * 0.25f);
    EXPECT_TRUE(base->CanBuildSquads());
    EXPECT_TRUE(base->CanRegenerate());
    base->Kill(nullptr, false);
    EXPECT_FALSE(base->CanBuildSquads()) << "dead";
    // The global pointed at a local object, so it is cleared before that object goes. The upgrade
    // list is emptied next for the same reason, since the track is a local too.
    SetGameplayConstants(nullptr);
    base->upgrades.Clear();
}

// A starbase takes its mesh with the module settings: colour, data and bump textures limited by
// "TextureQualityForModuleColor", "...Data" and "...Bump" in that order.
TEST_F(StarBaseEntity, ItsMeshIsLoadedWithTheModuleTextureSettings) {
    StarBase* base = Make();
    // The starbase has no mesh until this call, so the creation settings can be read only after
    // it.
    base->UpdateMesh(base);
    ASSERT_NE(base->GetMesh(), nullptr);
    const MeshCreationParams& params = base->GetMesh()->GetCreationParams();
    EXPECT_TRUE(params.textureLoadOption);
    EXPECT_TRUE(params.secondFlag);
    EXPECT_EQ(params.diffuseQualitySettingIndex, 22);
    EXPECT_EQ(params.selfIlluminationQualitySettingIndex, 23);
    EXPECT_EQ(params.normalQualitySettingIndex, 24);
}

TEST_F(StarBaseEntity, TheMeshLevelSetsUpItsPointsAndALoadedStarBaseSetsItsLevelUpAgain) {
    StarBase* base = Make();
    base->UpdateMesh(base);
    ASSERT_EQ(base->GetCurrentIndex(), 0) << "the unconditional first level";
    ASSERT_NE(base->GetMesh(), nullptr);
    // Compares addresses and not contents: the starbase has to use the layout that its definition
    // holds for level 0, not a copy of it and not another level's.
    EXPECT_EQ(base->GetWeaponOwnerMeshDefData(), &base->GetStarBaseDef()->weaponMeshLayouts[0]);
    StarBase* second = Make();
    StarBase* third = Make();
    EXPECT_TRUE(game.RecordRoundTrips(*base, *second, *third));
    EXPECT_EQ(third->GetCurrentIndex(), 0);
    EXPECT_NE(third->GetMesh(), nullptr) << "set up again after the read";
    // The radius is set from the mesh. An equal radius on the loaded starbase shows that the level
    // was really set up again and that not just its index was read.
    EXPECT_FLOAT_EQ(third->radius, base->radius);
    EXPECT_EQ(BinaryCopy(*base)->ComputeCheckSum(), base->ComputeCheckSum());
}

TEST_F(StarBaseEntity, EveryPartKeepsItsRowsInTheRecordOrderAndItsChecksumTerms) {
    StarBase* base = Make();
    // The checksum is taken in three steps: untouched, with the hyperspace values, and with the
    // formation values on top. Each step is compared with the one before it, so a part that
    // dropped out of the sum is found by itself.
    const uint32_t plain = base->ComputeCheckSum();
    base->m_state = HyperspaceState::Charging;
    base->chargeUpTimeProgress = 1.5f;
    base->randomJumpTimeOffset = 0.25f;
    const uint32_t charging = base->ComputeCheckSum();
    EXPECT_NE(charging, plain) << "the hyperspace terms";
    base->moveWithFormation = true;
    base->offset = Vector3(1.0f, 2.0f, 3.0f);
    EXPECT_NE(base->ComputeCheckSum(), charging) << "the formation terms";
    // These values are given so that the records hold something other than the starting values.
    // The checks on the loaded starbase further down could otherwise pass without a row having
    // been read.
    base->m_avoidanceAcceleration = Vector3(0.5f, 0.0f, -0.5f);
    base->isScuttling = true;
    base->name = u"Bastion";

    const std::string text = game.RecordText([&](Archive& a) { base->Write(a); });
    const char* order[] = {"CurrentAntiMatter", "oldMeshNameIndex", "avoidanceAcceleration", "chargeUpTimeProgress",
                           "minorFactionPlayerIndex", "OrbitVelocity", "createrEntityId", "IsScuttled", "ScuttleTimer",
                           "starBaseUpgrades", "cargoShipRespawnTime", "Weapons", "IsSetup", "defIndex",
                           "totalTimeElapsed", "moveWithFormation"};
    // Each key must stand after the one before it. The search finds a key's first appearance in
    // the text, so that first appearance is what the order rests on. The comparison is strict, so
    // the first key may not stand at position 0 either, which a failed search for a row header
    // would hide.
    size_t last = 0;
    for (const char* key : order) {
        const size_t at = text.find(key);
        ASSERT_NE(at, std::string::npos) << key << "\n" << text;
        EXPECT_GT(at, last) << key;
        last = at;
    }
    StarBase* second = Make();
    StarBase* third = Make();
    EXPECT_TRUE(game.RecordRoundTrips(*base, *second, *third));
    EXPECT_EQ(third->m_state, HyperspaceState::Charging);
    EXPECT_TRUE(third->IsScuttled());
    EXPECT_TRUE(third->moveWithFormation);
    EXPECT_FLOAT_EQ(third->offset.y, 2.0f);
    EXPECT_FLOAT_EQ(third->m_avoidanceAcceleration.z, -0.5f);
    EXPECT_EQ(BinaryCopy(*base)->ComputeCheckSum(), base->ComputeCheckSum());
    const std::u16string line = game.CheckSumLine(*base);
    EXPECT_NE(line.find(u" , WO=0 , IM="), std::u16string::npos) << StringConvert::ToUtf8(line);
}

TEST_F(StarBaseEntity, ItIsAsLargeAsItsMeshWhichVanishesWithItsIconOnceTheExplosionHidesIt) {
    MeshSystem::MockInfo mock;
    // A round 100 makes the derived sizes easy to follow: the closest zoom is 100 × 1.25 = 125 and
    // the arrival distance is a quarter of the radius, 25. The mock is replaced before the
    // starbase is made and before its mesh is taken.
    mock.boundingRadius = 100.0f;
    {
        ReportRecorder quiet;
        g_MeshSystem->SetMock(mock);
    }
    StarBase* base = Make();
    base->UpdateMesh(base);
    EXPECT_FLOAT_EQ(base->radius, 100.0f);
    EXPECT_FLOAT_EQ(base->GetRenderRadius(), 100.0f);
    EXPECT_FLOAT_EQ(base->GetMinZoomDistance(), 125.0f) << "minZoomDistanceMult 1.25";
    EXPECT_FLOAT_EQ(base->GetArrivalDistance(), 25.0f);
    EXPECT_NE(base->GetMeshForRender(0), nullptr);
    base->Kill(nullptr, true);
    // After one second the mesh is still drawn; after the second pass, at 2 seconds, the hiding
    // time of 1.5 is over. From then on the starbase gives no mesh to draw, although it is not
    // released before 3 seconds.
    base->OnDeathFinished(1.0f);
    EXPECT_NE(base->GetMeshForRender(0), nullptr) << "before makeMeshInvisibleTime 1.5";
    EXPECT_FALSE(base->IsMeshInvisible());
    base->OnDeathFinished(1.0f);
    EXPECT_TRUE(base->IsMeshInvisible());
    EXPECT_EQ(base->GetMeshForRender(0), nullptr);
}

// The main-view icon has one mode: mode 0 lays out the definition's icon; any other mode is
// reported and lays out nothing.
TEST_F(StarBaseEntity, ItsIconHasOneModeAndAnyOtherIsReported) {
    Entity* base = static_cast<Entity*>(Make());
    IMainViewIcon* icon = base->GetIMainViewIconPtr();
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(g_WindowPainter, nullptr);
    WindowPainter::LayeredItem item;
    icon->PaintIcon(item, Rectangle{0, 0, 8, 8}, 0.0f, 0.0f, 1.0f, 0);
    EXPECT_EQ(item.key, 17);
    for (int mode : {1, 2}) {
        // Recorder and item are made anew for each mode. Each mode must raise exactly one assert
        // and leave the fresh item untouched, with its key at -1 and no entries, and nothing can
        // be carried over from the mode before.
        ReportRecorder reports;
        WindowPainter::LayeredItem other;
        icon->PaintIcon(other, Rectangle{0, 0, 8, 8}, 0.0f, 0.0f, 1.0f, mode);
        EXPECT_EQ(other.key, -1) << mode;
        EXPECT_EQ(other.entries.Size(), 0) << mode;
        EXPECT_EQ(reports.Asserts(), std::vector<std::u16string>{u"false"}) << mode;
    }
}

TEST_F(StarBaseEntity, ItSoundsTheHyperspaceChargeWhileChargingAndTheTravelWhileTravelling) {
    StarBase* base = Make();
    EXPECT_EQ(base->GetCurrentSound(), nullptr);
    const auto& effects = base->GetStarBaseDef()->hyperspace.effects;
    // Only the state is written between the calls, so the getter chooses the sound from the state
    // each time it is asked. Charging and travelling have two separate handles, and going back to
    // None gives null again.
    base->m_state = HyperspaceState::Charging;
    SoundInstanceHandle* charging = base->GetCurrentSound();
    ASSERT_NE(charging, nullptr);
    EXPECT_TRUE(charging->GetSound() == effects.chargeUpEffectSoundID);
    base->m_state = HyperspaceState::Hyperspace;
    SoundInstanceHandle* travelling = base->GetCurrentSound();
    ASSERT_NE(travelling, nullptr);
    EXPECT_NE(travelling, charging);
    EXPECT_TRUE(travelling->GetSound() == effects.travelEffectSoundID);
    base->m_state = HyperspaceState::None;
    EXPECT_EQ(base->GetCurrentSound(), nullptr);
}

TEST_F(StarBaseEntity, AGalaxySavedWithAStarBaseGivesItBackWithAnEqualChecksum) {
    StarBase* base = Make();
    base->UpdateMesh(base);
    base->name = u"Bastion";
    base->m_state = HyperspaceState::Charging;
    base->IOrbiter::SetVelocity(Vector3(1.0f, 0.0f, 2.0f));
    Galaxy& galaxy = game.GetGalaxy();
    // The creation is completed first, so that the starbase is among the galaxy's contents when
    // they are written.
    galaxy.ProcessCreatedEntities();
    const std::string bytes = game.RecordText([&](Archive& a) { galaxy.WriteContents(a); }, ArchiveType::Binary);
    Galaxy copy;
    game.ReadRecord(bytes, [&](Archive& a) { copy.ReadContents(a); });
    // The size is asserted before the list is read, because taking the first element of an empty
    // list would be invalid. The starbase found there is a second object with the same entity ID
    // as the original, held by the other galaxy.
    ASSERT_EQ(copy.GetEntityListOfType(EntityType::StarBase).Size(), 1);
    auto* loaded = static_cast<StarBase*>(*copy.GetEntityListOfType(EntityType::StarBase).Begin());
    EXPECT_EQ(loaded->GetEntityID(), base->GetEntityID());
    EXPECT_EQ(std::u16string(loaded->name.CStr()), u"Bastion");
    EXPECT_EQ(loaded->GetCurrentIndex(), 0);
    EXPECT_NE(loaded->GetMesh(), nullptr);
    EXPECT_EQ(loaded->ComputeCheckSum(), base->ComputeCheckSum());
    // The copy is a local galaxy with entities of its own. They are released before it is marked
    // as not started and destroyed at the end of the test.
    copy.ReleaseAllEntities();
    copy.SetIsStartedUp(false);
}

TEST_F(StarBaseEntity, ADyingOrReleasedStarBaseLeavesItsFormation) {
    StarBase* leader = Make();
    StarBase* wingman = Make();
    StarBase* third = Make();
    Galaxy::EntityList members;
    // The leader is part of the member list too, not only the separate argument.
    members.PushBack(leader);
    members.PushBack(wingman);
    members.PushBack(third);
    auto* formation = static_cast<Formation*>(game.Create("FormationA"));
    formation->SetShips(leader, members);
    ASSERT_EQ(wingman->GetFormation(), formation);
    // Death and release are two separate ways out of the formation. A killed starbase has left as
    // soon as Kill returns, before any release is processed. The third one is not killed and
    // leaves only through its release, so it is first checked to be still a member.
    wingman->Kill(nullptr, false);
    EXPECT_EQ(wingman->GetFormation(), nullptr);
    EXPECT_FALSE(formation->GetShips().Contains(wingman));
    ASSERT_EQ(third->GetFormation(), formation);
    game.GetGalaxy().ReleaseEntity(third);
    game.GetGalaxy().ProcessReleasedEntities();
    EXPECT_FALSE(formation->GetShips().Contains(third));
}

// While its mesh is drawn a starbase keeps its lasting hull damage going: the first drawn
// frame starts the effect's simulation.
TEST_F(StarBaseEntity, ADrawnStarBaseKeepsItsLastingDamageEffectsGoing) {
    ASSERT_NE(g_EffectSystem, nullptr);
    // Makes HyperCharge known as a particle simulation, so the effect below can really start
    // running. The drawing call later uses camera 0, the one that is enabled here.
    RunningParticles particles(game, {"HyperCharge"});
    FakeRenderScene scene;
    scene.enabledCameras = {0};
    ReportRecorder quiet;  // the sample's build effect names a particle file this game lacks
    StarBase* base = Make();
    // Completed first, so that no build effect is in play and the lasting damage effect is the one
    // under test.
    base->CompleteConstruction(nullptr);
    const ParticleSimulationDefinitionRef burning(u"HyperCharge");
    AttachedEffectParams params(&burning, base, GalaxyPositionOffset(), GalaxyOrientation(), u"", 1);
    AttachedEffect* lasting = g_EffectSystem->CreateAttachedEffect(AttachedEffectType::PersistentDamage, nullptr, params, 0.0f);
    ASSERT_NE(lasting, nullptr);
    base->AddCreatedPersistentEffect(0, lasting);
    EXPECT_FALSE(lasting->GetParticleSimulation().IsRunning());
    base->UpdateMeshEffects(0);
    EXPECT_TRUE(lasting->GetParticleSimulation().IsRunning());
    // Ends the effect that was handed to the starbase before the particles, the scene and the
    // recorder of this test go out of scope.
    base->EndPersistentDamageEffects();
}

TEST_F(StarBaseEntity, ItsBuildEffectPlaysWhileItIsBuiltAndGoesAtTheDetonationCompletionOrRelease) {
    ASSERT_NE(g_EffectSystem, nullptr);
    FakeRenderScene scene;
    scene.enabledCameras = {0};
    ReportRecorder quiet;  // the sample's build effect names a particle file this game lacks
    StarBase* dying = Make();
    // Draws the starbase once while it is under construction, which creates the build effect. The
    // second call must return the same pointer, so the effect is created on the first drawing and
    // kept on later ones.
    dying->UpdateMeshEffects(0);
    const AttachedEffect* effect = dying->GetBuildEffect();
    ASSERT_NE(effect, nullptr) << "drawn while under construction";
    dying->UpdateMeshEffects(0);
    EXPECT_EQ(dying->GetBuildEffect(), effect) << "kept alive, not started again";
    dying->Kill(nullptr, true);
    // At 1 second the mesh still shows and so does the effect. The next pass brings the time to 2
    // seconds, past the hiding time of 1.5, and the detonation takes the effect away.
    dying->OnDeathFinished(1.0f);
    EXPECT_NE(dying->GetBuildEffect(), nullptr) << "before the detonation";
    dying->OnDeathFinished(1.0f);
    ASSERT_TRUE(dying->HasDetonated());
    EXPECT_EQ(dying->GetBuildEffect(), nullptr) << "gone at the detonation";

    StarBase* finished = Make();
    finished->UpdateMeshEffects(0);
    ASSERT_NE(finished->GetBuildEffect(), nullptr);
    finished->CompleteConstruction(nullptr);
    EXPECT_EQ(finished->GetBuildEffect(), nullptr) << "gone at the completion";
    // Drawn once more on purpose: completion must not only remove the effect but also keep the
    // next drawing from creating it again.
    finished->UpdateMeshEffects(0);
    EXPECT_EQ(finished->GetBuildEffect(), nullptr) << "a finished starbase shows none";

    StarBase* released = Make();
    released->UpdateMeshEffects(0);
    ASSERT_NE(released->GetBuildEffect(), nullptr);
    game.GetGalaxy().ReleaseEntity(released);
    game.GetGalaxy().ProcessReleasedEntities();
    // The recorder stays active through the release, so an effect still held when the starbase is
    // destroyed would show up as this assert. The starbase itself can't be asked any more, which
    // is why the reports are counted.
    EXPECT_EQ(quiet.CountAsserts(u"effect == NULL"), 0) << "gone with its release, before its destruction";
}

// A starbase of player 0 and a frigate of player 1 in one gravity well, in a started galaxy.
class StarBaseInGalaxy : public StarBaseEntity {
protected:
    void SetUp() override {
        game.AddPlayerDefinition();
        game.AddSampleDefinition("WeaponDefault", "WeaponDefault.entity");
        game.AddSampleDefinition("PlanetA", "Planet.entity");
        AddWarshipFrigateDefinition(game, "FrigateA");
        // The base fixture loads the registry, so the definitions above have to be added before
        // this call. What follows replaces some of its settings, among them the mesh mock, which
        // now has a radius of 40 and one point for a weapon.
        StarBaseEntity::SetUp();
        MakeEveryAttackHit(damage);
        SetDamageData(&damage);
        names.weaponDefName = EntityDefName(u"WeaponDefault");
        SetMiscEntityDefNames(&names);
        SetGameplayConstants(&constants);
        MeshSystem::MockInfo mock;
        mock.boundingRadius = 40.0f;
        mock.pointNames.Add(FixedString<256>(u"Weapon-0"));
        {
            ReportRecorder quiet;
            g_MeshSystem->SetMock(mock);
        }
        game.CreateNormalPlayers(2, 0);
        game.SetGameTick(0);
    }
    void TearDown() override {
        // The track is a member of this fixture and not an entity of the galaxy. It leaves the
        // starbase's list before ReleaseAll, and the globals that point at other members are
        // cleared only after the entities are gone.
        if (base != nullptr) base->upgrades.Clear();
        game.ReleaseAll();
        game.GetGalaxy().SetIsStartedUp(false);
        SetDamageData(nullptr);
        SetGameplayConstants(nullptr);
        SetMiscEntityDefNames(nullptr);
        StarBaseEntity::TearDown();
    }
    // Runs whole simulation steps: new entities enter, released ones leave, the galaxy updates,
    // and the clock moves on last. An entity created by a test therefore takes part in the update
    // of the very next step.
    void Tick(int ticks) {
        Galaxy& galaxy = game.GetGalaxy();
        for (int t = 0; t < ticks; ++t) {
            galaxy.ProcessCreatedEntities();
            galaxy.ProcessReleasedEntities();
            galaxy.Update(false);
            g_TimeSystem->AdvanceGameTick();
        }
    }
    MiscEntityDefNames names;
    GameplayConstants constants;
    DamageData damage;
    // Starts without stages. A test that needs values adds one stage and fills it before adding
    // the track to the starbase; the track already points here, so it sees what is written later.
    IStarBaseUpgradeDef hull;
    UpgradeTrack track{&hull};
    StarBase* base = nullptr;
};

// The scalar is a global because the source set below is a plain function that carries no state.
// The test changes it from case to case and puts it back to 0 at the end.
float g_GameSpeedScalar = 0.0f;

// The three scalars are all different, so a build time tells at once which kind of well was used:
// 120, 240 or 360 seconds from a base of 120.
IStarBase::BuildConstants WellBuildConstants(const Entity*) {
    IStarBase::BuildConstants constants;
    constants.friendlyOrbitBodyBuildTimeScalar = 1.0f;
    constants.neutralOrbitBodyBuildTimeScalar = 2.0f;
    constants.enemyOrbitBodyBuildTimeScalar = 3.0f;
    constants.moduleBuildRateGameSpeedScalar = g_GameSpeedScalar;
    return constants;
}

TEST_F(StarBaseInGalaxy, TheBuildTimeIsTheWellsScalarTimesTheBaseTimeOverTheGameSpeedFactor) {
    IStarBase::SetBuildConstantsSource(&WellBuildConstants);
    Entity* planet = game.Create("PlanetA");
    base = Make();
    base->playerOwnerIndex = 0;
    // A reference into player 0's live research values, so each case sets the modifier by
    // assignment without completing a research subject.
    float& enemyResearch = game.NormalPlayer(0).GetResearch().current.floatModifiers
                               [ResearchFloatModifierType::StarBaseBuildRateAtEnemyOrbitBodyAdjustment];
    const float b = base->GetStarBaseDef()->buildOverTime.baseBuildTime;
    ASSERT_EQ(b, 120.0f);
    EXPECT_FLOAT_EQ(base->GetBuildTime(), 2.0f * b) << "outside a well: the neutral scalar";
    base->SetParent(planet);
    struct Case {
        int wellOwner;
        float research, gameSpeed, buildTime;
    };
    // The time is 120 × scalar, divided by a factor for the game speed. A speed of +1 divides by 2
    // and gives 240 / 2 = 120. A speed of -1 divides by a half and gives 240 / 0.5 = 480, not a
    // division by zero. The research divides only the enemy scalar here: 3 / 1.5 = 2, so 240.
    const Case cases[] = {
        {-1, 0.0f, 0.0f, 240.0f},  // neutral well
        {0, 0.0f, 0.0f, 120.0f},   // the owner's own well
        {1, 0.0f, 0.0f, 360.0f},   // an enemy's
        {1, 0.5f, 0.0f, 240.0f},   // an enemy's, eased by the research (3 / 1.5)
        {-1, 0.0f, 1.0f, 120.0f},  // a game speed of +1 halves the time
        {-1, 0.0f, -1.0f, 480.0f}, // one of -1 doubles it
    };
    for (const Case& c : cases) {
        planet->GetIPlayerOwnedPtr()->playerOwnerIndex = c.wellOwner;
        enemyResearch = c.research;
        g_GameSpeedScalar = c.gameSpeed;
        EXPECT_FLOAT_EQ(base->GetBuildTime(), c.buildTime) << c.wellOwner << " " << c.research << " " << c.gameSpeed;
        EXPECT_EQ(base->GetBaseBuildTime(&game.GetGalaxy()), b) << "the base time is unscaled";
    }
    // One construction step adds the elapsed share of that time.
    base->UpdateConstruction(0.5f);
    // The last case is still in force, a neutral well at a game speed of -1, so the whole build
    // takes 480 seconds. Half a second adds 0.5 / 480, about 0.001. Adding a case at the end of
    // the table would change this number.
    EXPECT_FLOAT_EQ(base->nextConstructionPerc, 0.5f / 480.0f);
    g_GameSpeedScalar = 0.0f;
    enemyResearch = 0.0f;
    base->SetParent(nullptr);
    IStarBase::SetBuildConstantsSource(nullptr);
}

TEST_F(StarBaseInGalaxy, OnlyScuttlingOrABuffHoldsItsConstructionBackWhoeverOwnsIt) {
    base = Make();
    struct Case {
        int owner, minorFaction;
        bool scuttling, progresses;
    };
    const Case cases[] = {
        {-1, -1, false, true},  // unowned: no research asked
        {0, -1, false, true},   // owned: the definition asks for no research
        {0, 3, false, true},    // a minor faction skips the requirements
        {0, -1, true, false},   // being scuttled pauses it
        {0, 3, true, false},    // for a minor faction too
    };
    for (const Case& c : cases) {
        base->playerOwnerIndex = c.owner;
        base->minorFactionPlayerIndex = c.minorFaction;
        base->isScuttling = c.scuttling;
        // The requirements count as met in all five rows, the scuttling ones included. What stops
        // the progress there is therefore the scuttling itself and not an unmet requirement.
        EXPECT_TRUE(base->AreConstructionRequirementsMet()) << c.owner;
        EXPECT_EQ(base->CanProgressConstruction(), c.progresses) << c.owner << " " << c.minorFaction << " " << c.scuttling;
    }
    base->isScuttling = false;
    base->minorFactionPlayerIndex = -1;
    base->playerOwnerIndex = -1;
}

TEST_F(StarBaseInGalaxy, AFinishedStarBaseFiresAtAnEnemyInRange) {
    ReportRecorder quiet;  // the sample files name meshes, effects and research this game lacks
    Entity* planet = game.Create("PlanetA");
    base = Make();
    // The set-up creates the weapons, so it comes before the weapon list is checked. It also makes
    // the planet the starbase's parent, which puts it in the same well as the frigate below.
    base->Initialize(0, planet);
    hull.stages.resize(1);
    // The hull comes from the upgrade, so it has to be in place before the completion. A starbase
    // completed without hull dies at once and would never fire.
    hull.stages[0].propertyValues[StarBaseUpgradePropertyType::MaxHullPoints] = 5000.0f;
    base->upgrades.Add(&track);
    base->CompleteConstruction(nullptr);
    ASSERT_FALSE(base->GetWeapons().empty()) << "created at its set-up";
    // The stand-in mesh is never loaded, so its "Weapon-0" point is laid out here as the mesh
    // level's set-up lays out a loaded mesh's points.
    const auto& points = base->GetMesh()->GetData().GetPoints();
    ASSERT_EQ(points.Size(), 1);
    base->AttachWeaponsToMeshPoints(base->GetWeaponOwnerMeshDefData(), &points[0], points.Size());
    ASSERT_TRUE(base->BankHasWeapons(WeaponBank::FRONT));
    ASSERT_GT(base->GetHullPoints(), 0.0f);

    auto* frigate = static_cast<Frigate*>(game.Create("FrigateA"));
    frigate->playerOwnerIndex = 1;
    frigate->InitializeNewShip(0);
    frigate->SetParent(planet);
    // Placed 1000 units along z from the starbase, which the front bank covers. The position is
    // taken from the starbase's own, so the distance holds wherever the set-up put it.
    frigate->basis.Pos.SetSectorPosition(base->basis.Pos.SectorPosition + Vector3(0.0f, 0.0f, 1000.0f));
    game.GetGalaxy().SetIsStartedUp(true);
    // The weapons begin with a cooldown. It has to run out first, or the cooldown seen after the
    // order could be the initial one and not the sign of a shot.
    Tick(50);
    ASSERT_FALSE(base->IsAnyWeaponCoolingDown()) << "past the first cooldown";
    // Ordered at the enemy in its well, its attacker takes it as target and its weapons fire.
    base->SetUserTarget(frigate);
    // No step runs between the order and these checks, so the target is taken and the shot is
    // fired within the order itself.
    EXPECT_EQ(base->GetCurrentTarget(), frigate);
    EXPECT_TRUE(base->DoesBankHaveTarget(frigate, WeaponBank::FRONT)) << "ahead of its weapon point";
    EXPECT_TRUE(base->IsAnyWeaponCoolingDown()) << "fired";
    // The shots land on the frigate's shields.
    const IDamage* hit = frigate->GetIDamagePtr();
    // Gives the shots time to reach the frigate. The shields are compared with their maximum, so
    // damage has to arrive faster than the shields may refill.
    Tick(300);
    EXPECT_LT(hit->GetShieldPoints(), hit->GetMaxShieldPoints());
}

// The allegiance ceiling of a planet counts the MaxAllegianceBonus of the starbases that its
// owner's record of the well lists as the owner's, whichever parent they have now.
TEST_F(StarBaseInGalaxy, ThePlanetsAllegianceCeilingAddsTheStarBasesOfItsOwnersRecordOfTheWell) {
    PlanetRuleConstants rules;
    // The list is read by distance from the home planet. At a distance of 2 it gives 0.8, and the
    // culture maximum of 0.1 brings the ceiling to 0.9. With a listed starbase the bonus of 0.25
    // makes it 1.15, so the sum is not capped at 1.
    rules.baseAllegianceAtDistance = {1.0f, 0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.3f, 0.2f, 0.1f, 0.05f};
    rules.allegianceGainFromCultureMax = 0.1f;
    SetPlanetRuleConstants(&rules);
    Entity* planet = game.Create("PlanetA");
    planet->GetIPlayerOwnedPtr()->playerOwnerIndex = 0;
    IPlanet& part = *planet->GetIPlanetPtr();
    part.homePlanetDistance = 2;
    base = Make();
    base->playerOwnerIndex = 0;
    hull.stages.resize(1);
    hull.stages[0].propertyValues[StarBaseUpgradePropertyType::MaxAllegianceBonus] = 0.25f;
    base->upgrades.Add(&track);
    ASSERT_FLOAT_EQ(base->GetUpgradePropertyValue(StarBaseUpgradePropertyType::MaxAllegianceBonus), 0.25f);
    planet->GetIOrbitBodyPtr()->SetUpPlayerOrbitBodyInfo();  // one record for each player
    AllPlayerOrbitBodyInfo& records = planet->GetIOrbitBodyPtr()->GetPlayerOrbitBodyInfos();
    ASSERT_TRUE(records.IsIndexValid(0));
    EXPECT_NEAR(part.GetMaxAllegiance(), 0.9f, 1e-5f) << "0.8 at two jumps, 0.1 from culture";
    // A child of the well that the record does not list yet adds nothing.
    base->SetParent(planet);
    // Emptied after the parent is set, so that being a child of the planet is all that is left.
    // The ceiling must stay at 0.9 until the owner's record lists the starbase.
    records.Get(0)->ownedStarBases.Clear();
    EXPECT_NEAR(part.GetMaxAllegiance(), 0.9f, 1e-5f);
    // Listed by the owner's record, it adds its bonus.
    records.Get(0)->ownedStarBases.PushBack(base);
    EXPECT_NEAR(part.GetMaxAllegiance(), 1.15f, 1e-5f);
    base->SetParent(nullptr);
    // Another player's record of the well does not count for the owner.
    records.Get(0)->ownedStarBases.Clear();
    ASSERT_TRUE(records.IsIndexValid(1));
    // The starbase still belongs to player 0, but only player 1's record lists it. The ceiling
    // goes by the record of the planet's owner and so returns to 0.9.
    records.Get(1)->ownedStarBases.PushBack(base);
    EXPECT_NEAR(part.GetMaxAllegiance(), 0.9f, 1e-5f);
    records.Get(1)->ownedStarBases.Clear();
    SetPlanetRuleConstants(nullptr);
}

// Two research subjects of player 0 that let starbases jump: one of two levels, one gated
// by its tier's labs (tier 2 of the combat field).
class StarBaseJumpResearch : public StarBaseInGalaxy {
protected:
    void SetUp() override {
        // This text must match the sample character for character, because the edits below look
        // for it as one piece. Each definition swaps the whole block for a single modifier, so the
        // starbase jump is all that its research grants.
        const std::string sampleBools =
            "researchBoolModifiers 3\nresearchModifier\n\tmodifierType \"UnlockPact\"\n\tallianceType \"ArmorPact\"\n"
            "\tpactUnlockEntityDefName \"ResearchSubjectPactArmor\"\nresearchModifier\n"
            "\tmodifierType \"ApplyBuffToShipsAfterHyperspace\"\n\tbuffToApply \"BuffArmorAfterJump\"\n"
            "researchModifier\n\tmodifierType \"ResearchVictory\"";
        const std::string jump = "researchBoolModifiers 1\nresearchModifier\n\tmodifierType ";
        game.AddSampleDefinition("JumpResearch", "ResearchSubject.entity",
                                 {{"onlyWorksIfTierLabsExist TRUE\nMaxNumResearchLevels 3",
                                   "onlyWorksIfTierLabsExist FALSE\nMaxNumResearchLevels 2"},
                                  {sampleBools, jump + "\"StarBasesCanHyperspace\""}});
        // Keeps the sample's rule that the tier's labs must exist and has a single level. The
        // definition above does the opposite, with no lab rule and two levels, so the two
        // conditions can be tested apart.
        game.AddSampleDefinition("PhaseNodeJumpResearch", "ResearchSubject.entity",
                                 {{"MaxNumResearchLevels 3", "MaxNumResearchLevels 1"},
                                  {sampleBools, jump + "\"StarBasesCanHyperspaceOnlyToPhaseNodes\""}});
        StarBaseInGalaxy::SetUp();
    }
    // Creates a subject, gives it to player 0 and enters it in that player's research. The owner
    // is set before it is entered. The returned reference lets a test set the level directly.
    IResearchSubject& Subject(const char* name) {
        Entity* subject = game.Create(name);
        subject->GetIPlayerOwnedPtr()->playerOwnerIndex = 0;
        game.NormalPlayer(0).GetResearch().AddResearchSubject(subject);
        return *subject->GetIResearchSubjectPtr();
    }
    // Has to run after the subjects are entered, since it works from the player's research as it
    // stands then. Later changes of a subject's level are seen without calling it again.
    void PrepareLists() {
        IPlayer& player = game.NormalPlayer(0);
        player.GetBuildResearchAI().PrepareResearchLists(player.GetResearch());
    }
    // Returns a reference, so a test can assign the tier instead of building labs.
    int& CombatTier() { return game.NormalPlayer(0).GetResearch().fieldInfos[ResearchField::Combat].currentTier; }
};

TEST_F(StarBaseJumpResearch, AStarBaseJumpsAndChargesOnlyOnceItsPlayerCompletedAResearchThatLetsStarBasesJump) {
    ReportRecorder quiet;  // the sample files name meshes, effects and research this game lacks
    Entity* planet = game.Create("PlanetA");  // room for one starbase of each player
    base = Make();
    base->playerOwnerIndex = 0;
    EXPECT_FALSE(IHyperspace::CanEntityHyperspace(base)) << "no such research";
    IResearchSubject& twoLevels = Subject("JumpResearch");
    IResearchSubject& gated = Subject("PhaseNodeJumpResearch");
    PrepareLists();
    twoLevels.m_CurrentLevel = 1;
    // A research of two levels lets starbases jump only at its full level, so one level is not
    // enough.
    EXPECT_FALSE(IHyperspace::CanEntityHyperspace(base)) << "one level of two";
    EXPECT_FALSE(IHyperspace::CanEntityHyperspaceTo(base, planet)) << "so a charge to the planet stops";
    twoLevels.m_CurrentLevel = 2;
    EXPECT_TRUE(IHyperspace::CanEntityHyperspace(base)) << "at its maximum level";
    EXPECT_TRUE(IHyperspace::CanEntityHyperspaceTo(base, planet));
    // The first subject goes back to 0, so that only the gated one can allow the jump. It is
    // complete at its single level but does not count until the combat tier reaches 2.
    twoLevels.m_CurrentLevel = 0;
    gated.m_CurrentLevel = 1;
    EXPECT_FALSE(IHyperspace::CanEntityHyperspace(base)) << "its tier's labs are missing";
    CombatTier() = 2;
    EXPECT_TRUE(IHyperspace::CanEntityHyperspace(base)) << "with its tier reached";
    // Another player's starbase gains nothing from player 0's research.
    base->playerOwnerIndex = 1;
    EXPECT_FALSE(IHyperspace::CanEntityHyperspace(base));
    CombatTier() = 0;
}

// A starbase of the sample with one upgrade track of the sample upgrade (its research needs
// taken out), owned by player 0 in a planet's well.
class StarBaseWithTracks : public StarBaseEntity {
protected:
    void SetUp() override {
        game.AddPlayerDefinition();
        game.AddSampleDefinition("PlanetA", "Planet.entity");
        // The stage time is changed from 31 to 32 seconds so that a pass of half a second is
        // exactly 1/64 of it. Binary floats hold that fraction exactly, so 64 passes add up to 1
        // without rounding and the stage completes on a known pass.
        game.AddSampleDefinition(
            "UpgradeA", "StarBaseUpgrade.entity",
            {{"NumResearchPrerequisites 1\n\t\tResearchPrerequisite\n\t\t\tSubject \"ResearchStarBase\"\n\t\t\tLevel 1",
              "NumResearchPrerequisites 0"},
             {"NumResearchPrerequisites 1\n\t\tResearchPrerequisite\n\t\t\tSubject \"ResearchStarBase\"\n\t\t\tLevel 2",
              "NumResearchPrerequisites 0"},
             {"upgradeTime 31.000000", "upgradeTime 32.000000"}});
        game.AddSampleDefinition(
            "StarBaseTracked", "StarBase.entity",
            {{"ability:0 \"StarBaseAbilityRepairField\"", "ability:0 \"\""},
             {"UpgradeTypeCount 2\nUpgradeType \"StarBaseUpgradeDefense\"\nUpgradeType \"StarBaseUpgradeLogistics\"",
              "UpgradeTypeCount 1\nUpgradeType \"UpgradeA\""}});
        StarBaseEntity::SetUp();
        game.CreateNormalPlayers(2, 0);
        // Half of what has already been built is paid back on a cancel. The clock starts at tick
        // 1000, which the tests repeat as the starting value of their own tick variable.
        constants.economyData.defaultSalvageRefundPercent = 0.5f;
        SetGameplayConstants(&constants);
        game.SetGameTick(1000);
    }
    void TearDown() override {
        // The starbase goes before its owner's player does.
        if (base != nullptr) game.Release(base);
        game.ReleaseAll();
        SetGameplayConstants(nullptr);
        StarBaseEntity::TearDown();
    }
    IPlayer& Player(int index) { return *game.GetPlayerSystem().GetPlayer(index)->GetIPlayerPtr(); }
    float Credits() { return Player(0).GetEconomy().GetResource(0, 0); }
    // One starbase pass: the tick moves on half a second, then the upgrades progress.
    void Pass(int& tick) {
        // The clock moves first, so that the upgrades see the new time. Fifty ticks go with half a
        // second, and both numbers have to be changed together or the time and the progress would
        // drift apart.
        tick += 50;
        game.SetGameTick(tick);
        base->UpdateUpgrades(0.5f);
    }
    // Follows two pointers without checking them, so it may be used only once Initialize has given
    // the starbase its first track.
    IStarBaseUpgrade& Track() { return *base->GetUpgrade(0)->GetIStarBaseUpgradePtr(); }
    // Joins the recorded reports into one line, so that a failed check shows what was reported.
    static std::string Describe(const ReportRecorder& reports) {
        std::string out;
        for (const auto& report : reports.All()) out += StringConvert::ToUtf8(report.text) + " | ";
        return out;
    }

    GameplayConstants constants;
    StarBase* base = nullptr;
};

TEST_F(StarBaseWithTracks, ARealStarBaseIsSetUpQueuesProgressesRefundsAndCompletesItsStages) {
    DataFolder strings;
    strings.StartStrings({{"IDS_STARBASENAME_0", "Aegis"}, {"IDS_STARBASENAME_1", "Bastion"}});
    // The owner's list holds the number of the string to use, here 1, so the first starbase is
    // called Bastion and not Aegis. The name index then moves on to 1.
    Player(0).GetEntities().starBaseRandomNameIndex.Add(1);
    EmpireWindow window;
    SetEmpireWindow(&window);
    Entity* planet = game.Create("PlanetA");
    base = Make("StarBaseTracked");
    ASSERT_NE(base, nullptr);
    {
        ReportRecorder quiet;  // the sample names meshes, effects and weapons this game lacks
        base->Initialize(0, planet);
    }
    game.ProcessCreated();
    EXPECT_EQ(base->playerOwnerIndex, 0);
    EXPECT_EQ(base->GetParent(), planet);
    EXPECT_EQ(std::u16string(base->name.CStr()), u"Bastion") << "the owner's next name from the string table";
    EXPECT_EQ(Player(0).GetEntities().starBaseNameIndex, 1);
    ASSERT_EQ(base->upgrades.Size(), 1);
    ASSERT_NE(base->GetUpgrade(0)->GetIStarBaseUpgradePtr(), nullptr);
    EXPECT_EQ(Track().starBase, base);
    EXPECT_EQ(Track().currentStage, 0);
    // With a single track the sum of the upgrades is just that track's entity ID.
    EXPECT_EQ(base->GetUpgradesCheckSum(), static_cast<uint32_t>(base->GetUpgrade(0)->GetEntityID()));
    // The local player's starbase is pinned in its empire window; another player's is not.
    EXPECT_TRUE(base->isPinned);
    StarBase* foreign = Make("StarBaseTracked");
    {
        ReportRecorder quiet;
        foreign->Initialize(1, planet);
    }
    EXPECT_FALSE(foreign->isPinned);
    game.Release(foreign);
    // The window is a local, so the starbase is taken out of it and the global is cleared before
    // the test goes on.
    window.SetEntityPinned(base, false);
    SetEmpireWindow(nullptr);

    ReportRecorder reports;
    constexpr auto Sim = UISimulationContext::Simulation;
    Player(0).GetEconomy().AddResource(0, -1, 1000.0f);
    Player(0).GetEconomy().AddResource(1, -1, 1000.0f);
    Player(0).GetEconomy().AddResource(2, -1, 1000.0f);
    const float credits = Credits();
    // Asked before queueing, because QueueNextStage gives no answer that the test could check. The
    // stage costs 100 credits, which are taken when it is queued and not when it completes.
    ASSERT_TRUE(Track().CanQueueNextStage(false, false, Sim));
    Track().QueueNextStage();
    EXPECT_FLOAT_EQ(Credits(), credits - 100.0f);
    // The track is still at stage 0, so the 1 comes from counting the queued stage as well, which
    // the first argument asks for.
    EXPECT_EQ(base->GetUpgradeLevelCount(true, Sim), 1);
    // The stage takes its 32 seconds in an unowned well (no constants served: scalars of 1):
    // 32 passes of half a second bring it halfway.
    int tick = 1000;
    for (int i = 0; i < 32; ++i) Pass(tick);
    EXPECT_FLOAT_EQ(Track().nextQueuedPerc, 0.5f);
    EXPECT_EQ(Track().currentStage, 0);
    // Cancelled at the last step's time: the built half comes back at the salvage fraction,
    // the rest whole (100 × 0.5 × 0.5 + 100 × 0.5), and the progress starts afresh.
    Track().CancelQueue(0);
    EXPECT_FLOAT_EQ(Credits(), credits - 100.0f + 75.0f);
    EXPECT_EQ(Track().queuedStageCount, 0);
    EXPECT_EQ(Track().nextQueuedPerc, 0.0f);

    // Queued again, the stage completes after 64 passes: the track holds stage 1 with its hull
    // upgrade.
    Track().QueueNextStage();
    // After 63 passes the progress is 63/64 and the stage must still be 0; the next pass completes
    // it. The full 64 are needed, so the half built before the cancel was not carried over.
    for (int i = 0; i < 63; ++i) Pass(tick);
    EXPECT_EQ(Track().currentStage, 0);
    Pass(tick);
    EXPECT_EQ(Track().currentStage, 1);
    EXPECT_EQ(Track().queuedStageCount, 0);
    EXPECT_FLOAT_EQ(base->GetUpgradePropertyValue(StarBaseUpgradePropertyType::MaxHullPoints), 500.0f);
    EXPECT_TRUE(base->HasUpgradeBoolProperty(StarBaseUpgradeBoolPropertyType::CanPreventEnemyColonize));
    EXPECT_TRUE(reports.Asserts().empty()) << Describe(reports);
}

TEST_F(StarBaseWithTracks, ARealStarBaseAndItsTrackWithAStageInProgressRoundTripWithEqualChecksums) {
    Entity* planet = game.Create("PlanetA");
    base = Make("StarBaseTracked");
    {
        ReportRecorder quiet;
        base->Initialize(0, planet);
    }
    game.ProcessCreated();
    Player(0).GetEconomy().AddResource(0, -1, 1000.0f);
    Player(0).GetEconomy().AddResource(1, -1, 1000.0f);
    Player(0).GetEconomy().AddResource(2, -1, 1000.0f);
    ReportRecorder reports;
    Track().QueueNextStage();
    // Two stages are queued, so that one is in progress while the other waits. Seven passes bring
    // the first to 7/64, and the records are then taken in the middle of the work.
    Track().QueueNextStage();
    int tick = 1000;
    for (int i = 0; i < 7; ++i) Pass(tick);
    ASSERT_GT(Track().nextQueuedPerc, 0.0f);

    // The starbase's record names its track by reference; the loaded copies name the same one.
    StarBase* fromText = Make("StarBaseTracked");
    StarBase* fromBinary = Make("StarBaseTracked");
    EXPECT_TRUE(game.RecordRoundTrips(*base, *fromText, *fromBinary));
    ASSERT_EQ(fromBinary->upgrades.Size(), 1);
    // The same pointer is expected, since the record names the track by reference and loading
    // looks it up instead of creating a second one.
    EXPECT_EQ(fromBinary->GetUpgrade(0), base->GetUpgrade(0));
    EXPECT_EQ(fromBinary->ComputeCheckSum(), fromText->ComputeCheckSum());
    EXPECT_EQ(fromBinary->GetUpgradesCheckSum(), base->GetUpgradesCheckSum());

    // The track's record: its starbase reference, stages, progress and queue times.
    auto* track = static_cast<StarBaseUpgrade*>(base->GetUpgrade(0));
    auto* trackFromText = static_cast<StarBaseUpgrade*>(game.Create("UpgradeA"));
    auto* trackFromBinary = static_cast<StarBaseUpgrade*>(game.Create("UpgradeA"));
    EXPECT_TRUE(game.RecordRoundTrips(*track, *trackFromText, *trackFromBinary));
    EXPECT_EQ(trackFromBinary->starBase, base);
    EXPECT_EQ(trackFromBinary->queuedStageCount, 2);
    EXPECT_EQ(trackFromBinary->ComputeCheckSum(), trackFromText->ComputeCheckSum());
    // The binary form keeps every bit: a binary copy sums as the running track does.
    auto* exact = static_cast<StarBaseUpgrade*>(game.Create("UpgradeA"));
    game.ReadRecord(game.RecordText([&](Archive& a) { track->Write(a); }, ArchiveType::Binary),
                    [&](Archive& a) { exact->Read(a); });
    EXPECT_EQ(exact->ComputeCheckSum(), track->ComputeCheckSum());
    // The loaded track goes on as the running one: both complete their stage on the same pass.
    for (StarBaseUpgrade* t : {trackFromBinary, exact}) t->starBase = base;
    // Seven of the 64 passes are done, so 57 remain. The limit of 100 ends the loop if the stage
    // never completes. Both tracks get the same time step at the same tick and are compared after
    // each one, so the first difference is reported with its step.
    int steps = 0;
    while (Track().queuedStageCount == 2 && steps < 100) {
        tick += 50;
        game.SetGameTick(tick);
        Track().Progress(0.5f);
        exact->Progress(0.5f);
        ++steps;
        EXPECT_EQ(exact->ComputeCheckSum(), track->ComputeCheckSum()) << steps;
    }
    EXPECT_EQ(exact->currentStage, 1);
    EXPECT_TRUE(reports.Asserts().empty()) << Describe(reports);
    // The copies hold the starbase's track by reference only.
    fromText->upgrades.Clear();
    // Neither copy keeps the original's track in its list when the entities are released, so the
    // track stays with the starbase that it was created for.
    fromBinary->upgrades.Clear();
}

TEST_F(StarBaseWithTracks, AStageChangingTradeOrCultureMovesTheStarBaseInAndOutOfTheTradePortsAndRefreshesTheWellsCulture) {
    Entity* planet = game.Create("PlanetA");
    // The players' records of the well, as galaxy creation gives them: the culture counts the
    // starbases its owner's record lists there.
    planet->GetIOrbitBodyPtr()->SetUpPlayerOrbitBodyInfo();
    base = Make("StarBaseTracked");
    {
        ReportRecorder quiet;
        base->Initialize(0, planet);
    }
    game.ProcessCreated();
    // The definition is const to the track, so the cast is needed to give the later stages their
    // values. Stage 1 trades and spreads culture; both are set before the track moves on, since
    // AdvanceStages compares and applies what it finds there.
    auto* def = const_cast<IStarBaseUpgradeDef*>(Track().def);
    def->stages[1].propertyValues[StarBaseUpgradePropertyType::BaseTradeIncomeRate] = 1.0f;
    def->stages[1].propertyValues[StarBaseUpgradePropertyType::CultureSpreadRate] = 2.0f;
    OrbitBodyCultureInfo& culture = planet->GetIPlanetPtr()->cultureInfo;
    PlayerEntities& entities = Player(0).GetEntities();
    ReportRecorder reports;
    EXPECT_EQ(culture.cultureRatePerConnectionPerPlayer[0], 0.0f);
    // Moves the track one stage on directly, with no queue, cost or time. The trade port lists and
    // the well's culture have to change within this call, as nothing else runs before the checks.
    Track().AdvanceStages(1);
    EXPECT_TRUE(entities.ownedTradePorts.Contains(base));
    EXPECT_TRUE(entities.ownedTradePortOrbitBodies.Contains(planet));
    // The well's culture is worked out again with the starbase's rate (its buff container's
    // factor included).
    EXPECT_FLOAT_EQ(culture.cultureRatePerConnectionPerPlayer[0], culture.GetSourceCultureSpreadRate(base, 2.0f));
    EXPECT_GT(culture.cultureRatePerConnectionPerPlayer[0], 0.0f);
    // The last stage trades and spreads nothing: the starbase leaves the ports and its culture
    // goes from the well.
    Track().AdvanceStages(1);
    EXPECT_FALSE(entities.ownedTradePorts.Contains(base));
    EXPECT_FALSE(entities.ownedTradePortOrbitBodies.Contains(planet));
    EXPECT_EQ(culture.cultureRatePerConnectionPerPlayer[0], 0.0f);
    // The set-up's step for the present stage refreshes the culture as well.
    def->stages[2].propertyValues[StarBaseUpgradePropertyType::CultureSpreadRate] = 3.0f;
    // Advancing by 0 keeps the track at stage 2. Its culture rate was changed to 3 just before,
    // and the well shows it only because this call works the culture out again.
    Track().AdvanceStages(0);
    EXPECT_FLOAT_EQ(culture.cultureRatePerConnectionPerPlayer[0], culture.GetSourceCultureSpreadRate(base, 3.0f));
    EXPECT_TRUE(reports.Asserts().empty()) << Describe(reports);
}

}  // namespace
}  // namespace Zorv::Testing
