/*
 * Chooses the icon and colour of an empire window node and saves its state. One method makes the
 * choice and the two single-value getters call it, so icon and colour follow the same rule.
 */
#include "game/entity/types/empire_window_node.h"

#include "engine/archive/archive.h"
#include "engine/debug/assert.h"
#include "game/entity/types/empire_window_node_def.h"
#include "game/player/entity_owner_icon.h"

namespace Zorv {

namespace {

constexpr int kWhite = 135;

}  // namespace

EmpireWindowNode::EmpireWindowNode(const EmpireWindowNodeDef* def)
    : Entity(def), IEmpireWindow(this), m_pNodeDef(def) {}

void EmpireWindowNode::GetIconAndColor(Brush*& outBrush, Color& outColour, float alpha) const {
    // A hyperspace node has its own icon from the definition, in white with the caller's alpha;
    // other nodes borrow the owner icon of their first entity.
    if (isHyperspaceNode) {
        ZV_ASSERT_MSG(pipCloudContainer.IsSetup(), u"pipCloudContainer.IsSetup()");
        outBrush = m_pNodeDef != nullptr ? const_cast<BrushRef&>(m_pNodeDef->hyperspaceNodeIcon).GetBrush() : nullptr;
        Color white;
        white.SetNamedColor(kWhite);
        white.a = alpha;
        outColour = white;
        return;
    }
    ZV_ASSERT_MSG(m_entities.Size() > 0, u"GetIEmpireWindowNodePtr()->m_entities.Size() > 0");
    // With no entities both outputs stay as the caller set them, which is why the getters below
    // preset null and a fully transparent colour.
    if (m_entities.Size() == 0) return;
    GetEntityOwnerIcon(outBrush, outColour, *m_entities.begin(), OwnerIconType::PlanetIcon, alpha);
}

Color EmpireWindowNode::GetIconColor(float alpha) const {
    Brush* brush = nullptr;
    Color colour{0.0f, 0.0f, 0.0f, 0.0f};
    GetIconAndColor(brush, colour, alpha);
    return colour;
}

Brush* EmpireWindowNode::GetIcon() const {
    Brush* brush = nullptr;
    Color colour{0.0f, 0.0f, 0.0f, 0.0f};
    GetIconAndColor(brush, colour, 1.0f);
    return brush;
}

void EmpireWindowNode::Read(Archive& archive) {
    archive.ReadBool(u"isHyperspaceNode", isHyperspaceNode);
    archive.ReadObject(u"pipCloudContainer", pipCloudContainer);
}

void EmpireWindowNode::Write(Archive& archive) {
    archive.WriteBool(u"isHyperspaceNode", isHyperspaceNode);
    archive.WriteObject(u"pipCloudContainer", pipCloudContainer);
}

}  // namespace Zorv
