// The wreckage of dying entities and its expiry: a dying entity at an orbit body leaves
// random pieces drawn from its owner's race lists and its own specific pieces; the updater
// visits every piece once per 10 ticks and releases the spent ones.
#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "engine/math/math.h"
#include "engine/math/random_stream.h"
#include "game/entity/support/misc_entity_def_names.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/combat/damage_definition.h"
#include "game/entity/interfaces/combat/debris.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/spatial.h"
#include "game/entity/support/entity_enums.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/galaxy_systems.h"

namespace Zorv {
namespace {

// The race debris lists of the entity's owner; null without an owner or race.
const PlayerDebrisData* OwnerDebrisData(const Entity* entity) {
    const Entity* player = GetPlayerOwner(entity);
    const IPlayer* part = player != nullptr ? player->GetIPlayerPtr() : nullptr;
    const IPlayerDef* def = part != nullptr ? part->GetPlayerDef() : nullptr;
    return def != nullptr ? &def->debrisData : nullptr;
}

}  // namespace

void DebrisSystem::DebrisUpdateCallback::Update(Entity* entity) {
    IDebris* debris = entity->GetIDebrisPtr();
    if (debris == nullptr || !debris->Update()) return;
    Galaxy* owner = system != nullptr ? system->galaxy : nullptr;
    if (owner != nullptr) owner->ReleaseEntity(entity);
}

void DebrisSystem::Update() {
    debrisUpdater.TakeFastVisits(visits);
    // The visits go in order; the lines of the fragment a few visits ahead are asked for on
    // the way (its entity first, then its fragment part and its place), so that its visit
    // finds them at hand. A fragment's visit touches only the fragment (and releases it when
    // its lifetime is spent), so the visits may be taken here rather than through the updater.
    constexpr size_t kAhead = 6;
    const size_t count = visits.size();
    for (size_t i = 0; i < count; ++i) {
        if (i + 2 * kAhead < count) __builtin_prefetch(visits[i + 2 * kAhead]);
        if (i + kAhead < count) {
            if (const IDebris* ahead = visits[i + kAhead]->GetIDebrisPtr()) ahead->Prefetch();
        }
        debrisCallback.Update(visits[i]);
    }
}

void DebrisSystem::CreateDebrisForDeadEntity(Entity* entity) {
    IDamage* damage = entity != nullptr ? entity->GetIDamagePtr() : nullptr;
    ZV_ASSERT_MSG(damage != nullptr, u"entity->GetIDamagePtr() != NULL");
    if (damage == nullptr) return;
    const IDamageDefinition* def = damage->GetDamageDefinition();
    if (def == nullptr) return;
    const IChild* child = entity->GetIChildPtr();
    Entity* orbitBody = child != nullptr ? child->GetParentOfKind(ParentKind::OrbitBody, false) : nullptr;
    // The random pieces come from the owner's race; an entity without one leaves only its own
    // specific pieces.
    if (const PlayerDebrisData* data = OwnerDebrisData(entity)) {
        const auto spawnRandom = [&](int count, const auto& names) {
            const int size = static_cast<int>(names.Size());
            if (size <= 0 || count <= 0) return;
            for (int i = 0; i < count; ++i) {
                int index = Math::FloatToInt(g_Core->GetRandomStream(0).GetRandomFloat() * static_cast<float>(size));
                if (index > size - 1) index = size - 1;
                if (index < 0) index = 0;
                SpawnDebris(entity, orbitBody, names[index].CStr());
            }
        };
        spawnRandom(def->numRandomDebrisLarge, data->randomMeshNamesLarge);
        spawnRandom(def->numRandomDebrisSmall, data->randomMeshNamesSmall);
    }
    for (const FixedString<256>& name : def->specificDebrisMeshNames) SpawnDebris(entity, orbitBody, name.CStr());
}

void DebrisSystem::SpawnDebris(Entity* entity, Entity* orbitBody, const Char* meshName) {
    if (orbitBody == nullptr || galaxy == nullptr) return;
    Entity* piece = galaxy->CreateEntity(GetMiscEntityDefNames().debrisDefName);
    if (piece == nullptr) return;
    ISpatial* spatial = piece->GetISpatialPtr();
    const ISpatial* source = entity->GetISpatialPtr();
    if (spatial != nullptr && source != nullptr) {
        spatial->basis = source->basis;
        spatial->basis.Rot.Orthonormalize();
    }
    if (IDebris* part = piece->GetIDebrisPtr()) part->Initialize(meshName, entity);
    if (IPlayerOwned* owned = piece->GetIPlayerOwnedPtr()) {
        owned->SetPlayerOwner(IPlayerOwned::GetEntityPlayerOwnerIndex(entity), IPlayerOwned::kReasonOrdinary, false);
    }
    if (IChild* pieceChild = piece->GetIChildPtr()) {
        if (pieceChild->GetParent() != orbitBody) pieceChild->SetParent(orbitBody);
    }
}

}  // namespace Zorv
