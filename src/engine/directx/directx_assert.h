// The check of every device call: a failed call never stops the engine. The first failure of
// a run is raised as an assertion, every later one only logged.
#pragma once

#include "engine/debug/assert.h"
#include "engine/platform/direct3d.h"

namespace Zorv {

void DirectXAssert(bool succeeded, const Char* expression, const Char* callText, Direct3D::HRESULT result,
                   const Char* file, int line);
// Checks a call's result and hands it back.
Direct3D::HRESULT DirectXVerify(Direct3D::HRESULT result, const Char* callText, const Char* file, int line);
// Whether a failure was raised in this run, and the reset of that (for tests).
bool HasDirectXFailureBeenRaised();
void ResetDirectXFailureRaised();

}  // namespace Zorv

// The call's own text is what the report shows, as "d3dDevice->ShowCursor(showCursor)".
#define ZV_DX_VERIFY(call) ::Zorv::DirectXVerify((call), ZV_WIDEN(#call), ZV_WIDEN(__FILE__), __LINE__)
