// EnglishWording: the English wording beside the Russian messages of the content loader and the
// rules. The loader's and the rules' messages keep their Russian text, which tools and tests of
// studios compare against; authors who read English get, in `check`'s output and the terminal
// log, "duplicate item key '1' (Ключ предмета '1' уже существует)".
//
// Pure: a fixed list of patterns, one per message the code words in Russian. A message that is
// not one of them (already English, or from elsewhere) comes back unchanged.
#pragma once

#include <string>
#include <string_view>

namespace qm {

// "<English> (<Russian>)" for a known Russian message, the message itself otherwise.
std::string WithEnglishWording(std::string_view message);

}  // namespace qm
