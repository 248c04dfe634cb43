#include "engine/render/billboard.h"

#include "engine/debug/assert.h"

namespace Zorv {

Billboard::AnchorOffsets Billboard::GetAnchorOffsets(int alignment) {
    static const AnchorOffsets kOffsets[AlignmentCount] = {
        {-0.5f, 0.5f, 0.5f, -0.5f},  // centre
        {0.0f, 0.5f, 1.0f, -0.5f},   // left
        {-1.0f, 0.5f, 0.0f, -0.5f},  // right
        {0.0f, 0.0f, 1.0f, -1.0f},   // top-left
        {-0.5f, 0.0f, 0.5f, -1.0f},  // top
        {-1.0f, 0.0f, 0.0f, -1.0f},  // top-right
        {-1.0f, 1.0f, 0.0f, 0.0f},   // bottom-right
        {-0.5f, 1.0f, 0.5f, 0.0f},   // bottom
        {0.0f, 1.0f, 1.0f, 0.0f},    // bottom-left
    };
    if (alignment >= 0 && alignment < AlignmentCount) return kOffsets[alignment];
    ZV_ASSERT_MSG(false, u"false");
    return AnchorOffsets();
}

}  // namespace Zorv
