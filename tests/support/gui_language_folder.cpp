/*
 * Gives language tests a throwaway program folder by replacing the program path the language
 * module works from. The constructor releases the loaded language and redirects the path; the
 * destructor undoes both in the order a reload needs. Test files go through Write and WriteBytes,
 * usually starting from delivered JSON that WithString may change.
 */
#include "support/gui_language_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <stdexcept>

#include "gui/localisation/language_module.h"

TemporaryLanguageFolder::TemporaryLanguageFolder()
    : previousLanguage(LanguageModule != nullptr ? CurrentPrimaryLanguage : 0) {
    // The initialiser list has already noted the loaded language, which has to happen before this
    // release.
    ReleaseLanguage();
    if (!folder.isValid() || !QDir(folder.path()).mkdir(QStringLiteral("Languages")))
        throw std::runtime_error("cannot make a temporary language folder");
    SetProgramPathForTesting(ProgramPath());
}

TemporaryLanguageFolder::~TemporaryLanguageFolder() {
    ReleaseLanguage();
    // The path goes back before the reload, which would otherwise look in the temporary folder.
    SetProgramPathForTesting(QString());
    if (previousLanguage != 0) LoadLanguage(LanguageIdOf(previousLanguage));
}

QString TemporaryLanguageFolder::DeliveredFolder() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Languages");
}

// A missing file throws, but one that is not valid JSON comes back as an empty object.
QJsonObject TemporaryLanguageFolder::Delivered(const QString& code) {
    QFile file(DeliveredFolder() + QStringLiteral("/Vesk-") + code + QStringLiteral(".json"));
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("delivered file missing");
    return QJsonDocument::fromJson(file.readAll()).object();
}

void TemporaryLanguageFolder::CopyDelivered(const QString& code) {
    Write(code, Delivered(code));
}

void TemporaryLanguageFolder::Write(const QString& code, const QJsonObject& file) {
    WriteBytes(code, QJsonDocument(file).toJson());
}

void TemporaryLanguageFolder::WriteBytes(const QString& code, const QByteArray& bytes) {
    QFile file(folder.path() + QStringLiteral("/Languages/Vesk-") + code + QStringLiteral(".json"));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write a test language file");
}

QString TemporaryLanguageFolder::ProgramPath() const {
    return folder.path() + QStringLiteral("/vesk");
}

QJsonObject WithString(QJsonObject file, int id, const QString& text) {
    // This is a copy, so the changed strings must be inserted into the file again below. An empty
    // but non-null text is stored, not removed.
    QJsonObject strings = file.value(QStringLiteral("strings")).toObject();
    if (text.isNull())
        strings.remove(QString::number(id));
    else
        strings.insert(QString::number(id), text);
    file.insert(QStringLiteral("strings"), strings);
    return file;
}
