/*
 * Tracks names in _entries and the pictures the cache itself keeps alive in _held and _recent as
 * well. These change together: an entry's held flag is true exactly while its name is in the other
 * two. Trim drops the oldest pictures but leaves their weak pointers, through which Find can take
 * them back.
 */
#include "game/shell/SpriteCache.h"

#include <algorithm>

namespace qm {

std::size_t SpriteCache::BytesOf(const Sprite& s) {
    // Negative sizes count as zero. A 10 x 10 picture with a 100-byte mask costs 500 bytes.
    const std::size_t pixels = static_cast<std::size_t>(std::max(s.width, 0)) * static_cast<std::size_t>(std::max(s.height, 0));
    return pixels * 4 + s.alpha.size();
}

SpriteCache::Lookup SpriteCache::Find(const std::string& name) {
    auto it = _entries.find(name);
    if (it == _entries.end()) return {};
    Entry& e = it->second;
    if (e.miss) return {true, nullptr};
    if (e.held) {
        // splice relinks the list node without copying it, so e.recent stays valid.
        _recent.splice(_recent.begin(), _recent, e.recent);  // most recent again
        return {true, _held[name].sprite};
    }
    // Let go earlier: still there while something shows it.
    SpritePtr alive = e.sprite.lock();
    if (!alive) {
        _entries.erase(it);
        return {};
    }
    Hold(name, e, alive);
    Trim();
    return {true, alive};
}

void SpriteCache::Put(const std::string& name, SpritePtr sprite) {
    Entry& e = _entries[name];
    if (e.held) {
        // Without this, replacing a held picture would count its bytes twice.
        _heldBytes -= _held[name].bytes;
        _held.erase(name);
        _recent.erase(e.recent);
        e.held = false;
    }
    e.miss = sprite == nullptr;
    e.sprite = sprite;
    if (sprite) {
        Hold(name, e, std::move(sprite));
        Trim();
    }
}

void SpriteCache::Hold(const std::string& name, Entry& e, SpritePtr sprite) {
    const std::size_t bytes = BytesOf(*sprite);
    _held[name] = {std::move(sprite), bytes};
    _heldBytes += bytes;
    _recent.push_front(name);
    e.recent = _recent.begin();
    e.held = true;
}

// Lets go of the least recently asked-for pictures beyond the budget; the newest one stays even
// when it alone is larger.
void SpriteCache::Trim() {
    while (_heldBytes > _budget && _recent.size() > 1) {
        // A reference into the list's last node, so pop_back has to come last.
        const std::string& name = _recent.back();
        auto held = _held.find(name);
        _heldBytes -= held->second.bytes;
        _held.erase(held);
        _entries[name].held = false;
        _recent.pop_back();
    }
}

void SpriteCache::ForgetMisses() {
    // Misses are never held, so _held and _recent need no change.
    std::erase_if(_entries, [](const auto& e) { return e.second.miss; });
}

void SpriteCache::Clear() {
    _entries.clear();
    _recent.clear();
    _held.clear();
    _heldBytes = 0;
}

void SpriteCache::SetBudget(std::size_t bytes) {
    _budget = bytes;
    Trim();
}

}  // namespace qm
