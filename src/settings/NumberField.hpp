#pragma once

#include <QObject>

#include <optional>

namespace Quorvalette {

/// The text of a number box. It takes digits only.
class NumberField : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString text READ Text NOTIFY textChanged)

public:
    struct Limits {
        /// A larger number is refused.
        std::optional<int> largest;

        /// Further digits are cut off.
        std::optional<int> digits;
    };

    explicit NumberField(Limits limits = {}) : limits_(limits) {}

    [[nodiscard]] const QString& Text() const { return text_; }

    /// Nothing for an empty text, or a number beyond 32 bits.
    [[nodiscard]] std::optional<int> Value() const;

    // Showing a value is no edit.
    void Show(const QString& text);
    void Show(int value) { Show(QString::number(value)); }

    /// Takes what the box holds after a keystroke. A refusal puts the previous text back.
    Q_INVOKABLE void edit(const QString& typed);

    /// The operator has pressed Enter or left the box.
    Q_INVOKABLE void finish() { emit Finished(); }

signals:
    void textChanged();
    void Edited();
    void Finished();

private:
    Limits limits_;
    QString text_;
};

}  // namespace Quorvalette
