// IntList: a list of int that keeps up to two values inline.
//
// Condition and effect steps hold their arguments in one of these. A large story has millions of
// steps, nearly all with one or two arguments, so keeping those inline saves an allocation and
// some 40 bytes per step. The interface is the subset of std::vector<int> the engine uses, and it
// converts to and from std::vector<int>.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <new>
#include <vector>

namespace qm {

class IntList {
public:
    using value_type = int;
    using iterator = int*;
    using const_iterator = const int*;
    using size_type = std::size_t;

    IntList() = default;
    IntList(std::initializer_list<int> values) { Assign(values.begin(), values.size()); }
    IntList(const std::vector<int>& values) { Assign(values.data(), values.size()); }  // NOLINT: drop-in for vector
    IntList(const IntList& other) { Assign(other.data(), other.size()); }
    IntList(IntList&& other) noexcept { Steal(other); }
    IntList& operator=(const IntList& other) {
        if (this != &other) {
            _size = 0;
            Assign(other.data(), other.size());
        }
        return *this;
    }
    IntList& operator=(IntList&& other) noexcept {
        if (this != &other) {
            Release();
            Steal(other);
        }
        return *this;
    }
    IntList& operator=(std::initializer_list<int> values) {
        _size = 0;
        Assign(values.begin(), values.size());
        return *this;
    }
    ~IntList() { Release(); }

    operator std::vector<int>() const { return std::vector<int>(begin(), end()); }  // NOLINT: drop-in for vector

    std::size_t size() const { return _size; }
    bool empty() const { return _size == 0; }
    int* data() { return IsHeap() ? _u.heap : _u.local; }
    const int* data() const { return IsHeap() ? _u.heap : _u.local; }
    int& operator[](std::size_t i) { return data()[i]; }
    const int& operator[](std::size_t i) const { return data()[i]; }
    int& front() { return data()[0]; }
    const int& front() const { return data()[0]; }
    int& back() { return data()[_size - 1]; }
    const int& back() const { return data()[_size - 1]; }
    iterator begin() { return data(); }
    iterator end() { return data() + _size; }
    const_iterator begin() const { return data(); }
    const_iterator end() const { return data() + _size; }

    void clear() { _size = 0; }
    void push_back(int v) {
        if (_size == _capacity) Grow(_capacity * 2);
        data()[_size++] = v;
    }
    void reserve(std::size_t n) {
        if (n > _capacity) Grow(static_cast<std::uint32_t>(n));
    }

    friend bool operator==(const IntList& a, const IntList& b) { return std::equal(a.begin(), a.end(), b.begin(), b.end()); }
    friend bool operator==(const IntList& a, const std::vector<int>& b) { return std::equal(a.begin(), a.end(), b.begin(), b.end()); }

private:
    static constexpr std::uint32_t kInline = 2;

    bool IsHeap() const { return _capacity > kInline; }

    void Assign(const int* values, std::size_t n) {
        reserve(n);
        if (n) std::memcpy(data(), values, n * sizeof(int));
        _size = static_cast<std::uint32_t>(n);
    }

    void Grow(std::uint32_t capacity) {
        if (capacity <= kInline) capacity = kInline * 2;
        int* heap = static_cast<int*>(std::malloc(capacity * sizeof(int)));
        if (!heap) throw std::bad_alloc();
        if (_size) std::memcpy(heap, data(), _size * sizeof(int));
        Release();
        _u.heap = heap;
        _capacity = capacity;
    }

    void Release() {
        if (IsHeap()) std::free(_u.heap);
        _capacity = kInline;
    }

    void Steal(IntList& other) {
        _size = other._size;
        _capacity = other._capacity;
        if (other.IsHeap()) {
            _u.heap = other._u.heap;
        } else {
            std::memcpy(_u.local, other._u.local, sizeof _u.local);
        }
        other._size = 0;
        other._capacity = kInline;
    }

    std::uint32_t _size = 0;
    std::uint32_t _capacity = kInline;
    union {
        int local[kInline];
        int* heap;
    } _u{};
};

}  // namespace qm
