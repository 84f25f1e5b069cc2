// LocalizeTable: the texts of the localization table, KEY -> language -> text.
//
// A pack's localization is by far its biggest table (hundreds of thousands of rows in a long
// story), and nearly every row has a text in every language. It is therefore kept flat: the
// languages are the table's columns, each column a vector of text views, and every key and text
// lives in a few large character blocks the table owns. A row costs a handful of words besides its
// text, lookups take a string_view without building a string, and loading a row allocates nothing
// of its own.
//
// Rows keep the order in which their keys were first added, and a row's texts the order of the
// columns (the languages in the order the table first met them). Adding a row or a language may
// move the row and text views handed out before; keys and texts themselves never move.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qm {

class LocalizeTable;

// Keys and texts in blocks that never move. A table keeps its own; a loader can also fill one
// apart (on another thread, for a part of a file) and hand it to the table with Adopt, after which
// the table's rows may point into it.
class LocalizeTextStore {
public:
    // `firstBlockBytes`: the size of the first block, so that a text of known size fits one.
    explicit LocalizeTextStore(std::size_t firstBlockBytes = 0);
    LocalizeTextStore(LocalizeTextStore&&) noexcept;
    LocalizeTextStore& operator=(LocalizeTextStore&&) noexcept;
    ~LocalizeTextStore();

    // A copy of `text` that lives as long as the store (or the table that adopts it).
    std::string_view Keep(std::string_view text);
    // The bytes kept so far.
    std::size_t Used() const { return _used; }
    // The next block is at least this big.
    void ReserveNext(std::size_t bytes) { _reserved = bytes; }
    std::size_t Left() const { return _left; }

private:
    friend class LocalizeTable;
    class Block;
    std::vector<std::unique_ptr<Block>> _blocks;
    char* _next = nullptr;
    std::size_t _left = 0;
    std::size_t _reserved = 0;
    std::size_t _used = 0;
};

// (language, text) pairs, as a row is written in code.
using LocalizeTexts = std::initializer_list<std::pair<std::string_view, std::string_view>>;

// One key's texts. A language without a text is absent (find gives null); an empty text that was
// set explicitly is present and empty.
class LocalizeRow {
public:
    class iterator;
    class TextRef;

    // The text in `language`, or null when the row has none.
    const std::string_view* find(std::string_view language) const;
    bool contains(std::string_view language) const { return find(language) != nullptr; }
    // Sets (or replaces) the text in `language`, adding the language to the table when it is new.
    void set(std::string_view language, std::string_view text);
    TextRef operator[](std::string_view language);
    // Replaces all of the row's texts.
    LocalizeRow& operator=(LocalizeTexts texts);

    std::size_t size() const;
    bool empty() const { return size() == 0; }
    iterator begin() const;
    iterator end() const;

    // For `row[language] = text`.
    class TextRef {
    public:
        TextRef& operator=(std::string_view text) {
            _row.set(_language, text);
            return *this;
        }

    private:
        friend class LocalizeRow;
        TextRef(LocalizeRow& row, std::string_view language) : _row(row), _language(language) {}
        LocalizeRow& _row;
        std::string_view _language;
    };

    // Walks the languages the row has a text in, as (language, text) pairs.
    class iterator {
    public:
        using value_type = std::pair<const std::string&, std::string_view>;
        value_type operator*() const;
        iterator& operator++();
        bool operator==(const iterator& other) const { return _column == other._column; }

    private:
        friend class LocalizeRow;
        iterator(const LocalizeRow& row, std::size_t column) : _row(&row), _column(column) { Skip(); }
        void Skip();
        const LocalizeRow* _row;
        std::size_t _column;
    };

private:
    friend class LocalizeTable;
    struct Store;
    LocalizeRow(Store* store, std::uint32_t index) : _store(store), _index(index) {}

public:
    // A row is a handle into its table: copying it gives another view of the same texts.
    LocalizeRow(const LocalizeRow&) = default;
    LocalizeRow& operator=(const LocalizeRow&) = delete;  // `row = other` would read as copying texts

private:
    Store* _store;
    std::uint32_t _index;
};

class LocalizeTable {
public:
    using value_type = std::pair<std::string_view, LocalizeRow>;
    using const_iterator = std::vector<value_type>::const_iterator;

    LocalizeTable();
    LocalizeTable(std::initializer_list<std::pair<std::string_view, LocalizeTexts>> rows);
    LocalizeTable(const LocalizeTable& other);
    LocalizeTable(LocalizeTable&& other) noexcept;
    LocalizeTable& operator=(const LocalizeTable& other);
    LocalizeTable& operator=(LocalizeTable&& other) noexcept;
    ~LocalizeTable();

    std::size_t size() const { return _rows.size(); }
    bool empty() const { return _rows.empty(); }
    void clear() { *this = LocalizeTable(); }
    // Room for `rows` rows and `textBytes` bytes of keys and texts, so a load grows nothing.
    void reserve(std::size_t rows, std::size_t textBytes = 0);

    const_iterator begin() const { return _rows.begin(); }
    const_iterator end() const { return _rows.end(); }

    LocalizeRow* find(std::string_view key);
    const LocalizeRow* find(std::string_view key) const;
    bool contains(std::string_view key) const { return Position(key) != kNone; }

    // Adds a row when the key is new and returns it; null (and nothing changes) when it exists.
    LocalizeRow* insert(std::string_view key);
    bool insert(std::string_view key, LocalizeTexts texts);
    // The row of `key`, added empty at the end when missing.
    LocalizeRow& operator[](std::string_view key);

    // The languages in column order.
    const std::vector<std::string>& Languages() const;
    // The column of `language`, added when the table does not have it yet.
    std::size_t Column(std::string_view language);
    // Sets a text by column, for a loader that resolved its columns once.
    void SetText(LocalizeRow& row, std::size_t column, std::string_view text);

    // Takes over the blocks of `texts`, so that rows may point into them without a copy.
    void Adopt(LocalizeTextStore&& texts);
    // insert and SetText for a key and texts that already live in a store the table adopted: they
    // are not copied.
    LocalizeRow* InsertKept(std::string_view key);
    void SetKeptText(LocalizeRow& row, std::size_t column, std::string_view text);

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t Position(std::string_view key) const;
    LocalizeRow* Insert(std::string_view key, bool keep);
    void Rehash(std::size_t slots);

    std::unique_ptr<LocalizeRow::Store> _store;  // stable: the row handles point at it
    std::vector<value_type> _rows;
    // Open addressing over the rows: each slot holds a key hash's upper bits and the row's
    // position + 1 (0 = free), so a probe compares keys only on a likely match.
    std::vector<std::uint64_t> _slots;
};

}  // namespace qm
