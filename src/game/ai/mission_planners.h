// The computer player's planners of its own missions: each finds the targets that want a new
// mission of its kind. The explore planner keeps its missions at a count instead.
#pragma once

#include "game/galaxy/galaxy_entity_list.h"

namespace Zorv {

class PlayerAI;

class MissionPlanner {
public:
    explicit MissionPlanner(PlayerAI* owner_) : owner(owner_) {}

protected:
    PlayerAI* owner;
};

// The nearest colonisable planets (spreading ring by ring) that pass the colonize mission's
// test, have no colonize mission and are reachable from an owned planet.
class ColonizeMissionPlanner : public MissionPlanner {
public:
    using MissionPlanner::MissionPlanner;
    void GetCandidates(GalaxyEntityList& candidates) const;
};

// The owned planets' neighbours whose resources may be captured, without a capture mission,
// reachable.
class CaptureResourcesMissionPlanner : public MissionPlanner {
public:
    using MissionPlanner::MissionPlanner;
    void GetCandidates(GalaxyEntityList& candidates) const;
};

// The owned planets' neighbours whose minor faction may be captured, without a mission,
// reachable.
class CaptureMinorFactionMissionPlanner : public MissionPlanner {
public:
    using MissionPlanner::MissionPlanner;
    void GetCandidates(GalaxyEntityList& candidates) const;
};

// The frontier planets that pass the build-starbase test, without a mission, reachable.
class BuildStarBaseMissionPlanner : public MissionPlanner {
public:
    using MissionPlanner::MissionPlanner;
    void GetCandidates(GalaxyEntityList& candidates) const;
};

// The frontier planets that pass the build-mines test, without a mission, reachable.
class BuildMinesMissionPlanner : public MissionPlanner {
public:
    using MissionPlanner::MissionPlanner;
    void GetCandidates(GalaxyEntityList& candidates) const;
};

// Keeps as many explore missions as the player owns planets, at least 2 and at most 3: the
// missing ones are created (no target, priority 15) and started, the surplus ones finished
// from the front of the list.
class ExploreMissionPlanner : public MissionPlanner {
public:
    using MissionPlanner::MissionPlanner;
    static constexpr int kMinMissions = 2;
    static constexpr int kMaxMissions = 3;
    void Update();
};

}  // namespace Zorv
