// The three icons of an entity on the heads-up display, in the empire window and in info
// cards. By default they are the brushes named by the entity definition's HUD section;
// entity types whose icons depend on their state replace the operations.
#pragma once

namespace Zorv {

class Brush;
class IHUDDefinition;

class IHUD {
public:
    // The definition section is not owned; null for types that replace the icon operations.
    explicit IHUD(const IHUDDefinition* definition) : m_pHUDDefinition(definition) {}
    virtual ~IHUD() = default;
    IHUD(const IHUD&) = delete;
    IHUD& operator=(const IHUD&) = delete;

    // The brushes of the definition's "hudIcon", "smallHudIcon" and "infoCardIcon"; null
    // without a definition section or for a name no brush set holds.
    virtual Brush* GetHudIcon() const;
    virtual Brush* GetSmallHudIcon() const;
    virtual Brush* GetInfoCardIcon() const;

    const IHUDDefinition* GetHUDDefinition() const { return m_pHUDDefinition; }

private:
    const IHUDDefinition* m_pHUDDefinition;
};

}  // namespace Zorv
