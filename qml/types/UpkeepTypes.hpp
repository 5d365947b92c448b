/*
 * Registers the controllers of two settings pages for QML, which can refer to these types but not
 * create them.
 */
#pragma once

#include <QtQml/qqmlregistration.h>

#include "settings/CalPage.hpp"
#include "settings/Diagnostics.hpp"

namespace Quorvalette::QmlTypes {

struct CalPageType {
    Q_GADGET
    QML_FOREIGN(Quorvalette::CalPage)
    QML_NAMED_ELEMENT(CalPageController)
    QML_UNCREATABLE("")
};

struct DiagnosticsType {
    Q_GADGET
    QML_FOREIGN(Quorvalette::Diagnostics)
    QML_NAMED_ELEMENT(DiagnosticsController)
    QML_UNCREATABLE("")
};

}  // namespace Quorvalette::QmlTypes
