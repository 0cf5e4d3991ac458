#pragma once
#include <functional>

#include "game/ads/Advertiser.h"

// The one answer to an ad request, delivered exactly once on the main thread: isReqSucc when an
// ad was obtained (and, for interstitials and videos, shown), isRewarded when a rewarded video
// earned its reward, ad the network that served it (NetA when nothing was). Callers grant a
// reward only when both flags are true.
using AdCallback = std::function<void(bool isReqSucc, bool isRewarded, Advertiser ad)>;
