// The user-interface part of an entity: its selection and band-box state, as the selection
// update keeps it once per frame and the heads-up display, the main view and the pips read
// it. All zero or false at construction.
#pragma once

#include "game/galaxy/galaxy.h"

namespace Zorv {

class Brush;
class Entity;

class IUserInterface {
public:
    IUserInterface() = default;
    virtual ~IUserInterface() = default;
    IUserInterface(const IUserInterface&) = delete;
    IUserInterface& operator=(const IUserInterface&) = delete;

    // Working flags of the selection update.
    bool m_IsSelectedThisUpdate = false;
    bool m_IsBandBoxedThisUpdate = false;
    // Real-time seconds: when the entity last became selected or deselected, and when it was
    // last selected or given an order.
    float m_SelectionChangeTime = 0.0f;
    float m_SelectedTime = 0.0f;
    bool m_IsSelected = false;
    bool m_IsBandBoxed = false;

    // How strongly the highlight shows, fading over 3 seconds after the entity was selected
    // or ordered: 1 at once, 0 after 3 seconds; the selection time counts only while the
    // entity is still selected. `now` is the real time in seconds.
    float GetHighlightFade(float now) const;
    // The same at the time system's current real time.
    float GetHighlightFade() const;

    // How close the camera may come to the entity (entity types give theirs; 0 is no limit).
    virtual float GetMinZoomDistance() const { return 0.0f; }
    // Whether a band box may take the entity: not when it is dead.
    virtual bool CanBeBandBoxed(const Entity* entity) const { return IsLiving(entity); }
    // Whether the selection may take it: the same test (fighters and squads always).
    virtual bool CanBeSelected(const Entity* entity) const { return IsLiving(entity); }
    // Whether picking under the cursor may take it: the same test.
    virtual bool CanBePicked(const Entity* entity) const { return IsLiving(entity); }
    // The entity's picture brush (entity types give their definition's picture).
    virtual const Brush* GetPicture() const { return nullptr; }

    // True when the entity has no damage part or is not dead.
    static bool IsLiving(const Entity* entity);

    // The selection's refresh of the flags once per frame: newly selected entities get their
    // selection and attention times, band-boxed ones their flag, and every other entity with
    // the part loses what it no longer has. `now` is the real time in seconds.
    // The lists may be any lists of entities (the selection's, a band box's, the galaxy's).
    template <class SelectedList, class BandBoxedList, class AllList>
    static void RefreshSelectionFlags(const SelectedList& selected, const BandBoxedList& bandBoxed,
                                      const AllList& allWithUserInterface, float now);
};

template <class SelectedList, class BandBoxedList, class AllList>
void IUserInterface::RefreshSelectionFlags(const SelectedList& selected, const BandBoxedList& bandBoxed,
                                           const AllList& allWithUserInterface, float now) {
    for (auto* entity : selected) {
        IUserInterface* ui = entity != nullptr ? entity->GetIUserInterfacePtr() : nullptr;
        if (ui == nullptr) continue;
        if (!ui->m_IsSelected) {
            ui->m_SelectionChangeTime = now;
            ui->m_IsSelected = true;
            ui->m_SelectedTime = now;
        }
        ui->m_IsSelectedThisUpdate = true;
    }
    for (auto* entity : bandBoxed) {
        IUserInterface* ui = entity != nullptr ? entity->GetIUserInterfacePtr() : nullptr;
        if (ui == nullptr) continue;
        ui->m_IsBandBoxed = true;
        ui->m_IsBandBoxedThisUpdate = true;
    }
    for (auto* entity : allWithUserInterface) {
        IUserInterface* ui = entity != nullptr ? entity->GetIUserInterfacePtr() : nullptr;
        if (ui == nullptr) continue;
        if (!ui->m_IsSelectedThisUpdate && ui->m_IsSelected) {
            ui->m_IsSelected = false;
            ui->m_SelectionChangeTime = now;
        }
        if (!ui->m_IsBandBoxedThisUpdate) ui->m_IsBandBoxed = false;
    }
    for (auto* entity : selected) {
        if (IUserInterface* ui = entity != nullptr ? entity->GetIUserInterfacePtr() : nullptr) {
            ui->m_IsSelectedThisUpdate = false;
        }
    }
    for (auto* entity : bandBoxed) {
        if (IUserInterface* ui = entity != nullptr ? entity->GetIUserInterfacePtr() : nullptr) {
            ui->m_IsBandBoxedThisUpdate = false;
        }
    }
}

}  // namespace Zorv
