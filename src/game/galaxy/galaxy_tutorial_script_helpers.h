// The small helpers the tutorial scripts are written with: Add appends one state, built from
// its arguments, to the tutorial; Def names an entity definition.
#pragma once

#include <memory>
#include <utility>

#include "engine/string/string_library.h"
#include "game/entity/entity_def.h"
#include "game/galaxy/galaxy_tutorial.h"

namespace Zorv::TutorialScript {

template <class State, class... Args>
void Add(GalaxyTutorial& tutorial, Args&&... args) {
    tutorial.AddState(std::make_unique<State>(std::forward<Args>(args)...));
}

inline EntityDefName Def(const Char* name) { return EntityDefName(name); }

}  // namespace Zorv::TutorialScript
