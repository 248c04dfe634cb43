// The definitions of the ten mission entity types: each holds the shared mission part, whose
// one key "missionType" is the whole content of the file after "entityType".
#pragma once

#include "game/entity/entity_def.h"
#include "game/entity/interfaces/orders/mission_definition.h"

namespace Zorv {

class MissionDef : public EntityDef {
public:
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;

    IMissionDefinition mission;
};

class Mission_AttackPlanetDef : public MissionDef {};
class Mission_CaptureResourcesDef : public MissionDef {};
class Mission_ColonizeDef : public MissionDef {};
class Mission_DefendFlagshipDef : public MissionDef {};
class Mission_BuildStarBaseDef : public MissionDef {};
class Mission_BuildMinesDef : public MissionDef {};
class Mission_ExploreDef : public MissionDef {};
class Mission_RaidDef : public MissionDef {};
class Mission_FosterRelationshipsDef : public MissionDef {};
class Mission_CaptureMinorFactionDef : public MissionDef {};

}  // namespace Zorv
