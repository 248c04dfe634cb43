/*
 * Reports failed device calls with their expression, call text and result name. The first failure
 * since the last reset goes to AssertFailed and later ones go to the log.
 */
#include "engine/directx/directx_assert.h"

namespace Zorv {

namespace {
bool g_IsFirstFailureRaised = false;
}

void DirectXAssert(bool succeeded, const Char* expression, const Char* callText, Direct3D::HRESULT result,
                   const Char* file, int line) {
    if (succeeded) return;
    FixedString<1024> text;
    text.Format(u"DirectXAssert: [%s]\nContext: %s\nHR: (%s)-%s", expression, callText,
                Direct3D::GetResultName(result), Direct3D::GetResultDescription(result));
    if (!g_IsFirstFailureRaised) {
        // Set before AssertFailed, so a device call that fails while the assertion is being
        // handled is logged instead of raising another.
        g_IsFirstFailureRaised = true;
        AssertFailed(file, line, text.CStr());
    } else {
        // The text is data here, never a format.
        Log(file, line, u"%s", text.CStr());
    }
}

Direct3D::HRESULT DirectXVerify(Direct3D::HRESULT result, const Char* callText, const Char* file, int line) {
    // The result is returned unchanged, so callers can still branch on it.
    DirectXAssert(!Direct3D::Failed(result), u"!FAILED(dxVerifyHR)", callText, result, file, line);
    return result;
}

bool HasDirectXFailureBeenRaised() { return g_IsFirstFailureRaised; }
void ResetDirectXFailureRaised() { g_IsFirstFailureRaised = false; }

}  // namespace Zorv
