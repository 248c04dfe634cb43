/*
 * Keeps one player's research: the subjects, an upgrade queue per field, the lab counts with the
 * tiers they reach, and the modifiers all this adds up to. RecomputeModifiers rebuilds one of two
 * modifier sets from the subjects' levels, the current one or the one that also counts queued
 * levels, and the getters read the finished sets. Lab counts and modifiers feed each other:
 * RefreshFieldInfos reads labs-per-ship modifiers, and RecomputeModifiers can read the tiers.
 * Prerequisite checks combine levels, tiers and faction. Saving stores subjects, queues and lab
 * counts but not the modifier sets, which have to be recomputed after loading.
 */
#include "game/research/player_research.h"

#include "game/entity/support/entity_display_name.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/archive/checksum.h"
#include "engine/debug/assert.h"
#include "engine/time/time_system.h"
#include "game/core/checksum_functions.h"
#include "game/core/game_session.h"
#include "game/core/game_event_sink.h"
#include "game/entity/entity.h"
#include "game/entity/entity_system.h"
#include "engine/math/math.h"
#include "game/entity/interfaces/combat/damage.h"
#include "game/entity/interfaces/orders/minor_faction_owned.h"
#include "game/entity/interfaces/orders/player.h"
#include "game/entity/interfaces/planets/build_over_time.h"
#include "game/entity/interfaces/planets/planet_module.h"
#include "game/entity/interfaces/planets/planet_module_definition.h"
#include "game/entity/interfaces/orders/player_definition.h"
#include "game/entity/interfaces/orders/player_owned.h"
#include "game/entity/interfaces/orders/research_subject.h"
#include "game/entity/interfaces/orders/research_subject_definition.h"
#include "game/entity/support/entity_archive.h"
#include "game/entity/support/gameplay_constants_system.h"
#include "game/entity/support/orders/research_prerequisites.h"
#include "game/player/name_registries.h"

namespace Zorv {

namespace {

bool IsWeaponModifierType(int type) {
    // The weapon types form one unbroken block. Code that finds a type in it subtracts
    // kFirstWeaponModifierType to get the row in weaponClassModifiers.
    return type >= PlayerResearch::kFirstWeaponModifierType &&
           type < PlayerResearch::kFirstWeaponModifierType + PlayerResearch::kWeaponModifierTypeCount;
}

bool IsBuffModifierType(int type) {
    // The buff types are a block too, and type minus kFirstBuffBoolModifierType selects the list
    // in buffsToApply.
    return type >= PlayerResearch::kFirstBuffBoolModifierType &&
           type < PlayerResearch::kFirstBuffBoolModifierType + PlayerResearch::kBuffModifierTypeCount;
}

// Resolves a definition name's registry index once (the index is cached in the name).
void ResolveName(const EntityDefName& name) {
    // A name that was not found keeps index -1, so it is looked up again on each call; only a hit
    // is cached.
    if (name.GetIndex() != -1) return;
    if (g_Game != nullptr && g_Game->GetEntitySystem() != nullptr) {
        name.SetIndex(g_Game->GetEntitySystem()->FindEntityManifestIndex(name.GetName()));
    }
    // A name that is not valid stays unresolved without a report, so optional references may be
    // left blank.
    if (name.GetIndex() == -1 && name.IsValid()) {
        if (g_Game != nullptr && g_Game->GetEntitySystem() != nullptr) {
            g_Game->GetEntitySystem()->ReportMissingDefinitionOnce(name.GetName());
        } else {
            Error(u"Required EntityDef not found: %s. This could eventually crash the game.\n", name.GetName());
        }
    }
}

bool SameDefinition(const EntityDefName& a, const EntityDefName& b) {
    // Indices are compared only when both names are resolved. If either is still -1 the texts
    // decide, so two unresolved names do not match merely because both hold -1.
    if (a.GetIndex() != -1 && b.GetIndex() != -1) return a.GetIndex() == b.GetIndex();
    return StringLibrary::Compare(a.GetName(), b.GetName()) == 0;
}

const IResearchSubject* SubjectPart(const Entity* entity) {
    return entity != nullptr ? entity->GetIResearchSubjectPtr() : nullptr;
}

// Gives ResearchField::Invalid for null, for an entity that is no research subject and for one
// without a definition. QueueForUpgrade and RemoveFromQueue check the range before using the
// result as an index.
int SubjectField(const Entity* entity) {
    const IResearchSubject* subject = SubjectPart(entity);
    const IResearchSubjectDefinition* def = subject != nullptr ? subject->GetDefinition() : nullptr;
    return def != nullptr ? def->m_ResearchField : ResearchField::Invalid;
}

// ReadContents and WriteContents both build their queue keys here, which keeps the two in step.
// Changing the text would make existing saves lose their queues.
const FixedString<64> FieldQueueKey(int field) {
    FixedString<64> key;
    key.Format(u"researchSubjectsQueuedForUpgrade:%s", ResearchField::ToString(field));
    return key;
}

}  // namespace

PlayerResearch::PlayerResearch(IPlayer* owner_) : owner(owner_) {
    // The thresholds are copied once, at construction. If the constants are not started up yet
    // they stay 0, and ComputeTiers then treats each tier as reached.
    const bool started = g_GameplayConstants != nullptr && g_GameplayConstants->IsStartedUp();
    for (int tier = 0; tier < kTierCount; ++tier) {
        tierLabCounts[tier] = started ? g_GameplayConstants->GetResearchData().tierLabCount[tier] : 0;
    }
}

// The last threshold that is met wins. With rising thresholds 1, 3, 6 and so on, 4 built labs give
// currentTier 1, and 6 built and queued labs give futureTier 2. A result of -1 means that not even
// the first tier is reached.
void PlayerResearch::FieldInfo::ComputeTiers(const FixedArray<int, kTierCount>& thresholds) {
    currentTier = -1;
    futureTier = -1;
    for (int i = 0; i < kTierCount; ++i) {
        if (builtModuleCount >= thresholds[i]) currentTier = i;
        if (builtAndQueuedModuleCount >= thresholds[i]) futureTier = i;
    }
}

void PlayerResearch::Modifiers::Reset() {
    for (float& v : floatModifiers) v = 0.0f;
    for (bool& v : boolModifiers) v = false;
    for (float& v : planetPopulationCapAdjustments) v = 0.0f;
    // Planet types start out colonizable, unlike the other flags. One becomes closed when a
    // subject has an entry for it and that subject's level is 0.
    for (bool& v : colonizablePlanetTypes) v = true;
    for (bool& v : unlockedPacts) v = false;
    for (EntityDefName& name : pactUnlockEntityDefNames) name = EntityDefName();
    for (float& v : planetUpgradeBuildRateAdjustments) v = 0.0f;
    for (float& v : planetUpgradeCostAdjustments) v = 0.0f;
    for (auto& table : weaponClassModifiers) {
        for (float& v : table) v = 0.0f;
    }
    for (auto& list : buffsToApply) list.Clear();
    // -1 means that research sets no faction; MeetsFactionPrerequisite then falls back to the
    // player definition's default.
    factionIndex = -1;
}

uint32_t PlayerResearch::Modifiers::GetCheckSum() const {
    uint32_t sum = 0;
    for (float v : floatModifiers) sum += CheckSum::Fletcher32(v);
    for (bool v : boolModifiers) sum += v ? 1u : 0u;
    for (float v : planetPopulationCapAdjustments) sum += CheckSum::Fletcher32(v);
    for (bool v : colonizablePlanetTypes) sum += v ? 1u : 0u;
    for (bool v : unlockedPacts) sum += v ? 1u : 0u;
    for (const EntityDefName& name : pactUnlockEntityDefNames) sum += CheckSum::FromString(name.GetName());
    for (const auto& table : weaponClassModifiers) {
        for (float v : table) sum += CheckSum::Fletcher32(v);
    }
    for (const auto& list : buffsToApply) {
        for (const EntityDefName& name : list) sum += CheckSum::FromString(name.GetName());
    }
    // An index of -1 becomes the largest uint32_t, so adding it to 10 wraps round to 9. Unsigned
    // overflow is well defined, so machines agree on the result.
    sum += static_cast<uint32_t>(factionIndex);
    return sum;
}

float PlayerResearch::GetResearchFloatModifier(int modifierType, bool useQueued) const {
    using T = ResearchFloatModifierType;
    // The types refused here also have parts per planet type, upgrade path or weapon class.
    // floatModifiers holds just their general share, so they belong to the specialised getters
    // below.
    ZV_ASSERT_MSG(modifierType != T::PlanetPopulationCapAdjustment,
                  u"modifierType != ResearchFloatModifierType::PlanetPopulationCapAdjustment");
    ZV_ASSERT_MSG(modifierType != T::PlanetUpgradeBuildRateAdjustment,
                  u"modifierType != ResearchFloatModifierType::PlanetUpgradeBuildRateAdjustment");
    ZV_ASSERT_MSG(modifierType != T::PlanetUpgradeCostAdjustment,
                  u"modifierType != ResearchFloatModifierType::PlanetUpgradeCostAdjustment");
    if (IsWeaponModifierType(modifierType)) {
        FixedString<128> text;
        text.Format(u"modifierType != ResearchFloatModifierType::%s", T::ToString(modifierType));
        ZV_ASSERT_MSG(false, text.CStr());
    }
    ZV_ASSERT_MSG(modifierType >= 0 && modifierType < T::Count, u"modifierType >= 0 && modifierType < Count");
    // The range is tested again after the assertion, so an index out of range yields 0 instead of
    // reading past the array.
    if (modifierType < 0 || modifierType >= T::Count) return 0.0f;
    return GetModifiers(useQueued).floatModifiers[modifierType];
}

float PlayerResearch::GetPlanetPopulationCapAdjustment(int planetType) const {
    ZV_ASSERT_MSG(planetType >= 0 && planetType < ResearchPlanetType::Count, u"i < MAX_SIZE");
    // The general share applies to all planet types and the linked share is added to it: 10
    // general plus 5 for this type gives 15. An invalid type gets the general 10. The current set
    // is read, so queued levels do not count.
    const float general = current.floatModifiers[ResearchFloatModifierType::PlanetPopulationCapAdjustment];
    if (planetType < 0 || planetType >= ResearchPlanetType::Count) return general;
    return general + current.planetPopulationCapAdjustments[planetType];
}

float PlayerResearch::GetPlanetUpgradeModifier(int modifierType, int pathType) const {
    using T = ResearchFloatModifierType;
    if (modifierType < 0 || modifierType >= T::Count) {
        ZV_ASSERT_MSG(false, u"false");
        return 0.0f;
    }
    const float general = current.floatModifiers[modifierType];
    // An invalid path is reported but still yields the general share, as the two branches below
    // show.
    const bool validPath = pathType >= 0 && pathType < kPlanetUpgradePathTypeCount;
    ZV_ASSERT_MSG(validPath, u"i < MAX_SIZE");
    if (modifierType == T::PlanetUpgradeBuildRateAdjustment) {
        return validPath ? general + current.planetUpgradeBuildRateAdjustments[pathType] : general;
    }
    if (modifierType == T::PlanetUpgradeCostAdjustment) {
        return validPath ? general + current.planetUpgradeCostAdjustments[pathType] : general;
    }
    // Types other than the build rate and cost adjustments have no table per path, so they are
    // reported and answered with the general value.
    ZV_ASSERT_MSG(false, u"false");
    return general;
}

float PlayerResearch::GetWeaponModifier(int modifierType, int weaponClass) const {
    if (modifierType < 0 || modifierType >= ResearchFloatModifierType::Count) {
        ZV_ASSERT_MSG(false, u"false");
        return 0.0f;
    }
    const float general = current.floatModifiers[modifierType];
    if (!IsWeaponModifierType(modifierType)) {
        ZV_ASSERT_MSG(false, u"false");
        return general;
    }
    ZV_ASSERT_MSG(weaponClass >= 0 && weaponClass < kWeaponClassCount, u"i < MAX_SIZE");
    if (weaponClass < 0 || weaponClass >= kWeaponClassCount) return general;
    // The row is the type's offset within the weapon block: kFirstWeaponModifierType + 2 reads row
    // 2, column weaponClass.
    return general + current.weaponClassModifiers[modifierType - kFirstWeaponModifierType][weaponClass];
}

int PlayerResearch::QueuedLevelCount(const Entity* subject) const {
    const IResearchSubject* part = SubjectPart(subject);
    return part != nullptr ? part->GetQueuedLevels(UISimulationContext::Simulation) : 0;
}

int PlayerResearch::EffectiveLevel(const IResearchSubject& subject, bool checkTierLabs) const {
    const IResearchSubjectDefinition* def = subject.GetDefinition();
    if (def == nullptr) return subject.m_CurrentLevel;
    // Artifacts are all or nothing: owning at least one counts as the maximum level, owning none
    // as 0, and m_CurrentLevel is not consulted. Returning here also keeps artifacts clear of the
    // lab check below.
    if (def->m_ResearchField == ResearchField::Artifact) {
        return subject.artifactOwnershipCount > 0 ? def->m_MaxNumResearchLevels : 0;
    }
    int level = subject.m_CurrentLevel;
    // A level 3 subject of tier 2 counts as level 0 while currentTier is 1, and as 3 again once
    // tier 2 is reached. m_CurrentLevel itself is not changed, so losing labs suspends the effect
    // without losing the research.
    if (checkTierLabs && def->onlyWorksIfTierLabsExist && level > 0) {
        const int field = def->m_ResearchField;
        const bool tierReached =
            field >= 0 && field < kFieldCount && def->m_Tier <= fieldInfos[field].currentTier;
        if (!tierReached) level = 0;
    }
    return level;
}

void PlayerResearch::RecomputeModifiers(bool useQueued, bool checkTierLabs) {
    using F = ResearchFloatModifierType;
    using B = ResearchBoolModifierType;
    Modifiers& set = GetModifiers(useQueued);
    // The set is rebuilt from zero each time. Nothing is subtracted when a level goes away, so no
    // rounding error can pile up from repeated changes.
    set.Reset();
    for (Entity* entity : researchSubjects) {
        const IResearchSubject* subject = SubjectPart(entity);
        if (subject == nullptr || subject->GetDefinition() == nullptr) continue;
        const IResearchSubjectDefinition& def = *subject->GetDefinition();
        const int level = EffectiveLevel(*subject, checkTierLabs);
        const int queuedLevels = QueuedLevelCount(entity);
        // With level 2 and one queued level, the queued set is computed for 3 and the current set
        // for 2.
        const float floatLevel = static_cast<float>(level + (useQueued ? queuedLevels : 0));

        for (const ResearchFloatModifierTable& entry : def.floatModifierTables) {
            const int type = entry.modifierType;
            if (type < 0 || type >= F::Count) continue;
            // Level 2 with 0.05 per level and a base of 0.1 gives 0.2. At level 0 the base is
            // still added, so a subject not yet researched contributes its baseValue.
            const float v = floatLevel * entry.perLevelValue + entry.baseValue;
            // An entry linked to a planet type, upgrade path or weapon class goes to that table;
            // without a usable link it falls through to floatModifiers, the general share the
            // getters add for all of them.
            if (type == F::PlanetPopulationCapAdjustment && entry.linkedPlanetType >= 0 &&
                entry.linkedPlanetType < ResearchPlanetType::Count) {
                set.planetPopulationCapAdjustments[entry.linkedPlanetType] += v;
            } else if (type == F::PlanetUpgradeBuildRateAdjustment && entry.linkedPlanetUpgradeType >= 0 &&
                       entry.linkedPlanetUpgradeType < kPlanetUpgradePathTypeCount) {
                set.planetUpgradeBuildRateAdjustments[entry.linkedPlanetUpgradeType] += v;
            } else if (type == F::PlanetUpgradeCostAdjustment && entry.linkedPlanetUpgradeType >= 0 &&
                       entry.linkedPlanetUpgradeType < kPlanetUpgradePathTypeCount) {
                set.planetUpgradeCostAdjustments[entry.linkedPlanetUpgradeType] += v;
            } else if (IsWeaponModifierType(type) && entry.linkedWeaponClass >= 0 &&
                       entry.linkedWeaponClass < kWeaponClassCount) {
                set.weaponClassModifiers[type - kFirstWeaponModifierType][entry.linkedWeaponClass] += v;
            } else {
                set.floatModifiers[type] += v;
            }
        }

        // Active looks at researched levels alone. Queued levels are tested separately, and only
        // for factions, buffs and unlocks, so the remaining flags are the same in both sets.
        const bool active = level > 0;
        const bool hasQueued = queuedLevels > 0;
        for (const ResearchBoolModifierTable& entry : def.boolModifierTables) {
            const int type = entry.modifierType;
            if (type < 0 || type >= B::Count) continue;
            if (type == B::PlanetIsColonizable) {
                if (entry.linkedPlanetType >= 0 && entry.linkedPlanetType < ResearchPlanetType::Count) {
                    // This is an assignment, not an OR: if two subjects name the same planet type,
                    // the one later in researchSubjects decides.
                    set.colonizablePlanetTypes[entry.linkedPlanetType] = active;
                }
            } else if (type == B::UnlockPact) {
                if (entry.allianceType >= 0 && entry.allianceType < AllianceType::Count) {
                    set.unlockedPacts[entry.allianceType] = active;
                    // The name is stored even while the pact is locked; unlockedPacts alone tells
                    // whether it is available.
                    set.pactUnlockEntityDefNames[entry.allianceType] = entry.pactUnlockEntityDefName;
                }
            } else if (type == B::SetFaction) {
                // With several subjects that set a faction, the last one that applies wins. An
                // empty faction name sets the index back to -1.
                if (active || (useQueued && hasQueued)) {
                    set.factionIndex =
                        entry.factionNameID.IsEmpty() ? -1 : GetFactionNameRegistry().Find(entry.factionNameID.CStr());
                }
            } else if (type == B::UnlockResearch) {
                // Starting the unlocked subject's upgrade belongs to the research subject's
                // upgrade operations; only the lookup (with its report) happens here.
                if (useQueued && hasQueued) (void)FindResearchSubject(entry.researchUnlockDefName);
            } else if (IsBuffModifierType(type)) {
                // Buffs are collected rather than merged: two subjects with the same type add two
                // entries to the list. In the queued set a queued level is enough to add the buff,
                // although the flag below stays false.
                if (active || (useQueued && hasQueued)) {
                    set.buffsToApply[type - kFirstBuffBoolModifierType].Add(entry.buffToApply);
                }
                set.boolModifiers[type] = set.boolModifiers[type] || active;
            } else {
                // One active subject is enough to set the flag, and a later inactive one cannot
                // clear it.
                set.boolModifiers[type] = set.boolModifiers[type] || active;
            }
        }
    }
    // The upgrade statuses are asked again now that the set has changed, so canUpgradeAnySubject
    // does not lag behind it.
    RefreshCanUpgradeAnySubject();
}

void PlayerResearch::AddResearchSubject(Entity* subject) {
    // Null is ignored, but duplicates are not checked: a subject added twice would count twice in
    // RecomputeModifiers.
    if (subject != nullptr) researchSubjects.PushBack(subject);
}

bool PlayerResearch::QueueForUpgrade(Entity* subject) {
    const int field = SubjectField(subject);
    if (field < 0 || field >= kFieldCount) {
        ZV_ASSERT_MSG(false, u"researchSubject has a research field");
        return false;
    }
    // Without an owner the index is -1, so a subject passes only if its own owner index is -1 as
    // well.
    const int ownIndex = owner != nullptr ? owner->GetIndex() : -1;
    if (IPlayerOwned::GetEntityPlayerOwnerIndex(subject) != ownIndex) {
        // Another player's subject would grant this player its levels: refused.
        ZV_ASSERT_MSG(false, u"IPlayerOwned::GetEntityPlayerOwnerIndex(researchSubject) == thisEntity->GetIPlayerPtr()->GetIndex()");
        return false;
    }
    researchSubjectsQueuedForUpgrade[field].PushBack(subject);
    // Only the queued set is rebuilt; the current one depends on researched levels, which queueing
    // does not change.
    RecomputeModifiers(true);
    return true;
}

// Removes a single entry. In a queue of A, B, A, removing A as newest leaves A, B, and as oldest
// leaves B, A. The modifier sets are not recomputed here, unlike in QueueForUpgrade, so a caller
// that needs them fresh runs RecomputeModifiers(true) afterwards.
bool PlayerResearch::RemoveFromQueue(Entity* subject, bool newest) {
    const int field = SubjectField(subject);
    if (field < 0 || field >= kFieldCount) return false;
    EntityList& queue = researchSubjectsQueuedForUpgrade[field];
    if (newest) {
        // The iterator steps back before it is read, because End() does not point at an element.
        for (auto it = queue.End(); it != queue.Begin();) {
            --it;
            if (*it == subject) {
                queue.Erase(it);
                return true;
            }
        }
        return false;
    }
    for (auto it = queue.Begin(); it != queue.End(); ++it) {
        if (*it == subject) {
            queue.Erase(it);
            return true;
        }
    }
    return false;
}

const PlayerResearch::EntityList& PlayerResearch::GetQueue(int field) const {
    ZV_ASSERT_MSG(field >= 0 && field < kFieldCount, u"i < MAX_SIZE");
    // A reference has to refer to something, so a bad field gets the queue of field 0.
    return researchSubjectsQueuedForUpgrade[field >= 0 && field < kFieldCount ? field : 0];
}

void PlayerResearch::WriteDebugLines(DebugTextRender::StringInfoVector& lines) const {
    for (int field = 0; field < kFieldCount; ++field) {
        // C is the number of built labs, C+Q also includes those still under construction.
        AddTextLine(lines, u"%s Labs: C:%d C+Q:%d", ResearchField::ToString(field), fieldInfos[field].builtModuleCount,
                    fieldInfos[field].builtAndQueuedModuleCount);
    }
    for (int field = 0; field < kFieldCount; ++field) {
        for (const Entity* subject : researchSubjectsQueuedForUpgrade[field]) {
            const EntityDef* def = subject != nullptr ? subject->GetDef() : nullptr;
            AddTextLine(lines, u"%s", def != nullptr ? def->name.GetName() : u"");
        }
    }
}

Entity* PlayerResearch::FindResearchSubject(const EntityDefName& name) const {
    // Both names are resolved first so that SameDefinition can compare indices; the text
    // comparison remains for names without one. The first match in list order is returned, and
    // null means the player has no such subject.
    ResolveName(name);
    for (Entity* entity : researchSubjects) {
        if (entity == nullptr || entity->GetDef() == nullptr) continue;
        const EntityDefName& subjectName = entity->GetDef()->name;
        ResolveName(subjectName);
        if (SameDefinition(name, subjectName)) return entity;
    }
    return nullptr;
}

bool PlayerResearch::MeetsFactionPrerequisite(int requiredFactionIndex, bool useQueued, bool postMessage) const {
    // A faction set by research takes precedence over the default of the player's definition. With
    // useQueued, a faction from a subject that is merely queued already counts.
    int faction = GetModifiers(useQueued).factionIndex;
    if (faction == -1 && owner != nullptr && owner->GetPlayerDef() != nullptr) {
        faction = owner->GetPlayerDef()->defaultFactionNameIndex;
    }
    // A requirement of -1 accepts every faction.
    if (requiredFactionIndex == -1 || requiredFactionIndex == faction) return true;
    if (postMessage) {
        const Char* name = GetFactionNameRegistry().Get(requiredFactionIndex);
        PostGameEvent(u"ResearchNeedPrerequisite", u"IDS_GAMEMESSAGE_RESEARCHNEEDPREREQUISITEFACTION",
                      GetLocalizedText(name != nullptr ? name : u""));
    }
    return false;
}

int PlayerResearch::CheckPrerequisiteSubject(Entity** subjectOut, const ResearchPrerequisite& entry,
                                             bool useQueued) const {
    Entity* entity = FindResearchSubject(entry.Subject);
    if (subjectOut != nullptr) *subjectOut = entity;
    const IResearchSubject* subject = SubjectPart(entity);
    // -1 marks a subject the player does not have, which differs from one at level 0.
    if (subject == nullptr) return -1;
    // The lab check is switched on here, so a prerequisite can become unmet again when labs are
    // lost. Queued levels are added after that check: a suspended level 2 with one queued level
    // gives 1.
    return EffectiveLevel(*subject, true) + (useQueued ? QueuedLevelCount(entity) : 0);
}

bool PlayerResearch::MeetsSubjectPrerequisite(const ResearchPrerequisite& entry, bool useQueued,
                                              bool postMessage) const {
    Entity* subject = nullptr;
    const int level = CheckPrerequisiteSubject(&subject, entry, useQueued);
    // The subject must exist even if entry.Level is 0; the level alone would not settle it.
    if (subject != nullptr && level >= entry.Level) return true;
    if (postMessage) {
        const Char* stringId = entry.Level == 1 ? u"IDS_GAMEMESSAGE_RESEARCHNEEDPREREQUISITEONEPOINT"
                                                : u"IDS_GAMEMESSAGE_RESEARCHNEEDPREREQUISITEMANYPOINTS";
        // The level needed and the subject's name as the player reads it.
        const IResearchSubject* part = SubjectPart(subject);
        const IResearchSubjectDefinition* def = part != nullptr ? part->GetDefinition() : nullptr;
        PostGameEvent(u"ResearchNeedPrerequisite", stringId,
                      {entry.Level, GetLocalizedText(def != nullptr ? def->nameStringID.CStr() : u"")});
        // The research screen flashes the missing subject's button for a moment.
        if (IResearchSubject* missing = subject != nullptr ? subject->GetIResearchSubjectPtr() : nullptr) {
            // The time is written to the subject, which is why this works in a const method. It
            // uses real seconds, or 0 without a time system.
            missing->requiredAsPrerequisiteTime = g_TimeSystem != nullptr ? g_TimeSystem->GetRealSeconds() : 0.0f;
        }
    }
    return false;
}

bool PlayerResearch::MeetsPrerequisites(const ResearchPrerequisites& prerequisites, bool useQueued,
                                        bool postMessage) const {
    // The checks stop at the first failure, so the player gets at most one message. A shortfall in
    // completed subjects fails without a message.
    if (!MeetsFactionPrerequisite(prerequisites.requiredFactionIndex, useQueued, postMessage)) return false;
    if (prerequisites.RequiredCompletedResearchSubjects > numberOfCompletedResearchSubjects) return false;
    for (const ResearchPrerequisite& entry : prerequisites.entries) {
        if (!MeetsSubjectPrerequisite(entry, useQueued, postMessage)) return false;
    }
    return true;
}

// Sets unmetSubject only on a hit and otherwise leaves it alone, so callers should initialise it,
// for example to null. Prerequisites the player has no subject for are passed over.
void PlayerResearch::FindFirstUnmetPrerequisiteSubject(Entity*& unmetSubject,
                                                       const ResearchPrerequisites& prerequisites,
                                                       bool useQueued) const {
    for (const ResearchPrerequisite& entry : prerequisites.entries) {
        Entity* subject = nullptr;
        const int level = CheckPrerequisiteSubject(&subject, entry, useQueued);
        if (subject != nullptr && level < entry.Level) {
            unmetSubject = subject;
            return;
        }
    }
}

void PlayerResearch::FieldInfo::Compute(const IPlayer& player, int field) {
    // Counts start from zero because the role loop below adds to them; a field may be served by
    // more than one module role.
    builtModuleCount = 0;
    builtAndQueuedModuleCount = 0;
    const PlayerResearch& research = player.GetResearch();
    const PlayerEntities& owned = player.GetEntities();
    for (int role : GetLabModuleTypesForResearchField(field)) {
        int built = 0;
        int builtAndQueued = 0;
        for (const Entity* module : owned.ownedPlanetModules) {
            const IPlanetModule* part = module != nullptr ? module->GetIPlanetModulePtr() : nullptr;
            const IPlanetModuleDefinition* def = part != nullptr ? part->GetDefinition() : nullptr;
            if (def == nullptr || def->planetModuleRoleType != role) continue;
            const IDamage* damage = module->GetIDamagePtr();
            // Dead modules no longer count, nor do those held by a minor faction, although both
            // may still stand in the owned list.
            if (damage != nullptr && damage->IsDead) continue;
            const IMinorFactionOwned* minor = module->GetIMinorFactionOwnedPtr();
            if (minor != nullptr && minor->minorFactionPlayerIndex != -1) continue;
            // Counted before the construction state is looked at, so builtAndQueued is never
            // smaller than built. A module without a build part counts as finished.
            ++builtAndQueued;
            const IBuildOverTime* build = module->GetIBuildOverTimePtr();
            if (build == nullptr || build->GetFunctionalState() == IBuildOverTime::FunctionalState::Functional) ++built;
        }
        float perShip = 0.0f;
        if (role == PlanetModuleRoleType::RESEARCHCOMBAT) {
            perShip = research.GetResearchFloatModifier(ResearchFloatModifierType::MilitaryLabsPerCapitalShip);
        } else if (role == PlanetModuleRoleType::RESEARCHNONCOMBAT) {
            perShip = research.GetResearchFloatModifier(ResearchFloatModifierType::CivilianLabsPerCapitalShip);
        }
        if (perShip > 0.0f) {
            // Capital ships can stand in for labs: 5 ships at 0.5 each give 2.5, rounded down to
            // 2. The result is added to both counts, and the rounding happens per role.
            const int extra =
                Math::FloorToInt(static_cast<float>(owned.GetNonMinorFactionCapitalShipCount()) * perShip);
            built += extra;
            builtAndQueued += extra;
        }
        builtModuleCount += built;
        builtAndQueuedModuleCount += builtAndQueued;
    }
    // Must come last, since the tiers are read off the finished counts.
    ComputeTiers(research.tierLabCounts);
}

void PlayerResearch::RefreshFieldInfos() {
    for (int field = 0; field < kFieldCount; ++field) {
        if (owner != nullptr) {
            fieldInfos[field].Compute(*owner, field);
        } else {
            // Without an owner there are no modules to count; the stored counts stay and just
            // their tiers are worked out.
            fieldInfos[field].ComputeTiers(tierLabCounts);
        }
    }
    // Tiers may have moved, so the summary flag is renewed here too. RecomputeModifiers is not
    // called: levels that depend on labs take effect when it next runs with checkTierLabs.
    RefreshCanUpgradeAnySubject();
}

void PlayerResearch::RefreshCanUpgradeAnySubject() {
    using Status = IResearchSubject::UpgradeStatus;
    canUpgradeAnySubject = false;
    for (const Entity* entity : researchSubjects) {
        const IResearchSubject* subject = SubjectPart(entity);
        if (subject == nullptr) continue;
        const Status::Enum status = subject->GetUpgradeStatus(false, false, UISimulationContext::UI);
        // A subject that lacks nothing but the money still counts as upgradable. One such subject
        // settles the answer, so the loop ends early.
        if (status == Status::CAN_BE_UPGRADED || status == Status::CannotAfford) {
            canUpgradeAnySubject = true;
            return;
        }
    }
}

int PlayerResearch::GetBuiltAndQueuedLabCount(int field) const {
    ZV_ASSERT_MSG(field >= 0 && field < kFieldCount, u"i < MAX_SIZE");
    // Reading a bad field gives 0, whereas GetFieldInfo has to return a reference and falls back
    // to field 0.
    if (field < 0 || field >= kFieldCount) return 0;
    return fieldInfos[field].builtAndQueuedModuleCount;
}

PlayerResearch::FieldInfo& PlayerResearch::GetFieldInfo(int field) {
    ZV_ASSERT_MSG(field >= 0 && field < kFieldCount, u"i < MAX_SIZE");
    return fieldInfos[field >= 0 && field < kFieldCount ? field : 0];
}

uint32_t PlayerResearch::GetCheckSum() const {
    uint32_t sum = 0;
    for (const FieldInfo& info : fieldInfos) {
        // Tiers can be -1, and the casts let them wrap as unsigned values instead of overflowing a
        // signed sum.
        sum += static_cast<uint32_t>(info.builtModuleCount) + static_cast<uint32_t>(info.builtAndQueuedModuleCount) +
               static_cast<uint32_t>(info.currentTier) + static_cast<uint32_t>(info.futureTier);
    }
    sum += CheckSum::FromEntityList(researchSubjects);
    for (const EntityList& queue : researchSubjectsQueuedForUpgrade) sum += CheckSum::FromEntityList(queue);
    // Both modifier sets are included, so their values are compared along with the levels they
    // come from. canUpgradeAnySubject is left out; it is derived in the UI context.
    sum += current.GetCheckSum();
    sum += queued.GetCheckSum();
    sum += CheckSum::Fletcher32(timeOfNextMutinance);
    sum += CheckSum::Fletcher32(timeOfNextPirateMercenaries);
    sum += static_cast<uint32_t>(numberOfCompletedResearchSubjects);
    return sum;
}

// Returns the first entry that can be upgraded right now, which need not be the front one. If A is
// blocked and B is ready, a queue of A, B gives B and A keeps its place. Null means nothing can
// start.
Entity* PlayerResearch::GetTopOfQueue(int field) const {
    if (field < 0 || field >= kFieldCount) return nullptr;
    for (Entity* entity : researchSubjectsQueuedForUpgrade[field]) {
        const IResearchSubject* subject = SubjectPart(entity);
        if (subject != nullptr && subject->GetUpgradeStatus(false, true, UISimulationContext::Simulation) ==
                                      IResearchSubject::UpgradeStatus::CAN_BE_UPGRADED) {
            return entity;
        }
    }
    return nullptr;
}

float PlayerResearch::FloatPerFleetSubjectLevel::Get(int level) const {
    if (level < 0 || level >= kFleetLevelCount) {
        ZV_ASSERT_MSG(false, u"level >= 0 && level < Size()");
        // Levels outside the table read as 0 after the report, so callers get a usable number
        // either way.
        return 0.0f;
    }
    return values[level];
}

// Adds up the highest values of one modifier over a subject and all its prerequisites: a subject
// worth 100 whose prerequisite is worth 50 gives 150.
float PlayerResearch::GetFleetSubjectValue(const Entity* subject, int modifierType) const {
    // Walk the prerequisite tree once per subject; a tree deeper than the player's subjects
    // cannot be walked without a repeat, so the walk is bounded by their number.
    std::vector<const Entity*> visited;
    std::vector<const Entity*> pending{subject};
    float total = 0.0f;
    bool first = true;
    // The extra one leaves room for the starting subject, which may not be in researchSubjects
    // itself.
    const size_t limit = static_cast<size_t>(researchSubjects.Size()) + 1;
    while (!pending.empty() && visited.size() < limit) {
        // This local hides the member named current, the modifier set, for the rest of the loop
        // body.
        const Entity* current = pending.back();
        pending.pop_back();
        // A prerequisite shared by two branches is added to the total once, and a cycle ends here
        // as well.
        if (current == nullptr || std::find(visited.begin(), visited.end(), current) != visited.end()) continue;
        visited.push_back(current);
        const IResearchSubject* part = SubjectPart(current);
        const IResearchSubjectDefinition* def = part != nullptr ? part->GetDefinition() : nullptr;
        if (def == nullptr) continue;
        const ResearchFloatModifierTable* table = nullptr;
        for (const ResearchFloatModifierTable& entry : def->floatModifierTables) {
            if (entry.modifierType == modifierType) {
                table = &entry;
                break;
            }
        }
        // If the starting subject lacks the modifier, the answer is 0 whatever its prerequisites
        // hold. Deeper subjects without it add nothing, but the walk goes on through them.
        if (first && table == nullptr) return 0.0f;
        first = false;
        if (table != nullptr) total += part->GetMaxFloatModifierValue(*table);
        for (const ResearchPrerequisite& entry : def->m_Prerequisites.entries) {
            if (Entity* prerequisite = FindResearchSubject(entry.Subject)) pending.push_back(prerequisite);
        }
    }
    return total;
}

void PlayerResearch::RebuildFleetLevelTables() {
    using F = ResearchFloatModifierType;
    struct Table {
        FloatPerFleetSubjectLevel* table;
        int levelType;
        int valueType;
    };
    // Each row pairs the modifier that gives the fleet level with the one that gives the value
    // stored there. The income loss goes by the ship slot level, as ship slots do.
    const Table tables[] = {{&capitalShipMaxSlotsPerLevel, F::CapitalShipMaxSlotLevel, F::CapitalShipMaxSlots},
                            {&shipMaxSlotsPerLevel, F::ShipMaxSlotLevel, F::ShipMaxSlots},
                            {&incomePercLostPerLevel, F::ShipMaxSlotLevel, F::IncomePercLost}};
    for (const Table& t : tables) {
        *t.table = FloatPerFleetSubjectLevel();
        for (Entity* entity : researchSubjects) {
            const IResearchSubject* subject = SubjectPart(entity);
            if (subject == nullptr || !subject->HasFloatModifier(t.levelType)) continue;
            // The level is itself a sum over the prerequisite tree, rounded down: three chained
            // subjects worth 1 each make the last one level 3.
            const int level = static_cast<int>(std::floor(GetFleetSubjectValue(entity, t.levelType)));
            if (level < 0 || level >= kFleetLevelCount) continue;
            t.table->values[level] = GetFleetSubjectValue(entity, t.valueType);
            // No subject stands for level 0, so its value comes from the level 1 subject: a value
            // entry with base 50 and 25 per level puts 50 into values[0].
            if (level == 1) {
                float base = 0.0f;
                for (const ResearchFloatModifierTable& entry : subject->GetDefinition()->floatModifierTables) {
                    if (entry.modifierType == t.valueType) base = entry.baseValue;
                }
                t.table->values[0] = base;
            }
        }
    }
}

void PlayerResearch::ReadContents(Archive& archive) {
    for (int field = 0; field < kFieldCount; ++field) {
        archive.ReadObject(ResearchField::ToString(field), fieldInfos[field]);
    }
    // The lists are cleared first so that loaded entries replace the present ones instead of
    // joining them.
    researchSubjects.Clear();
    ArchivableEntityPtrList<EntityList>(u"researchSubjectCount", &researchSubjects).ReadContents(archive);
    for (int field = 0; field < kFieldCount; ++field) {
        researchSubjectsQueuedForUpgrade[field].Clear();
        const FixedString<64> key = FieldQueueKey(field);
        ArchivableEntityPtrList<EntityList>(key.CStr(), &researchSubjectsQueuedForUpgrade[field]).ReadContents(archive);
    }
    // The player releases its subjects with itself and the research reads them as subjects:
    // once the references resolve, an entry naming an entity of another kind (which its own
    // owner releases) is reported and dropped.
    EntityList* lists[1 + kFieldCount] = {&researchSubjects};
    for (int field = 0; field < kFieldCount; ++field) lists[1 + field] = &researchSubjectsQueuedForUpgrade[field];
    for (EntityList* list : lists) {
        if (list->IsEmpty()) continue;
        // The step runs later, once references are resolved. It keeps a pointer to a list inside
        // this object, so the object must stay alive and in place until then.
        EntityArchive::AddResolvedStep([list] {
            for (EntityList::Iterator it = list->Begin(); it != list->End();) {
                // Null entries are kept, which is why the other methods test for null before using
                // a subject.
                if (*it == nullptr || (*it)->GetIResearchSubjectPtr() != nullptr) {
                    ++it;
                    continue;
                }
                ZV_ASSERT_MSG(false, u"researchSubject->GetIResearchSubjectPtr() != NULL");
                // Erase returns the entry after the removed one, so the iterator is not advanced
                // here; doing so would skip an entry.
                it = list->Erase(it);
            }
        });
    }
    archive.ReadFloat(u"timeOfNextMutinance", timeOfNextMutinance);
    archive.ReadFloat(u"timeOfNextPirateMercenaries", timeOfNextPirateMercenaries);
    archive.ReadInt(u"numberOfCompletedResearchSubjects", numberOfCompletedResearchSubjects);
}

void PlayerResearch::WriteContents(Archive& archive) {
    // Keys here must match those in ReadContents. Neither modifier set is written, as
    // RecomputeModifiers derives both from the subjects.
    for (int field = 0; field < kFieldCount; ++field) {
        archive.WriteObject(ResearchField::ToString(field), fieldInfos[field]);
    }
    const EntityList* subjects = &researchSubjects;
    ArchivableEntityPtrList<EntityList>(u"researchSubjectCount", subjects).WriteContents(archive);
    for (int field = 0; field < kFieldCount; ++field) {
        const FixedString<64> key = FieldQueueKey(field);
        const EntityList* queue = &researchSubjectsQueuedForUpgrade[field];
        ArchivableEntityPtrList<EntityList>(key.CStr(), queue).WriteContents(archive);
    }
    archive.WriteFloat(u"timeOfNextMutinance", timeOfNextMutinance);
    archive.WriteFloat(u"timeOfNextPirateMercenaries", timeOfNextPirateMercenaries);
    archive.WriteInt(u"numberOfCompletedResearchSubjects", numberOfCompletedResearchSubjects);
}

}  // namespace Zorv
