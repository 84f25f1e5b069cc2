// A map with unique keys that iterates in the order the keys were first added, as every map of the
// game state does (saves, dumps and effect order depend on it).
//
// Entries live in a vector of pairs; a hash index finds them. Lookup and insertion are O(1),
// erase is O(n) (it shifts later entries), which suits the game's maps: big content tables are
// never erased from, and the progress maps that are erased from hold a handful of entries.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qm {

template <class K, class V>
class OrderedMap {
public:
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> init) {
        for (const auto& e : init) insert(e.first, e.second);
    }

    std::size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    void clear() {
        _entries.clear();
        _index.clear();
    }
    void reserve(std::size_t n) {
        _entries.reserve(n);
        _index.reserve(n);
    }

    iterator begin() { return _entries.begin(); }
    iterator end() { return _entries.end(); }
    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }

    bool contains(const K& key) const { return _index.find(key) != _index.end(); }

    V* find(const K& key) {
        auto it = _index.find(key);
        return it == _index.end() ? nullptr : &_entries[it->second].second;
    }
    const V* find(const K& key) const {
        auto it = _index.find(key);
        return it == _index.end() ? nullptr : &_entries[it->second].second;
    }

    // Adds the entry when the key is new; returns false (and changes nothing) when it exists.
    bool insert(const K& key, V value) {
        auto [it, added] = _index.try_emplace(key, _entries.size());
        if (!added) return false;
        _entries.emplace_back(key, std::move(value));
        return true;
    }

    // The value under key, added as V{} at the end when missing.
    V& operator[](const K& key) {
        auto [it, added] = _index.try_emplace(key, _entries.size());
        if (added) _entries.emplace_back(key, V{});
        return _entries[it->second].second;
    }

    // Sets the value, keeping the key's place when it already exists.
    void set(const K& key, V value) { (*this)[key] = std::move(value); }

    bool erase(const K& key) {
        auto it = _index.find(key);
        if (it == _index.end()) return false;
        std::size_t pos = it->second;
        _index.erase(it);
        _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(pos));
        for (std::size_t i = pos; i < _entries.size(); ++i) _index[_entries[i].first] = i;
        return true;
    }

    bool operator==(const OrderedMap& other) const { return _entries == other._entries; }

private:
    std::vector<value_type> _entries;
    std::unordered_map<K, std::size_t> _index;
};

}  // namespace qm
