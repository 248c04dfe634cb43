// The particle simulation definition and its file: the default form, refused entry types,
// tables that keep what fits, media names and paths.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "game/render/particle/particle_affector_kinds.h"
#include "game/render/particle/particle_emitter_kinds.h"
#include "particle_fixture.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::DefinitionFiles;
using Testing::ReportRecorder;

std::string Repeat(const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += text;
    return all;
}

// Cuts a written definition's text into the part before its emitter entries, one emitter
// entry, the affector entries with what follows, so that tests can assemble files with more
// entries than a definition can hold.
struct DefinitionText {
    // The text needs at least one emitter and an affector count. Each search starts at the
    // previous hit, and a missing emitter entry makes substr throw. With several emitters in the
    // text, the one entry would contain them all.
    explicit DefinitionText(const std::string& text) {
        const size_t emitters = text.find("\tNumEmitters ");
        const size_t firstEmitter = text.find("\tEmitterType ", emitters);
        const size_t affectors = text.find("\tNumAffectors ", firstEmitter);
        head = text.substr(0, emitters);
        emitter = text.substr(firstEmitter, affectors - firstEmitter);
        // The count line is left out, so that a test can put its own number in front of the
        // entries.
        tail = text.substr(text.find('\n', affectors) + 1);
    }
    std::string WithEmitters(int count, const std::string& affectors) const {
        return head + "\tNumEmitters " + std::to_string(count) + "\n" + Repeat(emitter, count) + affectors + tail;
    }
    std::string head, emitter, tail;
};

class ParticleDefinitionTest : public testing::Test {
protected:
    DefinitionFiles files;
};

// The whole text is compared, so a change in field order, indentation or number of decimals shows
// here.
TEST_F(ParticleDefinitionTest, DefaultDefinitionWritesTheEmptyForm) {
    ParticleSimulationDefinition definition;
    EXPECT_EQ(files.WriteText(definition),
              "ParticleSimulation\n"
              "\tHasInfiniteLifeTime FALSE\n"
              "\tTotalLifeTime 10.000000\n"
              "\tNumEmitters 0\n"
              "\tNumAffectors 0\n"
              "\tlength 0.000000\n");
}

// An affector without a name or emitters has to write an empty string and a zero count, not leave
// the fields out, and both have to survive reading.
TEST_F(ParticleDefinitionTest, NewAffectorWritesNoNameAndNoEmittersAndReadsBack) {
    ParticleSimulationDefinition definition;
    definition.CreateAffector(ParticleAffector::Type::Drag);
    const std::string text = files.WriteText(definition);
    EXPECT_NE(text.find("\t\tName \"\"\n"), std::string::npos);
    // Searching for both lines together shows that no name line follows a count of zero.
    EXPECT_NE(text.find("\t\tnumAttachedEmitters 0\n\t\tDragCoefficient 1.000000\n"), std::string::npos) << text;
    ParticleSimulationDefinition back;
    ASSERT_TRUE(files.ReadText(back, text));
    ASSERT_EQ(back.GetNumAffectors(), 1);
    EXPECT_EQ(std::u16string(back.GetAffector(0)->GetName()), u"");
    // Writing again and comparing the text covers the fields that have no check of their own.
    EXPECT_EQ(files.WriteText(back), text);
}

// Writes, reads and writes again in text and binary form. The second output has to equal the
// first, so a field that is written but not read back shows up unless it holds its default.
TEST_F(ParticleDefinitionTest, EveryKindReadsWhatItWrites) {
    ParticleSimulationDefinition definition;
    definition.SetTotalLifeTime(3.5f);
    definition.SetLength(1.25f);
    // The three types that can be built have the values 0 to 2; a mesh surface emitter cannot be
    // created and is left out.
    for (int type = 0; type < 3; ++type) {
        ParticleEmitter* emitter = definition.CreateEmitter(static_cast<ParticleEmitter::Type::Enum>(type));
        // Rates of 2, 3 and 4 tell the entries apart, so a swapped order would show.
        emitter->m_EmitRate = 2.0f + static_cast<float>(type);
        emitter->m_PipelineEffectID = 10;
    }
    // The loop needs the affector types to run without gaps from 0 to SizeOscillator, which is
    // also why the expected count is that value plus one.
    for (int type = 0; type <= ParticleAffector::Type::SizeOscillator; ++type) {
        ParticleAffector* affector = definition.CreateAffector(static_cast<ParticleAffector::Type::Enum>(type));
        // Attachment goes by name. "Ring" is the default name of the emitter at index 2, so after
        // reading the affector belongs to that one and not to index 0.
        affector->AddAttachedEmitter(u"Ring");
        affector->m_StartTime = 0.5f;
    }
    for (const bool binary : {false, true}) {
        const std::string written = binary ? files.WriteBinary(definition) : files.WriteText(definition);
        ParticleSimulationDefinition back;
        ASSERT_TRUE(binary ? files.Read(back, written) : files.ReadText(back, written)) << binary;
        ASSERT_EQ(back.GetNumEmitters(), 3);
        ASSERT_EQ(back.GetNumAffectors(), ParticleAffector::Type::SizeOscillator + 1);
        EXPECT_EQ(back.GetEmitter(2)->GetType(), ParticleEmitter::Type::Ring);
        EXPECT_TRUE(back.GetAffector(4)->IsAttachedToEmitter(2));
        EXPECT_FALSE(back.GetAffector(4)->IsAttachedToEmitter(0));
        EXPECT_EQ(binary ? files.WriteBinary(back) : files.WriteText(back), written) << binary;
    }
}

// An entry whose type cannot be built fails the whole file. That holds for a name in the wrong
// case, since matching is case-sensitive, and for names that are known but have no class to build.
TEST_F(ParticleDefinitionTest, EntriesWithoutAKindRefuseTheFile) {
    ParticleSimulationDefinition model;
    model.CreateEmitter(ParticleEmitter::Type::Point);
    model.CreateAffector(ParticleAffector::Type::Fade);
    const std::string text = files.WriteText(model);
    const std::string binary = files.WriteBinary(model);
    struct Case {
        std::string from, to;
        const char16_t* report;
    };
    const Case cases[] = {
        {"EmitterType \"Point\"", "EmitterType \"point\"",
         u"The particle emitter type 'point' has no kind that can be built: the file cannot be read.\n"},
        {"EmitterType \"Point\"", "EmitterType \"MeshSurface\"",
         u"The particle emitter type 'MeshSurface' has no kind that can be built: the file cannot be read.\n"},
        {"AffectorType \"Fade\"", "AffectorType \"Exposed_By_Controller\"",
         u"The particle affector type 'Exposed_By_Controller' has no kind that can be built: the file cannot be "
         u"read.\n"},
        {"AffectorType \"Fade\"", "AffectorType \"Invalid\"",
         u"The particle affector type 'Invalid' has no kind that can be built: the file cannot be read.\n"},
    };
    for (const Case& c : cases) {
        std::string changed = text;
        // Were the text to be replaced missing, replace would throw, so a case cannot pass on an
        // unchanged file.
        changed.replace(changed.find(c.from), c.from.size(), c.to);
        // A new recorder for each case keeps the reports of earlier cases out of the count.
        ReportRecorder reports;
        ParticleSimulationDefinition definition;
        EXPECT_FALSE(files.ReadText(definition, changed)) << c.to;
        EXPECT_EQ(reports.Count(ReportRecorder::Kind::Error, c.report), 1) << c.to;
    }

    // In binary form the type name is the only guide to what follows.
    std::string changed = binary;
    // Five UTF-16 characters make ten bytes. The length has to be given, because a string built
    // from the literal alone would end at its first zero byte. The replacement is as long, so the
    // bytes that follow keep their places.
    const std::string point("P\0o\0i\0n\0t\0", 10);
    changed.replace(changed.find(point), point.size(), std::string("R\0i\0n\0t\0t\0", 10));
    ReportRecorder reports;
    ParticleSimulationDefinition definition;
    EXPECT_FALSE(files.Read(definition, changed));
    // The refused emitter leaves no entry, and reading stops there: the affector behind it in the
    // file is not built either.
    EXPECT_EQ(definition.GetNumEmitters(), 0);
    EXPECT_EQ(definition.GetNumAffectors(), 0);
}

// Entries and names beyond a table's limit are dropped, but they still have to be read through, or
// the fields after them would be read from the wrong place.
TEST_F(ParticleDefinitionTest, TablesKeepWhatFitsAndStayInStep) {
    ParticleSimulationDefinition model;
    model.CreateEmitter(ParticleEmitter::Type::Ring);
    model.CreateAffector(ParticleAffector::Type::Drag)->AddAttachedEmitter(u"Ring");
    // Length is the last field of the file, and 4.5 differs from its default of 0, so finding it
    // again shows that reading stayed in step.
    model.SetLength(4.5f);
    const DefinitionText parts(files.WriteText(model));
    const std::string affectorText = parts.tail.substr(0, parts.tail.find("\tlength "));
    const std::string end = "\tlength 4.500000\n";

    ReportRecorder reports;
    ParticleSimulationDefinition definition;
    // Both tables get one entry too many: 33 emitters for 32 places and 31 affectors for 30.
    std::string text = parts.head + "\tNumEmitters 33\n" + Repeat(parts.emitter, 33) + "\tNumAffectors 31\n" +
                       Repeat(affectorText, 31) + end;
    ASSERT_TRUE(files.ReadText(definition, text));
    EXPECT_EQ(definition.GetNumEmitters(), 32);
    EXPECT_EQ(definition.GetNumAffectors(), 30);
    EXPECT_EQ(definition.GetLength(), 4.5f);
    // These are the last entries kept in both tables. All the emitters are called "Ring", so
    // attachment by name has to reach beyond the first match.
    EXPECT_TRUE(definition.GetAffector(29)->IsAttachedToEmitter(31));
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Error,
                            u"NumEmitters exceeds the maximum allowed. 33 requested but only 32 allowed. If a larger "
                            u"number is needed bug a programmer!\n"),
              1);
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Error,
                            u"NumAffectors exceeds the maximum allowed. 31 requested but only 30 allowed. If a larger "
                            u"number is needed bug a programmer!\n"),
              1);

    // Three texture names and 34 emitter names: the extra ones are read past and dropped.
    std::string emitter = parts.emitter;
    // This has to match the written form exactly, because it is searched for and replaced as one
    // piece.
    const std::string textures = "\t\tnumTextures 2\n\t\ttextureName \"\"\n\t\ttextureName \"\"\n";
    emitter.replace(emitter.find(textures), textures.size(),
                    "\t\tnumTextures 3\n\t\ttextureName \"a\"\n\t\ttextureName \"b\"\n\t\ttextureName \"c\"\n");
    std::string affector = affectorText;
    const std::string names = "\t\tnumAttachedEmitters 1\n\t\tattachedEmitterName \"Ring\"\n";
    affector.replace(affector.find(names), names.size(),
                     "\t\tnumAttachedEmitters 34\n" + Repeat("\t\tattachedEmitterName \"Ring\"\n", 34));
    // The counts below are then about the second file alone.
    reports.Clear();
    ParticleSimulationDefinition more;
    ASSERT_TRUE(files.ReadText(more, parts.head + "\tNumEmitters 1\n" + emitter + "\tNumAffectors 1\n" + affector + end));
    // The first two names fill the two slots and "c" is dropped; it must not overwrite the second.
    EXPECT_EQ(std::u16string(more.GetEmitter(0)->m_TextureNames[1].CStr()), u"b");
    EXPECT_EQ(more.GetAffector(0)->GetNumAttachedEmitters(), 32);
    EXPECT_EQ(static_cast<ParticleAffector_Drag*>(more.GetAffector(0))->m_DragCoefficient, 1.0f);
    // The length comes after both shortened lists, so neither of them may leave anything unread.
    EXPECT_EQ(more.GetLength(), 4.5f);
    // A wrong number of textures is reported by an assert, while a name list that is too long
    // gives an error message. Neither makes the read fail.
    EXPECT_EQ(reports.CountAsserts(u"elementCount == data->Size()"), 1);
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Error,
                            u"numAttachedEmitters exceeds the maximum allowed. 34 requested but only 32 allowed. If a "
                            u"larger number is needed bug a programmer!\n"),
              1);
}

// Three bad counts are put into a file with one emitter: a negative one, the largest 32-bit value,
// and 2, which is within the table's limit but more than the file holds.
TEST_F(ParticleDefinitionTest, CountsTheFileCannotHoldFailCleanly) {
    ParticleSimulationDefinition model;
    model.CreateEmitter(ParticleEmitter::Type::Point);
    const std::string binary = files.WriteBinary(model);
    // The emitter count follows the header (5 bytes), the version (4), the flag (1) and the
    // life time (4).
    for (const int32_t count : {-1, 0x7FFFFFFF, 2}) {
        std::string changed = binary;
        // Writes the count at offset 5 + 4 + 1 + 4 = 14, lowest byte first, so 2 becomes 02 00 00
        // 00. The cast to unsigned makes the shift of -1 well defined and gives four bytes of FF.
        for (int i = 0; i < 4; ++i) changed[14 + i] = static_cast<char>((static_cast<uint32_t>(count) >> (8 * i)) & 0xFF);
        ReportRecorder reports;
        ParticleSimulationDefinition definition;
        EXPECT_FALSE(files.Read(definition, changed)) << count;
        // With a count of 2 the second entry may already exist when the data runs out, so up to
        // two are accepted; a huge count must not fill the table.
        EXPECT_LE(definition.GetNumEmitters(), 2) << count;
    }
}

// Both kinds of slash count as separators and the last one decides. A path that ends in a
// separator leaves an empty name.
TEST_F(ParticleDefinitionTest, MediaNamesKeepOnlyFileNameAndExtension) {
    struct Case {
        const char16_t* name;
        const char16_t* stripped;
    };
    const Case cases[] = {
        {u"data\\textures\\fx\\spark.dds", u"spark.dds"},
        {u"C:/meshes\\debris/Rock.mesh", u"Rock.mesh"},
        {u"folder\\noextension", u"noextension"},
        {u"folder\\sub/", u""},
        {u"bare.tga", u"bare.tga"},
        {u"", u""},
    };
    ParticleSimulationDefinition definition;
    definition.SetFilePath(u"D:\\data\\particle\\Big.Explosion.particle");
    for (const Case& c : cases) {
        // One emitter is made for each case, in order, so that index i in the check below belongs
        // to cases[i].
        ParticleEmitter* emitter = definition.CreateEmitter(ParticleEmitter::Type::Sphere);
        emitter->m_TextureNames[0] = c.name;
        emitter->m_TextureNames[1] = c.name;
        emitter->m_MeshName = c.name;
        emitter->m_TextureAnimationName = c.name;
        // An emitter's name may look like a path but names no media file, so stripping has to
        // leave it alone.
        emitter->SetName(u"data\\kept");
    }
    definition.StripMediaPaths();
    for (int i = 0; i < definition.GetNumEmitters(); ++i) {
        const ParticleEmitter& emitter = *definition.GetEmitter(i);
        for (const auto* name : {&emitter.m_TextureNames[0], &emitter.m_TextureNames[1], &emitter.m_MeshName,
                                 &emitter.m_TextureAnimationName}) {
            EXPECT_EQ(std::u16string(name->CStr()), cases[i].stripped) << i;
        }
        EXPECT_EQ(std::u16string(emitter.GetName()), u"data\\kept");
    }
    // The definition's name is its file name without the last extension, so the inner dot of
    // "Big.Explosion" stays.
    EXPECT_EQ(std::u16string(definition.GetName()), u"Big.Explosion");
    // Stripping is for the emitters' media names; the definition's own path keeps its folders.
    EXPECT_EQ(std::u16string(definition.GetFilePath()), u"D:\\data\\particle\\Big.Explosion.particle");
}

TEST_F(ParticleDefinitionTest, ColoursOutsideTheirRangeWriteAsBytes) {
    ParticleSimulationDefinition definition;
    ParticleEmitter* emitter = definition.CreateEmitter(ParticleEmitter::Type::Point);
    emitter->m_ParticleStartColor = {std::numeric_limits<float>::quiet_NaN(), 2.0f, -1.0f, 0.5f};
    // The bytes stand in the order alpha, red, green, blue. Alpha 0.5 gives 127.5, rounded to 80
    // in hexadecimal; the undefined red becomes 00, green 2.0 is cut to ff and blue -1.0 to 00.
    EXPECT_NE(files.WriteText(definition).find("\t\tParticleStartColor 8000ff00\n"), std::string::npos);
}

// Clear empties the two tables and leaves the rest. The values set here differ from the defaults
// of 10 seconds, FALSE and 0, so a reset to those would show.
TEST_F(ParticleDefinitionTest, ClearKeepsTheDefinitionsOwnValues) {
    ParticleSimulationDefinition definition;
    definition.SetFilePath(u"fx/Smoke.particle");
    definition.SetTotalLifeTime(2.0f);
    definition.SetHasInfiniteLifeTime(true);
    definition.SetLength(7.0f);
    definition.CreateEmitter(ParticleEmitter::Type::Point);
    definition.CreateAffector(ParticleAffector::Type::Jitter);
    definition.Clear();
    EXPECT_EQ(definition.GetNumEmitters(), 0);
    EXPECT_EQ(definition.GetNumAffectors(), 0);
    EXPECT_EQ(definition.GetTotalLifeTime(), 2.0f);
    EXPECT_TRUE(definition.HasInfiniteLifeTime());
    EXPECT_EQ(definition.GetLength(), 7.0f);
    // The name comes from the file path, so this shows that Clear keeps the path as well.
    EXPECT_EQ(std::u16string(definition.GetName()), u"Smoke");
}

// The path may change only once the file has been opened: after a failed load the definition still
// goes by its earlier name, and after a successful one it takes the new path.
TEST_F(ParticleDefinitionTest, LoadingAMissingFileLeavesTheDefinitionAlone) {
    ParticleSimulationDefinition definition;
    definition.SetFilePath(u"before.particle");
    ReportRecorder reports;
    const std::u16string missing = files.folder.Wide("missing.particle");
    EXPECT_FALSE(ParticleSimulationDefinitionSystem::LoadDefinitionFile(definition, missing.c_str()));
    EXPECT_EQ(reports.CountAsserts(u"fileArchive != 0"), 1);
    EXPECT_EQ(std::u16string(definition.GetName()), u"before");

    ParticleSimulationDefinition model;
    model.CreateEmitter(ParticleEmitter::Type::Ring);
    // The file is written in binary form and the loader is given just the path, so it has to learn
    // the form from the file itself.
    files.folder.WriteBytes("Ring.particle", files.WriteBinary(model));
    const std::u16string path = files.folder.Wide("Ring.particle");
    ASSERT_TRUE(ParticleSimulationDefinitionSystem::LoadDefinitionFile(definition, path.c_str()));
    EXPECT_EQ(definition.GetNumEmitters(), 1);
    EXPECT_EQ(std::u16string(definition.GetName()), u"Ring");
    EXPECT_EQ(std::u16string(definition.GetFilePath()), path);
}

}  // namespace
}  // namespace Zorv
