#pragma once

#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

namespace Quorvalette {

inline constexpr std::size_t kPixelCount = 2048;

/// An immutable array of numbers, one per pixel. Copies share the storage, on any thread.
class Samples {
public:
    Samples() = default;
    Samples(std::vector<double> values);
    Samples(std::initializer_list<double> values) : Samples(std::vector<double>(values)) {}

    /// A zero for every pixel.
    static Samples Zeros();

    /// Reads as empty, but a file gives it no element at all.
    static Samples Absent();
    [[nodiscard]] bool IsAbsent() const { return absent_; }

    [[nodiscard]] std::span<const double> View() const {
        return values_ ? std::span(*values_) : std::span<const double>();
    }
    [[nodiscard]] std::size_t size() const { return View().size(); }
    [[nodiscard]] bool empty() const { return View().empty(); }
    [[nodiscard]] const double* begin() const { return View().data(); }
    [[nodiscard]] const double* end() const { return begin() + size(); }
    double operator[](std::size_t index) const { return View()[index]; }

    /// Zero beyond the end, since a curve from a file may be short.
    [[nodiscard]] double At(std::size_t index) const { return index < size() ? View()[index] : 0; }

    [[nodiscard]] bool SharesStorageWith(const Samples& other) const {
        return values_ == other.values_;
    }

    /// Bit for bit.
    bool operator==(const Samples& other) const;

private:
    std::shared_ptr<const std::vector<double>> values_;
    bool absent_ = false;
};

}  // namespace Quorvalette
