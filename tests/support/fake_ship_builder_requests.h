// A ship builder's request bookkeeping for the command tests: the requests queued per type
// and player, the pending records, a fixed price and supply cost per kind, and a status the
// test sets. Installed while it lives.
#pragma once

#include <string>
#include <vector>

#include "game/entity/interfaces/ships/ship_builder_requests.h"

namespace Zorv::Testing {

// Keeps queued requests and pending records in two separate lists, which GetNumRequests combines
// on demand. Nothing moves from one list to the other: a test or the tested code must add and
// remove entries in each. The builder entity is ignored throughout, so requests made at different
// builders are counted together by type and player.
class FakeShipBuilderRequests : public IShipBuilderRequests {
public:
    struct Record {
        std::u16string type;
        int player;
        bool isAdd;
        bool isCapitalShipOrTitan;
    };
    FakeShipBuilderRequests() { SetShipBuilderRequests(this); }
    // Leaves no bookkeeping installed instead of restoring an earlier one, so the lifetimes of two
    // fakes must not overlap.
    ~FakeShipBuilderRequests() { SetShipBuilderRequests(nullptr); }
    // A copy's destructor would uninstall the original while it is still in use.
    FakeShipBuilderRequests(const FakeShipBuilderRequests&) = delete;
    FakeShipBuilderRequests& operator=(const FakeShipBuilderRequests&) = delete;

    int GetCanRequestShipStatus(Entity*, int, const EntityDefName&, int, int) override { return status; }
    void AddRequest(Entity*, int, const EntityDefName& type, int player) override {
        // Both flags are fixed at true whatever the type, so they say nothing about a queued
        // request.
        queued.push_back({type.GetName(), player, true, true});
    }
    int GetNumRequests(Entity*, int, const EntityDefName& type, int player, int context) override {
        int n = 0;
        for (const Record& r : queued) n += r.type == type.GetName() && r.player == player ? 1 : 0;
        // Context 1 counts what would remain once the pending records took effect: two queued and
        // one pending removal give 1. A pending removal with nothing queued gives -1, as there is
        // no lower limit.
        if (context == 1) {
            for (const Record& r : pending) {
                if (r.type == type.GetName() && r.player == player) n += r.isAdd ? 1 : -1;
            }
        }
        return n;
    }
    void RemoveShipRequest(Entity*, const EntityDefName& titan, const EntityDefName& capital,
                           const EntityDefName& frigate, int player) override {
        // The first non-empty name decides, in the order titan, capital, frigate; later names are
        // then ignored.
        std::u16string type = titan.GetName();
        if (type.empty()) type = capital.GetName();
        if (type.empty()) type = frigate.GetName();
        // Searches from the back, so the newest matching request goes first. Without a match
        // neither queued nor refunds changes.
        for (auto it = queued.rbegin(); it != queued.rend(); ++it) {
            if (it->type == type && it->player == player) {
                // A reverse iterator's base is one element further on, hence the step before
                // converting. The erase invalidates the iterator, so the loop must end here.
                queued.erase(std::next(it).base());
                ++refunds;
                return;
            }
        }
    }
    Price GetShipRequestPrice(Entity*, const EntityDefName&, int, int) override { return price; }
    void AddPendingRequest(Entity*, const EntityDefName& type, int player, bool isAdd, bool isCapital) override {
        pending.push_back({type.GetName(), player, isAdd, isCapital});
    }
    void RemovePendingRequest(Entity*, const EntityDefName& type, int player, bool isAdd) override {
        for (auto it = pending.begin(); it != pending.end(); ++it) {
            // isAdd must match too, so that settling an addition cannot drop a pending removal of
            // the same type. The oldest match goes, one per call.
            if (it->type == type.GetName() && it->player == player && it->isAdd == isAdd) {
                pending.erase(it);
                return;
            }
        }
    }
    float GetSupplySlotCount(int kind, const EntityDefName&, int) override {
        return kind == ShipRequestKind::Titan ? 10.0f : kind == ShipRequestKind::CapitalShip ? 8.0f : 3.0f;
    }

    void SetRallyPoint(Entity*, int player, Entity* target) override {
        rallyPlayer = player;
        rallyTarget = target;
        // Clears the offset of an earlier SetRallyPointWithOffset, which would otherwise seem to
        // belong to this target.
        rallyOffset = Vector3();
    }
    void SetRallyPointWithOffset(Entity*, int player, Entity* target, const Vector3& offset) override {
        rallyPlayer = player;
        rallyTarget = target;
        rallyOffset = offset;
    }

    // Only reported to callers; AddRequest queues whatever its value.
    int status = kCanRequestShipStatusOk;
    int rallyPlayer = -1;
    Entity* rallyTarget = nullptr;
    Vector3 rallyOffset;
    Price price{300.0f, 100.0f, 50.0f};
    std::vector<Record> queued;
    std::vector<Record> pending;
    int refunds = 0;
};

}  // namespace Zorv::Testing
