// A motion test entity that also carries an order queue and a user-interface part, and a
// recording stand-in for the parts the orders reach through their services (attacker, planet
// bombing, fleets, formations, heads-up display, tutorial).
#pragma once

#include <string>
#include <vector>

#include "game/entity/interfaces/orders/order.h"
#include "game/entity/interfaces/user_interface.h"
#include "support/motion_test_entity.h"

namespace Zorv::Testing {

// Lets order code run against an entity with a real queue while the services around it are played
// by a recorder. The entity answers its own IOrder base whatever the order flag says. The recorder
// must be alive while orders run, since its constructor installs it and its destructor takes it
// out. Order code then gets its answers from the recorder's public fields, and its requests land
// in one list of calls that a test can compare in order.
class OrderTestEntity : public MotionTestEntity, public IOrder, public IUserInterface {
public:
    explicit OrderTestEntity(int id, const MotionParts& parts_ = {}) : MotionTestEntity(id, parts_), IOrder(this) {}
    // The queue is let go as the galaxy's release would.
    ~OrderTestEntity() override { DetachFromEntity(this); }
    using Entity::GetIOrderPtr;
    IOrder* GetIOrderPtr() override { return static_cast<IOrder*>(this); }
    ZV_ENTITY_PART(UserInterface, IUserInterface)
};

class RecordingOrderServices : public OrderServices {
public:
    RecordingOrderServices() { Install(this); }
    // Leaves nothing installed rather than bringing back an earlier recorder, so keep to one at a
    // time.
    ~RecordingOrderServices() override { Install(nullptr); }
    // A copy would take the installed services away when it was destroyed, while the first
    // recorder was still in use.
    RecordingOrderServices(const RecordingOrderServices&) = delete;
    RecordingOrderServices& operator=(const RecordingOrderServices&) = delete;

    bool HasAttacker(const Entity*) const override { return hasAttacker; }
    bool UsesFighterAttack(const Entity*) const override { return false; }
    bool IsAutoAttackEnabled(const Entity*) const override { return autoAttack; }
    int GetInvalidTargetReason(const Entity*, const Entity*) const override { return 0; }
    void SetUserTarget(Entity*, Entity* target) override {
        // Clearing the target with null is stored but not logged, so calls holds just the targets
        // that were really set.
        if (target != nullptr) calls.push_back("user target");
        userTarget = target;
    }
    void SetAITarget(Entity*, Entity* target) override {
        if (target != nullptr) calls.push_back("ai target");
        aiTarget = target;
    }
    int GetAutoAttackRange(const Entity*) const override { return autoAttackRange; }
    bool CanBombByDefinition(const Entity*) const override { return true; }
    // Separate from CanBombByDefinition, which stays true: setting canBomb to false models a ship
    // that could bomb but may not now.
    bool CanBomb(const Entity*, const Entity*, bool) const override { return canBomb; }
    void SetBombTarget(Entity*, Entity* planet) override {
        if (planet != nullptr) calls.push_back("bomb target");
        bombTarget = planet;
    }
    bool IsFollowingFleetLeader(const Entity*) const override { return followsFleet; }
    // There is no flag of its own: an entity counts as a formation member exactly while
    // formationLeader is set.
    bool HasFormationMemberPart(const Entity*) const override { return formationLeader != nullptr; }
    Entity* GetFormationLeader(const Entity*) const override { return formationLeader; }
    void RemoveFromFormation(Entity*) override {
        calls.push_back("leave formation");
        // From here on HasFormationMemberPart answers false, so the order code sees the departure
        // it asked for.
        formationLeader = nullptr;
    }
    Vector3 GetFormationSlotOffset(const Entity*) const override { return {}; }
    void RebuildActionGrid() override { calls.push_back("grid"); }
    // The kind is part of the entry, so kind 3 is logged as "tutorial 3"; the definition and the
    // last number are dropped.
    void NotifyTutorial(int kind, const EntityDef*, int) override { calls.push_back("tutorial " + std::to_string(kind)); }

    bool hasAttacker = true;
    bool autoAttack = true;
    bool followsFleet = false;
    int autoAttackRange = 2;
    bool canBomb = true;
    Entity* formationLeader = nullptr;
    Entity* userTarget = nullptr;
    Entity* aiTarget = nullptr;
    Entity* bombTarget = nullptr;
    std::vector<std::string> calls;
};

}  // namespace Zorv::Testing
