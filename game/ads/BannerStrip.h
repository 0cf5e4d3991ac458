#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

// What the ad adapters ask of the banner strip (the band behind the native banner) when a
// banner arrives. The strip component implements it and makes itself the live strip when it
// becomes the one instance, so the adapters reach it without knowing its scene setup; "if the
// strip exists" in the adapters means Live() is not null. Main thread.
class BannerStrip {
public:
    virtual ~BannerStrip() = default;

    virtual void Show() = 0;
    // Sets the banner height for a banner of a fixed size; the argument plays no part.
    virtual void ResetSize(int pd) = 0;
    // Resizes the strip one frame later, if it is active.
    virtual void ResetSize() = 0;
    virtual void UpdateSize() = 0;

    // The live strip, or null when there is none or it has been destroyed.
    static BannerStrip* Live();
    // `strip` must also be a BannerStrip; null (or a component that is not one) clears it.
    static void SetLive(eng::Behaviour* strip);

private:
    static eng::Ref<eng::Behaviour>& Slot();
};
