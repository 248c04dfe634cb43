// The pip cloud entity: the list of one category of entities at its owner, drawn only by its
// owner's icon and the empire window (never placed as an icon of its own). It saves which
// owner it belongs to and takes no part in the synchronisation checksums.
#pragma once

#include "game/entity/entity.h"
#include "game/entity/interfaces/archive.h"
#include "game/entity/interfaces/main_view_icon.h"
#include "game/entity/interfaces/pip_cloud.h"

namespace Zorv {

class PipCloudDef;

class PipCloud : public Entity, public IArchive, public IMainViewIcon, public IPipCloud {
public:
    explicit PipCloud(const PipCloudDef* def);
    ~PipCloud() override = default;

    ZV_ENTITY_PART(Archive, IArchive)
    ZV_ENTITY_PART(MainViewIcon, IMainViewIcon)
    ZV_ENTITY_PART(PipCloud, IPipCloud)

    // "orbitBody".
    void Read(Archive& archive) override;
    void Write(Archive& archive) override;

    // A cloud is never laid out as an icon of its own: both are reported.
    bool IsIconVisible(int camera) override;
    void AddIconToCamera(int camera, const Point& screenPosition, float value) override;
    // Draws the overlay and segment bar over the owner's icon area.
    void PaintIcon(WindowPainter::LayeredItem& item, const Rectangle& area, float depth, float angle, float alpha,
                   int pass) override;
};

}  // namespace Zorv
