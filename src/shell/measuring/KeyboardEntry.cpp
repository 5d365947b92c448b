#include "shell/measuring/KeyboardEntry.hpp"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWindow>

#include <utility>

#include "shell/TagEditor.hpp"
#include "shell/measuring/MeasurementWorkflow.hpp"
#include "shell/measuring/TagPrompt.hpp"

namespace Quorvalette {
namespace {

constexpr Duration kLongestGapBeforeEnter = 300ms;

// More than any barcode holds; it bounds what a day of stray keys leaves.
constexpr qsizetype kLongestTag = 8192;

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
    const auto* window = qobject_cast<QWindow*>(watched);
    // A key is judged as it goes down, before it can move the focus or close a flyout. The keys of
    // the on-screen keyboard are not spontaneous, and no scanner's.
    if (window == nullptr || event->type() != QEvent::KeyPress || !event->spontaneous()) {
        return false;
    }
    const auto& key = *static_cast<QKeyEvent*>(event);
    const Focus focus = FocusIn(*window);
    if (key.isAutoRepeat() || focus == Focus::PasswordBox || prompt_.IsOpen() ||
        !workflow_.IsButtonEnabled()) {
        return false;
    }
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
        return Enter(focus == Focus::TextBox);
    }
    Collect(key.text());
    return false;
}

void KeyboardEntry::Collect(const QString& text) {
    if (text.isEmpty() || !QChar::isPrint(text.toUcs4().first())) {
        return;
    }
    lastKeyPressTime_ = clock_.Now();
    QString& tag = workflow_.newMeasurementTag;
    tag = (tag + text.toUpper()).right(kLongestTag);
}

bool KeyboardEntry::Enter(bool inTextBox) {
    QString& tag = workflow_.newMeasurementTag;
    if (clock_.Now() - lastKeyPressTime_ >= kLongestGapBeforeEnter) {
        tag.clear();
        return false;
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
