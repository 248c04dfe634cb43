// The mesh part of an entity: the mesh it is drawn with (null when it has none).
#pragma once

namespace Zorv {

class Mesh;

class IMesh {
public:
    virtual ~IMesh() = default;

    Mesh* GetMesh() const { return m_pMesh; }
    void SetMesh(Mesh* mesh) { m_pMesh = mesh; }

private:
    Mesh* m_pMesh = nullptr;
};

}  // namespace Zorv
