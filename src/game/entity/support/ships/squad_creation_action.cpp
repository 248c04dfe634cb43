/*
 * Creates a carrier's illusion squads and plays one sound for the whole action. Each squad is
 * created, tied to the owner and only then filled, because the fill asks the squad for its
 * definition and maximum. An entity that turns out to be no squad or no fighter is released again,
 * so none is left behind in the galaxy.
 */
#include "game/entity/support/ships/squad_creation_action.h"

#include "engine/math/math.h"
#include "engine/time/time_system.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/ships/fighter.h"
#include "game/entity/interfaces/ships/squad.h"
#include "game/entity/interfaces/ships/squad_definition.h"
#include "game/entity/interfaces/ships/squad_owner.h"
#include "game/entity/support/buffs/buff_effect_attach_info.h"
#include "game/entity/support/buffs/buff_instant_action.h"
#include "game/entity/support/buffs/buff_instant_action_params.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/galaxy_frame.h"
#include "game/render/effect/entity_sounds.h"

namespace Zorv {

namespace {

// Without a time system the clock reads 0, so an expiry time is then just the duration.
float Now() { return g_TimeSystem != nullptr ? g_TimeSystem->GetGameSeconds() : 0.0f; }

// Fills the squad with illusion fighters up to its maximum (recounted before each one).
void FillWithIllusions(Galaxy& galaxy, ISquad& squad, float expiresAt) {
    const ISquadDefinition* squadDef = squad.GetSquadDefinition();
    if (squadDef == nullptr) return;
    for (int created = 0; created < squad.GetMaxNumFighters(); ++created) {
        Entity* fighter = galaxy.CreateEntity(squadDef->fighterEntityDef);
        IFighter* part = fighter != nullptr ? fighter->GetIFighterPtr() : nullptr;
        // A null part means no entity or one that is no fighter. Either ends the fill, and the
        // squad keeps the fighters made so far.
        if (part == nullptr) {
            if (fighter != nullptr) galaxy.ReleaseEntity(fighter);
            return;
        }
        squad.AddFighter(fighter);
        part->isIllusion = true;
        part->illusionExpiryTime = expiresAt;
    }
}

}  // namespace

void PerformCreateSquad(const BuffInstantActionParams& params, const BuffInstantAction& def) {
    Entity* owner = params.owner;
    const ISquadOwner* carrier = owner != nullptr ? owner->GetISquadOwnerPtr() : nullptr;
    if (carrier == nullptr || !carrier->CanHaveSquads()) return;
    Galaxy* galaxy = owner->GetGalaxy();
    // The fraction is dropped: a value of 2.9 makes two squads, and one below 1 makes none.
    const int count = Math::FloorToInt(def.spawnCount.GetValue(params.level));
    for (int i = 0; i < count && galaxy != nullptr; ++i) {
        const float expiry = def.expiryTime.GetValue(params.level);
        Entity* squadEntity = galaxy->CreateEntity(def.entityTypeToCreate);
        ISquad* squad = squadEntity != nullptr ? squadEntity->GetISquadPtr() : nullptr;
        if (squad == nullptr) {
            if (squadEntity != nullptr) galaxy->ReleaseEntity(squadEntity);
            // One failed squad does not stop the rest.
            continue;
        }
        squad->InitializeForOwner(owner);
        // An illusion squad belongs to the carrier without being one of its squads.
        squad->illusionOwner = owner;
        squad->UpdateParent();
        // expiry is a duration, so the clock is added: at 100 seconds with 30 to live the fighters
        // get 130.
        FillWithIllusions(*galaxy, *squad, Now() + expiry);
    }
    // Once per action, also when no squad was made, at the owner's first Ability-0 point.
    Vector3 offset{0.0f, 0.0f, 0.0f};
    if (const IBuffContainer* buffs = owner->GetIBuffContainerPtr()) {
        const BuffEffectAttachInfo abilityPoint(BuffEffectAttachType::Ability, 0);
        // Without a buff container or such a point the offset stays zero.
        if (const Mesh::Point* point = buffs->GetFirstAttachPoint(abilityPoint)) offset = point->Position;
    }
    PlaySoundAtEntity(def.spawnSoundID.GetName(), owner, GalaxyPositionOffset(0, offset));
}

}  // namespace Zorv
