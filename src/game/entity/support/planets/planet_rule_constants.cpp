/*
 * Keeps one borrowed pointer to the installed rule constants, looked up on each call, and serves a
 * default-built set while it is null.
 */
#include "game/entity/support/planets/planet_rule_constants.h"

namespace Zorv {
namespace {

const PlanetRuleConstants* g_Installed = nullptr;

}  // namespace

void SetPlanetRuleConstants(const PlanetRuleConstants* constants) { g_Installed = constants; }

const PlanetRuleConstants& GetPlanetRuleConstants() {
    static const PlanetRuleConstants defaults;
    return g_Installed != nullptr ? *g_Installed : defaults;
}

}  // namespace Zorv
