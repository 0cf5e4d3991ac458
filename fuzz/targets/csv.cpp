// The translation tables: any text is merged or refused, and whatever was merged can be
// looked up in every language the table names.
#include <string>

#include "engine/i18n/LanguageSource.h"
#include "fuzz/FuzzTarget.h"

BT_FUZZ_TARGET(csv) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    eng::LanguageSource source;
    source.ImportCSV(text, ';');
    source.ImportCSV(text, ',', "Category");
    const auto rows = eng::LanguageSource::ParseDelimited(text, ';');
    for (const auto& row : rows)
        if (!row.empty())
            for (int language = 0; language < static_cast<int>(source.languages().size()); ++language) source.Get(row[0], language);
    return 0;
}
