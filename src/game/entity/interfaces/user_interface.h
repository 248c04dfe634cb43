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
};

}  // namespace Zorv
