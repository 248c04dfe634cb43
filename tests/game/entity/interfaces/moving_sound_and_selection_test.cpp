// The moving-sound protocol (a changed sound replaces the playing one, which is stopped and
// forgotten; release stops both) and the selection's once-per-frame refresh of the
// user-interface flags.
#include <gtest/gtest.h>

#include "engine/sound/sound_instance_handle.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/moving_sound.h"
#include "game/entity/interfaces/user_interface.h"
#include "game/galaxy/galaxy.h"
#include "support/headless_game.h"

namespace Zorv {
namespace {

// GetCurrentSound hands back whatever wanted points to, so a test chooses the sound by assigning
// that pointer, and null means silence. Both handles are members of the ship and live as long as
// it does, so the pointer cannot outlast them.
class HummingShip : public Entity, public IMovingSound {
public:
    HummingShip() : IMovingSound(this) {}
    ZV_ENTITY_PART(MovingSound, IMovingSound)
    SoundInstanceHandle* GetCurrentSound() override { return wanted; }

    SoundInstanceHandle engine{SoundID(u"ENGINE")};
    SoundInstanceHandle charge{SoundID(u"CHARGE")};
    SoundInstanceHandle* wanted = nullptr;
};

TEST(MovingSound, TheWantedSoundReplacesThePlayingOneAndReleaseStopsBoth) {
    Testing::HeadlessGame game;
    HummingShip ship;
    Galaxy::EntityList moving;
    moving.PushBack(&ship);

    // With no sound wanted, the update over the list must leave the ship silent.
    UpdateMovingSounds(moving);
    EXPECT_EQ(ship.GetPlayingSound(), nullptr);

    ship.wanted = &ship.engine;
    UpdateMovingSounds(moving);
    EXPECT_EQ(ship.GetPlayingSound(), &ship.engine);
    EXPECT_EQ(ship.GetReplacedSound(), nullptr);

    // The engine sound is still playing here, so this single update has to stop one sound and
    // start another.
    ship.wanted = &ship.charge;
    ship.UpdateSound();
    EXPECT_EQ(ship.GetPlayingSound(), &ship.charge);
    EXPECT_EQ(ship.GetReplacedSound(), nullptr);  // stopped and forgotten in the same update

    ship.wanted = nullptr;
    ship.UpdateSound();
    EXPECT_EQ(ship.GetPlayingSound(), nullptr);

    // The step before left nothing playing, so a sound is started again to give StopSounds
    // something to release.
    ship.wanted = &ship.engine;
    ship.UpdateSound();
    ship.StopSounds();
    EXPECT_EQ(ship.GetPlayingSound(), nullptr);
    EXPECT_EQ(ship.GetReplacedSound(), nullptr);
    moving.Clear();
}

// The damage part can be switched off through hasDamage, so one entity can be tested both with and
// without it.
class Selectable : public Entity, public IUserInterface, public IDamage {
public:
    ZV_ENTITY_PART(UserInterface, IUserInterface)
    IDamage* GetIDamagePtr() override { return hasDamage ? static_cast<IDamage*>(this) : nullptr; }
    using Entity::GetIDamagePtr;
    bool hasDamage = true;
};

TEST(SelectionFlags, TheRefreshSetsTimesOnceAndClearsWhatIsNoLongerHeld) {
    Selectable a, b, c;
    Galaxy::EntityList all, selected, bandBoxed;
    all.PushBack(&a);
    all.PushBack(&b);
    all.PushBack(&c);

    // One entity is selected, one is band-boxed and c is in neither list, so c shows that the
    // refresh leaves the others' times at 0.
    selected.PushBack(&a);
    bandBoxed.PushBack(&b);
    IUserInterface::RefreshSelectionFlags(selected, bandBoxed, all, 10.0f);
    EXPECT_TRUE(a.m_IsSelected);
    EXPECT_EQ(a.m_SelectionChangeTime, 10.0f);
    EXPECT_EQ(a.m_SelectedTime, 10.0f);
    // The flag for this update reads false again once the refresh returns, while m_IsSelected
    // keeps the result.
    EXPECT_FALSE(a.m_IsSelectedThisUpdate);
    EXPECT_TRUE(b.m_IsBandBoxed);
    EXPECT_FALSE(b.m_IsBandBoxedThisUpdate);
    EXPECT_FALSE(c.m_IsSelected);
    EXPECT_EQ(c.m_SelectionChangeTime, 0.0f);

    // Still selected a frame later: the times stay.
    IUserInterface::RefreshSelectionFlags(selected, bandBoxed, all, 11.0f);
    EXPECT_EQ(a.m_SelectionChangeTime, 10.0f);
    // 11.5 is 1.5 after the selection at 10.0; had the second refresh moved the time to 11.0, only
    // 0.5 would have passed.
    EXPECT_EQ(a.GetHighlightFade(11.5f), 0.5f);

    // Deselected and no longer band-boxed.
    selected.Clear();
    bandBoxed.Clear();
    IUserInterface::RefreshSelectionFlags(selected, bandBoxed, all, 12.0f);
    EXPECT_FALSE(a.m_IsSelected);
    // Losing the selection counts as a change too, so the time moves from 10 to 12.
    EXPECT_EQ(a.m_SelectionChangeTime, 12.0f);
    EXPECT_FALSE(b.m_IsBandBoxed);
    EXPECT_EQ(a.GetHighlightFade(22.0f), 0.0f);

    // Band boxes and picking take living entities only.
    EXPECT_TRUE(a.CanBeBandBoxed(&a));
    a.IsDead = true;
    EXPECT_FALSE(a.CanBeBandBoxed(&a));
    EXPECT_FALSE(a.CanBePicked(&a));
    // IsDead is still true, yet without a damage part the entity can be picked again: death is
    // judged through that part.
    a.hasDamage = false;
    EXPECT_TRUE(a.CanBePicked(&a));
    all.Clear();
}

}  // namespace
}  // namespace Zorv
