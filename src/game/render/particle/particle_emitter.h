// The base of the emitter kinds of a particle simulation definition: the settings every
// shape shares, their keys in the particle file, the media they are drawn with, and the part
// of spawning a particle that is the same for every shape.
#pragma once

#include "engine/archive/archive_io.h"
#include "engine/datastructures/fixed_array.h"
#include "engine/math/galaxy_position.h"
#include "engine/math/matrix.h"
#include "engine/render/color.h"
#include "engine/render/texture/texture_animation.h"

namespace Zorv {

class FileTexture;
class Mesh;
class ParticleSimulation;
class ParticleSimulationDefinition;
struct Particle;

// How the renderer turns a particle's billboard.
struct ParticleFacing {
    enum Enum : int { EnumSize = 3 };
};

class ParticleEmitter : public Archivable {
public:
    struct Type {
        enum Enum : int { Invalid = -1, Point = 0, Sphere, Ring, MeshSurface, Count };
    };
    // The name of a kind, "Invalid" for -1; a value outside the table is reported and has none.
    static const Char* TypeToString(int value);
    static const EnumNames kTypeNames;

    struct TextureAnimationSpawnType {
        enum Enum : int { Invalid = -1, FirstFrame = 0, SequentialFrames, RandomFrames, Count };
    };
    static const Char* TextureAnimationSpawnTypeToString(int value);
    static const EnumNames kTextureAnimationSpawnTypeNames;

    // The names of emitters hold at most 63 characters.
    static constexpr int kNameSize = 64;
    static constexpr int kMediaNameSize = 256;
    static constexpr int kNumTextures = 2;

    ParticleEmitter(Type::Enum type, ParticleSimulationDefinition* definition);
    ParticleEmitter(const ParticleEmitter&) = delete;
    ParticleEmitter& operator=(const ParticleEmitter&) = delete;
    // Media must have been given back (UnloadMedia) first: held media are reported.
    virtual ~ParticleEmitter();

    // Copies the settings of another emitter of the same kind except its name, its enabled
    // flag and its texture-animation spawn type and speed, then loads the media: the target
    // must hold none.
    virtual void CopyFrom(const ParticleEmitter& other);
    // Places a particle that InitializeParticle has prepared: its position, orientation and
    // velocity. emittedCount is the number of particles the emitter spawned before this one.
    // False when the shape's data give the particle no defined place (a division by zero on
    // the settings); the caller then drops the particle.
    virtual bool Spawn(Particle& particle, const Matrix33& orientation, const GalaxyPosition& position,
                       int emittedCount) const = 0;
    virtual void OnMediaLoaded() {}
    virtual void OnMediaUnloaded() {}
    virtual void CopyKindSettings(const ParticleEmitter& other) = 0;

    // Renames the emitter; every affector of the definition that named it names the new name.
    void SetName(const Char* name);
    void SetBillboardAnchor(int anchor);

    void LoadMedia();
    void UnloadMedia();

    // Prepares a new particle and lets the shape place it. lastSpawnFrame is the texture
    // frame of the emitter's previous particle in that simulation (read and written).
    // False when the shape could not place the particle: the caller drops it.
    bool InitializeParticle(ParticleSimulation* simulation, Particle& particle, int& lastSpawnFrame,
                            const GalaxyBasis& spawnTransform, int emittedCount) const;

    // Reduces the media names to bare file names (base name and extension).
    void StripMediaPaths();

    Type::Enum GetType() const { return m_Type; }
    ParticleSimulationDefinition* GetDefinition() const { return m_pDefinition; }
    const Char* GetName() const { return m_Name.CStr(); }

    // The settings, in the order of the file.
    FixedString<kNameSize> m_Name;
    bool m_Enabled = true;
    float m_EmitRate = 1.0f;
    bool m_HasInfiniteEmitCount = true;
    int m_MaxEmitCount = 1;
    bool m_HasEmitIntervals = false;
    float m_EmitIntervalRunDuration = 0.0f;
    float m_EmitIntervalWaitDuration = 0.0f;
    float m_ParticleLifeTime = 3.0f;
    float m_ParticleMinStartLinearSpeed = 0.0f;
    float m_ParticleMaxStartLinearSpeed = 0.0f;
    float m_ParticleMinStartAngularSpeed = 0.0f;
    float m_ParticleMaxStartAngularSpeed = 0.0f;
    float m_ParticleMinStartRotation = 0.0f;
    float m_ParticleMaxStartRotation = 0.0f;
    float m_ParticleStartMass = 1.0f;
    Color m_ParticleStartColor{1.0f, 1.0f, 1.0f, 1.0f};
    float m_ParticleWidth = 1.0f;
    float m_ParticleHeight = 1.0f;
    FixedString<kMediaNameSize> m_MeshName;
    Vector3 m_Position;
    Matrix33 m_Orientation = Matrix33::Identity();
    float m_RotateAboutForward = 0.0f;
    float m_RotateAboutUp = 0.0f;
    float m_RotateAboutCross = 0.0f;
    float m_StartTime = 0.0f;
    bool m_HasInfiniteLifeTime = true;
    float m_TotalLifeTime = 0.0f;
    int m_BillboardAnchor = 0;
    int m_ParticleFacing = 0;
    int m_PipelineEffectID = -1;
    bool m_AreParticlesAttached = true;
    FixedArray<FixedString<kMediaNameSize>, kNumTextures> m_TextureNames;
    FixedString<kMediaNameSize> m_TextureAnimationName;
    int m_TextureAnimationSpawnType = TextureAnimationSpawnType::RandomFrames;
    float m_TextureAnimationOnParticleFPS = 0.0f;
    bool m_ParticlesRotate = false;
    int m_MeshParticleRotationAxisType = 0;
    Vector3 m_MeshParticleRotationAxis{0.0f, 0.1f, 0.0f};
    int m_RotationDirectionType = 0;

    // The four billboard offsets of the anchor: left, top, right, bottom.
    float m_BillboardAnchorOffsets[4] = {};

    // Media, held only while loaded.
    FixedArray<FileTexture*, kNumTextures> m_Textures;
    int m_NumTextures = 0;
    Mesh* m_pMesh = nullptr;
    TextureAnimation m_TextureAnimation;

protected:
    // The base keys; each kind calls it before its own keys.
    template <class Io>
    void TransferBase(Io& io);

private:
    // Copies the base settings that CopyFrom copies.
    void CopyBaseSettings(const ParticleEmitter& other);

    ParticleSimulationDefinition* m_pDefinition;
    Type::Enum m_Type;
};

}  // namespace Zorv
