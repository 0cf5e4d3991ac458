/*
 * Teaches Resources to load whole text files as TextAsset; repeated registration returns early and
 * keeps the loader in place.
 */
#include "engine/assets/TextAsset.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/assets/Resources.h"
#include "engine/core/TextFile.h"

namespace eng {

void TextAsset::RegisterLoader() {
    if (Resources::HasLoader(typeid(TextAsset))) return;
    Resources::RegisterLoader<TextAsset>({".txt", ".csv"}, [](const std::string& file, const std::string&) {
        std::string error;
        std::optional<std::string> text = ReadTextFile(file, 16 << 20, error);
        // The exception carries the reason to Resources::LoadAny, which logs it and returns null.
        if (!text) throw std::runtime_error("cannot read " + file + ": " + error);
        auto asset = std::make_shared<TextAsset>();
        asset->text = std::move(*text);
        return asset;
    });
}

} // namespace eng
