// The galaxy's moving-sound list: an entity with the part joins it when the galaxy takes it
// in, the sound update brings each listed entity's sound to what its state calls for, and
// releasing the entity stops and forgets both its sounds before it leaves the list.
#include <gtest/gtest.h>

#include "engine/sound/sound_instance_handle.h"
#include "game/entity/entity.h"
#include "game/entity/entity_pool.h"
#include "game/entity/interfaces/moving_sound.h"
#include "game/galaxy/galaxy.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {
namespace {

class HummingEntity : public Entity, public IMovingSound {
public:
    explicit HummingEntity(const EntityDef* def) : Entity(def), IMovingSound(this) {}
    ZV_ENTITY_PART(MovingSound, IMovingSound)
    SoundInstanceHandle* GetCurrentSound() override { return wanted; }

    SoundInstanceHandle engine{SoundID(u"ENGINE")};
    SoundInstanceHandle charge{SoundID(u"CHARGE")};
    SoundInstanceHandle* wanted = &engine;
};

// Fighters are built as humming entities while the test's game lives.
class HummingClass {
public:
    HummingClass() {
        const EntityClassInfo* old = GetEntityClass(EntityType::Fighter);
        saved = old != nullptr ? *old : EntityClassInfo{};
        RegisterEntityClass<HummingEntity, EntityDef>(EntityType::Fighter);
    }
    ~HummingClass() { RegisterEntityClass(EntityType::Fighter, saved); }

private:
    EntityClassInfo saved;
};

TEST(GalaxyMovingSounds, TheListedEntitiesSoundAndReleaseSilencesThem) {
    HummingClass humming;
    HeadlessGame game;
    game.AddSampleDefinition("FighterA", "Fighter.entity");
    game.LoadRegistry();
    ReportRecorder reports;
    Galaxy& galaxy = game.GetGalaxy();
    auto* first = static_cast<HummingEntity*>(game.Create("FighterA"));
    auto* second = static_cast<HummingEntity*>(game.Create("FighterA"));
    ASSERT_TRUE(first != nullptr && second != nullptr);
    EXPECT_EQ(galaxy.m_SoundPositionSystem.m_SoundEntityList.Size(), 2);

    second->wanted = nullptr;
    galaxy.UpdateMovingSounds();
    EXPECT_EQ(first->GetPlayingSound(), &first->engine);
    EXPECT_EQ(second->GetPlayingSound(), nullptr);

    // A changed state: the new sound plays, the replaced one is stopped and forgotten.
    first->wanted = &first->charge;
    galaxy.UpdateMovingSounds();
    EXPECT_EQ(first->GetPlayingSound(), &first->charge);
    EXPECT_EQ(first->GetReplacedSound(), nullptr);

    // Released while sounding: both handles are cleared, so the part goes without a report.
    game.Release(first);
    EXPECT_EQ(galaxy.m_SoundPositionSystem.m_SoundEntityList.Size(), 1);
    game.ReleaseAll();
    EXPECT_EQ(galaxy.m_SoundPositionSystem.m_SoundEntityList.Size(), 0);
    EXPECT_TRUE(reports.Asserts().empty());
}

}  // namespace
}  // namespace Zorv::Testing
