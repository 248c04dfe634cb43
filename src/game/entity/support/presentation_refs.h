// The one-line references that ship and unit definitions hold: sounds, brushes, particle
// simulations and explosion groups, each defined by its own subsystem. Gathered here so the
// definition sections include one header.
#pragma once

#include "engine/sound/sound_id.h"
#include "engine/window/brush_ref.h"
#include "game/render/effect/explosion_effect_def_group_ref.h"
#include "game/render/particle/particle_simulation_definition_ref.h"
