#include "game/entity/interfaces/planets/star.h"

#include <algorithm>

#include "engine/core/core.h"
#include "engine/core/settings.h"
#include "engine/debug/assert.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/planets/star_definition.h"
#include "game/entity/interfaces/render.h"

namespace Zorv {

namespace {

constexpr int kUseColoredSkyboxSetting = 103;
constexpr int kUseDeepSpaceSkyboxSetting = 104;

// A skybox setting; without a settings object its default (on).
bool IsSkyboxSettingOn(int setting) { return g_Settings == nullptr || g_Settings->GetBool(setting); }

class SkyboxCandidates {
public:
    void Add(const ColoredSkyboxInfo& info) {
        ZV_ASSERT_MSG(count < IStar::kMaxSkyboxCandidates, u"m_CurrentSize < MAX_SIZE");
        if (count < IStar::kMaxSkyboxCandidates) names[count++] = info.meshName.CStr();
    }
    void AddList(const std::vector<ColoredSkyboxInfo>& list, bool onlyPreferred) {
        for (const ColoredSkyboxInfo& info : list) {
            if (!onlyPreferred || info.shouldPrefer) Add(info);
        }
    }
    int Count() const { return count; }
    const Char* operator[](int i) const { return names[i]; }

private:
    const Char* names[IStar::kMaxSkyboxCandidates] = {};
    int count = 0;
};

}  // namespace

void IStar::ChooseSkybox(const IStarDefinition* def, bool useSimulationStream, bool preferNewAssets) {
    const bool useColored = IsSkyboxSettingOn(kUseColoredSkyboxSetting);
    const bool useDeepSpace = IsSkyboxSettingOn(kUseDeepSpaceSkyboxSetting);
    SkyboxCandidates candidates;
    if (def != nullptr) {
        if (preferNewAssets) {
            if (useColored) candidates.AddList(def->coloredSkyboxMeshInfos, true);
            if (useDeepSpace) candidates.AddList(def->deepSpaceSkyboxMeshInfos, true);
        }
        if (useColored) candidates.AddList(def->coloredSkyboxMeshInfos, false);
        if (useDeepSpace) candidates.AddList(def->deepSpaceSkyboxMeshInfos, false);
    }
    RandomStream* stream = g_Core != nullptr ? &g_Core->GetRandomStream(useSimulationStream ? 0 : 1) : nullptr;
    if (candidates.Count() > 0) {
        const int chosen = stream != nullptr ? stream->GetRandomIndex(candidates.Count()) : 0;
        skyboxMeshName = candidates[std::clamp(chosen, 0, candidates.Count() - 1)];
        skyboxMeshNameForProperties = skyboxMeshName.CStr();
        return;
    }
    if (useSimulationStream && stream != nullptr) stream->GetRandomFloat();
    skyboxMeshName = u"";
    skyboxMeshNameForProperties =
        def != nullptr && !def->deepSpaceSkyboxMeshInfos.empty() ? def->deepSpaceSkyboxMeshInfos.front().meshName.CStr()
                                                                 : u"";
}

float IStar::GetFarIconAlphaAtRatio(float ratio, float fadeInBegin, float fadeInEnd) {
    if (!(fadeInEnd > fadeInBegin)) return ratio >= fadeInBegin ? 1.0f : 0.0f;
    return std::clamp((ratio - fadeInBegin) / (fadeInEnd - fadeInBegin), 0.0f, 1.0f);
}

float IStar::GetFarRadius() const { return std::max(1500000.0f, planetExtentsRadius); }

bool IStar::IsBeyondMeshRange(int camera) const {
    const IRender* render = star != nullptr ? star->GetIRenderPtr() : nullptr;
    if (render == nullptr || !render->IsDistanceToCameraValid(camera)) return false;
    const bool isNear = meshRange.UpdateIsClose(camera, render->GetDistanceToCamera(camera), 10.0f * GetFarRadius());
    return !isNear;
}

}  // namespace Zorv
