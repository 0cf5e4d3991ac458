#pragma once

namespace eng {

// Base of every platform service interface (ad network SDKs, remote configuration, analytics,
// social SDK, phone bridge), so that the ServiceHost can own whichever implementation is current.
class PlatformService {
public:
    virtual ~PlatformService() = default;
};

} // namespace eng
