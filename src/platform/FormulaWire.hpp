#pragma once

#include <QByteArray>

#include <optional>
#include <stdexcept>

namespace Quorvalette::FormulaWire {

// How programs go to the formula process and outcomes come back, over its standard input and
// output. A message is a head line, "<number> <length>\n", and then that many bytes of UTF-8: a
// request carries the number of cells and the program, a reply the outcome and its text.

/// The longest program or reply text; a longer reply counts as a failure.
inline constexpr qsizetype kLongestText = 64 * 1024 * 1024;

/// The head line is short; a longer one is no message of ours.
inline constexpr qsizetype kLongestHead = 32;

// The outcome numbers of a reply.
inline constexpr qint64 kCompleted = 0;
inline constexpr qint64 kSyntaxError = 1;
inline constexpr qint64 kFailed = 2;
inline constexpr qint64 kInterrupted = 3;
inline constexpr qint64 kExhausted = 4;

struct Message {
    qint64 number = 0;
    QByteArray text;
};

inline QByteArray Encode(qint64 number, const QByteArray& text) {
    return QByteArray::number(number) + ' ' + QByteArray::number(text.size()) + '\n' + text;
}

/// Takes one whole message from the front of `buffer`. Nothing while it is incomplete; throws
/// std::invalid_argument when the bytes cannot be a message.
inline std::optional<Message> Take(QByteArray& buffer) {
    const qsizetype end = buffer.indexOf('\n');
    if (end < 0) {
        if (buffer.size() > kLongestHead) {
            throw std::invalid_argument("formula message without a head");
        }
        return std::nullopt;
    }
    const QList<QByteArray> head = buffer.left(end).split(' ');
    bool numberRead = false;
    bool lengthRead = false;
    const qint64 number = head.value(0).toLongLong(&numberRead);
    const qint64 length = head.value(1).toLongLong(&lengthRead);
    if (head.size() != 2 || !numberRead || !lengthRead || length < 0 || length > kLongestText) {
        throw std::invalid_argument("formula message with a bad head");
    }
    if (buffer.size() - end - 1 < length) {
        return std::nullopt;
    }
    Message message{number, buffer.mid(end + 1, length)};
    buffer.remove(0, end + 1 + length);
    return message;
}

}  // namespace Quorvalette::FormulaWire
