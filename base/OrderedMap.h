// A map with unique keys that iterates in the order the keys were first added, as every map of the
// game state does (saves, dumps and effect order depend on it).
//
// Entries live in a vector of pairs. Small maps (most of them: an event's answers, a text's
// languages, a hero's counters) are searched linearly and cost no index at all; past
// kLinearLimit entries a hash index is built, so lookup and insertion stay O(1) for the big
// content tables. Erase is O(n) (it shifts later entries), which suits the game: big tables are
// never erased from, and the progress maps that are erased from hold a handful of entries.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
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
    OrderedMap(const OrderedMap& other) : _entries(other._entries) {
        if (other._index) _index = std::make_unique<Index>(*other._index);
    }
    OrderedMap(OrderedMap&&) noexcept = default;
    OrderedMap& operator=(const OrderedMap& other) {
        if (this != &other) {
            _entries = other._entries;
            _index = other._index ? std::make_unique<Index>(*other._index) : nullptr;
        }
        return *this;
    }
    OrderedMap& operator=(OrderedMap&&) noexcept = default;
    OrderedMap(std::initializer_list<value_type> init) {  // NOLINT: mirrors std::map
        for (const auto& e : init) insert(e.first, e.second);
    }

    std::size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    void clear() {
        _entries.clear();
        _index.reset();
    }
    void shrink_to_fit() { _entries.shrink_to_fit(); }
    void reserve(std::size_t n) {
        _entries.reserve(n);
        if (n > kLinearLimit) {
            if (!_index) {
                _index = std::make_unique<Index>();
                for (std::size_t i = 0; i < _entries.size(); ++i) _index->emplace(_entries[i].first, i);
            }
            _index->reserve(n);
        }
    }

    iterator begin() { return _entries.begin(); }
    iterator end() { return _entries.end(); }
    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }

    bool contains(const K& key) const { return Position(key) != npos; }

    V* find(const K& key) {
        std::size_t pos = Position(key);
        return pos == npos ? nullptr : &_entries[pos].second;
    }
    const V* find(const K& key) const {
        std::size_t pos = Position(key);
        return pos == npos ? nullptr : &_entries[pos].second;
    }

    // Adds the entry when the key is new; returns false (and changes nothing) when it exists.
    bool insert(const K& key, V value) {
        if (_index) {
            // One hash lookup for both the test and the insertion.
            auto [it, added] = _index->try_emplace(key, _entries.size());
            if (!added) return false;
            _entries.emplace_back(key, std::move(value));
            return true;
        }
        if (Position(key) != npos) return false;
        Append(key, std::move(value));
        return true;
    }

    // Takes `entries` as the whole map, in their order: for a loader that built them apart. The
    // keys must be unique; an empty map only.
    void assign_unique(std::vector<value_type>&& entries) {
        _entries = std::move(entries);
        _index.reset();
        if (_entries.size() > kLinearLimit) {
            _index = std::make_unique<Index>();
            _index->reserve(_entries.size() * 2);
            for (std::size_t i = 0; i < _entries.size(); ++i) _index->emplace(_entries[i].first, i);
        }
    }

    // The value under key, added as V{} at the end when missing.
    V& operator[](const K& key) {
        std::size_t pos = Position(key);
        if (pos == npos) {
            Append(key, V{});
            return _entries.back().second;
        }
        return _entries[pos].second;
    }

    // Sets the value, keeping the key's place when it already exists.
    void set(const K& key, V value) { (*this)[key] = std::move(value); }

    bool erase(const K& key) {
        std::size_t pos = Position(key);
        if (pos == npos) return false;
        _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(pos));
        if (_index) {
            _index->erase(key);
            for (std::size_t i = pos; i < _entries.size(); ++i) (*_index)[_entries[i].first] = i;
        }
        return true;
    }

    bool operator==(const OrderedMap& other) const { return _entries == other._entries; }

private:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);
    static constexpr std::size_t kLinearLimit = 8;

    std::size_t Position(const K& key) const {
        if (!_index) {
            for (std::size_t i = 0; i < _entries.size(); ++i)
                if (_entries[i].first == key) return i;
            return npos;
        }
        auto it = _index->find(key);
        return it == _index->end() ? npos : it->second;
    }

    void Append(const K& key, V value) {
        _entries.emplace_back(key, std::move(value));
        if (_index) {
            _index->emplace(key, _entries.size() - 1);
        } else if (_entries.size() > kLinearLimit) {
            _index = std::make_unique<Index>();
            _index->reserve(_entries.size() * 2);
            for (std::size_t i = 0; i < _entries.size(); ++i) _index->emplace(_entries[i].first, i);
        }
    }

    using Index = std::unordered_map<K, std::size_t>;
    std::vector<value_type> _entries;
    std::unique_ptr<Index> _index;  // only for big maps; small ones search the vector
};

}  // namespace qm
