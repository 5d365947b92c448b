#pragma once

#include <QHash>
#include <QTranslator>

namespace Quorvalette {

/// The texts of the screens by key, from Assets/Strings/<language>/. Installed as a translator, it
/// also answers qsTrId("Key/Text") in QML.
class StringResources : public QTranslator {
    Q_OBJECT

public:
    using Table = QHash<QString, QString>;

    /// "en-US" first, which also stands in for a language that is not among them.
    static QStringList Languages() { return {"en-US", "es-419"}; }
    static Table Load(const QString& language);

    StringResources();

    [[nodiscard]] const QString& Language() const { return language_; }
    void SetLanguage(const QString& language);

    /// A key without a text gives a warning and stands for itself.
    [[nodiscard]] QString Text(const QString& key) const;

    [[nodiscard]] bool isEmpty() const override { return false; }
    [[nodiscard]] QString translate(const char* context, const char* key,
                                    const char* disambiguation, int count) const override;

signals:
    void LanguageChange();

private:
    QString language_;
    Table texts_;
};

}  // namespace Quorvalette
