#include "game/entity/interfaces/motion/child.h"

#include "engine/debug/assert.h"
#include "game/entity/entity.h"

namespace Zorv {

bool IChild::IsOfParentKind(const Entity* entity, int kind) {
    if (entity == nullptr) return false;
    switch (kind) {
        case ParentKind::Star: return entity->GetIStarPtr() != nullptr;
        case ParentKind::Planet: return entity->GetIPlanetPtr() != nullptr;
        case ParentKind::OrbitBody: return entity->GetIOrbitBodyPtr() != nullptr;
        default: ZV_ASSERT_MSG(false, u"false"); return false;
    }
}

Entity* IChild::GetParentOfKind(int kind, bool includeSelf) const {
    if (includeSelf && IsOfParentKind(m_pThisEntity, kind)) return m_pThisEntity;
    // The chain is bounded so that a parent loop in a damaged state cannot hang the search.
    Entity* current = m_pParent;
    for (int depth = 0; current != nullptr && depth < 64; ++depth) {
        if (IsOfParentKind(current, kind)) return current;
        const IChild* child = current->GetIChildPtr();
        current = child != nullptr ? child->m_pParent : nullptr;
    }
    return nullptr;
}

}  // namespace Zorv
