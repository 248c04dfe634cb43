// The resource-asteroid part of an entity: the extractor built on it, the rates at which an
// extractor and the refineries draw its resource, the refinery counts and which of the
// definition's meshes it shows.
#pragma once

#include <cstdint>

#include "engine/render/mesh/mesh.h"

namespace Zorv {

class Entity;
class IResourceAsteroidDef;

class IResourceAsteroid {
public:
    // The name of the mesh point where an extractor sits (compared exactly).
    static constexpr const Char* kExtractorMeshPointName = u"Extractor";

    explicit IResourceAsteroid(Entity* owner = nullptr, const IResourceAsteroidDef* def = nullptr)
        : definition(def), ownerEntity(owner) {}
    virtual ~IResourceAsteroid() = default;
    IResourceAsteroid(const IResourceAsteroid&) = delete;
    IResourceAsteroid& operator=(const IResourceAsteroid&) = delete;

    // The first point of the owner's mesh named "Extractor"; null without a mesh or point.
    const Mesh::Point* GetExtractorMeshPoint() const;
    // The asteroid's definition's resource; Invalid without a definition.
    int GetResource() const;
    // The asteroid's income for the player (GetResourceAsteroidIncome below).
    float GetResourceRate(const Entity* player) const;

    const IResourceAsteroidDef* definition;
    Entity* ownerEntity;
    Entity* extractor = nullptr;
    float extractionRate = 0.0f;  // resource per second an extractor draws
    float refineryRate = 0.0f;    // resource per second one refinery draws
    int32_t maxRefineryCount = 0;
    int32_t refineryCount = 0;
    // The chosen entry of the definition's mesh names; -1 when the definition lists none.
    int32_t meshNameIndex = -1;
};

// The extraction income of the asteroid for the player, per second: its extraction rate at
// the galaxy's income speed, with the extractor owner's research and the planet's resource
// focus, the extractor's buffs, and the planet's bonus and allegiance for the planet's owner;
// for anyone else the last base allegiance entry unless the extractor can be captured. 0 for
// a null asteroid or one without the part.
float GetResourceAsteroidIncome(const Entity* asteroid, const Entity* player);

}  // namespace Zorv
