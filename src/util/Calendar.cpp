// Today's date from the local calendar, replaceable for tests.
#include "util/Calendar.h"

#include <ctime>
#include <utility>

namespace {

// Gives the date through a replaceable function: Today calls what Source holds, at first
// LocalDate. ScopedCalendar swaps in a fixed date and its destructor moves the old function back,
// so nested scopes must end in reverse order.
CalendarDate LocalDate()
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {static_cast<uint16_t>(local.tm_year + 1900), static_cast<uint16_t>(local.tm_mon + 1),
            static_cast<uint16_t>(local.tm_mday)};
}

std::function<CalendarDate()>& Source()
{
    static std::function<CalendarDate()> source = LocalDate;
    return source;
}

} // namespace

CalendarDate Today()
{
    return Source()();
}

ScopedCalendar::ScopedCalendar(CalendarDate fixed)
    : previous(std::exchange(Source(), [fixed] { return fixed; }))
{
}

ScopedCalendar::~ScopedCalendar()
{
    Source() = std::move(previous);
}
