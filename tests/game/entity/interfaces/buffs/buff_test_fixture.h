// A headless game with buff definitions, a player and owners that carry buffs: the owners are
// ability test entities (buff container, damage, antimatter pool, owner part) placed in the
// galaxy and taking part in its buff passes. Definitions are written with their stacking keys
// and empty lists; the tests fill the lists of the loaded definitions in code.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/entity/entity.h"
#include "game/entity/entity_system.h"
#include "game/entity/interfaces/buffs/buff.h"
#include "game/entity/interfaces/buffs/buff_container.h"
#include "game/entity/interfaces/owner_entity_parts.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/types/buffs/buff_def.h"
#include "game/galaxy/buff_system.h"
#include "game/player/player_system.h"
#include "support/ability_test_entity.h"
#include "support/headless_game.h"
#include "support/report_recorder.h"

namespace Zorv::Testing {

inline std::string BuffDefinitionKeys(const std::string& reapply, const std::string& limitType, int limit,
                                      bool allowFirstSpawnerToStack = true) {
    std::string text = "entityType \"Buff\"\nonReapplyDuplicateType \"" + reapply + "\"\n";
    text += "buffStackingLimitType \"" + limitType + "\"\n";
    text += "stackingLimit " + std::to_string(limit) + "\n";
    if (limit > 0) text += std::string("allowFirstSpawnerToStack ") + (allowFirstSpawnerToStack ? "TRUE" : "FALSE") + "\n";
    text +=
        "buffExclusivityForAIType \"NotExclusive\"\nisInterruptable FALSE\nisChannelling FALSE\n"
        "numInstantActions 0\nnumPeriodicActions 0\nnumOverTimeActions 0\nnumEntityModifiers 0\n"
        "numEntityBoolModifiers 0\nnumFinishConditions 0\n";
    return text;
}

// An instant action that adds one antimatter to its owner's pool per performance.
inline BuffInstantAction CountingAction(InstantActionTriggerType::Enum trigger) {
    BuffInstantAction action;
    action.buffInstantActionType = BuffInstantActionType::RestoreAntiMatter;
    action.instantActionTriggerType = trigger;
    action.antiMatter.SetAll(1.0f);
    return action;
}

// Players without research: every research scalar is 1.
class NoPlayerResearch : public IPlayerResearchLookup {
public:
    bool GetResearchFloatModifier(int, int, float&) const override { return false; }
    bool HasJumpBlockerImmunity(int) const override { return false; }
};

class BuffTest : public HeadlessGameTest {
protected:
    // Definitions: "BuffPlain" (no stacking), "BuffOld1"/"BuffNew1" (limit 1),
    // "BuffOld3"/"BuffNew3" (limit 3), "BuffPerPlayer" (limit 1, per player, new first).
    void SetUp() override {
        game.AddDefinition("BuffPlain", BuffDefinitionKeys("PrioritizeNewBuffs", "ForAllPlayers", 0));
        game.AddDefinition("BuffOld1", BuffDefinitionKeys("PrioritizeOldBuffs", "ForAllPlayers", 1));
        game.AddDefinition("BuffNew1", BuffDefinitionKeys("PrioritizeNewBuffs", "ForAllPlayers", 1));
        game.AddDefinition("BuffOld3", BuffDefinitionKeys("PrioritizeOldBuffs", "ForAllPlayers", 3));
        game.AddDefinition("BuffNew3", BuffDefinitionKeys("PrioritizeNewBuffs", "ForAllPlayers", 3));
        game.AddDefinition("BuffPerPlayer", BuffDefinitionKeys("PrioritizeNewBuffs", "PerPlayer", 1));
        game.AddDefinition("BuffSameSpawner", BuffDefinitionKeys("PrioritizeNewBuffs", "ForAllPlayers", 3, false));
        game.AddTestPlayerDefinition("PlayerA");
        AddMoreDefinitions();
        game.LoadRegistry();
        game.SetGameTick(0);
        game.GetGalaxy().SetPlayerResearchLookup(&noResearch);
    }
    virtual void AddMoreDefinitions() {}

    // Every test ends without a report it did not expect (tests clear what they expect).
    void TearDown() override {
        EXPECT_TRUE(reports.Asserts().empty()) << testing::PrintToString(reports.Asserts().size());
        for (const auto& text : reports.Asserts()) ADD_FAILURE() << std::string(text.begin(), text.end());
        EXPECT_TRUE(reports.Errors().empty());
        for (auto& owner : owners) {
            if (!owner->GetAddedBuffs().IsEmpty()) game.ProcessCreated();
            game.GetGalaxy().GetBuffSystem()->OnEntityReleased(owner.get());
        }
        game.GetGalaxy().SetPlayerResearchLookup(nullptr);
        PlayerSystem& players = game.GetPlayerSystem();
        players.allPlayers.Clear();
        for (Entity*& p : players.normalPlayers) p = nullptr;
    }

    // The loaded definition of the name, to be filled by the test.
    IBuffDef& Def(const char16_t* name) {
        EntityDef* def = game.GetRegistry().GetEntityDefByName(EntityDefName(name));
        return static_cast<BuffDef*>(def)->buffDef;
    }

    // A new owner in the galaxy, with 500 of 1000 hull and no antimatter.
    AbilityTestEntity& NewOwner() {
        owners.push_back(std::make_unique<AbilityTestEntity>());
        AbilityTestEntity& owner = *owners.back();
        owner.SetGalaxy(&game.GetGalaxy());
        owner.SetEntityID(1000 + static_cast<int>(owners.size()));
        owner.hullPoints = 500.0f;
        owner.maxHullPoints = 1000.0f;
        owner.SetAntiMatter(0.0f);
        game.GetGalaxy().GetBuffSystem()->OnEntityAdded(&owner);
        return owner;
    }

    Entity* NewPlayer(int index) {
        Entity* entity = game.Create("PlayerA");
        entity->GetIPlayerPtr()->SetIndex(index);
        entity->GetIPlayerPtr()->GetAlliance().SetPlayerCount(PlayerSetup::MaxNormalPlayerCount);
        PlayerSystem& players = game.GetPlayerSystem();
        players.normalPlayers[index] = entity;
        // The player system finds a player by its place in the list of all players.
        while (players.allPlayers.Size() <= index) players.allPlayers.Add(nullptr);
        players.allPlayers[index] = entity;
        return entity;
    }

    Entity* Add(AbilityTestEntity& owner, const char16_t* name, int level = 0, Entity* firstSpawner = nullptr,
                Entity* player = nullptr, float startDelay = 0.0f, Entity* target = nullptr) {
        return owner.AddBuff(EntityDefName(name), firstSpawner, player, &owner, target, level, 0.0f, startDelay, Vector3());
    }

    // The created-entities pass (commits), and one buff pass followed by the released pass.
    void Commit() { game.ProcessCreated(); }
    void Pass() {
        game.GetGalaxy().UpdateBuffSystem();
        game.GetGalaxy().ProcessReleasedEntities();
    }
    void At(float seconds) { game.SetGameTick(static_cast<int>(seconds * 100.0f + 0.5f)); }

    static std::vector<int> Levels(const IBuffContainer& container) {
        std::vector<int> levels;
        for (const Entity* buff : container.GetBuffs()) levels.push_back(buff->GetIBuffPtr()->level);
        return levels;
    }

    std::vector<std::unique_ptr<AbilityTestEntity>> owners;
    NoPlayerResearch noResearch;
    ReportRecorder reports;
};

}  // namespace Zorv::Testing
