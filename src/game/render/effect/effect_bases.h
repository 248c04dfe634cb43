// The small bases the pooled effect kinds are put together from: a start delay with its
// started and finished flags, membership of a parent effect, and the holding of up to four
// child effects. A child waits while its parent lives: the effect lists neither count its
// delay down nor start it until the parent's destruction lets it go.
#pragma once

#include "engine/datastructures/fixed_vector.h"

namespace Zorv {

class EffectParent;
class ReferenceToEffect;

class EffectWithStartDelay {
public:
    // The largest float: a pooled effect is due only once its creator has set its delay.
    static constexpr float kNotYetDue = 3.4028235e38f;

    EffectWithStartDelay() = default;
    EffectWithStartDelay(const EffectWithStartDelay&) = delete;
    EffectWithStartDelay& operator=(const EffectWithStartDelay&) = delete;
    virtual ~EffectWithStartDelay() = default;

    // The kind's start, called once by its list when the delay has run out.
    virtual void Start() = 0;

    // The caller's delay, which must not be negative (reported; a negative one is used as 0).
    void SetStartDelay(float startDelay);
    // Seconds since the effect became due (0 before).
    float GetAge() const { return startDelay < 0.0f ? -startDelay : 0.0f; }

    float startDelay = kNotYetDue;
    bool started = false;
    bool finished = false;
};

class EffectChild {
public:
    EffectChild() = default;
    EffectChild(const EffectChild&) = delete;
    EffectChild& operator=(const EffectChild&) = delete;
    // Leaves the parent, keeping the order of its other children.
    virtual ~EffectChild();

    // A child gets a parent only while it has none; null is always allowed.
    void SetParent(EffectParent* parent);
    EffectParent* GetParent() const { return m_pParent; }

    EffectParent* m_pParent = nullptr;
};

class EffectParent {
public:
    static constexpr int kMaxChildren = 4;

    EffectParent() = default;
    EffectParent(const EffectParent&) = delete;
    EffectParent& operator=(const EffectParent&) = delete;
    // Lets every child go: each is on its own from then on.
    virtual ~EffectParent();

    // Appends the child and makes this its parent; a child already held, or a fifth, is
    // reported and not stored.
    void AddChild(EffectChild* child);
    int GetNumChildren() const { return m_Children.Size(); }
    EffectChild* GetChild(int index) const { return m_Children[index]; }

private:
    friend class EffectChild;
    FixedVector<EffectChild*, kMaxChildren> m_Children;
};

// Tells the holder of a back-reference when the effect goes away.
class EffectWithReference {
public:
    EffectWithReference() = default;
    EffectWithReference(const EffectWithReference&) = delete;
    EffectWithReference& operator=(const EffectWithReference&) = delete;
    // Tells the holder, then forgets it.
    virtual ~EffectWithReference();

    // Null is ignored; a second holder is reported and not stored.
    void SetReference(ReferenceToEffect* holder);
    // Forgets the holder without telling it (a holder that goes first clears its effects'
    // references, so no effect tells a holder that no longer exists).
    void ClearReference() { reference = nullptr; }
    ReferenceToEffect* GetReference() const { return reference; }

    ReferenceToEffect* reference = nullptr;
};

}  // namespace Zorv
