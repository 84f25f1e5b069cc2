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

    auto operator<=>(const DateTime&) const = default;
};

}  // namespace qm
