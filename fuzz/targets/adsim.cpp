// The ad simulation file: any text is taken or refused, and the values taken are within
// their ranges.
#include <cmath>
#include <string>

#include "engine/services/AdSim.h"
#include "fuzz/FuzzTarget.h"

BT_FUZZ_TARGET(adsim) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (eng::AdSim::LoadText(text, "fuzz")) {
        for (eng::AdNetwork network : {eng::AdNetwork::First, eng::AdNetwork::Audience, eng::AdNetwork::Video})
            for (eng::AdKind kind : {eng::AdKind::Banner, eng::AdKind::Interstitial, eng::AdKind::Rewarded}) {
                const eng::AdSimBehaviour b = eng::AdSim::For(network, kind);
                if (!(b.fill >= 0 && b.fill <= 1)) fuzz::Fail("fill out of range");
                for (float seconds : {b.delay, b.duration, b.closeAfter, b.refresh})
                    if (!std::isfinite(seconds) || seconds < 0 || seconds > 24 * 3600) fuzz::Fail("a time out of range");
            }
        eng::AdSim::Reset();
    }
    return 0;
}
