/*
 * Finds and replaces the ad presenter through ServiceHost, giving Get a factory that builds the
 * headless one; Current and SetCurrent both work on the current host.
 */
#include "engine/services/AdPresenter.h"

#include "engine/services/HeadlessAdPresenter.h"
#include "engine/services/ServiceHost.h"

namespace eng {

AdPresenter& AdPresenter::Of(ServiceHost& host) {
    return host.Get<AdPresenter>([](ServiceHost& h) { return std::make_unique<HeadlessAdPresenter>(h); });
}

AdPresenter& AdPresenter::Current() { return Of(ServiceHost::Current()); }

void AdPresenter::SetCurrent(std::unique_ptr<AdPresenter> presenter) { ServiceHost::Current().Set(std::move(presenter)); }

} // namespace eng
