// Records the computer player's steps that the galaxy's AI update system calls, in order, and
// answers the may-act tests as the test sets them.
#pragma once

#include <string>
#include <vector>

#include "game/ai/computer_player_steps.h"
#include "game/entity/entity.h"

namespace Zorv::Testing {

// Calls of every step land in one list, so a test can check their order across entities. The steps
// themselves do nothing else, apart from the answers set in the public fields. The earlier
// receiver comes back on destruction, so nested recorders must end in reverse order.
class RecordingComputerPlayer : public IComputerPlayerSteps {
public:
    struct Call {
        std::string step;
        int entityId;
        int value;
    };

    RecordingComputerPlayer() : previous(GetComputerPlayerSteps()) { SetComputerPlayerSteps(this); }
    ~RecordingComputerPlayer() { SetComputerPlayerSteps(previous); }
    RecordingComputerPlayer(const RecordingComputerPlayer&) = delete;
    RecordingComputerPlayer& operator=(const RecordingComputerPlayer&) = delete;

    bool MayAct(Entity* entity, bool strict) override {
        // The question is recorded whatever the answer, and the two strictness levels get
        // different step names.
        Record(strict ? "MayActStrict" : "MayActLoose", entity);
        return strict ? mayActStrict : mayActLoose;
    }
    void AutomaticAction(Entity* entity) override { Record("AutomaticAction", entity); }
    void IdleSteps(Entity* entity) override { Record("IdleSteps", entity); }
    void FighterStep(Entity* fighter) override { Record("FighterStep", fighter); }
    void PlanetAIPerPlayer(Entity* planet, Entity* player) override {
        // The value is the player's entity ID, not its index, or -1 for a null player.
        Record("PlanetAIPerPlayer", planet, player != nullptr ? player->GetEntityID() : -1);
    }
    void PlanetAIOwnStep(Entity* planet) override { Record("PlanetAIOwnStep", planet); }
    void PlayerAIUpdate(Entity* player) override { Record("PlayerAIUpdate", player); }
    void GetPlayersToConsider(Entity* player, std::vector<int>& out) override {
        Record("GetPlayersToConsider", player);
        // Assignment replaces whatever the caller's list held before.
        out = playersToConsider;
    }
    void HandleAlliancePair(Entity* player, int otherIndex, int allianceType) override {
        // Both numbers share one value: player 3 with alliance type 2 gives 302, which reads back
        // clearly while types stay within 0 to 99.
        Record("HandleAlliancePair", player, otherIndex * 100 + allianceType);
    }

    std::vector<std::string> Steps() const {
        std::vector<std::string> steps;
        for (const Call& call : calls) steps.push_back(call.step);
        return steps;
    }

    bool mayActStrict = false;
    bool mayActLoose = false;
    std::vector<int> playersToConsider;
    std::vector<Call> calls;

private:
    // A null entity is recorded with ID -1, and steps without a number of their own keep value 0.
    void Record(const char* step, Entity* entity, int value = 0) {
        calls.push_back({step, entity != nullptr ? entity->GetEntityID() : -1, value});
    }
    IComputerPlayerSteps* previous;
};

}  // namespace Zorv::Testing
