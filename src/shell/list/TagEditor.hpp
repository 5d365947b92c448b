#pragma once

#include <QObject>

#include <map>

#include "model/XmlIO.hpp"
#include "shell/list/MeasurementList.hpp"

namespace Quorvalette {

/// Gives the marked measurements a new tag, in memory and in their files.
class TagEditor : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool editingTags READ EditingTags WRITE SetEditingTags NOTIFY editingTagsChanged)
    Q_PROPERTY(bool editTagsOpen MEMBER editTagsOpen_)
    Q_PROPERTY(QString lastTag MEMBER lastTag_ NOTIFY editingTagsChanged)

public:
    TagEditor(Runtime& runtime, XmlIO& xml, MeasurementList& list)
        : runtime_(runtime), xml_(xml), list_(list) {}

    /// From the tag button until the confirm or the closing of the flyout, which follows it.
    [[nodiscard]] bool EditingTags() const { return editingTags_; }
    void SetEditingTags(bool editing);

    /// Whether the flyout is open, so that a scanned text is meant for the marked measurements.
    [[nodiscard]] bool EditTagsOpen() const { return editTagsOpen_; }

    /// Sets the tags, starts rewriting the files and closes the flyout.
    Q_INVOKABLE void Confirm(const QString& tag);

signals:
    void editingTagsChanged();

    /// This many measurements have their old tag again, because their files could not be written.
    /// `detail` is the key of the sentence that tells why the first of them failed.
    void saveFailed(int count, const QString& detail);

private:
    struct Edit {
        LazyListItemPtr item;
        Task<Retagged> written;
    };

    /// A measurement whose tag is not yet on the disk.
    struct Unsaved {
        QString storedTag;
        int writes = 0;
    };

    Task<> Retag(QString tag);

    Runtime& runtime_;
    XmlIO& xml_;
    MeasurementList& list_;
    std::map<LazyListItemPtr, Unsaved> unsaved_;
    QString lastTag_;
    bool editingTags_ = false;
    bool editTagsOpen_ = false;
};

}  // namespace Quorvalette
