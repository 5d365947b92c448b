#pragma once

#include "platform/FileSystem.hpp"
#include "runtime/Mutex.hpp"
#include "runtime/Runtime.hpp"
#include "shell/list/MeasurementList.hpp"

namespace Quorvalette {

class XmlIO;

/// Lists the files of the measurement folder at the start and whenever new ones come, and reads
/// the first third of a long list ahead, with a load for each worker. An item whose file has gone
/// leaves the list. When the folder itself goes, the watch is made again on the folder that takes
/// its place.
class MeasurementWatcher {
public:
    MeasurementWatcher(Runtime& runtime, FileSystem& files, XmlIO& xml, MeasurementList& list);

    /// Ends when the first pass has filled the list.
    Task<> Start();

private:
    void ContentsChanged();
    Task<> Watch();
    Task<> Pass();
    /// A data folder that has gone is told of, until a listing finds it back.
    void NoteFault(const Failure& failure);
    void DropGone(const MeasurementList::Items& before, const QStringList& names);
    Task<> PassLater();
    /// A drive that is pulled out may leave the watch silent, so the folder is looked at now and
    /// then while it is there.
    void LookLater();
    Task<> LookForFolder();
    Task<> ReadAhead();
    Task<> ReadAheadRows();

    Runtime& runtime_;
    FileSystem& files_;
    XmlIO& xml_;
    MeasurementList& list_;
    Timer settling_;
    Timer looking_;
    bool passPending_ = false;
    bool failing_ = false;  ///< Since the last failure was logged.
    Mutex readingAhead_;
    std::size_t nextRow_ = 0;
    std::unique_ptr<FolderWatch> watch_;
};

}  // namespace Quorvalette
