// The five list windows of the video and effect option tabs. Each offers only what the
// current device and display allow, selects the item of the current setting, and gives the
// chosen value back to its tab. The lists refill themselves on device changes.
#pragma once

#include <cstdint>

#include "engine/directx/d3d9_callbacks.h"
#include "engine/render/shadows.h"
#include "engine/window/text_list.h"
#include "engine/window/window.h"

namespace Zorv {

// What the five lists share: the inner text list (their only child) and the remembered
// selection.
class VideoOptionList : public Window {
public:
    VideoOptionList(const Char* name, const Char* textListName);
    ~VideoOptionList() override;

    // The inner list takes the list's area.
    void OnAreaChanged() override;

    TextList& GetTextList() { return *m_pTextList; }
    const TextList& GetTextList() const { return *m_pTextList; }
    int GetSelectedIndex() const { return m_SelectedIndex; }

protected:
    // Empties the inner list and forgets the selection.
    void BeginFill();
    void AddItem(const Char* text, int32_t value, int32_t secondValue);
    // Selects an index (nothing for -1) and remembers it.
    void SelectIndex(int index);
    bool HasOneSelected() const { return m_pTextList->GetSelection().Size() == 1; }
    // The selected item's values; -1 unless exactly one item is selected.
    int32_t GetSelectedValue(bool second) const;

private:
    TextList* m_pTextList;
    int32_t m_SelectedIndex = -1;
};

class MultiSampleTypeList : public VideoOptionList, public D3D9DeviceChangeCallback {
public:
    MultiSampleTypeList();
    void FillList();
    bool HasSelectedMultiSampleType() const { return HasOneSelected(); }
    int32_t GetSelectedMultiSampleType() const;
    void OnCreateDevice() override { FillList(); }
    void OnDestroyDevice() override {}
    void OnResetDevice() override {}
    void OnLostDevice() override {}
};

class RefreshRateList : public VideoOptionList, public D3D9DeviceChangeCallback {
public:
    RefreshRateList();
    void FillList();
    bool HasSelectedRefreshRate() const { return HasOneSelected(); }
    int32_t GetSelectedRefreshRate() const;
    void OnCreateDevice() override { FillList(); }
    void OnDestroyDevice() override {}
    void OnResetDevice() override {}
    void OnLostDevice() override {}
};

class ResolutionList : public VideoOptionList, public D3D9DeviceChangeCallback {
public:
    static constexpr int kMinWidth = 1024;
    static constexpr int kMinHeight = 768;

    ResolutionList();
    void FillList();
    bool HasSelectedResolution() const { return HasOneSelected(); }
    int32_t GetSelectedWidth() const;
    int32_t GetSelectedHeight() const;
    void OnCreateDevice() override { FillList(); }
    void OnDestroyDevice() override {}
    void OnResetDevice() override {}
    void OnLostDevice() override {}
};

class AnisotropyLevelList : public VideoOptionList, public D3D9DeviceChangeCallback {
public:
    AnisotropyLevelList();
    void FillList();
    bool HasSelectedFilteringType() const { return HasOneSelected(); }
    int32_t GetSelectedFilteringType() const;
    // The string id of a filtering type 0..4; null for any other.
    static const Char* GetFilteringTypeStringId(int filteringType);
    void OnCreateDevice() override { FillList(); }
    void OnDestroyDevice() override {}
    void OnResetDevice() override {}
    void OnLostDevice() override {}
};

class ShadowQualityList : public VideoOptionList, public ShadowCallback {
public:
    explicit ShadowQualityList(const Shadows* shadows);
    void FillList();
    bool HasSelectedQuality() const { return HasOneSelected(); }
    int32_t GetSelectedQuality() const;
    void OnCreateDevice() override {}
    void OnDestroyDevice() override {}
    void OnResetDevice() override { FillList(); }
    void OnLostDevice() override {}

private:
    const Shadows* m_pShadows;
};

}  // namespace Zorv
