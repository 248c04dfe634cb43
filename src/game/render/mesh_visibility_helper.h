// Whether the camera is close to an entity, with a band of 10 units either side of the
// threshold so that the answer does not flicker while the camera sits near it.
#pragma once

namespace Zorv {

class MeshVisibilityHelper {
public:
    static constexpr int kNumCameras = 1;

    struct CachedInfo {
        float ratio = 0.0f;
        bool isMeshShown = false;
    };

    // With a threshold above 0: the ratio becomes distance / threshold, and the close flag is
    // set below threshold - 10 and cleared above threshold + 10. Returns the close flag.
    bool UpdateIsMeshShown(int camera, float distance, float threshold) {
        CachedInfo& info = Info(camera);
        if (threshold > 0.0f) {
            info.ratio = distance / threshold;
            if (distance < threshold - 10.0f) info.isMeshShown = true;
            if (distance > threshold + 10.0f) info.isMeshShown = false;
        }
        return info.isMeshShown;
    }
    const CachedInfo& GetInfo(int camera) const { return const_cast<MeshVisibilityHelper*>(this)->Info(camera); }

private:
    // A camera outside the table uses record 0.
    CachedInfo& Info(int camera) { return m_Info[camera >= 0 && camera < kNumCameras ? camera : 0]; }
    CachedInfo m_Info[kNumCameras];
};

}  // namespace Zorv
