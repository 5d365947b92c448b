/*
 * Registers two kinds of graph classes for QML: controllers, which C++ creates and QML only refers
 * to, and layers, which QML creates itself inside its own scenes. The layers must therefore stay
 * default constructible.
 */
#pragma once

#include <QtQml/qqmlregistration.h>

#include "controls/BarGraphLayer.hpp"
#include "controls/LineGraphLayers.hpp"
#include "shell/MeasurePage.hpp"

namespace Quorvalette::QmlTypes {

struct MeasurePageType {
    Q_GADGET
    QML_FOREIGN(Quorvalette::MeasurePage)
    QML_NAMED_ELEMENT(MeasurePageController)
    QML_UNCREATABLE("")
};

struct GraphSplitterType {
    Q_GADGET
    QML_FOREIGN(Quorvalette::GraphSplitter)
    QML_NAMED_ELEMENT(GraphSplitterController)
    QML_UNCREATABLE("")
};

// The QML name shares nothing with the class name: MyGraph is LineGraphController there, and
// MyBarGraph is BarGraphController. Renaming either side means changing this link.
struct MyGraphType {
    Q_GADGET
    QML_FOREIGN(Quorvalette::MyGraph)
    QML_NAMED_ELEMENT(LineGraphController)
    QML_UNCREATABLE("")
};

struct MyBarGraphType {
    Q_GADGET
    QML_FOREIGN(Quorvalette::MyBarGraph)
    QML_NAMED_ELEMENT(BarGraphController)
    QML_UNCREATABLE("")
};

struct StoredCurvesLayerType {
    Q_GADGET
    QML_FOREIGN(Quorvalette::StoredCurvesLayer)
    QML_NAMED_ELEMENT(StoredCurvesLayer)
};

struct LiveCurveLayerType {
    Q_GADGET
    QML_FOREIGN(Quorvalette::LiveCurveLayer)
    QML_NAMED_ELEMENT(LiveCurveLayer)
};

struct BarGraphLayerType {
    Q_GADGET
    QML_FOREIGN(Quorvalette::BarGraphLayer)
    QML_NAMED_ELEMENT(BarGraphLayer)
};

}  // namespace Quorvalette::QmlTypes
