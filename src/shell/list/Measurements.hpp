/*
 * Builds one measurement list and hands it by reference to the watcher, filter, actions and tag
 * editor, so that what one of them changes in it the others see too. The view reaches the objects
 * through constant properties, except the watcher, which is driven through Start.
 */
#pragma once

#include "shell/list/MeasurementActions.hpp"
#include "shell/list/MeasurementFilter.hpp"
#include "shell/list/MeasurementList.hpp"
#include "shell/list/MeasurementWatcher.hpp"
#include "shell/list/TagEditor.hpp"

namespace Quorvalette {

/// Owns the objects of the measurements view.
class Measurements : public QObject {
    Q_OBJECT
    Q_PROPERTY(Quorvalette::MeasurementList* list READ list CONSTANT)
    Q_PROPERTY(Quorvalette::MeasurementFilter* filter READ filter CONSTANT)
    Q_PROPERTY(Quorvalette::MeasurementActions* actions READ actions CONSTANT)
    Q_PROPERTY(Quorvalette::TagEditor* tagEditor READ tagEditor CONSTANT)

public:
    Measurements(Runtime& runtime, FileSystem& files, XmlIO& xml, AppData& appData,
                 SelectedMeasurements& selected, const DeviceProfile& device)
        : list_(runtime, xml, appData, selected, device),
          watcher_(runtime, files, xml, list_),
          filter_(runtime, xml, list_),
          actions_(runtime, xml, list_, selected),
          tagEditor_(runtime, xml, list_) {}

    /// Fills the list and keeps it up with the folder from then on.
    Task<> Start() { return watcher_.Start(); }

    // These four point at members: they hold as long as this object lives, and a caller must not
    // delete them.
    [[nodiscard]] MeasurementList* list() { return &list_; }
    [[nodiscard]] MeasurementFilter* filter() { return &filter_; }
    [[nodiscard]] MeasurementActions* actions() { return &actions_; }
    [[nodiscard]] TagEditor* tagEditor() { return &tagEditor_; }

private:
    // Stays first: members are built in this order, and the watcher connects to a signal of the
    // list in its constructor.
    MeasurementList list_;
    MeasurementWatcher watcher_;
    MeasurementFilter filter_;
    MeasurementActions actions_;
    TagEditor tagEditor_;
};

}  // namespace Quorvalette
