/*
 * Gives the marked measurements a new tag on the screen first and in their files afterwards.
 * Confirm changes the tags and closes the editor without waiting, and Rewrite puts the old tag
 * back where a write fails. The Edit records carry what is needed for that from one to the other.
 */
#include "shell/TagEditor.hpp"

#include "model/XmlIO.hpp"

namespace Quorvalette {

void TagEditor::SetEditingTags(bool editing) {
    if (std::exchange(editingTags_, editing) != editing) {
        emit editingTagsChanged();
    }
}

void TagEditor::Confirm(const QString& tag) {
    std::vector<Edit> edits;
    for (const LazyListItemPtr& item : list_.Marked()) {
        const MeasurementPtr& measurement = item->MeasurementDataAllAccess();
        // The old tag has to be copied before SetTag overwrites it.
        edits.push_back({item, measurement, measurement->Tag});
        measurement->SetTag(tag);
    }
    runtime_.Spawn(Rewrite(std::move(edits)));
    SetEditingTags(false);
}

Task<> TagEditor::Rewrite(std::vector<Edit> edits) {
    // All are queued at once, so that a later read, search or suspension comes after them.
    std::vector<Task<bool>> writes;
    for (const Edit& edit : edits) {
        writes.push_back(xml_.RewriteObjectToXml(edit.measurement->Record(),
                                                 FileNameOf(edit.item->fileName()),
                                                 xml_.Local().Measurements()));
    }
    int failures = 0;
    for (std::size_t i = 0; i < edits.size(); ++i) {
        // An item that left the list during the write is neither restored nor counted, so
        // SaveFailed speaks only of measurements that are still listed.
        if (!co_await writes[i] && list_.Contains(edits[i].item)) {
            edits[i].item->MeasurementDataAllAccess()->SetTag(edits[i].oldTag);
            ++failures;
        }
    }
    if (failures > 0) {
        emit SaveFailed(failures);
    }
}

}  // namespace Quorvalette
