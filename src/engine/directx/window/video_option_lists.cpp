/*
 * Fills the selection lists for the video options and reads the chosen values back. Every FillList
 * follows one path: BeginFill empties the list, AddItem stores each choice with its values, and
 * SelectIndex marks the item that fits the current setting. The choices depend on the adapter's
 * modes, the current device combo, the device's anisotropy limit or the availability of shadow
 * maps. The getters return the values stored in the selected item, so item text is never parsed.
 */
#include "engine/directx/window/video_option_lists.h"

#include "engine/core/settings.h"
#include "engine/debug/assert.h"
#include "engine/directx/d3d9.h"
#include "engine/render/font/font_id.h"
#include "engine/string/string_system.h"

namespace Zorv {

namespace {

// These are positions in the settings table, passed to GetIntSetting, and must stay in step with
// the numbering used there.
constexpr int kVideoRefreshRate = 12;
constexpr int kVideoFullScreenWidth = 13;
constexpr int kVideoFullScreenHeight = 14;
constexpr int kVideoMultiSampleType = 17;
constexpr int kFilteringType = 146;
constexpr int kShadowQuality = 147;

// The settings hold their values only once they are set up.
int GetIntSetting(int index) { return g_Settings != nullptr && g_Settings->IsSetup() ? g_Settings->GetInt(index) : 0; }

// A null id gives an empty text. Without a string system the id itself is shown, so an item still
// has a label.
const Char* LookUp(const Char* id) {
    if (id == nullptr) return u"";
    return g_StringSystem != nullptr ? g_StringSystem->GetString(id) : id;
}

// Puts the number in place of the first "%d" of a string-table text ("%%" gives one percent
// sign); a text from a data file is never used as a format of its own.
void SubstituteNumber(StringLibrary::Buffer destination, const Char* text, int value) {
    if (destination.m_Buffer == nullptr || destination.m_BufferSize < 1) return;
    // Concatenate appends, so the destination has to start out empty.
    destination.m_Buffer[0] = 0;
    FixedString<32> number;
    number.Format(u"%d", value);
    bool substituted = false;
    Char one[2] = {0, 0};
    for (const Char* p = text != nullptr ? text : u""; *p != 0; ++p) {
        // Tested before "%d", so that "%%d" comes out as a literal "%d". With 60, "%d Hz" becomes
        // "60 Hz". A second "%d" or a lone percent sign is copied as it stands. Looking at p[1]
        // stays inside the text, since at the last character it is the terminator.
        if (p[0] == u'%' && p[1] == u'%') {
            StringLibrary::Concatenate(destination, u"%");
            ++p;
        } else if (!substituted && p[0] == u'%' && p[1] == u'd') {
            StringLibrary::Concatenate(destination, number.CStr());
            substituted = true;
            ++p;
        } else {
            one[0] = *p;
            StringLibrary::Concatenate(destination, one);
        }
    }
}

// Calls `each` with every display mode of the current settings' adapter that has the
// adapter's format; with no device layer or no such adapter there are none.
template <class Each>
void ForEachAdapterMode(Each each) {
    D3D9* layer = GetD3D9();
    if (layer == nullptr) return;
    const DeviceSettings& settings = layer->GetCurrentSettings();
    const D3D9Enumeration::AdapterInfo* adapter = layer->GetEnumeration().FindAdapterInfo(settings.adapterOrdinal);
    if (adapter == nullptr) return;
    for (const D3D9Enumeration::DisplayMode& mode : adapter->displayModes) {
        // An adapter can list the same size and rate once per format. Keeping only the current
        // format avoids those repeats.
        if (mode.Format == settings.adapterFormat) each(mode);
    }
}

// The index to select when a list has no match for its setting: the last item, or none.
int LastOr(int index, int itemCount) { return index >= 0 ? index : itemCount - 1; }

// The item whose index is the setting's value, or item 0 when the value is not an index.
int ByIndex(int value, int itemCount) { return value >= 0 && value < itemCount ? value : 0; }

}  // namespace

VideoOptionList::VideoOptionList(const Char* name, const Char* textListName)
    : Window(name), m_pTextList(new TextList(textListName, FontID::ListItem)) {
    AddChild(m_pTextList);
}

// The text list is taken out of the children before it is deleted, so the base destructor, which
// runs afterwards, finds no pointer to a deleted window.
VideoOptionList::~VideoOptionList() {
    RemoveChild(m_pTextList);
    delete m_pTextList;
}

// The text list fills the whole area, and its own children are then told explicitly that their
// parent's area changed.
void VideoOptionList::OnAreaChanged() {
    m_pTextList->SetArea(GetArea());
    for (Window* child : m_pTextList->GetChildren()) child->OnParentAreaChanged();
}

void VideoOptionList::BeginFill() {
    m_pTextList->RemoveAllItems();
    // Reset here so that a fill that returns early, as without a device layer, leaves no index
    // from the previous contents.
    m_SelectedIndex = -1;
}

// Lists with a single value per item pass -1 as the second; the resolution list keeps the height
// there.
void VideoOptionList::AddItem(const Char* text, int32_t value, int32_t secondValue) {
    m_pTextList->AddItem(TextListItem(0, text, value, secondValue));
}

void VideoOptionList::SelectIndex(int index) {
    // LastOr gives -1 for an empty list, which ends here without a selection or a notification.
    if (index < 0) return;
    m_pTextList->AddToSelection(index);
    m_pTextList->NotifySelectionChanged();
    m_pTextList->MakeItemVisible(index);
    // Set last, so during the notification in a fill m_SelectedIndex is still the -1 from
    // BeginFill.
    m_SelectedIndex = index;
}

int32_t VideoOptionList::GetSelectedValue(bool second) const {
    if (!HasOneSelected()) return -1;
    const TextListItem& item = m_pTextList->GetItem(static_cast<int>(m_pTextList->GetSelection()[0]));
    return second ? item.secondValue : item.value;
}

MultiSampleTypeList::MultiSampleTypeList() : VideoOptionList(u"MultiSampleTypeList", u"MultiSampleTypeList_TextList") {}

void MultiSampleTypeList::FillList() {
    BeginFill();
    D3D9* layer = GetD3D9();
    if (layer == nullptr) return;
    const DeviceSettings& settings = layer->GetCurrentSettings();
    // The combo is looked up from the settings of the running device, while the type to select
    // comes from the stored setting, so the two can differ.
    const D3D9Enumeration::DeviceCombo* combo = layer->GetEnumeration().FindDeviceCombo(
        settings.adapterOrdinal, settings.deviceType, settings.presentParameters.BackBufferFormat,
        settings.presentParameters.Windowed != 0);
    // Without a device combo for the current settings the list stays empty.
    if (combo == nullptr) return;
    const int current = GetIntSetting(kVideoMultiSampleType);
    int toSelect = -1;
    for (const D3D9Enumeration::MultiSampleInfo& entry : combo->multiSampleTypes) {
        // A type that cannot be combined with the depth format in use is not offered.
        if (!entry.conflictingDepthStencilFormats.Contains(settings.presentParameters.AutoDepthStencilFormat)) {
            AddItem(LookUp(D3D9::GetMultiSampleTypeName(entry.type)), entry.type, -1);
        }
        // A current type that was left out selects the item before it.
        if (entry.type == current) toSelect = GetTextList().GetItemCount() - 1;
    }
    SelectIndex(LastOr(toSelect, GetTextList().GetItemCount()));
}

int32_t MultiSampleTypeList::GetSelectedMultiSampleType() const {
    ZV_ASSERT_MSG(HasSelectedMultiSampleType(), u"HasSelectedMultiSampleType()");
    return GetSelectedValue(false);
}

RefreshRateList::RefreshRateList() : VideoOptionList(u"RefreshRateList", u"RefreshRateList_TextList") {}

// Offers the rates available at the stored full-screen size, not at the size the device is
// running. With rates 60 and 75 listed and 75 stored, index 1 is selected; a stored rate of 144
// has no match and the last item is taken.
void RefreshRateList::FillList() {
    BeginFill();
    const int rate = GetIntSetting(kVideoRefreshRate);
    const int width = GetIntSetting(kVideoFullScreenWidth);
    const int height = GetIntSetting(kVideoFullScreenHeight);
    int toSelect = -1;
    ForEachAdapterMode([&](const D3D9Enumeration::DisplayMode& mode) {
        if (static_cast<int>(mode.Width) != width || static_cast<int>(mode.Height) != height) return;
        FixedString<256> text;
        SubstituteNumber(text.GetBuffer(), LookUp(u"IDSOptionsScreenHertz"), static_cast<int>(mode.RefreshRate));
        AddItem(text.CStr(), static_cast<int32_t>(mode.RefreshRate), -1);
        if (static_cast<int>(mode.RefreshRate) == rate) toSelect = GetTextList().GetItemCount() - 1;
    });
    SelectIndex(LastOr(toSelect, GetTextList().GetItemCount()));
}

int32_t RefreshRateList::GetSelectedRefreshRate() const {
    ZV_ASSERT_MSG(HasSelectedRefreshRate(), u"HasSelectedRefreshRate()");
    return GetSelectedValue(false);
}

ResolutionList::ResolutionList() : VideoOptionList(u"ResolutionList", u"ResolutionList_TextList") {}

// The counterpart of the refresh rate list: it offers the sizes available at the stored rate. Each
// list is filtered by the other's setting, so a change to one shows in the other only after
// another FillList.
void ResolutionList::FillList() {
    BeginFill();
    const int rate = GetIntSetting(kVideoRefreshRate);
    const int width = GetIntSetting(kVideoFullScreenWidth);
    const int height = GetIntSetting(kVideoFullScreenHeight);
    int toSelect = -1;
    ForEachAdapterMode([&](const D3D9Enumeration::DisplayMode& mode) {
        const int w = static_cast<int>(mode.Width);
        const int h = static_cast<int>(mode.Height);
        // A mode below the minimum in either dimension is left out, even if it is the stored size;
        // the last item is then selected.
        if (static_cast<int>(mode.RefreshRate) != rate || w < kMinWidth || h < kMinHeight) return;
        FixedString<256> text;
        text.Format(u"%d x %d", w, h);
        AddItem(text.CStr(), w, h);
        if (w == width && h == height) toSelect = GetTextList().GetItemCount() - 1;
    });
    SelectIndex(LastOr(toSelect, GetTextList().GetItemCount()));
}

int32_t ResolutionList::GetSelectedWidth() const {
    ZV_ASSERT_MSG(HasSelectedResolution(), u"HasSelectedResolution()");
    return GetSelectedValue(false);
}

// Reads the second value of the item, where FillList put the height; the width is the first.
int32_t ResolutionList::GetSelectedHeight() const {
    ZV_ASSERT_MSG(HasSelectedResolution(), u"HasSelectedResolution()");
    return GetSelectedValue(true);
}

AnisotropyLevelList::AnisotropyLevelList() : VideoOptionList(u"AnisotropyLevelList", u"AnisotropyLevelList_TextList") {}

const Char* AnisotropyLevelList::GetFilteringTypeStringId(int filteringType) {
    static const Char* const kIds[5] = {
        u"IDS_VIDEOOPTIONSFILTERINGTYPE_LINEAR",      u"IDS_VIDEOOPTIONSFILTERINGTYPE_ANISOTROPY2",
        u"IDS_VIDEOOPTIONSFILTERINGTYPE_ANISOTROPY4", u"IDS_VIDEOOPTIONSFILTERINGTYPE_ANISOTROPY8",
        u"IDS_VIDEOOPTIONSFILTERINGTYPE_ANISOTROPY16",
    };
    // Any type outside 0..4 gives null, which LookUp turns into an empty text.
    return filteringType >= 0 && filteringType < 5 ? kIds[filteringType] : nullptr;
}

void AnisotropyLevelList::FillList() {
    BeginFill();
    AddItem(LookUp(GetFilteringTypeStringId(0)), 0, -1);
    // Level k stands for 2 to the power k samples.
    const Direct3D::Device* device = GetD3DDevice();
    // Without a device the limit is 0, so the loop adds nothing and only the linear entry remains.
    const uint32_t maxAnisotropy = device != nullptr ? device->GetMaxAnisotropy() : 0;
    // With a limit of 8, levels 1 to 3 (2, 4 and 8 samples) are added and level 4 stops the loop,
    // as 16 exceeds 8.
    for (int level = 1; level <= 4 && (1u << level) <= maxAnisotropy; ++level) {
        AddItem(LookUp(GetFilteringTypeStringId(level)), level, -1);
    }
    // Levels are added in order without gaps, so an item's index equals its level. A stored level
    // the device does not offer, such as 4 in a list of four items, selects item 0 (linear), not
    // the highest level present.
    SelectIndex(ByIndex(GetIntSetting(kFilteringType), GetTextList().GetItemCount()));
}

int32_t AnisotropyLevelList::GetSelectedFilteringType() const {
    ZV_ASSERT_MSG(HasSelectedFilteringType(), u"HasSelectedFilteringType()");
    return GetSelectedValue(false);
}

// The shadows pointer may be null; the list then offers only quality 0.
ShadowQualityList::ShadowQualityList(const Shadows* shadows)
    : VideoOptionList(u"ShadowQualityList", u"ShadowQualityList_TextList"), m_pShadows(shadows) {}

void ShadowQualityList::FillList() {
    BeginFill();
    AddItem(Shadows::GetShadowQualityText(0), 0, -1);
    // Qualities above off only while shadow maps are available.
    if (m_pShadows != nullptr && m_pShadows->GetShadowTexture() != nullptr) {
        for (int quality = 1; quality <= 4; ++quality) AddItem(Shadows::GetShadowQualityText(quality), quality, -1);
    }
    // Index and quality agree here as well. When shadow maps are unavailable, a stored quality of
    // 3 lies outside the one-item list, so item 0 is selected.
    SelectIndex(ByIndex(GetIntSetting(kShadowQuality), GetTextList().GetItemCount()));
}

int32_t ShadowQualityList::GetSelectedQuality() const {
    ZV_ASSERT_MSG(HasSelectedQuality(), u"HasSelectedQuality()");
    return GetSelectedValue(false);
}

}  // namespace Zorv
