/*
 * Checks how colours are packed, unpacked and looked up by index, how a gamma value becomes a ramp
 * on the device, and which text formats are shared. The colour and format tests compare plain
 * values. The ramp's device test instead follows one global object through two routes, the
 * device-change callback and the settings callback, and counts how often the ramp reaches the fake
 * device. Both registrations are undone at its end.
 */
#include <gtest/gtest.h>

#include "engine/core/settings.h"
#include "engine/render/color.h"
#include "engine/render/gamma_ramp.h"
#include "engine/render/text_draw_format.h"
#include "support/fake_device.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::ReportRecorder;

TEST(Color, PackingClampsEachChannel) {
    struct Case {
        Color color;
        uint32_t argb;
    };
    // Alpha takes the top byte, then red, green and blue. A channel is clamped to 0..1, scaled by
    // 255, raised by 0.5 and truncated: 0.5 gives 128 (0x80), 0.25 gives 64.25 and so 0x40.
    const Case cases[] = {
        {{1.0f, 0.5f, 0.0f, 1.0f}, 0xFFFF8000u},
        {{-0.2f, 2.0f, 0.25f, 0.0f}, 0x0000FF40u},
        {{0.0f, 0.0f, 0.0f, 0.0f}, 0x00000000u},
        {{1.0f, 1.0f, 1.0f, 1.0f}, 0xFFFFFFFFu},
        // 0.998 * 255 + 0.5 = 254.99: truncated, not rounded up to 255.
        {{0.998f, 0.002f, 0.5f, 0.999999f}, 0xFFFE0180u},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.color.ToARGB(), c.argb) << std::hex << c.argb;
    }
}

TEST(Color, UnpackingGivesBackEveryByte) {
    // The last value has four different bytes, so a swap of channels in one direction only would
    // show.
    for (uint32_t argb : {0x00000000u, 0xFFFFFFFFu, 0x80FF4001u, 0x12345678u}) {
        EXPECT_EQ(Color::FromARGB(argb).ToARGB(), argb) << std::hex << argb;
    }
}

TEST(Color, NamedColorsFollowTheWebTableRoundedToHundredths) {
    struct Case {
        int index;
        float r, g, b;
    };
    const Case cases[] = {
        {0, 0.94f, 0.97f, 1.0f},   {7, 0.0f, 0.0f, 0.0f},   {9, 0.0f, 0.0f, 1.0f},    {16, 1.0f, 0.5f, 0.31f},
        {17, 1.0f, 0.97f, 0.86f},  {18, 0.86f, 0.08f, 0.24f}, {20, 0.0f, 0.0f, 0.55f}, {23, 0.66f, 0.66f, 0.66f},
        {49, 0.5f, 0.5f, 0.5f},    {50, 0.0f, 0.5f, 0.0f},  {56, 1.0f, 1.0f, 0.94f},  {75, 0.0f, 1.0f, 0.0f},
        {112, 1.0f, 0.0f, 0.0f},   {121, 0.75f, 0.75f, 0.75f}, {135, 1.0f, 1.0f, 1.0f}, {137, 1.0f, 1.0f, 0.0f},
        {138, 0.6f, 0.8f, 0.2f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Color(c.index), Color(c.r, c.g, c.b, 1.0f)) << c.index;
    }
    EXPECT_EQ(Color(19), Color(2));   // cyan and aqua
    EXPECT_EQ(Color(44), Color(78));  // fuchsia and magenta
    EXPECT_EQ(Color(5, 0.5f).a, 0.5f);
    EXPECT_EQ(Color(NamedColor::White, 0.25f), Color(1.0f, 1.0f, 1.0f, 0.25f));
}

TEST(Color, AnIndexOutsideTheTableIsReportedAndChangesNothing) {
    ReportRecorder reports;
    Color color(0.1f, 0.2f, 0.3f, 0.4f);
    // Index 138 is the last valid one, so 139 and -1 lie just outside either end of the table.
    color.SetNamedColor(139);
    color.SetNamedColor(-1);
    EXPECT_EQ(color, Color(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(reports.CountAsserts(u"false"), 2);
}

TEST(GammaRamp, TheStepIsGammaTimes512AndTheEntriesStayIn16Bits) {
    Direct3D::GammaRamp ramp;
    GammaRamp::Build(0.5f, ramp);
    for (int i = 0; i < 256; ++i) ASSERT_EQ(ramp.red[i], i * 256) << i;
    GammaRamp::Build(1.0f, ramp);
    // The step is 512 here: entry 127 is 65024, but entry 128 would be 65536, one more than 16
    // bits hold, and would wrap to 0 without the limit.
    EXPECT_EQ(ramp.green[100], 51200);
    EXPECT_EQ(ramp.blue[127], 65024);
    EXPECT_EQ(ramp.red[128], 65535) << "above the 16-bit range the entries stop at the top";
    EXPECT_EQ(ramp.red[255], 65535);
    GammaRamp::Build(0.3f, ramp);
    // 0.3 * 512 = 153.6 is cut to 153 before it is multiplied by the index; cutting only the
    // product would give 307 instead of 306.
    EXPECT_EQ(ramp.red[2], 2 * 153);
}

TEST(GammaRamp, TheDeviceGetsTheRampWhenMadeAndWhenTheGammaChanges) {
    Testing::FakeDevice device;
    GammaRamp& gamma = *g_Core->GetGammaRamp();
    // Registered before Create(), so that making the device already applies the ramp: gamma 0.5
    // gives a step of 256 and 2560 at entry 10.
    device.Layer().AddDeviceChangeCallback(&gamma);
    ASSERT_TRUE(device.Create());
    EXPECT_EQ(device.Device()->gammaRampSetCount, 1);
    EXPECT_EQ(device.Device()->gammaRamp.red[10], 2560);

    g_Settings->SetIsSetup(true);
    // A new settings callback is told of every setting once: the ramp is applied again.
    g_Settings->AddCallback(&gamma);
    EXPECT_EQ(device.Device()->gammaRampSetCount, 2);
    g_Settings->SetFloat(GammaRamp::kGammaSettingIndex, 0.25f);
    EXPECT_EQ(device.Device()->gammaRampSetCount, 3);
    EXPECT_EQ(device.Device()->gammaRamp.red[10], 1280);
    gamma.OnSettingChanged(27);  // another setting: nothing
    EXPECT_EQ(device.Device()->gammaRampSetCount, 3);
    // Removed before the gamma is put back to 0.5, so the reset does not call the ramp again. The
    // settings are global, and a value left at 0.25 would carry over.
    g_Settings->RemoveCallback(&gamma);
    g_Settings->SetFloat(GammaRamp::kGammaSettingIndex, 0.5f);
    g_Settings->SetIsSetup(false);
    device.Layer().RemoveDeviceChangeCallback(&gamma);
}

TEST(TextDrawFormat, TheSharedFormats) {
    EXPECT_EQ(SharedTextFormat<1>(), (TextDrawFormat{{2, 2, 1}, 0, 1}));
    EXPECT_EQ(SharedTextFormat<4>(), (TextDrawFormat{{2, 0, 1}, 1, 1}));
    EXPECT_EQ(SharedTextFormat<9>(), (TextDrawFormat{{0, 0, 1}, 1, 0}));
    EXPECT_EQ(SharedTextFormat<11>(), SharedTextFormat<5>());
    EXPECT_NE(&SharedTextFormat<11>(), &SharedTextFormat<5>()) << "two records of equal values";
    EXPECT_EQ(SharedTextFormat<13>(), (TextDrawFormat{{1, 1, 1}, 0, 0}));
    // Asking twice for one number yields the same address, so a format has an identity besides its
    // values; numbers 5 and 11 differ only in that.
    EXPECT_EQ(&SharedTextFormat<2>(), &SharedTextFormat<2>());
    EXPECT_EQ(DebugTextFormat(), (TextDrawFormat{{0, 2, 1}, 0, 1}));
}

}  // namespace
}  // namespace Zorv
