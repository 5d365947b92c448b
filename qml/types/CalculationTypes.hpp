/*
 * Makes the calculation classes and the colour picker known to QML without putting QML macros into
 * their own headers. Each struct is only a carrier for the registration: QML_FOREIGN names the
 * real class, and no object of the struct is needed. All are uncreatable, so QML can name the
 * types but gets its objects from C++.
 */
#pragma once

#include <QtQml/qqml.h>

#include "calculations/CalculationList.hpp"
#include "calculations/CalculationsPage.hpp"
#include "calculations/NewCalculationEditor.hpp"
#include "controls/CustomColorPicker.hpp"

namespace Quorvalette::QmlTypes {

struct CalculationListType {
    Q_GADGET
    QML_FOREIGN(Quorvalette::CalculationList)
    QML_NAMED_ELEMENT(CalculationList)
    QML_UNCREATABLE("")
};

struct CalculationFormType {
    Q_GADGET
    QML_FOREIGN(Quorvalette::CalculationForm)
    QML_NAMED_ELEMENT(CalculationForm)
    QML_UNCREATABLE("")
};

struct NewCalculationEditorType {
    Q_GADGET
    QML_FOREIGN(Quorvalette::NewCalculationEditor)
    QML_NAMED_ELEMENT(NewCalculationEditor)
    QML_UNCREATABLE("")
};

struct CalculationsPageType {
    Q_GADGET
    QML_FOREIGN(Quorvalette::CalculationsPage)
    QML_NAMED_ELEMENT(CalculationsPageController)
    QML_UNCREATABLE("")
};

// QML knows this class, like CalculationsPage, under a name ending in Controller, so a search for
// the C++ name alone misses its uses there.
struct CustomColorPickerType {
    Q_GADGET
    QML_FOREIGN(Quorvalette::CustomColorPicker)
    QML_NAMED_ELEMENT(CustomColorPickerController)
    QML_UNCREATABLE("")
};

}  // namespace Quorvalette::QmlTypes
