/*
 * Keeps rows as small handles (store pointer and row index) into one shared Store, whose columns
 * hold views into character blocks. A separate slot array maps key hashes to row positions. Insert
 * ties these together: it claims a slot, appends the handle and adds one entry to every column, so
 * columns and rows stay equally long. Texts are either copied in through insert and SetText, or
 * filled into a separate LocalizeTextStore, passed to Adopt and then referenced through InsertKept
 * and SetKeptText.
 */
#include "game/content/LocalizeTable.h"

#include <algorithm>
#include <cstring>
#include <functional>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace qm {

// [SECTION] Storage

// A block of the table's text. A big one (a whole localization file's worth) is mapped in huge
// pages where the system offers them: filling it then faults a page every 2 MiB instead of every
// 4 KiB, which was a fifth of the load's time.
class LocalizeTextStore::Block {
public:
    explicit Block(std::size_t size) : _size(size) {
#if defined(__linux__)
        if (size >= kHugePage) {
            // Rounds up to whole huge pages, so 3 MiB becomes 4 MiB. Size() reports the rounded
            // figure, which lets Keep fill the tail, and munmap gets the same length.
            _size = (size + kHugePage - 1) / kHugePage * kHugePage;
            void* p = mmap(nullptr, _size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (p != MAP_FAILED) {
                madvise(p, _size, MADV_HUGEPAGE);
                _data = static_cast<char*>(p);
                _mapped = true;
                return;
            }
            // The mapping failed, so the size goes back to what the heap block below really holds;
            // Keep would otherwise write past its end.
            _size = size;
        }
#endif
        _data = new char[size];
    }
    ~Block() {
#if defined(__linux__)
        if (_mapped) {
            munmap(_data, _size);
            return;
        }
#endif
        delete[] _data;
    }
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;

    char* Data() const { return _data; }
    std::size_t Size() const { return _size; }

private:
    static constexpr std::size_t kHugePage = 2 << 20;
    char* _data = nullptr;
    std::size_t _size;
    bool _mapped = false;
};

// Where an explicitly empty text points: a text view is absent exactly when its data is null.
static constexpr char kEmptyText[] = "";

LocalizeTextStore::LocalizeTextStore(std::size_t firstBlockBytes) : _reserved(firstBlockBytes) {}
LocalizeTextStore::LocalizeTextStore(LocalizeTextStore&&) noexcept = default;
LocalizeTextStore& LocalizeTextStore::operator=(LocalizeTextStore&&) noexcept = default;
LocalizeTextStore::~LocalizeTextStore() = default;

std::string_view LocalizeTextStore::Keep(std::string_view text) {
    static constexpr std::size_t kBlockBytes = 64 << 10;
    // An empty text takes no block space but still gets a non-null pointer, which marks it as
    // present.
    if (text.empty()) return {kEmptyText, 0};
    // A text is never split or an old block grown: with 100 bytes left, a 150-byte text opens a
    // new block and those 100 stay unused. Earlier views therefore remain valid.
    if (text.size() > _left) {
        std::size_t size = std::max({kBlockBytes, text.size(), _reserved});
        // The reservation applies to one block only; later ones return to the usual minimum.
        _reserved = 0;
        _blocks.push_back(std::make_unique<Block>(size));
        _next = _blocks.back()->Data();
        _left = _blocks.back()->Size();
    }
    std::memcpy(_next, text.data(), text.size());
    std::string_view kept(_next, text.size());
    _next += text.size();
    _left -= text.size();
    _used += text.size();
    return kept;
}

struct LocalizeRow::Store {
    std::vector<std::string> languages;
    std::vector<std::vector<std::string_view>> columns;  // columns[language][row]
    // Matches the table's row count, so a column added late can be sized from it.
    std::size_t rows = 0;

    // Keys and texts, in blocks that never move once allocated.
    LocalizeTextStore text;

    std::string_view Keep(std::string_view s) { return text.Keep(s); }

    std::size_t Column(std::string_view language) {
        for (std::size_t c = 0; c < languages.size(); ++c)
            if (languages[c] == language) return c;
        languages.emplace_back(language);
        // One null view per existing row: the new language starts absent everywhere, and indexing
        // by row is valid at once.
        columns.emplace_back(rows);
        return languages.size() - 1;
    }

    // Unlike Column, this never adds a language, so a lookup leaves the table unchanged.
    std::size_t FindColumn(std::string_view language) const {
        for (std::size_t c = 0; c < languages.size(); ++c)
            if (languages[c] == language) return c;
        return static_cast<std::size_t>(-1);
    }
};

// [SECTION] Rows

const std::string_view* LocalizeRow::find(std::string_view language) const {
    std::size_t c = _store->FindColumn(language);
    if (c == static_cast<std::size_t>(-1)) return nullptr;
    const std::string_view& text = _store->columns[c][_index];
    return text.data() ? &text : nullptr;
}

void LocalizeRow::set(std::string_view language, std::string_view text) {
    std::size_t c = _store->Column(language);
    // A replaced text's old bytes stay in their block and still count in Used().
    _store->columns[c][_index] = _store->Keep(text);
}

LocalizeRow::TextRef LocalizeRow::operator[](std::string_view language) { return TextRef(*this, language); }

LocalizeRow& LocalizeRow::operator=(LocalizeTexts texts) {
    // A default view has null data, so languages not listed in `texts` become absent rather than
    // empty.
    for (auto& column : _store->columns) column[_index] = {};
    for (const auto& [language, text] : texts) set(language, text);
    return *this;
}

std::size_t LocalizeRow::size() const {
    std::size_t n = 0;
    for (const auto& column : _store->columns) n += column[_index].data() != nullptr;
    return n;
}

LocalizeRow::iterator LocalizeRow::begin() const { return iterator(*this, 0); }
LocalizeRow::iterator LocalizeRow::end() const { return iterator(*this, _store->columns.size()); }

LocalizeRow::iterator::value_type LocalizeRow::iterator::operator*() const {
    // The pair's first member refers to the name inside the store, so adding a language during a
    // walk may leave it dangling.
    return {_row->_store->languages[_column], _row->_store->columns[_column][_row->_index]};
}

LocalizeRow::iterator& LocalizeRow::iterator::operator++() {
    ++_column;
    Skip();
    return *this;
}

// Stops at a present text or at the column count, which is where end() sits. With texts in columns
// 0 and 2 only, incrementing from 0 moves to 1 and then skips to 2. The constructor calls it too,
// so begin() starts on a present text.
void LocalizeRow::iterator::Skip() {
    const auto& columns = _row->_store->columns;
    while (_column < columns.size() && !columns[_column][_row->_index].data()) ++_column;
}

// [SECTION] Table

LocalizeTable::LocalizeTable() = default;

LocalizeTable::LocalizeTable(std::initializer_list<std::pair<std::string_view, LocalizeTexts>> rows) {
    // A repeated key is ignored, so its first row wins.
    for (const auto& [key, texts] : rows) insert(key, texts);
}

LocalizeTable::LocalizeTable(const LocalizeTable& other) {
    reserve(other.size(), other._store ? other._store->text.Used() : 0);
    // Columns are created first to keep the source's language order; filling rows alone would
    // order them by first use and drop languages without texts.
    if (other._store)
        for (const auto& language : other._store->languages) Column(language);
    for (const auto& [key, row] : other) {
        LocalizeRow* copy = insert(key);
        for (const auto& [language, text] : row) copy->set(language, text);
    }
}

// The Store stays at its heap address when its pointer moves, so the row handles remain valid.
LocalizeTable::LocalizeTable(LocalizeTable&& other) noexcept = default;

LocalizeTable& LocalizeTable::operator=(const LocalizeTable& other) {
    // The copy is complete before the old contents are replaced.
    if (this != &other) *this = LocalizeTable(other);
    return *this;
}

LocalizeTable& LocalizeTable::operator=(LocalizeTable&& other) noexcept = default;
LocalizeTable::~LocalizeTable() = default;

void LocalizeTable::reserve(std::size_t rows, std::size_t textBytes) {
    if (!_store) _store = std::make_unique<LocalizeRow::Store>();
    _rows.reserve(rows);
    for (auto& column : _store->columns) column.reserve(rows);
    if (textBytes > _store->text.Left()) _store->text.ReserveNext(textBytes);
    // The slot count must be a power of two, because probing masks the hash instead of dividing.
    // For 100 rows it doubles from 16 to 256, the first value not below 200.
    std::size_t slots = 16;
    while (slots < rows * 2) slots *= 2;
    if (slots > _slots.size()) Rehash(slots);
}

const std::vector<std::string>& LocalizeTable::Languages() const {
    static const std::vector<std::string> none;
    return _store ? _store->languages : none;
}

std::size_t LocalizeTable::Column(std::string_view language) {
    if (!_store) _store = std::make_unique<LocalizeRow::Store>();
    std::size_t column = _store->Column(language);
    // Gives a late column the capacity already reserved for rows, so a load does not regrow it.
    _store->columns[column].reserve(_rows.capacity());
    return column;
}

void LocalizeTable::SetText(LocalizeRow& row, std::size_t column, std::string_view text) {
    _store->columns[column][row._index] = _store->Keep(text);
}

namespace {

std::uint64_t Hash(std::string_view key) { return std::hash<std::string_view>{}(key); }

// The low 32 bits of a slot hold the row position + 1, which must fit in them; the upper 32 hold
// the hash tag.
constexpr std::uint64_t kPositionBits = 0xFFFFFFFFull;

}  // namespace

std::size_t LocalizeTable::Position(std::string_view key) const {
    if (_slots.empty()) return kNone;
    const std::uint64_t hash = Hash(key);
    const std::uint64_t tag = hash & ~kPositionBits;
    const std::size_t mask = _slots.size() - 1;
    // Probing wraps around: with 16 slots it goes from 15 to 0. It ends because the table is at
    // most half full, so a free slot is always reached.
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const std::uint64_t slot = _slots[i];
        if (!slot) return kNone;
        if ((slot & ~kPositionBits) == tag) {
            std::size_t pos = (slot & kPositionBits) - 1;
            // Different keys can share a tag, so only this comparison decides.
            if (_rows[pos].first == key) return pos;
        }
    }
}

// Rebuilds the index from _rows without moving any row. Keys are already unique, so the first free
// slot is taken without comparing. `slots` must be a power of two above the row count.
void LocalizeTable::Rehash(std::size_t slots) {
    _slots.assign(slots, 0);
    const std::size_t mask = slots - 1;
    for (std::size_t pos = 0; pos < _rows.size(); ++pos) {
        const std::uint64_t hash = Hash(_rows[pos].first);
        std::size_t i = hash & mask;
        while (_slots[i]) i = (i + 1) & mask;
        _slots[i] = (hash & ~kPositionBits) | (pos + 1);
    }
}

LocalizeRow* LocalizeTable::find(std::string_view key) {
    std::size_t pos = Position(key);
    return pos == kNone ? nullptr : &_rows[pos].second;
}

const LocalizeRow* LocalizeTable::find(std::string_view key) const {
    std::size_t pos = Position(key);
    return pos == kNone ? nullptr : &_rows[pos].second;
}

void LocalizeTable::Adopt(LocalizeTextStore&& texts) {
    if (!_store) _store = std::make_unique<LocalizeRow::Store>();
    auto& own = _store->text;
    // Only block ownership moves, not the characters, so views made before the call stay valid.
    // The table's own _next and _left are untouched, and Keep goes on filling its current block.
    for (auto& block : texts._blocks) own._blocks.push_back(std::move(block));
    own._used += texts._used;
    // Clears the leftover _next and _left, so a later Keep on `texts` opens its own block instead
    // of writing into one the table now owns.
    texts = LocalizeTextStore();
}

void LocalizeTable::SetKeptText(LocalizeRow& row, std::size_t column, std::string_view text) {
    // The incoming empty view may have null data, which would read as absent.
    _store->columns[column][row._index] = text.empty() ? std::string_view(kEmptyText, 0) : text;
}

LocalizeRow* LocalizeTable::insert(std::string_view key) { return Insert(key, true); }
LocalizeRow* LocalizeTable::InsertKept(std::string_view key) { return Insert(key, false); }

// Growth comes before probing because the mask depends on the slot count. With 16 slots the ninth
// row triggers it: 9 * 2 exceeds 16, giving 32. Without `keep` the key view is stored as it is, so
// its characters must live in an adopted store.
LocalizeRow* LocalizeTable::Insert(std::string_view key, bool keep) {
    if (!_store) _store = std::make_unique<LocalizeRow::Store>();
    // Keep the table at most half full, so probes stay short.
    if ((_rows.size() + 1) * 2 > _slots.size()) Rehash(std::max<std::size_t>(16, _slots.size() * 2));
    const std::uint64_t hash = Hash(key);
    const std::uint64_t tag = hash & ~kPositionBits;
    const std::size_t mask = _slots.size() - 1;
    std::size_t i = hash & mask;
    for (;; i = (i + 1) & mask) {
        const std::uint64_t slot = _slots[i];
        if (!slot) break;
        if ((slot & ~kPositionBits) == tag && _rows[(slot & kPositionBits) - 1].first == key) return nullptr;
    }
    const std::size_t pos = _rows.size();
    // Adding 1 keeps row 0 from looking like a free slot.
    _slots[i] = tag | (pos + 1);
    auto& store = *_store;
    _rows.emplace_back(keep ? store.Keep(key) : key, LocalizeRow(&store, static_cast<std::uint32_t>(pos)));
    // Null entries keep all columns as long as _rows and make the new row empty.
    for (auto& column : store.columns) column.emplace_back();
    ++store.rows;
    return &_rows.back().second;
}

bool LocalizeTable::insert(std::string_view key, LocalizeTexts texts) {
    LocalizeRow* row = insert(key);
    // An existing row keeps its texts; nothing is merged into it.
    if (!row) return false;
    for (const auto& [language, text] : texts) row->set(language, text);
    return true;
}

LocalizeRow& LocalizeTable::operator[](std::string_view key) {
    if (LocalizeRow* row = find(key)) return *row;
    // The key was just found missing, so insert cannot return null here.
    return *insert(key);
}

}  // namespace qm
