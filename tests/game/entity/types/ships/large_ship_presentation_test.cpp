// The presentation and placement parts of the large ships: the culture-repel part of the
// warships, the main-view icon, the moving sound and the writable basis of every kind, and the
// research refresh at the death of a capital ship (not of a titan).
#include <gtest/gtest.h>

#include "engine/core/settings.h"
#include "engine/sound/sound_instance_handle.h"
#include "game/entity/interfaces/main_view_icon.h"
#include "game/entity/interfaces/ships/cargo_ship_definition.h"
#include "game/entity/interfaces/motion/linear_velocity.h"
#include "game/entity/interfaces/motion/rigid_body.h"
#include "game/entity/interfaces/moving_sound.h"
#include "game/entity/interfaces/planets/culture_repel.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/interfaces/user_interface.h"
#include "game/entity/types/ships/capital_ship_def.h"
#include "game/research/research_enums.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/mesh.h"
#include "game/entity/interfaces/motion/hyperspace.h"
#include "game/render/effect/effect_system.h"
#include "support/fake_render_scene.h"
#include "ship_kinds_fixture.h"

namespace Zorv::Testing {
namespace {

class LargeShipPresentationTest : public ShipKindsTest {};

TEST_F(LargeShipPresentationTest, EveryKindHasTheIconSoundAndWritableBasisOnlyWarshipsRepelCulture) {
    struct Case {
        Entity* ship;
        bool repelsCulture;
    };
    const Case cases[] = {
        {NewCapitalShip(0), true},
        {NewTitan(0), true},
        {NewCosmetic(0), false},
        {NewFrigate(0), false},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.ship, nullptr);
        EXPECT_NE(c.ship->GetIMainViewIconPtr(), nullptr);
        EXPECT_NE(c.ship->GetIMovingSoundPtr(), nullptr);
        ISpatialModification* writable = c.ship->GetISpatialModificationPtr();
        ASSERT_NE(writable, nullptr);
        // The writable basis is the one the spatial part reads.
        EXPECT_EQ(&writable->GetModifiableBasis(), &c.ship->GetISpatialPtr()->basis);
        EXPECT_EQ(c.ship->GetICultureRepelPtr() != nullptr, c.repelsCulture);
        EXPECT_TRUE(c.ship->GetIMainViewIconPtr()->IsUnitIcon());
    }
}

// Each frame its mesh is drawn, a ship keeps its phase-jump effects and its lasting damage
// effects going: a charging ship's charge-up effect and a travelling ship's travel effect start
// with the first drawn frame, and so does a lasting damage effect.
TEST_F(LargeShipPresentationTest, EveryKindKeepsItsJumpAndLastingDamageEffectsGoingWhileDrawn) {
    ASSERT_NE(g_EffectSystem, nullptr);
    RunningParticles particles(game, {"HyperCharge", "HyperTravel"});
    FakeRenderScene scene;
    scene.enabledCameras = {0};
    ReportRecorder quiet;
    const ParticleSimulationDefinitionRef charge(u"HyperCharge");
    const ParticleSimulationDefinitionRef travel(u"HyperTravel");
    for (const ShipKind& kind : Kinds()) {
        Entity* ship = kind.create(0);
        ASSERT_NE(ship, nullptr) << kind.name;
        IHyperspace* jump = ship->GetIHyperspacePtr();
        ASSERT_NE(jump, nullptr) << kind.name;
        ASSERT_NE(jump->GetDefinition(), nullptr) << kind.name << ": the type's jump section";
        auto& definition = const_cast<IHyperspaceDefinition&>(*jump->GetDefinition());
        definition.useCustomHyperspaceEffects = true;
        definition.effects.chargeUpEffectName = charge;
        definition.effects.travelEffectName = travel;
        ASSERT_NE(ship->GetIMeshPtr(), nullptr) << kind.name;
        EXPECT_EQ(jump->GetEffects(), &definition.effects) << kind.name << ": the type's own effects";

        jump->m_state = HyperspaceState::Charging;
        jump->m_isChargeUpEffectActive = true;
        ship->GetIMeshPtr()->UpdateMeshEffects(0);
        EXPECT_TRUE(jump->m_chargeUpEffect.IsRunning()) << kind.name << ": charging";
        EXPECT_FALSE(jump->m_travelEffect.IsRunning()) << kind.name;
        jump->m_isTravelEffectActive = true;
        ship->GetIMeshPtr()->UpdateMeshEffects(0);
        EXPECT_TRUE(jump->m_travelEffect.IsRunning()) << kind.name << ": travelling";
        jump->StopEffects();
        jump->m_state = HyperspaceState::None;

        AttachedEffectParams params(&charge, ship, GalaxyPositionOffset(), GalaxyOrientation(), u"", 1);
        AttachedEffect* lasting =
            g_EffectSystem->CreateAttachedEffect(AttachedEffectType::PersistentDamage, nullptr, params, 0.0f);
        ASSERT_NE(lasting, nullptr) << kind.name;
        ship->GetIDamagePtr()->AddCreatedPersistentEffect(0, lasting);
        EXPECT_FALSE(lasting->GetParticleSimulation().IsRunning()) << kind.name;
        ship->GetIMeshPtr()->UpdateMeshEffects(0);
        EXPECT_TRUE(lasting->GetParticleSimulation().IsRunning()) << kind.name << ": lasting damage";
        ship->GetIDamagePtr()->EndPersistentDamageEffects();
    }
}

// A charging ship sounds the charge-up and a travelling one the travel sound of the jump look
// it has: the type's own when it has one, else its race's set for its class.
TEST_F(LargeShipPresentationTest, EveryKindSoundsItsJumpFromTheEffectsItsJumpShows) {
    PlayerHyperspaceData race;
    race.capitalShipEffects.chargeUpEffectSoundID = SoundID(u"RaceCapitalCharge");
    race.capitalShipEffects.travelEffectSoundID = SoundID(u"RaceCapitalTravel");
    race.titanEffects.chargeUpEffectSoundID = SoundID(u"RaceTitanCharge");
    race.titanEffects.travelEffectSoundID = SoundID(u"RaceTitanTravel");
    race.frigateEffects.chargeUpEffectSoundID = SoundID(u"RaceFrigateCharge");
    race.frigateEffects.travelEffectSoundID = SoundID(u"RaceFrigateTravel");
    research.hyperspace = &race;
    for (const ShipKind& kind : Kinds()) {
        Entity* ship = kind.create(0);
        ASSERT_NE(ship, nullptr) << kind.name;
        IHyperspace* jump = ship->GetIHyperspacePtr();
        IMovingSound* moving = ship->GetIMovingSoundPtr();
        ASSERT_NE(jump, nullptr) << kind.name;
        ASSERT_NE(moving, nullptr) << kind.name;
        auto& definition = const_cast<IHyperspaceDefinition&>(*jump->GetDefinition());
        definition.effects.chargeUpEffectSoundID = SoundID(u"OwnCharge");
        definition.effects.travelEffectSoundID = SoundID(u"OwnTravel");
        for (const bool custom : {false, true}) {
            definition.useCustomHyperspaceEffects = custom;
            const IHyperspace::HyperspaceEffects* shown = jump->GetEffects();
            ASSERT_NE(shown, nullptr) << kind.name;
            EXPECT_EQ(shown == &definition.effects, custom) << kind.name;
            jump->m_state = HyperspaceState::Charging;
            SoundInstanceHandle* charging = moving->GetCurrentSound();
            ASSERT_NE(charging, nullptr) << kind.name << " custom " << custom;
            EXPECT_TRUE(charging->GetSound() == shown->chargeUpEffectSoundID) << kind.name << " custom " << custom;
            jump->m_state = HyperspaceState::Hyperspace;
            SoundInstanceHandle* travelling = moving->GetCurrentSound();
            ASSERT_NE(travelling, nullptr) << kind.name << " custom " << custom;
            EXPECT_TRUE(travelling->GetSound() == shown->travelEffectSoundID) << kind.name << " custom " << custom;
            jump->m_state = HyperspaceState::None;
        }
    }
    research.hyperspace = nullptr;
}

// A capital ship whose mesh has flair points: the flair is set up with the mesh entry (one
// shared list for the ships of the type), kept going while the mesh is drawn, and let go when
// the mesh vanishes in the death and when the mesh is released.
class LargeShipFlairTest : public LargeShipPresentationTest {
protected:
    void AddMoreDefinitions() override {
        LargeShipPresentationTest::AddMoreDefinitions();
        game.AddSampleDefinition("CapitalShipFlair", "CapitalShip.entity",
                                 {{"ability:0 \"AbilityA\"", "ability:0 \"\""},
                                  {"ability:1 \"AbilityB\"", "ability:1 \"\""},
                                  {"ability:3 \"AbilityD\"", "ability:3 \"\""},
                                  {"meshName \"CapitalMesh0\"", "meshName \"CapitalFlairMesh0\""}});
    }
};

TEST_F(LargeShipFlairTest, TheFlairComesWithTheMeshEntryAndGoesWhenTheMeshVanishes) {
    // A real mesh with one flair point, loaded by the test's mesh system.
    game.WriteMeshWithPoints("CapitalFlairMesh0.mesh", {"Flair-HyperCharge"});
    g_Core->GetDataFileSystem()->RefreshIndex();
    meshes.ClearMock();
    RunningParticles particles(game, {"HyperCharge"});
    ReportRecorder quiet;
    auto* first = static_cast<CapitalShip*>(game.Create("CapitalShipFlair"));
    auto* second = static_cast<CapitalShip*>(game.Create("CapitalShipFlair"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    first->playerOwnerIndex = second->playerOwnerIndex = 0;
    for (CapitalShip* ship : {first, second}) ship->IChangeMesh<10>::UpdateMesh(ship);
    ASSERT_NE(first->GetMesh(), nullptr);
    ASSERT_NE(first->GetFlairEffects().GetDefinition(), nullptr) << "set up with the mesh entry";
    EXPECT_EQ(first->GetFlairEffects().GetDefinition(), second->GetFlairEffects().GetDefinition());
    EXPECT_EQ(first->GetFlairEffects().GetNumRefs(), 1) << "the mesh's one flair point";
    EXPECT_TRUE(first->GetFlairEffects().GetRef(0).m_NeedsToBeKeptAlive);
    first->UpdateMeshEffects(0);
    // Dying without death effects the mesh vanishes at the first pass: the flair goes.
    first->Kill(nullptr, false);
    first->OnDeathFinished(0.1f);
    EXPECT_EQ(first->GetFlairEffects().GetNumRefs(), 0);
    // Releasing the mesh gives the shared list up.
    second->OnMeshReleasing();
    second->ReleaseMesh();
    EXPECT_EQ(second->GetFlairEffects().GetDefinition(), nullptr);
    game.ReleaseAll();
    meshes.ReleaseAllMeshes();
}

// The picture the bottom window shows for a sub-selected ship is its definition's "picture".
TEST_F(LargeShipPresentationTest, EveryKindShowsItsDefinitionsPicture) {
    game.AddBrushes({"CapitalPicture", "TitanPicture", "FrigatePicture"});
    struct Case {
        Entity* ship;
        const char* picture;
    };
    const Case cases[] = {
        {NewCapitalShip(0), "CapitalPicture"},
        {NewTitan(0), "TitanPicture"},
        {NewCosmetic(0), "TitanPicture"},
        {NewFrigate(0), "FrigatePicture"},
    };
    for (const Case& c : cases) {
        const IUserInterface* ui = c.ship->GetIUserInterfacePtr();
        ASSERT_NE(ui, nullptr);
        ASSERT_NE(game.FindBrush(c.picture), nullptr);
        EXPECT_EQ(ui->GetPicture(), game.FindBrush(c.picture)) << c.picture;
    }
}

// A shot aimed at a ship leads it by the velocity its linear-velocity part answers, and an
// exhaust trail starts from it: for every kind that is the rigid body's.
TEST_F(LargeShipPresentationTest, EveryKindAnswersItsRigidBodysVelocity) {
    for (const ShipKind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        Entity* ship = kind.create(0);
        ASSERT_NE(ship, nullptr);
        ASSERT_NE(ship->GetIRigidBodyPtr(), nullptr);
        ASSERT_NE(ship->GetILinearVelocityPtr(), nullptr);
        ship->GetIRigidBodyPtr()->linearVelocity = Vector3(3.0f, -2.0f, 40.0f);
        const Vector3& velocity = ship->GetILinearVelocityPtr()->GetVelocity();
        EXPECT_FLOAT_EQ(velocity.x, 3.0f);
        EXPECT_FLOAT_EQ(velocity.y, -2.0f);
        EXPECT_FLOAT_EQ(velocity.z, 40.0f);
    }
}

TEST_F(LargeShipPresentationTest, TheCultureRepelPartTakesTheShipsOwnRateAndScalar) {
    CapitalShip* ship = NewCapitalShip(0);
    Titan* titan = NewTitan(0);
    auto& research = Player(0).GetResearch().GetModifiers(false).floatModifiers;
    research[ResearchFloatModifierType::CapitalShipCultureProtectRateAdjustment] = 0.2f;
    for (Entity* e : {static_cast<Entity*>(ship), static_cast<Entity*>(titan)}) {
        IBuffContainer& buffs = *e->GetIBuffContainerPtr();
        buffs.floatModifiers[BuffEntityModifierType::CultureRepelRateAdditive][0] = 0.75f;
        buffs.floatModifiers[BuffEntityModifierType::CultureRepelRateScalar][0] = 0.1f;
    }
    const ICultureRepel& shipRepel = *static_cast<Entity*>(ship)->GetICultureRepelPtr();
    const ICultureRepel& titanRepel = *static_cast<Entity*>(titan)->GetICultureRepelPtr();
    EXPECT_FLOAT_EQ(shipRepel.GetCultureRepelRateAdditive(1, 0.0f), ship->GetCultureRepelRate());
    EXPECT_FLOAT_EQ(shipRepel.GetCultureRepelRateScalar(1, 0.0f), 0.3f);
    EXPECT_FLOAT_EQ(titanRepel.GetCultureRepelRateAdditive(1, 0.0f), titan->GetCultureRepelRate());
    // A titan's scalar has no research term.
    EXPECT_FLOAT_EQ(titanRepel.GetCultureRepelRateScalar(1, 0.0f), 0.1f);
}

TEST_F(LargeShipPresentationTest, AShipWithoutSoundNamesIsSilentAndReleasingStopsWhatItPlayed) {
    CapitalShip* ship = NewCapitalShip(0);
    IMovingSound& sound = *static_cast<Entity*>(ship)->GetIMovingSoundPtr();
    const bool hasEngineSound = ship->GetShipDef()->engineSoundID.GetName()[0] != 0;
    SoundInstanceHandle* now = sound.GetCurrentSound();
    EXPECT_EQ(now != nullptr, hasEngineSound);
    sound.UpdateSound();
    EXPECT_EQ(sound.GetPlayingSound(), now);
    ship->OnReleased();
    EXPECT_EQ(sound.GetPlayingSound(), nullptr);
    EXPECT_EQ(sound.GetReplacedSound(), nullptr);
}

TEST_F(LargeShipPresentationTest, ACargoCarryingFrigateHidesItsIconWhileTheSettingHidesCargoShips) {
    ASSERT_NE(g_Settings, nullptr);
    Frigate* frigate = NewFrigate(0);
    constexpr int kShowCargoShipMainViewIcons = 93;
    const bool before = g_Settings->GetBool(kShowCargoShipMainViewIcons);
    frigate->cargoType = CargoType::TradeCredits;
    g_Settings->SetBool(kShowCargoShipMainViewIcons, false);
    EXPECT_FALSE(frigate->IsIconVisible(0));
    g_Settings->SetBool(kShowCargoShipMainViewIcons, before);
}

TEST_F(LargeShipPresentationTest, ACapitalShipsDeathRefreshesItsOwnersResearchTiersATitansDoesNot) {
    CapitalShip* ship = NewCapitalShip(0);
    Titan* titan = NewTitan(1);
    PlayerResearch& shipOwner = Player(0).GetResearch();
    PlayerResearch& titanOwner = Player(1).GetResearch();
    // Every tier is reached with no labs; a stale tier shows whether the refresh ran.
    for (PlayerResearch* research : {&shipOwner, &titanOwner}) {
        for (int& count : research->tierLabCounts) count = 0;
        research->GetFieldInfo(0).currentTier = -1;
    }
    ship->Kill(nullptr, false);
    titan->Kill(nullptr, false);
    EXPECT_NE(shipOwner.GetFieldInfo(0).currentTier, -1);
    EXPECT_EQ(titanOwner.GetFieldInfo(0).currentTier, -1);
}

}  // namespace
}  // namespace Zorv::Testing
