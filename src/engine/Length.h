#pragma once

#include <compare>

namespace koru::engine {

// A length on paper. Layouts are written in millimetres; printers speak points. The value
// is only ever built through a named unit, so no bare number of unknown unit crosses an
// interface of the engine.
class Length {
public:
    constexpr Length() = default;

    static constexpr Length mm(double millimetres) { return Length(millimetres); }
    static constexpr Length pt(double points) { return Length(points * mmPerPoint); }
    static constexpr Length inch(double inches) { return Length(inches * 25.4); }

    constexpr double toMm() const { return mm_; }
    constexpr double toPt() const { return mm_ / mmPerPoint; }

    constexpr Length operator+(Length other) const { return Length(mm_ + other.mm_); }
    constexpr Length operator-(Length other) const { return Length(mm_ - other.mm_); }
    constexpr Length operator-() const { return Length(-mm_); }
    constexpr Length operator*(double factor) const { return Length(mm_ * factor); }
    constexpr Length operator/(double divisor) const { return Length(mm_ / divisor); }
    constexpr double operator/(Length other) const { return mm_ / other.mm_; }
    constexpr Length& operator+=(Length other) {
        mm_ += other.mm_;
        return *this;
    }
    constexpr Length& operator-=(Length other) {
        mm_ -= other.mm_;
        return *this;
    }
    friend constexpr Length operator*(double factor, Length length) { return length * factor; }

    constexpr auto operator<=>(const Length&) const = default;

private:
    static constexpr double mmPerPoint = 25.4 / 72.0;
    explicit constexpr Length(double millimetres) : mm_(millimetres) {}

    double mm_ = 0.0;
};

}  // namespace koru::engine
