// The shield part of an entity: the shield mesh that shield impacts are drawn on, and whether
// its definition shows the shield at all ("renderShield").
#pragma once

namespace Zorv {

class IShieldDefinition;
class Mesh;

class IShield {
public:
    // A part whose mesh the owner sets itself.
    IShield() = default;
    // Obtains the definition's shield mesh from the mesh system (none for an empty name).
    explicit IShield(const IShieldDefinition* definition);
    // Gives back the mesh obtained from the definition; a name that found no mesh gives
    // nothing back.
    virtual ~IShield();
    IShield(const IShield&) = delete;
    IShield& operator=(const IShield&) = delete;

    Mesh* GetShieldMesh() const { return shieldMesh; }
    bool IsShieldRendered() const { return renderShield; }

    Mesh* shieldMesh = nullptr;
    bool renderShield = false;

private:
    const IShieldDefinition* m_definition = nullptr;
    bool m_ownsMesh = false;
};

}  // namespace Zorv
