// The particle statistics text of the debug overlay: six pool statistics, the running
// simulations grouped by definition, and the definitions with the worst recorded peaks.
#pragma once

#include <cstdint>

#include "engine/datastructures/fixed_array.h"
#include "engine/render/debug_text_render.h"

namespace Zorv {

class ParticleSimulationDefinition;

class ParticleStats {
public:
    enum class Kind { Value, Averaged };
    struct StatInfo {
        const Char* name;
        Kind kind;
    };
    static constexpr int kNumStats = 6;
    static constexpr int kHistorySize = 10;
    using ValueArray = FixedArray<unsigned int, kNumStats>;

    struct CombinedParticleSimulationStats {
        const ParticleSimulationDefinition* definition = nullptr;
        int instances = 0;
        int totalParticleCount = 0;
        float totalUpdateTime = 0.0f;
    };

    ParticleStats();

    // The name and kind of statistic index (0 to 5); another index is reported.
    static StatInfo GetStatInfo(int index);

    // Takes the current values from the particle simulation system, then moves the history
    // to the next frame and records the frame's averaged values there.
    void AdvanceFrame();
    void Print(DebugTextRender::StringInfoVector& lines) const;
    void PrintActiveSimulations(DebugTextRender::StringInfoVector& lines) const;
    void PrintWorstSimulations(DebugTextRender::StringInfoVector& lines) const;

    unsigned int GetCurrentValue(int index) const { return m_Current[index]; }
    int GetHistoryIndex() const { return m_HistoryIndex; }

private:
    ValueArray m_Current;
    FixedArray<ValueArray, kHistorySize> m_History;
    int m_HistoryIndex = 0;
};

// Built by the program's start-up (src/remaker/startup.cpp); null before and after.
extern ParticleStats* g_ParticleStats;

}  // namespace Zorv
