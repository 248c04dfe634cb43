// The planet part of a planet definition: the meshes a planet of the type may wear, its look,
// its resource, upgrade and ruin set-ups, colonisation, its research planet type, the planet
// bonuses it gets or may roll, its ambient sound and its content identifier.
#pragma once

#include <vector>

#include "engine/archive/archive_io.h"
#include "engine/render/color.h"
#include "engine/sound/sound_id.h"
#include "engine/window/brush_ref.h"
#include "game/entity/entity_def.h"
#include "game/entity/support/content_id.h"
#include "game/entity/support/planets/planet_resource_setup_info.h"
#include "game/entity/support/planets/planet_ruin_def.h"
#include "game/entity/support/planets/planet_upgrade_def.h"
#include "game/render/particle/particle_simulation_definition_ref.h"
#include "game/render/planet_template_refs.h"
#include "game/research/research_enums.h"

namespace Zorv {

class IPlanetDefinition : public Archivable {
public:
    static constexpr int kMaxMeshInfos = 5;
    static constexpr int kMaxSkyboxScalars = 10;

    // One mesh a planet of the type may wear, with the look and icons that go with it.
    class MeshInfo final : public Archivable {
    public:
        void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
        void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
        template <class Io>
        void Transfer(Io& io) {
            io.String(u"typeNameStringID", typeNameStringID);
            io.SingleLine(u"asteroidTemplate", asteroidTemplate);
            io.SingleLine(u"dustCloudTemplate", dustCloudTemplate);
            io.String(u"meshName", meshName);
            io.Col(u"cloudColor", cloudColor);
            io.Float(u"nullMeshRadius", nullMeshRadius);
            io.SingleLine(u"nullMeshParticleEffect", nullMeshParticleEffect);
            io.SingleLine(u"hudIcon", hudIcon);
            io.SingleLine(u"smallHudIcon", smallHudIcon);
            io.SingleLine(u"infoCardIcon", infoCardIcon);
            io.SingleLine(u"mainViewIcon", mainViewIcon);
            io.SingleLine(u"undetectedMainViewIcon", undetectedMainViewIcon);
            io.SingleLine(u"picture", picture);
            io.Bool(u"shouldPrefer", shouldPrefer);
        }

        FixedString<256> typeNameStringID;
        PlanetAsteroidsDef asteroidTemplate;
        PlanetDustCloudsDef dustCloudTemplate;
        FixedString<256> meshName;  // empty: the planet is drawn as its null-mesh effect
        Color cloudColor;  // all 0
        float nullMeshRadius = 0.0f;
        ParticleSimulationDefinitionRef nullMeshParticleEffect;
        BrushRef hudIcon;
        BrushRef smallHudIcon;
        BrushRef infoCardIcon;
        BrushRef mainViewIcon;
        BrushRef undetectedMainViewIcon;
        BrushRef picture;
        bool shouldPrefer = false;  // doubled in the mesh choice while new assets are preferred
    };

    class SkyboxScalars final : public Archivable {
    public:
        void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
        void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
        template <class Io>
        void Transfer(Io& io) {
            io.Float(u"diffuseScalar", diffuseScalar);
            io.Float(u"ambientScalar", ambientScalar);
        }

        float diffuseScalar = 1.0f;
        float ambientScalar = 1.0f;
    };

    virtual ~IPlanetDefinition() = default;
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io);

    std::vector<MeshInfo> meshInfo;  // at most kMaxMeshInfos
    Color ringColor;  // all 0
    FixedString<256> cloudLayerTextureName;
    PlanetResourceSetupInfo planetResourceSetupInfo;
    float healthRegenRate = -1.0f;  // per second
    PlanetUpgradeDef planetUpgradeDef;
    float ringsChance = 0.0f;
    int planetTypeForResearch = -1;  // ResearchPlanetType
    std::vector<SkyboxScalars> skyboxScalars;  // at most kMaxSkyboxScalars
    std::vector<EntityDefName> requiredPlanetBonuses;
    std::vector<EntityDefName> possibleRandomPlanetBonuses;
    SoundID ambienceSoundID;
    bool renderAsVolcanic = false;
    PlanetRuinDefinition planetRuinDef;
    int dlcId = kBaseContentDlcId;
    bool isAsteroid = false;
    bool isColonizable = true;
    float minZoomDistanceMult = 1.0f;
    Color glowColor;  // all 0

private:
    // Reports a definition that names no mesh.
    void CheckAfterRead() const;
};

// The entity definition names of a bonus list: the count, then one "bonus" line each. A stored
// name takes at least its 4-byte length in a binary archive.
template <class Io>
void TransferPlanetBonusList(Io& io, const Char* countLabel, std::vector<EntityDefName>& bonuses) {
    io.List(countLabel, bonuses, [](auto& each, EntityDefName& name) { each.SingleLine(u"bonus", name); }, 4);
}

template <class Io>
void IPlanetDefinition::Transfer(Io& io) {
    io.FixedList(u"meshInfoCount", meshInfo, kMaxMeshInfos,
                 [](auto& each, MeshInfo& info) { each.Object(u"meshInfo", info); });
    io.Float(u"minZoomDistanceMult", minZoomDistanceMult);
    io.Col(u"glowColor", glowColor);
    io.Col(u"ringColor", ringColor);
    io.String(u"cloudLayerTextureName", cloudLayerTextureName);
    io.Object(u"planetResourceSetupInfo", planetResourceSetupInfo);
    io.Bool(u"isAsteroid", isAsteroid);
    io.Float(u"healthRegenRate", healthRegenRate);
    io.Object(u"planetUpgradeDef", planetUpgradeDef);
    io.Float(u"ringsChance", ringsChance);
    io.Bool(u"isColonizable", isColonizable);
    io.Enum(u"planetTypeForResearch", planetTypeForResearch, ResearchPlanetType::kNames);
    io.FixedList(u"skyboxScalarsCount", skyboxScalars, kMaxSkyboxScalars,
                 [](auto& each, SkyboxScalars& scalars) { each.Object(u"skyboxScalars", scalars); });
    TransferPlanetBonusList(io, u"requiredPlanetBonusesCount", requiredPlanetBonuses);
    TransferPlanetBonusList(io, u"possibleRandomPlanetBonusesCount", possibleRandomPlanetBonuses);
    io.SingleLine(u"ambienceSoundID", ambienceSoundID);
    io.Bool(u"renderAsVolcanic", renderAsVolcanic);
    io.Object(u"planetRuinDef", planetRuinDef);
    io.Int(u"dlcId", dlcId);
    if constexpr (Io::Reading) CheckAfterRead();
}

}  // namespace Zorv
