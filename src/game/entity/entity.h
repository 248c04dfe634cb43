// The root of every simulated object. An entity is reached only through its interface
// queries: each answers the entity's own part of one interface, or null when the entity's
// class has no such part. A class answers the queries of the parts it holds (ZV_ENTITY_PART);
// every other query keeps the null answer of the root.
//
// Each query has two overloads, for a constant and a non-constant entity. The constant one
// asks the non-constant one, so the two can never answer differently.
#pragma once

#include <atomic>
#include <cstdint>

#include "engine/string/string_library.h"
#include "game/entity/entity_interfaces.h"
#include "game/entity/interfaces/combat/prepared_target_walks.h"
#include "game/entity/interfaces/owner_entity_parts.h"

namespace Zorv {

class EntityDef;
namespace ReferenceWatch::Detail {
struct KeptReferrers;
}
class Galaxy;

class Entity : public IOwnerEntityParts {
public:
    // The entity of a definition; no galaxy and no identifier until a galaxy gives them.
    explicit Entity(const EntityDef* def = nullptr) : m_pDef(def) {}
    virtual ~Entity() = default;
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

#define ZV_ENTITY_DECLARE_QUERY(Name, Type) \
    virtual Type* GetI##Name##Ptr() { return nullptr; } \
    const Type* GetI##Name##Ptr() const { return const_cast<Entity*>(this)->GetI##Name##Ptr(); }
    ZV_ENTITY_QUERIES(ZV_ENTITY_DECLARE_QUERY)
#undef ZV_ENTITY_DECLARE_QUERY

    const EntityDef* GetDef() const { return m_pDef; }
    // A planet that turns into its ruin type takes the other definition.
    void SetDef(const EntityDef* def) {
        m_pDef = def;
        ForgetKindFacts();
    }
    Galaxy* GetGalaxy() const { return m_pGalaxy; }
    int GetEntityID() const { return m_EntityID; }
    // Set by the galaxy that takes the entity in (or by the saved-game reader).
    void SetGalaxy(Galaxy* galaxy) { m_pGalaxy = galaxy; }
    void SetEntityID(int id) { m_EntityID = id; }

    // The galaxy's removal walks (a bit each) that let go of every reference to the entity
    // when it died. A part that takes a new reference to the entity forgets them
    // (ReferenceWatch::NoteReference, from any thread), and so does the galaxy when an item
    // that names it joins a walked list; its release walks again whatever may have changed.
    // Not saved: after a load the release walks everything.
    uint8_t GetLetGoWalks() const { return m_LetGoWalks.load(std::memory_order_relaxed); }
    void SetLetGoWalks(uint8_t walks) { m_LetGoWalks.store(walks, std::memory_order_relaxed); }
    void ForgetLetGoWalks() const {
        if (m_LetGoWalks.load(std::memory_order_relaxed) != 0) m_LetGoWalks.store(0, std::memory_order_relaxed);
    }

    // The kinds of parts (a bit each, as the removal walks: attackers, damage records' dealers,
    // movers, order queues) that may have named the entity. The galaxy clears them when it
    // creates an entity outside a saved-game read, and every reported reference sets its
    // kind's bit (ReferenceWatch), so a removal need not walk the parts of a kind that never
    // named the entity. Anything else keeps every bit, and its removals walk everything.
    uint8_t GetNamedBy() const { return m_NamedBy.load(std::memory_order_relaxed); }
    void SetNamedBy(uint8_t kinds) { m_NamedBy.store(kinds, std::memory_order_relaxed); }
    void NoteNamedBy(uint8_t kind) const {
        if ((m_NamedBy.load(std::memory_order_relaxed) & kind) == 0) m_NamedBy.fetch_or(kind, std::memory_order_relaxed);
    }

    // The facts of the entity's kind a target search files it by (what it is, its armour, whether
    // it is a threat), kept by the search the first time it asks them: 0 until then. Whatever
    // changes one of them (the definition, the damage definition, the weapon list) forgets
    // them, and the next search asks them again. Not saved.
    uint16_t GetKindFacts() const { return m_KindFacts.load(std::memory_order_relaxed); }
    void KeepKindFacts(uint16_t facts) const { m_KindFacts.store(facts, std::memory_order_relaxed); }
    void ForgetKindFacts() const {
        if (m_KindFacts.load(std::memory_order_relaxed) == 0) return;
        m_KindFacts.store(0, std::memory_order_relaxed);
        PreparedTargetWalks::NoteChange(this);
    }

    // The referrers the reference watch keeps for the entity; null while they are not kept.
    // Only the watch sets and reads it, under its lock.
    ReferenceWatch::Detail::KeptReferrers* GetKeptReferrers() const { return m_pKeptReferrers; }
    void SetKeptReferrers(ReferenceWatch::Detail::KeptReferrers* kept) const { m_pKeptReferrers = kept; }

    // "%s:%d" with the definition's name and the entity identifier, into the destination.
    const Char* GetDebugName(FixedString<256>& destination) const;

    // The owner's parts as the buff container and the antimatter pool see them, answered
    // from the queries. A class whose weapon owner, bomb-planet or squad owner part exists
    // answers the detail of that part (weapons held, can bomb, can carry squads) itself.
    bool HasWeaponOwnerWithWeapons() const override;
    bool HasBombPlanetThatCanBomb() const override;
    bool HasPlanetModule() const override;
    bool HasSquadOwnerThatCanCarrySquads() const override;
    bool HasHyperspace() const override;
    bool HasShipPhysics() const override;
    bool HasDamage() const override;
    bool HasAntiMatterPool() const override;
    int GetPlayerOwnerIndex() const override;
    const IPlayerResearchLookup* GetGalaxyPlayers() const override;
    const IPlayerResearchLookup* GetPlayers() const override;

private:
    const EntityDef* m_pDef = nullptr;
    Galaxy* m_pGalaxy = nullptr;
    int m_EntityID = -1;
    mutable std::atomic<uint8_t> m_LetGoWalks{0};
    mutable std::atomic<uint8_t> m_NamedBy{0xFF};
    mutable std::atomic<uint16_t> m_KindFacts{0};
    mutable ReferenceWatch::Detail::KeptReferrers* m_pKeptReferrers = nullptr;
};

// Inside an entity class: the class answers the query with its own part of the interface,
// in both overloads.
#define ZV_ENTITY_PART(Name, Type) \
    using Entity::GetI##Name##Ptr; \
    Type* GetI##Name##Ptr() override { return this; }

// The owner index of an entity's player-owned part; -1 for a null entity, an entity without
// the part or an unowned one.
int GetPlayerOwnerIndex(const Entity* entity);

// The players the game sees outside any galaxy (the game object's player system); installed
// by the game, null until then.
void SetGamePlayerResearchLookup(const IPlayerResearchLookup* players);
const IPlayerResearchLookup* GetGamePlayerResearchLookup();

}  // namespace Zorv
