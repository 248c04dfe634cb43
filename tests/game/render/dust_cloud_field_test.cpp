#include <gtest/gtest.h>

#include <string>

#include "engine/render/texture/file_texture.h"
#include "game/render/dust_cloud_field.h"
#include "support/planet_field_fixture.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

class DustCloudFieldTest : public PlanetFieldFixture {
protected:
    DustCloudTextureGroup& AddGroup(const Char* name, std::initializer_list<const Char*> textures) {
        DustCloudTextureGroup* g = dustDef.textureGroups.Add(DustCloudTextureGroup());
        g->name = name;
        for (const Char* t : textures) g->textureNames.Add(FixedString<256>(t));
        return *g;
    }
    DustCloudTemplate& AddTemplate(const Char* name) {
        DustCloudTemplate* t = dustDef.templates.Add(DustCloudTemplate());
        t->name = name;
        return *t;
    }
    DustCloudClumpTemplate& AddClump(DustCloudTemplate& t, const Char* group, int instances, int minP, int maxP) {
        DustCloudClumpTemplate* c = t.clumps.Add(DustCloudClumpTemplate());
        c->instanceCount = instances;
        c->textureGroupName = group;
        c->minDistance = 0.2f;
        c->maxDistance = 0.8f;
        c->radius = 50.0f;
        c->minParticleWidth = 5.0f;
        c->maxParticleWidth = 9.0f;
        c->minParticles = minP;
        c->maxParticles = maxP;
        return *c;
    }
    static int Particles(const DustCloudField& field) {
        int n = 0;
        for (int i = 0; i < field.GetClumpCount(); ++i) n += field.GetClump(i).particles.Size();
        return n;
    }
};

TEST_F(DustCloudFieldTest, TheDefinitionsRoundTripAndLoadFromTheDataFile) {
    dustDef.fullVisibilityDistance = 0.5f;
    dustDef.fullAlphaDistance = 2.0f;
    AddGroup(u"Dust", {u"DustA", u"DustB"});
    AddClump(AddTemplate(u"Cloud"), u"Dust", 3, 1, 4);
    AddTemplate(u"Bare");
    DustCloudsDef second, third;
    EXPECT_TRUE(game.RecordRoundTrips([this](Archive& a) { dustDef.WriteContents(a); },
                                      [&](Archive& a) { second.ReadContents(a); },
                                      [&](Archive& a) { second.WriteContents(a); },
                                      [&](Archive& a) { third.ReadContents(a); },
                                      [&](Archive& a) { third.WriteContents(a); }));
    const std::string text = game.RecordText([this](Archive& a) { dustDef.WriteContents(a); });

    DustCloudsDef loaded;
    loaded.fullAlphaDistance = 7.0f;
    {
        ReportRecorder reports;
        loaded.Load();
        EXPECT_EQ(reports.Errors().size(), 1U);
    }
    EXPECT_EQ(loaded.fullAlphaDistance, 7.0f);
    game.WriteDataFile("GameInfo/DustCloudsDef.renderingDef", "TXT\n" + text);
    loaded.Load();
    loaded.Load();
    EXPECT_EQ(loaded.fullVisibilityDistance, 0.5f);
    EXPECT_EQ(loaded.fullAlphaDistance, 2.0f);
    ASSERT_EQ(loaded.textureGroups.Size(), 1);
    EXPECT_EQ(loaded.textureGroups[0].textureNames.Size(), 2);
    ASSERT_EQ(loaded.templates.Size(), 2);
    ASSERT_EQ(loaded.templates[0].clumps.Size(), 1);
    EXPECT_EQ(loaded.templates[0].clumps[0].maxParticles, 4);
}

TEST_F(DustCloudFieldTest, AFieldShowsAtMostFourTexturesOneClumpEach) {
    AddGroup(u"Five", {u"A", u"B", u"C", u"D", u"E"});
    AddGroup(u"JustB", {u"B"});
    DustCloudTemplate& t = AddTemplate(u"Cloud");
    AddClump(t, u"Five", 2, 3, 3);
    AddClump(t, u"JustB", 1, 3, 3);
    DustCloudField field;
    ReportRecorder reports;
    field.Create(stream, u"Cloud", &planet);
    ASSERT_EQ(field.GetClumpCount(), 4);
    const Char* names[] = {u"A", u"B", u"C", u"D"};
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(field.GetClump(i).texture, nullptr);
        EXPECT_EQ(std::u16string(field.GetClump(i).texture->GetName()), names[i]);
    }
    // 3 instances of 3 particles each; the "JustB" particles all land in B's clump.
    EXPECT_EQ(Particles(field), 9);
    EXPECT_TRUE(HasDrawn(stream, 3 * 5 + 9 * 7));
    field.Clear();
    EXPECT_EQ(field.GetClumpCount(), 0);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(field.GetClump(i).texture, nullptr);
    EXPECT_EQ(dustPool->GetFixedElementCount(), 0U);
}

TEST_F(DustCloudFieldTest, DrawsPerInstanceAndParticleWhetherKeptOrNot) {
    struct Case {
        const char* what;
        uint32_t pool;
        int instances, minP, maxP;
        int expectedKept;
        int expectedParticles;  // drawn, kept or not
    };
    const Case cases[] = {
        {"three each", 5000, 4, 3, 3, 12, 12},
        {"none", 5000, 5, 0, 0, 0, 0},
        {"a clump keeps 200", 5000, 3, 90, 90, 200, 270},
        {"an empty pool keeps none", 0, 2, 3, 3, 0, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dustDef.textureGroups.Clear();
        dustDef.templates.Clear();
        UseDustPool(c.pool);
        stream.Seed(5);
        AddGroup(u"Dust", {u"A"});
        AddClump(AddTemplate(u"Cloud"), u"Dust", c.instances, c.minP, c.maxP);
        DustCloudField field;
        field.Create(stream, u"Cloud", &planet);
        EXPECT_EQ(Particles(field), c.expectedKept);
        EXPECT_TRUE(HasDrawn(stream, c.instances * 5 + c.expectedParticles * 7));
        field.Clear();
        EXPECT_EQ(dustPool->GetFixedElementCount(), 0U);
    }
}

TEST_F(DustCloudFieldTest, ParticlesFollowTheirDraws) {
    AddGroup(u"Dust", {u"A"});
    DustCloudClumpTemplate& clump = AddClump(AddTemplate(u"Cloud"), u"Dust", 1, 2, 2);
    clump.radius = 0.0f;  // every particle at its clump's centre
    DustCloudField field;
    field.Create(stream, u"Cloud", &planet);
    ASSERT_EQ(Particles(field), 2);
    RandomStream ref;
    ref.Seed(5);
    const float minD = 0.2f * kMoveAreaRadius + kRadius, maxD = 0.8f * kMoveAreaRadius + kRadius;
    const float d = minD + ref.GetRandomFloat() * (maxD - minD);
    Vector3 centre;
    ref.GetRandomDirection(centre);
    centre = centre * d;
    ref.GetRandomFloat();  // the count
    for (int i = 0; i < 2; ++i) {
        ref.GetRandomFloat();
        Vector3 direction;
        ref.GetRandomDirection(direction);
        const float width = 5.0f + ref.GetRandomFloat() * 4.0f;
        const float angle = ref.GetRandomFloat() * 6.2831855f;
        ref.GetRandomFloat();  // the candidate
        const DustCloudParticle& p = *field.GetClump(0).particles[i];
        EXPECT_FLOAT_EQ(p.position.x, centre.x);
        EXPECT_FLOAT_EQ(p.position.y, centre.y);
        EXPECT_FLOAT_EQ(p.position.z, centre.z);
        EXPECT_FLOAT_EQ(p.width, width);
        EXPECT_FLOAT_EQ(p.angle, angle);
    }
}

TEST_F(DustCloudFieldTest, UnknownNamesAreReportedAndDrawNothing) {
    AddGroup(u"Dust", {u"A"});
    AddGroup(u"Bare", {});
    DustCloudTemplate& t = AddTemplate(u"Cloud");
    AddClump(t, u"dust", 3, 2, 2);
    AddClump(t, u"Bare", 3, 2, 2);  // no textures: nothing placed, nothing drawn
    DustCloudField field;
    ReportRecorder reports;
    field.Create(stream, u"Cloud", &planet);
    field.Create(stream, u"cloud", &planet);
    EXPECT_EQ(field.GetClumpCount(), 0);
    EXPECT_TRUE(HasDrawn(stream, 0));
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Error, u"DustCloud TextureGroup not found: dust\n"), 1);
    EXPECT_EQ(reports.Count(ReportRecorder::Kind::Error, u"DustCloud Template not found: cloud\n"), 1);
}

}  // namespace
}  // namespace Zorv::Testing
