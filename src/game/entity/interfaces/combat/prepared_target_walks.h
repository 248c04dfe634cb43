// Target walks prepared on the parallel loop: at the start of the AI step the units whose
// visits are about to search for an automatic target have the first look of their short walk
// taken on the workers (which candidates lie outside the auto-attack area, which wait in which
// distance band, which the walk must test), against the state at the step's start. A search
// takes a prepared look only while everything it was taken from is unchanged: the attacker's
// side (its area, place, radius, range, bank list, its well's array of enemies) is compared
// when the search runs, the candidates' side (place, radius, evasion chance, kept kind facts,
// release) is noted by whatever changes it within the step. Everything else a search asks
// (permission, doomed, the draws, the bank list) is asked in its turn, as always, so the
// search finds, lists and draws what the walk alone does.
#pragma once

#include <cstdint>
#include <vector>

namespace Zorv {

class Entity;

class PreparedTargetWalks {
public:
    // A unit about to be visited, by the fast or the slow step of its updater.
    struct Unit {
        Entity* entity = nullptr;
        bool fastVisit = false;
    };
    // Prepares the walks of those of the units that look about to search (with one worker
    // nothing is prepared); one scope at a time, a nested one prepares nothing. Simulation
    // thread, outside any parallel loop.
    explicit PreparedTargetWalks(const std::vector<Unit>& units);
    ~PreparedTargetWalks();
    PreparedTargetWalks(const PreparedTargetWalks&) = delete;
    PreparedTargetWalks& operator=(const PreparedTargetWalks&) = delete;

    // Something a prepared look read of the entity has changed (its place or radius, its
    // evasion chance, its kept kind facts, its release): no search takes the entity's prepared
    // look after this. Cheap while no scope is open.
    static void NoteChange(const Entity* entity) {
        if (s_open) Note(entity);
    }
    // Whether scopes prepare: WhenFaster while preparing has lately taken less time than it
    // saved the searches (each way is tried again now and then, as the machine's load changes),
    // Always or Never (tests, to compare). The choice changes only how long the step takes,
    // never what a search finds.
    enum class Preparing { WhenFaster, Always, Never };
    static void SetPreparing(Preparing preparing);
    // Walks prepared, and searches that took a prepared walk, since the program started.
    static uint64_t GetPreparedCount();
    static uint64_t GetUsedCount();

private:
    static void Note(const Entity* entity);
    static inline bool s_open = false;
    bool m_opened = false;
    int64_t m_startNs = 0;
};

}  // namespace Zorv
