#include "shell/measuring/KeyboardEntry.hpp"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWindow>

#include <utility>

#include "shell/list/TagEditor.hpp"
#include "shell/measuring/MeasurementWorkflow.hpp"
#include "shell/measuring/TagPrompt.hpp"

namespace Quorvalette {
namespace {

constexpr Duration kLongestGapInScan = 300ms;

// More than any barcode holds; it bounds what a day of stray keys leaves.
constexpr qsizetype kLongestTag = 8192;

void Append(QString& tag, const QString& key) {
    tag = (tag + key.toUpper()).right(kLongestTag);
}

enum class Focus { Elsewhere, TextBox, PasswordBox };

Focus FocusIn(const QWindow& window) {
    QInputMethodQueryEvent query(Qt::ImEnabled | Qt::ImHints);
    if (QObject* focused = window.focusObject()) {
        QCoreApplication::sendEvent(focused, &query);
    }
    if ((query.value(Qt::ImHints).toInt() & (Qt::ImhHiddenText | Qt::ImhSensitiveData)) != 0) {
        return Focus::PasswordBox;
    }
    return query.value(Qt::ImEnabled).toBool() ? Focus::TextBox : Focus::Elsewhere;
}

}  // namespace

bool KeyboardEntry::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::TouchBegin) {
        ForgetTextBox();
    }
    const auto* window = qobject_cast<QWindow*>(watched);
    // A key is judged as it goes down, before it can move the focus or close a flyout. The keys of
    // the on-screen keyboard are not spontaneous, and no scanner's.
    if (window == nullptr || event->type() != QEvent::KeyPress || !event->spontaneous()) {
        return false;
    }
    const auto& key = *static_cast<QKeyEvent*>(event);
    const Focus focus = FocusIn(*window);
    if (key.isAutoRepeat() || focus == Focus::PasswordBox) {
        return false;
    }
    if (prompt_.IsOpen()) {
        return AtPrompt(key.key(), key.text());
    }
    promptTextBeforeBurst_.reset();
    if (focus == Focus::Elsewhere) {
        ForgetTextBox();
    }
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
        return Enter(focus == Focus::TextBox);
    }
    typedInTextBox_ |= focus == Focus::TextBox;
    Collect(key.text());
    return false;
}

// What was typed into a text box must not end up in front of a tag that is scanned later.
void KeyboardEntry::ForgetTextBox() {
    if (std::exchange(typedInTextBox_, false)) {
        workflow_.newMeasurementTag.clear();
        burst_.clear();
    }
}

void KeyboardEntry::Collect(const QString& text) {
    if (text.isEmpty() || !QChar::isPrint(text.toUcs4().first())) {
        return;
    }
    if (HasPaused()) {
        burst_.clear();
    }
    lastKeyPressTime_ = clock_.Now();
    Append(burst_, text);
    if (workflow_.IsButtonEnabled()) {
        Append(workflow_.newMeasurementTag, text);
    }
}

// The keys of a scan reach the prompt's box as they come, since only the Enter that ends them tells
// a scan from a hand; then the box gets back what it held.
bool KeyboardEntry::AtPrompt(int key, const QString& text) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (HasPaused()) {
            // The operator's own Enter answers the prompt.
            burst_.clear();
            promptTextBeforeBurst_.reset();
            return false;
        }
        const std::optional<QString> textBefore = std::exchange(promptTextBeforeBurst_, {});
        if (!std::exchange(burst_, {}).isEmpty()) {
            prompt_.RefuseScan(textBefore.value_or(prompt_.Text()));
        }
        // Nor does a scanner's second line break.
        return true;
    }
    if (text.isEmpty() || !QChar::isPrint(text.toUcs4().first())) {
        return false;
    }
    if (HasPaused()) {
        burst_.clear();
        promptTextBeforeBurst_.reset();
    }
    if (!promptTextBeforeBurst_) {
        promptTextBeforeBurst_ = prompt_.Text();
    }
    lastKeyPressTime_ = clock_.Now();
    Append(burst_, text);
    return false;
}

bool KeyboardEntry::HasPaused() const {
    return clock_.Now() - lastKeyPressTime_ >= kLongestGapInScan;
}

bool KeyboardEntry::Enter(bool inTextBox) {
    const QString burst = std::exchange(burst_, {});
    if (!workflow_.IsButtonEnabled()) {
        return false;
    }
    QString& tag = workflow_.newMeasurementTag;
    if (HasPaused()) {
        tag.clear();
        return false;
    }
    // A scanner may end with two line breaks, which are one scan.
    if (burst.isEmpty()) {
        return false;
    }
    // A measurement that ended in the middle of the scan must not leave only its second half.
    if (!tag.endsWith(burst)) {
        tag = burst;
    }
    if (tagEditor_.EditTagsOpen()) {
        tagEditor_.Confirm(std::exchange(tag, {}));
        return true;
    }
    if (tagEditor_.EditingTags() || inTextBox) {
        return false;
    }
    workflow_.MeasureForTag();
    return true;
}

}  // namespace Quorvalette
