/*
 * Keeps the links between effects, their parents and their holders consistent from both ends, so
 * that either side may be destroyed first. A dying child takes itself out of its parent's list,
 * and a dying parent clears the pointer in each child, which is what the effect lists test before
 * they count a delay down. A dying effect notifies its holder once.
 */
#include "game/render/effect/effect_bases.h"

#include "engine/debug/assert.h"
#include "game/entity/support/reference_to_effect.h"

namespace Zorv {

void EffectWithStartDelay::SetStartDelay(float delay) {
    ZV_ASSERT_MSG(delay >= 0.0f, u"startDelay >= 0.f");
    // The comparison is also false for NaN, which therefore becomes 0 too.
    startDelay = delay >= 0.0f ? delay : 0.0f;
}

EffectChild::~EffectChild() {
    if (m_pParent != nullptr) {
        EffectChild** found = m_pParent->m_Children.Begin();
        while (found != m_pParent->m_Children.End() && *found != this) ++found;
        ZV_ASSERT_MSG(found != m_pParent->m_Children.End(), u"iFind != m_Children.End()");
        // Saved because the member is cleared before the erase, which still needs the parent.
        EffectParent* parent = m_pParent;
        m_pParent = nullptr;
        if (found != parent->m_Children.End()) parent->m_Children.Erase(found);
    }
    ZV_ASSERT_MSG(m_pParent == nullptr, u"m_pParent == NULL");
}

// Sets the child's side only. Attach through AddChild, which fills in both sides; the child's
// destructor expects to find itself in the parent's list.
void EffectChild::SetParent(EffectParent* parent) {
    ZV_ASSERT_MSG(parent == nullptr || m_pParent == nullptr, u"pParent == NULL || m_pParent == NULL");
    if (parent != nullptr && m_pParent != nullptr) return;
    m_pParent = parent;
}

EffectParent::~EffectParent() {
    while (!m_Children.IsEmpty()) {
        // Children are detached, not deleted.
        m_Children[0]->m_pParent = nullptr;
        m_Children.Erase(m_Children.Begin());
    }
}

void EffectParent::AddChild(EffectChild* child) {
    const bool held = m_Children.Contains(child);
    ZV_ASSERT_MSG(!held,
                  u"Algorithm::Find( m_Children.ConstBegin(), m_Children.ConstEnd(), pChild ) == m_Children.ConstEnd()");
    ZV_ASSERT_MSG(!m_Children.IsFull(), u"m_CurrentSize < MAX_SIZE");
    if (held || m_Children.IsFull() || child == nullptr) return;
    // A child that has another parent keeps it (reported by SetParent) and is not held here.
    if (child->m_pParent != nullptr) {
        child->SetParent(this);
        return;
    }
    m_Children.Add(child);
    child->SetParent(this);
}

EffectWithReference::~EffectWithReference() {
    if (reference == nullptr) return;
    ReferenceToEffect* holder = reference;
    // Cleared before the call, so a holder that looks back finds no link. The derived parts of the
    // effect are already destroyed here, so the holder must not use them.
    reference = nullptr;
    holder->OnEffectDestroyed(this);
}

void EffectWithReference::SetReference(ReferenceToEffect* holder) {
    if (holder == nullptr) return;
    ZV_ASSERT_MSG(reference == nullptr, u"this->reference == NULL");
    if (reference != nullptr) return;
    reference = holder;
}

}  // namespace Zorv
