// A fixed array numbered from 1, as records, fields and record bytes are.
#pragma once

#include <array>
#include <cstddef>
#include <cstdlib>

template <typename T, std::size_t N>
class NumberedArray {
public:
    static constexpr std::size_t Count = N;

    // Element `number`, 1..N. A number outside that range is a programming error: it stops the
    // program rather than touch memory that is not the array's.
    T& operator[](std::size_t number)
    {
        if (number < 1 || number > N)
            std::abort();
        return elements[number - 1];
    }
    const T& operator[](std::size_t number) const
    {
        if (number < 1 || number > N)
            std::abort();
        return elements[number - 1];
    }

    T* data() { return elements.data(); }
    const T* data() const { return elements.data(); }
    constexpr std::size_t size() const { return N; }
    auto begin() { return elements.begin(); }
    auto end() { return elements.end(); }
    auto begin() const { return elements.begin(); }
    auto end() const { return elements.end(); }
    void Fill(const T& value) { elements.fill(value); }

    bool operator==(const NumberedArray&) const = default;

private:
    std::array<T, N> elements{};
};
