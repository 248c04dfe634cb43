// The order List::Sort gives, on a vector: the same bottom-up merges making the same calls of
// the test in the same order, so the result is the list's even under a test that is no strict
// weak order (one that says yes both ways, as a "the later of two titans first" test does).
// A caller that asks a dear fact of each element in its test can ask it once per element
// into the vector's items and sort those, without the list's nodes and bins.
#pragma once

#include <utility>
#include <vector>

namespace Zorv {

namespace ListSortOrderDetail {

// Merges the later run into the earlier one as List's node merge does: an element of the
// later run moves ahead only when the test says it comes before the earlier run's element.
template <class T, class Pred>
void MergeRuns(std::vector<T>& earlier, std::vector<T>& later, std::vector<T>& out, Pred& pred) {
    out.clear();
    size_t p = 0, q = 0;
    while (p < earlier.size() && q < later.size()) {
        if (pred(later[q], earlier[p])) {
            out.push_back(std::move(later[q++]));
        } else {
            out.push_back(std::move(earlier[p++]));
        }
    }
    for (; p < earlier.size(); ++p) out.push_back(std::move(earlier[p]));
    for (; q < later.size(); ++q) out.push_back(std::move(later[q]));
    earlier.clear();
    later.clear();
}

}  // namespace ListSortOrderDetail

template <class T, class Pred>
void SortInListOrder(std::vector<T>& items, Pred pred) {
    using ListSortOrderDetail::MergeRuns;
    if (items.size() < 2) return;
    constexpr int kBins = 26;
    std::vector<T> bin[kBins];
    std::vector<T> carry, merged;
    int maxBin = 0;
    for (T& item : items) {
        carry.clear();
        carry.push_back(std::move(item));
        int i = 0;
        for (; i < maxBin && !bin[i].empty(); ++i) {
            MergeRuns(bin[i], carry, merged, pred);
            std::swap(carry, merged);
        }
        if (i == kBins - 1) {
            MergeRuns(bin[kBins - 2], carry, merged, pred);
            std::swap(bin[kBins - 2], merged);
        } else {
            std::swap(bin[i], carry);
            if (i == maxBin) ++maxBin;
        }
    }
    for (int i = 1; i < maxBin; ++i) {
        MergeRuns(bin[i], bin[i - 1], merged, pred);
        std::swap(bin[i], merged);
    }
    items = std::move(bin[maxBin - 1]);
}

}  // namespace Zorv
