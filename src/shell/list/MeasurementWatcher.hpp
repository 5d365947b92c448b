#pragma once

#include "platform/FileSystem.hpp"
#include "runtime/Mutex.hpp"
#include "runtime/Runtime.hpp"

namespace Quorvalette {

class MeasurementList;
class XmlIO;

/// Lists the files of the measurement folder at the start and whenever new ones come, and reads
/// the first third of a long list ahead, with a load for each worker. It never takes an item out
/// of the list.
class MeasurementWatcher {
public:
    MeasurementWatcher(Runtime& runtime, FileSystem& files, XmlIO& xml, MeasurementList& list);

    /// Ends when the first pass has filled the list.
    Task<> Start();

private:
    void ContentsChanged();
    Task<> Watch();
    Task<> Pass();
    Task<> ReadAhead();
    Task<> ReadAheadRows();

    Runtime& runtime_;
    FileSystem& files_;
    XmlIO& xml_;
    MeasurementList& list_;
    Timer settling_;
    Mutex readingAhead_;
    std::size_t nextRow_ = 0;
    std::unique_ptr<FolderWatch> watch_;
};

}  // namespace Quorvalette
