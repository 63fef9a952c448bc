// A temporary program folder with its own Languages/ for tests of language loading:
// while it lives, the language module reads only from there and starts with nothing
// loaded, as at program start. Files are made from the delivered language files (next
// to the test program), whole or changed.
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QTemporaryDir>

class TemporaryLanguageFolder {
  public:
    TemporaryLanguageFolder();
    // Points the module back at the real program and loads again the language that was
    // loaded before, so other tests find the state they left.
    ~TemporaryLanguageFolder();
    TemporaryLanguageFolder(const TemporaryLanguageFolder&) = delete;
    TemporaryLanguageFolder& operator=(const TemporaryLanguageFolder&) = delete;

    // The delivered file of `code`, parsed, to change and write under any code.
    static QJsonObject Delivered(const QString& code);
    static QString DeliveredFolder();

    void CopyDelivered(const QString& code);
    void Write(const QString& code, const QJsonObject& file);
    void WriteBytes(const QString& code, const QByteArray& bytes);
    QString ProgramPath() const;

  private:
    QTemporaryDir folder;
    int previousLanguage;  // 0: none was loaded
};

// `file` with string `id` set to `text`, or removed when `text` is null.
QJsonObject WithString(QJsonObject file, int id, const QString& text);
