/*
 * Sorts emitter records into two stores as they register and walks both stores to draw particles.
 * A record whose emitter has a mesh goes into a flat list; the others go into groups keyed first
 * by pipeline effect id, then by texture pair. Removal finds the store again from the emitter's
 * current fields, so registration and removal have to agree on them. Both render passes work
 * relative to the camera and turn attached particles out of their simulation's frame first. The
 * returned counts and the recorder calls do not depend on an effect or a primitive drawer being
 * present.
 */
#include "game/render/particle/particle_renderer.h"

#include "engine/math/quaternion.h"
#include "engine/render/mesh/mesh.h"
#include "engine/render/pipelineeffect/pipeline_effect.h"
#include "engine/render/pipelineeffect/pipeline_effect_id.h"
#include "engine/render/pipelineeffect/pipeline_effect_param.h"
#include "engine/render/pipelineeffect/pipeline_effect_system.h"
#include "engine/render/prim3d.h"
#include "engine/render/texture/file_texture.h"
#include "game/render/particle/particle_emitter.h"
#include "game/render/render_scene.h"

namespace Zorv {

ParticleRenderer* g_ParticleRenderer = nullptr;

namespace {

// A position kept in a simulation's own frame, read as one local vector.
Vector3 LocalVector(const GalaxyPosition& position) {
    // Adds whole sectors to the offset inside the sector, so a sector index of 1 with an offset of
    // 5 gives kSectorSize + 5. The sum is held in floats, so it loses fine detail as the indices
    // grow; it suits positions near the simulation's own origin.
    return {static_cast<float>(position.SectorIndexX) * GalaxyPosition::kSectorSize + position.SectorPosition.x,
            static_cast<float>(position.SectorIndexY) * GalaxyPosition::kSectorSize + position.SectorPosition.y,
            static_cast<float>(position.SectorIndexZ) * GalaxyPosition::kSectorSize + position.SectorPosition.z};
}

// Points are row vectors here: row 3 of the matrix is the translation, and the fourth coordinate
// is taken as 1 with no divide, so the matrix must be affine.
Vector3 TransformPoint(const Matrix44& m, const Vector3& p) {
    return {p.x * m.At(0, 0) + p.y * m.At(1, 0) + p.z * m.At(2, 0) + m.At(3, 0),
            p.x * m.At(0, 1) + p.y * m.At(1, 1) + p.z * m.At(2, 1) + m.At(3, 1),
            p.x * m.At(0, 2) + p.y * m.At(1, 2) + p.z * m.At(2, 2) + m.At(3, 2)};
}

Vector3 Turn(const Vector3& v, const Vector3& axis, float angle) {
    Matrix33 r;
    r.SetRotationAxisAngle(axis, angle);
    return v * r;
}

// The first texture key: the texture animation's texture when it has frames, else the
// emitter's first texture.
Texture* FirstTextureKey(const ParticleEmitter& emitter) {
    // Both conditions must hold: an animation that has a texture but zero frames still falls back
    // to the first plain texture.
    if (emitter.m_TextureAnimation.GetTexture() != nullptr && emitter.m_TextureAnimation.GetNumFrames() > 0) {
        return emitter.m_TextureAnimation.GetTexture();
    }
    return emitter.m_Textures[0];
}

}  // namespace

ParticleRenderer::~ParticleRenderer() {
    // The entries and their texture groups are allocated by AddEmitterParticles and owned here.
    // The records inside them are borrowed pointers and are not deleted.
    for (BillboardParticleInfoPerPipelineEffectID* entry : m_PipelineEntries) {
        for (BillboardParticleInfoPerTexture* group : entry->textures) delete group;
        delete entry;
    }
}

// Stores the pointer and not a copy, so the record, its emitter and its simulation must outlive
// the registration. Nothing checks for duplicates: a record added twice is drawn twice and needs
// two removals.
void ParticleRenderer::AddEmitterParticles(EmitterParticles* record) {
    const ParticleEmitter& emitter = *record->m_pEmitter;
    if (emitter.m_pMesh != nullptr) {
        m_MeshRecords.PushBack(record);
        return;
    }
    // A linear search keeps the entries in order of first registration, which is also the order in
    // which the billboard pass draws them.
    BillboardParticleInfoPerPipelineEffectID* entry = nullptr;
    for (BillboardParticleInfoPerPipelineEffectID* candidate : m_PipelineEntries) {
        if (candidate->pipelineEffectId == emitter.m_PipelineEffectID) {
            entry = candidate;
            break;
        }
    }
    if (entry == nullptr) {
        entry = new BillboardParticleInfoPerPipelineEffectID();
        entry->pipelineEffectId = emitter.m_PipelineEffectID;
        m_PipelineEntries.Add(entry);
    }
    // The keys are taken once, at registration, and compared as pointers. If the emitter's
    // textures change later, its record stays in the group it was given and is drawn with that
    // group's textures.
    Texture* key0 = FirstTextureKey(emitter);
    Texture* key1 = emitter.m_Textures[1];
    BillboardParticleInfoPerTexture* group = nullptr;
    for (BillboardParticleInfoPerTexture* candidate : entry->textures) {
        if (candidate->texture0 == key0 && candidate->texture1 == key1) {
            group = candidate;
            break;
        }
    }
    if (group == nullptr) {
        group = new BillboardParticleInfoPerTexture();
        group->texture0 = key0;
        group->texture1 = key1;
        entry->textures.Add(group);
    }
    group->records.PushBack(record);
}

// Undoes AddEmitterParticles. The emitter's mesh pointer and pipeline effect id must still lead to
// the place chosen at registration, because they decide where the record is looked for.
void ParticleRenderer::RemoveEmitterParticles(EmitterParticles* record) {
    const ParticleEmitter& emitter = *record->m_pEmitter;
    if (emitter.m_pMesh != nullptr) {
        auto found = m_MeshRecords.Begin();
        while (found != m_MeshRecords.End() && *found != record) ++found;
        ZV_ASSERT_MSG(found != m_MeshRecords.End(), u"iFind != m_meshEmitterParticles.End()");
        // The test repeats the assertion's condition, so that if execution goes on past it, the
        // end iterator is never erased.
        if (found != m_MeshRecords.End()) m_MeshRecords.Erase(found);
        return;
    }
    BillboardParticleInfoPerPipelineEffectID* entry = nullptr;
    for (BillboardParticleInfoPerPipelineEffectID* candidate : m_PipelineEntries) {
        if (candidate->pipelineEffectId == emitter.m_PipelineEffectID) {
            entry = candidate;
            break;
        }
    }
    ZV_ASSERT_MSG(entry != nullptr,
                  u"iInfoPerPipelineEffectID != m_billboardParticleInfoPerPipelineEffectIDVector.End()");
    if (entry == nullptr) return;
    // The groups are searched for the record itself and not by texture keys, so a record is found
    // even when its emitter's textures have changed since it registered.
    bool foundEmitter = false;
    for (int i = 0; i < entry->textures.Size() && !foundEmitter; ++i) {
        BillboardParticleInfoPerTexture* group = entry->textures[i];
        for (auto it = group->records.Begin(); it != group->records.End(); ++it) {
            if (*it != record) continue;
            // Erasing ends the use of this iterator; the break below leaves the loop before it
            // could be advanced.
            group->records.Erase(it);
            foundEmitter = true;
            // An emptied group goes at once, so the billboard pass does not restart primitives for
            // it. Erasing at index i shifts the later groups down, which does no harm because
            // foundEmitter ends the outer loop. The pipeline entry stays, even without groups, and
            // is used again by the next record with its id.
            if (group->records.IsEmpty()) {
                delete group;
                entry->textures.Erase(entry->textures.Begin() + i);
            }
            break;
        }
    }
    ZV_ASSERT_MSG(foundEmitter, u"foundEmitter");
}

// Opens each record's effect once around all its particles and runs the effect's passes per
// particle, since the matrices, the colour and possibly the lighting differ for each one. With no
// effect, nothing reaches the device, but particles are still counted and recorded.
int ParticleRenderer::RenderMeshParticles(const Camera& camera) {
    int drawn = 0;
    for (EmitterParticles* record : m_MeshRecords) {
        const ParticleEmitter& emitter = *record->m_pEmitter;
        const ParticleSimulation& simulation = *record->m_pSimulation;
        PipelineEffect* effect =
            g_PipelineEffectSystem != nullptr ? g_PipelineEffectSystem->GetPipelineEffect(emitter.m_PipelineEffectID)
                                              : nullptr;
        if (effect != nullptr) effect->Begin();
        const bool isShipLit = emitter.m_PipelineEffectID == PipelineEffectID::KV_Ship ||
                               emitter.m_PipelineEffectID == PipelineEffectID::KV_ShadowedShip;
        for (Particle* particle : record->m_Particles) {
            GalaxyPosition position;
            Matrix33 orientation;
            // Attached particles are stored in the simulation's frame: the local position is
            // turned by the render basis and added to its position, and the orientation is
            // multiplied by the same basis. Unattached particles already hold galaxy values.
            if (emitter.m_AreParticlesAttached) {
                position = simulation.m_RenderBasis.Pos;
                position += LocalVector(particle->m_Position) * simulation.m_RenderBasis.Rot;
                orientation = particle->m_Orientation * simulation.m_RenderBasis.Rot;
            } else {
                position = particle->m_Position;
                orientation = particle->m_Orientation;
            }
            ZV_ASSERT_MSG(position.IsFinite(), u"pos.IsFinite()");
            // Multiplying rotations lets rounding errors build up; the axes are made unit length
            // and perpendicular again before one of them may serve as the spin axis.
            orientation.Orthonormalize();
            if (emitter.m_ParticlesRotate) {
                Vector3 axis = particle->m_RotationAxis;
                // Type 0 spins about the particle's forward direction, type 1 about its own axis
                // carried along by the orientation. With another type the stored axis is used
                // unturned, as a direction in galaxy space.
                if (emitter.m_MeshParticleRotationAxisType == 0) {
                    axis = orientation.GetForward();
                } else if (emitter.m_MeshParticleRotationAxisType == 1) {
                    axis = particle->m_RotationAxis * orientation;
                }
                Matrix33 spin;
                spin.SetRotationAxisAngle(axis.GetNormalized(), particle->m_Rotation);
                // With row vectors the right-hand matrix acts last, so the spin comes after the
                // orientation and its axis must already be in galaxy space, which the choice above
                // provides.
                orientation = orientation * spin;
                orientation.Orthonormalize();
            }
            // The lighting is set for each particle because it depends on the particle's position;
            // it also needs the controller, which supplies the star.
            if (isShipLit && g_RenderScene != nullptr && effect != nullptr && simulation.m_pController != nullptr) {
                g_RenderScene->SetupShipLighting(*effect, simulation.m_pController->GetStar(), position);
            }
            Matrix44 world;
            // The translation is the vector from the camera to the particle, which keeps the
            // floats small at galaxy distances. The view projection multiplied in below therefore
            // has to treat the camera as the origin.
            world.SetRotationAndTranslation(orientation, camera.position.GetVectorTo(position));
            if (effect != nullptr) {
                effect->SetMatrix(PipelineEffectParam::g_World, world);
                Matrix44 worldViewProjection = world;
                if (g_RenderScene != nullptr) worldViewProjection = world * g_RenderScene->GetViewProjection();
                effect->SetMatrix(PipelineEffectParam::g_WorldViewProjection, worldViewProjection);
                effect->SetColor(PipelineEffectParam::g_MeshColor, particle->m_Color);
                effect->SetFloat(PipelineEffectParam::g_ShieldPercent, 1.0f);
                effect->CommitChanges();
                for (uint32_t pass = 0; pass < effect->GetNumPasses(); ++pass) {
                    effect->BeginPass(pass);
                    emitter.m_pMesh->Render(effect);
                    effect->EndPass();
                }
            }
            if (m_pRecorder != nullptr) m_pRecorder->OnDrawParticle(*record, position);
            ++drawn;
        }
        if (effect != nullptr) effect->End();
    }
    return drawn;
}

// Picks two edge directions from the emitter's facing value, turns them by the particle's rotation
// and scales them by size and anchor offsets. The corners come back without the centre added; the
// caller does that.
bool ParticleRenderer::ComputeBillboard(const Particle& particle, const EmitterParticles& record, const Camera& camera,
                                        Vector3 corners[4], Vector3& centre) {
    const ParticleEmitter& emitter = *record.m_pEmitter;
    const ParticleSimulation& simulation = *record.m_pSimulation;
    // This is the reversed view direction, the same for all particles of a frame, and not a line
    // from the particle to the camera.
    const Vector3 toViewer = camera.orientation.GetForward() * -1.0f;
    // The camera's frame through a quaternion and back: rows right, up and forward.
    Matrix33 c;
    Quaternion(camera.orientation).ToMatrix33(c);
    const Vector3 forward = c.GetForward();

    Vector3 across;
    Vector3 up;
    const float angle = particle.m_Rotation;
    // Facing 0 is parallel to the screen, 1 is stretched along the particle's forward direction
    // while turning towards the viewer, and 2 lies in the particle's own plane.
    switch (emitter.m_ParticleFacing) {
        case 0:
            across = c.GetCross();
            up = c.GetUp();
            if (angle != 0.0f) {
                across = Turn(across, forward, angle);
                up = Turn(up, forward, angle);
            }
            break;
        case 1: {
            Vector3 d = particle.m_Orientation.GetForward();
            if (emitter.m_AreParticlesAttached) d = d * simulation.m_RenderBasis.Rot;
            // The cross product is not normalised, so the width follows the angle between the
            // direction and the view: for a unit direction 30 degrees off the view axis, across
            // has length 0.5 and the billboard is half as wide.
            across = Vector3::Cross(toViewer, d);
            up = d;
            if (angle != 0.0f) {
                across = Turn(across, forward, angle);
                up = Turn(up, forward, angle);
            }
            break;
        }
        case 2: {
            Matrix33 o = particle.m_Orientation;
            if (emitter.m_AreParticlesAttached) o = o * simulation.m_RenderBasis.Rot;
            across = o.GetCross() * -1.0f;
            up = o.GetUp();
            if (angle != 0.0f) {
                // Turning about the particle's own forward axis keeps the rectangle in its plane,
                // where the other two facings turn about the camera's forward.
                const Vector3 axis = o.GetForward().GetNormalized();
                across = Turn(across, axis, angle);
                up = Turn(up, axis, angle);
            }
            break;
        }
        default:
            ZV_ASSERT_MSG(false, u"false");
            return false;
    }
    const float* a = emitter.m_BillboardAnchorOffsets;
    const float w = particle.m_Width;
    const float h = particle.m_Height;
    // Offsets 0 and 2 are the two sides in widths, 1 and 3 the two ends in heights. With offsets
    // -0.5, -0.5, 0.5, 0.5, width 4 and height 2, the corners in across and up are (-2,-1),
    // (2,-1), (2,1) and (-2,1), which runs round the rectangle in order.
    corners[0] = across * (a[0] * w) + up * (a[1] * h);
    corners[1] = across * (a[2] * w) + up * (a[1] * h);
    corners[2] = across * (a[2] * w) + up * (a[3] * h);
    corners[3] = across * (a[0] * w) + up * (a[3] * h);
    // The render transform already leads from the simulation's frame to camera-relative space, so
    // it must have been computed for this same camera.
    if (emitter.m_AreParticlesAttached) {
        centre = TransformPoint(simulation.m_RenderTransform, LocalVector(particle.m_Position));
    } else {
        centre = camera.position.GetVectorTo(particle.m_Position);
    }
    return true;
}

int ParticleRenderer::RenderBillboardParticles(const Camera& camera) {
    int drawn = 0;
    for (BillboardParticleInfoPerPipelineEffectID* entry : m_PipelineEntries) {
        PipelineEffect* effect = g_PipelineEffectSystem != nullptr
                                     ? g_PipelineEffectSystem->GetPipelineEffect(entry->pipelineEffectId)
                                     : nullptr;
        if (effect != nullptr) effect->SetTexture(PipelineEffectParam::g_TextureDiffuse1, static_cast<Texture*>(nullptr));
        if (g_Prim3D != nullptr) {
            // The identity matrix fits because the corners are handed over already relative to the
            // camera.
            g_Prim3D->StartPrimitives(Primative::RECTANGLE, Matrix44::Identity(), entry->pipelineEffectId, nullptr);
        }
        for (int g = 0; g < entry->textures.Size(); ++g) {
            BillboardParticleInfoPerTexture* group = entry->textures[g];
            // What was queued with the previous textures is drawn before they change.
            if (g > 0 && g_Prim3D != nullptr) {
                // The first group uses the run started before the loop, and the last run is
                // stopped after it, so three groups make three matched start and stop pairs.
                g_Prim3D->StopPrimitives();
                g_Prim3D->StartPrimitives(Primative::RECTANGLE, Matrix44::Identity(), entry->pipelineEffectId,
                                          nullptr);
            }
            if (effect != nullptr) {
                effect->SetTexture(PipelineEffectParam::g_TextureDiffuse0, group->texture0);
                effect->SetTexture(PipelineEffectParam::g_TextureDiffuse1, group->texture1);
                effect->CommitChanges();
            }
            for (EmitterParticles* record : group->records) {
                // Without a render transform an attached particle has no centre; the whole record
                // is left out, unattached particles included, and is not counted.
                if (!record->m_pSimulation->m_HasRenderTransform) continue;
                for (Particle* particle : record->m_Particles) {
                    Vector3 corners[4];
                    Vector3 centre;
                    if (!ComputeBillboard(*particle, *record, camera, corners, centre)) continue;
                    if (m_pRecorder != nullptr) {
                        // The centre is relative to the camera, so adding the camera's position
                        // gives the recorder a galaxy position, as in the mesh pass.
                        GalaxyPosition at = camera.position;
                        at += centre;
                        m_pRecorder->OnDrawParticle(*record, at);
                    }
                    for (Vector3& corner : corners) corner = centre + corner;
                    if (g_Prim3D != nullptr) {
                        g_Prim3D->AddRectangle(corners, particle->m_Color, particle->m_Color,
                                               particle->m_TextureCoordinates);
                    }
                    ++drawn;
                }
            }
        }
        if (g_Prim3D != nullptr) g_Prim3D->StopPrimitives();
    }
    return drawn;
}

}  // namespace Zorv
