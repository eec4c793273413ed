// Sorted insertion and look-up for TStringCollection.
#include "tui/controls/TStringCollection.h"

#include <algorithm>

// Keeps the texts sorted while they are added, so that insertion and look-up both find a place by
// binary search. Both use Less, and the order holds just as long as they share it.
TStringCollection::TStringCollection(std::size_t limit, std::size_t delta)
    : growth(std::max<std::size_t>(delta, 1))
{
    items.reserve(limit);
}

bool TStringCollection::Less(std::string_view a, std::string_view b)
{
    // Plain char may be signed; without the casts a byte such as 80h would sort before 'A'.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    });
}

std::size_t TStringCollection::Insert(std::string text)
{
    auto place = std::lower_bound(items.begin(), items.end(), text, Less);
    auto index = static_cast<std::size_t>(place - items.begin());
    if (place != items.end() && *place == text)
        return index;
    // growth is at least 1, so this makes room. It may move the texts and invalidate place, hence
    // the index below.
    if (items.size() == items.capacity())
        items.reserve(items.capacity() + growth);
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(index), std::move(text));
    return index;
}

std::optional<std::size_t> TStringCollection::IndexOf(std::string_view text) const
{
    auto place = std::lower_bound(items.begin(), items.end(), text, Less);
    if (place == items.end() || *place != text)
        return std::nullopt;
    return static_cast<std::size_t>(place - items.begin());
}
