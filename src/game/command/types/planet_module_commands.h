// Builds modules at one of the sender's planets and toggles the scuttling of the sender's
// listed modules.
#pragma once

#include "engine/math/galaxy_position.h"
#include "game/command/command.h"
#include "game/command/entity_id_list.h"
#include "game/entity/entity_def.h"

namespace Zorv {

class AddRemovePlanetModuleCommand : public Command {
public:
    AddRemovePlanetModuleCommand() : Command(CommandId::AddRemovePlanetModule) {}
    // "planetID", "pos", "moduleType", "resourceAsteroidID", "count", "assignPositions",
    // "removeEntityIdCount" + "removeEntityId".
    template <class Io>
    void Transfer(Io& io);
    void ReadContents(Archive& archive) override;
    void WriteContents(Archive& archive) override;
    // At a planet of the sender's, count builds each checked on its own (at the command's
    // position or, with assignPositions, one the placement search finds for a module that
    // needs one); then every listed module of the sender's toggles its scuttling.
    void Execute(Galaxy* galaxy) override;

    int planetID = -1;
    GalaxyPosition position;
    EntityDefName moduleType;
    int resourceAsteroidID = -1;
    int count = -1;
    bool assignPositions = false;
    EntityIDList removeEntityIds;
};

}  // namespace Zorv
