// The player's "some subject can be upgraded now" flag that the heads-up display shows: on as
// soon as one subject could take a level or lacks only the price, off when every subject is at
// its last level, has it queued or lacks labs; queueing a level refreshes it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/entity/interfaces/orders/player.h"
#include "game/entity/types/orders/research_subject.h"
#include "game/entity/types/orders/research_subject_def.h"
#include "game/player/player_system.h"
#include "game/session/game.h"
#include "support/headless_game.h"

namespace Zorv::Testing {
namespace {

// The flag under test is a stored value, so changing levels, money or labs by hand does not move
// it until RefreshCanUpgradeAnySubject runs. The first test sets up states for two subjects of
// different tiers and calls that refresh itself; the second goes through QueueForUpgrade and
// expects it to refresh the flag. One player in slot 0 owns all the subjects, and TearDown empties
// the lists of bare pointers before the fixture's members go.
class PlayerEntity : public Entity, public IPlayer {
public:
    PlayerEntity() : IPlayer(this, nullptr) {}
    ZV_ENTITY_PART(Player, IPlayer)
};

class ResearchUpgradeFlagTest : public HeadlessGameTest {
protected:
    void SetUp() override {
        TheGame()->isSimulationStarted = true;
        player.SetIndex(0);
        player.SetGalaxy(&game.GetGalaxy());
        game.GetPlayerSystem().allPlayers.Add(&player);
        game.GetPlayerSystem().normalPlayers[0] = &player;
    }
    void TearDown() override {
        TheGame()->isSimulationStarted = false;
        // The player outlives the subjects when the fixture is destroyed, so its queues and list
        // must not keep pointers to them.
        for (int f = 0; f < PlayerResearch::kFieldCount; ++f) player.GetResearch().researchSubjectsQueuedForUpgrade[f].Clear();
        player.GetResearch().researchSubjects.Clear();
        game.GetPlayerSystem().allPlayers.Clear();
        game.GetPlayerSystem().normalPlayers[0] = nullptr;
    }
    // The tier is a parameter so that one subject can lack labs while another does not. A first
    // level costs 100 credits and 10 metal, and three levels are the maximum.
    ResearchSubject& AddSubject(const char16_t* name, int tier) {
        auto def = std::make_unique<ResearchSubjectDef>();
        def->name.SetName(name);
        def->type = EntityType::ResearchSubject;
        IResearchSubjectDefinition& d = def->researchSubject;
        d.m_ResearchField = ResearchField::Combat;
        d.m_MaxNumResearchLevels = 3;
        d.baseUpgradeTime = 10.0f;
        d.baseCost = Price(100.0f, 10.0f, 0.0f);
        d.m_Tier = tier;
        defs.push_back(std::move(def));
        subjects.push_back(std::make_unique<ResearchSubject>(defs.back().get()));
        ResearchSubject& subject = *subjects.back();
        subject.SetEntityID(static_cast<int>(subjects.size()) + 100);
        subject.SetGalaxy(&game.GetGalaxy());
        subject.playerOwnerIndex = 0;
        player.GetResearch().AddResearchSubject(&subject);
        return subject;
    }

    PlayerEntity player;
    std::vector<std::unique_ptr<ResearchSubjectDef>> defs;
    std::vector<std::unique_ptr<ResearchSubject>> subjects;
};

TEST_F(ResearchUpgradeFlagTest, OneSubjectThatCouldRiseOrLacksOnlyThePriceTurnsTheFlagOn) {
    ResearchSubject& first = AddSubject(u"Armor", 0);
    ResearchSubject& second = AddSubject(u"Shields", 1);
    // The second subject's tier asks for a lab the player does not have.
    player.GetResearch().tierLabCounts[1] = 1;
    struct Case {
        const char* what;
        int firstLevel, firstQueued;
        float credits;
        bool flag;
    };
    // The third row reaches the maximum with level 3, the fourth with level 1 plus 2 queued. In
    // the second row 10 credits face a price of 100, which still leaves the flag on.
    const Case cases[] = {
        {"the first can rise", 0, 0, 1000.0f, true},
        {"the first lacks only the price", 0, 0, 10.0f, true},
        {"the first at its last level, the second lacks labs", 3, 0, 1000.0f, false},
        {"the first has its last level queued, the second lacks labs", 1, 2, 1000.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        first.m_CurrentLevel = c.firstLevel;
        first.m_QueuedLevels = c.firstQueued;
        player.credits = c.credits;
        // Metal stays well above the price of 10, so credits alone decide whether the first
        // subject can be paid for.
        player.metal = 1000.0f;
        // The flag starts at the opposite of the expected value, so a refresh that wrote nothing
        // would fail in every row.
        player.GetResearch().canUpgradeAnySubject = !c.flag;
        player.GetResearch().RefreshCanUpgradeAnySubject();
        EXPECT_EQ(player.GetResearch().canUpgradeAnySubject, c.flag);
    }
    // With the lab there the second one turns it on again.
    player.GetResearch().tierLabCounts[1] = 0;
    // The last row left the first subject with its final level queued, so only the second one can
    // turn the flag on.
    player.GetResearch().RefreshCanUpgradeAnySubject();
    EXPECT_TRUE(player.GetResearch().canUpgradeAnySubject);
    second.m_CurrentLevel = 3;
    first.m_QueuedLevels = 0;
}

TEST_F(ResearchUpgradeFlagTest, QueueingTheLastLevelTurnsTheFlagOff) {
    ResearchSubject& only = AddSubject(u"Armor", 0);
    player.credits = 1000.0f;
    player.metal = 1000.0f;
    player.GetResearch().RefreshCanUpgradeAnySubject();
    // Without the flag on at this point, finding it off at the end would prove nothing.
    ASSERT_TRUE(player.GetResearch().canUpgradeAnySubject);
    // Level 2 plus 1 queued makes 3, the maximum. The count is set by hand before the subject is
    // handed to the queue.
    only.m_CurrentLevel = 2;
    only.m_QueuedLevels = 1;
    ASSERT_TRUE(player.GetResearch().QueueForUpgrade(&only));
    EXPECT_FALSE(player.GetResearch().canUpgradeAnySubject);
}

}  // namespace
}  // namespace Zorv::Testing
