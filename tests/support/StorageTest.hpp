#pragma once

#include "model/AppData.hpp"
#include "model/XmlIO.hpp"
#include "simulator/SimulatedDisk.hpp"
#include "support/RuntimeTest.hpp"

namespace Quorvalette::Testing {

/// A runtime with storage on a disk that can be told to fail.
class StorageTest : public RuntimeTest {
protected:
    StorageTest() { disk.SkipSyncs(); }

    /// Puts a small measurement into the measurement folder and returns its path. A higher number
    /// is a later one.
    QString StoreMeasurement(int number, const QString& tag = "");

    template <typename Record>
    static Record Stored(const QString& path) {
        return ReadXml<Record>(ReadFile(path));
    }

    Simulation::SimulatedDisk disk;
    const LocalFolder local{folder.path()};
    XmlIO xml{runtime, disk, local};
    AppData appData;
};

}  // namespace Quorvalette::Testing
