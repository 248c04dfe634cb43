/*
 * Runs one step at a time over lists of different effect types: ForEachList passes a generic
 * visitor through them, so updating, drawing, releasing and the statistics share one order and one
 * table of text formats. Creation does not use the visitor; CreateAttachedEffect checks the target
 * entity and then picks one of the seven attached lists by type. Pooling, start delays and counts
 * are left to the lists themselves.
 */
#include "game/render/effect/effect_system.h"

#include "engine/debug/debug_text.h"
#include "game/entity/entity.h"
#include "game/galaxy/galaxy.h"

namespace Zorv {

EffectSystem* g_EffectSystem = nullptr;

EffectSystem::EffectSystem() = default;

// The lists in their fixed order: update, render, release, clearing and statistics.
template <class Each>
void EffectSystem::ForEachList(Each&& each) {
    // A list has to be named here to be updated, drawn, released and counted. The five
    // placeholders must match the arguments RenderStats passes: count, high-water count, deleted
    // count, memory and memory in megabytes.
    each(m_LinearPaths, u"# LinearPaths: %d Max: %d Deleted: %d Mem: %u %u(mb)");
    each(m_Beams, u"# Beams: %d Max: %d Deleted: %d Mem: %u %u(mb)");
    each(m_AttachedWeaponsFire, u"# Attached_WeaponsFire: %d Max: %d Deleted: %d Mem: %u %u(mb)");
    each(m_AttachedWeaponsHit, u"# Attached_WeaponsHit: %d Max: %d Deleted: %d Mem: %u %u(mb)");
    each(m_AttachedWeaponsCritical, u"# Attached_WeaponsCritical: %d Max: %d Deleted: %d Mem: %u %u(mb)");
    each(m_AttachedPersistentDamage, u"# Attached_PersistentDamage: %d Max: %d Deleted: %d Mem: %u %u(mb)");
    each(m_AttachedBuff, u"# Attached_Buff: %d Max: %d Deleted: %d Mem: %u %u(mb)");
    each(m_AttachedExhaust, u"# Attached_Exhaust: %d Max: %d Deleted: %d Mem: %u %u(mb)");
    each(m_AttachedExplosion, u"# Attached_Explosion: %d Max: %d Deleted: %d Mem: %u %u(mb)");
    each(m_Shields, u"# Shields: %d Max: %d Deleted: %d Mem: %u %u(mb)");
    each(m_Missiles, u"# Missiles: %d Max: %d Deleted: %d Mem: %u %u(mb)");
    each(m_Trails, u"# Trails: %d Max: %d Deleted: %d Mem: %u %u(mb)");
}

template <class Each>
void EffectSystem::ForEachList(Each&& each) const {
    // Casting const away lets both overloads share the one table. The visitor then receives
    // mutable lists even from a const caller, so visitors used this way must only read, as the one
    // in RenderStats does.
    const_cast<EffectSystem*>(this)->ForEachList(each);
}

void EffectSystem::Update(float elapsedGameSeconds) {
    ForEachList([&](auto& list, const Char*) { list.Update(elapsedGameSeconds); });
}

void EffectSystem::Render() {
    ForEachList([](auto& list, const Char*) { list.Render(); });
}

AttachedEffect* EffectSystem::CreateAttachedEffect(int type, EffectParent* parent, const AttachedEffectParams& params,
                                                   float startDelay) {
    Entity* target = params.targetEntity;
    Galaxy* galaxy = target != nullptr ? target->GetGalaxy() : nullptr;
    // The null test covers a missing target as well as one in no galaxy, and comes first because
    // the release query is made on the galaxy.
    if (galaxy == nullptr || galaxy->IsEntityReleased(target)) return nullptr;
    switch (type) {
        case AttachedEffectType::WeaponsFire:
            return m_AttachedWeaponsFire.CreateEffect(parent, params, startDelay);
        case AttachedEffectType::WeaponsHit:
            return m_AttachedWeaponsHit.CreateEffect(parent, params, startDelay);
        case AttachedEffectType::WeaponsCritical:
            return m_AttachedWeaponsCritical.CreateEffect(parent, params, startDelay);
        case AttachedEffectType::PersistentDamage:
            return m_AttachedPersistentDamage.CreateEffect(parent, params, startDelay);
        case AttachedEffectType::Buff:
            return m_AttachedBuff.CreateEffect(parent, params, startDelay);
        case AttachedEffectType::Exhaust:
            return m_AttachedExhaust.CreateEffect(parent, params, startDelay);
        case AttachedEffectType::Explosion:
            return m_AttachedExplosion.CreateEffect(parent, params, startDelay);
        // Since type is a plain int, Invalid (-1) and Count (7) arrive here too, like any value
        // outside 0 to 6.
        default:
            ZV_ASSERT_MSG(false, u"false");
            return nullptr;
    }
}

void EffectSystem::ReleaseEntityEffects(const Entity* entity, int reason) {
    // For any other reason the entity's effects stay in their lists untouched.
    if (reason != 1) return;
    ForEachList([&](auto& list, const Char*) { list.ReleaseEffectsOf(entity); });
}

void EffectSystem::ReleaseAllEffects() {
    ForEachList([](auto& list, const Char*) { list.ReleaseAll(); });
}

void EffectSystem::RenderStats(DebugTextRender::StringInfoVector& lines) const {
    ForEachList([&](auto& list, const Char* format) {
        // Read once so that both memory columns describe the same moment. The shift by 20 divides
        // by 1048576 and drops the remainder: 3500000 is shown as 3, and anything below 1048576 as
        // 0.
        const uint32_t memory = list.GetMemory();
        AddTextLine(lines, format, list.GetCount(), list.GetHighWaterCount(), list.GetDeletedCount(), memory,
                    memory >> 20);
    });
}

void EffectSystem::RenderStats() const {
    DebugTextRender::StringInfoVector lines;
    RenderStats(lines);
    DebugTextRender::Render(lines, DebugTextRender::TopLeft, 300, 10, 0, true, u':');
}

}  // namespace Zorv
