// The HUD's empire-window card as the windows fill it, installed while it lives; it paints
// nothing.
#pragma once

#include "game/window/hudwindows/empire_window.h"

namespace Zorv::Testing {

class RecordingEmpireWindowInfoCard : public EmpireWindowInfoCard {
public:
    RecordingEmpireWindowInfoCard() : m_Previous(GetEmpireWindowInfoCard()) { SetEmpireWindowInfoCard(this); }
    ~RecordingEmpireWindowInfoCard() override {
        if (GetEmpireWindowInfoCard() == this) SetEmpireWindowInfoCard(m_Previous);
    }
    RecordingEmpireWindowInfoCard(const RecordingEmpireWindowInfoCard&) = delete;
    RecordingEmpireWindowInfoCard& operator=(const RecordingEmpireWindowInfoCard&) = delete;

    void PaintInfoCard(InfoCardPaintContext&) override {}
    bool IsForFullScreenDialog() const override { return false; }

private:
    EmpireWindowInfoCard* m_Previous;
};

}  // namespace Zorv::Testing
