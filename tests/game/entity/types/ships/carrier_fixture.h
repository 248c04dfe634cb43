// The large-ship game with squads: the capital ship's two squad types "SquadFighters" (type 0,
// 25 antimatter per squad) and "SquadBombers" (type 1, 40), both of six fighters "FighterA"
// (100 hull points) with illusion fighters "FighterIllusionA", a decay rate of 0.1 and no
// research prerequisites.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/entity/support/misc_entity_def_names.h"
#include "game/entity/interfaces/ships/fighter.h"
#include "game/entity/interfaces/ships/squad.h"
#include "game/entity/interfaces/ships/squad_owner.h"
#include "game/entity/types/ships/fighter.h"
#include "game/entity/types/ships/squad.h"
#include "large_ship_fixture.h"

namespace Zorv::Testing {

class CarrierTest : public LargeShipTest {
protected:
    void AddMoreDefinitions() override {
        const std::vector<std::pair<std::string, std::string>> squadEdits = {
            {"fighterEntityDef \"Fighter\"", "fighterEntityDef \"FighterA\""},
            {"fighterIllusionEntityDef \"FighterIllusion\"", "fighterIllusionEntityDef \"FighterIllusionA\""},
            {"decayWithoutOwnerRate 0.050000", "decayWithoutOwnerRate 0.1"},
            {"baseMaxNumFighters 4", "baseMaxNumFighters 6"},
            {"\tNumResearchPrerequisites 1\n\tResearchPrerequisite\n\t\tSubject \"ResearchSquads\"\n\t\tLevel 1\n",
             "\tNumResearchPrerequisites 0\n"},
            {"ability:0 \"SquadAbility\"", "ability:0 \"\""}};
        game.AddSampleDefinition("SquadFighters", "Squad.entity", squadEdits);
        game.AddSampleDefinition("SquadBombers", "Squad.entity", squadEdits);
        game.AddSampleDefinition("SquadOther", "Squad.entity", squadEdits);
        game.AddSampleDefinition("FighterA", "Fighter.entity", {{"maxHullPoints 60.000000", "maxHullPoints 100.0"}});
        game.AddSampleDefinition("FighterIllusionA", "Fighter.entity",
                                 {{"maxHullPoints 60.000000", "maxHullPoints 100.0"}});
        game.AddDefinition("WeaponA", "entityType \"Weapon\"\n");
    }
    void SetUp() override {
        LargeShipTest::SetUp();
        names.weaponDefName = EntityDefName(u"WeaponA");
        SetMiscEntityDefNames(&names);
    }
    void TearDown() override {
        LargeShipTest::TearDown();
        SetMiscEntityDefNames(nullptr);
        // Registered meshes stay until they are all let go.
        meshes.ReleaseAllMeshes();
    }

    // A squad of the type, set up for the carrier and attached to it.
    Squad* NewSquad(CapitalShip& carrier, int type = 0) {
        return static_cast<Squad*>(carrier.CreateSquad(type)->GetISquadPtr());
    }
    // A fighter of the squad's fighter type, added to it.
    Fighter* AddFighter(Squad& squad, const char* name = "FighterA") {
        auto* fighter = static_cast<Fighter*>(game.Create(name));
        squad.AddFighter(fighter);
        return fighter;
    }

    // A real mesh (the sample pyramid) whose points carry the given names; point i lies at
    // (i, 0, 0) and faces along +z.
    Mesh* LoadMeshWithPoints(const std::vector<std::string>& pointNames) {
        const std::string name = "Carrier" + std::to_string(++meshCount) + ".mesh";
        WriteMeshWithPoints(name, pointNames);
        meshes.ClearMock();
        Mesh* mesh = meshes.GetMesh(game.DataPath(name).c_str(), MeshCreationParams());
        MeshSystem::MockInfo mock;
        mock.boundingRadius = 40.0f;
        meshes.SetMock(mock);
        return mesh;
    }
    // Writes that mesh into the data folder under the file name.
    void WriteMeshWithPoints(const std::string& fileName, const std::vector<std::string>& pointNames) {
        game.WriteMeshWithPoints(fileName, pointNames);
    }

    MiscEntityDefNames names;
    int meshCount = 0;
};

}  // namespace Zorv::Testing
