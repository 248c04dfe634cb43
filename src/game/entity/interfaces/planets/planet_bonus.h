// The planet-bonus part of a bonus entity: the artifact level at which the bonus counts for
// its planet, rolled once from the bonus's level range, and its definition's modifiers.
#pragma once

namespace Zorv {

class IPlanetBonusDefinition;
class RandomStream;

class IPlanetBonus {
public:
    explicit IPlanetBonus(const IPlanetBonusDefinition* definition_ = nullptr) : definition(definition_) {}
    virtual ~IPlanetBonus() = default;
    const IPlanetBonusDefinition* GetDefinition() const { return definition; }

    // upgradeLevelNeeded = min(lo + truncate(r × (hi − lo + 1)), hi) for one draw r of the
    // stream, lo and hi the definition's level range (a range with hi below lo is reported).
    void RollUpgradeLevelNeeded(RandomStream& stream);
    static int LevelForDraw(int lo, int hi, float r);

    int upgradeLevelNeeded = -1;

private:
    const IPlanetBonusDefinition* definition;
};

}  // namespace Zorv
