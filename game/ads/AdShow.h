#pragma once
#include <memory>

class AdBase;

// One entry of an order: the adapter to ask and the unit index to hand it. The adapter decides
// what an index beyond its units means.
struct AdShow {
    std::shared_ptr<::AdBase> AdBase;
    int IdIdx = 0;
};
