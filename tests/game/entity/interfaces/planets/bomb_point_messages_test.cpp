// The lines a bomber's mesh check writes when its bomb points and its "canBomb" disagree.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/mesh/mesh.h"
#include "engine/render/mesh/mesh_system.h"
#include "game/entity/entity.h"
#include "game/entity/entity_def.h"
#include "game/entity/interfaces/combat/bomb_planet_definition.h"
#include "game/entity/interfaces/planets/bomb_planet.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;

// Checks that setting up bomb points logs an error when the mesh and the definition's canBomb
// disagree, and stays quiet when they agree. A table pairs both values of canBomb with a mesh that
// has bomb points and one that has none. Each case gets its own definition, record and bomber,
// while the entity definition that supplies the logged name is shared.
class NamedDef : public EntityDef {
public:
    void ReadContents(Archive&) override {}
    void WriteContents(Archive&) override {}
};

// Unlike a bomber built on a null definition, this one has an entity definition, whose name ends
// the logged line.
class NamedBomber : public Entity, public IBombPlanet {
public:
    NamedBomber(const EntityDef* entityDef, const IBombPlanetDefinition* def) : Entity(entityDef), IBombPlanet(this, def) {}
    ZV_ENTITY_PART(BombPlanet, IBombPlanet)
};

class BombPointMessages : public Testing::HeadlessGameTest {};

TEST_F(BombPointMessages, ADisagreementNamesTheBombersDefinition) {
    NamedDef entityDef;
    entityDef.name.SetName(u"FrigateBomberX");
    game.WriteMeshWithPoints("WithBombs.mesh", {"Bomb", "Weapon-0"});
    // The lower-case name does not count as a bomb point, so this mesh has none.
    game.WriteMeshWithPoints("WithoutBombs.mesh", {"Weapon-0", "bomb"});
    struct Case {
        bool canBomb;
        const char* mesh;
        std::u16string line;  // empty: none of the two lines
    };
    const Case cases[] = {
        {false, "WithBombs.mesh", u"Error - Bomb effect points found on non-bomber: FrigateBomberX\n"},
        {true, "WithoutBombs.mesh", u"Error - No bomb effect points found on bomber: FrigateBomberX\n"},
        {true, "WithBombs.mesh", u""},
        {false, "WithoutBombs.mesh", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mesh) + (c.canBomb ? " bomber" : " non-bomber"));
        IBombPlanetDefinition def;
        def.canBomb = c.canBomb;
        MeshCreationParams params;
        Mesh* mesh = g_MeshSystem->GetMesh(game.DataPath(c.mesh).c_str(), params);
        ASSERT_NE(mesh, nullptr);
        ASSERT_TRUE(mesh->GetData().IsLoaded());
        IBombPlanetMeshDefData record;
        NamedBomber bomber(&entityDef, &def);
        ReportRecorder reports;
        bomber.SetupBombEffectPoints(&record, mesh);
        int lines = 0;
        // rfind with position 0 matches only at the start of the line, so this counts the lines
        // that begin with the error prefix.
        for (const std::u16string& log : reports.Logs()) lines += log.rfind(u"Error - ", 0) == 0 ? 1 : 0;
        if (c.line.empty()) {
            EXPECT_EQ(lines, 0);
        } else {
            EXPECT_EQ(lines, 1);
            // Together with the count of one, this shows that the expected line is the only error
            // logged.
            EXPECT_EQ(reports.Count(ReportRecorder::Kind::Log, c.line), 1);
        }
        // The bomber lets go of the record before the mesh it was filled from is released.
        bomber.ReleaseBombEffectPoints();
        g_MeshSystem->ReleaseMesh(mesh);
    }
}

}  // namespace
}  // namespace Zorv
