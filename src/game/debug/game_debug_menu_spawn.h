// The pages of the game debug menu that build their lines when they open: "Spawn Entity" (one
// page per player to spawn for, with its ship races, the cannon shell and all ships), "Spawn
// Random Event" (every timer event once), and the planet decoration pages "Change Asteroids"
// and "Change DustClouds" (every template, given to the selected planet).
#pragma once

#include <memory>
#include <vector>

#include "engine/debug/debug_menu.h"
#include "game/entity/entity_def.h"

namespace Zorv {

class Entity;
class RandomEventDef;

// Who a spawned entity belongs to: a fixed slot (0), a random occupied slot (1) or the active
// player (2).
struct SpawnPlayerSelector {
    enum Kind : int { Fixed = 0, Random = 1, Active = 2 };
    int32_t kind = Active;
    int32_t playerIndex = -1;

    // The slot for a fixed player, an occupied slot drawn with the core's second stream for
    // a random one (-1 when none is occupied), the active index; -1 for another kind.
    int ChoosePlayerIndex() const;
    // The player's name ("Unknown Player" without one), "Random Player" or "Active Player".
    const Char* GetText(StringLibrary::Buffer buffer) const;
};

// Owns the lines it builds; they go when it rebuilds or goes.
class SelfBuildingDebugMenuPage : public DebugMenuPage {
public:
    using DebugMenuPage::DebugMenuPage;
    ~SelfBuildingDebugMenuPage() override { DeleteLines(); }

protected:
    void DeleteLines();
    DebugMenuItem2* Own(DebugMenuItem2* item);

private:
    std::vector<std::unique_ptr<DebugMenuItem2>> ownLines;
};

// One ship of a definition at the sub-selected entity's orbit body.
class SpawnShipDebugMenuItem : public DebugMenuItem2 {
public:
    enum ShipKind : int { Titan = 0, CapitalShip = 1, Frigate = 2 };
    SpawnShipDebugMenuItem(const SpawnPlayerSelector& selector_, int shipKind_, const EntityDefName& name);
    void Activate(bool increment) override;
    static const Char* GetShipKindName(int shipKind);

    SpawnPlayerSelector selector;
    int32_t shipKind;
    EntityDefName shipDefName;
    FixedString<80> nameText;
};

// One race of a ship kind; its ship lines come with the races' ship lists.
class SpawnShipSelectShipDefNamePage : public SelfBuildingDebugMenuPage {
public:
    // One spawn line per ship definition of the race's list of the kind, in list order.
    SpawnShipSelectShipDefNamePage(DebugMenu2* menu_, const SpawnPlayerSelector& selector_, int shipKind_,
                                   const EntityDefName& race);
    // "<player>:<kind>:<race> - Spawn".
    const Char* GetTitle(StringLibrary::Buffer buffer) override;

    SpawnPlayerSelector selector;
    int32_t shipKind;
    EntityDefName raceDefName;
    FixedString<80> nameText;
};

// The races of one ship kind: the selectable races, then every other race, each once.
class SpawnShipSelectPlayerRacePage : public SelfBuildingDebugMenuPage {
public:
    SpawnShipSelectPlayerRacePage(DebugMenu2* menu_, const SpawnPlayerSelector& selector_, int shipKind_);
    void Activate(bool increment) override;
    // "<player>:<kind> - Select Race".
    const Char* GetTitle(StringLibrary::Buffer buffer) override;

    SpawnPlayerSelector selector;
    int32_t shipKind;
};

// "Cannon Shell": from the first selected entity's planet at the second's.
class SpawnCannonShellDebugMenuItem : public DebugMenuItem2 {
public:
    SpawnCannonShellDebugMenuItem() : DebugMenuItem2(u"Cannon Shell") {}
    void Activate(bool increment) override;
};

// Every debris mesh the game knows, one fragment each, at the sub-selected entity: per race its
// random large and small pieces and the pieces of its modules and fighters, then the pieces of
// every titan, capital ship and frigate definition.
class SpawnAllDebrisDebugMenuItem : public DebugMenuItem2 {
public:
    SpawnAllDebrisDebugMenuItem() : DebugMenuItem2(u"Spawn All Debris") {}
    void Activate(bool increment) override;
};

// A bonus of the definition for the sub-selected planet, its level drawn from its range.
class SpawnPlanetBonusItem : public DebugMenuItem2 {
public:
    // The line shows its own copy of the name.
    explicit SpawnPlanetBonusItem(const EntityDefName& name) : DebugMenuItem2(nullptr), bonusDefName(name) {
        text = bonusDefName.GetName();
    }
    void Activate(bool increment) override;

    EntityDefName bonusDefName;
};

// "Planet Bonus": one line per planet bonus definition of the registry.
class SpawnPlanetBonusPage : public SelfBuildingDebugMenuPage {
public:
    explicit SpawnPlanetBonusPage(DebugMenu2* menu_) : SelfBuildingDebugMenuPage(menu_, u"Planet Bonus", u"Planet Bonus") {}
    void Activate(bool increment) override;
};

// One ship of every frigate, capital ship and titan definition at the orbit body.
class SpawnAllShipsDebugMenuItem : public DebugMenuItem2 {
public:
    explicit SpawnAllShipsDebugMenuItem(const SpawnPlayerSelector& selector_)
        : DebugMenuItem2(u"Spawn All Ships"), selector(selector_) {}
    void Activate(bool increment) override;

    SpawnPlayerSelector selector;
};

// The entity types one player can be given.
class SpawnEntitySelectEntityTypePage : public SelfBuildingDebugMenuPage {
public:
    SpawnEntitySelectEntityTypePage(DebugMenu2* menu_, const SpawnPlayerSelector& selector_);
    const Char* GetText(StringLibrary::Buffer buffer) override;
    // A fixed player's line in the player's colour, the others white.
    Color GetColor() const override;
    const Char* GetTitle(StringLibrary::Buffer buffer) override;

    SpawnPlayerSelector selector;
};

// "Spawn Entity": the active player, a random player, then every occupied slot.
class SpawnEntityRootPage : public SelfBuildingDebugMenuPage {
public:
    using SelfBuildingDebugMenuPage::SelfBuildingDebugMenuPage;
    void Activate(bool increment) override;
};

class SpawnRandomEvent : public DebugMenuItem2 {
public:
    SpawnRandomEvent(const Char* name, const RandomEventDef* def) : DebugMenuItem2(nullptr), eventDef(def) {
        nameText = name;
        text = nameText.CStr();
    }
    // Starts the event while the game's simulation runs.
    void Activate(bool increment) override;

    FixedString<256> nameText;
    const RandomEventDef* eventDef;
};

// "Spawn Random Event": built on its first opening, kept afterwards.
class SpawnRandomEventPage : public SelfBuildingDebugMenuPage {
public:
    using SelfBuildingDebugMenuPage::SelfBuildingDebugMenuPage;
    void Activate(bool increment) override;
};

// A line acting on the sub-selected entity's planet; "No planet selected." without one.
class PlanetDebugMenuItem : public DebugMenuItem2 {
public:
    explicit PlanetDebugMenuItem(const Char* templateName_) : DebugMenuItem2(nullptr), templateName(templateName_) {
        text = templateName.CStr();
    }
    void Activate(bool increment) override;
    virtual void ActOnPlanet(Entity& planet) = 0;

    FixedString<256> templateName;
};

class SetPlanetAsteroidsItem : public PlanetDebugMenuItem {
public:
    using PlanetDebugMenuItem::PlanetDebugMenuItem;
    void ActOnPlanet(Entity& planet) override;
};

class SetPlanetDustCloudsItem : public PlanetDebugMenuItem {
public:
    using PlanetDebugMenuItem::PlanetDebugMenuItem;
    void ActOnPlanet(Entity& planet) override;
};

// "Change Asteroids" / "Change DustClouds": one line per template; Rebuild also runs when the
// definitions are reloaded.
class SelectPlanetAsteroidsPage : public SelfBuildingDebugMenuPage {
public:
    using SelfBuildingDebugMenuPage::SelfBuildingDebugMenuPage;
    void Activate(bool increment) override;
    void Rebuild();
};

class SelectPlanetDustCloudsPage : public SelfBuildingDebugMenuPage {
public:
    using SelfBuildingDebugMenuPage::SelfBuildingDebugMenuPage;
    void Activate(bool increment) override;
    void Rebuild();
};

}  // namespace Zorv

namespace Zorv {

// A loaded sound's line: effect and weapon sounds play at the sub-selected entity ("Need
// entity selected to play 3D sound." without one), the others as stereo sounds.
class PlaySoundDebugMenuItem : public DebugMenuItem2 {
public:
    enum Kind : int { Effect = 0, Weapon = 1, Dialogue = 2, Interface = 3, Music = 4 };
    PlaySoundDebugMenuItem(int soundKind_, const Char* name) : DebugMenuItem2(nullptr), soundKind(soundKind_) {
        soundName = name;
        text = soundName.CStr();
    }
    void Activate(bool increment) override;

    int32_t soundKind;
    FixedString<256> soundName;
};

// "Play Stress Test": on a frame whose count is a multiple of 30, 40 draws of a loaded sound
// (from the core's first random stream); each drawn three-dimensional sound starts at the
// origin. Nothing without loaded sounds; refused in a networked game, since the draws come
// from the simulation's stream.
class PlaySoundStressTestDebugMenuItem : public DebugMenuItem2 {
public:
    static constexpr int kFramePeriod = 30;
    static constexpr int kDraws = 40;
    PlaySoundStressTestDebugMenuItem() : DebugMenuItem2(u"Play Stress Test") {}
    void Activate(bool increment) override;
};

// One group of up to 26 sounds: "%-3d -> %-3d" with its first and end index.
class SelectSoundDebugMenuPage : public SelfBuildingDebugMenuPage {
public:
    static constexpr int kGroupSize = 26;
    SelectSoundDebugMenuPage(DebugMenu2* menu_, int soundKind_, int groupIndex_, const DynamicVector<int>& indices);
    const Char* GetText(StringLibrary::Buffer buffer) override;

    int32_t soundKind;
    int32_t groupIndex;
};

// "Play Effect Sound" and the four other sound pages: the matching loaded sounds in groups
// of 26, rebuilt on opening. Effect sounds are the 3D ones without "WEAPON_" in their name,
// weapon sounds the 3D ones with it; dialogue, interface and music sounds are never 3D.
class PlaySoundDebugMenuPage : public SelfBuildingDebugMenuPage {
public:
    PlaySoundDebugMenuPage(DebugMenu2* menu_, const Char* text_, int soundKind_)
        : SelfBuildingDebugMenuPage(menu_, text_, text_), soundKind(soundKind_) {}
    void Activate(bool increment) override;

    int32_t soundKind;
};

// A skybox of the renderer's list; ".MESH" is taken out of the name before it is chosen.
class ChangeSkyboxDebugMenuItem : public DebugMenuItem2 {
public:
    explicit ChangeSkyboxDebugMenuItem(const Char* name) : DebugMenuItem2(nullptr) {
        skyboxName = name;
        text = skyboxName.CStr();
    }
    void Activate(bool increment) override;
    // The name without any ".MESH".
    static FixedString<260> StripMeshExtension(const Char* name);

    FixedString<260> skyboxName;
};

class ChangeSkyboxDebugMenuPage : public SelfBuildingDebugMenuPage {
public:
    using SelfBuildingDebugMenuPage::SelfBuildingDebugMenuPage;
    void Activate(bool increment) override;
};

}  // namespace Zorv
