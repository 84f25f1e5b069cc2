// A local calendar date and time to the second, as save summaries record it. Kept as plain fields
// (not a time point) because saves store the player's local wall-clock time as written.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qm {

struct DateTime {
    int Year = 1, Month = 1, Day = 1, Hour = 0, Minute = 0, Second = 0;

    static DateTime Now();  // local time
    bool IsValid() const;

    // "YYYY-MM-DD HH:MM:SS": culture-independent and sorts as text.
    std::string ToString() const;
    // Reads "YYYY-MM-DD HH:MM:SS", "dd.MM.yyyy HH:mm:ss" and "M/d/yyyy h:mm:ss AM|PM".
    static std::optional<DateTime> Parse(std::string_view text);

    // The short date and the short time as a player of the game language `languageCode` writes
    // them ("12/30/2026" and "9:05 PM" in en_US, "30.12.2026" and "21:05" in ru_RU and de_DE).
    // The forms come from a table of the game's language codes, never from the machine's locale,
    // so a slot reads the same on every machine; a code the table lacks gets "2026-12-30", "21:05".
    std::string ShortDate(std::string_view languageCode) const;
    std::string ShortTime(std::string_view languageCode) const;

    auto operator<=>(const DateTime&) const = default;
};

}  // namespace qm
