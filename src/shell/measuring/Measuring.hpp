/*
 * Holds the measuring chain by value and hands out its parts, four of them as properties for the
 * user interface. The workflow passes a measurement to the saver, which has the stamper, the
 * prompt and the status text to work with.
 */
#pragma once

#include "shell/GraphUpdate.hpp"
#include "shell/measuring/KeyboardEntry.hpp"
#include "shell/measuring/MeasurementSaver.hpp"
#include "shell/measuring/MeasurementStamper.hpp"
#include "shell/measuring/MeasurementWorkflow.hpp"
#include "shell/measuring/ModeSelection.hpp"
#include "shell/measuring/StatusText.hpp"
#include "shell/measuring/TagPrompt.hpp"

namespace Quorvalette {

class Instrument;
class MeasurementList;

/// Owns the objects on the way from a tap to a file, and ties them together.
class Measuring : public QObject {
    Q_OBJECT
    Q_PROPERTY(Quorvalette::MeasurementWorkflow* workflow READ workflow CONSTANT)
    Q_PROPERTY(Quorvalette::ModeSelection* modes READ modes CONSTANT)
    Q_PROPERTY(Quorvalette::TagPrompt* prompt READ prompt CONSTANT)
    Q_PROPERTY(Quorvalette::StatusText* status READ status CONSTANT)

public:
    Measuring(Runtime& runtime, Instrument& instrument, const DeviceProfile& device,
              AppSettings& settings, XmlIO& xml, SettingsStore& store, MeasurementList& list,
              TagEditor& tagEditor);

    // The pointers given out here lead into this object and are valid for as long as it lives; the
    // caller must not delete them.
    [[nodiscard]] MeasurementWorkflow* workflow() { return &workflow_; }
    [[nodiscard]] ModeSelection* modes() { return &modes_; }
    [[nodiscard]] TagPrompt* prompt() { return &prompt_; }
    [[nodiscard]] StatusText* status() { return &status_; }
    [[nodiscard]] KeyboardEntry* keyboard() { return &keyboard_; }
    [[nodiscard]] MeasurementSaver& saver() { return saver_; }

signals:
    /// The graphs are to be drawn again.
    void Updater(Quorvalette::GraphUpdate update);

private:
    // The order counts: members are built from top to bottom and destroyed in reverse. The
    // workflow has to stand before the mode selection, whose constructor connects to it.
    StatusText status_;
    TagPrompt prompt_;
    MeasurementStamper stamper_;
    MeasurementSaver saver_;
    MeasurementWorkflow workflow_;
    ModeSelection modes_;
    KeyboardEntry keyboard_;
};

}  // namespace Quorvalette
