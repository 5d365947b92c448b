/*
 * Keeps one language's texts in a single table, merged from the JSON files in that language's
 * resource folder, and answers both direct look-ups and those that Qt makes through the
 * translator. A change of language replaces the whole table before it signals, so listeners
 * already read the new texts.
 */
#include "runtime/StringResources.hpp"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace Quorvalette {

StringResources::Table StringResources::Load(const QString& language) {
    Table texts;
    for (const QFileInfo& info : QDir(":/Assets/Strings/" + language).entryInfoList()) {
        QFile file(info.filePath());
        file.open(QIODevice::ReadOnly);
        const QJsonObject entries = QJsonDocument::fromJson(file.readAll()).object();
        for (const QString& key : entries.keys()) {
            if (texts.contains(key)) {
                qWarning("The text %s is defined twice.", qPrintable(key));
            }
            // insert replaces, so of two files with the same key the one later in the folder's
            // listing wins.
            texts.insert(key, entries[key].toString());
        }
    }
    return texts;
}

StringResources::StringResources() : language_(Languages().first()), texts_(Load(language_)) {}

void StringResources::SetLanguage(const QString& language) {
    const QString known = Languages().contains(language) ? language : Languages().first();
    if (known != language_) {
        language_ = known;
        texts_ = Load(language_);
        emit LanguageChange();
    }
}

QString StringResources::Text(const QString& key) const {
    const auto text = texts_.find(key);
    if (text == texts_.end()) {
        qWarning("There is no text %s in %s.", qPrintable(key), qPrintable(language_));
        return key;
    }
    return *text;
}

// A null string tells Qt that this translator has no answer, so Qt goes on looking elsewhere.
QString StringResources::translate(const char* context, const char* key, const char*, int) const {
    // Only look-ups by key come without a context; the rest are Qt's own texts.
    return context == nullptr ? Text(key) : QString();
}

}  // namespace Quorvalette
