// The damage part's lasting hull-damage effects and its under-attack notices.
#include <algorithm>
#include <iterator>
#include <string>

#include "engine/core/core.h"
#include "engine/debug/assert.h"
#include "engine/math/math.h"
#include "engine/math/random_stream.h"
#include "engine/string/string_system.h"
#include "game/ai/player_diplomacy_ai.h"
#include "game/entity/support/combat/damage_data.h"
#include "game/core/game_event_sink.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/entity_def.h"
#include "game/entity/interfaces/motion/orbit_body_search.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/interfaces/motion/child.h"
#include "game/entity/interfaces/motion/orbit_body.h"
#include "game/entity/interfaces/ships/cargo_ship.h"
#include "game/player/game_event_system.h"
#include "game/player/player_alliance.h"
#include "game/player/player_orbit_body_info.h"
#include "game/galaxy/galaxy.h"
#include "game/galaxy/galaxy_frame.h"
#include "game/player/player_system.h"
#include "game/render/effect/attached_effect.h"
#include "game/render/effect/effect_system.h"
#include "game/entity/support/entity_display_name.h"

namespace Zorv {

// ---------------------------------------------------------------------------------------------
// Lasting hull-damage effects.

IDamage::PersistentDamageReferenceToEffect::~PersistentDamageReferenceToEffect() {
    // The lists are expected to be empty by now, as EndPersistentDamageEffects leaves them. Where
    // the assert lets execution go on, effects still listed are detached, so that none keeps a
    // reference to the object being destroyed.
    for (EffectVector& list : m_effectsPerDef) {
        ZV_ASSERT_MSG(list.empty(), u"m_effectsPerDef.At(i).Size() == 0");
        for (AttachedEffect* effect : list) {
            if (effect != nullptr) effect->ClearReference();
        }
        list.clear();
    }
}

// Called with an effect that still holds its reference here. The erase keeps the order of the
// others, which RemoveSurplusPersistentDamageEffects relies on to find the oldest at the front. It
// returns straight after the erase because the iterator is no longer valid, and because an effect
// is listed once.
void IDamage::PersistentDamageReferenceToEffect::OnEffectDestroyed(EffectWithReference* effect) {
    for (EffectVector& list : m_effectsPerDef) {
        for (auto i = list.begin(); i != list.end(); ++i) {
            if (static_cast<EffectWithReference*>(*i) == effect) {
                list.erase(i);
                return;
            }
        }
    }
}

// The allowance grows linearly from none at the definition's hull threshold to maxNumEffects at
// zero hull, rounded up. With a threshold of 0.5 and a maximum of 4, a hull fraction of 0.25 gives
// (1 - 0.5) * 4 = 2, and a full hull gives -4, which is raised to 0. An index outside the
// definitions allows none.
int IDamage::GetAllowedPersistentEffects(int definition) const {
    const std::vector<PersistentDamageEffectDefinition>& definitions = GetDamageData().persistentHullDamageEffects;
    if (definition < 0 || definition >= static_cast<int>(definitions.size())) return 0;
    const PersistentDamageEffectDefinition& def = definitions[static_cast<size_t>(definition)];
    // A threshold of zero would be divided by below; written this way the test turns away NaN as
    // well.
    if (!(def.minHullDamagePercentage > 0.0f)) return 0;
    const float maximum = GetMaxHullPoints();
    // Without any maximum hull the fraction counts as 0, which allows the full maxNumEffects.
    const float h = maximum > 0.0f ? hullPoints / maximum : 0.0f;
    return std::max(0, Math::CeilToInt((1.0f - h / def.minHullDamagePercentage) * static_cast<float>(def.maxNumEffects)));
}

void IDamage::AddPersistentDamageEffect(EffectParent* parent, const GalaxyPositionOffset& offset,
                                        const GalaxyOrientation& orientation, float startDelay) {
    // Adds at most one effect, of a definition picked at random among those that still have room
    // at the present hull. The new effect is then registered so that later calls count it.
    if (!CanHavePersistentDamageEffects()) return;
    const std::vector<PersistentDamageEffectDefinition>& definitions = GetDamageData().persistentHullDamageEffects;
    // The data may hold more definitions than there are lists, so the count is capped; both
    // m_effectsPerDef and candidates are indexed by it.
    const int count = std::min(static_cast<int>(definitions.size()), PersistentDamageReferenceToEffect::kDefinitions);
    int candidates[PersistentDamageReferenceToEffect::kDefinitions];
    int c = 0;
    for (int i = 0; i < count; ++i) {
        const int listed = static_cast<int>(persistentEffects.m_effectsPerDef[i].size());
        // Two limits apply: what the present hull allows and the fixed size limit per definition,
        // whatever maxNumEffects says.
        if (listed < GetAllowedPersistentEffects(i) && listed < PersistentDamageReferenceToEffect::kMaxPerDefinition) {
            candidates[c++] = i;
        }
    }
    if (c == 0) return;
    // A visual choice: the second stream.
    const float r = g_Core != nullptr ? g_Core->GetRandomStream(1).GetRandomFloat() : 0.0f;
    // The cap covers a draw that lands on the upper end: with three candidates and r at 1 the
    // product is 3, which is brought back to the last index, 2.
    const int k = std::min(c - 1, Math::FloatToInt(r * static_cast<float>(c)));
    const int chosen = candidates[k];
    if (g_EffectSystem == nullptr) return;
    const AttachedEffectParams params(&definitions[static_cast<size_t>(chosen)].effectName, GetDamageOwner(), offset,
                                      orientation, u"", 1);
    AttachedEffect* effect = g_EffectSystem->CreateAttachedEffect(AttachedEffectType::PersistentDamage, parent, params,
                                                                  startDelay);
    // Only an effect that was really created is listed, so the lists never receive a null from
    // here.
    if (effect != nullptr) AddCreatedPersistentEffect(chosen, effect);
}

// Takes over the tracking of an effect that reports to nobody yet. The reference is what later
// lets OnEffectDestroyed take the pointer out of the list, so setting it and listing the effect
// belong together. Appending at the back keeps each list in order of age.
void IDamage::AddCreatedPersistentEffect(int definition, AttachedEffect* effect) {
    const bool valid = definition >= 0 && definition < PersistentDamageReferenceToEffect::kDefinitions;
    ZV_ASSERT_MSG(valid && effect != nullptr, u"definition inside the persistent effect lists");
    // Repeats the asserted condition, so that a bad index or a null is turned away even where
    // asserts do not stop the program.
    if (!valid || effect == nullptr) return;
    ZV_ASSERT_MSG(effect->GetReference() == nullptr, u"this->reference == NULL");
    effect->SetReference(&persistentEffects);
    persistentEffects.m_effectsPerDef[definition].push_back(effect);
}

// Used as the hull recovers and the allowance shrinks. One call ends at most one effect per
// definition: with three listed and one allowed, the first call leaves two and the second leaves
// one.
void IDamage::RemoveSurplusPersistentDamageEffects() {
    const int count = std::min(static_cast<int>(GetDamageData().persistentHullDamageEffects.size()),
                               PersistentDamageReferenceToEffect::kDefinitions);
    for (int i = 0; i < count; ++i) {
        PersistentDamageReferenceToEffect::EffectVector& list = persistentEffects.m_effectsPerDef[i];
        if (list.empty() || static_cast<int>(list.size()) <= GetAllowedPersistentEffects(i)) continue;
        AttachedEffect* oldest = list.front();
        // The effect leaves the list before it is finished, so the list never holds a pointer to
        // an effect that is about to be destroyed.
        list.erase(list.begin());
        // The effect list destroys the finished effect; it no longer reports back here.
        oldest->ClearReference();
        oldest->Finish();
    }
}

void IDamage::KeepPersistentDamageEffectsAlive() {
    for (PersistentDamageReferenceToEffect::EffectVector& list : persistentEffects.m_effectsPerDef) {
        for (AttachedEffect* effect : list) {
            // Finished effects are passed over, so one that is already ending is not prolonged.
            if (effect != nullptr && !effect->finished && effect->NeedsToBeKeptAlive()) effect->KeepAlive();
        }
    }
}

void IDamage::EndPersistentDamageEffects() {
    for (PersistentDamageReferenceToEffect::EffectVector& list : persistentEffects.m_effectsPerDef) {
        for (AttachedEffect* effect : list) {
            // The effect list destroys the finished effect; it no longer reports back here.
            effect->ClearReference();
            // The reference has to be cleared before this point: a report to OnEffectDestroyed
            // from here would erase from the list that this loop is walking and invalidate its
            // iterators.
            effect->Finish();
        }
        list.clear();
    }
}

// ---------------------------------------------------------------------------------------------
// Under-attack notices.

namespace {

const IPlayer* PlayerAt(const Galaxy* galaxy, int index) {
    // A negative index stands for no owner and gives null, as does an entity without a galaxy or a
    // galaxy without a player system.
    if (galaxy == nullptr || galaxy->GetPlayerSystem() == nullptr || index < 0) return nullptr;
    Entity* player = galaxy->GetPlayerSystem()->GetPlayer(index);
    return player != nullptr ? player->GetIPlayerPtr() : nullptr;
}


// The name the local player knows the entity by.
std::u16string DisplayNameOf(const Entity* entity) { return GetEntityDisplayName(entity); }

// The words for a fleet category (-1 to 7).
const Char* FleetCategoryTextId(int category) {
    // The first text belongs to category -1, so the index is the category plus one: category 3
    // reads kTexts[4], the capital ship text. The order of the rows must follow the categories.
    // Any value outside the range falls back to the general fleet text.
    static const Char* const kTexts[] = {
        u"IDS_GAMEMESSAGE_PLAYERFLEETTYPE_FLEET",        u"IDS_GAMEMESSAGE_PLAYERFLEETTYPE_SCOUT",
        u"IDS_GAMEMESSAGE_PLAYERFLEETTYPE_SHIP",         u"IDS_GAMEMESSAGE_PLAYERFLEETTYPE_SCOUTINGPARTY",
        u"IDS_GAMEMESSAGE_PLAYERFLEETTYPE_CAPITALSHIP",  u"IDS_GAMEMESSAGE_PLAYERFLEETTYPE_DEFENSE",
        u"IDS_GAMEMESSAGE_PLAYERFLEETTYPE_SMALL",        u"IDS_GAMEMESSAGE_PLAYERFLEETTYPE_LARGE",
        u"IDS_GAMEMESSAGE_PLAYERFLEETTYPE_HUGE"};
    return category >= -1 && category <= 7 ? kTexts[category + 1] : kTexts[0];
}

// The category of the owner's ships at the orbit body, from the owner's record of that body.
int FleetCategoryAt(const Galaxy* galaxy, const Entity* body, int ownerIndex) {
    const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    return GameEventSystem::GetFleetTypeAtOrbitBody(players, body, ownerIndex);
}

}  // namespace

// Works in two stages: first the place under attack, for the local player's own entities and for
// allies, then the state of shields and hull, for the local player's ships only.
void IDamage::RaiseUnderAttackEvents(Entity*) {
    Entity* owner = GetDamageOwner();
    const Galaxy* galaxy = owner != nullptr ? owner->GetGalaxy() : nullptr;
    const int ownerIndex = IPlayerOwned::GetEntityPlayerOwnerIndex(owner);
    const IPlayer* ownerPlayer = PlayerAt(galaxy, ownerIndex);
    // A player found here also proves that the galaxy and its player system exist, which is why
    // the lines below use them without a test.
    if (ownerPlayer == nullptr) return;
    const int localIndex = galaxy->GetPlayerSystem()->GetActivePlayerIndex();
    const IPlayer* local = PlayerAt(galaxy, localIndex);
    if (local == nullptr) return;
    const bool isLocal = ownerIndex == localIndex;
    const bool isFlagship = ownerPlayer->GetEntities().m_pFlagship == owner;
    const bool isShip = owner->GetICapitalShipPtr() != nullptr || owner->GetIFrigatePtr() != nullptr ||
                        owner->GetISquadPtr() != nullptr || owner->GetITitanPtr() != nullptr;

    // A module under attack is its planet under attack, for the local owner or a visible ally.
    const IPlanetModule* module = owner->GetIPlanetModulePtr();
    if (!isShip && module != nullptr && module->m_pPlanet != nullptr) {
        const Entity* planet = module->m_pPlanet;
        // The planet must belong to the module's owner too; a local module at a planet owned by
        // someone else posts no planet notice.
        if (isLocal && IPlayerOwned::GetEntityPlayerOwnerIndex(planet) == ownerIndex) {
            PostGameEvent(u"PlayerPlanetUnderAttack", u"IDS_GAMEMESSAGE_PLAYERPLANETUNDERATTACK",
                          DisplayNameOf(planet).c_str());
        } else if (!isLocal && IsVisibleAlliedEntity(owner, ownerIndex, localIndex)) {
            // The name is kept in a variable because its characters are passed on twice, to the
            // notice and to the taunt.
            const std::u16string name = DisplayNameOf(planet);
            PostGameEvent(u"AllyPlanetUnderAttack", u"IDS_GAMEMESSAGE_ALLYPLANETUNDERATTACK", name.c_str());
            // The ally says so itself, as often as its taunt throttle lets it.
            PlayerDiplomacyAI::TrySendTauntFromPlayer(galaxy->GetPlayerSystem(), ownerIndex,
                                                      TauntType::AllyPlanetUnderAttack, name.c_str());
        }
    }
    // Ships: the flagship always, other ships by what their owner has in the well; a lone
    // scout (category 0) and cargo ships say nothing, an ally only with a fleet of size.
    const IChild* child = owner->GetIChildPtr();
    Entity* body = child != nullptr ? child->GetParentOfKind(ParentKind::OrbitBody, true) : nullptr;
    // A ship outside any orbit body has no well to name, so it skips these notices, but the shield
    // and hull notices further down still apply to it.
    if (isShip && body != nullptr) {
        const int category = FleetCategoryAt(galaxy, body, ownerIndex);
        if (isLocal && isFlagship) {
            PostGameEvent(u"PlayerFlagshipUnderAttack", u"IDS_GAMEMESSAGE_PLAYERFLAGSHIPUNDERATTACK");
        } else if (isLocal) {
            // Category -1 passes this test and is worded with the general fleet text.
            if (category != 0 && !IsCargoShipEntity(owner)) {
                // What the player has there, in words, and the well's name.
                PostGameEvent(u"PlayerUnitUnderAttack", u"IDS_GAMEMESSAGE_PLAYERFLEETUNDERATTACK",
                              {GetLocalizedText(FleetCategoryTextId(category)), DisplayNameOf(body)});
            }
        } else if (category > 2 && IsVisibleAlliedEntity(owner, ownerIndex, localIndex) &&
                   local->GetAlliance().HasAlliance(ownerIndex, AllianceType::PeaceTreaty, false)) {
            PostGameEvent(u"AllyUnitUnderAttack", u"IDS_GAMEMESSAGE_ALLYUNITUNDERATTACK", DisplayNameOf(body).c_str());
        }
    }
    // From here on only the local player's own entities are reported; an ally's shields and hull
    // are not.
    if (!isLocal) return;
    const bool shieldsDown = GetShieldFraction() <= 0.0f;
    // Exactly half the hull already counts as severely damaged.
    const bool hullDamaged = GetHullFraction() <= 0.5f;
    struct Row {
        bool applies;
        const Char* shieldsEvent;
        const Char* shieldsText;
        const Char* hullEvent;
        const Char* hullText;
    };
    // The rows do not exclude each other: a flagship that is also a capital ship matches two of
    // them and posts the notices of both. A ship that matches no row, such as an ordinary frigate,
    // posts none.
    const Row rows[] = {
        {isFlagship, u"PlayerFlagshipShieldsDown", u"IDS_GAMEMESSAGE_PLAYERFLAGSHIPSHIELDSDOWN",
         u"PlayerFlagshipHullSeverelyDamaged", u"IDS_GAMEMESSAGE_PLAYERFLAGSHIPHULLSEVERELYDAMAGED"},
        {owner->GetICapitalShipPtr() != nullptr, u"PlayerCapitalShipShieldsDown",
         u"IDS_GAMEMESSAGE_PLAYERCAPITALSHIPSHIELDSDOWN", u"PlayerCapitalShipHullSeverelyDamaged",
         u"IDS_GAMEMESSAGE_PLAYERCAPITALSHIPHULLSEVERELYDAMAGED"},
        {owner->GetITitanPtr() != nullptr, u"PlayerTitanShieldsDown", u"IDS_GAMEMESSAGE_PLAYERTITANSHIELDSDOWN",
         u"PlayerTitanHullSeverelyDamaged", u"IDS_GAMEMESSAGE_PLAYERTITANHULLSEVERELYDAMAGED"},
    };
    const std::u16string name = DisplayNameOf(owner);
    for (const Row& row : rows) {
        if (!row.applies) continue;
        if (shieldsDown) PostGameEvent(row.shieldsEvent, row.shieldsText, name.c_str());
        if (hullDamaged) PostGameEvent(row.hullEvent, row.hullText, name.c_str());
    }
}

}  // namespace Zorv
