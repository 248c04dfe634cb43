// The dummy entity the registry makes for each definition of a ship, module or starbase takes
// the mesh of the mesh entry that fits it, after registering every mesh its list names; the
// files are not read while the registry loads. The points a definition's ships find on their
// meshes once for all of them (buff attach points, weapon points, exhaust points) are still
// found by the first real ship, from its read mesh.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/mesh/mesh.h"
#include "engine/render/mesh/mesh_system.h"
#include "engine/render/texture/short_name.h"
#include "engine/string/string_library.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/change_mesh.h"
#include "game/entity/interfaces/mesh.h"
#include "game/entity/types/ships/frigate.h"
#include "game/entity/types/ships/frigate_def.h"
#include "support/combat_galaxy_test.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

// The index of the entry a changeable-mesh part has applied, -2 without such a part.
using CurrentIndexOf = std::function<int(Entity&)>;

template <int N>
int IndexOf(IChangeMesh<N>* part) {
    return part != nullptr ? part->GetCurrentIndex() : -2;
}

struct DummyKind {
    const char* name;
    const char* sample;
    std::vector<std::string> meshes;  // the entries' meshes, in list order
    CurrentIndexOf currentIndex;
};

const std::vector<DummyKind>& Kinds() {
    static const std::vector<DummyKind> kinds = {
        {"CapitalShipA", "CapitalShip.entity", {"CapitalMesh0", "CapitalMesh1", "CapitalMesh2"},
         [](Entity& e) { return IndexOf(e.GetICapitalShipChangeMeshPtr()); }},
        {"FrigateA", "Frigate.entity", {"FrigateMesh0", "FrigateMesh1"},
         [](Entity& e) { return IndexOf(e.GetIFrigateChangeMeshPtr()); }},
        {"FactoryA", "PlanetModuleShipFactory.entity", {"ModuleFrigateFactoryMesh"},
         [](Entity& e) { return IndexOf(e.GetIPlanetModuleChangeMeshPtr()); }},
        {"StarBaseA", "StarBase.entity", {"StarBase_Level0", "StarBase_Level1"},
         [](Entity& e) { return IndexOf(e.GetIStarBaseChangeMeshPtr()); }},
        {"TitanA", "Titan.entity", {"TitanMesh0", "TitanMesh1"},
         [](Entity& e) { return IndexOf(e.GetITitanChangeMeshPtr()); }},
        {"CosmeticA", "Cosmetic.entity", {"TitanMesh0", "TitanMesh1"},
         [](Entity& e) { return IndexOf(e.GetITitanChangeMeshPtr()); }},
    };
    return kinds;
}

std::string ShortName(const Mesh& mesh) {
    FixedString<256> name;
    GetShortName(name.GetBuffer(), mesh.GetData().GetFileName());
    return StringConvert::ToUtf8(name.CStr());
}

const Mesh* RegisteredMesh(const std::string& shortName) {
    for (const Mesh* mesh : g_MeshSystem->GetMeshes()) {
        if (ShortName(*mesh) == shortName) return mesh;
    }
    return nullptr;
}

TEST(DefinitionDummyMeshes, EachChangeableMeshDummyCarriesItsFirstFittingMeshWithEveryListedMeshRegisteredUnread) {
    ASSERT_NE(g_MeshSystem, nullptr);
    ASSERT_FALSE(g_MeshSystem->IsMock());
    HeadlessGame game;
    for (const DummyKind& kind : Kinds()) {
        game.AddSampleDefinition(kind.name, kind.sample);
        for (const std::string& mesh : kind.meshes) game.WriteMeshWithPoints(mesh + ".mesh", {"Above"});
    }
    {
        // The samples name sounds, research, abilities and weapons these games do not have,
        // which is reported; no mesh entry asks a ship for starbase levels.
        ReportRecorder reports;
        game.LoadRegistry();
        EXPECT_EQ(reports.CountAsserts(u"entity->GetIStarBasePtr() != NULL"), 0);
    }
    ASSERT_TRUE(g_MeshSystem->IsLoadImmediately());
    for (const DummyKind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        Entity* dummy = game.GetRegistry().GetDummyEntity(EntityDefName(StringConvert::FromUtf8(kind.name).c_str()), -1);
        ASSERT_NE(dummy, nullptr);
        ASSERT_NE(dummy->GetIMeshPtr(), nullptr);
        const Mesh* mesh = dummy->GetIMeshPtr()->GetMesh();
        ASSERT_NE(mesh, nullptr) << "the dummy carries no mesh";
        // No owner, so no research: the first entry is the one that fits.
        EXPECT_EQ(kind.currentIndex(*dummy), 0);
        EXPECT_EQ(ShortName(*mesh), kind.meshes[0]);
        for (const std::string& listed : kind.meshes) {
            const Mesh* registered = RegisteredMesh(listed);
            ASSERT_NE(registered, nullptr) << listed << " is not registered";
            EXPECT_FALSE(registered->GetData().IsLoaded()) << listed << " was read while the registry loaded";
        }
    }
    // A game's start reads them; the dummy's mesh then has its data.
    g_MeshSystem->LoadUnreadMeshes();
    for (const DummyKind& kind : Kinds()) {
        for (const std::string& listed : kind.meshes) {
            const Mesh* registered = RegisteredMesh(listed);
            ASSERT_NE(registered, nullptr);
            EXPECT_TRUE(registered->GetData().IsLoaded()) << listed;
            EXPECT_EQ(registered->GetData().GetPoints().Size(), 1) << listed;
        }
    }
}

// The fight fixture's dummies take their meshes from the program's mesh system, unread; its
// ships take theirs, read, from the fixture's own.
class RealShipPointsAfterDummies : public CombatGalaxyTest {
protected:
    void AddDefinitions() override {
        game.WriteMeshWithPoints("FrigateMesh0.mesh", {"Weapon-0", "Weapon-1", "Above", "Center", "Exhaust"});
    }
};

TEST_F(RealShipPointsAfterDummies, TheFirstShipOfTheDefinitionFindsItsAttachWeaponAndExhaustPoints) {
    const Entity* dummy = game.GetRegistry().GetDummyEntity(EntityDefName(u"FrigateA"), -1);
    ASSERT_NE(dummy, nullptr);
    ASSERT_NE(const_cast<Entity*>(dummy)->GetIMeshPtr()->GetMesh(), nullptr);
    ASSERT_FALSE(const_cast<Entity*>(dummy)->GetIMeshPtr()->GetMesh()->GetData().IsLoaded());

    Frigate* frigate = MakeFrigate(0, Vector3(0.0f, 0.0f, 0.0f));
    const Mesh* mesh = frigate->GetMesh();
    ASSERT_NE(mesh, nullptr);
    ASSERT_TRUE(mesh->GetData().IsLoaded());
    const FrigateDef* def = frigate->GetShipDef();
    // "Above" (attach point 0) is mesh point 2, "Center" (attach point 2) mesh point 3.
    const IBuffContainerDef& attach = def->buffAttachPoints;
    ASSERT_EQ(attach.meshPoints[0].Size(), 1);
    EXPECT_EQ(attach.meshPoints[0][0], 2);
    ASSERT_EQ(attach.meshPoints[2].Size(), 1);
    EXPECT_EQ(attach.meshPoints[2][0], 3);
    EXPECT_EQ(attach.setupReferenceCount, 1);
    // Both weapons at their forward point.
    const IWeaponOwnerMeshDefData* layout = frigate->GetLayout();
    ASSERT_NE(layout, nullptr);
    ASSERT_EQ(layout->weapons.size(), 2u);
    EXPECT_EQ(layout->setupReferenceCount, 1);
    const ExhaustParticleEffectMeshDefData& exhaust = def->exhaustMeshData[0];
    ASSERT_EQ(exhaust.exhaustPointIndices.Size(), 1);
    EXPECT_EQ(exhaust.exhaustPointIndices[0], 4);
    EXPECT_EQ(exhaust.setupReferenceCount, 1);
    // The ship is as large as its read mesh.
    EXPECT_FLOAT_EQ(frigate->radius, mesh->GetData().GetBoundingRadius());
    EXPECT_GT(frigate->radius, 0.0f);
}

}  // namespace
}  // namespace Zorv::Testing
