/*
 * Lets players queue, cancel or buy upgrades, research, ability levels and squad requests. A
 * command carries ids and a direction, and looks its target up anew in each step. Where a change
 * is predicted, OnSend tests it in the UI context and pushes one entry onto each queue concerned,
 * zero when it is refused; OnLocalExecute drops the oldest entry of the same queues. Execute
 * checks the sender, tests again against the simulation and makes the real change. The entries
 * carry no tag, so pushes and pops must pair up one to one, in the order the commands were sent.
 */
#include "game/command/types/queue_upgrade_commands.h"
#include "game/core/action_grid_validation.h"

#include "engine/debug/assert.h"
#include "game/command/command_sender_check.h"
#include "game/entity/entity.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/orders/research_subject.h"
#include "game/entity/interfaces/planets/planet.h"
#include "game/entity/interfaces/ships/capital_ship.h"
#include "game/entity/interfaces/ships/squad_owner.h"
#include "game/entity/interfaces/ships/star_base_upgrade.h"
#include "game/entity/interfaces/ships/titan_upgrade.h"
#include "game/entity/support/planets/planet_upgrade.h"
#include "game/entity/support/price.h"
#include "game/galaxy/galaxy.h"
#include "game/player/player_system.h"

#include "engine/archive/archive_io.h"

namespace Zorv {

namespace {

// Returns null as soon as one link is missing. The index is checked before GetPlayer is called, so
// a value such as -1 from an archive never reaches the player table.
IPlayer* FindNormalPlayer(Galaxy* galaxy, int playerIndex) {
    if (galaxy == nullptr || !CommandSender::IsNormalPlayerIndex(playerIndex)) return nullptr;
    PlayerSystem* players = galaxy->GetPlayerSystem();
    Entity* player = players != nullptr ? players->GetPlayer(playerIndex) : nullptr;
    return player != nullptr ? player->GetIPlayerPtr() : nullptr;
}

// The player whose resources this machine shows. Predictions are booked here and not at the owner
// of the target; an active index that is no normal player gives null, and then nothing is booked.
IPlayer* ActivePlayer(Galaxy* galaxy) {
    const PlayerSystem* players = galaxy != nullptr ? galaxy->GetPlayerSystem() : nullptr;
    return players != nullptr ? FindNormalPlayer(galaxy, players->GetActivePlayerIndex()) : nullptr;
}

// The search runs in the named player's own research, so the same type name gives a different
// subject for another player. Null stands for a missing player, an unfound type and an entity
// without the subject interface alike.
IResearchSubject* FindSubject(Galaxy* galaxy, int playerIndex, const EntityDefName& type) {
    IPlayer* player = FindNormalPlayer(galaxy, playerIndex);
    Entity* subject = player != nullptr ? player->GetResearch().FindResearchSubject(type) : nullptr;
    return subject != nullptr ? subject->GetIResearchSubjectPtr() : nullptr;
}

// The player's entries in the order metal, credits, crystal.
void BookPlayerEntries(IPlayer* player, const Price& entries) {
    // WithdrawPlayerEntries skips on the same condition, so without an active player neither side
    // touches a queue.
    if (player == nullptr) return;
    // Amounts are signed: a purchase costing 100 credits arrives as -100, cancelling it as +100,
    // and a refused change as the default Price.
    player->GetResourceUIValue(Resource::Metal).Push(entries.metal);
    player->GetResourceUIValue(Resource::Credits).Push(entries.credits);
    player->GetResourceUIValue(Resource::Crystal).Push(entries.crystal);
}

// Drops one entry per resource without knowing its amount. It has to run once for each
// BookPlayerEntries; an extra call would take away the prediction of a command still under way.
void WithdrawPlayerEntries(IPlayer* player) {
    if (player == nullptr) return;
    player->GetResourceUIValue(Resource::Metal).PopOldest();
    player->GetResourceUIValue(Resource::Credits).PopOldest();
    player->GetResourceUIValue(Resource::Crystal).PopOldest();
}

// Lookup for the prediction steps, without an owner check. Execute does its own lookup because
// IsOwnedBySender needs the entity and not just its capital ship part.
ICapitalShip* CapitalShipOf(Galaxy* galaxy, int id) {
    Entity* ship = galaxy != nullptr ? galaxy->FindEntityById(id) : nullptr;
    return ship != nullptr ? ship->GetICapitalShipPtr() : nullptr;
}

// The path of the planet's upgrade of the type; null for a missing planet or a type
// outside 0..8.
PlanetUpgradePath* PathOf(Galaxy* galaxy, int planetID, int pathType) {
    Entity* planet = galaxy != nullptr ? galaxy->FindEntityById(planetID) : nullptr;
    IPlanet* part = planet != nullptr ? planet->GetIPlanetPtr() : nullptr;
    if (part == nullptr || part->planetUpgrade == nullptr) return nullptr;
    // Tested before GetPath, which would otherwise be handed an index straight from the archive.
    if (pathType < 0 || pathType >= PlanetUpgradePathType::Count) return nullptr;
    // Points into the planet's upgrade, so it is meant for use within the call; each step of a
    // command asks for it again.
    return &part->planetUpgrade->GetPath(pathType);
}

}  // namespace

// IncreaseCapitalAbilityLevelCommand

void IncreaseCapitalAbilityLevelCommand::ReadContents(Archive& archive) {
    // The keys and their order must stay the same as in WriteContents.
    archive.ReadInt(u"CapitalShipID", capitalShipID);
    archive.ReadInt(u"AbilityIndex", abilityIndex);
}

void IncreaseCapitalAbilityLevelCommand::WriteContents(Archive& archive) {
    archive.WriteInt(u"CapitalShipID", capitalShipID);
    archive.WriteInt(u"AbilityIndex", abilityIndex);
}

void IncreaseCapitalAbilityLevelCommand::Execute(Galaxy* galaxy) {
    Entity* ship = galaxy != nullptr ? galaxy->FindEntityById(capitalShipID) : nullptr;
    // The ship may be destroyed or change hands between sending and executing, so this case
    // returns quietly. An entity of the sender that is no capital ship points to a wrongly built
    // command and asserts below.
    if (ship == nullptr || !CommandSender::IsOwnedBySender(*this, ship)) return;
    ICapitalShip* part = ship->GetICapitalShipPtr();
    ZV_ASSERT_MSG(part != nullptr, u"pCapitalShip->GetICapitalShipPtr() != 0");
    if (part == nullptr) return;
    if (abilityIndex < 0 || abilityIndex >= kAbilitySlotCount) {
        ZV_LOG(u"Command %s refused: ability index %d out of range.\n", CommandId::ToString(commandId), abilityIndex);
        return;
    }
    // OnSend asked the same question in the UI context, but its answer is only a forecast. The
    // simulation state at this moment decides whether the level is really raised.
    if (part->GetCanIncreaseAbilityLevelStatus(abilityIndex, false, UISimulationContext::Simulation) ==
        CanIncreaseAbilityLevelStatus::CAN_INCREASE) {
        part->IncreaseAbilityLevel(abilityIndex);
    }
}

void IncreaseCapitalAbilityLevelCommand::OnSend(Galaxy* galaxy) {
    ICapitalShip* part = CapitalShipOf(galaxy, capitalShipID);
    // Nothing is pushed for a missing ship or a bad index. OnLocalExecute leaves on the same test,
    // so the two stay paired.
    if (part == nullptr || abilityIndex < 0 || abilityIndex >= kAbilitySlotCount) return;
    const bool allowed = part->GetCanIncreaseAbilityLevelStatus(abilityIndex, false, UISimulationContext::UI) ==
                         CanIncreaseAbilityLevelStatus::CAN_INCREASE;
    // The point list and the level list of the ability move together: an allowed increase of
    // ability 3 adds -1 here and +1 to the list of ability 3. A refused one adds 0 to both, which
    // gives OnLocalExecute an entry of its own to drop instead of a later command's.
    part->queuedAbilityPointChanges.Add(allowed ? -1 : 0);
    if (DynamicVector<int>* levels = part->GetQueuedAbilityLevelChanges(abilityIndex)) levels->Add(allowed ? 1 : 0);
    // The ship's page leaves the grid once nothing is left to spend.
    ValidateActionGridForEntity(part->owner);
}

void IncreaseCapitalAbilityLevelCommand::OnLocalExecute(Galaxy* galaxy) {
    ICapitalShip* part = CapitalShipOf(galaxy, capitalShipID);
    if (part == nullptr || abilityIndex < 0 || abilityIndex >= kAbilitySlotCount) return;
    // Erasing Begin() of an empty list is not allowed, so each list is tested first. The front
    // entry is the oldest one and belongs to the command now executing.
    if (!part->queuedAbilityPointChanges.IsEmpty()) {
        part->queuedAbilityPointChanges.Erase(part->queuedAbilityPointChanges.Begin());
    }
    DynamicVector<int>* levels = part->GetQueuedAbilityLevelChanges(abilityIndex);
    if (levels != nullptr && !levels->IsEmpty()) levels->Erase(levels->Begin());
}

// ChangePlanetUpgradeQueuedLevelCommand

void ChangePlanetUpgradeQueuedLevelCommand::ReadContents(Archive& archive) {
    archive.ReadInt(u"planetID", planetID);
    // If the read leaves the variable untouched, pathType becomes -1 whatever it held before, and
    // PathOf refuses that value.
    int read = -1;
    archive.ReadInt(u"pathType", read);
    pathType = read;
    archive.ReadBool(u"doIncrease", doIncrease);
}

void ChangePlanetUpgradeQueuedLevelCommand::WriteContents(Archive& archive) {
    archive.WriteInt(u"planetID", planetID);
    archive.WriteInt(u"pathType", pathType);
    archive.WriteBool(u"doIncrease", doIncrease);
}

void ChangePlanetUpgradeQueuedLevelCommand::Execute(Galaxy* galaxy) {
    Entity* planet = galaxy != nullptr ? galaxy->FindEntityById(planetID) : nullptr;
    if (planet == nullptr || !CommandSender::IsOwnedBySender(*this, planet)) return;
    IPlanet* part = planet->GetIPlanetPtr();
    ZV_ASSERT_MSG(part != nullptr, u"planet->GetIPlanetPtr() != 0");
    // A planet without an upgrade object has no paths, so there is nothing to queue or cancel.
    if (part == nullptr || part->planetUpgrade == nullptr) return;
    // The upgrade checks the owner and the path type again.
    if (doIncrease) {
        part->planetUpgrade->IncreaseQueuedLevel(senderPlayerIndex, pathType);
    } else {
        part->planetUpgrade->DecreaseQueuedLevel(senderPlayerIndex, pathType);
    }
}

void ChangePlanetUpgradeQueuedLevelCommand::OnSend(Galaxy* galaxy) {
    int entity = 0;
    Price entries;
    if (PlanetUpgradePath* path = PathOf(galaxy, planetID, pathType)) {
        // Read before the new entry goes into pendingChanges, so the count does not yet include
        // this command.
        const int queued = path->GetQueuedStageCount(UISimulationContext::UI);
        if (doIncrease) {
            if (path->CanQueueNextStage(false, UISimulationContext::UI)) {
                const Price price = path->GetNextStagePrice(UISimulationContext::UI);
                entity = 1;
                // Price takes credits first, then metal, then crystal. BookPlayerEntries picks the
                // amounts by field name, so its different order does no harm.
                entries = Price(-price.credits, -price.metal, -price.crystal);
            }
        } else if (queued >= 1) {
            entity = -1;
            // Cancelling refunds the stage queued last. With currentStage 1 and 2 stages queued
            // that is stage 3, so its price comes back.
            entries = path->GetStagePrice(path->currentStage + queued);
        }
        // Added even when it is 0, since OnLocalExecute drops one entry for each command without
        // knowing whether it was allowed.
        path->pendingChanges.Add(entity);
    }
    BookPlayerEntries(ActivePlayer(galaxy), entries);
}

void ChangePlanetUpgradeQueuedLevelCommand::OnLocalExecute(Galaxy* galaxy) {
    if (PlanetUpgradePath* path = PathOf(galaxy, planetID, pathType)) {
        // Only the path entry depends on the planet still being there; the resource entries below
        // are withdrawn in either case.
        if (!path->pendingChanges.IsEmpty()) path->pendingChanges.Erase(path->pendingChanges.Begin());
    }
    WithdrawPlayerEntries(ActivePlayer(galaxy));
}

// ChangeCapitalShipQueuedPurchasedLevelCommand

void ChangeCapitalShipQueuedPurchasedLevelCommand::ReadContents(Archive& archive) {
    archive.ReadInt(u"capitalShipID", capitalShipID);
    archive.ReadBool(u"doIncrease", doIncrease);
}

void ChangeCapitalShipQueuedPurchasedLevelCommand::WriteContents(Archive& archive) {
    archive.WriteInt(u"capitalShipID", capitalShipID);
    archive.WriteBool(u"doIncrease", doIncrease);
}

void ChangeCapitalShipQueuedPurchasedLevelCommand::Execute(Galaxy* galaxy) {
    Entity* ship = galaxy != nullptr ? galaxy->FindEntityById(capitalShipID) : nullptr;
    if (ship == nullptr || !CommandSender::IsOwnedBySender(*this, ship)) return;
    ICapitalShip* part = ship->GetICapitalShipPtr();
    ZV_ASSERT_MSG(part != nullptr, u"ship->GetICapitalShipPtr() != 0");
    if (part == nullptr) return;
    if (doIncrease) {
        // Both directions are tested again in the simulation: a level is added only if it may be
        // queued now, and one is taken back only if at least one is still queued.
        if (part->CanQueuePurchasedLevel(false, UISimulationContext::Simulation)) part->ChangeQueuedPurchasedLevel(true);
    } else if (part->GetQueuedPurchasedLevels(UISimulationContext::Simulation) >= 1) {
        part->ChangeQueuedPurchasedLevel(false);
    }
}

void ChangeCapitalShipQueuedPurchasedLevelCommand::OnSend(Galaxy* galaxy) {
    int entity = 0;
    float credits = 0.0f;
    ICapitalShip* part = CapitalShipOf(galaxy, capitalShipID);
    if (part != nullptr) {
        const int queued = part->GetQueuedPurchasedLevels(UISimulationContext::UI);
        if (doIncrease) {
            if (part->CanQueuePurchasedLevel(false, UISimulationContext::UI)) {
                entity = 1;
                // The price index is the level reached plus the levels already queued. At level 3
                // with 2 queued, the next purchase is priced at 5.
                credits = -part->GetPurchaseLevelPrice(part->GetExperienceLevel() + queued);
            }
        } else if (queued >= 1) {
            entity = -1;
            // Cancelling steps back by one to hit the price that was paid. At level 3 with 3
            // queued this gives 5 again, the index used when the third level was bought.
            credits = part->GetPurchaseLevelPrice(part->GetExperienceLevel() + (queued - 1 > 0 ? queued - 1 : 0));
        }
        part->queuedPurchaseChanges.Add(entity);
    }
    // Only the credits queue gets an entry, so OnLocalExecute pops only that one.
    // WithdrawPlayerEntries would also remove metal and crystal entries that belong to other
    // commands.
    if (IPlayer* local = ActivePlayer(galaxy)) local->GetResourceUIValue(Resource::Credits).Push(credits);
}

void ChangeCapitalShipQueuedPurchasedLevelCommand::OnLocalExecute(Galaxy* galaxy) {
    if (ICapitalShip* part = CapitalShipOf(galaxy, capitalShipID)) {
        if (!part->queuedPurchaseChanges.IsEmpty()) part->queuedPurchaseChanges.Erase(part->queuedPurchaseChanges.Begin());
    }
    if (IPlayer* local = ActivePlayer(galaxy)) local->GetResourceUIValue(Resource::Credits).PopOldest();
}

// The direction is not in the archive: isAdd is fixed by the derived class, which is chosen
// through the command id. Both classes therefore share one format.
void ResearchUpgradeCommand::ReadContents(Archive& archive) {
    archive.ReadInt(u"PlayerIndex", playerIndex);
    archive.ReadSingleLine(u"ResearchSubjectType", researchSubjectType);
}

void ResearchUpgradeCommand::WriteContents(Archive& archive) {
    archive.WriteInt(u"PlayerIndex", playerIndex);
    archive.WriteSingleLine(u"ResearchSubjectType", researchSubjectType);
}

void ResearchUpgradeCommand::Execute(Galaxy* galaxy) {
    // The subject is looked up through the playerIndex in the command, so that index has to belong
    // to the sender before anything is done with it.
    if (!CommandSender::CheckActingPlayer(*this, playerIndex)) return;
    if (FindNormalPlayer(galaxy, playerIndex) == nullptr) return;
    IResearchSubject* subject = FindSubject(galaxy, playerIndex, researchSubjectType);
    ZV_ASSERT_MSG(subject != nullptr, u"researchSubject != 0 && researchSubject->GetIResearchSubjectPtr() != 0");
    if (subject == nullptr) return;
    if (isAdd) {
        if (subject->GetUpgradeStatus(false, false, UISimulationContext::Simulation) ==
            IResearchSubject::UpgradeStatus::CAN_BE_UPGRADED) {
            subject->StartUpgrade(true);
        }
    } else if (subject->GetQueuedLevels(UISimulationContext::Simulation) >= 1) {
        // Reached only with at least one level queued in the simulation, so a repeated cancel with
        // nothing left has no effect.
        subject->CancelUpgrade();
    }
}

void ResearchUpgradeCommand::OnSend(Galaxy* galaxy) {
    // Leaves before anything is booked. OnLocalExecute has the same exit, and changing one without
    // the other would unbalance the resource queues.
    if (FindNormalPlayer(galaxy, playerIndex) == nullptr) return;
    IResearchSubject* subject = FindSubject(galaxy, playerIndex, researchSubjectType);
    // Cancelling presumes that the subject exists. Adding may meet a missing one here, in which
    // case the default Price is booked and no level entry is made.
    if (!isAdd) ZV_ASSERT_MSG(subject != nullptr, u"researchSubject != 0");
    int entity = 0;
    Price entries;
    if (subject != nullptr) {
        if (isAdd) {
            if (subject->GetUpgradeStatus(false, false, UISimulationContext::UI) ==
                IResearchSubject::UpgradeStatus::CAN_BE_UPGRADED) {
                const Price price = subject->GetNextLevelPrice(UISimulationContext::UI);
                entity = 1;
                entries = Price(-price.credits, -price.metal, -price.crystal);
            }
        } else if (subject->GetQueuedLevels(UISimulationContext::UI) >= 1) {
            entity = -1;
            // Asked before the -1 is added below, so the level still counts as queued and its
            // price is the one returned.
            entries = subject->GetLastQueuedLevelPrice(UISimulationContext::UI);
        }
        subject->m_PendingQueuedLevels.Add(entity);
    }
    BookPlayerEntries(ActivePlayer(galaxy), entries);
}

void ResearchUpgradeCommand::OnLocalExecute(Galaxy* galaxy) {
    if (FindNormalPlayer(galaxy, playerIndex) == nullptr) return;
    IResearchSubject* subject = FindSubject(galaxy, playerIndex, researchSubjectType);
    if (!isAdd) ZV_ASSERT_MSG(subject != nullptr, u"researchSubject != 0");
    // A subject that appeared or vanished since sending may have no entry to drop; the player's
    // entries are withdrawn regardless.
    if (subject != nullptr && !subject->m_PendingQueuedLevels.IsEmpty()) {
        subject->m_PendingQueuedLevels.Erase(subject->m_PendingQueuedLevels.Begin());
    }
    WithdrawPlayerEntries(ActivePlayer(galaxy));
}

// ChangeStarBaseUpgradeQueueCommand

namespace {

// A missing entity gives null without a report. With report set, an entity that is no starbase
// upgrade asserts; OnLocalExecute passes false and skips it quietly.
IStarBaseUpgrade* StarBaseUpgradeOf(Galaxy* galaxy, int id, bool report) {
    Entity* entity = galaxy != nullptr ? galaxy->FindEntityById(id) : nullptr;
    if (entity == nullptr) return nullptr;
    IStarBaseUpgrade* part = entity->GetIStarBaseUpgradePtr();
    if (report) ZV_ASSERT_MSG(part != nullptr, u"starBaseUpgrade->GetIStarBaseUpgradePtr() != 0");
    return part;
}

// Takes the front entry, the one pushed first. An empty queue is left as it is.
void PopOldestInt(DynamicVector<int>& queue) {
    if (!queue.IsEmpty()) queue.Erase(queue.Begin());
}

}  // namespace

void ChangeStarBaseUpgradeQueueCommand::ReadContents(Archive& archive) {
    archive.ReadInt(u"upgradeEntityID", upgradeEntityID);
    archive.ReadBool(u"isIncrease", isIncrease);
}

void ChangeStarBaseUpgradeQueueCommand::WriteContents(Archive& archive) {
    archive.WriteInt(u"upgradeEntityID", upgradeEntityID);
    archive.WriteBool(u"isIncrease", isIncrease);
}

void ChangeStarBaseUpgradeQueueCommand::Execute(Galaxy* galaxy) {
    IStarBaseUpgrade* upgrade = StarBaseUpgradeOf(galaxy, upgradeEntityID, true);
    // The track belongs to its starbase: that one must be the sender's (a track without a
    // starbase is skipped like a missing one).
    if (upgrade == nullptr || !CommandSender::IsOwnedBySender(*this, upgrade->starBase)) return;
    constexpr auto sim = UISimulationContext::Simulation;
    if (isIncrease) {
        if (upgrade->CanQueueNextStage(false, false, sim)) upgrade->QueueNextStage();
    } else if (upgrade->GetQueuedStageCount(sim) >= 1) {
        // The owner of the starbase is the sender here, as the ownership test above has passed.
        upgrade->CancelQueue(GetPlayerOwnerIndex(upgrade->starBase));
    }
}

void ChangeStarBaseUpgradeQueueCommand::OnSend(Galaxy* galaxy) {
    Price entries;
    if (IStarBaseUpgrade* upgrade = StarBaseUpgradeOf(galaxy, upgradeEntityID, true)) {
        constexpr auto ui = UISimulationContext::UI;
        int entity = 0;
        // Counted before this command's own entry is added, as the refund below relies on it.
        const int queued = upgrade->GetQueuedStageCount(ui);
        if (isIncrease) {
            if (upgrade->CanQueueNextStage(false, false, ui)) {
                const Price price = upgrade->GetNextStagePrice(ui);
                entity = 1;
                entries = Price(-price.credits, -price.metal, -price.crystal);
            }
        } else if (queued >= 1) {
            entity = -1;
            // The same indexing as for planet paths: at currentStage 0 with one stage queued, the
            // price of stage 1 is given back.
            entries = upgrade->GetStagePrice(upgrade->currentStage + queued);
        }
        upgrade->pendingQueueChanges.Add(entity);
    }
    BookPlayerEntries(ActivePlayer(galaxy), entries);
}

void ChangeStarBaseUpgradeQueueCommand::OnLocalExecute(Galaxy* galaxy) {
    if (IStarBaseUpgrade* upgrade = StarBaseUpgradeOf(galaxy, upgradeEntityID, false)) {
        PopOldestInt(upgrade->pendingQueueChanges);
    }
    WithdrawPlayerEntries(ActivePlayer(galaxy));
}

// DoTitanUpgradeCommand

void DoTitanUpgradeCommand::ReadContents(Archive& archive) { archive.ReadInt(u"upgradeEntityID", upgradeEntityID); }

void DoTitanUpgradeCommand::WriteContents(Archive& archive) { archive.WriteInt(u"upgradeEntityID", upgradeEntityID); }

void DoTitanUpgradeCommand::Execute(Galaxy* galaxy) {
    Entity* entity = galaxy != nullptr ? galaxy->FindEntityById(upgradeEntityID) : nullptr;
    if (entity == nullptr) return;
    ITitanUpgrade* upgrade = entity->GetITitanUpgradePtr();
    ZV_ASSERT_MSG(upgrade != nullptr, u"TitanUpgrade->GetITitanUpgradePtr() != 0");
    // The track belongs to its titan: that one must be the sender's.
    if (upgrade == nullptr || !CommandSender::IsOwnedBySender(*this, upgrade->titan)) return;
    // Tested directly before the purchase, so of two commands in a row the second is judged by the
    // stage and points the first one left.
    if (upgrade->CanUpgradeToNextStage(false, false)) {
        upgrade->DoUpgrade();
    }
}

// ChangeSquadRequestCommand

namespace {

// Null without a report for an entity that is gone, but an assertion for one that cannot own
// squads, since the list should hold carriers only.
ISquadOwner* SquadOwnerOf(Galaxy* galaxy, int id) {
    Entity* entity = galaxy != nullptr ? galaxy->FindEntityById(id) : nullptr;
    if (entity == nullptr) return nullptr;
    ISquadOwner* part = entity->GetISquadOwnerPtr();
    ZV_ASSERT_MSG(part != nullptr, u"squadOwner->GetISquadOwnerPtr() != 0");
    return part;
}

// Whether the carrier takes one request change of the type in the context.
bool TakesSquadChange(const ISquadOwner& owner, int type, int delta, UISimulationContext::Enum context) {
    if (delta > 0) return owner.GetCanAddSquadRequest(type, false, context) == CanAddSquadRequest::CanAdd;
    if (delta < 0) return owner.GetNumRequested(type, context) > 0;
    // A delta of 0 is taken by no carrier, so OnSend enters 0 for each of them.
    return false;
}

}  // namespace

// One function serves reading and writing through the Io type, so keys and order cannot drift
// apart between the two.
template <class Io>
void ChangeSquadRequestCommand::Transfer(Io& io) {
    TransferEntityIDList(io, u"squadOwnerIDCount", u"squadOwnerID", squadOwnerIDs);
    io.Int(u"squadTypeIndex", squadTypeIndex);
    io.Int(u"delta", delta);
}

void ChangeSquadRequestCommand::ReadContents(Archive& archive) { TransferRead(*this, archive); }
void ChangeSquadRequestCommand::WriteContents(Archive& archive) { TransferWrite(*this, archive); }

void ChangeSquadRequestCommand::Execute(Galaxy* galaxy) {
    if (squadTypeIndex < 0 || squadTypeIndex >= kSquadTypeCount || delta == 0) return;
    for (int id : squadOwnerIDs) {
        Entity* entity = galaxy != nullptr ? galaxy->FindEntityById(id) : nullptr;
        // One lost or foreign carrier does not end the command; the search goes on with the next
        // id.
        if (entity == nullptr || !CommandSender::IsOwnedBySender(*this, entity)) continue;
        ISquadOwner* owner = SquadOwnerOf(galaxy, id);
        if (owner == nullptr || !TakesSquadChange(*owner, squadTypeIndex, delta, UISimulationContext::Simulation)) {
            continue;
        }
        if (delta > 0) {
            owner->AddSquadRequest(squadTypeIndex);
        } else {
            owner->RemoveSquadRequest(squadTypeIndex);
        }
        // One command makes one change. With three carriers of which the first is full, the second
        // gets the request and the third is not asked.
        return;
    }
}

void ChangeSquadRequestCommand::OnSend(Galaxy* galaxy) {
    if (squadTypeIndex < 0 || squadTypeIndex >= kSquadTypeCount) return;
    // Set by the first carrier that accepts, which mirrors the return in Execute. Later carriers
    // then get 0 even if they had room.
    bool taken = false;
    for (int id : squadOwnerIDs) {
        ISquadOwner* owner = SquadOwnerOf(galaxy, id);
        if (owner == nullptr) continue;
        int entry = 0;
        if (!taken && TakesSquadChange(*owner, squadTypeIndex, delta, UISimulationContext::UI)) {
            entry = delta > 0 ? 1 : -1;
            taken = true;
        }
        // Each carrier found gets an entry, because OnLocalExecute pops one from each. In the
        // example of a full first carrier, an add enters 0, 1, 0.
        owner->GetSquadTypeInfo(squadTypeIndex).pendingRequestChanges.Add(entry);
    }
}

void ChangeSquadRequestCommand::OnLocalExecute(Galaxy* galaxy) {
    if (squadTypeIndex < 0 || squadTypeIndex >= kSquadTypeCount) return;
    // The same list is walked again without asking which carrier took the change; the zeros
    // entered by OnSend make that unnecessary.
    for (int id : squadOwnerIDs) {
        if (ISquadOwner* owner = SquadOwnerOf(galaxy, id)) {
            PopOldestInt(owner->GetSquadTypeInfo(squadTypeIndex).pendingRequestChanges);
        }
    }
}

}  // namespace Zorv
