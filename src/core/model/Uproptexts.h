// The property values of one map object, kept as one block of text with
// the end of every value. Two dozen mostly short values take a fraction
// of the memory of as many separate strings, which is what keeps large
// networks small and quick to read, write and free.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace nimb {

template <std::size_t N>
class TPropTexts {
 public:
  TPropTexts() = default;
  // The first values as listed; the rest empty.
  TPropTexts(std::initializer_list<std::string_view> values) { Assign(values); }

  static constexpr std::size_t size() { return N; }

  // The value stays valid until the next change of this object's values.
  // It is returned const so that an assignment to it cannot compile and
  // be lost; values change through Set.
  const std::string_view operator[](std::size_t k) const {
    std::size_t start = Start(k);
    return std::string_view(Text.data() + start, End[k] - start);
  }

  void Set(std::size_t k, std::string_view value) { SetRange(k, std::span<const std::string_view>(&value, 1)); }

  // Sets the values from `first` on to the texts of the list (as many as
  // there are values), moving the values after them only once.
  template <class Texts>
  void SetRange(std::size_t first, const Texts& values) {
    const std::size_t count = first < N ? std::min<std::size_t>(std::size(values), N - first) : 0;
    if (count == 0) return;
    std::size_t total = 0;
    for (std::size_t k = 0; k < count; ++k) {
      std::string_view value = values[k];
      if (Inside(value)) {
        // A value taken from this same object: copied before the text moves.
        std::vector<std::string> copies(std::begin(values), std::begin(values) + count);
        SetRange(first, copies);
        return;
      }
      total += value.size();
    }
    const std::size_t start = Start(first);
    const std::size_t oldEnd = End[first + count - 1];
    const std::size_t oldLength = oldEnd - start;
    const std::size_t tail = Text.size() - oldEnd;
    if (total > oldLength) Text.resize(Text.size() + (total - oldLength));
    char* text = Text.data();
    if (total != oldLength && tail > 0) std::memmove(text + start + total, text + oldEnd, tail);
    if (total < oldLength) Text.resize(Text.size() - (oldLength - total));
    std::size_t at = start;
    for (std::size_t k = 0; k < count; ++k) {
      std::string_view value = values[k];
      if (!value.empty()) std::memcpy(text + at, value.data(), value.size());
      at += value.size();
      End[first + k] = static_cast<std::uint32_t>(at);
    }
    const std::uint32_t delta = static_cast<std::uint32_t>(total) - static_cast<std::uint32_t>(oldLength);
    for (std::size_t j = first + count; j < N; ++j) End[j] += delta;
  }

  // Sets the first values from a list, in one allocation; values the list
  // does not reach become empty.
  template <class List>
  void Assign(const List& values) {
    const std::size_t count = std::min<std::size_t>(std::size(values), N);
    std::size_t total = 0;
    for (std::size_t k = 0; k < count; ++k) total += std::string_view(std::data(values)[k]).size();
    Text.clear();
    Text.reserve(total);
    for (std::size_t k = 0; k < N; ++k) {
      if (k < count) Text.append(std::string_view(std::data(values)[k]));
      End[k] = static_cast<std::uint32_t>(Text.size());
    }
  }

  bool operator==(const TPropTexts& other) const = default;

 private:
  std::size_t Start(std::size_t k) const { return k == 0 ? 0 : End[k - 1]; }
  bool Inside(std::string_view value) const {
    const char* text = Text.data();
    return !value.empty() && !std::less<const char*>()(value.data(), text) &&
           std::less<const char*>()(value.data(), text + Text.size());
  }

  std::string Text;
  std::array<std::uint32_t, N> End{};
};

}  // namespace nimb
