// The one place that builds the program's global objects, in a fixed order, and destroys
// them in the reverse order at exit.
#pragma once

namespace Zorv {

// Every global object, as the game and the tests have them.
void StartUpGlobals();
// Only the global objects a conversion reads (the engine's services and the entity-type
// table), in the same order; the game object and what the running game adds stay null.
void StartUpConversionGlobals();
// Destroys what either start-up built, in the reverse order.
void ShutDownGlobals();

}  // namespace Zorv
