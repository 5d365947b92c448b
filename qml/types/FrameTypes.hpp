#pragma once

#include <QtQml/qqmlregistration.h>

#include "app/MainWindow.hpp"
#include "app/SimulatorPanel.hpp"
#include "app/markup/Frame.hpp"
#include "instrument/board/Battery.hpp"
#include "instrument/board/Cooler.hpp"
#include "instrument/gps/GPS.hpp"
#include "model/IdentityFaults.hpp"
#include "shell/MainPage.hpp"

namespace Quorvalette::QmlTypes {

// With no QML_UNCREATABLE, QML may write Frame { } itself, so the class must keep a default
// constructor.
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

struct SimulatorPanelType {
    Q_GADGET
    QML_FOREIGN(Quorvalette::SimulatorPanel)
    QML_NAMED_ELEMENT(SimulatorPanelController)
    QML_UNCREATABLE("")
};

struct BatteryType {
    Q_GADGET
    QML_FOREIGN(Quorvalette::Battery)
    QML_NAMED_ELEMENT(Battery)
    QML_UNCREATABLE("")
};

struct CoolerType {
    Q_GADGET
    QML_FOREIGN(Quorvalette::Cooler)
    QML_NAMED_ELEMENT(Cooler)
    QML_UNCREATABLE("")
};

struct IdentityFaultsType {
    Q_GADGET
    QML_FOREIGN(Quorvalette::IdentityFaults)
    QML_NAMED_ELEMENT(IdentityFaults)
    QML_UNCREATABLE("")
};

// The QML name is GPS, as in the class, and not the spelling of this struct.
struct GpsType {
    Q_GADGET
    QML_FOREIGN(Quorvalette::GPS)
    QML_NAMED_ELEMENT(GPS)
    QML_UNCREATABLE("")
};

}  // namespace Quorvalette::QmlTypes
