// The remote configuration file: any text yields a section or a reason, never a crash.
#include <string>

#include "engine/services/RemoteSettingsFile.h"
#include "fuzz/FuzzTarget.h"

BT_FUZZ_TARGET(remoteconfig) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const char* section : {"remote_config", "analytics"}) {
        auto read = eng::RemoteSettingsFile::ReadText(text, "fuzz.json", section);
        if (read.status == eng::RemoteSettingsFile::Section::Status::Unreadable && read.error.empty())
            fuzz::Fail("an unreadable file without a reason");
        eng::RemoteSettingsFile::Texts(read.values);
    }
    return 0;
}
