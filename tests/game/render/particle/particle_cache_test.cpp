// The definition cache and the references that resolve through it: one load per name,
// exact names, missing, unreadable and unsafe names, reloads and the cache's limit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/render/particle/particle_changed_callback.h"
#include "particle_runtime_fixture.h"

namespace Zorv {
namespace {

using Testing::ParticleRuntimeTest;
using Testing::ReportRecorder;

// Adds nothing to ParticleRuntimeTest, which supplies Define and the files; it only gives these
// tests a suite name of their own.
class ParticleCacheTest : public ParticleRuntimeTest {};

TEST_F(ParticleCacheTest, ANameIsReadOnceAndSharedByItsReferences) {
    // Define writes Particle/Spark.particle after the callback has edited the definition and its
    // emitter. It also returns a reference, which other tests keep.
    Define("Spark", [](ParticleSimulationDefinition& d, ParticleEmitter&) { d.SetTotalLifeTime(4.0f); });
    // Created after Define, so only reports from the lookups are counted.
    ReportRecorder reports;
    ParticleSimulationDefinitionRef first(u"Spark");
    ParticleSimulationDefinitionRef second(u"Spark");
    ParticleSimulationDefinition* a = first.GetDefinition();
    ASSERT_NE(a, nullptr);
    // The file is gone now: a second read would fail, so sharing shows it was read once.
    std::filesystem::remove(files.folder.Path() / "Particle" / "Spark.particle");
    // The second reference has not been resolved before this point, so its answer must come from
    // the cache.
    EXPECT_EQ(second.GetDefinition(), a);
    EXPECT_EQ(first.GetDefinition(), a);
    EXPECT_EQ(g_ParticleSimulationDefinitionSystem->GetNumDefinitions(), 1);
    EXPECT_FLOAT_EQ(a->GetTotalLifeTime(), 4.0f);
    EXPECT_STREQ(reinterpret_cast<const char*>(std::u16string(a->GetName()).c_str()),
                 reinterpret_cast<const char*>(u"Spark"));
    EXPECT_TRUE(reports.IsEmpty());
}

TEST_F(ParticleCacheTest, NamesDifferingInCaseAreTwoEntries) {
    Define("Glow", [](ParticleSimulationDefinition&, ParticleEmitter&) {});
    // Where the file system ignores case, both calls write the same file. The test therefore
    // compares the two objects and not their contents.
    Define("glow", [](ParticleSimulationDefinition&, ParticleEmitter&) {});
    ReportRecorder reports;
    // The reference is a temporary, but the definition belongs to the system and outlives it.
    ParticleSimulationDefinition* upper = ParticleSimulationDefinitionRef(u"Glow").GetDefinition();
    ParticleSimulationDefinition* lower = ParticleSimulationDefinitionRef(u"glow").GetDefinition();
    ASSERT_NE(upper, nullptr);
    ASSERT_NE(lower, nullptr);
    EXPECT_NE(upper, lower);
    EXPECT_EQ(g_ParticleSimulationDefinitionSystem->GetNumDefinitions(), 2);
    EXPECT_TRUE(reports.IsEmpty());
}

TEST_F(ParticleCacheTest, EmptyAndMissingNamesGiveNoneAndCacheNothing) {
    ReportRecorder reports;
    // A reference without a name is a valid way to say none and is not reported, unlike a name
    // whose file is missing.
    EXPECT_EQ(ParticleSimulationDefinitionRef().GetDefinition(), nullptr);
    EXPECT_TRUE(reports.IsEmpty());

    ParticleSimulationDefinitionRef missing(u"Nowhere");
    EXPECT_EQ(missing.GetDefinition(), nullptr);
    EXPECT_EQ(missing.GetDefinition(), nullptr);
    EXPECT_EQ(g_ParticleSimulationDefinitionSystem->GetNumDefinitions(), 0);
    // Reported once for the name, however often it is looked up.
    const auto errors = reports.Errors();
    ASSERT_EQ(errors.size(), 1U);
    // rfind with position 0 tests whether the message starts with this text; what follows depends
    // on the folder of the run.
    EXPECT_EQ(errors[0].rfind(u"Failed to find data file 'Nowhere.particle'. (SubPath = ", 0), 0U);

    // A file written later is found by the next call.
    Define("Nowhere", [](ParticleSimulationDefinition&, ParticleEmitter&) {});
    // The same reference succeeds now, so neither it nor the system may remember the earlier
    // failure as an answer.
    EXPECT_NE(missing.GetDefinition(), nullptr);
}

TEST_F(ParticleCacheTest, NamesThatCouldLeaveTheParticleFolderGiveNone) {
    // A file outside the particle folder that each unsafe name would reach.
    Define("Inside", [](ParticleSimulationDefinition&, ParticleEmitter&) {});
    // The copied bytes are a valid definition, so the refusal comes from the name and not from the
    // contents.
    files.folder.WriteBytes("Outside.particle", files.folder.ReadBytes("Particle/Inside.particle"));
    const char16_t* names[] = {u"../Outside", u"..\\Outside", u"Sub/Inside", u"C:Outside", u"..", u"."};
    for (const char16_t* name : names) {
        // A new recorder for each name, so that each one must bring its own single error.
        ReportRecorder reports;
        EXPECT_EQ(ParticleSimulationDefinitionRef(name).GetDefinition(), nullptr);
        EXPECT_EQ(reports.Errors().size(), 1U);
    }
    EXPECT_EQ(g_ParticleSimulationDefinitionSystem->GetNumDefinitions(), 0);
}

TEST_F(ParticleCacheTest, AFileFoundButUnreadableIsNotCached) {
    files.folder.WriteBytes("Particle/Broken.particle", "not an archive at all");
    ReportRecorder reports;
    EXPECT_EQ(ParticleSimulationDefinitionRef(u"Broken").GetDefinition(), nullptr);
    EXPECT_EQ(g_ParticleSimulationDefinitionSystem->GetNumDefinitions(), 0);
    // The file is found but cannot be parsed. The test asks only that something is reported, not
    // which message.
    EXPECT_FALSE(reports.IsEmpty());
}

TEST_F(ParticleCacheTest, ShutdownForgetsAndAReloadKeepsTheObject) {
    auto ref = Define("Flash", [](ParticleSimulationDefinition& d, ParticleEmitter&) { d.SetTotalLifeTime(1.0f); });
    ParticleSimulationDefinition* before = ref.GetDefinition();
    ASSERT_NE(before, nullptr);
    // The reload further down must keep the object, while Shutdown moves this number on by one.
    const int generation = g_ParticleSimulationDefinitionSystem->GetGeneration();

    // A changed file read again in place: the same object with the new content.
    Define("Flash", [](ParticleSimulationDefinition& d, ParticleEmitter& e) {
        d.SetTotalLifeTime(7.0f);
        e.m_EmitRate = 3.0f;
    });
    // A copy of the path, so the argument does not point into the object that the reload rewrites.
    const std::u16string path(before->GetFilePath());
    EXPECT_TRUE(g_ParticleSimulationDefinitionSystem->ReloadDefinitionFile(path.c_str()));
    EXPECT_EQ(ref.GetDefinition(), before);
    EXPECT_FLOAT_EQ(before->GetTotalLifeTime(), 7.0f);
    // The emitters are replaced: if the reload added to the old ones, there would be two.
    ASSERT_EQ(before->GetNumEmitters(), 1);
    EXPECT_FLOAT_EQ(before->GetEmitter(0)->m_EmitRate, 3.0f);
    // A path that belongs to no cached definition is refused.
    EXPECT_FALSE(g_ParticleSimulationDefinitionSystem->ReloadDefinitionFile(u"elsewhere.particle"));

    // From here on the old pointer must not be used. The raised generation tells references that
    // what they resolved earlier is stale.
    g_ParticleSimulationDefinitionSystem->Shutdown();
    EXPECT_EQ(g_ParticleSimulationDefinitionSystem->GetGeneration(), generation + 1);
    EXPECT_EQ(g_ParticleSimulationDefinitionSystem->GetNumDefinitions(), 0);
    g_ParticleSimulationDefinitionSystem->Setup();
    // The same reference loads the file again after Setup and gets the contents written last, 7
    // and not 1.
    ParticleSimulationDefinition* after = ref.GetDefinition();
    ASSERT_NE(after, nullptr);
    EXPECT_FLOAT_EQ(after->GetTotalLifeTime(), 7.0f);
}

TEST_F(ParticleCacheTest, ANameReadAgainInPlaceResolvesToItsNewDefinition) {
    Define("One", [](ParticleSimulationDefinition&, ParticleEmitter&) {});
    Define("Two", [](ParticleSimulationDefinition&, ParticleEmitter&) {});
    ParticleSimulationDefinitionRef ref(u"One");
    ParticleSimulationDefinition* one = ref.GetDefinition();
    // The reference has already resolved One, so SetName must drop that result; otherwise the next
    // call would still return the old definition.
    ref.SetName(u"Two");
    ParticleSimulationDefinition* two = ref.GetDefinition();
    ASSERT_NE(two, nullptr);
    EXPECT_NE(one, two);
    EXPECT_EQ(std::u16string(two->GetName()), u"Two");
}

TEST_F(ParticleCacheTest, TheSevenHundredAndFirstDefinitionIsRefusedWithAReport) {
    Define("Base", [](ParticleSimulationDefinition&, ParticleEmitter&) {});
    // All the files share one valid content, because the cache counts names and not contents.
    const std::string bytes = files.folder.ReadBytes("Particle/Base.particle");
    for (int i = 0; i < ParticleSimulationDefinitionSystem::kMaxDefinitions; ++i) {
        files.folder.WriteBytes("Particle/D" + std::to_string(i) + ".particle", bytes);
    }
    for (int i = 0; i < ParticleSimulationDefinitionSystem::kMaxDefinitions; ++i) {
        const std::u16string name = StringConvert::FromUtf8("D" + std::to_string(i));
        // ASSERT stops at the first failure, since the limit check below means nothing unless the
        // cache is full.
        ASSERT_NE(ParticleSimulationDefinitionRef(name.c_str()).GetDefinition(), nullptr) << i;
    }
    ReportRecorder reports;
    // Base has a valid file but has not been looked up yet, so it takes no slot, and only the
    // limit can refuse it.
    EXPECT_EQ(ParticleSimulationDefinitionRef(u"Base").GetDefinition(), nullptr);
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
    EXPECT_EQ(g_ParticleSimulationDefinitionSystem->GetNumDefinitions(), 700);
    // What is cached still resolves.
    EXPECT_NE(ParticleSimulationDefinitionRef(u"D0").GetDefinition(), nullptr);
}

}  // namespace
}  // namespace Zorv

namespace Zorv {
namespace {

// The sink is a plain function pointer that receives nothing but the text, so the messages have to
// be collected in a global. It outlives a single test and is cleared before use.
std::vector<std::u16string> g_ReloadMessages;
void CaptureReloadMessage(const Char* text) { g_ReloadMessages.push_back(text); }

TEST_F(ParticleCacheTest, AChangedFileIsReloadedWithNothingRunningOnIt) {
    // With an infinite lifetime the simulation cannot run out by itself, so its end below is the
    // work of the reload.
    auto ref = Define("Changing", [](ParticleSimulationDefinition& d, ParticleEmitter&) { d.SetHasInfiniteLifeTime(true); });
    WatchedFiles watcher;
    // Has to come before the first GetDefinition: the file is added to the watcher when it is
    // loaded.
    WatchLoadedParticleFiles(&watcher);
    ParticleSimulationDefinition* definition = ref.GetDefinition();
    ASSERT_NE(definition, nullptr);
    EXPECT_EQ(watcher.GetFileCount(), 1);
    // The watcher is a local object, so it is detached before it goes out of scope.
    WatchLoadedParticleFiles(nullptr);

    Testing::PlacingController controller;
    g_ParticleSimulationSystem->CreateSimulation(ref, &controller);
    ASSERT_NE(controller.m_pParticleSimulation, nullptr);
    Define("Changing", [](ParticleSimulationDefinition& d, ParticleEmitter& e) {
        d.SetHasInfiniteLifeTime(true);
        e.m_EmitRate = 9.0f;
    });
    g_ReloadMessages.clear();
    SetParticleReloadMessageSink(&CaptureReloadMessage);
    const std::u16string path(definition->GetFilePath());
    EXPECT_TRUE(ReloadChangedParticleFile(path.c_str()));
    SetParticleReloadMessageSink(nullptr);
    // The reload has ended the running simulation and cleared the controller's link, so nothing
    // goes on using emitters that were replaced.
    EXPECT_EQ(controller.m_pParticleSimulation, nullptr);
    EXPECT_EQ(g_ParticleSimulationSystem->GetParticleCapacity(), 7200U);
    EXPECT_EQ(ref.GetDefinition(), definition);
    EXPECT_FLOAT_EQ(definition->GetEmitter(0)->m_EmitRate, 9.0f);
    // Exactly one message is expected, ending in the path that was passed in.
    EXPECT_EQ(g_ReloadMessages, (std::vector<std::u16string>{u"Effect Reloaded: " + path}));
}

}  // namespace
}  // namespace Zorv
