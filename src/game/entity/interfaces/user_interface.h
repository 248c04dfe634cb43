// The user-interface part of an entity: its selection and band-box state, as the selection
// update keeps it once per frame and the heads-up display, the main view and the pips read
// it. All zero or false at construction.
#pragma once

namespace Zorv {

class IUserInterface {
public:
    IUserInterface() = default;
    virtual ~IUserInterface() = default;
    IUserInterface(const IUserInterface&) = delete;
    IUserInterface& operator=(const IUserInterface&) = delete;

    // Working flags of the selection update.
    bool selectedThisFrame = false;
    bool bandBoxedThisFrame = false;
    // Real-time seconds: when the entity last became selected or deselected, and when it was
    // last selected or given an order.
    float selectionChangeTime = 0.0f;
    float attentionTime = 0.0f;
    bool isSelected = false;
    bool isBandBoxed = false;

    // How strongly the highlight shows, fading over 3 seconds after the entity was selected
    // or ordered: 1 at once, 0 after 3 seconds; the selection time counts only while the
    // entity is still selected. `now` is the real time in seconds.
    float GetHighlightFade(float now) const;
    // The same at the time system's current real time.
    float GetHighlightFade() const;
};

}  // namespace Zorv
