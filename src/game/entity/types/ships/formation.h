// The formation entity: the ships that keep their places round a leader while they move
// together.
#pragma once

#include "game/entity/entity.h"
#include "game/entity/interfaces/archive.h"
#include "game/entity/interfaces/motion/formation.h"
#include "game/entity/interfaces/motion/motion_definitions.h"

namespace Zorv {

class FormationDef;

class Formation : public Entity, public IArchive, public IFormation {
public:
    explicit Formation(const FormationDef* def);

    ZV_ENTITY_PART(Archive, IArchive)
    ZV_ENTITY_PART(Formation, IFormation)

    // "ships", "leader".
    void Read(Archive& archive) override { IFormation::ReadContents(archive); }
    void Write(Archive& archive) override { IFormation::WriteContents(archive); }

private:
    // A formation definition stores nothing; its section has no keys.
    static const IFormationDefinition kSection;
};

}  // namespace Zorv
