// A fight in the game object's own galaxy: a galaxy generator that makes the ten normal
// players, a few planets (each its own gravity well) and in every well the battle-ready
// frigates of combat_setup.h for each fighting player, spread on a ring around the well's
// centre; and the attack orders a user would give them, as commands of their owners.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "game/command/types/unit_order_commands.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/types/ships/frigate.h"
#include "game/galaxy/galaxy.h"
#include "support/headless_game.h"

namespace Zorv::Testing {

struct FightLayout {
    int players = 3;
    int wells = 3;
    int frigatesPerPlayerAndWell = 2;
    // Distance of each player's group from the well's centre.
    float ringRadius = 1200.0f;
    std::string playerDefinition = "HeadlessPlayer";
    std::string planetDefinition = "PlanetA";
    std::string starDefinition = "StarA";
    std::string frigateDefinition = "FrigateA";
};

class FightGalaxyGenerator : public IGalaxyGenerator {
public:
    explicit FightGalaxyGenerator(const FightLayout& layout_) : layout(layout_) {}

    void Generate(Galaxy& galaxy, const GalaxySetup&) override {
        CreateNormalPlayerEntities(galaxy, layout.playerDefinition);
        const std::u16string planetName = StringConvert::FromUtf8(layout.planetDefinition);
        const std::u16string frigateName = StringConvert::FromUtf8(layout.frigateDefinition);
        const std::u16string starName = StringConvert::FromUtf8(layout.starDefinition);
        // The wells orbit one star; every player has its record of each orbit body, as a
        // generated galaxy gives them.
        Entity* star = galaxy.CreateEntity(EntityDefName(starName.c_str()));
        galaxy.ProcessCreatedEntities();
        star->GetIOrbitBodyPtr()->SetUpPlayerOrbitBodyInfo();
        for (int w = 0; w < layout.wells; ++w) {
            Entity* planet = galaxy.CreateEntity(EntityDefName(planetName.c_str()));
            galaxy.ProcessCreatedEntities();
            planet->GetIChildPtr()->SetParent(star);
            planet->GetIOrbitBodyPtr()->SetUpPlayerOrbitBodyInfo();
            for (int p = 0; p < layout.players; ++p) {
                // Each player's group sits on the ring and faces the centre.
                const float angle = 6.2831853f * static_cast<float>(p) / static_cast<float>(layout.players);
                for (int s = 0; s < layout.frigatesPerPlayerAndWell; ++s) {
                    auto* frigate = static_cast<Frigate*>(galaxy.CreateEntity(EntityDefName(frigateName.c_str())));
                    galaxy.ProcessCreatedEntities();
                    frigate->playerOwnerIndex = p;
                    frigate->InitializeNewShip(0);
                    frigate->SetParent(planet);
                    const float spread = 150.0f * static_cast<float>(s);
                    frigate->basis.Pos.SetSectorPosition(Vector3(std::sin(angle) * layout.ringRadius + spread, 0.0f,
                                                                 std::cos(angle) * layout.ringRadius));
                    frigate->basis.Rot = FacingCentre(angle);
                    galaxy.ProcessCreatedEntities();
                }
            }
        }
    }

    FightLayout layout;

private:
    // The turn about the vertical axis whose forward direction points from the ring's point
    // at the angle back to the centre.
    static Matrix33 FacingCentre(float angle) {
        const Vector3 wanted(-std::sin(angle), 0.0f, -std::cos(angle));
        Matrix33 best = Matrix33::Identity();
        float bestDot = -2.0f;
        for (float turn : {angle + 3.14159265f, -(angle + 3.14159265f)}) {
            Matrix33 rotation;
            rotation.SetRotationAxisAngle(Vector3(0.0f, 1.0f, 0.0f), turn);
            const Vector3 forward = rotation.GetForward();
            const float dot = forward.x * wanted.x + forward.y * wanted.y + forward.z * wanted.z;
            if (dot > bestDot) {
                bestDot = dot;
                best = rotation;
            }
        }
        return best;
    }
};

// The living frigates of the galaxy (not dead, not released).
inline std::vector<Entity*> LivingFrigates(const Galaxy& galaxy) {
    std::vector<Entity*> out;
    for (Entity* entity : galaxy.GetEntityListOfType(EntityType::Frigate)) {
        const IDamage* damage = entity->GetIDamagePtr();
        if (damage != nullptr && !damage->IsDead) out.push_back(entity);
    }
    return out;
}

// For every well and every player with living frigates there: one attack command of that
// player naming its frigates there and every living enemy frigate of the well.
inline std::vector<Command*> AttackOrders(const Galaxy& galaxy) {
    std::vector<Command*> commands;
    const std::vector<Entity*> living = LivingFrigates(galaxy);
    std::vector<Entity*> wells;
    for (Entity* frigate : living) {
        Entity* well = frigate->GetIChildPtr()->GetParent();
        bool known = false;
        for (Entity* w : wells) known = known || w == well;
        if (!known) wells.push_back(well);
    }
    for (Entity* well : wells) {
        for (int player = 0; player < 10; ++player) {
            auto* attack = new SetCapitalShipsAttackTargetCommand();
            attack->senderPlayerIndex = player;
            for (Entity* frigate : living) {
                if (frigate->GetIChildPtr()->GetParent() != well) continue;
                if (IPlayerOwned::GetEntityPlayerOwnerIndex(frigate) == player) {
                    attack->attackerIDs.PushBack(frigate->GetEntityID());
                } else {
                    attack->targetIDs.PushBack(frigate->GetEntityID());
                }
            }
            if (attack->attackerIDs.IsEmpty() || attack->targetIDs.IsEmpty()) {
                delete attack;
                continue;
            }
            commands.push_back(attack);
        }
    }
    return commands;
}

}  // namespace Zorv::Testing
