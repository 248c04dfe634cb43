/*
 * Ties fifteen entity types to the classes behind them: the empire window node, pip cloud, player,
 * quest, research subject and ten mission kinds. Each type takes two calls with the same
 * EntityType value, one naming its definition class and one naming its entity class together with
 * that definition. For every type the definition call comes before the entity call.
 */
#include "game/entity/types/empire_window_node.h"
#include "game/entity/types/empire_window_node_def.h"
#include "game/entity/types/orders/mission_defs.h"
#include "game/entity/types/orders/missions.h"
#include "game/entity/types/orders/mission_capture_minor_faction.h"
#include "game/entity/types/orders/mission_capture_resources.h"
#include "game/entity/types/orders/mission_build_star_base.h"
#include "game/entity/types/orders/mission_colonize.h"
#include "game/entity/types/orders/mission_attack_planet.h"
#include "game/entity/types/pip_cloud.h"
#include "game/entity/types/pip_cloud_def.h"
#include "game/entity/types/orders/player_def.h"
#include "game/entity/types/orders/player.h"
#include "game/entity/types/orders/quest.h"
#include "game/entity/types/orders/research_subject.h"
#include "game/entity/types/orders/quest_def.h"
#include "game/entity/entity_pool.h"
#include "game/entity/types/register_types.h"
#include "game/entity/types/orders/research_subject_def.h"

namespace Zorv {

// The type value is an ordinary argument beside the template classes, so nothing in a call itself
// ties the two together; check both when copying a line for a new type.
void RegisterPlayerDefClasses() {
    RegisterEntityDefClass<EmpireWindowNodeDef>(EntityType::EmpireWindowNode);
    RegisterEntityClass<EmpireWindowNode, EmpireWindowNodeDef>(EntityType::EmpireWindowNode);
    RegisterEntityDefClass<Mission_AttackPlanetDef>(EntityType::MissionAttackPlanet);
    RegisterEntityClass<Mission_AttackPlanet, Mission_AttackPlanetDef>(EntityType::MissionAttackPlanet);
    // Only the definitions of these two kinds are registered at this point. Their entity classes
    // follow at the end of the function, so a change to either kind touches two places.
    RegisterEntityDefClass<Mission_CaptureResourcesDef>(EntityType::MissionCaptureResources);
    RegisterEntityDefClass<Mission_ColonizeDef>(EntityType::MissionColonize);
    // The shared base MissionEntity has no registration of its own: its GetCheckSumFormat is pure
    // virtual, so only a concrete kind can be created.
    RegisterEntityDefClass<Mission_DefendFlagshipDef>(EntityType::MissionDefendFlagship);
    RegisterEntityClass<Mission_DefendFlagship, Mission_DefendFlagshipDef>(EntityType::MissionDefendFlagship);
    RegisterEntityDefClass<Mission_BuildStarBaseDef>(EntityType::MissionBuildStarBase);
    RegisterEntityClass<Mission_BuildStarBase, Mission_BuildStarBaseDef>(EntityType::MissionBuildStarBase);
    RegisterEntityDefClass<Mission_BuildMinesDef>(EntityType::MissionBuildMines);
    RegisterEntityClass<Mission_BuildMines, Mission_BuildMinesDef>(EntityType::MissionBuildMines);
    RegisterEntityDefClass<Mission_ExploreDef>(EntityType::MissionExplore);
    RegisterEntityClass<Mission_Explore, Mission_ExploreDef>(EntityType::MissionExplore);
    RegisterEntityDefClass<Mission_RaidDef>(EntityType::MissionRaid);
    RegisterEntityClass<Mission_Raid, Mission_RaidDef>(EntityType::MissionRaid);
    RegisterEntityDefClass<PipCloudDef>(EntityType::PipCloud);
    RegisterEntityClass<PipCloud, PipCloudDef>(EntityType::PipCloud);
    // The second class matches what the entity's constructor takes: Player is built from a const
    // PlayerDef*, and Quest below from a const QuestDef*.
    RegisterEntityDefClass<PlayerDef>(EntityType::Player);
    RegisterEntityClass<Player, PlayerDef>(EntityType::Player);
    RegisterEntityDefClass<QuestDef>(EntityType::Quest);
    RegisterEntityClass<Quest, QuestDef>(EntityType::Quest);
    RegisterEntityDefClass<ResearchSubjectDef>(EntityType::ResearchSubject);
    RegisterEntityClass<ResearchSubject, ResearchSubjectDef>(EntityType::ResearchSubject);
    RegisterEntityDefClass<Mission_FosterRelationshipsDef>(EntityType::MissionFosterRelationships);
    RegisterEntityClass<Mission_FosterRelationships, Mission_FosterRelationshipsDef>(EntityType::MissionFosterRelationships);
    RegisterEntityDefClass<Mission_CaptureMinorFactionDef>(EntityType::MissionCaptureMinorFaction);
    // Completes the kinds whose definitions were registered earlier, each under the same type
    // value as its definition.
    RegisterEntityClass<Mission_Colonize, Mission_ColonizeDef>(EntityType::MissionColonize);
    RegisterEntityClass<Mission_CaptureResources, Mission_CaptureResourcesDef>(EntityType::MissionCaptureResources);
    RegisterEntityClass<Mission_CaptureMinorFaction, Mission_CaptureMinorFactionDef>(EntityType::MissionCaptureMinorFaction);
}

}  // namespace Zorv
