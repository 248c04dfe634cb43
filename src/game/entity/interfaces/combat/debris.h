// The debris part of a fragment of wreckage: it starts from the dying entity with a random
// lifetime, drift and spin (all from the simulation stream), drifts with drag and turns until
// its lifetime is spent, and holds the fragment's mesh.
#pragma once

#include "engine/math/vector.h"
#include "engine/string/string_library.h"
#include "engine/math/galaxy_position.h"

namespace Zorv {

class Entity;
class IDebrisDef;
class Mesh;

class IDebris {
public:
    // The basis is the fragment's own (its spatial part's), which the part moves and turns.
    IDebris(const IDebrisDef* definition, GalaxyBasis* basis) : def(definition), m_basis(basis) {}
    // Gives the mesh back.
    virtual ~IDebris();
    IDebris(const IDebris&) = delete;
    IDebris& operator=(const IDebris&) = delete;

    // Takes the mesh of the name and draws, in this order: the lifetime, the drift direction
    // in the cone of pi/4 about the galaxy x axis, its sign and speed, the share of the dying
    // entity's velocity, the spin axis, its sign and speed, and the distance out of the wreck;
    // then lets the fragment take what it needs of the mesh (OnMeshTaken).
    void Initialize(const Char* meshName, const Entity* dyingEntity);
    // Moves, slows and turns the fragment by the game time since its last update; true (and
    // nothing else changes) once the lifetime is spent.
    bool Update();
    // Asks for the memory lines Update reads (a hint only: nothing changes).
    void Prefetch() const {
        __builtin_prefetch(&lastTimeUpdated);
        __builtin_prefetch(m_basis);
        __builtin_prefetch(reinterpret_cast<const char*>(m_basis) + 64);
    }

    // The mesh of a saved name (a bare file name; anything else is refused with a report).
    void SetMeshByName(const Char* meshName);
    void ReleaseMesh();
    Mesh* GetDebrisMesh() const { return m_mesh; }
    // The name the mesh was asked for (saved as "meshName").
    const Char* GetMeshName() const { return m_meshName.CStr(); }

    const IDebrisDef* def;
    float lastTimeUpdated = 0.0f;
    float lifetime = 0.0f;
    Vector3 linearVelocity;
    Vector3 axisOfSelfRotation;
    float angularSpeed = 0.0f;

protected:
    GalaxyBasis& Basis() { return *m_basis; }
    // Called at the end of Initialize, once the mesh is held and the fragment placed: an entity
    // whose size follows its mesh takes it here.
    virtual void OnMeshTaken() {}

private:
    GalaxyBasis* m_basis;
    Mesh* m_mesh = nullptr;
    FixedString<256> m_meshName;
};

}  // namespace Zorv
