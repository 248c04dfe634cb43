// A frigate that an enemy planet takes as it starts to charge moves between the players'
// statistics: its old player counts it lost, the planet's owner counts it gained.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "engine/core/core.h"
#include "game/session/game.h"
#include "game/core/game_event_id.h"
#include "game/player/game_event_system.h"
#include "game/entity/interfaces/ships/squad_owner.h"
#include "game/entity/interfaces/unit_sound.h"
#include "game/entity/interfaces/user_interface.h"
#include "support/recording_focus_target.h"
#include "game/core/simulation_debug_values.h"
#include "game/entity/interfaces/buffs/buff_test_fixture.h"
#include "game/entity/interfaces/motion/hyperspace.h"
#include "game/entity/interfaces/motion/move.h"
#include "game/entity/interfaces/planets/trade_port.h"
#include "game/galaxy/galaxy_tutorial.h"
#include "game/player/player_data_def.h"
#include "game/research/research_vocabulary.h"
#include "support/fake_orbit_body_knowledge.h"
#include "support/motion_test_entity.h"
#include "support/player_test_entity.h"
#include "game/player/player_state_parts.h"

namespace Zorv::Testing {
namespace {

constexpr float kDt = 0.1f;

// Player 0's race: a 1 s charge and fast travel.
class JumpRace : public IPlayerResearchLookup {
public:
    // The hull asks for this data through GetHyperspaceData, so these three values set the jump
    // timing for player 0. At 20000 units a second the 100000 between the wells takes about 5 s.
    JumpRace() {
        race.baseHyperspaceChargeUpTime = 1.0f;
        race.baseHyperspaceSpeed = 20000.0f;
        race.hyperspaceSpeedBetweenStarsMultiplier = 1.0f;
    }
    // The result says whether a modifier exists, and value is written either way. Player 0 gets
    // true even for an unset type, with value 0. Another player gets true only for a stored entry,
    // so a stored 0 for player 1 gives true and 0, while no entry gives false and 0.
    bool GetResearchFloatModifier(int player, int type, float& value) const override {
        const auto found = values.find({player, type});
        value = found != values.end() ? found->second : 0.0f;
        return player == 0 || found != values.end();
    }
    bool HasJumpBlockerImmunity(int) const override { return false; }
    // Only player 0 has jump data; other players get null. The pointer refers to this object's own
    // member, so the lookup must outlive whatever holds it.
    const PlayerHyperspaceData* GetHyperspaceData(int player) const override { return player == 0 ? &race : nullptr; }
    PlayerHyperspaceData race;
    // Keyed by player index first, then modifier type.
    std::map<std::pair<int, int>, float> values;
};

// A carrier with a voice and a user-interface part: its squads are the test's, and it speaks
// one line when starting a jump.
class VoicedCarrier : public MotionTestEntity, public ISquadOwner, public IUnitSound, public IUserInterface {
public:
    VoicedCarrier(int id, const MotionParts& parts, const IUnitSoundDefinition* voice)
        : MotionTestEntity(id, parts), ISquadOwner(this, nullptr), IUnitSound(voice) {}
    bool CanHaveSquads() const override { return carriesSquads; }
    using Entity::GetISquadOwnerPtr;
    ISquadOwner* GetISquadOwnerPtr() override { return static_cast<ISquadOwner*>(this); }
    using Entity::GetIUnitSoundPtr;
    IUnitSound* GetIUnitSoundPtr() override { return static_cast<IUnitSound*>(this); }
    using Entity::GetIUserInterfacePtr;
    IUserInterface* GetIUserInterfacePtr() override { return static_cast<IUserInterface*>(this); }
    bool carriesSquads = true;
};

// A ship that trades: its trade-port part has an income, so it counts as an active port.
class TradingShip : public MotionTestEntity, public ITradePort {
public:
    TradingShip(int id, const MotionParts& parts) : MotionTestEntity(id, parts), ITradePort(nullptr, this) {}
    float GetBaseTradeIncome() const override { return income; }
    bool IsTradeActive() const override { return true; }
    using Entity::GetITradePortPtr;
    ITradePort* GetITradePortPtr() override { return static_cast<ITradePort*>(this); }
    float income = 2.0f;
};

// A body is either a star or a planet, never both, and can be owned in both cases.
MotionParts BodyParts(bool star) {
    MotionParts parts;
    parts.orbitBody = parts.playerOwned = true;
    parts.star = star;
    parts.planet = !star;
    return parts;
}

// The base set of parts for a jumping ship. It is marked as a capital ship, which FrigateParts has
// to undo.
MotionParts ShipParts() {
    MotionParts parts;
    parts.capitalShip = parts.move = parts.shipPhysics = parts.hyperspace = parts.child = true;
    parts.order = parts.playerOwned = true;
    return parts;
}

class JumpCaptureStatistics : public BuffTest {
protected:
    void SetUp() override {
        BuffTest::SetUp();
        reports.Clear();
        player0 = NewPlayer(0);
        player1 = NewPlayer(1);
        for (Entity* p : {player0, player1}) p->GetIPlayerPtr()->GetSensorInfo().SetPlayerCount(2);
        // The jump angle belongs to the class and not to one ship, so it outlasts the test unless
        // TearDown puts it back to 0.
        IHyperspace::SetJumpAngle(0.5f);
        // The galaxy is handed the address of a fixture member, so TearDown detaches it before the
        // fixture goes away.
        game.GetGalaxy().SetOrbitBodyKnowledge(&knowledge);
    }
    // Takes the ship out of everything that may still point at it before destroying it: owner,
    // parent well, buffs, the wells' incoming lists and the trade lists. The base teardown comes
    // last. Null checks let it run when no ship or wells were built.
    void TearDown() override {
        if (ship) {
            ship->IHyperspace::m_state = HyperspaceState::None;
            ship->OnOwnerRemoved(ship.get());
            if (ship->GetParent() != nullptr) ship->SetParent(nullptr);
            if (ship->buffs) {
                ship->buffs->RemoveAllBuffs(true);
                game.ProcessCreated();
                game.GetGalaxy().ProcessReleasedEntities();
            }
        }
        // A queued jump may have put the ship on a well's incoming list, and the wells outlive the
        // ship here, so the lists are emptied before the reset.
        for (auto* body : {a.get(), b.get()}) {
            if (body != nullptr) body->orbitBody->GetIncomingHyperspacers().Clear();
        }
        for (Entity* p : {player0, player1}) {
            PlayerEntities& entities = p->GetIPlayerPtr()->GetEntities();
            entities.ownedTradePorts.Clear();
            entities.ownedTradePortOrbitBodies.Clear();
        }
        ship.reset();
        game.GetGalaxy().SetOrbitBodyKnowledge(nullptr);
        IHyperspace::SetJumpAngle(0.0f);
        BuffTest::TearDown();
    }

    // Wells A (origin) and B (100000 out) joined by a lane; a ship of player 0 in A.
    void Build(bool stars, bool trading = false) {
        BuildWith(stars, trading ? std::make_unique<TradingShip>(1, ShipParts()) : std::make_unique<MotionTestEntity>(1, ShipParts()));
    }
    // The same wells with a ship of the test's own kind.
    void BuildWith(bool stars, std::unique_ptr<MotionTestEntity> jumper) {
        a = std::make_unique<MotionTestEntity>(10, BodyParts(stars));
        b = std::make_unique<MotionTestEntity>(11, BodyParts(stars));
        ship = std::move(jumper);
        for (MotionTestEntity* e : {a.get(), b.get(), ship.get(), &lane}) e->SetGalaxy(&game.GetGalaxy());
        b->PlaceAt(Vector3(100000.0f, 0.0f, 0.0f));
        for (MotionTestEntity* body : {a.get(), b.get()}) {
            body->orbitBodyDefinition.hyperspaceExitRadius = 5000.0f;
            body->orbitBodyDefinition.moveAreaRadius = 8000.0f;
            // The radii are filled in first because the orbit body is built from the address of
            // this definition, which lives in the same entity.
            body->orbitBody = std::make_unique<TestOrbitBody>(body, &body->orbitBodyDefinition);
            body->orbitBody->SetUpPlayerOrbitBodyInfo();
        }
        Connect(lane, *a, *b);
        // Pairs are body first, then player index: player 0 has explored well A, and B is left
        // out.
        knowledge.explored.insert({a.get(), 0});
        ship->physicsDefinition.maxAccelerationLinear = 10.0f;
        ship->physicsDefinition.maxSpeedLinear = 100.0f;
        // The ship reads its research and jump data from the fixture's race, which is declared
        // before the ship and so is destroyed after it.
        ship->players = &race;
        ship->playerOwnerIndex = 0;
        ship->ISpatial::radius = 50.0f;
        // 1000 from the centre of A lies well inside both the 5000 exit radius and the 8000 move
        // area.
        ship->PlaceAt(Vector3(1000.0f, 0.0f, 0.0f));
        ship->SetParent(a.get());
    }
    static MotionParts LaneParts() {
        MotionParts parts;
        parts.connection = true;
        parts.child = parts.parent = false;
        return parts;
    }
    // Charges, departs (returning there) and travels on to the arrival.
    void ChargeAndDepart() {
        ship->AddHyperspaceSegment(b.get(), a.get(), false, true);
        ASSERT_EQ(ship->IHyperspace::m_state, HyperspaceState::Charging) << "charging";
        ship->randomJumpTimeOffset = 0.0f;
        for (int i = 0; i < 20 && ship->IHyperspace::m_state == HyperspaceState::Charging; ++i) ship->IHyperspace::Update(kDt);
        ASSERT_EQ(ship->IHyperspace::m_state, HyperspaceState::Hyperspace);
    }
    void Arrive() {
        for (int i = 0; i < 100 && ship->IHyperspace::m_state == HyperspaceState::Hyperspace; ++i) {
            ship->IHyperspace::Update(kDt);
            ship->IShipPhysics::Update(ship->ISpatial::basis, kDt);
        }
        ASSERT_EQ(ship->IHyperspace::m_state, HyperspaceState::None);
        ASSERT_EQ(ship->GetParent(), b.get());
        ship->IMove::Update();  // the finished jump segment goes
    }
    // Index 0 gives player 0; any other index gives player 1.
    IPlayer& Player(int i) { return *(i == 0 ? player0 : player1)->GetIPlayerPtr(); }

    Entity* player0 = nullptr;
    Entity* player1 = nullptr;
    JumpRace race;
    FakeOrbitBodyKnowledge knowledge;
    MotionTestEntity lane{12, LaneParts()};
    std::unique_ptr<MotionTestEntity> a;
    std::unique_ptr<MotionTestEntity> b;
    std::unique_ptr<MotionTestEntity> ship;
};

// Clears the capital ship flag so that the ship counts as a frigate only, and adds the damage part
// that ShipParts leaves out.
MotionParts FrigateParts() {
    MotionParts parts = ShipParts();
    parts.capitalShip = false;
    parts.frigate = parts.damage = true;
    return parts;
}

TEST_F(JumpCaptureStatistics, ATakenFrigateIsLostToItsPlayerAndGainedByThePlanetsOwner) {
    constexpr int kChance = ResearchFloatModifierType::ChanceToConvertFrigatesHyperspacingFromPlanet;
    using CT = PlayerEntityCountType;
    struct Case {
        const char* name;
        float chance;
        bool taken;
    };
    // The two ends of the range are used so that the expected result does not hang on a random
    // roll.
    for (const Case& c : {Case{"a sure chance", 1.0f, true}, Case{"no chance", 0.0f, false}}) {
        SCOPED_TRACE(c.name);
        // The first pass uses the SetUp that the test framework already ran, when no ship exists
        // yet. The second pass tears the fixture down and sets it up again, so that it starts with
        // a new ship and new players.
        if (ship) TearDown(), SetUp();
        BuildWith(false, std::make_unique<MotionTestEntity>(1, FrigateParts()));
        // Well A, where the ship starts, now belongs to player 1, while the ship stays with player
        // 0.
        a->playerOwnerIndex = 1;
        race.values.clear();
        // The chance is stored for the planet's owner, not the ship's. In the second case the
        // entry is still present with value 0, so the lookup returns true and the case covers a
        // zero chance, not an absent modifier.
        race.values[{1, kChance}] = c.chance;
        // Enmity is stored as ordered pairs, so both directions are listed.
        knowledge.enemies = {{0, 1}, {1, 0}};
        // The frigate is listed with player 0, as a frigate made for it would be.
        Player(0).GetEntities().ownedFrigates.PushBack(ship.get());
        // These are references, so the same names show the updated counts after the jump order.
        // The checks compare differences from the values saved below, so the starting counts do
        // not matter.
        const auto& lost = Player(0).GetStats().playerEntityCounts.counts;
        const auto& gained = Player(1).GetStats().playerEntityCounts.counts;
        const int lostBefore = lost[PlayerEntityCounts::kLost][CT::AllFrigates];
        const int gainedBefore = gained[PlayerEntityCounts::kCreated][CT::AllFrigates];
        const int killedBefore = gained[PlayerEntityCounts::kKilled][CT::AllFrigates];
        // No Update call follows, so the capture has to happen within this call, as charging
        // starts. With chance 1 the owner goes from 0 to 1, player 0's lost count and player 1's
        // created count each rise by 1, and the killed count stays put. With chance 0 nothing
        // changes.
        ship->AddHyperspaceSegment(b.get(), a.get(), false, true);
        EXPECT_EQ(ship->playerOwnerIndex, c.taken ? 1 : 0);
        EXPECT_EQ(lost[PlayerEntityCounts::kLost][CT::AllFrigates] - lostBefore, c.taken ? 1 : 0);
        EXPECT_EQ(gained[PlayerEntityCounts::kCreated][CT::AllFrigates] - gainedBefore, c.taken ? 1 : 0);
        EXPECT_EQ(gained[PlayerEntityCounts::kKilled][CT::AllFrigates] - killedBefore, 0) << "a capture is no kill";
        ship->orders.GetSegments().Clear();
        ship->IHyperspace::m_state = HyperspaceState::None;
        ship->ClearMoveSegments();
        // After a capture the ship may be listed with either player, so both lists are emptied.
        // TearDown clears only the trade lists and would leave pointers to a destroyed ship here.
        for (int p = 0; p < 2; ++p) Player(p).GetEntities().ownedFrigates.Clear();
    }
    knowledge.enemies = {{0, 1}};
    race.values.clear();
}

}  // namespace
}  // namespace Zorv::Testing
