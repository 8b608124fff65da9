// The property values of one map object, kept in one block of memory: the
// end of every value, then the values back to back. Two dozen mostly short
// values take a fraction of the memory of as many separate strings, and
// the object itself holds only the block's address, which is what keeps
// large networks small and quick to read, write and free.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace nimb {

template <std::size_t N>
class TPropTexts {
 public:
  TPropTexts() = default;
  // The first values as listed; the rest empty.
  TPropTexts(std::initializer_list<std::string_view> values) { Assign(values); }
  TPropTexts(const TPropTexts& other) { CopyFrom(other); }
  TPropTexts(TPropTexts&& other) noexcept : Block(std::exchange(other.Block, 0)) {}
  TPropTexts& operator=(const TPropTexts& other) {
    if (this != &other) {
      Free();
      CopyFrom(other);
    }
    return *this;
  }
  TPropTexts& operator=(TPropTexts&& other) noexcept {
    std::swap(Block, other.Block);
    return *this;
  }
  ~TPropTexts() { Free(); }

  static constexpr std::size_t size() { return N; }

  // The value stays valid until the next change of this object's values.
  // It is returned const so that an assignment to it cannot compile and
  // be lost; values change through Set.
  const std::string_view operator[](std::size_t k) const {
    if (Block == 0) return {};
    const std::size_t start = k == 0 ? 0 : End(k - 1);
    return std::string_view(Chars() + start, End(k) - start);
  }

  void Set(std::size_t k, std::string_view value) { SetRange(k, std::span<const std::string_view>(&value, 1)); }

  // Sets the values from `first` on to the texts of the list (as many as
  // there are values). The block is changed in place when the values fit
  // in it, else made again; a value taken from this same object is read
  // before the old block goes.
  template <class Texts>
  void SetRange(std::size_t first, const Texts& values) {
    const std::size_t count = first < N ? std::min<std::size_t>(std::size(values), N - first) : 0;
    if (count == 0) return;
    const std::size_t start = first == 0 ? 0 : EndOr0(first - 1);
    const std::size_t oldEnd = EndOr0(first + count - 1);
    const std::size_t oldTotal = EndOr0(N - 1);
    std::size_t added = 0;
    bool inside = false;
    for (std::size_t k = 0; k < count; ++k) {
      const std::string_view value = std::begin(values)[k];
      added += value.size();
      inside = inside || Inside(value);
    }
    const std::size_t total = oldTotal - (oldEnd - start) + added;
    const bool wide = total > UINT16_MAX;
    if (Block != 0 && !inside && wide == Wide() && total <= Capacity(oldTotal)) {
      // In place: the values after the run move once.
      char* chars = const_cast<char*>(Chars());
      if (added != oldEnd - start) std::memmove(chars + start + added, chars + oldEnd, oldTotal - oldEnd);
      SetValues(Base(), chars, wide, first, count, values, start);
      ShiftEnds(Base(), wide, first + count, added - (oldEnd - start));
      return;
    }
    if (total == 0) {
      Free();
      return;
    }
    const std::size_t endBytes = EndBytes(wide);
    char* base = static_cast<char*>(::operator new(Allocation(endBytes + total)));
    char* chars = base + endBytes;
    const char* oldChars = Block != 0 ? Chars() : nullptr;
    if (start > 0) std::memcpy(chars, oldChars, start);
    for (std::size_t k = 0; k < first; ++k) PutEnd(base, wide, k, EndOr0(k));
    SetValues(base, chars, wide, first, count, values, start);
    if (oldTotal > oldEnd) std::memcpy(chars + start + added, oldChars + oldEnd, oldTotal - oldEnd);
    for (std::size_t k = first + count; k < N; ++k) PutEnd(base, wide, k, EndOr0(k) + added - (oldEnd - start));
    Free();
    Block = reinterpret_cast<std::uintptr_t>(base) | (wide ? WIDE : 0);
  }

  // Sets the first values from a list; values the list does not reach
  // become empty.
  template <class List>
  void Assign(const List& values) {
    const std::size_t count = std::min<std::size_t>(std::size(values), N);
    Rebuild([&](std::size_t k) { return k < count ? std::string_view(std::data(values)[k]) : std::string_view(); });
  }

  bool operator==(const TPropTexts& other) const {
    for (std::size_t k = 0; k < N; ++k)
      if ((*this)[k] != other[k]) return false;
    return true;
  }

 private:
  // The block's address, with the lowest bit set when its ends are 32-bit
  // numbers (values of more than 64 KB in all); 0 when every value is empty.
  static constexpr std::uintptr_t WIDE = 1;

  bool Wide() const { return (Block & WIDE) != 0; }
  char* Base() const { return reinterpret_cast<char*>(Block & ~WIDE); }
  const char* Chars() const { return Base() + EndBytes(Wide()); }
  std::size_t End(std::size_t k) const {
    if (Wide()) {
      std::uint32_t end;
      std::memcpy(&end, Base() + k * sizeof end, sizeof end);
      return end;
    }
    std::uint16_t end;
    std::memcpy(&end, Base() + k * sizeof end, sizeof end);
    return end;
  }

  static constexpr std::size_t EndBytes(bool wide) {
    return N * (wide ? sizeof(std::uint32_t) : sizeof(std::uint16_t));
  }
  // Blocks fill the allocator's chunks (16-byte steps, 8 bytes of them its
  // own), and the room left at the end takes values that grow in place.
  static constexpr std::size_t Allocation(std::size_t bytes) { return ((bytes + 8 + 15) & ~std::size_t(15)) - 8; }
  std::size_t Capacity(std::size_t total) const {
    const std::size_t endBytes = EndBytes(Wide());
    return Allocation(endBytes + total) - endBytes;
  }
  std::size_t EndOr0(std::size_t k) const { return Block == 0 ? 0 : End(k); }
  static void PutEnd(char* base, bool wide, std::size_t k, std::size_t at) {
    if (wide) {
      const auto end = static_cast<std::uint32_t>(at);
      std::memcpy(base + k * sizeof end, &end, sizeof end);
    } else {
      const auto end = static_cast<std::uint16_t>(at);
      std::memcpy(base + k * sizeof end, &end, sizeof end);
    }
  }
  void ShiftEnds(char* base, bool wide, std::size_t from, std::size_t delta) const {
    for (std::size_t k = from; k < N; ++k) PutEnd(base, wide, k, End(k) + delta);
  }
  template <class Texts>
  static void SetValues(char* base, char* chars, bool wide, std::size_t first, std::size_t count, const Texts& values,
                        std::size_t at) {
    for (std::size_t k = 0; k < count; ++k) {
      const std::string_view value = std::begin(values)[k];
      if (!value.empty()) std::memcpy(chars + at, value.data(), value.size());
      at += value.size();
      PutEnd(base, wide, first + k, at);
    }
  }
  bool Inside(std::string_view value) const {
    if (Block == 0 || value.empty()) return false;
    const char* chars = Chars();
    std::less<const char*> before;
    return !before(value.data(), chars) && before(value.data(), chars + End(N - 1));
  }

  // Makes the block of the values valueAt(0..N-1) gives, reading them all
  // before the old block is freed.
  template <class ValueAt>
  void Rebuild(const ValueAt& valueAt) {
    std::size_t total = 0;
    for (std::size_t k = 0; k < N; ++k) total += valueAt(k).size();
    std::uintptr_t block = 0;
    if (total > 0) {
      const bool wide = total > UINT16_MAX;
      const std::size_t endBytes = EndBytes(wide);
      char* base = static_cast<char*>(::operator new(Allocation(endBytes + total)));
      char* chars = base + endBytes;
      std::size_t at = 0;
      for (std::size_t k = 0; k < N; ++k) {
        const std::string_view value = valueAt(k);
        if (!value.empty()) std::memcpy(chars + at, value.data(), value.size());
        at += value.size();
        PutEnd(base, wide, k, at);
      }
      block = reinterpret_cast<std::uintptr_t>(base) | (wide ? WIDE : 0);
    }
    Free();
    Block = block;
  }
  std::size_t Bytes() const {
    return Block == 0 ? 0 : EndBytes(Wide()) + End(N - 1);
  }
  void CopyFrom(const TPropTexts& other) {
    Block = 0;
    if (other.Block == 0) return;
    const std::size_t bytes = other.Bytes();
    char* base = static_cast<char*>(::operator new(Allocation(bytes)));
    std::memcpy(base, other.Base(), bytes);
    Block = reinterpret_cast<std::uintptr_t>(base) | (other.Block & WIDE);
  }
  void Free() {
    if (Block != 0) ::operator delete(Base());
    Block = 0;
  }

  std::uintptr_t Block = 0;
};

}  // namespace nimb
