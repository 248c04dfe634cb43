#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/render/asteroid_field.h"
#include "game/render/dust_cloud_field.h"
#include "support/planet_field_fixture.h"

namespace Zorv::Testing {
namespace {

using PlanetFieldDefTest = PlanetFieldFixture;

// Both kinds of planet field share one definition code; each keeps the keys of its own file, in
// the file's order, every count the size of its list: a file read and written again is the same
// text.
TEST_F(PlanetFieldDefTest, EachDefinitionKeepsTheStoredFormOfItsFile) {
    const struct {
        const char* path;
        Archivable* def;
        std::function<void()> load;
        std::string text;
    } cases[] = {
        {"GameInfo/AsteroidDef.asteroidDef", &asteroidDef, [this] { asteroidDef.Load(); },
         "meshGroupCount 1\nmeshGroup\n\tname \"Rocks\"\n\tmeshNameCount 1\n\tmeshName \"Rock01\"\n"
         "templateCount 1\ntemplate\n\tname \"Ring\"\n\tclusterCount 1\n\tcluster\n"
         "\t\tmeshGroupName \"Rocks\"\n\t\tasteroidCount 7\n\t\tminDistance 0.500000\n\t\tmaxDistance 1.500000\n"
         "\t\tmaxZOffset 0.750000\n\t\tminAngle 10.000000\n\t\tmaxAngle 360.000000\n"
         "\t\tminAngularSpeed 0.100000\n\t\tmaxAngularSpeed 0.300000\n"},
        {"GameInfo/DustCloudsDef.renderingDef", &dustDef, [this] { dustDef.Load(); },
         "fullVisibilityDistance 0.500000\nfullAlphaDistance 2.000000\n"
         "textureGroupCount 1\ntextureGroup\n\tname \"Dust\"\n\ttextureNameCount 1\n\ttextureName \"DustA\"\n"
         "templateCount 1\ntemplate\n\tname \"Cloud\"\n\tclumpCount 1\n\tclump\n"
         "\t\tinstanceCount 3\n\t\ttextureGroupName \"Dust\"\n\t\tminDistance 0.200000\n\t\tmaxDistance 0.800000\n"
         "\t\tradius 7.000000\n\t\tminParticleWidth 5.000000\n\t\tmaxParticleWidth 9.000000\n"
         "\t\tminParticles 1\n\t\tmaxParticles 4\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        game.WriteDataFile(c.path, "TXT\n" + c.text);
        c.load();
        EXPECT_EQ(game.RecordText([&c](Archive& a) { c.def->WriteContents(a); }), c.text);
    }
    // What was read is the records', not only the text's.
    ASSERT_EQ(asteroidDef.templates.Size(), 1);
    ASSERT_EQ(asteroidDef.templates[0].parts.Size(), 1);
    EXPECT_EQ(asteroidDef.templates[0].parts[0].maxZOffset, 0.75f);
    EXPECT_EQ(asteroidDef.templates[0].parts[0].minAngle, 10.0f);
    ASSERT_EQ(dustDef.templates.Size(), 1);
    ASSERT_EQ(dustDef.templates[0].parts.Size(), 1);
    EXPECT_EQ(dustDef.templates[0].parts[0].radius, 7.0f);
    EXPECT_EQ(dustDef.templates[0].parts[0].maxParticles, 4);
    EXPECT_EQ(dustDef.fullAlphaDistance, 2.0f);
}

}  // namespace
}  // namespace Zorv::Testing
