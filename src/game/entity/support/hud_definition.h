// The HUD part of a definition: the three icons of an entity on the HUD and in info cards.
#pragma once

#include "engine/archive/archive_io.h"
#include "engine/window/brush_ref.h"

namespace Zorv {

class IHUDDefinition : public Archivable {
public:
    IHUDDefinition() = default;
    virtual ~IHUDDefinition() = default;
    IHUDDefinition(const IHUDDefinition&) = default;
    IHUDDefinition& operator=(const IHUDDefinition&) = default;

    // "hudIcon", "smallHudIcon", "infoCardIcon", one line each.
    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.SingleLine(u"hudIcon", hudIcon);
        io.SingleLine(u"smallHudIcon", smallHudIcon);
        io.SingleLine(u"infoCardIcon", infoCardIcon);
    }

    BrushRef hudIcon;
    BrushRef smallHudIcon;
    BrushRef infoCardIcon;
};

}  // namespace Zorv
