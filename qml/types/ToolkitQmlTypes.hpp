/*
 * Registers small toolkit classes for QML under their own names. Unlike most page and controller
 * types, all five may be created in QML, so each class must keep a default constructor.
 */
#pragma once

#include <QtQml/qqmlregistration.h>

#include "app/markup/completeness/ToolkitTypes.hpp"

namespace Quorvalette::QmlTypes {

struct UniformGridType {
    Q_GADGET
    QML_FOREIGN(Quorvalette::UniformGrid)
    QML_NAMED_ELEMENT(UniformGrid)
};

struct NullableBoolType {
    Q_GADGET
    QML_FOREIGN(Quorvalette::NullableBool)
    QML_NAMED_ELEMENT(NullableBool)
};

struct OnDeviceType {
    Q_GADGET
    QML_FOREIGN(Quorvalette::OnDevice)
    QML_NAMED_ELEMENT(OnDevice)
};

struct DoubleToObjectConverterType {
    Q_GADGET
    QML_FOREIGN(Quorvalette::DoubleToObjectConverter)
    QML_NAMED_ELEMENT(DoubleToObjectConverter)
};

struct DoubleToVisibilityConverterType {
    Q_GADGET
    QML_FOREIGN(Quorvalette::DoubleToVisibilityConverter)
    QML_NAMED_ELEMENT(DoubleToVisibilityConverter)
};

}  // namespace Quorvalette::QmlTypes
