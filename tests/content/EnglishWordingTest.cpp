// The English wording authors read beside the loader's and the rules' Russian messages.
#include "game/content/EnglishWording.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

TEST(EnglishWording, StandsBesideTheRussianMessage) {
    const std::pair<const char*, const char*> cases[] = {
        {"Ключ предмета '1' уже существует", "duplicate item key '1' (Ключ предмета '1' уже существует)"},
        {"Ключ события для результата '7' отсутствует",
         "the result's event '7' does not exist (Ключ события для результата '7' отсутствует)"},
        {"Ключ локализации 'EVENT_1' уже существует", "duplicate localization key 'EVENT_1' (Ключ локализации 'EVENT_1' уже существует)"},
        {"Файлы локализаций отсутствует", "no localization files (Файлы локализаций отсутствует)"},
        {"Тип 99 не забит в SetStat", "effect 99 is not an effect opcode (Тип 99 не забит в SetStat)"},
        // A message with no Russian pattern is left as it is.
        {"event 3 is never shown", "event 3 is never shown"},
        {"Ключ предмета без кавычек", "Ключ предмета без кавычек"},
    };
    for (auto [message, shown] : cases) EXPECT_EQ(WithEnglishWording(message), shown) << message;
}

}  // namespace
}  // namespace qm
