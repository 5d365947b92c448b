/*
 * Converts single values to and from the text between XML tags. The Format overloads return text
 * that is ready to be put into a document, with markup characters escaped; the Parse overloads
 * resolve no escapes and expect that to be done already. A text that does not fit its type goes to
 * Refuse, which throws Failure with a shortened quote. Numbers share ParseDecimal, which is
 * stricter than std::from_chars.
 */
#include "model/XmlValues.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include "runtime/Failure.hpp"

namespace Quorvalette::XmlValues {
namespace {

constexpr std::size_t kLongestQuote = 40;

[[noreturn]] void Refuse(std::string_view text, const char* expected) {
    // Both places are filled by one call, so a "%2" inside the quoted text is not taken for a
    // placeholder.
    throw Failure(QString("\"%1\" is not %2")
                      .arg(QString::fromUtf8(text.substr(0, kLongestQuote)), expected));
}

std::string_view Trimmed(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

/// std::from_chars takes no plus sign, and takes words such as "infinity" that no file holds.
template <typename Number>
bool ParseDecimal(std::string_view text, Number& value) {
    // Index of the first character after a sign. An empty text (0 of 0) and a lone sign (1 of 1)
    // both stop at the size check, before any character is read.
    const std::size_t first = text.starts_with('+') || text.starts_with('-') ? 1 : 0;
    if (first == text.size() || (text[first] != '.' && (text[first] < '0' || text[first] > '9'))) {
        return false;
    }
    const char* end = text.data() + text.size();
    // from_chars reads a minus itself, so only a plus is stepped over. It also stops quietly at
    // the first character it cannot use, hence the check for the end: "12x" fails, and so does
    // "1.5" for an int. In such a case `value` may already have been changed.
    const auto [stop, error] = std::from_chars(text.data() + (text[0] == '+' ? 1 : 0), end, value);
    return error == std::errc() && stop == end;
}

bool IsXmlCharacter(char32_t c) {
    return c == '\t' || c == '\n' || c == '\r' || (c >= 0x20 && c < 0xD800) ||
           (c >= 0xE000 && c < 0xFFFE) || c >= 0x10000;
}

}  // namespace

char* WriteNumber(char* buffer, double value) {
    if (!std::isfinite(value)) {
        const std::string_view word = std::isnan(value) ? "NaN" : value > 0 ? "INF" : "-INF";
        return std::ranges::copy(word, buffer).out;
    }
    // Plain digits for this range, an exponent outside it: 0.0001 stays "0.0001", while 0.00005
    // becomes "5E-05". The shortest form has at most 17 significant digits, so either notation
    // fits the buffer and the error code needs no look.
    if (const double size = std::abs(value); size == 0 || (size >= 1e-4 && size < 1e15)) {
        return std::to_chars(buffer, buffer + kLongestNumber, value, std::chars_format::fixed).ptr;
    }
    char* end =
        std::to_chars(buffer, buffer + kLongestNumber, value, std::chars_format::scientific).ptr;
    std::replace(buffer, end, 'e', 'E');
    return end;
}

QByteArray Format(double value) {
    char buffer[kLongestNumber];
    return {buffer, WriteNumber(buffer, value) - buffer};
}

QByteArray Format(int value) {
    return QByteArray::number(value);
}

QByteArray Format(bool value) {
    return value ? "true" : "false";
}

QByteArray Format(Visibility value) {
    // A number outside the two named values must not pass for Collapsed.
    if (value != Visibility::Visible && value != Visibility::Collapsed) {
        throw Failure("A visibility is neither Visible nor Collapsed");
    }
    return value == Visibility::Visible ? "Visible" : "Collapsed";
}

QByteArray Format(const QUuid& value) {
    return value.toByteArray(QUuid::WithoutBraces);
}

QByteArray Format(const QString& value) {
    QString kept;
    for (qsizetype i = 0; i < value.size(); ++i) {
        // A surrogate pair is kept whole, and i++ steps over its second half. A lone surrogate
        // fails IsXmlCharacter and is dropped, as control characters are: "a", U+0001, "b" gives
        // "ab".
        if (value[i].isHighSurrogate() && i + 1 < value.size() && value[i + 1].isLowSurrogate()) {
            kept += QStringView(value).sliced(i++, 2);
        } else if (IsXmlCharacter(value[i].unicode())) {
            kept += value[i];
        }
    }
    // A reader would turn a bare carriage return into a line feed.
    return kept.toUtf8()
        .replace('&', "&amp;")
        .replace('<', "&lt;")
        .replace('>', "&gt;")
        .replace('\r', "&#xD;");
}

void Parse(std::string_view text, double& value) {
    text = Trimmed(text);
    if (ParseDecimal(text, value)) {
        return;
    }
    if (text == "NaN") {
        value = std::numeric_limits<double>::quiet_NaN();
    } else if (text == "INF" || text == "-INF") {
        value = (text == "INF" ? 1 : -1) * std::numeric_limits<double>::infinity();
    } else {
        Refuse(text, "a number");
    }
}

void Parse(std::string_view text, int& value) {
    if (!ParseDecimal(Trimmed(text), value)) {
        Refuse(text, "a whole number");
    }
}

// Goes through int, so that "256" and "-1" are read as numbers first and then refused for their
// range.
void Parse(std::string_view text, quint8& value) {
    int number = 0;
    Parse(text, number);
    if (!std::in_range<quint8>(number)) {
        Refuse(text, "between 0 and 255");
    }
    value = number;
}

void Parse(std::string_view text, bool& value) {
    text = Trimmed(text);
    value = text == "true" || text == "1";
    if (!value && text != "false" && text != "0") {
        Refuse(text, "a truth value");
    }
}

// Compared as it stands, so blanks around the word make it fail.
void Parse(std::string_view text, Visibility& value) {
    if (text != "Visible" && text != "Collapsed") {
        Refuse(text, "a visibility");
    }
    value = text == "Visible" ? Visibility::Visible : Visibility::Collapsed;
}

void Parse(std::string_view text, QUuid& value) {
    const QByteArray digits = QByteArrayView(Trimmed(text)).toByteArray();
    value = QUuid::fromString(QLatin1StringView(digits));
    // A malformed text gives the all-zero identity, which is a valid one too.
    if (Format(value) != digits.toLower()) {
        Refuse(text, "an identity");
    }
}

// Blanks at both ends belong to the text and are kept.
void Parse(std::string_view text, QString& value) {
    // The blank keeps an empty text from reading as absent, and a leading U+FEFF from being taken
    // for a byte-order mark.
    value = QString::fromStdString(" " + std::string(text)).remove(0, 1);
}

}  // namespace Quorvalette::XmlValues
