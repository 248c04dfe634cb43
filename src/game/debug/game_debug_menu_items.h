// The action lines of the game debug menu that change the running game: resources and
// research of every occupied player slot, the active player's race, the selected entities' death, buffs and experience, the game speeds,
// the active player and its colour, the camera's stored position and angles, the fake
// network lag values and the automatic single step. Lines that change what the simulation
// computes act only outside a networked game; there they post one chat line and change
// nothing, since the other machines would not follow.
#pragma once

#include <cstdint>

#include "engine/debug/debug_menu.h"
#include "game/core/simulation_debug_values.h"

namespace Zorv {

class Entity;
class GameLoadingSystem;
class IPlayer;

// The line a refused item posts in a networked game.
inline constexpr const Char* kDebugItemRefusedInNetworkedGame =
    u"Sorry, this debug item changes the simulation and is not available in a multiplayer game.";

// True (with the refusal line posted) while a networked game runs.
bool RefuseDebugItemInNetworkedGame();

// Acts on the player of every setup slot that is Human or AI, in slot order.
class AllPlayersDebugMenuItem : public DebugMenuItem2 {
public:
    explicit AllPlayersDebugMenuItem(const Char* text_) : DebugMenuItem2(text_) {}
    void Activate(bool increment) override;
    virtual void ActOnPlayer(bool increment, IPlayer& player) = 0;
};

// 1000 metal and 1000 crystal.
class GivePlayerResourcesDebugMenuItem : public AllPlayersDebugMenuItem {
public:
    GivePlayerResourcesDebugMenuItem() : AllPlayersDebugMenuItem(u"Give Resources") {}
    void ActOnPlayer(bool increment, IPlayer& player) override;
};

// 1000 credits.
class GivePlayerCreditsDebugMenuItem : public AllPlayersDebugMenuItem {
public:
    GivePlayerCreditsDebugMenuItem() : AllPlayersDebugMenuItem(u"Give Credits") {}
    void ActOnPlayer(bool increment, IPlayer& player) override;
};

// Every research subject of the player at its last level (artifacts held once, given up with
// increment false), pact bonuses and research unlocks left alone; posts "<name> now has all
// research.".
class GivePlayerMaxResearchLevelsDebugMenuItem : public AllPlayersDebugMenuItem {
public:
    GivePlayerMaxResearchLevelsDebugMenuItem() : AllPlayersDebugMenuItem(u"Give All Research") {}
    void ActOnPlayer(bool increment, IPlayer& player) override;
};

// Acts on each entity of the selection, first to last.
class AllSelectedEntitiesDebugMenuItem : public DebugMenuItem2 {
public:
    explicit AllSelectedEntitiesDebugMenuItem(const Char* text_) : DebugMenuItem2(text_) {}
    void Activate(bool increment) override;
    virtual void ActOnEntity(bool increment, Entity& entity) = 0;
};

class KillEntityDebugMenuItem : public AllSelectedEntitiesDebugMenuItem {
public:
    KillEntityDebugMenuItem() : AllSelectedEntitiesDebugMenuItem(u"Kill") {}
    void ActOnEntity(bool increment, Entity& entity) override;
};

class RemoveAllBuffsDebugMenuItem : public AllSelectedEntitiesDebugMenuItem {
public:
    RemoveAllBuffsDebugMenuItem() : AllSelectedEntitiesDebugMenuItem(u"Remove all buffs") {}
    void ActOnEntity(bool increment, Entity& entity) override;
};

// A capital ship or a titan below level 9 rises one level.
class GiveEntityExperienceDebugMenuItem : public AllSelectedEntitiesDebugMenuItem {
public:
    GiveEntityExperienceDebugMenuItem() : AllSelectedEntitiesDebugMenuItem(u"Give Experience") {}
    void ActOnEntity(bool increment, Entity& entity) override;
};

// One fifth of the maximum hull as one physical hit with no attacker; a planet without hull
// takes one fifth of its health as an attack.
class DamageEntityDebugMenuItem : public AllSelectedEntitiesDebugMenuItem {
public:
    DamageEntityDebugMenuItem() : AllSelectedEntitiesDebugMenuItem(u"Damage") {}
    void ActOnEntity(bool increment, Entity& entity) override;
};

// A colonisable planet changes hands by colonisation: an unowned planet or another player's
// to the active player (only the unowned one colonised for the first time); the active
// player's own to one of the other occupied slots, drawn on the core's second stream.
class ColonizePlanetDebugMenuItem : public AllSelectedEntitiesDebugMenuItem {
public:
    ColonizePlanetDebugMenuItem() : AllSelectedEntitiesDebugMenuItem(u"Colonize Planet") {}
    void ActOnEntity(bool increment, Entity& entity) override;
};

// An owned planet's allegiance falls to 0 and its culture check runs, so it turns neutral.
class CultureFlipPlanetDebugMenuItem : public AllSelectedEntitiesDebugMenuItem {
public:
    CultureFlipPlanetDebugMenuItem() : AllSelectedEntitiesDebugMenuItem(u"Culture Flip Planet") {}
    void ActOnEntity(bool increment, Entity& entity) override;
};

// Every upgrade path of a planet but Home at its last stage; posts "<planet> now has max
// planet upgrades.".
class GiveEntityMaxPlanetUpgradesDebugMenuItem : public AllSelectedEntitiesDebugMenuItem {
public:
    GiveEntityMaxPlanetUpgradesDebugMenuItem() : AllSelectedEntitiesDebugMenuItem(u"Give All Planet Upgrades") {}
    void ActOnEntity(bool increment, Entity& entity) override;
};

// A ship with physics and orders is put in front of the first working capital-ship factory
// of its planet, facing as the factory does, in the drifting test state, and sent on two
// arbitrary moves: past the factory, then towards the planet.
class DoPhysicsTestBedDebugMenuItem : public AllSelectedEntitiesDebugMenuItem {
public:
    DoPhysicsTestBedDebugMenuItem() : AllSelectedEntitiesDebugMenuItem(u"Physics Drifting testbed") {}
    void ActOnEntity(bool increment, Entity& entity) override;
};

// Turns the entity about its up axis by the engine debug value "RotateObjectsAngle"
// (degrees).
class RotateEntityDebugMenuItem : public AllSelectedEntitiesDebugMenuItem {
public:
    RotateEntityDebugMenuItem() : AllSelectedEntitiesDebugMenuItem(u"rotateEntity") {}
    void ActOnEntity(bool increment, Entity& entity) override;
};

// The galaxy's pirate raid, while it waits, starts at its next update.
class SpawnPirateRaidDebugMenuItem : public DebugMenuItem2 {
public:
    SpawnPirateRaidDebugMenuItem() : DebugMenuItem2(u"Spawn Pirate Raid") {}
    void Activate(bool increment) override;
};

// One simulation step of the paused game.
class SingleStepDebugMenuItem : public DebugMenuItem2 {
public:
    SingleStepDebugMenuItem() : DebugMenuItem2(u"Single Step") {}
    void Activate(bool increment) override;
};

// Relationship changes between the active player and every other occupied slot: each other
// player's view of the active player by +0.1 ("Give") or -0.1 ("Take") as a diplomatic
// action, the sign turned when increment is false; the envoy bonus, +0.5, both ways.
class AIGiveRelationshipDebugMenuItem : public DebugMenuItem2 {
public:
    AIGiveRelationshipDebugMenuItem() : DebugMenuItem2(u"Give Relationship") {}
    void Activate(bool increment) override;
};

class AITakeRelationshipDebugMenuItem : public DebugMenuItem2 {
public:
    AITakeRelationshipDebugMenuItem() : DebugMenuItem2(u"Take Relationship") {}
    void Activate(bool increment) override;
};

class AIGiveEnvoyBonusDebugMenuItem : public DebugMenuItem2 {
public:
    AIGiveEnvoyBonusDebugMenuItem() : DebugMenuItem2(u"Give Envoy Bonus") {}
    void Activate(bool increment) override;
};

// Each other occupied slot's quest manager gives up the quests it sent to the active player
// and asks for a new one for it, kept as sent when one is made.
class AIGiveQuestDebugMenuItem : public DebugMenuItem2 {
public:
    AIGiveQuestDebugMenuItem() : DebugMenuItem2(u"Give Quest") {}
    void Activate(bool increment) override;
};

// The owner of the sub-selected entity tries the hostile-fleet-arrived taunt.
class AIForceSendHostileFleetArrivedTauntDebugMenuItem : public DebugMenuItem2 {
public:
    static constexpr int kHostileFleetArrivedTaunt = 45;
    AIForceSendHostileFleetArrivedTauntDebugMenuItem() : DebugMenuItem2(u"Send Taunt") {}
    void Activate(bool increment) override;
};

// Shakes the camera at the sub-selected entity.
class ShakeCameraDebugMenuItem : public DebugMenuItem2 {
public:
    ShakeCameraDebugMenuItem() : DebugMenuItem2(u"Shake Camera") {}
    void Activate(bool increment) override;
};

// A counter stepped by one each way; the escape menu shows the network status action of its
// value modulo 4.
class ForceEscapeMenuNetworkStatusActionDebugMenuItem : public DebugMenuItem2 {
public:
    ForceEscapeMenuNetworkStatusActionDebugMenuItem() : DebugMenuItem2(u"Force Escape Menu Network Status Action") {}
    void Activate(bool increment) override { action += increment ? 1 : -1; }
    // The action the escape menu is to show, 0..3 (a negative count wraps too).
    int GetForcedAction() const { return ((action % 4) + 4) % 4; }

    int32_t action = 0;
};

// Steps the loading screen: shows it when hidden, hides it once its bar is full, else adds a
// quarter to the bar without the cap. Nothing without a loading screen.
class ShowLoadScreenDebugMenuItem : public DebugMenuItem2 {
public:
    // The loading screen as this line steps it (the session's loading screen answers it).
    class ILoadScreen {
    public:
        virtual void Show(const Char* playerDefName) = 0;
        virtual void Hide() = 0;
        virtual void AddProgress(float amount, bool cap) = 0;
        virtual bool IsStarted() const = 0;
        virtual float GetProgress() const = 0;

    protected:
        ~ILoadScreen() = default;
    };

    ShowLoadScreenDebugMenuItem() : DebugMenuItem2(u"Force Show Load Screen") {}
    void Activate(bool increment) override;

    ILoadScreen* loadScreen = nullptr;
};

// Steps one game-speed option of the running galaxy forward (back when increment is false),
// wrapping, and posts "<name> changed to <value>".
class ChangeGameSpeedDebugMenuItem : public DebugMenuItem2 {
public:
    enum Option : int { Build, Culture, Research, Income, ShipPhysics, FleetSupply };
    ChangeGameSpeedDebugMenuItem(const Char* text_, Option option_) : DebugMenuItem2(text_), option(option_) {}
    void Activate(bool increment) override;

    Option option;
};

// The six speed lines of the "Change Galaxy" page.
class ChangeBuildSpeedDebugMenuItem : public ChangeGameSpeedDebugMenuItem {
public:
    ChangeBuildSpeedDebugMenuItem() : ChangeGameSpeedDebugMenuItem(u"Change Build Speed", Build) {}
};
class ChangeCultureSpeedDebugMenuItem : public ChangeGameSpeedDebugMenuItem {
public:
    ChangeCultureSpeedDebugMenuItem() : ChangeGameSpeedDebugMenuItem(u"Change Culture Speed", Culture) {}
};
class ChangeIncomeSpeedDebugMenuItem : public ChangeGameSpeedDebugMenuItem {
public:
    ChangeIncomeSpeedDebugMenuItem() : ChangeGameSpeedDebugMenuItem(u"Change Income Rate Speed", Income) {}
};
class ChangeResearchSpeedDebugMenuItem : public ChangeGameSpeedDebugMenuItem {
public:
    ChangeResearchSpeedDebugMenuItem() : ChangeGameSpeedDebugMenuItem(u"Change Research Speed", Research) {}
};
class ChangeShipPhysicsSpeedDebugMenuItem : public ChangeGameSpeedDebugMenuItem {
public:
    ChangeShipPhysicsSpeedDebugMenuItem() : ChangeGameSpeedDebugMenuItem(u"Change Ship Physics Speed", ShipPhysics) {}
};
class ChangeFleetSupplyScalarDebugMenuItem : public ChangeGameSpeedDebugMenuItem {
public:
    ChangeFleetSupplyScalarDebugMenuItem() : ChangeGameSpeedDebugMenuItem(u"Change Fleet Supply Scalar", FleetSupply) {}
};

// The four quick-play toggles on; the active player all research and 1000 times 1000 of each
// resource.
class SetupQuickPlayDebugMenuItem : public DebugMenuItem2 {
public:
    SetupQuickPlayDebugMenuItem() : DebugMenuItem2(u"Setup Quick Play") {}
    void Activate(bool increment) override;
};

// Moves the active player to the next occupied slot; refused in a multiplayer game.
class ChangeActivePlayerDebugMenuItem : public DebugMenuItem2 {
public:
    ChangeActivePlayerDebugMenuItem() : DebugMenuItem2(u"Change Active Player") {}
    void Activate(bool increment) override;
};

// The active player takes the next race of the registry's player definitions (the first when
// its own is not listed), with research subjects of the new race; posts "Player race changed
// to <definition>".
class ChangePlayerRaceDebugMenuItem : public DebugMenuItem2 {
public:
    ChangePlayerRaceDebugMenuItem() : DebugMenuItem2(u"Change Race") {}
    void Activate(bool increment) override;
};

// The active slot's colour index becomes the next of 0..9.
class ChangePlayerColorDebugMenuItem : public DebugMenuItem2 {
public:
    ChangePlayerColorDebugMenuItem() : DebugMenuItem2(u"Change Color") {}
    void Activate(bool increment) override;
};

// Single steps while the rate (seconds, stepped by 0.01) is above 0.
class AutoSingleStepDebugMenuItem : public DebugMenuItem2 {
public:
    AutoSingleStepDebugMenuItem() : DebugMenuItem2(nullptr) {}
    void Activate(bool increment) override { rate += increment ? 0.01f : -0.01f; }
    void Update() override;
    // "%-*s %.2f" with width 30, "AutoSingleStepRate" and the rate.
    const Char* GetText(StringLibrary::Buffer buffer) override;

    float rate = 0.0f;
    float lastStepTime = 0.0f;
};

// A fake lag in milliseconds, kept within 0..100000.
class LagTimeDebugMenuItem : public DebugMenuItem2 {
public:
    static constexpr int32_t kMaxValue = 100000;
    LagTimeDebugMenuItem(const Char* name_, int32_t step_) : DebugMenuItem2(nullptr), name(name_), step(step_) {}
    void Activate(bool increment) override;
    // White at 0, red above.
    Color GetColor() const override;
    // "%-*s %d (ms)" with width 30, the name and the value.
    const Char* GetText(StringLibrary::Buffer buffer) override;

    const Char* name;
    int32_t value = 0;
    int32_t step;
};

class StoreCameraPosDebugMenuItem : public DebugMenuItem2 {
public:
    StoreCameraPosDebugMenuItem() : DebugMenuItem2(u"Store Position") {}
    void Activate(bool increment) override;
};

class ResetCameraAnglesDebugMenuItem : public DebugMenuItem2 {
public:
    ResetCameraAnglesDebugMenuItem() : DebugMenuItem2(u"Reset Angles") {}
    void Activate(bool increment) override;
};

// The active player's computer control switches, through a command every machine runs.
class ChangeActivePlayerIsAIDebugMenuItem : public DebugMenuItem2 {
public:
    ChangeActivePlayerIsAIDebugMenuItem() : DebugMenuItem2(u"Change Active Player IsAI") {}
    void Activate(bool increment) override;
};

// The active player's theme (or picture) index steps by one, back when increment is false,
// wrapping within the number its group holds; nothing without such a group or player.
class ChangePlayerThemeDebugMenuItem : public DebugMenuItem2 {
public:
    ChangePlayerThemeDebugMenuItem() : DebugMenuItem2(u"Change Theme") {}
    void Activate(bool increment) override;
};

class ChangePlayerPictureDebugMenuItem : public DebugMenuItem2 {
public:
    ChangePlayerPictureDebugMenuItem() : DebugMenuItem2(u"Change Picture") {}
    void Activate(bool increment) override;
};

// Every neutral player (index 10 up) of the NPC type loses its ships, killed, and its
// planets, left without owner.
void KillAllNPCPlayerEntities(int npcType);

class KillAllNPCPlayerEntitiesDebugMenuItem : public DebugMenuItem2 {
public:
    KillAllNPCPlayerEntitiesDebugMenuItem(const Char* text_, int npcType_) : DebugMenuItem2(text_), npcType(npcType_) {}
    void Activate(bool increment) override;

    int npcType;
};

// The six lines of the "Change Entity" page, one per NPC type.
class KillAllNPCPiratesDebugMenuItem : public KillAllNPCPlayerEntitiesDebugMenuItem {
public:
    KillAllNPCPiratesDebugMenuItem();
};
class KillAllNPCRebelsDebugMenuItem : public KillAllNPCPlayerEntitiesDebugMenuItem {
public:
    KillAllNPCRebelsDebugMenuItem();
};
class KillAllNPCOccupationVictoryDebugMenuItem : public KillAllNPCPlayerEntitiesDebugMenuItem {
public:
    KillAllNPCOccupationVictoryDebugMenuItem();
};
class KillAllNPCMadQuorathDebugMenuItem : public KillAllNPCPlayerEntitiesDebugMenuItem {
public:
    KillAllNPCMadQuorathDebugMenuItem();
};
class KillAllNPCMilitiaDebugMenuItem : public KillAllNPCPlayerEntitiesDebugMenuItem {
public:
    KillAllNPCMilitiaDebugMenuItem();
};
class KillAllNPCMinorFactionDebugMenuItem : public KillAllNPCPlayerEntitiesDebugMenuItem {
public:
    KillAllNPCMinorFactionDebugMenuItem();
};

// The debug menu's choosing of "All Entities Detected": refused in a networked game, else it
// flips like any toggle, then every orbit body's per-player records are brought up to date
// with the body's present owner.
void ActivateForceAllEntitiesDetected(SimulationDebugToggle& toggle, bool increment);

// Every definition's count of created entities back to 0.
class ResetEntityCreateCountsDebugMenuItem : public DebugMenuItem2 {
public:
    ResetEntityCreateCountsDebugMenuItem() : DebugMenuItem2(u"Reset Entity Create Counts") {}
    void Activate(bool increment) override;
};


}  // namespace Zorv
