// The texts of the entity card as a player reads them on the screen, row by row.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/string/string_library.h"
#include "game/window/infocards/detailed_info_card_window.h"
#include "support/draw_record.h"

namespace Zorv::Testing {

inline std::u16string TrimmedRow(const std::u16string& text) {
    size_t first = text.find_first_not_of(u' ');
    size_t last = text.find_last_not_of(u' ');
    return first == std::u16string::npos ? std::u16string() : text.substr(first, last - first + 1);
}

// The entity card's place: right-aligned above the bottom bar.
inline constexpr Rectangle kEntityCardPlace{1024 - 320, 0, 1024, 544};

// That place, grown toward the left as far as the last card painted grew past its backdrop's
// width for a row wider than the backdrop.
inline Rectangle EntityCardPlace() {
    Rectangle place = kEntityCardPlace;
    if (g_DetailedInfoCardWindow != nullptr && g_DetailedInfoCardWindow->GetLastCardArea().left < place.left) {
        place.left = g_DetailedInfoCardWindow->GetLastCardArea().left;
    }
    return place;
}

// The card is drawn over everything else, so its texts are the frame's last ones: the run of
// them at the end of the frame that lies inside the card's place. One row per height on the
// screen, pieces left to right.
inline std::vector<std::u16string> CardRows(const DrawRecord& record, const Rectangle& card = EntityCardPlace()) {
    const std::vector<DrawRecord::Call> texts = record.Of(DrawRecord::Kind::Text);
    size_t first = texts.size();
    while (first > 0) {
        const Rectangle& area = texts[first - 1].area;
        if (area.left < card.left || area.right > card.right || area.top < card.top || area.bottom > card.bottom) {
            break;
        }
        --first;
    }
    std::map<int, std::map<int, std::u16string>> rows;
    for (size_t i = first; i < texts.size(); ++i) rows[texts[i].area.top][texts[i].area.left] += texts[i].text;
    std::vector<std::u16string> result;
    for (const auto& [top, pieces] : rows) {
        std::u16string row;
        for (const auto& [left, text] : pieces) row += text;
        result.push_back(TrimmedRow(row));
    }
    return result;
}

inline std::string DumpRows(const std::vector<std::u16string>& rows) {
    std::string all;
    for (const std::u16string& row : rows) all += "\n  [" + StringConvert::ToUtf8(row) + "]";
    return all;
}

}  // namespace Zorv::Testing
