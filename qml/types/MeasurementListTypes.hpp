/*
 * Registers the measurement list and the objects around it for QML, with C++ as the only maker of
 * those that have a name. The list's base class is registered as well, so that QML can resolve
 * what the list inherits.
 */
#pragma once

#include <QtQml/qqmlregistration.h>

#include "shell/list/Measurements.hpp"

namespace Quorvalette::QmlTypes {

struct MeasurementsType {
    Q_GADGET
    QML_FOREIGN(Quorvalette::Measurements)
    QML_NAMED_ELEMENT(MeasurementsController)
    QML_UNCREATABLE("")
};

/// The base of both lazy lists.
struct LazyListModelType {
    // An anonymous type has no name to write in QML, but its properties and methods stay usable
    // through the types derived from it.
    Q_GADGET
    QML_FOREIGN(Quorvalette::LazyListModel)
    QML_ANONYMOUS
};

struct MeasurementListType {
    Q_GADGET
    QML_FOREIGN(Quorvalette::MeasurementList)
    QML_NAMED_ELEMENT(MeasurementList)
    QML_UNCREATABLE("")
};

struct MeasurementFilterType {
    Q_GADGET
    QML_FOREIGN(Quorvalette::MeasurementFilter)
    QML_NAMED_ELEMENT(MeasurementFilter)
    QML_UNCREATABLE("")
};

struct MeasurementActionsType {
    Q_GADGET
    QML_FOREIGN(Quorvalette::MeasurementActions)
    QML_NAMED_ELEMENT(MeasurementActions)
    QML_UNCREATABLE("")
};

struct TagEditorType {
    Q_GADGET
    QML_FOREIGN(Quorvalette::TagEditor)
    QML_NAMED_ELEMENT(TagEditor)
    QML_UNCREATABLE("")
};

}  // namespace Quorvalette::QmlTypes
