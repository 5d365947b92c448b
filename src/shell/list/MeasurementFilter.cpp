/*
 * Turns typed text into a filtered list: SetText waits for a pause, Apply takes its turn behind
 * earlier searches, and FilterFiles compares the tags from the files with the pattern. The list
 * changes only at the end, in ShowMatches or Restore.
 */
#include "shell/list/MeasurementFilter.hpp"

#include <QScopeGuard>

#include "model/XmlIO.hpp"
#include "shell/list/MeasurementList.hpp"

namespace Quorvalette {
namespace {

constexpr auto kTypingPause = 300ms;

}  // namespace

bool TagMatches(QStringView tag, QStringView pattern) {
    for (const QStringView piece : pattern.split(u'*', Qt::SkipEmptyParts)) {
        // Each piece is taken at its earliest place and the search goes on behind it. For
        // "af*dry", the tag "Leaf 12 dry" matches at "af" and then in " 12 dry"; "dry*af" fails,
        // as nothing follows "dry".
        const qsizetype found = tag.indexOf(piece);
        if (found < 0) {
            return false;
        }
        tag = tag.sliced(found + piece.size());
    }
    return true;
}

MeasurementFilter::MeasurementFilter(Runtime& runtime, XmlIO& xml, MeasurementList& list)
    : runtime_(runtime),
      xml_(xml),
      list_(list),
      typing_(runtime.clock()),
      turn_(runtime.dispatcher()) {}

void MeasurementFilter::SetText(const QString& text) {
    if (std::exchange(text_, text) != text) {
        emit textChanged();
        typing_.Start(kTypingPause, [this] { runtime_.Spawn("FilterFiles", Apply()); });
    }
}

Task<> MeasurementFilter::Apply() {
    // Counted before the wait for the lock, so Filtering is also true for a search that is still
    // queued.
    CountRequests(+1);
    const QScopeGuard done([this] { CountRequests(-1); });
    const Mutex::Guard turn = co_await turn_.Lock();
    // The text is read after the lock is held, so a search that had to wait uses the latest text.
    if (text_.isEmpty() || text_ == "*") {
        list_.Restore();
    } else {
        co_await FilterFiles(text_);
    }
}

Task<> MeasurementFilter::FilterFiles(QString pattern) {
    const QStringList names = co_await xml_.ListRecords(xml_.Local().Measurements());
    // New files need an item first, since ShowMatches skips names that the list does not know.
    co_await list_.AddFiles(names);
    const QStringList tags = co_await xml_.ReadTags(names);
    // A long folder is compared off the screen's thread, too.
    const QStringList matches = co_await runtime_.workers().Run([&] {
        QStringList found;
        for (qsizetype i = 0; i < names.size(); ++i) {
            if (TagMatches(tags[i], pattern)) {
                // Prepending turns the order round, so the last name of the folder listing becomes
                // the top row.
                found.prepend(names[i]);
            }
        }
        return found;
    });
    list_.ShowMatches(matches);
}

void MeasurementFilter::CountRequests(int change) {
    requests_ += change;
    emit filteringChanged();
}

}  // namespace Quorvalette
