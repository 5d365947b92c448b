#include "shell/list/TagEditor.hpp"

#include "model/FaultText.hpp"
#include "model/XmlIO.hpp"

namespace Quorvalette {

void TagEditor::SetEditingTags(bool editing) {
    if (std::exchange(editingTags_, editing) != editing) {
        emit editingTagsChanged();
    }
}

void TagEditor::Confirm(const QString& tag) {
    lastTag_ = tag;
    runtime_.Spawn(Retag(tag));
    SetEditingTags(false);
}

Task<> TagEditor::Retag(QString tag) {
    // All writes are queued at once, so that a later read, search or suspension comes after them.
    std::vector<Edit> edits;
    for (const LazyListItemPtr& item : list_.Marked()) {
        Measurement& measurement = *item->MeasurementDataAllAccess();
        // An earlier edit that is still being written may yet fail: what stands in the file is
        // the tag from before it.
        Unsaved& unsaved = unsaved_.try_emplace(item, Unsaved{measurement.Tag}).first->second;
        ++unsaved.writes;
        measurement.SetTag(tag);
        // A file that changed since it was read takes the tag on what it holds now.
        edits.push_back({item, xml_.RetagMeasurement(measurement.Record(), item->Stamp(),
                                                     FileNameOf(item->fileName()),
                                                     xml_.Local().Measurements())});
    }
    int failures = 0;
    std::optional<FileFault> cause;
    for (Edit& edit : edits) {
        Retagged retagged = co_await edit.written;
        const WriteOutcome& written = retagged.written;
        const auto unsaved = unsaved_.find(edit.item);
        const QString storedTag = written ? tag : unsaved->second.storedTag;
        unsaved->second.storedTag = storedTag;
        if (--unsaved->second.writes == 0) {
            unsaved_.erase(unsaved);
        }
        if (!list_.Contains(edit.item)) {
            continue;
        }
        if (written) {
            list_.Rewritten(edit.item, std::move(retagged.reread), written.stamp);
            continue;
        }
        ++failures;
        cause = cause.value_or(*written.fault);
        // A later edit, still under way, decides for itself.
        if (Measurement& measurement = *edit.item->MeasurementDataAllAccess();
            measurement.Tag == tag) {
            measurement.SetTag(storedTag);
        }
    }
    if (failures > 0) {
        emit saveFailed(failures, FaultKey(*cause));
    }
}

}  // namespace Quorvalette
