// The empire-window node entity: a row of the empire window that stands for a group of
// entities, with four pip clouds of its own like a star or a fleet. The galaxy's hyperspace
// node is one, whose clouds collect the ships in hyperspace.
#pragma once

#include "game/entity/entity.h"
#include "game/entity/interfaces/archive.h"
#include "game/entity/interfaces/empire_window.h"
#include "game/entity/interfaces/pip_cloud.h"

namespace Zorv {

class EmpireWindowNodeDef;

class EmpireWindowNode : public Entity,
                         public IArchive,
                         public IEmpireWindow,
                         public IEmpireWindowNode,
                         public IPipCloudContainer {
public:
    explicit EmpireWindowNode(const EmpireWindowNodeDef* def);
    ~EmpireWindowNode() override = default;

    ZV_ENTITY_PART(Archive, IArchive)
    ZV_ENTITY_PART(EmpireWindow, IEmpireWindow)
    ZV_ENTITY_PART(EmpireWindowNode, IEmpireWindowNode)
    ZV_ENTITY_PART(PipCloudContainer, IPipCloudContainer)

    PipCloudContainer& GetPipCloudContainer() override { return pipCloudContainer; }

    // The hyperspace node: its definition's icon in white with exactly the given alpha. A
    // group node: the planet icon of its first entity's owner in the colour that gives.
    void GetIconAndColor(Brush*& outBrush, Color& outColour, float alpha) const;
    Color GetIconColor(float alpha) const override;
    Brush* GetIcon() const override;

    // "isHyperspaceNode", then the nested "pipCloudContainer"; the node saves no row state.
    void Read(Archive& archive) override;
    void Write(Archive& archive) override;
    void ReadContents(Archive& archive) override { Read(archive); }
    void WriteContents(Archive& archive) override { Write(archive); }

private:
    const EmpireWindowNodeDef* m_pNodeDef;
    PipCloudContainer pipCloudContainer;
};

}  // namespace Zorv
