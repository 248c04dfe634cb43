// Which entities a camera draws as meshes: the entity's own answer unless its drawing is
// suppressed, the debug switches that force a kind of entity to show, and, with the main-view
// icons switched off, the children of an orbit body whose own mesh shows (unless Shift is held).
#include <gtest/gtest.h>

#include "engine/core/settings.h"
#include "engine/debug/debug_menu.h"
#include "engine/directx/direct_input.h"
#include "game/core/simulation_debug_values.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/render/visibility_system.h"
#include "support/headless_game.h"
#include "support/render_test_entity.h"

namespace Zorv::Testing {
namespace {

// The second test changes this setting for every row, and the fixture's destructor puts it back to
// true.
constexpr int kShowMainViewIconsSetting = 73;

// Answers GetIOrbitBodyPtr with itself, which is how the second test tells an orbit body parent
// from a plain RenderTestEntity parent.
class OrbitBodyEntity : public RenderTestEntity, public IOrbitBody {
public:
    // RenderTestEntity is the first base, so the entity behind this is already built when
    // IOrbitBody's constructor receives it.
    OrbitBodyEntity() : IOrbitBody(this, nullptr) {}
    // An override hides the other overloads of the same name inherited from Entity; the
    // using-declaration below brings them back.
    IOrbitBody* GetIOrbitBodyPtr() override { return static_cast<IOrbitBody*>(this); }
    float GetPipCloudCameraDistance() const override { return 100.0f; }
    using Entity::GetIOrbitBodyPtr;
};

class ChildEntity : public RenderTestEntity, public IChild {
public:
    ChildEntity() : IChild(this) {}
    IChild* GetIChildPtr() override { return static_cast<IChild*>(this); }
    using Entity::GetIChildPtr;
};

class VisibilityMeshRulesTest : public testing::Test {
protected:
    // The setting, the key state and the toggles outlive a test, and the last rows leave some of
    // them changed: the first test ends with two toggles on, the second with the icons off. The
    // body runs before the game member is destroyed.
    ~VisibilityMeshRulesTest() override {
        g_Settings->SetBool(kShowMainViewIconsSetting, true);
        g_DirectInput.SetKeyState(DirectInput::kLeftShift, false);
        GetForceMeshVisibleStarToggle().value = false;
        GetForceMeshVisiblePlanetToggle().value = false;
        GetForceMeshVisibleOtherToggle().value = false;
    }
    HeadlessGame game;
};

TEST_F(VisibilityMeshRulesTest, SuppressionAndTheForcingSwitchesDecideByKind) {
    // Meshless is not a planet either: it is the Other kind with hasMesh off, so the others'
    // switch would apply to it if a missing mesh part did not rule it out first.
    enum Kind { Other, Planet, Meshless };
    struct Case {
        const char* what;
        Kind kind;
        bool meshShown, suppressed, forcePlanet, forceOther;
        bool drawn;
    };
    const Case cases[] = {
        {"a shown mesh", Other, true, false, false, false, true},
        {"a suppressed one is not drawn", Other, true, true, false, false, false},
        {"an unshown mesh", Other, false, false, false, false, false},
        {"forced: other kinds", Other, false, false, false, true, true},
        {"the planets' switch forces no other kind", Other, false, false, true, false, false},
        {"forced: planets", Planet, false, false, true, false, true},
        {"the others' switch forces no planet", Planet, false, false, false, true, false},
        {"a suppressed planet", Planet, true, true, false, false, false},
        {"no mesh part, whatever is forced", Meshless, true, false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RenderTestEntity entity;
        entity.isPlanet = c.kind == Planet;
        entity.hasMesh = c.kind != Meshless;
        entity.meshShown = c.meshShown;
        entity.SetRenderSuppressed(c.suppressed);
        // Both toggles are written for every row, so no row inherits a forced state from the one
        // before.
        GetForceMeshVisiblePlanetToggle().value = c.forcePlanet;
        GetForceMeshVisibleOtherToggle().value = c.forceOther;
        EXPECT_EQ(VisibilitySystem::IsEntityMeshVisibleInCamera(&entity, 0), c.drawn);
    }
}

TEST_F(VisibilityMeshRulesTest, WithoutIconsAnOrbitBodysChildShowsWithItsOrbitBody) {
    struct Case {
        const char* what;
        bool iconsOn, shift, parentShown, parentIsOrbitBody;
        bool drawn;
    };
    // Rows two and three differ only in Shift: with the icons off and the orbit body shown, the
    // child goes from drawn to not drawn once the key is held.
    const Case cases[] = {
        {"icons on: the child's own answer", true, false, true, true, false},
        {"icons off: shown with its orbit body", false, false, true, true, true},
        {"icons off, Shift held: its own answer", false, true, true, true, false},
        {"icons off, the orbit body not shown", false, false, false, true, false},
        {"icons off, a parent that is no orbit body", false, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OrbitBodyEntity orbitBody;
        RenderTestEntity plainParent;
        ChildEntity child;
        // Both possible parents get the same answer, so in the last row only the parent's kind can
        // explain why the child stays hidden.
        orbitBody.meshShown = c.parentShown;
        plainParent.meshShown = c.parentShown;
        // The child's own answer is no in every row, so a drawn child can only have got its yes
        // through the parent.
        child.meshShown = false;
        *child.GetParentSlot() = c.parentIsOrbitBody ? static_cast<Entity*>(&orbitBody) : &plainParent;
        g_Settings->SetBool(kShowMainViewIconsSetting, c.iconsOn);
        g_DirectInput.SetKeyState(DirectInput::kLeftShift, c.shift);
        EXPECT_EQ(VisibilitySystem::IsEntityMeshVisibleInCamera(&child, 0), c.drawn);
        // An orbit body is its own orbit body: nothing more than its own answer.
        EXPECT_EQ(VisibilitySystem::IsEntityMeshVisibleInCamera(&orbitBody, 0), c.parentShown);
        g_DirectInput.SetKeyState(DirectInput::kLeftShift, false);
        *child.GetParentSlot() = nullptr;
    }
}

}  // namespace
}  // namespace Zorv::Testing
