/*
 * Checks that reading a unit's sound definition logs each sound name missing from the sound data
 * and still keeps it, while writing logs nothing. The fixture writes a small text definition to a
 * folder and reads it back through an archive. The sound pool has to be loaded before the
 * definition is read, since names are looked up during the read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sound/sound_fixture.h"
#include "game/entity/interfaces/presentation_definitions.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;

class UnitSoundDefinitionTest : public Testing::SoundTest {
protected:
    // The unit-sound keys with two attack sounds and one selection sound.
    void WriteDefinition(const std::string& name) {
        // Each count must match the number of SoundID lines after it; a count of 0 has none.
        folder.WriteBytes(name,
                          "TXT2\n"
                          "NumSoundsFor:ONATTACKORDERISSUED 2\nSoundID \"ATTACK_KNOWN\"\nSoundID \"ATTACK_UNKNOWN\"\n"
                          "NumSoundsFor:ONCREATION 0\nNumSoundsFor:ONGENERALORDERISSUED 0\n"
                          "NumSoundsFor:ONSELECTED 1\nSoundID \"SELECT_UNKNOWN\"\nNumSoundsFor:ONSTARTPHASEJUMP 0\n");
    }
    IUnitSoundDefinition Read(const std::string& name) {
        IUnitSoundDefinition definition;
        EXPECT_TRUE(Testing::ReadArchiveFile(folder.Wide(name), [&](Archive& a) { definition.ReadContents(a); }));
        return definition;
    }
};

// A sound the sound system does not know is logged while the definition is read, and kept.
TEST_F(UnitSoundDefinitionTest, UnknownSoundsAreLoggedAndKept) {
    // Only one of the three names in the definition gets sound data, so two are left to be logged.
    WriteEffects({Testing::Effect(u"ATTACK_KNOWN")});
    Pool().Load();
    WriteDefinition("Unit.entity");
    // Created after the pool is loaded, so only reports from reading the definition are compared.
    ReportRecorder reports;
    const IUnitSoundDefinition definition = Read("Unit.entity");
    // The logs come in file order: the attack sound first, then the selection sound.
    EXPECT_EQ(reports.Logs(), (std::vector<std::u16string>{u"SoundData does not exists for: ATTACK_UNKNOWN\n",
                                                          u"SoundData does not exists for: SELECT_UNKNOWN\n"}));
    EXPECT_TRUE(reports.Asserts().empty());
    ASSERT_EQ(definition.sounds[UnitSoundType::ONATTACKORDERISSUED].size(), 2u);
    // Index 1 is the unknown sound, so it keeps both its name and its place after the known one.
    EXPECT_EQ(std::u16string(definition.sounds[UnitSoundType::ONATTACKORDERISSUED][1].GetName()), u"ATTACK_UNKNOWN");
    ASSERT_EQ(definition.sounds[UnitSoundType::ONSELECTED].size(), 1u);

    // Writing checks nothing.
    reports.Clear();
    IUnitSoundDefinition copy = definition;
    ASSERT_TRUE(Testing::WriteArchiveFile(folder.Wide("Out.entity"), ArchiveType::Text,
                                          [&](Archive& a) { copy.WriteContents(a); }));
    EXPECT_TRUE(reports.IsEmpty());
}

// Without sound data (as in the converter) every sound is unknown.
TEST_F(UnitSoundDefinitionTest, WithoutSoundDataEverySoundIsLogged) {
    WriteDefinition("Unit.entity");
    ReportRecorder reports;
    Read("Unit.entity");
    // Two attack sounds and one selection sound make 3 logs, with ATTACK_KNOWN now among them.
    EXPECT_EQ(reports.Logs().size(), 3u);
}

}  // namespace
}  // namespace Zorv
