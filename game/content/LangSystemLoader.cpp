#include "game/content/LangSystem.h"

namespace qm {

void LangSystem::ReadAssets(const GamePack& pack, Log& log) {}
void LangSystem::Load(ContentTables& tables, Log& log) {}
const std::vector<std::string>& LangSystem::FieldNames() {
    static const std::vector<std::string> names;
    return names;
}

}  // namespace qm
