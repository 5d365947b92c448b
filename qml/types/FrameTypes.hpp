#pragma once

#include <QtQml/qqmlregistration.h>

#include "app/MainWindow.hpp"
#include "app/markup/Frame.hpp"
#include "shell/MainPage.hpp"

namespace Quorvalette::QmlTypes {

struct FrameType {
    Q_GADGET
    QML_FOREIGN(Quorvalette::Frame)
    QML_NAMED_ELEMENT(Frame)
};

struct MainWindowType {
    Q_GADGET
    QML_FOREIGN(Quorvalette::MainWindow)
    QML_NAMED_ELEMENT(MainWindowController)
    QML_UNCREATABLE("")
};

struct MainPageType {
    Q_GADGET
    QML_FOREIGN(Quorvalette::MainPage)
    QML_NAMED_ELEMENT(MainPageController)
    QML_UNCREATABLE("")
};

}  // namespace Quorvalette::QmlTypes
