/*
 * Registers the settings pages and their helper objects for QML. Page classes appear there with
 * the suffix Controller, while helpers such as NumberField keep their class name. C++ creates them
 * all except RangeSelector, which QML places itself.
 */
#pragma once

#include <QtQml/qqmlregistration.h>

#include "controls/RangeSelector.hpp"
#include "settings/AboutPage.hpp"
#include "settings/GeneralPage.hpp"
#include "settings/GraphPage.hpp"
#include "settings/SettingsPage.hpp"
#include "settings/SpectPage.hpp"
#include "settings/TimeSettings.hpp"

namespace Quorvalette::QmlTypes {

struct SettingsPageType {
    Q_GADGET
    QML_FOREIGN(Quorvalette::SettingsPage)
    QML_NAMED_ELEMENT(SettingsPageController)
    QML_UNCREATABLE("")
};

struct GeneralPageType {
    Q_GADGET
    QML_FOREIGN(Quorvalette::GeneralPage)
    QML_NAMED_ELEMENT(GeneralPageController)
    QML_UNCREATABLE("")
};

struct TimeSettingsType {
    Q_GADGET
    QML_FOREIGN(Quorvalette::TimeSettings)
    QML_NAMED_ELEMENT(TimeSettingsController)
    QML_UNCREATABLE("")
};

struct SpectPageType {
    Q_GADGET
    QML_FOREIGN(Quorvalette::SpectPage)
    QML_NAMED_ELEMENT(SpectPageController)
    QML_UNCREATABLE("")
};

struct GraphPageType {
    Q_GADGET
    QML_FOREIGN(Quorvalette::GraphPage)
    QML_NAMED_ELEMENT(GraphPageController)
    QML_UNCREATABLE("")
};

struct AboutPageType {
    Q_GADGET
    QML_FOREIGN(Quorvalette::AboutPage)
    QML_NAMED_ELEMENT(AboutPageController)
    QML_UNCREATABLE("")
};

// GraphSettings is reached only as the value of a property, so it gets no QML name; the
// registration lets QML know its members.
struct GraphSettingsType {
    Q_GADGET
    QML_FOREIGN(Quorvalette::GraphSettings)
    QML_ANONYMOUS
};

struct NumberFieldType {
    Q_GADGET
    QML_FOREIGN(Quorvalette::NumberField)
    QML_NAMED_ELEMENT(NumberField)
    QML_UNCREATABLE("")
};

struct RunningClockType {
    Q_GADGET
    QML_FOREIGN(Quorvalette::RunningClock)
    QML_NAMED_ELEMENT(RunningClock)
    QML_UNCREATABLE("")
};

// The class RangeSelector is called RangeTrack in QML. It is the one type here that QML creates,
// so it needs a default constructor.
struct RangeSelectorType {
    Q_GADGET
    QML_FOREIGN(Quorvalette::RangeSelector)
    QML_NAMED_ELEMENT(RangeTrack)
};

}  // namespace Quorvalette::QmlTypes
