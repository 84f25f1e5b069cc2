/*
 * Checks the short date and time text of two fixed moments against a table of language codes, each
 * row holding the exact strings expected.
 */
#include <gtest/gtest.h>

#include "base/DateTime.h"

namespace qm {
namespace {

TEST(DateTime, ShortFormsFollowTheGameLanguageNotTheMachine) {
    const DateTime evening{2026, 12, 30, 21, 5, 0};
    // Hour 0 and a one-digit day and month bring out the clock and the padding: 4 March is
    // 3/4/2026 for en_US but 04.03.2026 for de_DE.
    const DateTime morning{2026, 3, 4, 0, 7, 0};
    struct Case {
        const char* lang;
        DateTime when;
        const char* date;
        const char* time;
    };
    const std::vector<Case> cases = {
        {"en_US", evening, "12/30/2026", "9:05 PM"}, {"en_US", morning, "3/4/2026", "12:07 AM"},  // midnight is 12 AM
        {"ru_RU", evening, "30.12.2026", "21:05"},   {"de_DE", morning, "04.03.2026", "00:07"},
        {"fr_FR", morning, "04/03/2026", "00:07"},   {"hu_HU", morning, "2026. 03. 04.", "0:07"},
        {"jp_JP", evening, "2026/12/30", "21:05"},   {"kr_KR", evening, "2026-12-30", "오후 9:05"},
        {"xx_XX", morning, "2026-03-04", "00:07"},  // a code without a form of its own
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang);
        EXPECT_EQ(c.when.ShortDate(c.lang), c.date);
        EXPECT_EQ(c.when.ShortTime(c.lang), c.time);
    }
}

}  // namespace
}  // namespace qm
