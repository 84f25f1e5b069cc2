/*
 * Converts between the local clock, calendar fields and text. ToString writes one fixed form that
 * Parse can read back, while ShortDate and ShortTime look up a language code in a constant table
 * and lay the fields out by the row they find. Parse tries three layouts in turn through one field
 * reader and leaves the last word to IsValid, so an impossible date comes back as nullopt. Nothing
 * here keeps state between calls.
 */
#include "base/DateTime.h"

#include <ctime>

#include "base/Text.h"
#include <fmt/format.h>

namespace qm {

DateTime DateTime::Now() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    // tm counts years from 1900 and months from 0, hence the two offsets; the other fields need
    // none.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

bool DateTime::IsValid() const {
    // February is listed with 29 days and cut to 28 below in common years: 2000 and 2024 are leap
    // years, 1900 and 2023 are not.
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month has to pass this test before it indexes kDays.
    if (Year < 1 || Year > 9999 || Month < 1 || Month > 12 || Day < 1) return false;
    bool leap = (Year % 4 == 0 && Year % 100 != 0) || Year % 400 == 0;
    int days = (Month == 2 && !leap) ? 28 : kDays[Month - 1];
    return Day <= days && Hour >= 0 && Hour < 24 && Minute >= 0 && Minute < 60 && Second >= 0 && Second < 60;
}

std::string DateTime::ToString() const {
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", Year, Month, Day, Hour, Minute, Second);
}

namespace {

// Reads the numbers of `text` separated by the given separators, in order; "" = end.
bool ReadFields(std::string_view text, std::string_view seps, int* out, int count, std::string_view* rest) {
    std::size_t pos = 0;
    for (int i = 0; i < count; ++i) {
        std::size_t start = pos;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') ++pos;
        // A field is one to four digits, so a sign, an empty field or a five-digit year fails, and
        // the number always fits an int.
        if (pos == start || pos - start > 4) return false;
        auto v = text::ParseInt(text.substr(start, pos - start));
        if (!v) return false;
        out[i] = *v;
        // Separator i stands between fields i and i + 1, so seps must hold at least count - 1
        // characters. What follows the last field is left to the caller in rest.
        if (i + 1 < count) {
            if (pos >= text.size() || text[pos] != seps[i]) return false;
            ++pos;
        }
    }
    *rest = text.substr(pos);
    return true;
}

}  // namespace

namespace {

// How one language writes a short date and time. The orders and separators are those of the
// common short forms of each language (the region the game's code names).
struct ShortForm {
    std::string_view code;
    enum Order { DMY, MDY, YMD } order;
    std::string_view separator;
    bool padDay;      // "05" rather than "5" for the day and month
    bool twelveHour;  // 1-12 with a marker, else 0-23
    bool padHour;     // "09:05" rather than "9:05"
    std::string_view am, pm;
    bool markerFirst;          // the marker before the time (Korean, Chinese)
    std::string_view dateEnd;  // after the year in YMD forms that close with a dot (Hungarian)
};

constexpr ShortForm kShortForms[] = {
    {"en_US", ShortForm::MDY, "/", false, true, false, "AM", "PM", false, ""},
    {"ru_RU", ShortForm::DMY, ".", true, false, true, "", "", false, ""},
    {"ua_UA", ShortForm::DMY, ".", true, false, true, "", "", false, ""},
    {"de_DE", ShortForm::DMY, ".", true, false, true, "", "", false, ""},
    {"pl_PL", ShortForm::DMY, ".", true, false, true, "", "", false, ""},
    {"tr_TR", ShortForm::DMY, ".", true, false, true, "", "", false, ""},
    {"fr_FR", ShortForm::DMY, "/", true, false, true, "", "", false, ""},
    {"it_IT", ShortForm::DMY, "/", true, false, true, "", "", false, ""},
    {"es_ES", ShortForm::DMY, "/", true, false, false, "", "", false, ""},
    {"br_BR", ShortForm::DMY, "/", true, false, true, "", "", false, ""},
    {"hu_HU", ShortForm::YMD, ". ", true, false, false, "", "", false, "."},
    {"cn_CN", ShortForm::YMD, "/", false, false, false, "", "", false, ""},
    {"jp_JP", ShortForm::YMD, "/", true, false, false, "", "", false, ""},
    {"kr_KR", ShortForm::YMD, "-", true, true, false, "오전", "오후", true, ""},
};

const ShortForm* FormOf(std::string_view code) {
    for (const ShortForm& f : kShortForms)
        if (f.code == code) return &f;
    // Codes match exactly; both callers answer null with a language-neutral form.
    return nullptr;
}

}  // namespace

std::string DateTime::ShortDate(std::string_view languageCode) const {
    const ShortForm* f = FormOf(languageCode);
    if (!f) return fmt::format("{:04}-{:02}-{:02}", Year, Month, Day);
    std::string day = f->padDay ? fmt::format("{:02}", Day) : std::to_string(Day);
    std::string month = f->padDay ? fmt::format("{:02}", Month) : std::to_string(Month);
    std::string year = std::to_string(Year);
    const std::string sep(f->separator);
    switch (f->order) {
        case ShortForm::DMY:
            return day + sep + month + sep + year;
        case ShortForm::MDY:
            return month + sep + day + sep + year;
        case ShortForm::YMD:
            break;
    }
    // Hungarian gives "2026. 12. 30.": the separator brings its own space and dateEnd adds the
    // closing dot.
    return year + sep + month + sep + day + std::string(f->dateEnd);
}

std::string DateTime::ShortTime(std::string_view languageCode) const {
    const ShortForm* f = FormOf(languageCode);
    if (!f) return fmt::format("{:02}:{:02}", Hour, Minute);
    if (!f->twelveHour) return f->padHour ? fmt::format("{:02}:{:02}", Hour, Minute) : fmt::format("{}:{:02}", Hour, Minute);
    // Hours 0 and 12 both show as 12, so 0:05 is "12:05 AM", 12:05 is "12:05 PM" and 21:05 is
    // "9:05 PM".
    int hour = Hour % 12 == 0 ? 12 : Hour % 12;
    std::string_view marker = Hour < 12 ? f->am : f->pm;
    if (f->markerFirst) return fmt::format("{} {}:{:02}", marker, hour, Minute);
    return fmt::format("{}:{:02} {}", hour, Minute, marker);
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    text = text::Trim(text);
    int f[6];
    std::string_view rest;
    DateTime dt;
    // The first separator tells the layouts apart, and each new try fills f again from the start.
    // Text after the seconds fails the first two layouts; the third keeps it as the AM or PM
    // marker.
    if (ReadFields(text, "-- ::", f, 6, &rest) && rest.empty()) {
        dt = {f[0], f[1], f[2], f[3], f[4], f[5]};
    } else if (ReadFields(text, ".. ::", f, 6, &rest) && rest.empty()) {
        dt = {f[2], f[1], f[0], f[3], f[4], f[5]};
    } else if (ReadFields(text, "// ::", f, 6, &rest)) {
        rest = text::Trim(rest);
        if (f[3] < 1 || f[3] > 12) return std::nullopt;
        // The modulo turns 12 into 0 before PM adds 12: 12 AM becomes 0, 12 PM stays 12 and 9 PM
        // becomes 21.
        int hour = f[3] % 12;
        if (rest == "PM" || rest == "pm") {
            hour += 12;
        } else if (rest != "AM" && rest != "am") {
            return std::nullopt;
        }
        dt = {f[2], f[0], f[1], hour, f[4], f[5]};
    } else {
        return std::nullopt;
    }
    // ReadFields looks at digits and separators only, so 31.02.2026 gets this far and is turned
    // down here.
    if (!dt.IsValid()) return std::nullopt;
    return dt;
}

}  // namespace qm
