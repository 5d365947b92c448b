/*
 * Turns numbers into text along two paths. The default form lets std::to_chars pick plain or
 * exponent notation for 15 or 7 significant digits. The masked form takes the mask apart, has
 * ScaledDigits round the value to one whole number, and then cuts that string by position into
 * whole part and decimals.
 */
#include "runtime/NumberText.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace Quorvalette {
namespace {

constexpr int kDoubleDigits = 15;
constexpr int kSingleDigits = 7;

// The buffer must hold kNumberTextSize bytes. The longest texts, such as -1.23456789012345E-308,
// take 22, so the conversion has room. No terminating zero is written; callers go by the returned
// end.
char* WriteGeneral(char* buffer, double value, int digits) {
    // Negative zero equals 0 too, so it is written without the sign that to_chars would give it.
    if (!std::isfinite(value) || value == 0) {
        const std::string_view word = value == 0          ? "0"
                                      : std::isnan(value) ? "NaN"
                                      : value > 0         ? "Infinity"
                                                          : "-Infinity";
        return std::ranges::copy(word, buffer).out;
    }
    char* const end =
        std::to_chars(buffer, buffer + kNumberTextSize, value, std::chars_format::general, digits)
            .ptr;
    std::replace(buffer, end, 'e', 'E');
    return end;
}

QString GeneralText(double value, int digits) {
    std::array<char, kNumberTextSize> buffer{};
    return QLatin1StringView(buffer.data(), WriteGeneral(buffer.data(), value, digits));
}

/// A mask taken apart: the texts around the number, and what is asked of its digits.
struct Mask {
    // The number's place is the first unbroken run of placeholders; all that follows it is suffix.
    // "#,##0.0%" gives grouping, one whole digit, one decimal, the suffix "%" and percent.
    explicit Mask(const QString& text) {
        const auto isPlace = [](QChar c) { return c == '0' || c == '#' || c == '.' || c == ','; };
        const auto first = std::ranges::find_if(text, isPlace);
        const auto last = std::find_if_not(first, text.end(), isPlace);
        prefix = QStringView(text.begin(), first).toString();
        suffix = QStringView(last, text.end()).toString();
        hasDigits = first != last;
        percent = text.contains('%');

        const QString places = QStringView(first, last).toString();
        QString whole = places.section('.', 0, 0);
        const QString fraction = places.section('.', 1).remove('.').remove(',');
        grouped = whole.contains(',');
        whole.remove(',');
        // Counts from the first '0' on, so a '#' after it is required as well: "0##" asks for
        // three digits.
        minWhole = whole.contains('0') ? whole.size() - whole.indexOf('0') : 0;
        minDecimals = fraction.lastIndexOf('0') + 1;
        maxDecimals = fraction.size();
    }

    QString prefix;
    QString suffix;
    qsizetype minWhole = 0;
    qsizetype minDecimals = 0;
    qsizetype maxDecimals = 0;
    bool hasDigits = false;
    bool grouped = false;
    bool percent = false;
};

/// The digits of |value| × 10^shift as a whole number, without leading zeros. It rounds the 15
/// digits that the operator would see, not the binary value, so 1.005 rounds up.
QString ScaledDigits(double value, qsizetype shift) {
    const QString scientific = QString::number(std::abs(value), 'e', kDoubleDigits - 1);
    const QString digits = scientific.section('e', 0, 0).remove('.');
    // How many of the 15 digits stay in front of the rounding place. For 1.005 and a shift of 2 it
    // is 3: "100" is kept, the next digit is 5, and the result is "101".
    const qsizetype kept = scientific.section('e', 1).toInt() + 1 + shift;
    // At kept == 0 the first digit alone decides: with a shift of 2, 0.006 gives "1" and 0.004
    // gives nothing. Below that, the value is too small to round up.
    if (value == 0 || kept < 0) {
        return {};
    }
    if (kept >= digits.size()) {
        return digits.leftJustified(kept, '0');
    }
    // At most 14 digits are left here, which a qlonglong holds with ease.
    const qlonglong rounded = digits.left(kept).toLongLong() + (digits[kept] >= '5' ? 1 : 0);
    return rounded == 0 ? QString() : QString::number(rounded);
}

}  // namespace

QString NumberText(double value) {
    return GeneralText(value, kDoubleDigits);
}

QString NumberText(float value) {
    // Widened to double, 0.1f reads 0.100000001490116; seven digits bring back 0.1.
    return GeneralText(value, kSingleDigits);
}

char* WriteNumberText(char* buffer, double value) {
    return WriteGeneral(buffer, value, kDoubleDigits);
}

QString MaskedText(double value, const QString& mask) {
    const Mask form(mask);
    if (!form.hasDigits || !std::isfinite(value)) {
        return NumberText(value);
    }
    const QString digits = ScaledDigits(value, form.maxDecimals + (form.percent ? 2 : 0));
    // Zeros on the left make sure that the decimals can be cut off: 0.05 by "0.00" has the digits
    // "5", padded to "005", which splits into "0" and "05".
    const QString padded = digits.rightJustified(form.minWhole + form.maxDecimals, '0');

    QString whole = padded.chopped(form.maxDecimals);
    for (qsizetype at = whole.size() - 3; form.grouped && at > 0; at -= 3) {
        whole.insert(at, ',');
    }
    QString fraction = padded.last(form.maxDecimals);
    while (fraction.size() > form.minDecimals && fraction.endsWith('0')) {
        fraction.chop(1);
    }
    // A value that rounds to nothing loses its sign: -0.004 by "0.00" gives "0.00".
    const QString sign = value < 0 && !digits.isEmpty() ? "-" : "";
    return sign + form.prefix + whole + (fraction.isEmpty() ? "" : "." + fraction) + form.suffix;
}

}  // namespace Quorvalette
