// The downloadable-content identifier that definitions carry under "dlcId" (or "dlcID").
#pragma once

namespace Zorv {

// The identifier of the base game's content: the default of every definition's "dlcId".
constexpr int kBaseContentDlcId = 0;

}  // namespace Zorv
