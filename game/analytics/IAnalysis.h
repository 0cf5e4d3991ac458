#pragma once

// One of the analysis services that Analysis starts with the first scene.
class IAnalysis {
public:
    virtual ~IAnalysis() = default;
    // Called once by Analysis, on the main thread, in the order the services were added.
    virtual void Init() = 0;
};
