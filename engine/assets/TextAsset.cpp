#include "engine/assets/TextAsset.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/assets/Resources.h"

namespace eng {

void TextAsset::RegisterLoader() {
    if (Resources::HasLoader(typeid(TextAsset))) return;
    Resources::RegisterLoader<TextAsset>({".txt", ".csv"}, [](const std::string& file, const std::string&) {
        std::ifstream in(file, std::ios::binary);
        if (!in) throw std::runtime_error("cannot read " + file);
        std::ostringstream all;
        all << in.rdbuf();
        auto asset = std::make_shared<TextAsset>();
        asset->text = all.str();
        return asset;
    });
}

} // namespace eng
