/*
 * Checks the option lists of the video settings screen against a fake graphics device. Each test
 * puts values into the program-wide `g_Settings`, sets up a `FakeDevice` with known display modes
 * and capabilities, has a list fill itself, and compares its texts and selected value. The
 * settings pick the entry to be selected, while the device decides which entries exist, so the
 * tests mostly cover what happens when the two disagree. The lists take their labels from strings
 * that the fixture supplies, which must be in place before the first fill.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/settings.h"
#include "engine/directx/window/video_option_lists.h"
#include "support/fake_device.h"
#include "support/report_recorder.h"

namespace Zorv {
namespace {

using Testing::DataFolder;
using Testing::FakeDevice;
using Testing::ReportRecorder;

// Indices into `g_Settings`, passed to `SetInt` by the fixture's `Set`. They must agree with the
// settings table of the engine, or the tests would write one setting while the lists read another.
constexpr int kVideoRefreshRate = 12;
constexpr int kVideoFullScreenWidth = 13;
constexpr int kVideoFullScreenHeight = 14;
constexpr int kVideoMultiSampleType = 17;
constexpr int kFilteringType = 146;
constexpr int kShadowQuality = 147;

// Copies the item texts in list order, so that one comparison checks the number of items, their
// labels and their order.
std::vector<std::u16string> Texts(const VideoOptionList& list) {
    std::vector<std::u16string> texts;
    for (int i = 0; i < list.GetTextList().GetItemCount(); ++i) texts.push_back(list.GetTextList().GetItem(i).text.CStr());
    return texts;
}

class VideoOptionListTest : public testing::Test {
protected:
    // The labels must be there before any list is filled. "%d Hz" is a format: a rate of 60
    // becomes the "60 Hz" expected further down.
    void SetUp() override {
        data.StartStrings({{"IDSOptionsScreenHertz", "%d Hz"},
                           {"IDSMultisampleNone", "None"},
                           {"IDSMultisampleTwoSamples", "2x"},
                           {"IDSMultisampleFourSamples", "4x"},
                           {"IDS_VIDEOOPTIONSFILTERINGTYPE_LINEAR", "Linear"},
                           {"IDS_VIDEOOPTIONSFILTERINGTYPE_ANISOTROPY2", "2x"},
                           {"IDS_VIDEOOPTIONSFILTERINGTYPE_ANISOTROPY4", "4x"},
                           {"IDS_VIDEOOPTIONSFILTERINGTYPE_ANISOTROPY8", "8x"},
                           {"IDS_VIDEOOPTIONSFILTERINGTYPE_ANISOTROPY16", "16x"},
                           {"IDS_EFFECTOPTIONSSHADOWQUALITY_OFF", "Off"},
                           {"IDS_EFFECTOPTIONSSHADOWQUALITY_LOW", "Low"},
                           {"IDS_EFFECTOPTIONSSHADOWQUALITY_MEDIUM", "Medium"},
                           {"IDS_EFFECTOPTIONSSHADOWQUALITY_HIGH", "High"},
                           {"IDS_EFFECTOPTIONSSHADOWQUALITY_ULTRA", "Ultra"}});
        g_Settings->SetIsSetup(true);
        // Start values that match a mode of the standard fake adapter. A test changes just the
        // setting it is about, so a different result comes from that one change.
        Set(kVideoRefreshRate, 60);
        Set(kVideoFullScreenWidth, 1024);
        Set(kVideoFullScreenHeight, 768);
    }
    // `g_Settings` outlives the fixture, so the values are put back for the tests that run later.
    // The shadow quality is set after the defaults, since `SetDefaults` could otherwise overwrite
    // the 3.
    void TearDown() override {
        g_Settings->SetDefaults(1);
        g_Settings->SetInt(kShadowQuality, 3);
        g_Settings->SetIsSetup(false);
    }
    static void Set(int index, int value) { g_Settings->SetInt(index, value); }

    DataFolder data;
};

TEST_F(VideoOptionListTest, ResolutionsOfTheCurrentRateAndAtLeast1024By768) {
    FakeDevice device;
    ASSERT_TRUE(device.Create());
    ResolutionList list;
    EXPECT_EQ(std::u16string(list.GetName()), u"ResolutionList");
    EXPECT_EQ(std::u16string(list.GetTextList().GetName()), u"ResolutionList_TextList");
    device.Layer().AddDeviceChangeCallback(&list);  // fills at once
    EXPECT_EQ(Texts(list), (std::vector<std::u16string>{u"1024 x 768", u"1920 x 1080"}));
    EXPECT_EQ(list.GetSelectedIndex(), 0);
    EXPECT_EQ(list.GetSelectedWidth(), 1024);
    EXPECT_EQ(list.GetSelectedHeight(), 768);

    // No mode at 85 Hz: nothing to offer and nothing selected.
    Set(kVideoRefreshRate, 85);
    // The list does not follow a changed setting by itself here; it is filled again to pick up the
    // new rate.
    list.FillList();
    EXPECT_TRUE(Texts(list).empty());
    EXPECT_EQ(list.GetSelectedIndex(), -1);
    // Created just before the call that asserts. Asking for a width with nothing selected gives -1
    // and one assert, whereas reading the selected index of -1 is an ordinary question.
    ReportRecorder reports;
    EXPECT_EQ(list.GetSelectedWidth(), -1);
    EXPECT_EQ(reports.CountAsserts(u"HasSelectedResolution()"), 1);
    // The layer holds a pointer to the list, which is declared after the device and so destroyed
    // before it. Without this call the layer would be left with a dangling pointer.
    device.Layer().RemoveDeviceChangeCallback(&list);
}

TEST_F(VideoOptionListTest, AnAdapterOfSmallModesOffersNoResolution) {
    Direct3D::AdapterInfo small = Testing::StandardAdapter();
    // Both modes run at 60 Hz, the current rate, so it is their size below 1024 x 768 that keeps
    // them out.
    small.displayModes = {{640, 480, 60, PixelFormat::X8R8G8B8}, {800, 600, 60, PixelFormat::X8R8G8B8}};
    FakeDevice device({small});
    ASSERT_TRUE(device.Create(640, 480));
    ResolutionList list;
    list.FillList();
    EXPECT_EQ(list.GetTextList().GetItemCount(), 0);
    EXPECT_TRUE(list.GetTextList().GetSelection().Size() == 0);
}

// The size stays at 1024 x 768 while the wanted rate varies. 75 is found as the second item; 85
// matches none, and the selection falls on index 1, the last of the two.
TEST_F(VideoOptionListTest, RefreshRatesOfTheCurrentSize) {
    FakeDevice device;
    ASSERT_TRUE(device.Create());
    RefreshRateList list;
    Set(kVideoRefreshRate, 75);
    list.FillList();
    EXPECT_EQ(Texts(list), (std::vector<std::u16string>{u"60 Hz", u"75 Hz"}));
    EXPECT_EQ(list.GetSelectedRefreshRate(), 75);
    // A rate no mode has: the last item.
    Set(kVideoRefreshRate, 85);
    list.FillList();
    EXPECT_EQ(list.GetSelectedIndex(), 1);
    // Without a device layer nothing is offered.
    device.Shutdown();
    list.FillList();
    EXPECT_EQ(list.GetTextList().GetItemCount(), 0);
}

TEST_F(VideoOptionListTest, AMultisampleTypeThatConflictsWithTheDepthFormatIsLeftOut) {
    FakeDevice device;
    VideoModeRequest request = Testing::WindowedRequest(1024, 768);
    // With D32 the fake device reports a conflict for four samples, so "4x" is missing although
    // the setting asks for it. The selection then steps down to 2 instead of going back to "None".
    request.depthStencilFormat = PixelFormat::D32;
    device.Layer().RequestDeviceChange(request);
    ASSERT_NE(device.Device(), nullptr);
    MultiSampleTypeList list;
    Set(kVideoMultiSampleType, 4);
    list.FillList();
    EXPECT_EQ(Texts(list), (std::vector<std::u16string>{u"None", u"2x"}));
    EXPECT_EQ(list.GetSelectedMultiSampleType(), 2) << "the item before the left-out type";
    Set(kVideoMultiSampleType, 0);
    list.FillList();
    EXPECT_EQ(list.GetSelectedMultiSampleType(), 0);
    // With a depth format no type conflicts with, all three are offered.
    device.Layer().RequestDeviceChange(Testing::WindowedRequest(1024, 768));
    list.FillList();
    EXPECT_EQ(Texts(list).size(), 3u);
}

TEST_F(VideoOptionListTest, FilteringLevelsUpToWhatTheDeviceSupports) {
    FakeDevice device;
    ASSERT_TRUE(device.Create());
    AnisotropyLevelList list;
    // 7 lies beyond the five levels and falls back to 0, "Linear". The 3 set afterwards is within
    // range and is kept; it stands for "8x", the item at index 3.
    Set(kFilteringType, 7);
    list.FillList();
    EXPECT_EQ(Texts(list), (std::vector<std::u16string>{u"Linear", u"2x", u"4x", u"8x", u"16x"}));
    EXPECT_EQ(list.GetSelectedFilteringType(), 0);
    Set(kFilteringType, 3);
    list.FillList();
    EXPECT_EQ(list.GetSelectedFilteringType(), 3);

    Direct3D::AdapterInfo plain = Testing::StandardAdapter();
    // A maximum of 1 leaves no level above "Linear". The setting of 4, good on the first device,
    // then has no item and the selection becomes 0.
    plain.maxAnisotropy = 1;
    FakeDevice weak({plain});
    ASSERT_TRUE(weak.Create());
    Set(kFilteringType, 4);
    list.FillList();
    EXPECT_EQ(Texts(list), (std::vector<std::u16string>{u"Linear"}));
    EXPECT_EQ(list.GetSelectedFilteringType(), 0);
    // Ids exist for 0 to 4; 5 is the first value past them and gives null.
    EXPECT_EQ(AnisotropyLevelList::GetFilteringTypeStringId(5), nullptr);
}

TEST_F(VideoOptionListTest, ShadowQualitiesOnlyWithShadowMaps) {
    Set(kShadowQuality, 3);
    // No device has been created yet, so there are no shadow maps and just "Off" is offered. The
    // stored quality of 3 is not in the list, hence the selected 0.
    Shadows shadows;
    ShadowQualityList list(&shadows);
    list.FillList();
    EXPECT_EQ(Texts(list), (std::vector<std::u16string>{u"Off"}));
    EXPECT_EQ(list.GetSelectedQuality(), 0);

    FakeDevice device;
    // Both links are made before `Create`: the device layer tells the shadows of the reset, and
    // the shadows tell the list. Registered later, the list would miss the refill that this test
    // waits for.
    device.Layer().AddDeviceChangeCallback(&shadows);
    shadows.AddCallback(&list);
    ASSERT_TRUE(device.Create());  // the reset refills the list once the target exists
    EXPECT_EQ(Texts(list), (std::vector<std::u16string>{u"Off", u"Low", u"Medium", u"High", u"Ultra"}));
    EXPECT_EQ(list.GetSelectedQuality(), 3);
    shadows.RemoveCallback(&list);
    device.Layer().RemoveDeviceChangeCallback(&shadows);
}

// Counts selection changes without looking at which list sent them; the test attaches it to a
// single list.
class SelectionCounter : public TextListCallback {
public:
    void OnSelectionChanged(TextList*) override { ++count; }
    int count = 0;
};

TEST_F(VideoOptionListTest, SelectionNotifiesTheCallbackAndKeepsTheListsLimit) {
    FakeDevice device;
    ASSERT_TRUE(device.Create());
    ResolutionList list;
    SelectionCounter counter;
    // Attached before the first fill, so both changes of that fill are counted: clearing the old
    // selection and selecting the matching resolution.
    list.GetTextList().SetCallback(&counter);
    list.FillList();
    EXPECT_EQ(counter.count, 2) << "emptied, then selected";
    // With a limit of 0 the text list refuses the selection, but the option list keeps its own
    // index. The two can therefore differ, and `GetSelectedIndex` must not be derived from the
    // text list's selection.
    list.GetTextList().SetMaximumSelectionCount(0);
    list.FillList();
    EXPECT_EQ(list.GetTextList().GetSelection().Size(), 0);
    EXPECT_EQ(list.GetSelectedIndex(), 0) << "the index is remembered all the same";
    list.SetArea({0, 0, 200, 100});
    EXPECT_EQ(list.GetTextList().GetArea(), (Rectangle{0, 0, 200, 100}));
}

}  // namespace
}  // namespace Zorv
