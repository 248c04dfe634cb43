// The star part of a star definition: its corona colours, far icon, icon texture and the two
// lists of skybox meshes from which the skybox of its system is chosen.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/archive/archive_io.h"
#include "engine/render/color.h"
#include "engine/window/brush_ref.h"
#include "game/entity/support/content_id.h"

namespace Zorv {

class ColoredSkyboxInfo final : public Archivable {
public:
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.String(u"meshName", meshName);
        io.Bool(u"shouldPrefer", shouldPrefer);
    }

    FixedString<256> meshName;
    bool shouldPrefer = false;  // listed twice in the choice while new assets are preferred
};

class IStarDefinition : public Archivable {
public:
    static constexpr int kMaxSkyboxMeshInfos = 10;

    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.Col(u"coronaStartColor", coronaStartColor);
        io.Col(u"coronaEndColor", coronaEndColor);
        io.Float(u"coronaStartColorDistance", coronaStartColorDistance);
        io.Float(u"coronaEndColorDistance", coronaEndColorDistance);
        io.SingleLine(u"farIcon", farIcon);
        io.FixedList(u"coloredSkyboxMeshInfoCount", coloredSkyboxMeshInfos, kMaxSkyboxMeshInfos,
                     [](auto& each, ColoredSkyboxInfo& info) { each.Object(u"meshInfo", info); });
        io.FixedList(u"deepSpaceSkyboxMeshInfoCount", deepSpaceSkyboxMeshInfos, kMaxSkyboxMeshInfos,
                     [](auto& each, ColoredSkyboxInfo& info) { each.Object(u"meshInfo", info); });
        io.String(u"iconTextureName", iconTextureName);
        io.UnsignedInt(u"dlcID", dlcID);
    }

    Color coronaStartColor;  // all 0
    Color coronaEndColor;
    float coronaStartColorDistance = 0.0f;
    float coronaEndColorDistance = 0.0f;
    BrushRef farIcon;
    std::vector<ColoredSkyboxInfo> coloredSkyboxMeshInfos;    // at most kMaxSkyboxMeshInfos
    std::vector<ColoredSkyboxInfo> deepSpaceSkyboxMeshInfos;  // at most kMaxSkyboxMeshInfos
    FixedString<256> iconTextureName;
    uint32_t dlcID = static_cast<uint32_t>(kBaseContentDlcId);
};

}  // namespace Zorv
