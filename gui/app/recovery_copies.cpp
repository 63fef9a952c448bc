#include "gui/app/recovery_copies.h"

#include <QCryptographicHash>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUuid>
#include <utility>
#include <vector>

#include "core/document/drawing_codec.h"
#include "gui/app/drawing_widget.h"
#include "gui/app/file_commands.h"
#include "gui/app/main_window.h"
#include "gui/localisation/language_module.h"
#include "gui/platform/message_box.h"
#include "gui/platform/platform_seams.h"
#include "gui/platform/qt_text.h"

namespace {

const char* const ProgramDataFolder = "vesk";
const char* const RecoverySubfolder = "recovery";
const char* const DamagedSubfolder = "damaged";
const char* const CopySuffix = ".vsk";
const char* const PathSuffix = ".path";
const char* const LockSuffix = ".lock";

QString CopyFile(const QString& id, const char* suffix) {
    return RecoveryFolder() + QLatin1Char('/') + id + QLatin1String(suffix);
}

// A held lock never turns stale by age: only the death of its program frees it.
std::unique_ptr<QLockFile> TryLock(const QString& id) {
    auto lock = std::make_unique<QLockFile>(CopyFile(id, LockSuffix));
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) return nullptr;
    return lock;
}

QByteArray AsBytes(const std::vector<uint8_t>& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
}

// What the drawing holds, apart from where the pointer left the tracking point (the last
// point record's coordinates): moving the mouse over a drawing just opened does not make
// it differ from its file.
QByteArray Digest(QByteArray bytes) {
    constexpr qsizetype CoordinateBytes = 16;  // x and y, before the last marker
    constexpr qsizetype MarkerBytes = 2;
    const qsizetype start = bytes.size() - MarkerBytes - CoordinateBytes;
    if (start >= 0) bytes.replace(start, CoordinateBytes, QByteArray(CoordinateBytes, '\0'));
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

bool WriteAtomically(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

QString ReadOriginalPath(const QString& id) {
    QFile file(CopyFile(id, PathSuffix));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

void RemoveCopyFiles(const QString& id) {
    QFile::remove(CopyFile(id, CopySuffix));
    QFile::remove(CopyFile(id, PathSuffix));
}

// Kept, never deleted: whatever it holds may be all that is left of a drawing.
void MoveAside(const QString& id) {
    const QString damaged = RecoveryFolder() + QLatin1Char('/') + QLatin1String(DamagedSubfolder);
    QDir().mkpath(damaged);
    for (const char* suffix : {CopySuffix, PathSuffix}) {
        const QString target = damaged + QLatin1Char('/') + id + QLatin1String(suffix);
        QFile::remove(target);
        QFile::rename(CopyFile(id, suffix), target);
    }
}

bool ReadsAsDrawing(const QString& id) {
    QFile file(CopyFile(id, CopySuffix));
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaximumDrawingFileBytes) return false;
    const QByteArray bytes = file.readAll();
    Document* probe = CreateDocument();
    DecodedDrawing decoded{};
    const bool readable = DecodeDrawing(reinterpret_cast<const uint8_t*>(bytes.constData()),
                                        static_cast<std::size_t>(bytes.size()), *probe,
                                        decoded) == DecodeResult::Decoded;
    DiscardDecodedDrawing(decoded);
    DestroyDocument(probe);
    return readable;
}

struct HeldCopy {
    QString id;
    std::unique_ptr<QLockFile> lock;
};

// The copies no running program holds, locked for this one.
std::vector<HeldCopy> TakeAbandonedCopies() {
    std::vector<HeldCopy> held;
    const QStringList names =
        QDir(RecoveryFolder())
            .entryList({QLatin1Char('*') + QLatin1String(CopySuffix)}, QDir::Files, QDir::Name);
    for (const QString& name : names) {
        const QString id = name.chopped(static_cast<qsizetype>(qstrlen(CopySuffix)));
        if (auto lock = TryLock(id)) held.push_back({id, std::move(lock)});
    }
    return held;
}

// The only window, while nothing is drawn in it and it has no file, takes the first copy.
MainWindow* WindowForRestoring(bool& reused) {
    const QList<MainWindow*> windows = MainWindows();
    reused = windows.size() == 1 && IsFreshDrawing(windows.front()->document()) &&
             windows.front()->document().fileName.empty();
    return reused ? windows.front() : CreateMainWindow();
}

void Restore(HeldCopy& copy) {
    bool reused = false;
    MainWindow* window = WindowForRestoring(reused);
    Document& document = window->document();
    document.fileName = ToSysString(CopyFile(copy.id, CopySuffix));
    if (!ReadDrawingFile(document)) {
        document.fileName.clear();
        MoveAside(copy.id);
        if (!reused) delete window;
        return;
    }
    document.fileName = ToSysString(ReadOriginalPath(copy.id));
    UpdateWindowTitle(document);
    if (auto* keeper = window->findChild<RecoveryCopy*>()) {
        keeper->adopt(copy.id, std::move(copy.lock));
    }
    window->update();
}

void Discard(const HeldCopy& copy) {
    if (ReadsAsDrawing(copy.id)) {
        RemoveCopyFiles(copy.id);
    } else {
        MoveAside(copy.id);
    }
}

void KeepRecoveryCopy(QMainWindow& window) {
    // Only main windows are ever made with this seam.
    new RecoveryCopy(static_cast<MainWindow&>(window));
}

}  // namespace

QString RecoveryFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QLatin1Char('/') + QLatin1String(ProgramDataFolder) + QLatin1Char('/') +
           QLatin1String(RecoverySubfolder);
}

void EnableRecoveryCopies() {
    PlatformSeams seams = CurrentSeams();
    seams.mainWindowMade = KeepRecoveryCopy;
    InstallSeams(std::move(seams));
}

void OfferRecoveryCopies() {
    std::vector<HeldCopy> copies = TakeAbandonedCopies();
    if (copies.empty()) return;
    const auto count = static_cast<int>(copies.size());
    const QString text = count == 1
                             ? LanguageString(RecoveryOfferOneText, ErrorTextCapacity)
                             : LanguageString(RecoveryOfferManyText, ErrorTextCapacity).arg(count);
    const int answer =
        ShowQuestionBox(RecoveryOfferTitle, text, RecoveryRestoreButton, RecoveryDiscardButton);
    for (HeldCopy& copy : copies) {
        if (answer == MessageBoxYes) {
            Restore(copy);
        } else if (answer == MessageBoxNo) {
            Discard(copy);
        }
    }
}

// ---------------------------------------------------------------------------------------
// The copy of one window
// ---------------------------------------------------------------------------------------

RecoveryCopy::RecoveryCopy(MainWindow& owner) : QObject(&owner), window(owner) {
    const Document& document = window.document();
    seenRevision = handledRevision = document.revision;
    quiet.setSingleShot(true);
    quiet.setInterval(RecoveryQuietMilliseconds);
    connect(&quiet, &QTimer::timeout, this, [this] {
        // Never in the middle of a click or a drag: wait until the buttons are up.
        if (QGuiApplication::mouseButtons() != Qt::NoButton) {
            quiet.start();
            return;
        }
        update();
    });
    connect(&window, &MainWindow::drawingMatchesFile, this, &RecoveryCopy::noteMatchesFile);
    window.installEventFilter(this);
    window.drawingWidget()->installEventFilter(this);
}

RecoveryCopy::~RecoveryCopy() = default;

bool RecoveryCopy::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window && event->type() == QEvent::Close) {
        update();
    } else if (event->type() == QEvent::Paint) {
        // Every change repaints the drawing; the copy waits until they stop.
        const uint64_t revision = window.document().revision;
        if (revision != seenRevision) {
            seenRevision = revision;
            quiet.start();
        }
    }
    return QObject::eventFilter(watched, event);
}

void RecoveryCopy::update() {
    const Document& document = window.document();
    if (document.revision == handledRevision) return;
    const QByteArray bytes = AsBytes(EncodeDrawing(document));
    if (IsFreshDrawing(document) || Digest(bytes) == fileDigest) {
        remove();
    } else if (!write(bytes)) {
        return;  // tried again at the next change or the close
    }
    handledRevision = document.revision;
}

void RecoveryCopy::adopt(const QString& id, std::unique_ptr<QLockFile> copyLock) {
    remove();
    copyId = id;
    lock = std::move(copyLock);
    writtenPath = ToQString(window.document().fileName);
    pathWritten = true;
    fileDigest.clear();  // the file is unknown here; the copy is what counts
    seenRevision = handledRevision = window.document().revision;
}

void RecoveryCopy::noteMatchesFile() {
    const Document& document = window.document();
    fileDigest = Digest(AsBytes(EncodeDrawing(document)));
    remove();
    seenRevision = handledRevision = document.revision;
}

void RecoveryCopy::remove() {
    if (copyId.isEmpty()) return;
    RemoveCopyFiles(copyId);
    lock.reset();  // unlocks, which removes the lock file
    copyId.clear();
    pathWritten = false;
}

bool RecoveryCopy::takeId() {
    if (!copyId.isEmpty()) return true;
    if (!QDir().mkpath(RecoveryFolder())) return false;
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    lock = TryLock(id);
    if (lock == nullptr) return false;
    copyId = id;
    return true;
}

bool RecoveryCopy::write(const QByteArray& bytes) {
    if (!takeId()) return false;
    if (!WriteAtomically(CopyFile(copyId, CopySuffix), bytes)) return false;
    // The drawing's file goes beside it; a copy without it would be restored untitled,
    // and Save would then ask where to write instead of replacing the original.
    const QString path = ToQString(window.document().fileName);
    if (pathWritten && path == writtenPath) return true;
    if (!WriteAtomically(CopyFile(copyId, PathSuffix), path.toUtf8())) {
        remove();
        return false;
    }
    writtenPath = path;
    pathWritten = true;
    return true;
}
