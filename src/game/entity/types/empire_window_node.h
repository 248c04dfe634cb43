// The EmpireWindowNode entity: the galaxy's hyperspace node in the empire window.
#pragma once

#include "game/entity/entity.h"
#include "game/entity/interfaces/empire_window_node.h"
#include "game/entity/types/empire_window_node_def.h"

namespace Zorv {

class EmpireWindowNode : public Entity, public IEmpireWindowNode {
public:
    explicit EmpireWindowNode(const EmpireWindowNodeDef* def) : Entity(def) {}
    ~EmpireWindowNode() override = default;

    ZV_ENTITY_PART(EmpireWindowNode, IEmpireWindowNode)
};

}  // namespace Zorv
