// The planet-bonus part of a bonus entity: the artifact level at which the bonus is found and
// its definition's modifiers (the bonus entity class holds both).
#pragma once

namespace Zorv {

class IPlanetBonusDefinition;

class IPlanetBonus {
public:
    explicit IPlanetBonus(const IPlanetBonusDefinition* definition_ = nullptr) : definition(definition_) {}
    virtual ~IPlanetBonus() = default;
    const IPlanetBonusDefinition* GetDefinition() const { return definition; }

    int upgradeLevelNeeded = 0;

private:
    const IPlanetBonusDefinition* definition;
};

}  // namespace Zorv
