// The status overlays laid over an entity's icon: home and artifact planets, resource
// extractors, unspent points and unassigned squads, stacking levels and the fleet leader. It has
// no file of its own: the definitions that draw icons embed it under "iconOverlayDef". It is
// only ever read; writing it does nothing.
#pragma once

#include "engine/archive/archive_io.h"
#include "engine/window/brush_ref.h"

namespace Zorv {

class HUDIconOverlayDef : public Archivable {
public:
    void ReadContents(Archive& archive) override {
        ArchiveReader io(archive);
        io.SingleLine(u"homePlanet", homePlanet);
        io.SingleLine(u"artifactPlanet", artifactPlanet);
        io.SingleLine(u"resourceAsteroidMetal", resourceAsteroidMetal);
        io.SingleLine(u"resourceAsteroidCrystal", resourceAsteroidCrystal);
        io.SingleLine(u"unspentAbilityPointsAndUnassignedSquads", unspentAbilityPointsAndUnassignedSquads);
        io.SingleLine(u"unspentAbilityPoints", unspentAbilityPoints);
        io.SingleLine(u"unassignedSquads", unassignedSquads);
        io.SingleLine(u"partiallyStacked", partiallyStacked);
        io.SingleLine(u"almostFullyStacked", almostFullyStacked);
        io.SingleLine(u"fullyStacked", fullyStacked);
        io.SingleLine(u"fleetLeader", fleetLeader);
    }
    void WriteContents(Archive&) override {}

    BrushRef homePlanet;
    BrushRef artifactPlanet;
    BrushRef resourceAsteroidMetal;
    BrushRef resourceAsteroidCrystal;
    BrushRef unspentAbilityPointsAndUnassignedSquads;
    BrushRef unspentAbilityPoints;
    BrushRef unassignedSquads;
    BrushRef partiallyStacked;
    BrushRef almostFullyStacked;
    BrushRef fullyStacked;
    BrushRef fleetLeader;
};

}  // namespace Zorv
