// The pixel offset of an icon drawn for an entity owned by a non-player faction, by the kind of
// icon: the mesh overlay, the main-view icon, the heads-up display icon and the planet icon.
#pragma once

#include "engine/archive/archive_io.h"

namespace Zorv {

struct NPCIconType {
    enum Enum : int { Invalid = -1, Mesh = 0, MainViewIcon, HUDIcon, PlanetIcon, Count };
    // The names above; any other value is reported ("false") and gives null.
    static const Char* ToString(int value);
};

class NPCIconOffset : public Archivable {
public:
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.Int(u"xOffset", xOffset);
        io.Int(u"yOffset", yOffset);
    }

    int xOffset = 0;
    int yOffset = 0;
};

}  // namespace Zorv
