/*
 * Checks that the sample cannon shell survives a round trip and that its sections load with the
 * expected values.
 */
#include "game/entity/types/ships/cannon_shell_def.h"

#include <gtest/gtest.h>

#include "game/entity/types/definition_test_util.h"

namespace Zorv::Testing {
namespace {

using namespace DefinitionTests;

TEST(CannonShellDef, SampleRoundTrips) { ExpectSampleRoundTrips("CannonShell"); }

TEST(CannonShellDef, SampleReadsEverySection) {
    TempFolder folder;
    auto def = LoadDefinitionAs<CannonShellDef>(folder, "CannonShell.entity", ReadWholeFile(SamplePath("CannonShell")));
    // Stops the test on a failed load, before the pointer is followed.
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->maxSpeed, 4000.0f);
    EXPECT_EQ(def->buffToApplyOnImpact, EntityDefName(u"BuffShellImpact"));
    EXPECT_EQ(def->planetImpactSounds.Size(), 2);
    EXPECT_FALSE(def->renderMesh);
    EXPECT_EQ(def->userInterface.minZoomDistanceMult, 4.5f);
    EXPECT_EQ(Str(def->hud.hudIcon.GetName()), u"ShellHudIcon");
    // A fresh definition, with no file read, already holds 4.5.
    EXPECT_EQ(CannonShellDef().userInterface.minZoomDistanceMult, 4.5f);
}

}  // namespace
}  // namespace Zorv::Testing
