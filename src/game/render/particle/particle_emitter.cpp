/*
 * Holds the settings and media shared by the emitter kinds and uses them to set up new particles.
 * Settings arrive through TransferBase or CopyFrom; LoadMedia then turns the stored names into
 * textures, a mesh and an animation, and UnloadMedia gives them back. InitializeParticle fills in
 * a particle from the settings and hands it to the kind's Spawn, which decides the result. The
 * name links an emitter to its affectors, so it changes through SetName. Media must be unloaded
 * before a second LoadMedia and before destruction.
 */
#include "game/render/particle/particle_emitter.h"

#include "engine/datastructures/container_archive.h"
#include "engine/file/file_system.h"
#include "engine/math/random_stream.h"
#include "engine/render/billboard.h"
#include "engine/render/mesh/mesh_system.h"
#include "engine/render/pipelineeffect/pipeline_effect_id.h"
#include "engine/render/texture/texture_system.h"
#include "game/core/archive_helpers.h"
#include "game/render/particle/particle_records.h"
#include "game/render/particle/particle_simulation_definition.h"

namespace Zorv {

namespace {

// Indexed by the enum's value, so the entries must stay in the enum's order. Too many names fail
// to compile, but a missing one leaves a null pointer at the end.
const Char* const kEmitterTypeNames[ParticleEmitter::Type::Count] = {u"Point", u"Sphere", u"Ring", u"MeshSurface"};
const Char* const kSpawnTypeNames[ParticleEmitter::TextureAnimationSpawnType::Count] = {
    u"FirstFrame", u"SequentialFrames", u"RandomFrames"};

// Replaces a media name by its file name and extension.
template <int N>
void ReduceToFileName(FixedString<N>& name) {
    // The result goes into a second string because the source is still being read from name. A
    // name such as "fx/spark.tga" becomes "spark.tga".
    FixedString<N> fileName;
    FileSystem::GetFileName(fileName.GetBuffer(), name.CStr());
    name = fileName;
}

}  // namespace

const Char* ParticleEmitter::TypeToString(int value) { return ZV_ENUM_NAME(kEmitterTypeNames, value); }

const EnumNames ParticleEmitter::kTypeNames = {&ParticleEmitter::TypeToString, Type::Count, "ParticleEmitter::Type"};

const Char* ParticleEmitter::TextureAnimationSpawnTypeToString(int value) {
    return ZV_ENUM_NAME(kSpawnTypeNames, value);
}

const EnumNames ParticleEmitter::kTextureAnimationSpawnTypeNames = {
    &ParticleEmitter::TextureAnimationSpawnTypeToString, TextureAnimationSpawnType::Count,
    "ParticleEmitter::TextureAnimationSpawnType"};

ParticleEmitter::ParticleEmitter(Type::Enum type, ParticleSimulationDefinition* definition)
    : m_pDefinition(definition), m_Type(type) {
    // Until a name is read, the emitter goes by its type's name. SetName looks at m_pDefinition,
    // which the initializer list has set by now.
    SetName(TypeToString(type));
    // Goes through the setter so that the four offsets match the anchor from the start.
    SetBillboardAnchor(0);
}

ParticleEmitter::~ParticleEmitter() {
    // The destructor releases nothing and only checks that UnloadMedia has run. The mesh and
    // textures belong to their systems and have to be handed back there.
    ZV_ASSERT_MSG(m_pMesh == nullptr, u"m_pMesh == NULL");
    for (int i = 0; i < kNumTextures; ++i) ZV_ASSERT_MSG(m_Textures[i] == nullptr, u"m_Textures.At(i) == NULL");
    ZV_ASSERT_MSG(m_NumTextures == 0, u"m_NumTextures == 0");
}

// One body serves both reading and writing, which keeps the keys and their order the same in the
// two directions. Steps that only make sense for input sit behind Io::Reading and are compiled out
// of the writer.
template <class Io>
void ParticleEmitter::TransferBase(Io& io) {
    if constexpr (Io::Reading) {
        // Affectors that name this emitter follow the name read (none exist during a file read).
        FixedString<kNameSize> name = m_Name;
        // Read into a local, since SetName needs the old m_Name to find the affectors that refer
        // to it.
        io.String(u"Name", name);
        SetName(name);
    } else {
        io.String(u"Name", m_Name);
    }
    io.Bool(u"Enabled", m_Enabled);
    io.Float(u"EmitRate", m_EmitRate);
    io.Bool(u"HasInfiniteEmitCount", m_HasInfiniteEmitCount);
    io.Int(u"MaxEmitCount", m_MaxEmitCount);
    io.Bool(u"hasEmitIntervals", m_HasEmitIntervals);
    io.Float(u"emitIntervalRunDuration", m_EmitIntervalRunDuration);
    io.Float(u"emitIntervalWaitDuration", m_EmitIntervalWaitDuration);
    io.Float(u"ParticleLifeTime", m_ParticleLifeTime);
    io.Float(u"ParticleMinStartLinearSpeed", m_ParticleMinStartLinearSpeed);
    io.Float(u"ParticleMaxStartLinearSpeed", m_ParticleMaxStartLinearSpeed);
    io.Float(u"ParticleMinStartAngularSpeed", m_ParticleMinStartAngularSpeed);
    io.Float(u"ParticleMaxStartAngularSpeed", m_ParticleMaxStartAngularSpeed);
    io.Float(u"ParticleMinStartRotation", m_ParticleMinStartRotation);
    io.Float(u"ParticleMaxStartRotation", m_ParticleMaxStartRotation);
    if constexpr (Io::Reading) {
        // Equal bounds are allowed and give a fixed speed: a minimum and a maximum of 3 make each
        // particle start at 3.
        ZV_ASSERT_MSG(m_ParticleMinStartAngularSpeed <= m_ParticleMaxStartAngularSpeed,
                      u"m_ParticleMinStartAngularSpeed <= m_ParticleMaxStartAngularSpeed");
        ZV_ASSERT_MSG(m_ParticleMinStartLinearSpeed <= m_ParticleMaxStartLinearSpeed,
                      u"m_ParticleMinStartLinearSpeed <= m_ParticleMaxStartLinearSpeed");
    }
    io.Float(u"ParticleStartMass", m_ParticleStartMass);
    io.Col(u"ParticleStartColor", m_ParticleStartColor);
    io.Float(u"ParticleWidth", m_ParticleWidth);
    io.Float(u"ParticleHeight", m_ParticleHeight);
    io.String(u"MeshName", m_MeshName);
    io.Vec3(u"Position", m_Position);
    io.Mat33(u"Orientation", m_Orientation);
    io.Float(u"RotateAboutForward", m_RotateAboutForward);
    io.Float(u"RotateAboutUp", m_RotateAboutUp);
    io.Float(u"RotateAboutCross", m_RotateAboutCross);
    io.Float(u"StartTime", m_StartTime);
    io.Bool(u"HasInfiniteLifeTime", m_HasInfiniteLifeTime);
    io.Float(u"TotalLifeTime", m_TotalLifeTime);

    // These ints start at -1 when read, so that a value the archive does not deliver is -1.
    int anchor = Io::Reading ? -1 : m_BillboardAnchor;
    io.Int(u"BillboardAnchor", anchor);
    // Reading goes through the setter because the offsets derived from the anchor are not stored
    // in the archive.
    if constexpr (Io::Reading) SetBillboardAnchor(anchor);
    if constexpr (Io::Reading) m_ParticleFacing = -1;
    io.Int(u"ParticleFacing", m_ParticleFacing);
    if constexpr (Io::Reading) {
        ZV_ASSERT_MSG(m_ParticleFacing > -1 && m_ParticleFacing < ParticleFacing::EnumSize,
                      u"m_ParticleFacing > -1 && m_ParticleFacing < ParticleFacing::EnumSize");
    }
    io.Enum(u"PipelineEffectID", m_PipelineEffectID, PipelineEffectID::kNames);
    io.Bool(u"AreParticlesAttached", m_AreParticlesAttached);

    // Always two texture names in a written file. A read count other than two is reported;
    // names beyond the two slots are read past, so that the values after them stay in step.
    io.FixedArray(u"numTextures", m_TextureNames, ElementEntry(u"textureName"), 4);

    io.String(u"textureAnimationName", m_TextureAnimationName);
    io.Enum(u"textureAnimationSpawnType", m_TextureAnimationSpawnType, kTextureAnimationSpawnTypeNames);
    io.Float(u"textureAnimationOnParticleFPS", m_TextureAnimationOnParticleFPS);
    io.Bool(u"ParticlesRotate", m_ParticlesRotate);
    if constexpr (Io::Reading) m_MeshParticleRotationAxisType = -1;
    io.Int(u"MeshParticleRotationAxisType", m_MeshParticleRotationAxisType);
    io.Vec3(u"MeshParticleRotationAxis", m_MeshParticleRotationAxis);
    // A direction type still at -1 matches no case in InitializeParticle, so the sign stays 0 and
    // the particles do not spin. An axis type of -1 likewise leaves the particle's rotation axis
    // unset there.
    if constexpr (Io::Reading) m_RotationDirectionType = -1;
    io.Int(u"RotationDirectionType", m_RotationDirectionType);
}

// The template's body is visible only in this source file, so these two instantiations are what
// other sources link against. Another archive type would need its own line here.
template void ParticleEmitter::TransferBase(ArchiveReader&);
template void ParticleEmitter::TransferBase(ArchiveWriter&);

// Renames the emitter and carries the change into the definition's affectors, which refer to
// emitters by name. Without a definition only the name changes.
void ParticleEmitter::SetName(const Char* name) {
    // A copy, because m_Name is overwritten before the affectors are searched for the old name.
    const FixedString<kNameSize> oldName = m_Name;
    m_Name = name;
    if (m_pDefinition == nullptr) return;
    for (int i = 0; i < m_pDefinition->GetNumAffectors(); ++i) {
        ParticleAffector* affector = m_pDefinition->GetAffector(i);
        // Only an affector that listed the old name gets the new one; the others keep their lists.
        // The flags are recomputed afterwards because the list they come from has just changed.
        if (affector->RemoveAttachedEmitter(oldName)) {
            affector->AddAttachedEmitter(m_Name);
            affector->RecomputeAttachedEmitterFlags(m_pDefinition->GetEmitters());
        }
    }
}

// The anchor and its offsets, kept as left, top, right, bottom, must change together, so the
// anchor should not be assigned directly.
void ParticleEmitter::SetBillboardAnchor(int anchor) {
    m_BillboardAnchor = anchor;
    const Billboard::AnchorOffsets offsets = Billboard::GetAnchorOffsets(anchor);
    m_BillboardAnchorOffsets[0] = offsets.left;
    m_BillboardAnchorOffsets[1] = offsets.top;
    m_BillboardAnchorOffsets[2] = offsets.right;
    m_BillboardAnchorOffsets[3] = offsets.bottom;
}

void ParticleEmitter::CopyBaseSettings(const ParticleEmitter& o) {
    m_EmitRate = o.m_EmitRate;
    m_HasInfiniteEmitCount = o.m_HasInfiniteEmitCount;
    m_MaxEmitCount = o.m_MaxEmitCount;
    m_HasEmitIntervals = o.m_HasEmitIntervals;
    m_EmitIntervalRunDuration = o.m_EmitIntervalRunDuration;
    m_EmitIntervalWaitDuration = o.m_EmitIntervalWaitDuration;
    m_ParticleLifeTime = o.m_ParticleLifeTime;
    m_ParticleMinStartLinearSpeed = o.m_ParticleMinStartLinearSpeed;
    m_ParticleMaxStartLinearSpeed = o.m_ParticleMaxStartLinearSpeed;
    m_ParticleMinStartAngularSpeed = o.m_ParticleMinStartAngularSpeed;
    m_ParticleMaxStartAngularSpeed = o.m_ParticleMaxStartAngularSpeed;
    m_ParticleMinStartRotation = o.m_ParticleMinStartRotation;
    m_ParticleMaxStartRotation = o.m_ParticleMaxStartRotation;
    m_ParticleStartMass = o.m_ParticleStartMass;
    m_ParticleStartColor = o.m_ParticleStartColor;
    m_ParticleWidth = o.m_ParticleWidth;
    m_ParticleHeight = o.m_ParticleHeight;
    m_MeshName = o.m_MeshName;
    m_Position = o.m_Position;
    m_Orientation = o.m_Orientation;
    m_RotateAboutForward = o.m_RotateAboutForward;
    m_RotateAboutUp = o.m_RotateAboutUp;
    m_RotateAboutCross = o.m_RotateAboutCross;
    m_StartTime = o.m_StartTime;
    m_HasInfiniteLifeTime = o.m_HasInfiniteLifeTime;
    m_TotalLifeTime = o.m_TotalLifeTime;
    m_ParticleFacing = o.m_ParticleFacing;
    m_PipelineEffectID = o.m_PipelineEffectID;
    m_AreParticlesAttached = o.m_AreParticlesAttached;
    // Only the names are copied, not the texture pointers. Each emitter obtains and releases its
    // own media, so a shared pointer would be released twice.
    for (int i = 0; i < kNumTextures; ++i) m_TextureNames[i] = o.m_TextureNames[i];
    m_TextureAnimationName = o.m_TextureAnimationName;
    m_ParticlesRotate = o.m_ParticlesRotate;
    m_MeshParticleRotationAxisType = o.m_MeshParticleRotationAxisType;
    m_MeshParticleRotationAxis = o.m_MeshParticleRotationAxis;
    m_RotationDirectionType = o.m_RotationDirectionType;
}

// Takes over another emitter's settings and then loads media of its own from the copied names.
// This emitter must hold no media when called, as LoadMedia asserts. The name is left alone, so
// affectors attached to this emitter stay attached.
void ParticleEmitter::CopyFrom(const ParticleEmitter& other) {
    CopyBaseSettings(other);
    // Set here and not in CopyBaseSettings, so that the offsets are worked out again along with
    // the anchor.
    SetBillboardAnchor(other.m_BillboardAnchor);
    CopyKindSettings(other);
    LoadMedia();
}

// Changes the stored names only; media that is already loaded stays as it is.
void ParticleEmitter::StripMediaPaths() {
    for (int i = 0; i < kNumTextures; ++i) ReduceToFileName(m_TextureNames[i]);
    ReduceToFileName(m_MeshName);
    ReduceToFileName(m_TextureAnimationName);
}

// Fetches the media named by the settings; an empty texture or mesh name requests nothing. What is
// fetched here is held until UnloadMedia.
void ParticleEmitter::LoadMedia() {
    ZV_ASSERT_MSG(m_pMesh == nullptr, u"m_pMesh == NULL");
    for (int i = 0; i < kNumTextures; ++i) {
        if (m_TextureNames[i].IsEmpty()) continue;
        ZV_ASSERT_MSG(m_Textures[i] == nullptr, u"m_Textures.At(i) == NULL");
        // A slot that is already filled is kept, since overwriting the pointer would lose a
        // texture that still has to be released.
        if (m_Textures[i] != nullptr) continue;
        m_Textures[i] = g_TextureSystem->FindTextureFile(m_TextureNames[i], FileTexture::LoadParams(),
                                                         g_TextureSystem->IsOffline());
        // Counts only textures that were found, so that UnloadMedia, which subtracts one per
        // filled slot, ends at zero.
        if (m_Textures[i] != nullptr) ++m_NumTextures;
        // Slots must be filled from the front: a texture in slot 1 with nothing in slot 0 trips
        // this check.
        ZV_ASSERT_MSG((i == 0) || (m_Textures[i - 1] != nullptr), u"(i == 0) || (m_Textures.At(i - 1) != NULL)");
    }
    if (!m_MeshName.IsEmpty()) {
        // The emitters' mesh requests: both flags set, no quality settings.
        MeshCreationParams params;
        params.textureLoadOption = true;
        params.secondFlag = true;
        m_pMesh = g_MeshSystem->GetMesh(m_MeshName, params);
    }
    m_TextureAnimation.Load(m_TextureAnimationName);
    if (m_TextureAnimation.GetTexture() != nullptr && m_TextureAnimation.GetFrameTextureCoords().Size() > 0 &&
        m_Textures[0] != nullptr) {
        Error(u"%s: ParticleEmitter has both a Primary Texture and a TextureAnimation set. Only one can be used.",
              m_pDefinition != nullptr ? m_pDefinition->GetName() : u"");
    }
    // Comes last, so the kind's own step can rely on the textures, mesh and animation having been
    // requested.
    OnMediaLoaded();
}

// Hands back what LoadMedia obtained. Pointers are cleared as they are released, so a repeated
// call releases no texture or mesh twice, and the emitter is ready for LoadMedia again.
void ParticleEmitter::UnloadMedia() {
    for (int i = 0; i < kNumTextures; ++i) {
        if (m_Textures[i] == nullptr) continue;
        g_TextureSystem->ReleaseTexture(m_Textures[i]);
        m_Textures[i] = nullptr;
        --m_NumTextures;
    }
    ZV_ASSERT_MSG(m_NumTextures == 0, u"m_NumTextures == 0");
    if (m_pMesh != nullptr) {
        g_MeshSystem->ReleaseMesh(m_pMesh);
        m_pMesh = nullptr;
    }
    m_TextureAnimation.Unload();
    OnMediaUnloaded();
}

// Fills in the common state of a particle and lets Spawn finish it; the return value is Spawn's.
// The emitter is const, so the running frame number lives with the caller in lastSpawnFrame and
// must be passed back in for the next particle.
bool ParticleEmitter::InitializeParticle(ParticleSimulation* simulation, Particle& particle, int& lastSpawnFrame,
                                         const GalaxyBasis& spawnTransform, int emittedCount) const {
    RandomStream& random = GetParticleRandomStream();

    particle.m_Mass = m_ParticleStartMass;
    particle.m_Color = m_ParticleStartColor;
    particle.m_LifeTime = m_ParticleLifeTime;
    particle.m_LinearVelocity = Vector3();
    particle.m_LinearAcceleration = Vector3();
    particle.m_Width = m_ParticleWidth;
    particle.m_Height = m_ParticleHeight;

    // The spawn frame: the emitter's own placement inside the simulation, carried into the
    // world by the simulation's transform unless the particles stay in the simulation's frame.
    Matrix33 orientation = m_Orientation;
    GalaxyPosition position = spawnTransform.Pos;
    // With m_Position (2, 0, 0), an unrotated simulation at (100, 0, 0) spawns around (102, 0, 0).
    // Detached particles also take on the simulation's rotation; for attached ones neither the
    // offset nor the orientation is turned by it.
    if (!m_AreParticlesAttached) {
        orientation *= spawnTransform.Rot;
        position += m_Position * spawnTransform.Rot;
    } else {
        position += m_Position;
    }

    // Without this setting the axis, angular speed and rotation are not written, so the particle
    // keeps the values it came in with.
    if (m_ParticlesRotate) {
        if (m_pMesh != nullptr) {
            // Type 2 draws a random axis and type 1 uses the configured one; other values leave
            // the axis untouched. Only mesh particles get an axis.
            if (m_MeshParticleRotationAxisType == 2) {
                random.GetRandomDirection(particle.m_RotationAxis);
            } else if (m_MeshParticleRotationAxisType == 1) {
                particle.m_RotationAxis = m_MeshParticleRotationAxis;
            }
        }
        // Stays 0 for an unknown direction type, which makes the angular speed 0. With speeds from
        // 2 to 4, type 0 gives -4 to -2, type 1 gives 2 to 4, and type 2 picks either side at
        // random.
        float sign = 0.0f;
        if (m_RotationDirectionType == 0) {
            sign = -1.0f;
        } else if (m_RotationDirectionType == 1) {
            sign = 1.0f;
        } else if (m_RotationDirectionType == 2) {
            sign = random.GetRandomFloat() > 0.5f ? 1.0f : -1.0f;
        }
        particle.m_AngularSpeed =
            random.GetRandomFloat(m_ParticleMinStartAngularSpeed, m_ParticleMaxStartAngularSpeed) * sign;
        particle.m_Rotation = random.GetRandomFloat(m_ParticleMinStartRotation, m_ParticleMaxStartRotation);
    }

    particle.m_pSimulation = simulation;
    particle.m_pEmitter = this;

    const auto& frames = m_TextureAnimation.GetFrameTextureCoords();
    // Counts as zero without an animation texture, so the block below neither divides by zero nor
    // indexes an empty list.
    const int frameCount = m_TextureAnimation.GetTexture() != nullptr ? frames.Size() : 0;
    if (frameCount > 0) {
        int frame = 0;
        switch (m_TextureAnimationSpawnType) {
            case TextureAnimationSpawnType::SequentialFrames:
                // The frame after the previous particle's, wrapped into the animation.
                frame = (lastSpawnFrame + 1) % frameCount;
                // The remainder keeps the sign of its left side. With 4 frames, a previous frame
                // of 3 gives 0 and -1 also gives 0, while -3 gives -2, which becomes 2 here.
                if (frame < 0) frame += frameCount;
                break;
            case TextureAnimationSpawnType::RandomFrames:
                frame = random.GetRandomIndex(frameCount);
                break;
            // Spawn types other than the two above keep frame 0.
            default:
                break;
        }
        for (int corner = 0; corner < 4; ++corner) {
            particle.m_TextureCoordinates[corner] = frames[frame].corners[corner];
        }
        // Stored for each spawn type, though only SequentialFrames reads it back.
        lastSpawnFrame = frame;
    }

    // The kind receives the finished spawn frame and places the particle within it.
    return Spawn(particle, orientation, position, emittedCount);
}

}  // namespace Zorv
