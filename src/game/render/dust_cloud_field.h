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

class DustCloudClumpTemplate : public PlanetFieldPart<DustCloudClumpTemplate> {
public:
    // The keys in file order.
    static constexpr const Char* kKeys[] = {
        u"instanceCount",    u"textureGroupName", u"minDistance",  u"maxDistance",  u"radius",
        u"minParticleWidth", u"maxParticleWidth", u"minParticles", u"maxParticles",
    };
    // The members in the order of the keys.
    auto Members() {
        return std::tie(instanceCount, textureGroupName, minDistance, maxDistance, radius, minParticleWidth,
                        maxParticleWidth, minParticles, maxParticles);
    }

    // Clumps to place.
    int instanceCount = 0;
    // The group of textures its particles are drawn with.
    FixedString<256> textureGroupName;
    const FixedString<256>& GetGroupName() const { return textureGroupName; }
    // The ball around a clump's centre that holds its particles (galaxy units).
    float radius = 0.0f;
    float minParticleWidth = 0.0f, maxParticleWidth = 0.0f;
    // Particles per clump, both inclusive.
    int minParticles = 0, maxParticles = 0;
};

// The definition data of every dust cloud field, read from "DustCloudsDef.renderingDef" in
// "GameInfo": the two fade distances, the texture groups, then the templates.
inline constexpr PlanetFieldKeys kDustCloudFieldKeys = {u"DustCloudsDef.renderingDef",
                                                        u"DustCloud",
                                                        u"TextureGroup",
                                                        {u"textureGroupCount", u"textureGroup"},
                                                        {u"textureNameCount", u"textureName"},
                                                        {u"clumpCount", u"clump"}};
class DustCloudsDef final : public PlanetFieldDef<DustCloudsDef, DustCloudClumpTemplate, kDustCloudFieldKeys> {
public:
    // The keys before the groups: the two fade distances.
    template <class Io>
    void TransferHead(Io& io) {
        io.Float(u"fullVisibilityDistance", fullVisibilityDistance);
        io.Float(u"fullAlphaDistance", fullAlphaDistance);
    }

    // Camera distances, in multiples of the planet's move-area radius added to its radius: up
    // to the first the dust is fully visible, from the second on fully transparent. 0 until a
    // file is read.
    float fullVisibilityDistance = 0.0f;
    float fullAlphaDistance = 0.0f;
};

// A named group of textures a clump is drawn with (its names are texture file names).
using DustCloudTextureGroup = DustCloudsDef::Group;
// The look of a field: its clump templates (its parts), each placed in turn.
using DustCloudTemplate = DustCloudsDef::Template;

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

// The game's definitions of the field; null without a game object.
DustCloudsDef* GetDustCloudsDef();

class DustCloudField : public PlanetField<DustCloudField, DustCloudsDef, &GetDustCloudsDef> {
public:
    static constexpr int kMaxClumps = 4;

    ~DustCloudField() { Clear(); }

    void AddClump(RandomStream& stream, const DustCloudClumpTemplate& clump, const DustCloudTextureGroup& group,
                  Entity* planet);
    static constexpr auto kAddPart = &DustCloudField::AddClump;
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

// The game's dust cloud particle pool; null without a game object.
Pool* GetDustCloudParticlePool();

}  // namespace Zorv
