// The scenario type catalogue ("galaxyScenarioDef.galaxyScenarioDef" in "GameInfo"): the
// game's one table that turns the designer-facing type names of scenario files into entity
// definitions. Orbit-body types name one definition each; star and planet types choose among
// orbit-body types; planet-item and player types name one definition each. It also holds
// the shared planet-items templates, the valid picture and theme groups of players and the
// non-player factions every game adds.
#pragma once

#include "engine/archive/archive_io.h"
#include "engine/datastructures/dynamic_vector.h"
#include "engine/string/string_library.h"
#include "game/entity/entity_def.h"
#include "game/galaxy/galaxy_scenario_player.h"
#include "game/galaxy/galaxy_scenario_templates.h"

namespace Zorv {

class GalaxyScenarioDef : public Archivable {
public:
    class OrbitBodyTypeInfo : public Archivable {
    public:
        void ReadContents(Archive& archive) override;
        void WriteContents(Archive& archive) override;
        template <class Io>
        void Transfer(Io& io);

        FixedString<256> typeName;
        EntityDefName entityDefName;
        // The planet-items template of planets of this type that use the default template.
        FixedString<256> defaultTemplateName;
    };

    // A star type or planet type: scenarios use its design name, the generator draws one of
    // its orbit-body types.
    class MultipleOrbitBodyTypeInfo : public Archivable {
    public:
        void ReadContents(Archive& archive) override;
        void WriteContents(Archive& archive) override;
        template <class Io>
        void Transfer(Io& io);

        FixedString<256> designName;
        FixedString<256> designStringId;
        DynamicVector<FixedString<256>> orbitBodyTypes;
    };

    // A planet-item type or a player type.
    class SingleEntityTypeInfo : public Archivable {
    public:
        void ReadContents(Archive& archive) override;
        void WriteContents(Archive& archive) override;
        template <class Io>
        void Transfer(Io& io);

        FixedString<256> designName;
        EntityDefName entityDefName;
    };

    // The catalogue file's name (looked for in "GameInfo").
    static constexpr const Char* kFileName = u"galaxyScenarioDef.galaxyScenarioDef";

    GalaxyScenarioDef() = default;
    GalaxyScenarioDef(const GalaxyScenarioDef&) = default;
    GalaxyScenarioDef& operator=(const GalaxyScenarioDef&) = default;
    virtual ~GalaxyScenarioDef() = default;

    // Reads the lists with the file's archive version (-1 without one: then the non-player
    // factions are "autoAddPlayers" and "autoAddMilitiaPlayers", appended in that order),
    // then checks the definition names and the picture and theme groups.
    void Load(Archive& archive, int version) override;
    // The catalogue is read only with a version: asserts "false", reads nothing.
    void ReadContents(Archive& archive) override;
    // Always the current form ("npcPlayers").
    void WriteContents(Archive& archive) override;
    template <class Io>
    void Transfer(Io& io, int version);

    // The game's start-up: looks the file up in the "GameInfo" data folders (the bare name
    // when no folder has it) and loads it when it exists; a missing file leaves the
    // catalogue as it is. True when a file was read.
    bool LoadDataFile();

    // Reports each orbit-body, planet-item and player type whose definition the registry
    // lacks, and each picture or theme group the players' groups lack; nothing is removed.
    void CheckEntries() const;

    // The default template name of the orbit-body type with that definition (matched by
    // registry index when both have one, by text otherwise), or null.
    const Char* GetDefaultTemplateName(const EntityDefName& name) const;
    // The definition name of the planet-item type with that design name, or null.
    const Char* FindPlanetItemTypeEntityDefName(const Char* name) const;

    DynamicVector<OrbitBodyTypeInfo> orbitBodyTypes;
    DynamicVector<MultipleOrbitBodyTypeInfo> planetTypes;
    DynamicVector<MultipleOrbitBodyTypeInfo> starTypes;
    DynamicVector<SingleEntityTypeInfo> planetItemTypes;
    DynamicVector<SingleEntityTypeInfo> playerTypes;
    DynamicVector<GalaxyScenarioPlanetItemsTemplate> planetItemsTemplates;
    DynamicVector<FixedString<256>> validPictureGroups;
    DynamicVector<FixedString<256>> validThemeGroups;
    GalaxyScenarioPlayerVector npcPlayers;
    int npcMiltiaPlayerCountPerGalaxy = 0;
};

}  // namespace Zorv
