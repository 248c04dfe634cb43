// Registers the creator of every command class that exists (called once by the start-up table).
#pragma once

namespace Zorv {

void RegisterAllCommandClasses();

}  // namespace Zorv
