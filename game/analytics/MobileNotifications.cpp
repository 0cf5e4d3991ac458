/*
 * Reads a stored time back into calendar fields, or answers the time passed in. Test offers that
 * time, written as text, as the store's default, so a missing key goes through the same strict
 * parser as a stored value.
 */
#include "game/analytics/MobileNotifications.h"

#include <cctype>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"

namespace {

// Exactly "yyyy-MM-dd HH:mm:ss" and a date that exists; the library's time reader lets a text
// stop after the date and takes impossible days.
std::optional<std::tm> ParseTime(const std::string& text) {
    static constexpr char kShape[] = "dddd-dd-dd dd:dd:dd";
    if (text.size() != sizeof kShape - 1) return std::nullopt;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
        if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) return std::nullopt;
    }
    // stoi cannot throw here: the shape check has left only digits at these positions, four at
    // most.
    auto number = [&](size_t at, size_t length) { return std::stoi(text.substr(at, length)); };
    const int year = number(0, 4), month = number(5, 2), day = number(8, 2);
    const int hour = number(11, 2), minute = number(14, 2), second = number(17, 2);
    if (year < 1 || month < 1 || month > 12 || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 2024-02-29 passes, as 2024 divides by 4 and not by 100; 1900-02-29 fails, as 1900 divides by
    // 100 but not by 400.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const int daysInMonth = kDays[month - 1] + (month == 2 && leap ? 1 : 0);
    if (day < 1 || day > daysInMonth) return std::nullopt;
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    // A negative value means that daylight saving is unknown, so mktime would work it out from the
    // date. The weekday and day of the year stay 0.
    t.tm_isdst = -1;
    return t;
}

} // namespace

std::tm MobileNotifications::Test(const std::tm& now) {
    char written[32];
    std::strftime(written, sizeof written, TimeFormat, &now);
    const std::string text = eng::SettingsStore::Current().GetString(LastLoginTime, written);
    if (auto read = ParseTime(text)) return *read;
    eng::Log::Warning("MobileNotifications: stored ", LastLoginTime, " \"", text,
                      "\" is not a time in the format yyyy-MM-dd HH:mm:ss; using now");
    return now;
}
