// The child part of an entity: its place in the galaxy's tree (a ship in a planet's gravity
// well, a planet about its star, a fighter in its squad). It names the parent, searches up
// the chain by kind, and tells the star and the orbit body the entity counts as being at.
#pragma once

#include "game/entity/entity.h"

namespace Zorv {

class Archive;

// The kinds of parent that a search up the chain looks for.
struct ParentKind {
    enum Enum : int { Star = 0, Planet = 1, OrbitBody = 2 };
};

class IChild {
public:
    explicit IChild(Entity* owner) : m_owner(owner) {}
    virtual ~IChild() = default;
    IChild(const IChild&) = delete;
    IChild& operator=(const IChild&) = delete;

    Entity* GetParent() const { return parent; }
    // Moves the owner from its present parent to the new one (null for none) through their
    // parent parts; a parent without a parent part is only named.
    void SetParent(Entity* newParent);

    // Star: a star part; planet: a planet part; orbit body: an orbit-body part. Any other
    // kind is reported ("false") and does not match.
    static bool IsOfParentKind(const Entity* entity, int kind);
    // The nearest entity of the kind up the parent chain (the entity itself first when
    // includeSelf is set); null when there is none. A parent without a child part ends the
    // chain after being tested.
    Entity* GetParentOfKind(int kind, bool includeSelf) const {
        // The owner and its parent are looked at here, where most chains end; the rest of the
        // walk asks the target search's memo.
        if (kind >= ParentKind::Star && kind <= ParentKind::OrbitBody) {
            if (includeSelf && m_owner != nullptr && IsOfKnownKind(m_owner, kind)) return m_owner;
            if (parent == nullptr) return nullptr;
            if (IsOfKnownKind(parent, kind)) return parent;
            if (parent->GetIChildPtr() == nullptr) return nullptr;
        }
        return GetParentOfKindFurtherUp(kind, includeSelf);
    }
    // The star the entity is in: up the tree, else the star of the current move segment's
    // target when that move stays in one star system.
    Entity* GetStar() const;
    // The orbit body (planet or star) the entity counts as being at: in a phase jump the one
    // the jump takes it to, under a forced jump order the order's target, for a squad with
    // every fighter docked its carrier's; else its orbit-body parent (itself included).
    Entity* GetOrbitBody() const;

    Entity* GetOwner() const { return m_owner; }
    // The parent field itself, for a saved game's reference fix-up: the record is read over
    // a fresh entity and the pointer is set once every entity exists again.
    Entity** GetParentSlot() { return &parent; }

    // The parent as the owning entity's saved record holds it: "parent", a nested reference
    // ("entityID"), resolved after the saved game is read. The parent's own lists are saved
    // by its parent part, so reading only names the parent.
    void ReadParent(Archive& archive);
    void WriteParent(Archive& archive) const;

private:
    // IsOfParentKind for the three kinds, without the report of an unknown one.
    static bool IsOfKnownKind(const Entity* entity, int kind) {
        switch (kind) {
            case ParentKind::Star: return entity->GetIStarPtr() != nullptr;
            case ParentKind::Planet: return entity->GetIPlanetPtr() != nullptr;
            default: return entity->GetIOrbitBodyPtr() != nullptr;
        }
    }
    // GetParentOfKind's walk (through the memo of an open target search).
    Entity* GetParentOfKindFurtherUp(int kind, bool includeSelf) const;
    // GetParentOfKind without the target search's memo.
    Entity* FindParentOfKind(int kind, bool includeSelf) const;
    friend class IParent;
    Entity* m_owner;
    Entity* parent = nullptr;
};

}  // namespace Zorv
