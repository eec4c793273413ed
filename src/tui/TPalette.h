// A view's colour table: entry i (1-based) names an entry of the owner's palette, or at the
// application an attribute byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

class TPalette {
public:
    TPalette() = default;
    TPalette(std::initializer_list<uint8_t> entries) : data(entries) {}
    explicit TPalette(std::vector<uint8_t> entries) : data(std::move(entries)) {}

    int Size() const { return static_cast<int>(data.size()); }
    // Entry index (1-based); 0 for an index outside the table.
    uint8_t operator[](int index) const
    {
        return index >= 1 && index <= Size() ? data[static_cast<size_t>(index - 1)] : 0;
    }

private:
    std::vector<uint8_t> data;
};
