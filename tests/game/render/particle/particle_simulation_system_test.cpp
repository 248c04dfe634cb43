// The particle simulation system: pool sizes, emission by running time, limits, placement,
// ageing and ending, game-time steps, and the list kept safe from changes during the update.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "particle_runtime_fixture.h"

namespace Zorv {
namespace {

using Testing::PlacingController;
using Testing::ParticleRuntimeTest;
using Testing::ReportRecorder;

// Drives the global particle simulation system one step at a time and compares emission counts,
// ages, pool use and controller links with values worked out by hand. A test defines a simulation
// through the fixture, lets the system create it for a controller, and then reads it back through
// the controller's m_pParticleSimulation. The system clears that pointer when a simulation ends or
// is released, so the tests use it both as the way in and as the sign of life. Expected numbers
// rest on a step of 0.05 seconds, the time that every fifth tick adds. The later tests change the
// simulation list at awkward moments: during an update, while a controller is being destroyed, and
// after the pools are gone.
class ParticleSimulationSystemTest : public ParticleRuntimeTest {
protected:
    // Neither the simulation nor its particles can run out during the few steps a test takes, so a
    // count changes only through emission. The rate is captured by value because the lambda sets
    // up the emitter from it.
    ParticleSimulationDefinitionRef Emitting(const char* name, float rate) {
        return Define(name, [rate](ParticleSimulationDefinition& d, ParticleEmitter& e) {
            d.SetHasInfiniteLifeTime(true);
            e.m_EmitRate = rate;
            e.m_ParticleLifeTime = 100.0f;
        });
    }
    // The particles each of count steps spawned.
    static std::vector<int> SpawnsPerStep(ParticleSimulation& simulation, int count) {
        std::vector<int> spawns;
        for (int i = 0; i < count; ++i) {
            // The emitter keeps a running total, so the difference across one step is what that
            // step spawned, even if older particles died meanwhile. Only the first emitter is
            // read, and the simulation has to outlive all the steps because the reference is used
            // again after each one.
            const int before = simulation.m_EmitterParticles[0].m_NumEmitted;
            Step();
            spawns.push_back(simulation.m_EmitterParticles[0].m_NumEmitted - before);
        }
        return spawns;
    }
};

TEST_F(ParticleSimulationSystemTest, PoolsNeverFallBelowTheirMinimum) {
    struct Case {
        int particles, simulations;
        uint32_t expectedParticles, expectedSimulations;
    };
    // The second case shows the minimum at work, with 100 and 100 raised to 7200 and 2400. The
    // third shows that it is no ceiling, since 10000 and 3000 are taken as they are.
    const Case cases[] = {{7200, 2400, 7200, 2400}, {100, 100, 7200, 2400}, {10000, 3000, 10000, 3000}};
    for (const Case& c : cases) {
        // The old pools go first and the settings are written before Setup, because the capacities
        // checked below are those Setup gives the new pools.
        g_ParticleSimulationSystem->Shutdown();
        g_Settings->SetInt(115, c.particles);
        g_Settings->SetInt(116, c.simulations);
        g_ParticleSimulationSystem->Setup();
        EXPECT_EQ(g_ParticleSimulationSystem->GetParticleCapacity(), c.expectedParticles);
        EXPECT_EQ(g_ParticleSimulationSystem->GetSimulationCapacity(), c.expectedSimulations);
    }
}

TEST_F(ParticleSimulationSystemTest, EmissionFollowsTheRunningTime) {
    auto ref = Emitting("Rate10", 10.0f);
    PlacingController controller;
    g_ParticleSimulationSystem->CreateSimulation(ref, &controller);
    // Creation reports failure only by leaving this pointer null, so it is checked before the
    // simulation is dereferenced.
    ASSERT_NE(controller.m_pParticleSimulation, nullptr);
    // 10 per second in steps of 0.05: the first at once, then one every second step.
    EXPECT_EQ(SpawnsPerStep(*controller.m_pParticleSimulation, 4), (std::vector<int>{1, 1, 0, 1}));
}

TEST_F(ParticleSimulationSystemTest, MaximumEmitCountAndEmitLimitBoundTheTotal) {
    auto ref = Define("Burst", [](ParticleSimulationDefinition& d, ParticleEmitter& e) {
        d.SetHasInfiniteLifeTime(true);
        // At 1000 per second the first step of 0.05 seconds asks for about 50 particles, so the
        // five that appear come from the maximum and not from the rate.
        e.m_EmitRate = 1000.0f;
        e.m_HasInfiniteEmitCount = false;
        e.m_MaxEmitCount = 5;
        e.m_ParticleLifeTime = 100.0f;
    });
    PlacingController controller;
    g_ParticleSimulationSystem->CreateSimulation(ref, &controller);
    ASSERT_NE(controller.m_pParticleSimulation, nullptr);
    EXPECT_EQ(SpawnsPerStep(*controller.m_pParticleSimulation, 3), (std::vector<int>{5, 0, 0}));

    auto open = Emitting("Open", 100.0f);
    PlacingController limited;
    g_ParticleSimulationSystem->CreateSimulation(open, &limited);
    ASSERT_NE(limited.m_pParticleSimulation, nullptr);
    Step();
    const int live = limited.m_pParticleSimulation->GetParticleCount();
    EXPECT_GT(live, 0);
    // The limit belongs to the running simulation, not to its definition, and can be set in
    // mid-flight. A limit of 0, below what was already emitted, stops new particles but removes
    // none, so the live count stays the same.
    limited.m_pParticleSimulation->m_HasEmitLimit = true;
    limited.m_pParticleSimulation->m_EmitLimit = 0;
    EXPECT_EQ(SpawnsPerStep(*limited.m_pParticleSimulation, 2), (std::vector<int>{0, 0}));
    EXPECT_EQ(limited.m_pParticleSimulation->GetParticleCount(), live);
}

TEST_F(ParticleSimulationSystemTest, AFinishingSimulationSpawnsNothingMoreAndItsParticlesAgeOut) {
    auto ref = Define("Fading", [](ParticleSimulationDefinition& d, ParticleEmitter& e) {
        d.SetHasInfiniteLifeTime(true);
        e.m_EmitRate = 100.0f;
        e.m_ParticleLifeTime = 0.2f;
    });
    PlacingController controller;
    g_ParticleSimulationSystem->CreateSimulation(ref, &controller);
    ASSERT_NE(controller.m_pParticleSimulation, nullptr);
    ParticleSimulation& simulation = *controller.m_pParticleSimulation;
    Step();
    ASSERT_GT(simulation.GetParticleCount(), 0);
    // Finishing stops emission at once, although the definition has an infinite life time and a
    // rate of 100 would otherwise spawn in each step.
    simulation.m_IsFinishing = true;
    EXPECT_EQ(SpawnsPerStep(simulation, 3), (std::vector<int>{0, 0, 0}));
    // With the three steps above this makes 13 steps, or 0.65 seconds, well past the particle life
    // time of 0.2.
    for (int i = 0; i < 10; ++i) Step();
    EXPECT_EQ(controller.m_pParticleSimulation, &simulation) << "the owner releases it, not the system";
    EXPECT_EQ(simulation.GetParticleCount(), 0);
}

TEST_F(ParticleSimulationSystemTest, AnUnplacedSimulationFreezesItsParticlesButAges) {
    auto ref = Define("Drift", [](ParticleSimulationDefinition& d, ParticleEmitter& e) {
        d.SetHasInfiniteLifeTime(true);
        e.m_EmitRate = 20.0f;
        e.m_ParticleLifeTime = 100.0f;
        // Equal minimum and maximum give a fixed start speed of 10, so a particle that was still
        // being moved would shift by about 0.5 in a step and the position check would notice.
        e.m_ParticleMinStartLinearSpeed = 10.0f;
        e.m_ParticleMaxStartLinearSpeed = 10.0f;
    });
    PlacingController controller;
    g_ParticleSimulationSystem->CreateSimulation(ref, &controller);
    ParticleSimulation& simulation = *controller.m_pParticleSimulation;
    Step();
    // The iterator yields a pointer to the particle, hence the double dereference. The reference
    // stays good over the later steps because the particle lives for 100 seconds, while position
    // and age are copied here to compare against.
    const Particle& particle = *simulation.m_EmitterParticles[0].m_Particles.Begin().operator*();
    const Vector3 position = particle.m_Position.SectorPosition;
    const float particleAge = particle.m_Age;
    const int emitted = simulation.m_EmitterParticles[0].m_NumEmitted;

    controller.placed = false;
    Step();
    Step();
    EXPECT_EQ(simulation.m_EmitterParticles[0].m_NumEmitted, emitted);
    EXPECT_EQ(particle.m_Position.SectorPosition, position);
    EXPECT_FLOAT_EQ(particle.m_Age, particleAge);
    // All three steps count towards the simulation's age, 3 * 0.05 = 0.15, although the particles
    // aged in the first one only.
    EXPECT_NEAR(simulation.m_Age, 0.15f, 1.0e-5f);
}

TEST_F(ParticleSimulationSystemTest, TimeComesOnlyFromEveryFifthTick) {
    for (int tick = 0; tick < 11; ++tick) g_ParticleSimulationSystem->AddUpdateTime(tick);
    // Ticks 0, 5 and 10.
    EXPECT_NEAR(g_ParticleSimulationSystem->GetPendingUpdateTime(), 0.15f, 1.0e-6f);
    // An update uses up all the pending time at once, so a second update without new ticks has
    // nothing to work with.
    g_ParticleSimulationSystem->Update();
    EXPECT_EQ(g_ParticleSimulationSystem->GetPendingUpdateTime(), 0.0f);

    // Without pending time nothing moves.
    auto ref = Emitting("Still", 10.0f);
    PlacingController controller;
    g_ParticleSimulationSystem->CreateSimulation(ref, &controller);
    g_ParticleSimulationSystem->Update();
    EXPECT_EQ(controller.m_pParticleSimulation->m_Age, 0.0f);
    // The controller is not even asked for its placement when no time is pending.
    EXPECT_EQ(controller.basisCalls, 0);
}

TEST_F(ParticleSimulationSystemTest, LifeTimesEndParticlesAndSimulations) {
    auto ref = Define("Short", [](ParticleSimulationDefinition& d, ParticleEmitter& e) {
        d.SetTotalLifeTime(0.1f);
        // One particle per second means that the first is the only one within the three steps, so
        // the particle counts below follow a single particle.
        e.m_EmitRate = 1.0f;
        e.m_ParticleLifeTime = 0.05f;
    });
    PlacingController controller;
    g_ParticleSimulationSystem->CreateSimulation(ref, &controller);
    ParticleSimulation* simulation = controller.m_pParticleSimulation;
    ASSERT_NE(simulation, nullptr);
    // The definition is fetched from the reference because the simulation pointer must not be
    // followed once the third step has ended the simulation.
    ParticleSimulationDefinition* definition = ref.GetDefinition();
    EXPECT_EQ(definition->GetNumRunningSimulations(), 1);
    Step();
    // Aged exactly its life time: it survives this update.
    EXPECT_EQ(simulation->GetParticleCount(), 1);
    Step();
    EXPECT_EQ(simulation->GetParticleCount(), 0);
    // The particle is gone at age 0.10 > 0.05, but the simulation, also aged 0.10, has only
    // reached its total of 0.1 and not passed it.
    EXPECT_EQ(g_ParticleSimulationSystem->GetNumActiveSimulations(), 1);
    Step();  // age 0.15 > 0.1: ended, and the controller learns of it
    EXPECT_EQ(controller.m_pParticleSimulation, nullptr);
    EXPECT_EQ(g_ParticleSimulationSystem->GetNumActiveSimulations(), 0);
    EXPECT_EQ(definition->GetNumRunningSimulations(), 0);
    // The peak is a high-water mark: it stays at 1 although the running count is back to 0.
    EXPECT_EQ(definition->GetPeakInstanceCount(), 1);
    EXPECT_EQ(g_ParticleSimulationSystem->GetParticlesInUse(), 0U);

    // A controller may end its simulation itself.
    auto open = Emitting("Endless", 1.0f);
    PlacingController finishing;
    g_ParticleSimulationSystem->CreateSimulation(open, &finishing);
    finishing.finish = true;
    Step();
    EXPECT_EQ(finishing.m_pParticleSimulation, nullptr);
}

TEST_F(ParticleSimulationSystemTest, AFullParticlePoolSpawnsNothingAndCountsNothing) {
    // A step asks for about 1000000 * 0.05 = 50000 particles, far more than the 7200 in the pool.
    auto flood = Emitting("Flood", 1.0e6f);
    PlacingController first;
    g_ParticleSimulationSystem->CreateSimulation(flood, &first);
    Step();
    EXPECT_EQ(g_ParticleSimulationSystem->GetParticlesInUse(), 7200U);
    EXPECT_EQ(first.m_pParticleSimulation->m_EmitterParticles[0].m_NumEmitted, 7200);

    auto small = Emitting("Small", 60.0f);
    PlacingController second;
    g_ParticleSimulationSystem->CreateSimulation(small, &second);
    Step();
    // At 60 per second this emitter is due about three particles in the step. None can be had, and
    // the total stays at 0 because it counts particles really spawned, not those that were due.
    EXPECT_EQ(second.m_pParticleSimulation->m_EmitterParticles[0].m_NumEmitted, 0);
}

// A controller that, inside the update, tries to change the list being walked.
class MeddlingController : public PlacingController {
public:
    bool GetBasis(GalaxyBasis& basis) override {
        // With no target set this behaves like a plain PlacingController, so the test can link
        // both controllers first and switch the meddling on afterwards.
        if (other != nullptr) {
            g_ParticleSimulationSystem->ReleaseSimulation(other);
            g_ParticleSimulationSystem->CreateSimulation(*reference, &spare);
        }
        return PlacingController::GetBasis(basis);
    }
    ParticleSimulationController* other = nullptr;
    const ParticleSimulationDefinitionRef* reference = nullptr;
    PlacingController spare;
};

TEST_F(ParticleSimulationSystemTest, ChangesFromInsideTheUpdateAreRefused) {
    auto ref = Emitting("Busy", 10.0f);
    PlacingController victim;
    MeddlingController meddler;
    g_ParticleSimulationSystem->CreateSimulation(ref, &victim);
    g_ParticleSimulationSystem->CreateSimulation(ref, &meddler);
    meddler.other = &victim;
    meddler.reference = &ref;
    ReportRecorder reports;
    Step();
    // The two guards spell their condition differently, with and without a space, so each can be
    // counted on its own. One report of each means that both the release and the creation were
    // refused.
    EXPECT_EQ(reports.CountAsserts(u"! m_IsUpdating"), 1);
    EXPECT_EQ(reports.CountAsserts(u"!m_IsUpdating"), 1);
    EXPECT_NE(victim.m_pParticleSimulation, nullptr);
    EXPECT_EQ(meddler.spare.m_pParticleSimulation, nullptr);
    EXPECT_EQ(g_ParticleSimulationSystem->GetNumActiveSimulations(), 2);
    // Disarms the meddler, so a later GetBasis call no longer reaches for the victim or the
    // reference, which are locals of this test.
    meddler.other = nullptr;
}

// A controller that forgets to release its simulation.
class ForgetfulController : public ParticleSimulationController {
public:
    bool GetBasis(GalaxyBasis&) override { return true; }
    Entity* GetStar() override { return nullptr; }
};

TEST_F(ParticleSimulationSystemTest, AControllerGoingWhileLinkedTakesItsSimulation) {
    auto ref = Emitting("Orphan", 10.0f);
    auto controller = std::make_unique<ForgetfulController>();
    g_ParticleSimulationSystem->CreateSimulation(ref, controller.get());
    ASSERT_EQ(g_ParticleSimulationSystem->GetNumActiveSimulations(), 1);
    // The recorder is set up before the controller is destroyed, because the assert is raised
    // during the destruction.
    ReportRecorder reports;
    controller.reset();
    EXPECT_EQ(reports.CountAsserts(u"m_pParticleSimulation == NULL"), 1);
    EXPECT_EQ(g_ParticleSimulationSystem->GetNumActiveSimulations(), 0);
    // Updates once more with the controller already freed. A simulation left in the list would
    // call into the dead object here.
    Step();
}

TEST_F(ParticleSimulationSystemTest, ReleasingAndRefusingLeaveControllersConsistent) {
    auto ref = Emitting("Pair", 10.0f);
    PlacingController a, b;
    g_ParticleSimulationSystem->CreateSimulation(ref, &a);
    g_ParticleSimulationSystem->CreateSimulation(ref, &b);
    Step();
    g_ParticleSimulationSystem->ReleaseSimulation(&a);
    EXPECT_EQ(a.m_pParticleSimulation, nullptr);
    ASSERT_EQ(g_ParticleSimulationSystem->GetNumActiveSimulations(), 1);
    // The list closes up after a release, so the remaining simulation is found at index 0.
    EXPECT_EQ(g_ParticleSimulationSystem->GetActiveSimulation(0), b.m_pParticleSimulation);
    g_ParticleSimulationSystem->ReleaseSimulation(&a);  // drives nothing: nothing happens

    // An unresolved reference creates nothing; so does a system without pools.
    PlacingController c;
    {
        ReportRecorder reports;
        g_ParticleSimulationSystem->CreateSimulation(ParticleSimulationDefinitionRef(), &c);
        EXPECT_TRUE(reports.IsEmpty());
    }
    EXPECT_EQ(c.m_pParticleSimulation, nullptr);
    g_ParticleSimulationSystem->Shutdown();
    // Shutting down also unlinks controllers whose simulations were still running, so b is not
    // left with a pointer into a released pool.
    EXPECT_EQ(b.m_pParticleSimulation, nullptr);
    g_ParticleSimulationSystem->CreateSimulation(ref, &c);
    EXPECT_EQ(c.m_pParticleSimulation, nullptr);
}

}  // namespace
}  // namespace Zorv

namespace Zorv {
namespace {

TEST_F(ParticleSimulationSystemTest, EmitIntervalsAlternateRunningAndWaiting) {
    auto ref = Define("Pulse", [](ParticleSimulationDefinition& d, ParticleEmitter& e) {
        d.SetHasInfiniteLifeTime(true);
        e.m_EmitRate = 20.0f;
        e.m_ParticleLifeTime = 100.0f;
        e.m_HasEmitIntervals = true;
        e.m_EmitIntervalRunDuration = 0.1f;
        e.m_EmitIntervalWaitDuration = 0.1f;
    });
    Testing::PlacingController controller;
    g_ParticleSimulationSystem->CreateSimulation(ref, &controller);
    std::vector<int> emitting;
    for (int i = 0; i < 8; ++i) {
        Step();
        emitting.push_back(controller.m_pParticleSimulation->m_EmitterParticles[0].m_IsEmitting ? 1 : 0);
    }
    // Each phase ends on the first update after its duration is exceeded.
    // The timer runs only once the simulation is older than the start time.
    EXPECT_EQ(emitting, (std::vector<int>{1, 1, 1, 0, 0, 0, 1, 1}));
}

}  // namespace
}  // namespace Zorv
