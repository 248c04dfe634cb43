// The child part of an entity: its place in the parent chain (a ship in a planet's gravity
// well, a planet about its star). Here: the parent and the search up the chain by kind.
#pragma once

namespace Zorv {

class Entity;

// The kinds of parent that a search up the chain looks for.
struct ParentKind {
    enum Enum : int { Star = 0, Planet = 1, OrbitBody = 2 };
};

class IChild {
public:
    explicit IChild(Entity* thisEntity) : m_pThisEntity(thisEntity) {}
    virtual ~IChild() = default;
    IChild(const IChild&) = delete;
    IChild& operator=(const IChild&) = delete;

    // The nearest entity of the kind up the parent chain (the entity itself first when
    // includeSelf is set); null when there is none. A parent without a child part ends the
    // chain after being tested.
    Entity* GetParentOfKind(int kind, bool includeSelf) const;
    // Star: a star part; planet: a planet part; orbit body: an orbit-body part. Any other
    // kind is reported ("false") and does not match.
    static bool IsOfParentKind(const Entity* entity, int kind);

    Entity* GetParent() const { return m_pParent; }
    void SetParent(Entity* parent) { m_pParent = parent; }

private:
    Entity* m_pThisEntity;
    Entity* m_pParent = nullptr;
};

}  // namespace Zorv
