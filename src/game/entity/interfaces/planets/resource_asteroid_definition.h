// The resource-asteroid part of a resource asteroid definition: the resource it yields, its
// icons, up to two meshes, its names and where it may be placed around its planet.
#pragma once

#include <vector>

#include "engine/archive/archive_io.h"
#include "engine/window/brush_ref.h"
#include "game/entity/entity_def.h"
#include "game/entity/support/price.h"

namespace Zorv {

class Entity;

class IResourceAsteroidDef : public Archivable {
public:
    static constexpr int kMaxMeshNames = 2;

    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.Enum(u"resource", resource, Resource::kNames);
        io.SingleLine(u"hudIcon", hudIcon);
        io.SingleLine(u"smallHudIcon", smallHudIcon);
        io.SingleLine(u"infoCardIcon", infoCardIcon);
        io.SingleLine(u"mainViewIcon", mainViewIcon);
        io.SingleLine(u"picture", picture);
        io.FixedList(u"meshNameCount", meshNames, kMaxMeshNames,
                     [](auto& each, FixedString<256>& name) { each.String(u"meshName", name); });
        io.String(u"nameStringID", nameStringID);
        io.String(u"descStringID", descStringID);
        io.Float(u"nearPlacementDistOffset", nearPlacementDistOffset);
        io.Float(u"farPlacementDistOffset", farPlacementDistOffset);
        if constexpr (Io::Reading) {
            ZV_ASSERT_MSG(nearPlacementDistOffset >= 0.0f, u"nearPlacementDistOffset >= 0.f");
            ZV_ASSERT_MSG(farPlacementDistOffset >= 0.0f, u"farPlacementDistOffset >= 0.f");
        }
    }

    // The extractor module the player's race builds on asteroids of this resource: the first
    // module of its metal or crystal extractor role; empty without a player, for another
    // resource or a race without one.
    EntityDefName GetExtractorDefName(const Entity* player) const;

    int resource = Resource::Invalid;
    BrushRef hudIcon;
    BrushRef smallHudIcon;
    BrushRef infoCardIcon;
    BrushRef mainViewIcon;
    BrushRef picture;
    std::vector<FixedString<256>> meshNames;  // at most kMaxMeshNames; one is chosen per asteroid
    FixedString<256> nameStringID;
    FixedString<256> descStringID;
    float nearPlacementDistOffset = 0.0f;  // offsets from the planet's radius
    float farPlacementDistOffset = 0.0f;
};

}  // namespace Zorv
