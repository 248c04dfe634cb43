/*
 * Gathers the particle system's counters and prints them as debug text, together with two ranked
 * tables of simulations. AdvanceFrame copies the counters into m_Current and puts the two that
 * measure work per update into a ring of past frames, which Print averages. The tables do not use
 * these copies: they are built anew on each call, one from the running simulations and the other
 * from the peaks kept in the cached definitions. For the tables, a system or cache that does not
 * exist counts as empty.
 */
#include "game/render/particle/particle_stats.h"

#include <algorithm>
#include <vector>

#include "engine/debug/debug_text.h"
#include "game/render/particle/particle_simulation_definition.h"
#include "game/render/particle/particle_simulation_system.h"

namespace Zorv {

ParticleStats* g_ParticleStats = nullptr;

namespace {

// The position in this table is the index into m_Current and the history, so the order must match
// the assignments in AdvanceFrame. An Averaged entry also needs its value written to the history
// there.
constexpr ParticleStats::StatInfo kStats[ParticleStats::kNumStats] = {
    {u"Particle Pool - Max", ParticleStats::Kind::Value},
    {u"Particle Pool - Used", ParticleStats::Kind::Value},
    {u"Sim Pool - Max", ParticleStats::Kind::Value},
    {u"Sim Pool - Used", ParticleStats::Kind::Value},
    {u"Sims Updated", ParticleStats::Kind::Averaged},
    {u"Particles Affected", ParticleStats::Kind::Averaged},
};

constexpr int kMaxRows = 10;

}  // namespace

// With a zeroed history the averages start low and rise to their true level as the slots fill.
ParticleStats::ParticleStats() {
    for (int i = 0; i < kNumStats; ++i) m_Current[i] = 0;
    for (int h = 0; h < kHistorySize; ++h) {
        for (int i = 0; i < kNumStats; ++i) m_History[h][i] = 0;
    }
}

// An index outside the table asserts and yields a null name, which the caller has to check for.
ParticleStats::StatInfo ParticleStats::GetStatInfo(int index) {
    if (index < 0 || index >= kNumStats) {
        ZV_ASSERT_MSG(false, u"false");
        return {nullptr, Kind::Value};
    }
    return kStats[index];
}

void ParticleStats::AdvanceFrame() {
    // The index wraps to 0 after the last slot; the second modulo keeps the result from being
    // negative.
    m_HistoryIndex = ((m_HistoryIndex + 1) % kHistorySize + kHistorySize) % kHistorySize;
    // The slot still holds its values from the previous round. It is cleared before the check for
    // the system, so a frame without one enters the history as zero while m_Current keeps its old
    // values.
    for (int i = 0; i < kNumStats; ++i) m_History[m_HistoryIndex][i] = 0;
    // The statistics are fed from the system: the pools now, and the last update's work into
    // the new frame's slot of the history.
    const ParticleSimulationSystem* system = g_ParticleSimulationSystem;
    if (system == nullptr) return;
    m_Current[0] = system->GetParticleCapacity();
    m_Current[1] = system->GetParticlesInUse();
    m_Current[2] = system->GetSimulationCapacity();
    m_Current[3] = system->GetSimulationsInUse();
    m_Current[4] = system->GetSimulationsUpdatedLastUpdate();
    m_Current[5] = system->GetParticlesAffectedLastUpdate();
    m_History[m_HistoryIndex][4] = m_Current[4];
    m_History[m_HistoryIndex][5] = m_Current[5];
}

void ParticleStats::Print(DebugTextRender::StringInfoVector& lines) const {
    for (int i = 0; i < kNumStats; ++i) {
        unsigned int value = m_Current[i];
        if (kStats[i].kind == Kind::Averaged) {
            unsigned int sum = 0;
            for (int h = 0; h < kHistorySize; ++h) {
                // The newest slot is left out, so the average covers only the frames before the
                // current one.
                if (h != m_HistoryIndex) sum += m_History[h][i];
            }
            // The divisor matches the number of slots summed only while kHistorySize is 10.
            // Whole-number division rounds down: a sum of 44 prints as 4.
            value = sum / 9U;
        }
        AddTextLine(lines, u"%-30s:%d", kStats[i].name, static_cast<int>(value));
    }
}

// Merges the running simulations into one row per definition, comparing definitions by address.
// Particle counts and update times are sums over the instances, so two instances with 30 and 50
// particles show as 80.
void ParticleStats::PrintActiveSimulations(DebugTextRender::StringInfoVector& lines) const {
    std::vector<CombinedParticleSimulationStats> rows;
    const ParticleSimulationSystem* system = g_ParticleSimulationSystem;
    const int count = system != nullptr ? system->GetNumActiveSimulations() : 0;
    rows.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const ParticleSimulation* simulation = system->GetActiveSimulation(i);
        auto row = std::find_if(rows.begin(), rows.end(), [&](const CombinedParticleSimulationStats& r) {
            return r.definition == simulation->m_pDefinition;
        });
        if (row == rows.end()) {
            rows.push_back({simulation->m_pDefinition, 0, 0, 0.0f});
            // The iterator is taken again because push_back invalidates the end iterator that row
            // held.
            row = rows.end() - 1;
        }
        row->instances += 1;
        row->totalParticleCount += simulation->GetParticleCount();
        row->totalUpdateTime += simulation->m_LastUpdateTime;
    }
    // The largest particle count comes first; the stable sort keeps equal rows in the order they
    // were first met.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const CombinedParticleSimulationStats& a, const CombinedParticleSimulationStats& b) {
                         return a.totalParticleCount > b.totalParticleCount;
                     });
    if (rows.empty()) {
        AddTextLineInColor(lines, DebugColors::Yellow(), u"No active particle simulations...");
        return;
    }
    AddTextLineInColor(lines, DebugColors::Yellow(), u"%-40s %-20s %-20s %-15s", u"(Active Simulations)",
                       u"TotalParticleCount", u"TotalUpdateTime(ms)", u"Instances");
    int shown = 0;
    for (const CombinedParticleSimulationStats& row : rows) {
        // Update times are kept in seconds and shown in milliseconds: 0.002 prints as 2.00.
        AddTextLine(lines, u"%-40s %-20d %-20.2f %-15d", row.definition->GetName(), row.totalParticleCount,
                    static_cast<double>(row.totalUpdateTime * 1000.0f), row.instances);
        // At most ten rows are printed, and the tenth is followed by a line of dots.
        if (++shown == kMaxRows) {
            AddTextLine(lines, u"...");
            break;
        }
    }
}

// Ranks cached definitions by what they have cost at their peak, so an effect that is no longer
// running can still be listed.
void ParticleStats::PrintWorstSimulations(DebugTextRender::StringInfoVector& lines) const {
    std::vector<const ParticleSimulationDefinition*> worst;
    const ParticleSimulationDefinitionSystem* cache = g_ParticleSimulationDefinitionSystem;
    const int count = cache != nullptr ? cache->GetNumDefinitions() : 0;
    worst.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const ParticleSimulationDefinition* definition = cache->GetDefinition(i);
        // Definitions that were loaded but have no recorded instances are left out.
        if (definition->GetPeakInstanceCount() > 0) worst.push_back(definition);
    }
    std::stable_sort(worst.begin(), worst.end(),
                     [](const ParticleSimulationDefinition* a, const ParticleSimulationDefinition* b) {
                         // The score is the peak instance count times the longest update time: 10
                         // instances at 0.5 ms score 5 and rank above 2 instances at 2 ms, which
                         // score 4. The two peaks need not come from the same moment.
                         return static_cast<float>(a->GetPeakInstanceCount()) * a->GetLongestUpdateTime() >
                                static_cast<float>(b->GetPeakInstanceCount()) * b->GetLongestUpdateTime();
                     });
    if (worst.empty()) {
        AddTextLineInColor(lines, DebugColors::Yellow(), u"No particle simulations created...");
        return;
    }
    AddTextLineInColor(lines, DebugColors::Yellow(), u"%-40s %-20s %-20s %-15s", u"(Worst Simulations)",
                       u"MaxParticleCount", u"MaxUpdateTime(ms)", u"MaxInstances");
    int shown = 0;
    for (const ParticleSimulationDefinition* definition : worst) {
        AddTextLine(lines, u"%-40s %-20d %-20.2f %-15d", definition->GetName(), definition->GetPeakParticleCount(),
                    static_cast<double>(definition->GetLongestUpdateTime() * 1000.0f),
                    definition->GetPeakInstanceCount());
        if (++shown == kMaxRows) {
            AddTextLine(lines, u"...");
            break;
        }
    }
}

}  // namespace Zorv
