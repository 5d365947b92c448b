/*
 * Registers the objects of the measuring area for QML, each under its own class name. None can be
 * created there: QML works with the instances that C++ hands it, and these names serve for typed
 * properties, enums and the like.
 */
#pragma once

#include <QtQml/qqmlregistration.h>

#include "shell/measuring/Measuring.hpp"

namespace Quorvalette::QmlTypes {

struct MeasuringType {
    Q_GADGET
    QML_FOREIGN(Quorvalette::Measuring)
    QML_NAMED_ELEMENT(Measuring)
    QML_UNCREATABLE("")
};

struct MeasurementWorkflowType {
    Q_GADGET
    QML_FOREIGN(Quorvalette::MeasurementWorkflow)
    QML_NAMED_ELEMENT(MeasurementWorkflow)
    QML_UNCREATABLE("")
};

struct ModeSelectionType {
    Q_GADGET
    QML_FOREIGN(Quorvalette::ModeSelection)
    QML_NAMED_ELEMENT(ModeSelection)
    QML_UNCREATABLE("")
};

struct TagPromptType {
    Q_GADGET
    QML_FOREIGN(Quorvalette::TagPrompt)
    QML_NAMED_ELEMENT(TagPrompt)
    QML_UNCREATABLE("")
};

struct StatusTextType {
    Q_GADGET
    QML_FOREIGN(Quorvalette::StatusText)
    QML_NAMED_ELEMENT(StatusText)
    QML_UNCREATABLE("")
};

}  // namespace Quorvalette::QmlTypes
