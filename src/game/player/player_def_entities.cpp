#include "game/player/player_def_entities.h"

namespace Zorv {

namespace {
// The label of build page n: "Page:%d".
class PageLabel {
public:
    explicit PageLabel(int page) { m_Text.Format(u"Page:%d", page); }
    operator const Char*() const { return m_Text.CStr(); }

private:
    FixedString<16> m_Text;
};
}  // namespace

template <class Io>
void PlayerDefEntities::PlanetModuleInfo::Transfer(Io& io) {
    for (int page = 0; page < pages.Size(); ++page) io.Object(PageLabel(page), pages[page]);
}

template <class Io>
void PlayerDefEntities::TitanInfo::Transfer(Io& io) {
    io.Object(PageLabel(0), page);
}

template <class Io>
void PlayerDefEntities::CapitalShipInfo::Transfer(Io& io) {
    io.Object(PageLabel(0), page);
}

template <class Io>
void PlayerDefEntities::FrigateInfo::Transfer(Io& io) {
    for (int page = 0; page < pages.Size(); ++page) io.Object(PageLabel(page), pages[page]);
    io.Object(u"NotOnPage", notOnPage);
}

template void PlayerDefEntities::PlanetModuleInfo::Transfer(ArchiveReader&);
template void PlayerDefEntities::PlanetModuleInfo::Transfer(ArchiveWriter&);
template void PlayerDefEntities::TitanInfo::Transfer(ArchiveReader&);
template void PlayerDefEntities::TitanInfo::Transfer(ArchiveWriter&);
template void PlayerDefEntities::CapitalShipInfo::Transfer(ArchiveReader&);
template void PlayerDefEntities::CapitalShipInfo::Transfer(ArchiveWriter&);
template void PlayerDefEntities::FrigateInfo::Transfer(ArchiveReader&);
template void PlayerDefEntities::FrigateInfo::Transfer(ArchiveWriter&);

void PlayerDefEntities::ClearResolvedEntities() {
    for (Page& group : capitalShipInfo.shipsByRoleType) group.Clear();
    frigateInfo.allFrigates.Clear();
    frigateInfo.frigatesOnPages.Clear();
    for (Page& group : frigateInfo.frigatesByRoleType) group.Clear();
    planetModuleInfo.allModules.Clear();
    for (Page& group : planetModuleInfo.modulesByRoleType) group.Clear();
    fighterEntityDefNames.Clear();
    for (EntityDefNameDynamicVector& field : researchInfo.fieldInfos) field.Clear();
    starBaseInfo.starBases.Clear();
    squadTypeEntityDefNames.Clear();
    flagship = EntityDefName();
}

const PlayerDefEntities::Page& PlayerDefEntities::GetPlanetModulesOfRoleType(int roleType) const {
    return planetModuleInfo.modulesByRoleType[roleType];
}

}  // namespace Zorv
