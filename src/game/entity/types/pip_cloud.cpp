/*
 * Saves the cloud's link to its orbit body and draws it through PaintIcon alone; the two calls
 * that would lay it out as an icon assert.
 */
#include "game/entity/types/pip_cloud.h"

#include "engine/debug/assert.h"
#include "game/entity/support/entity_archive.h"
#include "game/entity/types/pip_cloud_def.h"

namespace Zorv {

PipCloud::PipCloud(const PipCloudDef* def)
    : Entity(def), IPipCloud(this, def != nullptr ? &def->pipCloud : nullptr) {}

void PipCloud::Read(Archive& archive) { ArchivableEntityPtr(u"orbitBody", &orbitBody).ReadContents(archive); }

void PipCloud::Write(Archive& archive) {
    // The writer takes the address of a pointer to const, hence the local copy.
    const Entity* const body = orbitBody;
    ArchivableEntityPtr(u"orbitBody", &body).WriteContents(archive);
}

bool PipCloud::IsIconVisible(int) {
    ZV_ASSERT_MSG(false, u"false");
    return false;
}

void PipCloud::AddIconToCamera(int, const Point&, float) { ZV_ASSERT_MSG(false, u"false"); }

void PipCloud::PaintIcon(WindowPainter::LayeredItem& item, const Rectangle& area, float, float, float alpha, int) {
    PaintMainView(item, area, alpha);
}

}  // namespace Zorv
