#pragma once

#include <QObject>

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
    KeyboardEntry(const Clock& clock, MeasurementWorkflow& workflow, const TagPrompt& prompt,
                  TagEditor& tagEditor)
        : clock_(clock), workflow_(workflow), prompt_(prompt), tagEditor_(tagEditor) {}

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ForgetTextBox();
    void Collect(const QString& text);
    [[nodiscard]] bool HasPaused() const;

    /// Tells whether it ended a scan, and so is not for the focused element.
    bool Enter(bool inTextBox);

    const Clock& clock_;
    MeasurementWorkflow& workflow_;
    const TagPrompt& prompt_;
    TagEditor& tagEditor_;
    Instant lastKeyPressTime_;

    /// The latest keys that came in quick succession, whether the workflow took them or not.
    QString burst_;
    bool typedInTextBox_ = false;
};

}  // namespace Quorvalette
