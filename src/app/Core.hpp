/*
 * Holds the objects that all areas share, built in the order of their declaration. Later members
 * take references to earlier ones, down to the instrument, which uses most of them, so moving a
 * declaration can hand out an object that does not exist yet.
 */
#pragma once

#include "app/markup/Controllers.hpp"
#include "controls/GraphSettings.hpp"
#include "instrument/Instrument.hpp"
#include "model/BoardFolder.hpp"
#include "model/DeviceProfile.hpp"
#include "model/IdentityFaults.hpp"
#include "model/Selection.hpp"
#include "model/SettingsStore.hpp"
#include "model/XmlIO.hpp"
#include "platform/FormulaEngine.hpp"
#include "platform/Platform.hpp"
#include "runtime/StringResources.hpp"

namespace Quorvalette {

/// What all areas of the application are built from. Only they see it whole: each hands its
/// objects the few parts that they need.
struct Core {
    Core(Runtime& shared, const Platform& outside, FormulaEngine& formulaEngine, int deviceType,
         const QString& dataDir, const QString& boardDir, const QString& credentialsDir)
        : runtime(shared),
          platform(outside),
          formulas(formulaEngine),
          boardFolder(platform.files, boardDir, credentialsDir),
          device(deviceType),
          xml(runtime, platform.files, LocalFolder(dataDir)) {
        // Folders for the log are made through the same LocalFolder as the data. This runs after
        // all members are built, so anything logged during their construction does without it.
        runtime.log().SetFolderMaker([this](const QString& folder) {
            return xml.Local().MakeFolder(platform.files, folder);
        });
    }
    // The runtime outlives the core, and the folder maker captured this core, so it is taken back.
    ~Core() { runtime.log().SetFolderMaker({}); }
    Q_DISABLE_COPY_MOVE(Core)

    Runtime& runtime;
    const Platform platform;
    FormulaEngine& formulas;
    const BoardFolder boardFolder;
    // Read once, from the boardFolder declared just above.
    const BoardSettings boardSettings = boardFolder.LoadSettings();
    DeviceProfile device;
    IdentityFaults identityFaults;
    StringResources strings;
    Controllers controllers;

    XmlIO xml;
    AppData appData;
    // An alias into appData, not a copy: a change made through it is seen by the store, which
    // works on appData.
    AppSettings& settings = appData.ApplicationSettings;
    SettingsStore store{runtime, xml, appData};
    GraphSettings graphSettings{runtime.clock(), settings};
    SelectedMeasurements selectedMeasurements;
    SelectedCalculations selectedCalculations;

    Instrument instrument{runtime, platform, appData, device, store, boardSettings};
};

}  // namespace Quorvalette
