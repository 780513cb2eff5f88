#include <Serialization/DateTime.h>

#include <cstdio>

namespace Serialization {
namespace {

constexpr std::int64_t kMillisecondsPerDay = 86'400'000;

// Days since 1970-01-01 of a date in the proleptic Gregorian calendar, and back. The calendar repeats
// every 400 years (146097 days); eras are counted from 0000-03-01 so that the leap day ends a year.
std::int64_t DaysFromCivil(std::int64_t year, int month, int day) {
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;                                          // [0, 399]
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;  // [0, 365]
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

struct CivilDate {
    std::int64_t year;
    int month;
    int day;
};

CivilDate CivilFromDays(std::int64_t days) {
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097;  // [0, 146096]
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;  // [0, 11]
    const int day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    const int month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

bool IsLeapYear(std::int64_t year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DaysInMonth(std::int64_t year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// A cursor over the text being parsed; every read fails softly by returning false.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    bool AtEnd() const { return position_ == text_.size(); }
    bool Peek(char c) const { return position_ < text_.size() && text_[position_] == c; }
    bool PeekDigit() const {
        return position_ < text_.size() && text_[position_] >= '0' && text_[position_] <= '9';
    }

    bool Expect(char c) {
        if (!Peek(c)) return false;
        ++position_;
        return true;
    }
    bool ExpectEither(char a, char b) { return Expect(a) || Expect(b); }

    // Exactly `count` decimal digits.
    bool Digits(int count, std::int64_t& value) {
        value = 0;
        for (int i = 0; i < count; ++i) {
            if (!PeekDigit()) return false;
            value = value * 10 + (text_[position_++] - '0');
        }
        return true;
    }

    // Between `least` and `most` digits, as many as there are.
    bool DigitRun(int least, int most, std::int64_t& value) {
        value = 0;
        int count = 0;
        while (count < most && PeekDigit()) {
            value = value * 10 + (text_[position_++] - '0');
            ++count;
        }
        return count >= least && !PeekDigit();
    }

    // One or more digits, of which only the first three count (as milliseconds).
    bool Fraction(std::int64_t& milliseconds) {
        milliseconds = 0;
        int count = 0;
        while (PeekDigit()) {
            if (count < 3) milliseconds = milliseconds * 10 + (text_[position_] - '0');
            ++position_;
            ++count;
        }
        for (int i = count; i < 3; ++i) milliseconds *= 10;
        return count > 0;
    }

private:
    std::string_view text_;
    std::size_t position_ = 0;
};

bool InRange(std::int64_t value, std::int64_t low, std::int64_t high) {
    return value >= low && value <= high;
}

}  // namespace

std::string ToIsoString(DateTime moment) {
    const std::int64_t total = moment.time_since_epoch().count();
    // Floor division, so that moments before 1970 land in the right day.
    std::int64_t days = total / kMillisecondsPerDay;
    std::int64_t ofDay = total % kMillisecondsPerDay;
    if (ofDay < 0) {
        ofDay += kMillisecondsPerDay;
        --days;
    }
    const CivilDate date = CivilFromDays(days);
    const int hour = static_cast<int>(ofDay / 3'600'000);
    const int minute = static_cast<int>(ofDay / 60'000 % 60);
    const int second = static_cast<int>(ofDay / 1000 % 60);
    const int millisecond = static_cast<int>(ofDay % 1000);

    char year[32];
    if (date.year >= 0 && date.year <= 9999) {
        std::snprintf(year, sizeof year, "%04lld", static_cast<long long>(date.year));
    } else {
        std::snprintf(year, sizeof year, "%c%06lld", date.year < 0 ? '-' : '+',
                      static_cast<long long>(date.year < 0 ? -date.year : date.year));
    }
    char text[64];
    std::snprintf(text, sizeof text, "%s-%02d-%02dT%02d:%02d:%02d.%03dZ", year, date.month, date.day, hour,
                  minute, second, millisecond);
    return text;
}

std::optional<DateTime> ParseIsoString(std::string_view text) {
    Reader reader(text);

    // Year: four digits, or a sign and four to nine digits (the expanded form). Nine digits keep
    // every intermediate value far inside 64 bits; the final range check below does the rest.
    std::int64_t year = 0;
    if (reader.Peek('+') || reader.Peek('-')) {
        const bool negative = reader.Peek('-');
        reader.Expect(negative ? '-' : '+');
        if (!reader.DigitRun(4, 9, year)) return std::nullopt;
        if (negative) year = -year;
    } else if (!reader.Digits(4, year) || reader.PeekDigit()) {
        return std::nullopt;
    }

    std::int64_t month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
    if (!reader.Expect('-') || !reader.Digits(2, month) || !reader.Expect('-') || !reader.Digits(2, day) ||
        !reader.ExpectEither('T', 't') || !reader.Digits(2, hour) || !reader.Expect(':') ||
        !reader.Digits(2, minute) || !reader.Expect(':') || !reader.Digits(2, second)) {
        return std::nullopt;
    }
    if (reader.Expect('.') && !reader.Fraction(millisecond)) return std::nullopt;

    // Without a zone designator the time is taken as UTC: every moment this program stores is UTC,
    // and writers that leave the zone out (a hand-edited text save) mean just that.
    std::int64_t offsetMinutes = 0;
    if (!reader.AtEnd() && !reader.ExpectEither('Z', 'z')) {
        const bool negative = reader.Peek('-');
        if (!reader.ExpectEither('+', '-')) return std::nullopt;
        std::int64_t offsetHour = 0, offsetMinute = 0;
        if (!reader.Digits(2, offsetHour) || !reader.Expect(':') || !reader.Digits(2, offsetMinute) ||
            !InRange(offsetHour, 0, 23) || !InRange(offsetMinute, 0, 59)) {
            return std::nullopt;
        }
        offsetMinutes = (offsetHour * 60 + offsetMinute) * (negative ? -1 : 1);
    }
    if (!reader.AtEnd()) return std::nullopt;

    if (!InRange(month, 1, 12) || !InRange(day, 1, DaysInMonth(year, static_cast<int>(month))) ||
        !InRange(hour, 0, 23) || !InRange(minute, 0, 59) || !InRange(second, 0, 59)) {
        return std::nullopt;
    }

    std::int64_t days = DaysFromCivil(year, static_cast<int>(month), static_cast<int>(day));
    // The zone offset may move the moment into the day before or after.
    std::int64_t ofDay = ((hour * 60 + minute - offsetMinutes) * 60 + second) * 1000 + millisecond;
    if (ofDay < 0) {
        ofDay += kMillisecondsPerDay;
        --days;
    } else if (ofDay >= kMillisecondsPerDay) {
        ofDay -= kMillisecondsPerDay;
        ++days;
    }
    // Before 1970 the product is taken from the day after, so that the earliest representable day
    // (whose midnight lies below the range) does not overflow on the way.
    std::int64_t total = 0;
    const bool overflow = days < 0 ? __builtin_mul_overflow(days + 1, kMillisecondsPerDay, &total) ||
                                         __builtin_add_overflow(total, ofDay - kMillisecondsPerDay, &total)
                                   : __builtin_mul_overflow(days, kMillisecondsPerDay, &total) ||
                                         __builtin_add_overflow(total, ofDay, &total);
    if (overflow) return std::nullopt;
    return DateTime{std::chrono::milliseconds{total}};
}

}  // namespace Serialization
