// A controller links to one simulation at a time: linking over a link and unlinking without
// one are reported; the base controller exposes no affectors.
#include <gtest/gtest.h>

#include "game/render/particle/particle_records.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;

class PlainController : public ParticleSimulationController {
public:
    bool GetBasis(GalaxyBasis&) override { return true; }
    Entity* GetStar() override { return nullptr; }
};

TEST(ParticleControllerLink, LinkingTwiceAndUnlinkingTwiceAreReported) {
    const std::u16string linkOverLink = u"( m_pParticleSimulation != NULL ) ? ( pParticleSimulation == NULL ) : true";
    const std::u16string unlinkUnlinked = u"( m_pParticleSimulation == NULL ) ? ( pParticleSimulation != NULL ) : true";
    // Stand-ins for two running simulations; the controller only keeps the pointer.
    alignas(16) unsigned char first[16] = {}, second[16] = {};
    ParticleSimulation* a = reinterpret_cast<ParticleSimulation*>(first);
    ParticleSimulation* b = reinterpret_cast<ParticleSimulation*>(second);

    PlainController controller;
    ReportRecorder reports;
    controller.SetParticleSimulation(a);
    EXPECT_EQ(controller.GetParticleSimulation(), a);
    EXPECT_EQ(reports.CountAsserts(linkOverLink) + reports.CountAsserts(unlinkUnlinked), 0);

    controller.SetParticleSimulation(b);
    EXPECT_EQ(reports.CountAsserts(linkOverLink), 1);
    EXPECT_EQ(reports.CountAsserts(unlinkUnlinked), 0);

    controller.SetParticleSimulation(nullptr);
    EXPECT_EQ(controller.GetParticleSimulation(), nullptr);
    controller.SetParticleSimulation(nullptr);
    EXPECT_EQ(reports.CountAsserts(unlinkUnlinked), 1);
    EXPECT_EQ(reports.CountAsserts(linkOverLink), 1);

    // The base defaults of the exposed affectors are reported and answer none.
    EXPECT_EQ(controller.GetExposedAffector(0), nullptr);
    const PlainController& constant = controller;
    EXPECT_EQ(constant.GetExposedAffector(0), nullptr);
    EXPECT_EQ(reports.CountAsserts(u"false"), 2);
}

}  // namespace
}  // namespace Zorv
