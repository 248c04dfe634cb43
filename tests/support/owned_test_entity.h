// An entity with the ownership parts (owner, minor faction, outlaw, user interface) that
// records its owner-change notices; and a recording stand-in for the services an owner
// change hands on (fleet, galaxy bookkeeping, sensors, interface).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/user_interface.h"

namespace Zorv::Testing {

// Gives owner changes something to act on and a way to see what they did. The entity keeps the
// notices it receives, and the recorder, installed for its lifetime, logs the follow-up requests
// in the order they are made. A test creates the recorder before changing an owner, then reads
// changes on the entity and calls on the recorder.
class OwnedTestEntity : public Entity, public IPlayerOwned, public IMinorFactionOwned, public IOutlaw, public IUserInterface {
public:
    OwnedTestEntity() : IPlayerOwned(this), IMinorFactionOwned(this), IOutlaw(this) {}
    ZV_ENTITY_PART(PlayerOwned, IPlayerOwned)
    ZV_ENTITY_PART(MinorFactionOwned, IMinorFactionOwned)
    ZV_ENTITY_PART(Outlaw, IOutlaw)
    ZV_ENTITY_PART(UserInterface, IUserInterface)

    void OnPlayerOwnerChanged(int previousOwnerIndex, int reason) override {
        // Noted before the minor faction part reacts. Losing owner 2 for reason 1 adds the pair
        // (2, 1).
        changes.emplace_back(previousOwnerIndex, reason);
        // This override receives the notice, so the minor faction part is told by an explicit
        // call; it is given the reason only.
        IMinorFactionOwned::OnPlayerOwnerChanged(reason);
    }
    void UpdatePlayerColor() override { ++colorUpdates; }

    std::vector<std::pair<int, int>> changes;
    int colorUpdates = 0;
};

class RecordingOwnershipServices : public OwnershipServices {
public:
    RecordingOwnershipServices() { Install(this); }
    // Clears the installed services instead of restoring earlier ones, so two recorders should not
    // overlap.
    ~RecordingOwnershipServices() override { Install(nullptr); }
    RecordingOwnershipServices(const RecordingOwnershipServices&) = delete;
    RecordingOwnershipServices& operator=(const RecordingOwnershipServices&) = delete;

    void RemoveFromFleet(Entity*) override { calls.push_back("fleet"); }
    void UpdateOwnerBookkeeping(Galaxy*, Entity*, int previous) override {
        // Keeps the previous owner in the entry: a previous owner of 2 gives "bookkeeping 2".
        calls.push_back("bookkeeping " + std::to_string(previous));
    }
    bool ShowsEverything(const Galaxy*) const override { return showsEverything; }
    void ValidateUserActionStates() override { calls.push_back("validate"); }
    void RebuildActionGrid() override { calls.push_back("grid"); }
    bool CloseRenameWindow() override {
        calls.push_back("rename");
        // The old state is saved before it is cleared, so with renameOpen set the first call
        // returns true and the next false; both log "rename".
        const bool was = renameOpen;
        renameOpen = false;
        return was;
    }
    void RefreshEmpireWindow() override { calls.push_back("empire"); }

    std::vector<std::string> calls;
    bool showsEverything = false;
    bool renameOpen = false;
};

}  // namespace Zorv::Testing
