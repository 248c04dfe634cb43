// What a race can build and research, as its build pages show it: planet modules, titans,
// capital ships, frigates, research subjects, starbases and the flagship. The groupings by
// role type and field are derived in a running game once every definition is loaded; they are
// never stored.
#pragma once

#include "engine/archive/archive_io.h"
#include "engine/datastructures/fixed_array.h"
#include "game/entity/support/entity_def_name_lists.h"
#include "game/entity/support/entity_enums.h"
#include "game/research/research_vocabulary.h"

namespace Zorv {

class EntitySystem;

class PlayerDefEntities : public Archivable {
public:
    static constexpr int kPageSize = 9;
    using Page = GroupedEntityDefNames<kPageSize>;

    class PlanetModuleInfo : public Archivable {
    public:
        void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
        void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
        // "Page:0", "Page:1".
        template <class Io>
        void Transfer(Io& io);

        EntityDefNameDynamicVector allModules;  // derived
        FixedArray<Page, 2> pages;
        FixedArray<Page, PlanetModuleRoleType::Count> modulesByRoleType;  // derived
    };

    class TitanInfo : public Archivable {
    public:
        void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
        void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
        template <class Io>
        void Transfer(Io& io);

        Page page;
    };

    class CapitalShipInfo : public Archivable {
    public:
        void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
        void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
        template <class Io>
        void Transfer(Io& io);

        Page page;
        FixedArray<Page, CapitalShipRoleType::Count> shipsByRoleType;  // derived
    };

    class FrigateInfo : public Archivable {
    public:
        void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
        void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
        // "Page:0", "Page:1", "NotOnPage".
        template <class Io>
        void Transfer(Io& io);

        FixedArray<Page, 2> pages;
        Page notOnPage;
        EntityDefNameDynamicVector allFrigates;                             // derived
        EntityDefNameDynamicVector frigatesOnPages;                         // derived
        FixedArray<Page, FrigateRoleType::Count> frigatesByRoleType;        // derived
    };

    class ResearchInfo : public Archivable {
    public:
        void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
        void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
        template <class Io>
        void Transfer(Io& io) {
            researchSubjects.Transfer(io);
        }

        EntityDefNameDynamicVector researchSubjects;
        FixedArray<EntityDefNameDynamicVector, ResearchField::Count> fieldInfos;  // derived
    };

    class StarBaseInfo : public Archivable {
    public:
        void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
        void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
        template <class Io>
        void Transfer(Io& io) {
            starBases.Transfer(io);
        }

        EntityDefNameDynamicVector starBases;
    };

    PlayerDefEntities() = default;
    virtual ~PlayerDefEntities() = default;

    void ReadContents(Archive& archive) override { TransferRead(*this, archive); }
    void WriteContents(Archive& archive) override { TransferWrite(*this, archive); }
    template <class Io>
    void Transfer(Io& io) {
        io.Object(u"planetModuleInfo", planetModuleInfo);
        io.Object(u"titanInfo", titanInfo);
        io.Object(u"capitalShipInfo", capitalShipInfo);
        io.Object(u"frigateInfo", frigateInfo);
        io.Object(u"researchInfo", researchInfo);
        io.Object(u"starBaseInfo", starBaseInfo);
        io.SingleLine(u"flagship", flagship);
    }

    // Builds the derived groupings from the dummy entities of the registry once every
    // definition is loaded; names of the wrong kind are reported and join no grouping. Each
    // role group keeps at most nine names, the earlier winning.
    void ResolveEntities(const EntitySystem& registry);
    // Empties the derived groupings (and the starbases and flagship) before the definitions
    // are destroyed; the pages and the research subjects keep their names.
    void ClearResolvedEntities();

    // The race's modules of a role type (0..19); another value is reported and gives an
    // empty group.
    const Page& GetPlanetModulesOfRoleType(int roleType) const;

    PlanetModuleInfo planetModuleInfo;
    TitanInfo titanInfo;
    CapitalShipInfo capitalShipInfo;
    FrigateInfo frigateInfo;
    EntityDefNameDynamicVector fighterEntityDefNames;  // derived
    ResearchInfo researchInfo;
    StarBaseInfo starBaseInfo;
    EntityDefNameDynamicVector squadTypeEntityDefNames;  // derived
    EntityDefName flagship;
};

}  // namespace Zorv
