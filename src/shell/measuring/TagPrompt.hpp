#pragma once

#include <QObject>

#include "runtime/Condition.hpp"

namespace Quorvalette {

/// Asks the operator for the tag of the measurement that is being saved.
class TagPrompt : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool open READ IsOpen NOTIFY changed)
    Q_PROPERTY(QString text MEMBER text_ NOTIFY changed)

public:
    explicit TagPrompt(Runtime& runtime) : answered_(runtime) {}

    /// Waits for as long as it takes. Without a suggestion the last answer is offered again.
    Task<QString> Ask(QString suggestion) {
        if (!suggestion.isEmpty()) {
            text_ = suggestion;
        }
        open_ = true;
        emit changed();
        co_await answered_.Until([this] { return !open_; });
        co_return std::as_const(text_);
    }

    /// Answers with the text so far.
    Q_INVOKABLE void confirm() {
        open_ = false;
        emit changed();
        answered_.NotifyAll();
    }

    [[nodiscard]] bool IsOpen() const { return open_; }

signals:
    void changed();

private:
    Condition answered_;
    QString text_;
    bool open_ = false;
};

}  // namespace Quorvalette
