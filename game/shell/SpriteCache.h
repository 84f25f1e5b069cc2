// The pictures the game has asked for by name, kept so a screen that opens again finds them at
// once, within a memory budget.
//
// The most recently asked-for pictures are held up to the budget (width x height x 4 bytes each,
// with their opacity mask). Older ones are let go: a picture still on screen lives on in the nodes
// that show it and is found again without a reload; one that nothing shows any more is freed with
// its texture, so a menu that cross-fades through many backgrounds, or a long game through many
// events, does not keep every picture it ever showed. Names with no picture are remembered
// without limit (a screen asks for the same missing variant every time it opens) until they are
// forgotten, when a new source of pictures arrives.
#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/Render.h"

namespace qm {

class SpriteCache {
public:
    static constexpr std::size_t kDefaultBudgetBytes = std::size_t{32} << 20;

    explicit SpriteCache(std::size_t budgetBytes = kDefaultBudgetBytes) : _budget(budgetBytes) {}

    struct Lookup {
        bool known = false;  // false: ask the sources (never asked, or let go and freed)
        SpritePtr sprite;    // nullptr with `known`: the name has no picture
    };
    Lookup Find(const std::string& name);
    // Remembers what the sources gave for `name` (nullptr: nothing).
    void Put(const std::string& name, SpritePtr sprite);
    // Forgets the names that had no picture.
    void ForgetMisses();
    void Clear();

    void SetBudget(std::size_t bytes);
    std::size_t budget() const { return _budget; }
    // Bytes of the pictures held by the cache itself now (at most the budget, or one picture
    // when a single one is larger).
    std::size_t heldBytes() const { return _heldBytes; }

    static std::size_t BytesOf(const Sprite& s);

private:
    struct Entry {
        std::weak_ptr<const Sprite> sprite;
        bool miss = false;
        bool held = false;
        std::list<std::string>::iterator recent;  // in _recent while held
    };
    struct Held {
        SpritePtr sprite;
        std::size_t bytes = 0;
    };

    void Hold(const std::string& name, Entry& e, SpritePtr sprite);
    void Trim();

    std::size_t _budget;
    std::size_t _heldBytes = 0;
    std::unordered_map<std::string, Entry> _entries;
    std::list<std::string> _recent;  // held names, most recently asked first
    std::unordered_map<std::string, Held> _held;
};

}  // namespace qm
