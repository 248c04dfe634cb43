// The user interaction layer's answer to the simulation, installed at start-up: what it
// reports of the selection and the hot-key groups, and that a released entity leaves the
// selection, the hot-key groups and the camera's focus through it (and nothing without it).
#include <gtest/gtest.h>

#include "game/core/user_selection_face.h"
#include "game/render/camera_system.h"
#include "game/userinput/user_selection_answer.h"
#include "support/selection_fixture.h"

namespace Zorv {
namespace {

// The tests change the selection, the hot-key groups and the focus of camera 0 either directly or
// through the installed face, then read them back by another way, so both ways must reach the same
// state. Entities come from Make and leave through game.Release, which has to clear the pointers
// held to them. The installed answer and the camera are globals that outlive a test, so TearDown
// puts them back and empties the selection before the base fixture goes.
class UserSelectionAnswerTest : public Testing::SelectionFixture {
protected:
    void AddDefinitions() override { game.AddSampleDefinition("ShipA", "Frigate.entity"); }
    void TearDown() override {
        InstallUserSelectionAnswer(true);
        g_CameraSystem.GetCameraController(0).zoomFocusPosition = CameraController::ZoomFocusPos();
        selection.SelectOnly(nullptr);
        SelectionFixture::TearDown();
    }
    static Entity* CameraFocus() { return g_CameraSystem.GetCameraController(0).zoomFocusPosition.zoomTarget; }
};

TEST_F(UserSelectionAnswerTest, ItAnswersForTheSelectionAndTheHotKeyGroups) {
    IUserSelectionFace* face = GetUserSelectionFace();
    ASSERT_NE(face, nullptr) << "installed at start-up";
    Entity* a = Make("ShipA", 0);
    Entity* b = Make("ShipA", 0);
    face->SelectOnly(a);
    EXPECT_TRUE(IsEntitySelected(a));
    EXPECT_FALSE(IsEntitySelected(b));
    EXPECT_EQ(face->GetSubSelectedEntity(), a);
    EXPECT_EQ(Listed(face->GetSelectedEntities()), std::vector<Entity*>{a});
    face->AddEntityToHotKeyGroup(4, b);
    ASSERT_NE(GetHotKeyGroupEntities(4), nullptr);
    // Compares addresses, not contents: the answer must hand out the interface's own group, so
    // that later changes to the group show through the pointer.
    EXPECT_EQ(GetHotKeyGroupEntities(4), &GetUserInterface()->GetHotKeyGroup(4));
    EXPECT_TRUE(GetHotKeyGroupEntities(4)->Contains(b));
}

TEST_F(UserSelectionAnswerTest, AReleasedEntityLeavesTheSelectionTheGroupsAndTheCamera) {
    Entity* a = Make("ShipA", 0);
    Entity* b = Make("ShipA", 0);
    selection.AddEntity(a);
    selection.AddEntity(b);
    GetUserSelectionFace()->AddEntityToHotKeyGroup(2, a);
    GetUserSelectionFace()->FocusCameraOnEntity(0, a);
    ASSERT_EQ(CameraFocus(), a);
    game.Release(a);
    EXPECT_FALSE(selection.IsSelected(a));
    EXPECT_TRUE(selection.IsSelected(b));
    EXPECT_FALSE(GetUserInterface()->GetHotKeyGroup(2).Contains(a));
    EXPECT_EQ(CameraFocus(), nullptr);
}

TEST_F(UserSelectionAnswerTest, WithoutTheAnswerNothingIsSelectedAndNobodyIsTold) {
    Entity* a = Make("ShipA", 0);
    selection.AddEntity(a);
    InstallUserSelectionAnswer(false);
    EXPECT_EQ(GetUserSelectionFace(), nullptr);
    EXPECT_FALSE(IsEntitySelected(a));
    EXPECT_EQ(GetHotKeyGroupEntities(0), nullptr);
    // With no answer installed the notice reaches nobody and must simply return, which is why the
    // entity is still selected on the next line.
    NotifyUserSelectionOfRelease(a);
    EXPECT_TRUE(selection.IsSelected(a));
    // Installed again before the release; otherwise the selection would keep a pointer to a
    // released entity.
    InstallUserSelectionAnswer(true);
    game.Release(a);
    EXPECT_FALSE(selection.IsSelected(a));
}

}  // namespace
}  // namespace Zorv
