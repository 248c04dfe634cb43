// The four definition classes whose files hold nothing but "entityType".
#pragma once

#include "game/entity/entity_def.h"

namespace Zorv {

class StorelessEntityDef : public EntityDef {
public:
    void ReadContents(Archive&) override {}
    void WriteContents(Archive&) override {}
};

class WeaponDef : public StorelessEntityDef {};
class TriggerDef : public StorelessEntityDef {};
class PlanetConnectionDef : public StorelessEntityDef {};
class FormationDef : public StorelessEntityDef {};

}  // namespace Zorv
