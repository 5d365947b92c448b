#pragma once

#include <QObject>

#include <optional>

#include "runtime/Clock.hpp"

namespace Quorvalette {

class MeasurementWorkflow;
class TagEditor;
class TagPrompt;

/// Listens for a barcode scanner, which types a text and then Enter faster than a hand could. The
/// text becomes the tag of a new measurement, or of the marked ones while their tags are edited.
///
/// Install it as an event filter on the window.
class KeyboardEntry : public QObject {
public:
    KeyboardEntry(const Clock& clock, MeasurementWorkflow& workflow, TagPrompt& prompt,
                  TagEditor& tagEditor)
        : clock_(clock), workflow_(workflow), prompt_(prompt), tagEditor_(tagEditor) {}

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ForgetTextBox();
    void Collect(const QString& text);
    [[nodiscard]] bool HasPaused() const;

    /// Tells whether it ended a scan, and so is not for the focused element.
    bool Enter(bool inTextBox);

    /// While a measurement waits for its tag, a scan is turned away. Tells whether the key is kept
    /// from the prompt.
    bool AtPrompt(int key, const QString& text);

    const Clock& clock_;
    MeasurementWorkflow& workflow_;
    TagPrompt& prompt_;
    TagEditor& tagEditor_;
    Instant lastKeyPressTime_;

    /// The latest keys that came in quick succession, whether the workflow took them or not.
    QString burst_;
    bool typedInTextBox_ = false;

    /// The prompt's text as it stood before the first key of the burst that reached it.
    std::optional<QString> promptTextBeforeBurst_;
};

}  // namespace Quorvalette
