// The debug drawing of a well's entity grid: every cell's square in half-transparent orange at
// the body's height, and a half-transparent white line from a cell's centre to each entity
// filed there that is drawn this frame, all relative to the camera; nothing while the body
// itself is not drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/render/color.h"
#include "game/entity/interfaces/motion/gravity_well_entity_grid.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "support/fake_render_scene.h"
#include "support/headless_game.h"
#include "support/motion_test_entity.h"
#include "support/prim3d_record.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::MotionParts;
using Testing::MotionTestEntity;
using Testing::Prim3DRecord;
using Testing::TestOrbitBody;

void ExpectColor(const Color& color, float r, float g, float b, const char* what) {
    EXPECT_NEAR(color.r, r, 1e-3f) << what;
    EXPECT_NEAR(color.g, g, 1e-3f) << what;
    EXPECT_NEAR(color.b, b, 1e-3f) << what;
    EXPECT_NEAR(color.a, 0.5f, 1e-3f) << what;
}

bool IsLine(const Prim3DRecord::Line& line, const Vector3& a, const Vector3& b) {
    auto same = [](const Vector3& p, const Vector3& q) {
        return std::fabs(p.x - q.x) < 1e-3f && std::fabs(p.y - q.y) < 1e-3f && std::fabs(p.z - q.z) < 1e-3f;
    };
    return (same(line.start, a) && same(line.end, b)) || (same(line.start, b) && same(line.end, a));
}

// A body at (1000, 50, 2000) with an exit radius of 500: cells of 100, the grid's low corner
// at x 500, z 1500. The camera sits at (100, 0, 100).
class GridDrawingTest : public testing::Test {
protected:
    void SetUp() override {
        g_TimeSystem->SetGameTime(1000, 10.0);
        MotionParts parts;
        parts.planet = parts.render = true;
        body = std::make_unique<MotionTestEntity>(1, parts);
        body->orbitBodyDefinition.hyperspaceExitRadius = 500.0f;
        body->orbitBodyDefinition.moveAreaRadius = 500.0f;
        body->orbitBody = std::make_unique<TestOrbitBody>(body.get(), &body->orbitBodyDefinition);
        body->orbitBody->initialRot.SetIdentity();
        body->SetGalaxy(&game.GetGalaxy());
        body->PlaceAt({1000.0f, 50.0f, 2000.0f});
    }
    void TearDown() override {
        for (MotionTestEntity* ship : {&drawn, &hidden}) {
            if (ship->GetParent() != nullptr) ship->SetParent(nullptr);
        }
        body.reset();
    }
    MotionTestEntity& Ship(MotionTestEntity& ship, const Vector3& at) {
        ship.SetGalaxy(&game.GetGalaxy());
        ship.PlaceAt(at);
        ship.ISpatial::radius = 10.0f;
        body->AddChild(&ship);
        return ship;
    }
    static MotionParts ShipParts() {
        MotionParts parts;
        parts.capitalShip = parts.render = true;
        return parts;
    }
    GravityWellEntityGrid& Grid() { return body->orbitBody->GetEntityGrid(); }

    Testing::HeadlessGame game;
    Testing::FakeRenderScene scene;
    std::unique_ptr<MotionTestEntity> body;
    MotionTestEntity drawn{10, ShipParts()};
    MotionTestEntity hidden{11, ShipParts()};
};

TEST_F(GridDrawingTest, CellsInOrangeAndLinesInWhiteToTheEntitiesDrawnThisFrame) {
    Testing::ReportRecorder reports;
    // In cell (0, 0) and drawn this frame a little off its simulated place; in cell (4, 4) and
    // not drawn.
    Ship(drawn, {555.0f, 0.0f, 1555.0f});
    Ship(hidden, {955.0f, 0.0f, 1955.0f});
    Galaxy::EntityList out;
    Grid().GetEntitiesInRange(out, &drawn, 1.0f);
    ASSERT_FLOAT_EQ(Grid().GetCellSize(), 100.0f);
    GalaxyBasis shown = drawn.ISpatial::basis;
    shown.Pos.SetSectorPosition({560.0f, 0.0f, 1560.0f});
    drawn.MarkVisible(0);
    drawn.SetRenderBasis(0, shown);
    GalaxyPosition camera;
    camera.SetSectorPosition({100.0f, 0.0f, 100.0f});
    {
        Prim3DRecord record;
        Grid().DebugRender(camera);
        EXPECT_TRUE(record.batches.empty()) << "the body is not drawn this frame";
    }
    body->MarkVisible(0);
    Prim3DRecord record;
    Grid().DebugRender(camera);
    ASSERT_EQ(record.batches.size(), 1u);
    const auto& lines = record.batches[0].lines;
    ASSERT_EQ(lines.size(), 401u) << "four sides of each of the 100 cells and one entity line";
    int orange = 0;
    int white = 0;
    for (const auto& line : lines) {
        if (line.startColor.b > 0.5f) {
            ++white;
            ExpectColor(line.startColor, 1.0f, 1.0f, 1.0f, "white");
            // From the centre of cell (0, 0) at the body's height to where the ship is drawn.
            EXPECT_TRUE(IsLine(line, {450.0f, 50.0f, 1450.0f}, {460.0f, 0.0f, 1460.0f}))
                << line.start.x << " " << line.start.y << " " << line.start.z << " -> " << line.end.x << " "
                << line.end.y << " " << line.end.z;
        } else {
            ++orange;
            ExpectColor(line.startColor, 1.0f, 0.65f, 0.0f, "orange");
            EXPECT_NEAR(line.start.y, 50.0f, 1e-3f) << "at the body's height";
            EXPECT_NEAR(line.end.y, 50.0f, 1e-3f) << "at the body's height";
        }
    }
    EXPECT_EQ(orange, 400);
    EXPECT_EQ(white, 1);
    // The first cell's square, relative to the camera: x 400 to 500, z 1400 to 1500; the last
    // cell's: x 1300 to 1400, z 2300 to 2400.
    const Vector3 corners[][2] = {
        {{400.0f, 50.0f, 1400.0f}, {500.0f, 50.0f, 1400.0f}},
        {{400.0f, 50.0f, 1400.0f}, {400.0f, 50.0f, 1500.0f}},
        {{500.0f, 50.0f, 1400.0f}, {500.0f, 50.0f, 1500.0f}},
        {{400.0f, 50.0f, 1500.0f}, {500.0f, 50.0f, 1500.0f}},
        {{1300.0f, 50.0f, 2400.0f}, {1400.0f, 50.0f, 2400.0f}},
        {{1400.0f, 50.0f, 2300.0f}, {1400.0f, 50.0f, 2400.0f}},
    };
    for (const auto& side : corners) {
        bool found = false;
        for (const auto& line : lines) found = found || IsLine(line, side[0], side[1]);
        EXPECT_TRUE(found) << side[0].x << " " << side[0].z << " -> " << side[1].x << " " << side[1].z;
    }
    EXPECT_TRUE(reports.Asserts().empty());
}

}  // namespace
}  // namespace Zorv
