#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/render/asteroid_field.h"
#include "game/render/dust_cloud_field.h"
#include "support/planet_field_fixture.h"

namespace Zorv::Testing {
namespace {

using PlanetFieldDefTest = PlanetFieldFixture;

// Both kinds of planet field share one definition code; each keeps the keys of its own file,
// in the file's order, every count the size of its list.
TEST_F(PlanetFieldDefTest, EachDefinitionKeepsTheStoredFormOfItsFile) {
    AsteroidMeshGroup* rocks = asteroidDef.groups.Add(AsteroidMeshGroup());
    rocks->name = u"Rocks";
    rocks->names.Add(FixedString<256>(u"Rock01"));
    AsteroidTemplate* ring = asteroidDef.templates.Add(AsteroidTemplate());
    ring->name = u"Ring";
    AsteroidTemplateCluster* cluster = ring->parts.Add(AsteroidTemplateCluster());
    cluster->meshGroupName = u"Rocks";
    cluster->asteroidCount = 7;
    cluster->minDistance = 0.5f;
    cluster->maxDistance = 1.5f;
    cluster->maxZOffset = 0.75f;
    cluster->minAngle = 10.0f;
    cluster->maxAngle = 360.0f;
    cluster->minAngularSpeed = 0.1f;
    cluster->maxAngularSpeed = 0.3f;

    dustDef.fullVisibilityDistance = 0.5f;
    dustDef.fullAlphaDistance = 2.0f;
    DustCloudTextureGroup* dust = dustDef.groups.Add(DustCloudTextureGroup());
    dust->name = u"Dust";
    dust->names.Add(FixedString<256>(u"DustA"));
    DustCloudTemplate* cloud = dustDef.templates.Add(DustCloudTemplate());
    cloud->name = u"Cloud";
    DustCloudClumpTemplate* clump = cloud->parts.Add(DustCloudClumpTemplate());
    clump->instanceCount = 3;
    clump->textureGroupName = u"Dust";
    clump->minDistance = 0.2f;
    clump->maxDistance = 0.8f;
    clump->radius = 7.0f;
    clump->minParticleWidth = 5.0f;
    clump->maxParticleWidth = 9.0f;
    clump->minParticles = 1;
    clump->maxParticles = 4;

    const struct {
        const char* file;
        std::function<void(Archive&)> write;
        std::string text;
    } cases[] = {
        {"AsteroidDef.asteroidDef", [this](Archive& a) { asteroidDef.WriteContents(a); },
         "meshGroupCount 1\nmeshGroup\n\tname \"Rocks\"\n\tmeshNameCount 1\n\tmeshName \"Rock01\"\n"
         "templateCount 1\ntemplate\n\tname \"Ring\"\n\tclusterCount 1\n\tcluster\n"
         "\t\tmeshGroupName \"Rocks\"\n\t\tasteroidCount 7\n\t\tminDistance 0.500000\n\t\tmaxDistance 1.500000\n"
         "\t\tmaxZOffset 0.750000\n\t\tminAngle 10.000000\n\t\tmaxAngle 360.000000\n"
         "\t\tminAngularSpeed 0.100000\n\t\tmaxAngularSpeed 0.300000\n"},
        {"DustCloudsDef.renderingDef", [this](Archive& a) { dustDef.WriteContents(a); },
         "fullVisibilityDistance 0.500000\nfullAlphaDistance 2.000000\n"
         "textureGroupCount 1\ntextureGroup\n\tname \"Dust\"\n\ttextureNameCount 1\n\ttextureName \"DustA\"\n"
         "templateCount 1\ntemplate\n\tname \"Cloud\"\n\tclumpCount 1\n\tclump\n"
         "\t\tinstanceCount 3\n\t\ttextureGroupName \"Dust\"\n\t\tminDistance 0.200000\n\t\tmaxDistance 0.800000\n"
         "\t\tradius 7.000000\n\t\tminParticleWidth 5.000000\n\t\tmaxParticleWidth 9.000000\n"
         "\t\tminParticles 1\n\t\tmaxParticles 4\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(game.RecordText(c.write), c.text);
    }
}

}  // namespace
}  // namespace Zorv::Testing
