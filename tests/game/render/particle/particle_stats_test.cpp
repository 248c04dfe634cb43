// The particle statistics text: the pool statistics, the running simulations by definition
// and the worst definitions.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "engine/debug/debug_text.h"
#include "game/render/particle/particle_stats.h"
#include "particle_runtime_fixture.h"
#include "support/debug_lines.h"

namespace Zorv {
namespace {

using Testing::LineTexts;
using Testing::PlacingController;
using Testing::ParticleRuntimeTest;
using Testing::ReportRecorder;

// Compares the text that ParticleStats prints with rows built here from the same column widths.
// The fixture's simulations supply the numbers: a test starts them with a fixed particle limit,
// takes a step and then prints into a shared list of lines. Printing appends to that list, so it
// is cleared before the next output is checked by position.
std::u16string Row(const char16_t* name, int count, double ms, int instances) {
    FixedString<256> text;
    text.Format(u"%-40s %-20d %-20.2f %-15d", name, count, ms, instances);
    return text.CStr();
}

class ParticleStatsTest : public ParticleRuntimeTest {
protected:
    ParticleSimulationDefinitionRef Emitting(const std::string& name) {
        return Define(name, [](ParticleSimulationDefinition& d, ParticleEmitter& e) {
            d.SetHasInfiniteLifeTime(true);
            // At 1000 per second the first step offers about 50 particles, so the limit set in Run
            // decides the count as long as it stays below that.
            e.m_EmitRate = 1000.0f;
            e.m_ParticleLifeTime = 100.0f;
        });
    }
    // A simulation that holds exactly count particles after the next step.
    PlacingController& Run(const ParticleSimulationDefinitionRef& ref, int count) {
        PlacingController& controller = controllers.emplace_back();
        g_ParticleSimulationSystem->CreateSimulation(ref, &controller);
        // The limit has to be in place before the first step, since that step already emits up to
        // it.
        controller.m_pParticleSimulation->m_HasEmitLimit = true;
        controller.m_pParticleSimulation->m_EmitLimit = count;
        return controller;
    }

    // A deque keeps its elements where they are when it grows at the end. The simulations are
    // linked to these controllers by address, and Run hands out references to them, so they must
    // not move.
    std::deque<PlacingController> controllers;
    ParticleStats stats;
    DebugTextRender::StringInfoVector lines;
};

TEST_F(ParticleStatsTest, NothingRunningGivesTheTwoYellowLines) {
    stats.PrintActiveSimulations(lines);
    stats.PrintWorstSimulations(lines);
    EXPECT_EQ(LineTexts(lines),
              (std::vector<std::u16string>{u"No active particle simulations...", u"No particle simulations created..."}));
    EXPECT_EQ(lines[0].textColor, DebugColors::Yellow());
}

TEST_F(ParticleStatsTest, SimulationsOfOneDefinitionShareOneRow) {
    auto ref = Emitting("Smoke");
    Run(ref, 10);
    Run(ref, 20);
    Run(ref, 5);
    Step();
    for (ParticleSimulation* s : {controllers[0].m_pParticleSimulation, controllers[1].m_pParticleSimulation,
                                  controllers[2].m_pParticleSimulation}) {
        // Replaces the measured times, which differ from run to run, with a fixed millisecond
        // each. The row sums them, 3 * 0.001 s = 3.0 ms, just as it sums the particles, 10 + 20 +
        // 5 = 35.
        s->m_LastUpdateTime = 0.001f;
    }
    stats.PrintActiveSimulations(lines);
    const auto texts = LineTexts(lines);
    ASSERT_EQ(texts.size(), 2U);
    FixedString<256> header;
    header.Format(u"%-40s %-20s %-20s %-15s", u"(Active Simulations)", u"TotalParticleCount", u"TotalUpdateTime(ms)",
                  u"Instances");
    EXPECT_EQ(texts[0], header.CStr());
    EXPECT_EQ(texts[1], Row(u"Smoke", 35, 3.0, 3));
    EXPECT_EQ(lines[1].textColor, DebugColors::White());

    // The peaks stay after the simulations end.
    for (PlacingController& c : controllers) g_ParticleSimulationSystem->ReleaseSimulation(&c);
    lines.Clear();
    stats.PrintWorstSimulations(lines);
    ASSERT_EQ(lines.Size(), 2);
    // Searching backwards from position 0 can match only at the start, so this checks that the row
    // begins with the name.
    EXPECT_EQ(std::u16string(lines[1].text.CStr()).rfind(u"Smoke", 0), 0U);
    EXPECT_EQ(ref.GetDefinition()->GetPeakInstanceCount(), 3);
    // The particle peak is that of the largest single simulation, 20, not the 35 that all three
    // held together.
    EXPECT_EQ(ref.GetDefinition()->GetPeakParticleCount(), 20);
}

TEST_F(ParticleStatsTest, AtMostTenRowsFollowedByAnEllipsis) {
    for (int definitions : {12, 10}) {
        // Ends the simulations of the previous round before clear() destroys the controllers they
        // are linked to.
        for (PlacingController& c : controllers) g_ParticleSimulationSystem->ReleaseSimulation(&c);
        controllers.clear();
        for (int i = 0; i < definitions; ++i) Run(Emitting("Def" + std::to_string(i)), i + 1);
        Step();
        lines.Clear();
        stats.PrintActiveSimulations(lines);
        const auto texts = LineTexts(lines);
        // Both rounds give twelve lines: the header, ten rows and the ellipsis, which thus follows
        // the tenth row even when there are exactly ten definitions.
        ASSERT_EQ(texts.size(), 12U) << definitions;
        EXPECT_EQ(texts.back(), u"...");
        // Largest particle count first.
        FixedString<64> name;
        // Definition i holds i + 1 particles, so the last one defined is the largest: Def11 with
        // 12 particles in the first round, Def9 with 10 in the second.
        name.Format(u"Def%d", definitions - 1);
        EXPECT_EQ(texts[1].rfind(name.CStr(), 0), 0U);
    }
}

TEST_F(ParticleStatsTest, PoolStatisticsComeFromTheSystemAndAveragesOverNineFrames) {
    auto ref = Emitting("Pool");
    Run(ref, 4);
    Step();
    stats.AdvanceFrame();
    stats.Print(lines);
    const auto texts = LineTexts(lines);
    ASSERT_EQ(texts.size(), 6U);
    FixedString<256> line;
    line.Format(u"%-30s:%d", u"Particle Pool - Max", 7200);
    EXPECT_EQ(texts[0], line.CStr());
    line.Format(u"%-30s:%d", u"Particle Pool - Used", 4);
    EXPECT_EQ(texts[1], line.CStr());
    // One simulation updated in the current frame, which the average leaves out.
    line.Format(u"%-30s:%d", u"Sims Updated", 0);
    EXPECT_EQ(texts[4], line.CStr());
    stats.AdvanceFrame();
    lines.Clear();
    stats.Print(lines);
    // The line still holds the text for 0. A single update spread over nine frames is 1/9, which
    // shows as 0 in a whole-number column.
    EXPECT_EQ(std::u16string(lines[4].text.CStr()), line.CStr());

    // The history index wraps after ten frames.
    for (int i = 0; i < 8; ++i) stats.AdvanceFrame();
    // Two advances above and eight here make ten, which brings the index back to 0.
    EXPECT_EQ(stats.GetHistoryIndex(), 0);

    ReportRecorder reports;
    // Print wrote six lines, so index 6 is one past the last statistic. The lookup asserts and
    // hands back an entry without a name.
    EXPECT_EQ(ParticleStats::GetStatInfo(6).name, nullptr);
    EXPECT_EQ(reports.CountAsserts(u"false"), 1);
}

}  // namespace
}  // namespace Zorv
