// The clumps of camera-facing dust particles around a planet. The look is a named template of
// "DustCloudsDef.renderingDef": clump templates, each placing clumps at random points of a
// shell around the planet, each clump a random number of particles inside a ball, drawn with
// the textures of a named texture group. A field shows at most four distinct textures, one
// clump per texture. Presentation only, but placement draws from the stream handed in.
#pragma once

#include "engine/archive/archive.h"
#include "engine/datastructures/dynamic_vector.h"
#include "engine/datastructures/fixed_vector.h"
#include "engine/math/vector.h"
#include "engine/string/string_library.h"
#include "game/render/render_data_file.h"

namespace Zorv {

class Entity;
class FileTexture;
class GalaxyBasis;
class GalaxyCamera;
class Pool;
class RandomStream;

// A named group of textures a clump is drawn with.
class DustCloudTextureGroup : public NamedListRecord<DustCloudTextureGroup> {
public:
    DynamicVector<FixedString<256>> textureNames;
    static constexpr auto kList = &DustCloudTextureGroup::textureNames;
    static constexpr const Char* kListKeys[2] = {u"textureNameCount", u"textureName"};
};

class DustCloudClumpTemplate : public TransferRecord<DustCloudClumpTemplate> {
public:
    template <class Io>
    void Transfer(Io& io);

    // A file that leaves a number out leaves it 0.
    int instanceCount = 0;
    FixedString<256> textureGroupName;
    // In multiples of the planet's move-area radius, added to the planet's radius.
    float minDistance = 0.0f;
    float maxDistance = 0.0f;
    // The ball around a clump's centre that holds its particles (galaxy units).
    float radius = 0.0f;
    float minParticleWidth = 0.0f;
    float maxParticleWidth = 0.0f;
    // Particles per clump, both inclusive.
    int minParticles = 0;
    int maxParticles = 0;
};

// The look of a field: its clump templates, each placed in turn.
class DustCloudTemplate : public NamedListRecord<DustCloudTemplate> {
public:
    DynamicVector<DustCloudClumpTemplate> clumps;
    static constexpr auto kList = &DustCloudTemplate::clumps;
    static constexpr const Char* kListKeys[2] = {u"clumpCount", u"clump"};
};

// The definition data of every dust cloud field, read from "DustCloudsDef.renderingDef" in
// "GameInfo": the two fade distances, the texture groups, then the templates.
class DustCloudsDef final : public RenderDataDef<DustCloudsDef, DustCloudTemplate> {
public:
    static constexpr const Char* kFileName = u"DustCloudsDef.renderingDef";

    template <class Io>
    void Transfer(Io& io);

    // Camera distances, in multiples of the planet's move-area radius added to its radius: up
    // to the first the dust is fully visible, from the second on fully transparent. 0 until a
    // file is read.
    float fullVisibilityDistance = 0.0f;
    float fullAlphaDistance = 0.0f;

    const DustCloudTextureGroup* FindTextureGroup(const Char* name) const {
        return FindNamedEntry(textureGroups, name);
    }

    DynamicVector<DustCloudTextureGroup> textureGroups;
};

// Aligned for the pool, whose free blocks hold a pointer.
struct alignas(alignof(void*)) DustCloudParticle {
    Vector3 position;  // relative to the planet's centre
    float width = 0.0f;
    float angle = 0.0f;  // its turn in the view plane, radians
};

// The particles of one texture of a field.
struct DustCloudClump {
    static constexpr int kMaxParticles = 200;
    DustCloudClump() = default;
    ~DustCloudClump();
    DustCloudClump(const DustCloudClump&) = delete;
    DustCloudClump& operator=(const DustCloudClump&) = delete;

    FileTexture* texture = nullptr;  // one reference held; null while the slot is unused
    FixedVector<DustCloudParticle*, kMaxParticles> particles;
};

class DustCloudField {
public:
    static constexpr int kMaxClumps = 4;

    DustCloudField() = default;
    ~DustCloudField() { Clear(); }
    DustCloudField(const DustCloudField&) = delete;
    DustCloudField& operator=(const DustCloudField&) = delete;

    void Create(RandomStream& stream, const Char* templateName, Entity* planet);
    void AddClump(RandomStream& stream, const DustCloudClumpTemplate& clump, const DustCloudTextureGroup& group,
                  Entity* planet);
    // Gives every texture reference and particle block back and leaves the field empty.
    void Clear();
    // One additive rectangle batch per clump: camera-facing squares turned by their angles,
    // in the skybox's dust colour with the alpha of the camera's distance fade.
    void Render(GalaxyCamera* camera, Entity* planet);
    // Each particle as the primitives' sphere, sized by its width, in the clump's named
    // colour, around the planet's render basis as camera 0 sees it.
    void DrawDebug(const GalaxyBasis& planetBasis) const;
    // 1 up to near, 0 from far on, linear between; near = far makes a step at near.
    static float GetFade(float distance, float nearDistance, float farDistance);

    int GetClumpCount() const { return m_count; }
    const DustCloudClump& GetClump(int i) const { return m_clumps[i < 0 || i >= kMaxClumps ? 0 : i]; }

private:
    int m_count = 0;
    DustCloudClump m_clumps[kMaxClumps];
    // The pool the particle blocks came from.
    Pool* m_pool = nullptr;
};

// The game's dust cloud definitions and particle pool; null without a game object.
DustCloudsDef* GetDustCloudsDef();
Pool* GetDustCloudParticlePool();

}  // namespace Zorv
