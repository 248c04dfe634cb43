// The one place that builds the program's global objects, in a fixed order, and destroys
// them in the reverse order at exit.
#pragma once

namespace Zorv {

void StartUpGlobals();
void ShutDownGlobals();

}  // namespace Zorv
