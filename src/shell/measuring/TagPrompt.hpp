#pragma once

#include <QObject>

#include <utility>

#include "runtime/Condition.hpp"

namespace Quorvalette {

/// Asks the operator for the tag of the measurement that is being saved.
class TagPrompt : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool open READ IsOpen NOTIFY changed)
    Q_PROPERTY(QString text MEMBER text_ NOTIFY changed)

    /// A scan came while it was open, and was turned away.
    Q_PROPERTY(bool scanRefused READ ScanWasRefused NOTIFY changed)

public:
    explicit TagPrompt(Runtime& runtime) : answered_(runtime) {}

    /// Waits for as long as it takes. Without a suggestion the last answer is offered again.
    Task<QString> Ask(QString suggestion) {
        if (!suggestion.isEmpty()) {
            text_ = suggestion;
        }
        open_ = true;
        scanRefused_ = false;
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

    /// A scan must not put its code on the measurement that waits here, nor answer for the
    /// operator: the text goes back to what it was before the scan began.
    void RefuseScan(QString textBefore) {
        text_ = std::move(textBefore);
        scanRefused_ = true;
        emit changed();
        emit scanTurnedAway();
    }

    [[nodiscard]] bool IsOpen() const { return open_; }
    [[nodiscard]] bool ScanWasRefused() const { return scanRefused_; }
    [[nodiscard]] const QString& Text() const { return text_; }

signals:
    void changed();
    void scanTurnedAway();

private:
    Condition answered_;
    QString text_;
    bool open_ = false;
    bool scanRefused_ = false;
};

}  // namespace Quorvalette
