#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QString>

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace Quorvalette::FormulaWire {

// How programs go to the formula process and outcomes come back, over its standard input and
// output. A message is a head line, "<number> <length>\n", and then that many bytes of UTF-8: a
// request carries the number of cells, and the key of its equation's engine on a line of its own
// before the program; a reply carries the outcome and its text.

/// The longest program.
inline constexpr qsizetype kLongestText = 64 * 1024 * 1024;

/// A cell's value is a number's text and a comma, so a reply is bounded by its cells. A longer
/// one counts as a failure, before anything splits it.
inline constexpr qsizetype kBytesPerCell = 32;
inline constexpr qsizetype kReplySlack = 4096;

inline qsizetype LongestReply(qint64 cells) {
    return std::max<qint64>(cells, 1) * kBytesPerCell + kReplySlack;
}

/// The head line is short; a longer one is no message of ours.
inline constexpr qsizetype kLongestHead = 32;

// The outcome numbers of a reply.
inline constexpr qint64 kCompleted = 0;
inline constexpr qint64 kSyntaxError = 1;
inline constexpr qint64 kFailed = 2;
inline constexpr qint64 kInterrupted = 3;
inline constexpr qint64 kExhausted = 4;
inline constexpr qint64 kOverflowed = 5;

// How the process ends when a program cannot be answered. Any other end is no formula's doing.
inline constexpr int kStatusUnsealed = 90;     ///< Its engine could not be set up or sealed.
inline constexpr int kStatusOutOfMemory = 91;  ///< A program took all the memory it may have.
inline constexpr int kStatusStuck = 92;  ///< A program worked on past its time in one built-in.

struct Message {
    qint64 number = 0;
    QByteArray text;
};

inline QByteArray Encode(qint64 number, const QByteArray& text) {
    return QByteArray::number(number) + ' ' + QByteArray::number(text.size()) + '\n' + text;
}

/// Takes one whole message from the front of `buffer`. Nothing while it is incomplete; throws
/// std::invalid_argument when the bytes cannot be a message, or one of at most `longest` bytes.
inline std::optional<Message> Take(QByteArray& buffer, qsizetype longest = kLongestText) {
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
    if (head.size() != 2 || !numberRead || !lengthRead || length < 0 || length > longest) {
        throw std::invalid_argument("formula message with a bad head");
    }
    if (buffer.size() - end - 1 < length) {
        return std::nullopt;
    }
    Message message{number, buffer.mid(end + 1, length)};
    buffer.remove(0, end + 1 + length);
    return message;
}

/// A key is a digest's hexadecimal digits.
inline constexpr qsizetype kLongestKey = 64;

/// A program with the key of the engine that runs it.
struct Request {
    qint64 cells = 0;
    QByteArray key;
    QByteArray program;
};

/// The key of an equation's engine: one line of hexadecimal digits, whatever the equation holds.
inline QByteArray EngineKey(const QString& equation) {
    return QCryptographicHash::hash(equation.toUtf8(), QCryptographicHash::Sha256).toHex();
}

inline QByteArray EncodeRequest(qint64 cells, const QString& equation, const QByteArray& program) {
    return Encode(cells, EngineKey(equation) + '\n' + program);
}

/// The request that a message carries; throws std::invalid_argument when it has no key.
inline Request ReadRequest(const Message& message) {
    const qsizetype end = message.text.indexOf('\n');
    if (end <= 0 || end > kLongestKey) {
        throw std::invalid_argument("formula request without a key");
    }
    return {message.number, message.text.left(end), message.text.mid(end + 1)};
}

}  // namespace Quorvalette::FormulaWire
