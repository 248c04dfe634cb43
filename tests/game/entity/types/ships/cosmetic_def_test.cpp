/*
 * Loads cosmetic definitions from the current sample and from an unversioned file, then writes
 * them back out to check which keys are read, which are left out and that both inputs end in the
 * same current text.
 */
#include "game/entity/types/ships/cosmetic_def.h"

#include <gtest/gtest.h>

#include "game/entity/types/definition_test_util.h"

namespace Zorv::Testing {
namespace {

using namespace DefinitionTests;

TEST(CosmeticDef, SampleRoundTrips) { ExpectSampleRoundTrips("Cosmetic"); }

// Checks the written text rather than the loaded object, since a key the class wrongly inherited
// would show up there even if the sample never had it.
TEST(CosmeticDef, HasNoBombingOrSquadKeys) {
    TempFolder folder;
    const std::string sample = ReadWholeFile(SamplePath("Cosmetic"));
    auto def = LoadDefinitionAs<CosmeticDef>(folder, "Cosmetic.entity", sample);
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->GetTitanSection().upgradeTypes.size(), 3u);
    EXPECT_FALSE(def->hyperspace.useCustomHyperspaceEffects);
    const std::string written = WriteDefinitionText(folder, *def);
    EXPECT_FALSE(HasKey(written, "canBomb"));
    EXPECT_FALSE(HasKey(written, "squadTypeEntityDef:0"));
    EXPECT_FALSE(HasKey(written, "squadAntiMatterCost:3"));
    // The titan section stands right after the fleet-member section.
    EXPECT_EQ(written.find("mainViewIcon"), written.find("autoJoinFleetDefault FALSE\n") + 27);
}

// An older file must fill the same fields as the current form, so the old charge sound key has to
// land in the nested hyperspace effects.
TEST(CosmeticDef, UnversionedFilesReadTheOldSoundKeys) {
    TempFolder folder;
    auto def = LoadDefinitionAs<CosmeticDef>(folder, "CosmeticUnversioned.entity",
                                             ReadWholeFile(FixturePath("CosmeticUnversioned")));
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(Str(def->hyperspace.effects.chargeUpEffectSoundID.GetName()), u"CosmeticOldCharge");
    EXPECT_EQ(Str(def->engineSoundID.GetName()), u"CosmeticEngine");
    EXPECT_EQ(def->formationMember.formationRank, 2);
    // Written in the current form, it is the current sample.
    EXPECT_EQ(TextHeader() + WriteDefinitionText(folder, *def), ReadWholeFile(SamplePath("Cosmetic")));
}

}  // namespace
}  // namespace Zorv::Testing
