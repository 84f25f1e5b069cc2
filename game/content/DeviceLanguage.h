// The device language and the language a new profile starts with.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "game/content/LangSystem.h"

namespace qm {

// The device's language code read from the environment, in the standard order LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG (first non-empty, "C"/"POSIX" meaning none); "" when none is set.
// `getenv` is injectable for tests.
std::string DeviceLocale(const std::function<const char*(const char*)>& getenv);

// The language code a new profile takes for the given device locale ("de_AT.UTF-8", "ru"),
// restricted to what the pack's language list holds.
std::string ChooseNewProfileLanguage(const LangSystem& lang, std::string_view deviceLocale);

}  // namespace qm
