#pragma once
#include <string>

#include "engine/assets/Asset.h"

namespace eng {

// A text file under the assets (.txt, .csv), loaded whole; scenes name it by path.
class TextAsset : public Asset {
public:
    std::string text;

    // Registers the loader; Resources::Load<TextAsset> needs it once per process.
    static void RegisterLoader();
};

} // namespace eng
