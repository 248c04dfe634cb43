// The shield part of an entity as the shield impact effect draws it: its shield mesh and
// whether its definition shows the shield at all ("renderShield").
#pragma once

namespace Zorv {

class Mesh;

class IShield {
public:
    virtual ~IShield() = default;

    Mesh* GetShieldMesh() const { return shieldMesh; }
    bool IsShieldRendered() const { return renderShield; }

    Mesh* shieldMesh = nullptr;
    bool renderShield = false;
};

}  // namespace Zorv
