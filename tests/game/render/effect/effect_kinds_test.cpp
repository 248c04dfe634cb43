// The effect kinds: the effect particle simulation (keep-alive, strength, colour, saved
// record), entity sounds, beams, missiles and linear paths, explosions, engine exhaust,
// exhaust trails and mesh point effects.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "effect_fixture.h"
#include "engine/archive/file_archive_system.h"
#include "engine/math/random_stream.h"
#include "engine/sound/sound_data.h"
#include "engine/sound/sound_system.h"
#include "game/render/effect/entity_sounds.h"
#include "game/render/effect/exhaust_particle_effect.h"
#include "game/render/effect/explosion_effect.h"
#include "game/render/effect/explosion_effect_def.h"
#include "game/render/effect/mesh_point_effect.h"
#include "game/render/particle/particle_renderer.h"
#include "support/expect_near.h"

namespace Zorv {
namespace {

using Testing::EffectTest;
using Testing::EffectTestEntity;
using Testing::ReportRecorder;

// ---- Effect particle simulation ----

class EffectParticleSimulationTest : public EffectTest {};

// Three calls probe the delay's edge. With a delay of 2.0 s, the call at the game clock's start
// and the one at 1.99 s leave the effect waiting, and the one at exactly 2.0 s starts it, so the
// limit is inclusive. Only game time is moved between the calls. Nothing starts by itself when the
// delay runs out: it takes another KeepAlive to notice.
TEST_F(EffectParticleSimulationTest, KeepAliveWaitsItsDelayInGameTime) {
    EffectTestEntity& entity = NewEntity();
    const ParticleSimulationDefinitionRef& glow = Define("Glow");
    EffectParticleSimulation effect;
    effect.m_pEntity = &entity;
    effect.m_NeedsToBeKeptAlive = true;
    effect.KeepAlive(glow, 2.0f);
    EXPECT_FALSE(effect.IsRunning());
    time.system.SetGameTime(199, 1.99);
    effect.KeepAlive(glow, 2.0f);
    EXPECT_FALSE(effect.IsRunning());
    time.system.SetGameTime(200, 2.0);
    effect.KeepAlive(glow, 2.0f);
    EXPECT_TRUE(effect.IsRunning());

    // Stop restarts the start clock: the delay is waited again.
    effect.Stop();
    // Game time still stands at 2.0 s, the moment of the Stop, so none of the new two seconds has
    // passed and this call has to be refused.
    effect.KeepAlive(glow, 2.0f);
    EXPECT_FALSE(effect.IsRunning());
    // A delay of zero has nothing to wait for, so the effect starts at the same instant at which
    // the longer delay was refused.
    effect.KeepAlive(glow, 0.0f);
    EXPECT_TRUE(effect.IsRunning());
}

// An effect with m_NeedsToBeKeptAlive set lives on repeated KeepAlive calls. Here the calls cease
// after the first one, and the particle system's own update has to end the effect once the real
// clock passes the limit. Game time is never moved.
TEST_F(EffectParticleSimulationTest, AForgottenEffectEndsAfterItsRealTimeLimit) {
    EffectTestEntity& entity = NewEntity();
    struct Case {
        bool infinite;
        float lifeTime;
        uint32_t limitMs;
    };
    // An infinite definition written with 10 s may go 10000 ms without a KeepAlive; a finite one
    // of 0.5 s may go 1000 ms, which is longer than its own life time.
    const Case cases[] = {{true, 10.0f, 10000}, {false, 0.5f, 1000}};
    int n = 0;
    for (const Case& c : cases) {
        // The counter gives the cases the names Kept0 and Kept1. Define writes a file by that
        // name, so a repeated name would put the second definition over the first. The returned
        // reference stays valid because the fixture keeps its refs in a deque, which does not move
        // its elements on emplace_back.
        const ParticleSimulationDefinitionRef& ref = Define("Kept" + std::to_string(n++), c.infinite, c.lifeTime);
        EffectParticleSimulation effect;
        effect.m_pEntity = &entity;
        effect.m_NeedsToBeKeptAlive = true;
        effect.KeepAlive(ref, 0.0f);
        ASSERT_TRUE(effect.IsRunning());
        time.clock.Advance(c.limitMs);
        g_ParticleSimulationSystem->AddUpdateTime(0);
        g_ParticleSimulationSystem->Update();
        EXPECT_TRUE(effect.IsRunning()) << c.limitMs;  // exactly at the limit it goes on
        // One millisecond past the limit, 10001 or 1001 ms since the last KeepAlive, is enough:
        // the effect ends when the time is greater than the limit, not when it equals it.
        time.clock.Advance(1);
        g_ParticleSimulationSystem->AddUpdateTime(0);
        g_ParticleSimulationSystem->Update();
        EXPECT_FALSE(effect.IsRunning()) << c.limitMs;
        // The next KeepAlive starts a new one.
        effect.KeepAlive(ref, 0.0f);
        EXPECT_TRUE(effect.IsRunning());
    }
}

// GetIntensity has three outcomes here: a neutral 1.0 with no option set, a value from the ship's
// speed, and a value from how near an entry vehicle is to its target. The references to the ship,
// planet and vehicle all stay valid while more entities are added, since NewEntity appends to a
// deque.
TEST_F(EffectParticleSimulationTest, StrengthFromSpeedOrNearness) {
    EffectTestEntity& ship = NewEntity();
    ship.linearVelocity = {0.0f, 2500.0f, 0.0f};
    EffectParticleSimulation effect;
    effect.m_pEntity = &ship;
    // A controller of the record, asked directly.
    struct Probe : EffectParticleSimulation::Controller {
        using Controller::Controller;
    };
    // The probe keeps a pointer to the record rather than a copy of its options, so the flags and
    // the entity changed on effect below take hold at the next GetIntensity without building
    // another probe.
    Probe probe(&effect);
    EXPECT_FLOAT_EQ(probe.GetIntensity(), 1.0f);
    effect.m_NeedsToUseShipPhysics = true;
    // A speed of 2500 along y gives 2.5, so the strength is the speed in thousands and is not cut
    // off at 1.
    EXPECT_FLOAT_EQ(probe.GetIntensity(), 2.5f);

    EffectTestEntity& planet = NewEntity();
    planet.radius = 100.0f;
    planet.hasMesh = false;
    planet.PlaceAt({1000.0f, 0.0f, 0.0f});
    EffectTestEntity& vehicle = NewEntity();
    vehicle.hasEntryVehicle = true;
    vehicle.target = &planet;
    effect.m_pEntity = &vehicle;
    effect.m_NeedsToUseShipPhysics = false;
    effect.m_NeedsToUseDistanceToTarget = true;
    struct Case {
        float x, expected;
    };
    // The planet sits at x = 1000 with radius 100. At x = 900 the vehicle is 100 from the centre,
    // right on the surface: 1.0. At 825 it is 175 away, 75 above the surface: 0.0. At 862.5 it is
    // 137.5 away, halfway through those 75: 0.5. The strength thus falls in a straight line with
    // height.
    for (const Case& c : {Case{900.0f, 1.0f}, Case{825.0f, 0.0f}, Case{862.5f, 0.5f}}) {
        vehicle.PlaceAt({c.x, 0.0f, 0.0f});
        EXPECT_NEAR(probe.GetIntensity(), c.expected, 1.0e-4f) << c.x;
    }
    // A target of no reach: neutral strength, reported, never a division by zero.
    planet.radius = 0.0f;
    // The recorder is created only now, so the counts below start from zero. CountAsserts looks a
    // report up by the text of the asserted expression, which means that rewording the condition
    // in the controller changes what is counted here.
    ReportRecorder reports;
    EXPECT_FLOAT_EQ(probe.GetIntensity(), 1.0f);
    EXPECT_EQ(reports.CountAsserts(u"maxDistance > 0.f"), 1);
    // The distance option stays on while the owner stops being an entry vehicle. That breaks a
    // precondition of the option: it is reported under its own assert, and the strength again
    // falls back to 1.0.
    vehicle.hasEntryVehicle = false;
    EXPECT_FLOAT_EQ(probe.GetIntensity(), 1.0f);
    EXPECT_EQ(reports.CountAsserts(u"m_pOwner->m_pEntity->GetIEntryVehiclePtr() != NULL"), 1);
}

TEST_F(EffectParticleSimulationTest, TheColourOptionPaintsColourButNotAlpha) {
    EffectParticleSimulation effect;
    effect.m_NeedsToOverrideParticleColor = true;
    // The alpha of 0.1 differs on purpose from the particles' 0.7. If the affector copied the
    // whole colour, the alpha check below would see 0.1.
    effect.SetParticleColor({0.2f, 0.4f, 0.6f, 0.1f});
    struct Probe : EffectParticleSimulation::Controller {
        using Controller::Controller;
    };
    Probe probe(&effect);
    // With the option on, the controller exposes exactly one affector, at index 0. The count is
    // asserted first because the pointer fetched next is used directly.
    ASSERT_EQ(probe.GetNumExposedAffectors(), 1);
    ParticleAffector* affector = probe.GetExposedAffector(0);
    ASSERT_NE(affector, nullptr);
    Testing::ParticleBatch batch;
    Particle& young = batch.Add();
    young.m_Color = {1.0f, 1.0f, 1.0f, 0.7f};
    Particle& old = batch.Add();
    old.m_Age = 5.0f;
    old.m_Color = {1.0f, 1.0f, 1.0f, 0.7f};
    // The threshold is set to 5.0, exactly the older particle's age. A particle is painted only
    // while its age is below the threshold, so equality already counts as old and that one keeps
    // its white.
    affector->m_UseYoungParticleAffectThreshold = true;
    affector->m_YoungParticleAffectThreshold = 5.0f;
    affector->Affect(batch.list, GalaxyBasis(), 0.05f, 0.0f, probe);
    EXPECT_FLOAT_EQ(young.m_Color.g, 0.4f);
    EXPECT_FLOAT_EQ(young.m_Color.a, 0.7f);
    EXPECT_FLOAT_EQ(old.m_Color.g, 1.0f);  // not below the young threshold

    effect.m_NeedsToOverrideParticleColor = false;
    ReportRecorder reports;
    // With the option off the count drops to 0, which makes index 0 invalid. Asking for it anyway
    // must raise the assert once; the returned pointer is ignored.
    EXPECT_EQ(probe.GetNumExposedAffectors(), 0);
    probe.GetExposedAffector(0);
    EXPECT_EQ(reports.CountAsserts(u"m_pOwner->m_NeedsToOverrideParticleColor"), 1);
}

// The record travels through both formats in a chain: original to text, text to a fresh record,
// that record to binary, binary to another fresh record, and from there to text again. A field
// lost or altered in either format shows up at the latest when the last text is compared with the
// first.
TEST_F(EffectParticleSimulationTest, TheSavedRecordRoundTripsInBothForms) {
    EffectTestEntity& entity = NewEntity();
    // This replaces the ID that NewEntity gave from the entity count. The same 42 has to appear in
    // the written text and in RegisterEntity below, or the pointer could not be found again.
    entity.SetEntityID(42);
    EffectParticleSimulation original;
    original.m_pEntity = &entity;
    // The offset uses space 1 and the orientation space 0, so a reader that mixed up the two
    // fields or fell back to one common value would be caught by the checks at the end.
    original.m_EntityOffset = GalaxyPositionOffset(1, {1.0f, 2.0f, 3.0f});
    original.m_Orientation = GalaxyOrientation(0, Vector3(0.0f, 0.0f, 1.0f));
    original.m_NeedsToBeKeptAlive = true;
    original.m_NeedsToUseDistanceToTarget = true;

    FileArchiveSystem* archives = g_Core->GetFileArchiveSystem();
    // The archive is closed before the bytes are read back, so that the string returned holds the
    // finished file. The null check is an EXPECT because the lambda returns a value, and gtest's
    // ASSERT macros can only be used where the function returns void.
    auto write = [&](EffectParticleSimulation& record, const std::string& name, ArchiveType type) {
        Archive* archive = archives->CreateWriteArchive(files.folder.Wide(name).c_str(), false, type);
        EXPECT_NE(archive, nullptr);
        archive->WriteObject(u"EffectParticleSimulation", record);
        archives->CloseArchive(archive);
        return files.folder.ReadBytes(name);
    };
    // A read queues its entity pointer; the saved game's fix-ups resolve it.
    auto read = [&](EffectParticleSimulation& record, const std::string& name) {
        // The map must exist and hold the entity before ResolveFixups runs. Until that last call
        // m_pEntity is not yet usable, which is why the callers look at it only after read has
        // returned. A failing ASSERT in here leaves only the lambda, not the whole test.
        EntityArchive::CreateUIDMap();
        EntityArchive::RegisterEntity(&entity, 42);
        Archive* archive = archives->OpenReadArchive(files.folder.Wide(name).c_str(), false);
        ASSERT_NE(archive, nullptr);
        archive->ReadObject(u"EffectParticleSimulation", record);
        EXPECT_FALSE(archive->HasFailed());
        archives->CloseArchive(archive);
        EntityArchive::ResolveFixups();
    };
    // The search is case-sensitive and the two position types spell their key differently: "Space
    // 1" belongs to the offset and "space 0" to the orientation. Both states of a flag are
    // covered, as two are written TRUE and two FALSE.
    const std::string text = write(original, "a.txt", ArchiveType::Text);
    for (const char* key : {"Entity", "entityID 42", "EntityOffset", "Space 1", "Orientation", "space 0",
                            "NeedsToBeKeptAlive TRUE", "NeedsToOverrideParticleColor FALSE",
                            "NeedsToUseShipPhysics FALSE", "NeedsToUseDistanceToTarget TRUE"}) {
        EXPECT_NE(text.find(key), std::string::npos) << key;
    }
    EffectParticleSimulation fromText;
    read(fromText, "a.txt");
    EXPECT_EQ(fromText.m_pEntity, &entity);
    write(fromText, "b.bin", ArchiveType::Binary);
    EffectParticleSimulation fromBinary;
    read(fromBinary, "b.bin");
    EXPECT_EQ(fromBinary.m_pEntity, &entity);
    EXPECT_TRUE(fromBinary.m_NeedsToBeKeptAlive);
    EXPECT_FALSE(fromBinary.m_NeedsToUseShipPhysics);
    EXPECT_TRUE(fromBinary.m_NeedsToUseDistanceToTarget);
    EXPECT_EQ(fromBinary.m_EntityOffset.Space, 1);
    EXPECT_EQ(fromBinary.m_Orientation.space, 0);
    // The colour is not stored: white on a fresh record.
    EXPECT_EQ(fromBinary.GetParticleColor().r, 1.0f);
    // Equality of the whole text also covers what is not checked by name above, such as the
    // offset's three coordinates and the orientation's values.
    EXPECT_EQ(write(fromBinary, "c.txt", ArchiveType::Text), text);
}

// ---- Entity sounds ----

TEST_F(EffectParticleSimulationTest, AnEntityExactlyAtTheAudibleDistanceIsNotAudible) {
    EffectTestEntity& entity = NewEntity();
    SoundData data;
    // The threshold is the audible distance. At 100.0 the entity is out of range and at 99.99 it
    // is in, so the comparison is a strict "less than".
    data.threshold = 100.0f;
    entity.SeenAt(100.0f);
    EXPECT_FALSE(IsSoundAudibleAtEntity(data, &entity));
    entity.SeenAt(99.99f);
    EXPECT_TRUE(IsSoundAudibleAtEntity(data, &entity));
    // A distance from an earlier frame does not count.
    scene.frameStamp = 7;
    EXPECT_FALSE(IsSoundAudibleAtEntity(data, &entity));

    // A sound without a channel hands nothing over.
    Sound3D sound(&data);
    // The pool's element count is taken before the release and compared after it. A sound whose
    // channel is -1 has nothing to fade out, so the count must not grow.
    const uint32_t before = g_SoundSystem->GetSoundPool().GetFixedElementCount();
    ReleaseSoundWithFadeOut(sound);
    EXPECT_EQ(g_SoundSystem->GetSoundPool().GetFixedElementCount(), before);
    EXPECT_EQ(sound.GetChannel(), -1);
    // The scene's frame stamp is still 7, so the entity's stored distance is stale and the entity
    // counts as inaudible. Updating the sound there must therefore not win it a channel.
    UpdateSoundAtEntity(sound, &entity, GalaxyPositionOffset());
    EXPECT_EQ(sound.GetChannel(), -1);
}

// ---- Beams ----

TEST(BeamEffectTest, TheCoreSwellsAndFadesOverThirds) {
    struct Case {
        float t, factor;
    };
    // With a duration of 3 a third lasts 1 s. The factor climbs as t up to 1, holds at 1.0 until
    // 2, then falls as 3 - t, so 2.5 gives 0.5. It is not clamped past the end: 3.5 gives -0.5,
    // and a caller has to expect negative values there.
    for (const Case& c : {Case{0.0f, 0.0f}, Case{0.5f, 0.5f}, Case{1.0f, 1.0f}, Case{1.5f, 1.0f}, Case{2.0f, 1.0f},
                          Case{2.5f, 0.5f}, Case{3.0f, 0.0f}, Case{3.5f, -0.5f}}) {
        EXPECT_NEAR(BeamEffect::GetCoreFactor(c.t, 3.0f), c.factor, 1.0e-5f) << c.t;
    }
    // A duration of zero has no thirds to divide by, so the result is defined as exactly 0.
    EXPECT_EQ(BeamEffect::GetCoreFactor(1.0f, 0.0f), 0.0f);
}

TEST(BeamEffectTest, TheGlowTextureRepeatsAlongTheBeam) {
    // A beam 400 long and 10 wide is 40 widths long. A 64 by 256 texture is four times as long as
    // it is wide, so it fits 40 / 4 = 10 times. When the texture size or the beam width is zero,
    // that ratio cannot be formed and the repeat is 1.
    EXPECT_FLOAT_EQ(BeamEffect::GetTextureRepeat(400.0f, 10.0f, 64, 256), 10.0f);
    EXPECT_FLOAT_EQ(BeamEffect::GetTextureRepeat(400.0f, 10.0f, 0, 0), 1.0f);
    EXPECT_FLOAT_EQ(BeamEffect::GetTextureRepeat(400.0f, 0.0f, 64, 64), 1.0f);

    GalaxyPosition start, end;
    end.SetSectorPosition({0.0f, 400.0f, 0.0f});
    GalaxyBasis camera;
    camera.Pos.SetSectorPosition({0.0f, 200.0f, -100.0f});
    // The corners are relative to the camera. Corner 0 belongs to the beam's end: (-5, 400, 0)
    // less the camera's (0, 200, -100) gives (-5, 200, 100). Corners 0 and 1 span the width of 10,
    // corners 1 and 2 the length of 400. At 1.5 s of 3 the core is in its middle third, hence the
    // factor 1.0.
    const BeamEffect::Geometry g = BeamEffect::ComputeGeometry(start, end, camera, 10.0f, 64, 256, 1.5f, 3.0f);
    // Across = n x d, n the viewing axis towards the viewer; along = d.
    Testing::ExpectNear(g.corners[0], Vector3(-5.0f, 200.0f, 100.0f), 1.0e-3f);
    EXPECT_NEAR((g.corners[1] - g.corners[0]).GetLength(), 10.0f, 1.0e-3f);
    EXPECT_NEAR((g.corners[1] - g.corners[2]).GetLength(), 400.0f, 1.0e-2f);
    EXPECT_FLOAT_EQ(g.repeat, 10.0f);
    EXPECT_FLOAT_EQ(g.coreFactor, 1.0f);
}

class BeamListTest : public EffectTest {};

TEST_F(BeamListTest, ABeamLivesItsDurationAndWaitsForItsParent) {
    EffectTestEntity& source = NewEntity();
    EffectTestEntity& target = NewEntity();
    target.PlaceAt({0.0f, 0.0f, 100.0f});
    BeamEffect::Params params;
    params.sourceEntity = &source;
    params.targetEntity = &target;
    params.width = 2.0f;
    params.duration = 1.0f;
    BeamEffect* beam = g_EffectSystem->m_Beams.CreateEffect(nullptr, params, 0.0f);
    ASSERT_NE(beam, nullptr);
    // A frame of no length is enough to start the beam and draw it once, and it adds nothing to
    // its age: after the next frame the elapsed time is 0.5, not more.
    Frame(0.0f);
    EXPECT_TRUE(beam->started);
    EXPECT_EQ(beam->GetDrawCount(), 1);
    Frame(0.5f);
    EXPECT_FLOAT_EQ(beam->GetElapsed(), 0.5f);
    Frame(0.5f);
    EXPECT_EQ(g_EffectSystem->m_Beams.GetCount(), 1);  // age exactly its duration
    // The beam is removed only when its age exceeds its duration: 1.0 of 1.0 s still keeps it
    // listed and 1.01 does not. The beam pointer is not read again from here on.
    Frame(0.01f);
    EXPECT_EQ(g_EffectSystem->m_Beams.GetCount(), 0);
}

// The effect system's recorder sees each beam drawn with the two points its ribbon joins, and
// the particle renderer's sees each particle drawn where it was drawn.
TEST_F(BeamListTest, TheRecordersSeeBeamsAndParticlesWhereTheyAreDrawn) {
    // One object implements both recorder interfaces, so it can be installed in the effect system
    // and in the particle renderer at once. It copies the positions but keeps only the addresses
    // of the beam and the simulations, so the records must be examined while those still exist.
    struct Record : EffectSystem::IDrawRecorder, ParticleRenderer::IRecorder {
        void OnDrawBeam(const BeamEffect& beam, const GalaxyPosition& start, const GalaxyPosition& end) override {
            beams.push_back({&beam, start, end});
        }
        void OnDrawShield(const ShieldEffect&, const GalaxyPosition&) override {}
        void OnDrawParticle(const EmitterParticles& record, const GalaxyPosition& at) override {
            particles.push_back({record.m_pSimulation, at});
        }
        std::vector<std::tuple<const BeamEffect*, GalaxyPosition, GalaxyPosition>> beams;
        std::vector<std::pair<const ParticleSimulation*, GalaxyPosition>> particles;
    } record;
    EffectTestEntity& source = NewEntity();
    EffectTestEntity& target = NewEntity();
    source.PlaceAt({10.0f, 0.0f, 0.0f});
    target.PlaceAt({0.0f, 0.0f, 100.0f});
    BeamEffect::Params params;
    params.sourceEntity = &source;
    // The offset of (0, 5, 0) is added to the source at (10, 0, 0), so the recorded ribbon has to
    // start at (10, 5, 0). The target has no offset and ends it at its own position.
    params.sourceOffset = GalaxyPositionOffset(1, Vector3(0.0f, 5.0f, 0.0f));
    params.targetEntity = &target;
    params.width = 2.0f;
    params.duration = 1.0f;
    BeamEffect* beam = g_EffectSystem->m_Beams.CreateEffect(nullptr, params, 0.0f);
    ASSERT_NE(beam, nullptr);
    const ParticleSimulationDefinitionRef& shot = Define("Shot");
    // The path leaves from the same source but gets no offset, so its line runs from (10, 0, 0) to
    // (0, 0, 100). The definition is passed by address; it stays valid because the fixture's deque
    // owns it.
    LinearPathEffect::Params path;
    path.definition = &shot;
    path.sourceEntity = &source;
    path.endPosition.SetSectorPosition({0.0f, 0.0f, 100.0f});
    path.speed = 10.0f;
    ASSERT_NE(g_EffectSystem->m_LinearPaths.CreateEffect(nullptr, path, 0.0f), nullptr);
    // Both setters hand back the recorder that was installed before. These have to be kept, since
    // the systems are global and go on after this test.
    EffectSystem::IDrawRecorder* previousEffects = g_EffectSystem->SetDrawRecorder(&record);
    ParticleRenderer::IRecorder* previousParticles = g_ParticleRenderer->SetRecorder(&record);
    // Four frames add up to 0.3 s, well inside the beam's 1 s, so it is drawn in all four, the
    // zero-length one included.
    for (float dt : {0.0f, 0.1f, 0.1f, 0.1f}) Frame(dt);
    ParticleRenderer::Camera camera;
    // Frame moves the particles but does not draw them. The renderer's recorder is therefore only
    // called by this explicit pass, and the render transforms for the camera have to be updated
    // before the billboards are drawn.
    g_ParticleSimulationSystem->UpdateRenderTransforms(camera.position);
    g_ParticleRenderer->RenderBillboardParticles(camera);
    // The recorders are put back before the first ASSERT below. A failing ASSERT returns from the
    // test at once, and the global systems would then keep pointers to a local object that is
    // gone.
    g_EffectSystem->SetDrawRecorder(previousEffects);
    g_ParticleRenderer->SetRecorder(previousParticles);

    ASSERT_EQ(record.beams.size(), 4u) << "one per frame";
    EXPECT_EQ(std::get<0>(record.beams[0]), beam);
    Testing::ExpectNear(std::get<1>(record.beams[0]).SectorPosition, Vector3(10.0f, 5.0f, 0.0f));
    Testing::ExpectNear(std::get<2>(record.beams[0]).SectorPosition, Vector3(0.0f, 0.0f, 100.0f));
    ASSERT_FALSE(record.particles.empty());
    for (const auto& [simulation, at] : record.particles) {
        EXPECT_EQ(simulation->m_pController, &(*g_EffectSystem->m_LinearPaths.GetEffects().Begin())->GetController());
        // On the path's way from the source to its end.
        const Vector3 from(10.0f, 0.0f, 0.0f);
        const Vector3 way = Vector3(0.0f, 0.0f, 100.0f) - from;
        // t is the particle's position projected on the path, 0 at the source and 1 at the end.
        // The path is about 100.5 units long, so the slack of 0.01 is roughly one unit, the same
        // as the sideways distance allowed from the line.
        const float t = Vector3::Dot(at.SectorPosition - from, way) / Vector3::Dot(way, way);
        EXPECT_GE(t, -0.01f);
        EXPECT_LE(t, 1.01f);
        EXPECT_LT((at.SectorPosition - (from + way * t)).GetLength(), 1.0f);
    }
}

// ---- Missiles and linear paths ----

class PathEffectTest : public EffectTest {
protected:
    // The launcher is a plain entity that is never moved; the tests below rely on it standing at
    // the origin.
    EffectTestEntity& Launcher() { return NewEntity(); }
};

TEST_F(PathEffectTest, ALinearPathIsPlacedFirstThenFliesToItsEnd) {
    EffectTestEntity& source = Launcher();
    const ParticleSimulationDefinitionRef& shot = Define("Shot");
    LinearPathEffect::Params params;
    params.definition = &shot;
    params.sourceEntity = &source;
    params.endPosition.SetSectorPosition({0.0f, 0.0f, 100.0f});
    params.speed = 100.0f;
    LinearPathEffect* path = g_EffectSystem->m_LinearPaths.CreateEffect(nullptr, params, 0.0f);
    ASSERT_NE(path, nullptr);
    GalaxyBasis basis;
    // Before the first real step the controller has no basis to give and says so by returning
    // false, so nothing can be shown at a position that was never set.
    EXPECT_FALSE(const_cast<LinearPathEffect::Controller&>(path->GetController()).GetBasis(basis));
    Frame(0.0f);
    // At a speed of 100 these 10 s would cover 1000 units, ten times the path, yet the step is
    // spent on placing the effect at the source. The zero-length frame before it did not count as
    // that step, otherwise this one would have flown.
    Frame(10.0f);  // placed only, however long the step
    EXPECT_TRUE(path->GetController().m_IsPlaced);
    Testing::ExpectNear(path->GetController().m_CurrentBasis.Pos.SectorPosition, Vector3());
    Frame(0.5f);
    Testing::ExpectNear(path->GetController().m_CurrentBasis.Pos.SectorPosition, Vector3(0.0f, 0.0f, 50.0f), 1e-3f);
    Frame(0.5f);  // reaches the end exactly, finishes and is removed
    EXPECT_EQ(g_EffectSystem->m_LinearPaths.GetCount(), 0);
}

// With 90 units to go at 40 per step, the first full step only places the missile and the next two
// bring it to 40 and 80. The 10 units then left are less than half a step, 20, so it is set
// exactly on the target instead of flying past it.
TEST_F(PathEffectTest, AMissileHomesAndArrivesAtItsAimPoint) {
    EffectTestEntity& source = Launcher();
    EffectTestEntity& target = NewEntity();
    target.PlaceAt({0.0f, 0.0f, 90.0f});
    const ParticleSimulationDefinitionRef& trail = Define("Trail");
    MissileEffect::Params params;
    params.definition = &trail;
    params.sourceEntity = &source;
    params.targetEntity = &target;
    params.startTurningDistance = 0.05f;  // below 0.1: homing at once
    params.slowTurnRate = 10.0f;
    // The 100 s of turning time are far more than this flight needs, so the missile stays in
    // Homing until it arrives and never runs out of time.
    params.maxSlowTurnTime = 100.0f;
    params.travelSpeed = 40.0f;
    MissileEffect* missile = g_EffectSystem->m_Missiles.CreateEffect(nullptr, params, 0.0f);
    ASSERT_NE(missile, nullptr);
    Frame(0.0f);
    Frame(1.0f);
    EXPECT_EQ(missile->GetController().m_State, MissileEffect::Homing);
    Frame(1.0f);  // 40 units: 50 left
    EXPECT_EQ(missile->GetController().m_State, MissileEffect::Homing);
    MissileEffect::Controller& controller = missile->GetController();
    // The controller is stepped directly rather than through Frame, so the Arrived state can be
    // examined while the missile is still listed. The zero-length frame further down then removes
    // it, after which the controller reference must not be used.
    controller.Update(1.0f);  // 80 units: 10 left, less than half a step: arrives at the aim point
    EXPECT_EQ(controller.m_State, MissileEffect::Arrived);
    Testing::ExpectNear(controller.m_CurrentBasis.Pos.SectorPosition, Vector3(0.0f, 0.0f, 90.0f));
    GalaxyBasis basis;
    EXPECT_FALSE(controller.GetBasis(basis));
    Frame(0.0f);
    EXPECT_EQ(g_EffectSystem->m_Missiles.GetCount(), 0);
}

// The states are passed in order: Straight until the turning distance is flown, Homing while
// turning time is left, Direct once it has run out, and Arrived. The target stands off to the
// side, so straight flight alone would not do.
TEST_F(PathEffectTest, AMissileOutOfTurningTimeFliesStraightAtItsTarget) {
    EffectTestEntity& source = Launcher();
    EffectTestEntity& target = NewEntity();
    target.PlaceAt({100.0f, 0.0f, 100.0f});
    const ParticleSimulationDefinitionRef& trail = Define("Trail");
    MissileEffect::Params params;
    params.definition = &trail;
    params.sourceEntity = &source;
    params.targetEntity = &target;
    params.startTurningDistance = 10.0f;
    // With a turn rate of zero, homing cannot bend the course at all. Reaching the target thus
    // proves that the Direct state does the steering.
    params.slowTurnRate = 0.0f;
    params.maxSlowTurnTime = 0.5f;
    params.travelSpeed = 20.0f;
    MissileEffect* missile = g_EffectSystem->m_Missiles.CreateEffect(nullptr, params, 0.0f);
    Frame(0.0f);
    MissileEffect::Controller& c = missile->GetController();
    c.Update(1.0f);
    EXPECT_EQ(c.m_State, MissileEffect::Straight);
    // The first step left the missile in Straight. This one covers 20 units, more than the 10 of
    // startTurningDistance, so the state changes to Homing.
    c.Update(1.0f);  // 20 units straight on
    EXPECT_EQ(c.m_State, MissileEffect::Homing);
    // 600 ms on the fake clock outlast the 0.5 s of maxSlowTurnTime, so the next update gives up
    // slow turning.
    time.clock.Advance(600);
    c.Update(1.0f);
    EXPECT_EQ(c.m_State, MissileEffect::Direct);
    // The target is about 141 units from the start, some seven steps of 20. The cap of 20 rounds
    // leaves ample room, and a missile that never arrives fails the check below instead of looping
    // for ever.
    for (int i = 0; i < 20 && c.m_State != MissileEffect::Arrived; ++i) c.Update(1.0f);
    EXPECT_EQ(c.m_State, MissileEffect::Arrived);
    Testing::ExpectNear(c.m_CurrentBasis.Pos.SectorPosition, Vector3(100.0f, 0.0f, 100.0f));
}

// ---- Explosions ----

class ExplosionEffectTest : public EffectTest {
protected:
    // The base SetUp must run first, since the data folder written to below comes from it. The
    // global explosion system is then swapped for the fixture's own, so that code reaching it
    // through the global sees only the definitions written here.
    void SetUp() override {
        EffectTest::SetUp();
        previousExplosions = g_ExplosionEffectSystem;
        g_ExplosionEffectSystem = &explosions;
        std::string subs;
        for (const std::string& line :
             {std::string("\t\tsubExplosion\n\t\t\ttype \"Sound\"\n\t\t\tplayTime 0.0\n\t\t\tcameraShakeMaxSize 50.0\n"
                          "\t\t\tcameraShakeStrength 1.0\n\t\t\tcameraShakeDuration 2.0\n\t\t\texplosionSounds\n"
                          "\t\t\t\tsoundCount 3\n\t\t\t\tsound \"A\"\n\t\t\t\tsound \"B\"\n\t\t\t\tsound \"C\"\n"),
              std::string("\t\tsubExplosion\n\t\t\ttype \"Effect\"\n\t\t\tplayTime 1.0\n\t\t\tcameraShakeMaxSize 0.0\n"
                          "\t\t\tcameraShakeStrength 1.0\n\t\t\tcameraShakeDuration 2.0\n\t\t\tlocation \"Surface\"\n"
                          "\t\t\tparticleSystemName \"Boom\"\n\t\t\texplosionSounds\n\t\t\t\tsoundCount 0\n")}) {
            subs += line;
        }
        // The group holds two definitions with the same content. Setup picks one at random, so the
        // tests can check times and counts without knowing which one was chosen. The written
        // counts, 2 definitions of 2 steps, have to match the blocks that follow them.
        files.folder.WriteBytes("GameInfo/Explosions.ExplosionData",
                                "TXT2\nVyreArchiveVersion 194\nexplosionEffectGroupCount 1\nexplosionEffectGroup\n"
                                "\tgroupName \"Ship\"\n\texplosionEffectDefCount 2\n"
                                "\texplosionEffectDef\n\t\ttotalPlayTime 3.0\n\t\tmakeMeshInvisibleTime 1.5\n"
                                "\t\tsubExplosionCount 2\n" +
                                    subs +
                                    "\texplosionEffectDef\n\t\ttotalPlayTime 3.0\n\t\tmakeMeshInvisibleTime 1.5\n"
                                    "\t\tsubExplosionCount 2\n" +
                                    subs);
        explosions.Load();
        Define("Boom");
    }
    void TearDown() override {
        // The global must stop pointing at the member before the fixture, and the member with it,
        // is destroyed.
        g_ExplosionEffectSystem = previousExplosions;  // the game's own
        EffectTest::TearDown();
    }

    ExplosionEffectSystem explosions;

    ExplosionEffectSystem* previousExplosions = nullptr;
    ExplosionEffectDefGroupRef groupRef{u"Ship"};
};

TEST_F(ExplosionEffectTest, StepsFireOnceInTheirIntervalAndTheMeshHidesOnce) {
    EffectTestEntity& ship = NewEntity();
    // The effect step has the location "Surface" and takes its place from a mesh vertex. One
    // vertex is enough to give it something to choose.
    ship.SetMesh(&LoadMesh({}, {{Vector3(0.0f, 0.0f, 5.0f), Vector3(0.0f, 0.0f, 1.0f)}}));
    RandomStream& simulation = g_Core->GetRandomStream(0);
    // This is a copy of the stream's state, not a reference. If a number is drawn from the live
    // stream, the two no longer compare equal, and that is how the tests tell which stream a
    // choice used.
    const RandomStream before = simulation;
    ExplosionEffect explosion;
    explosion.Setup(&ship, &groupRef);
    EXPECT_FALSE(simulation == before);  // the choice came from the simulation stream
    EXPECT_GE(explosion.GetDefinitionIndex(), 0);

    RandomStream& presentation = g_Core->GetRandomStream(1);
    const RandomStream presentationBefore = presentation;
    EXPECT_FALSE(explosion.Update(1.0f));  // not started: nothing
    explosion.Start();
    // An update of no length covers the empty interval [0, 0), so even the sound step at time 0.0
    // does not fire yet.
    EXPECT_FALSE(explosion.Update(0.0f));
    EXPECT_TRUE(scene.shakes.empty());
    EXPECT_FALSE(explosion.Update(1.0f));  // [0, 1): the sound step; 1.0 itself is not inside
    ASSERT_EQ(scene.shakes.size(), 1U);
    EXPECT_FLOAT_EQ(scene.shakes[0].range, 50.0f);
    EXPECT_EQ(g_EffectSystem->m_AttachedExplosion.GetCount(), 0);
    int hides = 0;
    // Ten steps of 0.25 take the time from 1.0 to 3.5, past the effect step at 1.0, the hiding at
    // 1.5 and the total of 3.0. Update returns true only in the one step that hides the mesh, so
    // the sum must be 1. Quarters are exact in binary, so no rounding shifts a step across a
    // boundary.
    for (int i = 0; i < 10; ++i) hides += explosion.Update(0.25f) ? 1 : 0;
    EXPECT_EQ(hides, 1);
    EXPECT_EQ(g_EffectSystem->m_AttachedExplosion.GetCount(), 1);
    EXPECT_FALSE(presentation == presentationBefore);  // the surface vertex came from the second stream
    EXPECT_EQ(scene.shakes.size(), 1U);  // the effect step has no shake range
}

TEST_F(ExplosionEffectTest, SoundsTakeTurnsAcrossExplosionsOfOneDefinition) {
    // Sub-explosion 0 is the sound step with A, B and C. The turn is kept in the definition
    // itself, which is why explosions that share it do not start over with the same sound.
    ExplosionEffectDef& definition = explosions.GetGroup(0).GetDefinition(0);
    SoundIDVector& sounds = definition.subExplosions[0].explosionSounds;
    std::vector<std::u16string> played;
    // GetNext moves on before it reads: from index 0 it goes to 1, 2, 0 and 1, which gives B, C,
    // A, B. A is heard first only after a full round.
    for (int i = 0; i < 4; ++i) played.push_back(sounds.GetNext().GetName());
    EXPECT_EQ(played, (std::vector<std::u16string>{u"B", u"C", u"A", u"B"}));

    // A group emptied by a reload counts as no definition: only time passes.
    EffectTestEntity& ship = NewEntity();
    ExplosionEffect explosion;
    explosion.Setup(&ship, &groupRef);
    files.folder.WriteBytes("GameInfo/Explosions.ExplosionData",
                            "TXT2\nVyreArchiveVersion 194\nexplosionEffectGroupCount 1\nexplosionEffectGroup\n"
                            "\tgroupName \"Ship\"\n\texplosionEffectDefCount 0\n");
    // The explosion was set up while the group still had two definitions, so the index it chose
    // points at nothing after this reload. The references definition and sounds come from the old
    // content and are not used past this point.
    explosions.Reload();
    explosion.Start();
    EXPECT_EQ(explosion.GetDefinition(), nullptr);
    // Two seconds pass both step times and the hiding time of 1.5, yet without a definition
    // nothing fires and the mesh is not reported as hidden. The elapsed time still advances.
    EXPECT_FALSE(explosion.Update(2.0f));
    EXPECT_FLOAT_EQ(explosion.GetElapsedTime(), 2.0f);
}

// ---- Engine exhaust ----

class ExhaustTest : public EffectTest {};

TEST_F(ExhaustTest, ExhaustPointsAreSharedAndEmissionFollowsSpeed) {
    // Point names must match in full: "Exhaust" stands at 0 and 3, while "Exhaust2" at 1 does not
    // count. The shared list therefore holds the mesh's point indices 0 and 3.
    Mesh& mesh = LoadMesh({"Exhaust", "Exhaust2", "Weapon", "Exhaust"});
    const ParticleSimulationDefinitionRef& flame = Define("Flame");
    ExhaustParticleEffectMeshDefData shared;
    EffectTestEntity& a = NewEntity();
    a.SetMesh(&mesh);
    a.radius = 10.0f;
    EffectTestEntity& b = NewEntity();
    b.SetMesh(&mesh);
    ExhaustParticleEffect first(&a);
    ExhaustParticleEffect second(&b);
    first.Setup(&flame, &shared);
    // The second ship uses the same shared data. Its Setup adds a reference but no points: the
    // list stays at two entries while the reference count goes to 2.
    second.Setup(&flame, &shared);
    EXPECT_EQ(shared.exhaustPointIndices.Size(), 2);
    EXPECT_EQ(shared.exhaustPointIndices[1], 3);
    EXPECT_EQ(shared.setupReferenceCount, 2);
    ASSERT_EQ(first.GetNumSlots(), 2);

    first.SetParticleColor({0.5f, 0.5f, 1.0f, 1.0f});
    first.Update(0);
    ASSERT_NE(first.GetEffect(0), nullptr);
    EXPECT_FLOAT_EQ(first.GetEffect(0)->GetParticleSimulation().GetParticleColor().b, 1.0f);
    EXPECT_LT(first.GetEffect(0)->startDelay, 1.0f);
    // The start delay was just found to be below 1.0, so one second is enough for the effect to
    // start whatever delay it drew.
    g_EffectSystem->Update(1.0f);
    g_EffectSystem->Render();
    first.Update(0);
    ParticleSimulation* simulation = first.GetEffect(0)->GetParticleSimulation().GetSimulation();
    ASSERT_NE(simulation, nullptr);
    struct Case {
        float speed, distance;
        bool hasLimit;
        int limit;
    };
    // At speed 1 emission is stopped by a limit of 0. At speed 2 the distance decides: up to and
    // including 500 there is no limit, and at 501 it is 1. In the unlimited case m_EmitLimit still
    // reads 1, so the number means something only together with m_HasEmitLimit.
    for (const Case& c : {Case{1.0f, 10.0f, true, 0}, Case{2.0f, 500.0f, false, 1}, Case{2.0f, 501.0f, true, 1}}) {
        a.linearVelocity = {c.speed, 0.0f, 0.0f};
        a.SeenAt(c.distance);
        first.Update(0);
        EXPECT_EQ(simulation->m_HasEmitLimit, c.hasLimit) << c.speed << " " << c.distance;
        EXPECT_EQ(simulation->m_EmitLimit, c.limit);
    }

    // An effect evicted or released reaches its holder, and the next update makes another.
    g_EffectSystem->ReleaseEntityEffects(&a, 1);
    EXPECT_EQ(first.GetEffect(0), nullptr);
    first.Update(0);
    EXPECT_NE(first.GetEffect(0), nullptr);

    // The points stay as long as one holder still refers to them. The count goes from 2 to 0, and
    // only the last Reset empties the list.
    first.Reset();
    second.Reset();
    EXPECT_EQ(shared.setupReferenceCount, 0);
    EXPECT_TRUE(shared.exhaustPointIndices.IsEmpty());
    // The finished effects outlive the reset holder without calling it.
    Frame(0.0f);
}

TEST_F(ExhaustTest, EffectsOutliveTheirHoldersWithoutCallingThem) {
    Mesh& mesh = LoadMesh({"Exhaust"});
    const ParticleSimulationDefinitionRef& flame = Define("Flame");
    ExhaustParticleEffectMeshDefData shared;
    EffectTestEntity& ship = NewEntity();
    ship.SetMesh(&mesh);
    // A trail is made only for a moving ship; without this velocity the trail checked below would
    // stay null.
    ship.velocity = {10.0f, 0.0f, 0.0f};
    ExhaustTrailDef definition;
    ExhaustTrailDef* const gameDefinition = g_ExhaustTrailDef;
    // The global now points at a local definition, so it has to be put back before the test ends.
    g_ExhaustTrailDef = &definition;
    {
        ExhaustParticleEffect exhaust(&ship);
        exhaust.Setup(&flame, &shared);
        exhaust.Update(0);
        ASSERT_NE(exhaust.GetEffect(0), nullptr);
        ExhaustTrailEffect trail(&ship);
        trail.Setup(u"trail.dds", 1.0f);
        trail.Update(0);
        ASSERT_NE(trail.GetTrailRef(0).trail, nullptr);
        EXPECT_EQ(g_EffectSystem->m_Trails.GetCount(), 1);
        EXPECT_EQ(g_EffectSystem->m_AttachedExhaust.GetCount(), 1);
        // Both holders go here while their effects stay listed.
    }
    g_EffectSystem->ReleaseEntityEffects(&ship, 1);
    EXPECT_EQ(g_EffectSystem->m_Trails.GetCount(), 0);
    EXPECT_EQ(g_EffectSystem->m_AttachedExhaust.GetCount(), 0);
    EXPECT_EQ(shared.setupReferenceCount, 1);  // its ship never reset it
    g_ExhaustTrailDef = gameDefinition;
}

TEST_F(ExhaustTest, TrailsGrowWhileMovingAndTheFrameListHoldsOneTexture) {
    Mesh& mesh = LoadMesh({"Exhaust"});
    ExhaustTrailDef definition;
    // The moves below are 6 units long, more than the maximum segment length of 5, so a move is
    // enough to begin a new segment. The life time of 10 s keeps segments from ageing away, so
    // their number is bounded by the detail setting alone.
    definition.segmentLifeTime = 10.0f;
    definition.segmentMaxLength = 5.0f;
    ExhaustTrailDef* const gameDefinition = g_ExhaustTrailDef;
    g_ExhaustTrailDef = &definition;
    ExhaustTrailEffectSystem frameList;
    scene.exhaustTrails = &frameList;
    g_Settings->SetFloat(67, 0.5f);
    g_Settings->SetBool(53, true);

    EffectTestEntity& fighter = NewEntity();
    fighter.SetMesh(&mesh);
    ExhaustTrailEffect trail(&fighter);
    trail.Setup(u"trail.dds", 2.0f);
    ASSERT_EQ(trail.GetNumTrailRefs(), 1);
    trail.Update(0);
    EXPECT_EQ(trail.GetTrailRef(0).trail, nullptr);  // standing still: no trail
    fighter.velocity = {10.0f, 0.0f, 0.0f};
    for (int i = 0; i < 15; ++i) {
        fighter.PlaceAt({static_cast<float>(i) * 6.0f, 0.0f, 0.0f});
        trail.Update(0);
    }
    ASSERT_NE(trail.GetTrailRef(0).trail, nullptr);
    // The detail of 0.5 allows half of the 20 segments, so 15 moves leave 10. The frame list got
    // one entry for each of the 15 moving updates and none for the update made standing still.
    EXPECT_EQ(trail.GetTrailRef(0).trail->segments.GetSize(), 10);
    EXPECT_EQ(frameList.GetNumEffects(), 15);

    // The 200th effect of a frame is dropped, logged once in the run.
    ExhaustTrailEffectSystem::ResetRunWarnings();
    // The list still holds the 15 entries from above; without clearing it the count of 199 would
    // be reached early.
    frameList.Clear();
    ReportRecorder reports;
    // The list accepts 199 entries. Both the 200th and the 201st are refused, but the message is
    // logged for the first refusal only.
    for (int i = 0; i < 201; ++i) frameList.AddEffect(&trail);
    EXPECT_EQ(frameList.GetNumEffects(), 199);
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Log, u"*** No more space for Exhaust Trail Effect ***\n"), 1);
    frameList.Render();

    g_EffectSystem->ReleaseEntityEffects(&fighter, 1);
    EXPECT_EQ(trail.GetTrailRef(0).trail, nullptr);
    g_ExhaustTrailDef = gameDefinition;
}

// "ExhaustTrailDetail", the effect tab's bar: 0 or less makes, ages and draws no trail; a
// value sets how many segments each trail keeps (20 at most), and a change empties the
// trails at their next update.
TEST_F(ExhaustTest, TheDetailSettingSwitchesTrailsOffOrSetsHowManySegmentsTheyKeep) {
    Mesh& mesh = LoadMesh({"Exhaust"});
    ExhaustTrailDef definition;
    definition.segmentLifeTime = 100.0f;
    definition.segmentMaxLength = 5.0f;
    ExhaustTrailDef* const gameDefinition = g_ExhaustTrailDef;
    g_ExhaustTrailDef = &definition;
    ExhaustTrailEffectSystem frameList;
    scene.exhaustTrails = &frameList;
    // The settings are global and outlast the test, so their values are saved here and written
    // back at the end.
    const float savedDetail = g_Settings->GetFloat(67);
    const bool savedRealTime = g_Settings->GetBool(53);
    g_Settings->SetBool(53, true);
    struct Case {
        float detail;
        bool trail;
        int segments;  // after 30 moves of 6
    };
    // The maximum is 20 times the detail: 0.25 gives 5 and 0.5 gives 10, while 1.5 would give 30
    // and is held at 20. Thirty moves are made so that even the largest maximum is reached.
    const Case cases[] = {{0.0f, false, 0}, {-1.0f, false, 0}, {0.25f, true, 5}, {0.5f, true, 10},
                          {1.0f, true, 20}, {1.5f, true, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.detail);
        g_Settings->SetFloat(67, c.detail);
        EffectTestEntity& craft = NewEntity();
        craft.SetMesh(&mesh);
        craft.velocity = {10.0f, 0.0f, 0.0f};
        ExhaustTrailEffect trail(&craft);
        trail.Setup(u"trail.dds", 2.0f);
        frameList.Clear();
        for (int i = 0; i < 30; ++i) {
            craft.PlaceAt({static_cast<float>(i) * 6.0f, 0.0f, 0.0f});
            trail.Update(0);
        }
        const ExhaustTrailEffect::TrailEffect* made = trail.GetTrailRef(0).trail;
        EXPECT_EQ(made != nullptr, c.trail);
        EXPECT_EQ(frameList.GetNumEffects() > 0, c.trail) << "listed to be drawn";
        if (made != nullptr) {
            EXPECT_EQ(made->segments.GetSize(), c.segments);
        }
        if (made != nullptr && c.detail == 1.0f) {
            // A lower detail empties the trail at its next update, then keeps its new maximum.
            g_Settings->SetFloat(67, 0.1f);
            craft.PlaceAt({1000.0f, 0.0f, 0.0f});
            trail.Update(0);
            EXPECT_EQ(made->segments.GetMaxSize(), 2);
            EXPECT_EQ(made->segments.GetSize(), 1);
        }
        // The trail is released while its holder and the craft are still there, so the next case
        // starts without it.
        g_EffectSystem->ReleaseEntityEffects(&craft, 1);
    }
    g_Settings->SetFloat(67, savedDetail);
    g_Settings->SetBool(53, savedRealTime);
    scene.exhaustTrails = nullptr;
    g_ExhaustTrailDef = gameDefinition;
}

// ---- Mesh point effects ----

class MeshPointTest : public EffectTest {
protected:
    // The text is copied into a string of the collector's own, so the results can be compared
    // after the search has returned.
    struct Collector : MeshPointEffectCallback {
        void OnMeshPointEffect(int index, const Char* text) override { found.push_back({index, text}); }
        std::vector<std::pair<int, std::u16string>> found;
    };
};

// The reported index is the point's place in the mesh, not a running number, so skipping "Weapon"
// leaves a gap. The prefix has 6 characters: "XFlair-Glow" loses "XFlair" and yields "-Glow",
// while "Flair-Sparks" yields "Sparks".
TEST_F(MeshPointTest, PointsHoldingThePrefixAreReportedUpToTheMaximum) {
    Mesh& mesh = LoadMesh({"Flair-Sparks", "Weapon", "XFlair-Glow", "Flair-Smoke"});
    EffectTestEntity& entity = NewEntity();
    entity.SetMesh(&mesh);
    Collector all;
    EXPECT_TRUE(MeshPointEffect::FindMeshPointEffects(&entity, u"Flair", u"Flair-", 10, all));
    // The text follows the first length(prefix) characters, wherever the prefix stood.
    EXPECT_EQ(all.found, (std::vector<std::pair<int, std::u16string>>{
                             {0, u"Sparks"}, {2, u"-Glow"}, {3, u"Smoke"}}));

    Collector one;
    ReportRecorder reports;
    // Three points match but only one may be reported. The other two raise one error each, and the
    // result is still true, since running out of room does not make the search fail.
    EXPECT_TRUE(MeshPointEffect::FindMeshPointEffects(&entity, u"Flair", u"Flair-", 1, one));
    EXPECT_EQ(one.found.size(), 1U);
    ASSERT_EQ(reports.Errors().size(), 2U);
    // rfind with position 0 tests whether the message begins with this text; what follows "Entity:
    // " is left open.
    EXPECT_EQ(reports.Errors()[0].rfind(u"*** No more room for 'Flair' effect.\n\nEntity: ", 0), 0U);

    Collector empty;
    // An empty prefix is found in any name and cuts nothing off, so all four points come back with
    // their full text.
    EXPECT_TRUE(MeshPointEffect::FindMeshPointEffects(&entity, u"Any", u"", 10, empty));
    EXPECT_EQ(empty.found.size(), 4U);
    EXPECT_EQ(empty.found[1].second, u"Weapon");

    // False means that there was no mesh to search.
    entity.hasMesh = false;
    EXPECT_FALSE(MeshPointEffect::FindMeshPointEffects(&entity, u"Flair", u"Flair-", 10, empty));
}

}  // namespace
}  // namespace Zorv

namespace Zorv {
namespace {

// StopAll must do two things to the pair: end the simulation that is running and clear both
// keep-alive flags, including that of travel, which was never started.
TEST_F(ExhaustTest, StoppingBothHyperspaceSimulationsClearsTheirFlags) {
    EffectTestEntity& ship = NewEntity();
    const ParticleSimulationDefinitionRef& charge = Define("Charge");
    HyperspaceEffectSimulations pair;
    pair.chargeUp.m_pEntity = &ship;
    pair.chargeUp.m_NeedsToBeKeptAlive = true;
    pair.travel.m_NeedsToBeKeptAlive = true;
    pair.keepChargeUpAlive = true;
    pair.keepTravelAlive = true;
    pair.chargeUp.KeepAlive(charge, 0.0f);
    ASSERT_TRUE(pair.chargeUp.IsRunning());
    pair.StopAll();
    EXPECT_FALSE(pair.chargeUp.IsRunning());
    EXPECT_FALSE(pair.keepChargeUpAlive);
    EXPECT_FALSE(pair.keepTravelAlive);
    // The start clocks restarted: a delayed keep-alive waits again.
    pair.travel.KeepAlive(charge, 0.5f);
    EXPECT_FALSE(pair.travel.IsRunning());
    // With nothing left to stop, StopAll must simply do nothing, so callers need not ask first
    // whether a simulation is running.
    pair.StopAll();  // again, with nothing running
    EXPECT_FALSE(pair.travel.IsRunning());
}

}  // namespace
}  // namespace Zorv

namespace Zorv {
namespace {

// The colour is set before Start and no particle is touched by hand, so the painted particle shows
// that the affector is already at work in the very first update.
TEST_F(EffectParticleSimulationTest, TheColourAffectorIsBoundAtTheFirstSimulation) {
    EffectTestEntity& entity = NewEntity();
    const ParticleSimulationDefinitionRef& sparks = Define("Sparks");
    EffectParticleSimulation effect;
    effect.m_pEntity = &entity;
    effect.m_NeedsToOverrideParticleColor = true;
    effect.SetParticleColor({0.0f, 1.0f, 0.0f, 1.0f});
    effect.Start(sparks);
    ASSERT_TRUE(effect.IsRunning());
    g_ParticleSimulationSystem->AddUpdateTime(0);
    g_ParticleSimulationSystem->Update();
    const ParticleSimulation& simulation = *effect.GetSimulation();
    ASSERT_GT(simulation.GetParticleCount(), 0);
    // Define creates a single emitter, so index 0 is the only entry. The list stores pointers,
    // hence the double dereference, and the particle count asserted above ensures that there is a
    // first element.
    const Particle& particle = **simulation.m_EmitterParticles[0].m_Particles.Begin();
    EXPECT_FLOAT_EQ(particle.m_Color.r, 0.0f);
    EXPECT_FLOAT_EQ(particle.m_Color.g, 1.0f);
    // Placed at the entity's render position moved by the offset.
    effect.m_EntityOffset = GalaxyPositionOffset(1, {0.0f, 5.0f, 0.0f});
    // The entity is moved and no simulation step follows. GetBasis must work the place out when it
    // is asked: (10, 0, 0) plus the offset (0, 5, 0) gives (10, 5, 0).
    entity.PlaceAt({10.0f, 0.0f, 0.0f});
    GalaxyBasis basis;
    ASSERT_TRUE(simulation.m_pController->GetBasis(basis));
    Testing::ExpectNear(basis.Pos.SectorPosition, Vector3(10.0f, 5.0f, 0.0f));
}

}  // namespace
}  // namespace Zorv
