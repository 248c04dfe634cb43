// The changeable-mesh part: the last passing entry wins, a change runs the four operations
// in order with the increased or decreased effect, the first application and an unchanged
// selection play nothing, preparing applies every entry once; the starbase level test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/string/string_library.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/change_mesh.h"
#include "game/entity/interfaces/ships/star_base.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

// Exercises the changeable-mesh part through an entity whose overrides write down the calls they
// receive, so that a test can compare the order of operations as a list of strings. The tests set
// levels, SelectMeshIndex turns them into an entry, and UpdateMesh acts when that entry differs
// from the current index, which is -1 until a mesh has been applied. The definition must outlive
// the entity, which hands out pointers to the effect names inside it.
class MeshTestEntity : public Entity, public IChangeMesh<10>, public IStarBase {
public:
    explicit MeshTestEntity(const IChangeMeshDef<10>* def) : IChangeMesh<10>(def) {}

    // Clearing isStarBase hides the interface although the class still derives from it. The using
    // line below keeps the base's other overloads visible, which this override would otherwise
    // hide.
    IStarBase* GetIStarBasePtr() override { return isStarBase ? static_cast<IStarBase*>(this) : nullptr; }
    using Entity::GetIStarBasePtr;

    void ApplyMeshNameInfo(const MeshNameInfo<10>& entry) override {
        calls.push_back("apply " + StringConvert::ToUtf8(entry.meshName.CStr()));
    }
    void ReleaseMesh() override { calls.push_back("release"); }
    void OnMeshIndexApplied(int index) override { calls.push_back("applied " + std::to_string(index)); }
    void OnMeshReleasing() override { calls.push_back("releasing"); }
    float GetUpgradePropertyValue(StarBaseUpgradePropertyType::Enum property, bool = false) const override {
        // A property outside the four gives 0, so a requirement of level 1 or more on it fails.
        return property >= 0 && property < 4 ? levels[property] : 0.0f;
    }

    std::vector<std::string> calls;
    bool isStarBase = true;
    float levels[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

MeshNameInfo<10> Entry(const Char* mesh, int criteria, int property = -1, int level = -1) {
    MeshNameInfo<10> entry;
    entry.meshName = mesh;
    entry.criteriaType = criteria;
    // Property 0 is valid, so the default of -1 is what stands for no requirement, and the level
    // is then ignored.
    if (property >= 0) {
        StarBaseLevelRequirements::StarBaseLevelRequirement requirement;
        requirement.upgradePropertyType = property;
        requirement.upgradeLevel = level;
        entry.levelRequirements.requirements.push_back(requirement);
    }
    return entry;
}

using C = MeshNameInfoCriteriaType;

TEST(ChangeMeshPart, TheLastPassingEntryIsSelectedAndEntryZeroWhenNonePasses) {
    Testing::ReportRecorder reports;
    IChangeMeshDef<10> def;
    def.meshNameInfos = {Entry(u"M0", C::None), Entry(u"M1", C::StarBaseUpgradeLevel, 0, 1),
                         Entry(u"M2", C::StarBaseUpgradeLevel, 1, 2), Entry(u"M3", C::Research)};
    MeshTestEntity entity(&def);
    struct Case {
        float level0, level1;
        int selected;
    };
    // Values are rounded down before the comparison; the research entry never passes for an
    // entity without an owner.
    const Case cases[] = {{0.0f, 0.0f, 0}, {1.0f, 0.0f, 1}, {1.0f, 2.0f, 2}, {0.0f, 2.9f, 2}, {5.0f, 1.99f, 1}};
    for (const Case& c : cases) {
        entity.levels[0] = c.level0;
        entity.levels[1] = c.level1;
        EXPECT_EQ(entity.SelectMeshIndex(&entity), c.selected) << c.level0 << " " << c.level1;
    }
    EXPECT_TRUE(reports.IsEmpty());
}

TEST(ChangeMeshPart, ChangesRunTheOperationsInOrderAndOnlyLaterChangesHaveAnEffect) {
    IChangeMeshDef<10> def;
    def.meshNameInfos = {Entry(u"M0", C::None), Entry(u"M1", C::StarBaseUpgradeLevel, 0, 1),
                         Entry(u"M2", C::StarBaseUpgradeLevel, 0, 2)};
    MeshTestEntity entity(&def);
    // Level 2 satisfies M1 and M2 alike, so the first update goes straight to index 2.
    entity.levels[0] = 2.0f;
    // The current index is still -1 here, and a change from no mesh has no effect.
    EXPECT_EQ(entity.GetChangeEffect(entity.GetCurrentIndex(), 2), nullptr);
    entity.UpdateMesh(&entity);
    // The release pair runs even on the first application, when no mesh has been applied yet.
    EXPECT_EQ(entity.calls, (std::vector<std::string>{"releasing", "release", "apply M2", "applied 2"}));
    EXPECT_EQ(entity.GetCurrentIndex(), 2);
    // Unchanged: nothing is called.
    entity.calls.clear();
    entity.UpdateMesh(&entity);
    EXPECT_TRUE(entity.calls.empty());
    // Down and up pick the two effects.
    EXPECT_EQ(entity.GetChangeEffect(2, 1), &def.meshNameDecreasedEffectName);
    EXPECT_EQ(entity.GetChangeEffect(1, 2), &def.meshNameIncreasedEffectName);
    EXPECT_EQ(entity.GetChangeEffect(1, 1), nullptr);
    // M2 needs level 2 and now fails, which leaves M1. The call list is still empty from the check
    // above.
    entity.levels[0] = 1.0f;
    entity.UpdateMesh(&entity);
    EXPECT_EQ(entity.calls, (std::vector<std::string>{"releasing", "release", "apply M1", "applied 1"}));
    EXPECT_EQ(entity.GetCurrentIndex(), 1);
}

TEST(ChangeMeshPart, PreparingAppliesAndReleasesEveryEntryOnceAndKeepsTheIndex) {
    IChangeMeshDef<10> def;
    // The research entry could not be selected for this entity, yet preparing applies it too: the
    // criteria are not consulted.
    def.meshNameInfos = {Entry(u"M0", C::None), Entry(u"M1", C::Research)};
    MeshTestEntity entity(&def);
    entity.PrepareAllMeshes();
    // Here an entry is applied first and released after, the reverse of an update, so no mesh is
    // left in place at the end.
    EXPECT_EQ(entity.calls, (std::vector<std::string>{"apply M0", "applied 0", "releasing", "release", "apply M1",
                                                      "applied 1", "releasing", "release"}));
    EXPECT_EQ(entity.GetCurrentIndex(), -1);
}

TEST(StarBaseLevelTest, EveryRecordMustBeReachedAndANonStarBaseDoesNotPass) {
    IChangeMeshDef<10> def;
    MeshTestEntity entity(&def);
    StarBaseLevelRequirements requirements;
    EXPECT_TRUE(requirements.AreMet(&entity));  // an empty list
    // Entry serves just to build the requirement records: property 0 at level 2 and property 2 at
    // level 1.
    requirements.requirements = Entry(u"M", C::StarBaseUpgradeLevel, 0, 2).levelRequirements.requirements;
    requirements.requirements.push_back(Entry(u"M", C::StarBaseUpgradeLevel, 2, 1).levelRequirements.requirements[0]);
    // 2.5 counts as 2 and meets the first record, but property 2 is still 0, so the list as a
    // whole fails.
    entity.levels[0] = 2.5f;
    EXPECT_FALSE(requirements.AreMet(&entity));
    entity.levels[2] = 1.0f;
    EXPECT_TRUE(requirements.AreMet(&entity));
    // 1.999 counts as 1, so the first record fails while the second is still met.
    entity.levels[0] = 1.999f;
    EXPECT_FALSE(requirements.AreMet(&entity));
    entity.isStarBase = false;
    Testing::ReportRecorder reports;
    EXPECT_FALSE(requirements.AreMet(&entity));
    EXPECT_FALSE(DoesMeshEntryApply(&entity, C::StarBaseUpgradeLevel, ResearchPrerequisites(), requirements));
    EXPECT_FALSE(DoesMeshEntryApply(&entity, C::Invalid, ResearchPrerequisites(), requirements));
    // The reports come in call order: the first two calls both reach the level test and miss the
    // star base, while the invalid criteria type is reported as false without reaching it.
    EXPECT_EQ(reports.Asserts(), (std::vector<std::u16string>{u"starBase->GetIStarBasePtr() != NULL",
                                                              u"starBase->GetIStarBasePtr() != NULL", u"false"}));
}

}  // namespace
}  // namespace Zorv
