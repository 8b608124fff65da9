// The property values of one map object, kept as one block of text with
// the end of every value. Two dozen mostly short values take a fraction
// of the memory of as many separate strings, which is what keeps large
// networks small and quick to read, write and free.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

namespace nimb {

template <std::size_t N>
class TPropTexts {
 public:
  TPropTexts() = default;
  // The first values as listed; the rest empty.
  TPropTexts(std::initializer_list<std::string_view> values) {
    for (std::size_t k = 0; k < N; ++k) {
      if (k < values.size()) Text.append(values.begin()[k]);
      End[k] = static_cast<std::uint32_t>(Text.size());
    }
  }

  static constexpr std::size_t size() { return N; }

  // The value stays valid until the next change of this object's values.
  // It is returned const so that an assignment to it cannot compile and
  // be lost; values change through Set.
  const std::string_view operator[](std::size_t k) const {
    std::size_t start = Start(k);
    return std::string_view(Text.data() + start, End[k] - start);
  }

  void Set(std::size_t k, std::string_view value) {
    const char* text = Text.data();
    if (!value.empty() && !std::less<const char*>()(value.data(), text) &&
        std::less<const char*>()(value.data(), text + Text.size())) {
      // A value taken from this same object: copy it before the text moves.
      Set(k, std::string(value));
      return;
    }
    std::size_t start = Start(k);
    std::size_t old = End[k] - start;
    Text.replace(start, old, value.data(), value.size());
    std::uint32_t delta = static_cast<std::uint32_t>(value.size()) - static_cast<std::uint32_t>(old);
    for (std::size_t j = k; j < N; ++j) End[j] += delta;
  }

  // Sets every value from a list with at least N entries.
  template <class List>
  void Assign(const List& values) {
    Text.clear();
    for (std::size_t k = 0; k < N; ++k) {
      Text.append(std::string_view(values[k]));
      End[k] = static_cast<std::uint32_t>(Text.size());
    }
  }

  bool operator==(const TPropTexts& other) const = default;

 private:
  std::size_t Start(std::size_t k) const { return k == 0 ? 0 : End[k - 1]; }

  std::string Text;
  std::array<std::uint32_t, N> End{};
};

}  // namespace nimb
