/*
 * Registers ExportActions for QML as a type whose objects come only from C++.
 */
#pragma once

#include <QtQml/qqml.h>

#include "shell/ExportActions.hpp"

namespace Quorvalette::QmlTypes {

struct ExportActionsType {
    Q_GADGET
    QML_FOREIGN(Quorvalette::ExportActions)
    QML_NAMED_ELEMENT(ExportActions)
    QML_UNCREATABLE("")
};

}  // namespace Quorvalette::QmlTypes
