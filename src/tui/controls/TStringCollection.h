// A sorted list of texts without duplicates, in ascending byte-wise order, as list boxes show them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TStringCollection {
public:
    // Room for `limit` texts at first, growing by `delta` whenever it is full.
    explicit TStringCollection(std::size_t limit = 10, std::size_t delta = 5);

    // Puts the text in its sorted place; a text already held is not added twice. Answers its index.
    std::size_t Insert(std::string text);

    std::size_t Count() const { return items.size(); }
    std::size_t Capacity() const { return items.capacity(); }
    const std::string& At(std::size_t index) const { return items.at(index); }
    std::optional<std::size_t> IndexOf(std::string_view text) const;
    void Clear() { items.clear(); }

    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }

private:
    // Byte-wise, so CP437 letters above 127 sort after ASCII whatever the locale.
    static bool Less(std::string_view a, std::string_view b);

    std::vector<std::string> items; // always sorted by Less, no two equal
    std::size_t growth;
};
