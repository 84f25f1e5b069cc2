// Placeholder until the language choice lands; replaced by the full mapping.
#include "game/content/DeviceLanguage.h"

namespace qm {

std::string DeviceLocale(const std::function<const char*(const char*)>& getenv) { return {}; }
std::string ChooseNewProfileLanguage(const LangSystem& lang, std::string_view deviceLocale) { return "en_US"; }

}  // namespace qm
