#include "gui/app/recovery_copies.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QLockFile>
#include <QPointer>
#include <QStandardPaths>
#include <QThreadPool>
#include <QUuid>
#include <cerrno>
#include <utility>
#include <vector>

#include "core/document/drawing_codec.h"
#include "core/internal_check.h"
#include "gui/app/drawing_widget.h"
#include "gui/app/file_commands.h"
#include "gui/app/main_window.h"
#include "gui/app/window_status.h"
#include "gui/localisation/language_module.h"
#include "gui/platform/file_writing.h"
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

// Copies are written and removed on one thread of their own, in the order asked, so that
// writing a large drawing never stalls the window.
QThreadPool& Writer() {
    static QThreadPool* pool = [] {
        auto* made = new QThreadPool();
        made->setMaxThreadCount(1);
        return made;
    }();
    return *pool;
}

// A drawing's bytes in pieces, as the encoder handed them over slice by slice.
using Chunks = std::vector<std::vector<uint8_t>>;

// What the drawing holds, apart from where the pointer left the tracking point (the last
// point record's coordinates): moving the mouse over a drawing just opened does not make
// it differ from its file. Fed piece by piece; the last piece holds the last point.
struct DrawingDigest {
    QCryptographicHash hash{QCryptographicHash::Sha1};

    void Add(const std::vector<uint8_t>& bytes, bool last) {
        constexpr std::size_t MarkerBytes = 2;
        const std::size_t end = last ? bytes.size() - PointRecordSize : bytes.size();
        hash.addData(QByteArrayView(bytes.data(), static_cast<qsizetype>(end)));
        if (!last) return;
        hash.addData(QByteArray(PointRecordSize - MarkerBytes, '\0'));
        hash.addData(QByteArrayView(bytes.data() + bytes.size() - MarkerBytes, MarkerBytes));
    }
};

QByteArray Digest(const std::vector<uint8_t>& bytes) {
    DrawingDigest digest;
    digest.Add(bytes, true);
    return digest.hash.result();
}

FileWriteResult WriteCopyFile(const QString& path, const Chunks& chunks) {
    std::vector<QByteArrayView> pieces;
    pieces.reserve(chunks.size());
    for (const std::vector<uint8_t>& chunk : chunks)
        pieces.emplace_back(chunk.data(), static_cast<qsizetype>(chunk.size()));
    return WriteWholeFile(path, pieces);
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
    window->noteDiffersFromFile();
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

RecoveryTiming& Timing() {
    static RecoveryTiming timing = ShippedRecoveryTiming;
    return timing;
}

// Reasons the system gives that say the folder, not this one file, is the trouble.
bool IsFolderError(int error) {
    return error == EACCES || error == EPERM || error == EROFS || error == ENOTDIR ||
           error == ENOENT;
}

RecoveryTrouble TroubleOf(const FileWriteResult& result) {
    if (result.outcome == FileWriteOutcome::DiskFull) return RecoveryTrouble::DiskFull;
    return IsFolderError(result.error) ? RecoveryTrouble::FolderUnusable
                                       : RecoveryTrouble::WriteFailed;
}

int TroubleTextId(RecoveryTrouble trouble) {
    switch (trouble) {
        case RecoveryTrouble::FolderUnusable:
            return RecoveryFolderUnusableText;
        case RecoveryTrouble::DiskFull:
            return RecoveryDiskFullText;
        case RecoveryTrouble::WriteFailed:
            return RecoveryWriteFailedText;
    }
    return RecoveryWriteFailedText;
}

void KeepRecoveryCopy(QMainWindow& window) {
    // Only main windows are ever made with this seam.
    new RecoveryCopy(static_cast<MainWindow&>(window));
}

}  // namespace

void SetRecoveryTimingForTesting(const RecoveryTiming& timing) {
    Timing() = timing;
}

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

// The encoding of one copy, a slice at a time, and the placedRevision it shows. Only a
// change of that revision can take away a stroke or point the encoder holds: a move of
// the pointer just moves the tracking point, which the next slice writes as it finds it.
struct RecoveryCopy::Slicing {
    DrawingEncoder encoder{};
    Chunks chunks;
    DrawingDigest digest;
    uint64_t revision = 0;
};

void FinishRecoveryWrites() {
    Writer().waitForDone();
}

RecoveryCopy::RecoveryCopy(MainWindow& owner) : QObject(&owner), window(owner), timing(Timing()) {
    const Document& document = window.document();
    seenRevision = document.placedRevision;
    handledRevision = document.placedRevision;
    quiet.setSingleShot(true);
    quiet.setInterval(timing.quiet);
    maximum.setSingleShot(true);
    maximum.setInterval(timing.maximum);
    connect(&quiet, &QTimer::timeout, this, [this] { handle(CopyEvent::QuietElapsed); });
    connect(&maximum, &QTimer::timeout, this, [this] { handle(CopyEvent::MaximumElapsed); });
    slicer.setInterval(0);
    connect(&slicer, &QTimer::timeout, this, &RecoveryCopy::encodeSlice);
    connect(&window, &MainWindow::drawingMatchesFile, this, &RecoveryCopy::noteMatchesFile);
    connect(&window, &MainWindow::drawingDiscarded, this, &RecoveryCopy::noteDiscarded);
    window.installEventFilter(this);
    window.drawingWidget()->installEventFilter(this);
}

RecoveryCopy::~RecoveryCopy() = default;

bool RecoveryCopy::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window && event->type() == QEvent::Close) {
        update();
    } else if (event->type() == QEvent::Paint) {
        // Every change repaints the drawing.
        lookForChanges();
    }
    return QObject::eventFilter(watched, event);
}

void RecoveryCopy::lookForChanges() {
    const uint64_t revision = window.document().placedRevision;
    if (revision == seenRevision) return;
    seenRevision = revision;
    handle(CopyEvent::Changed);
}

void RecoveryCopy::handle(CopyEvent event) {
    // Never in the middle of a click or a drag, while there is time to wait it out.
    const CopyPlan plan = PlanCopy(state, event, QGuiApplication::mouseButtons() != Qt::NoButton);
    state = plan.next;
    switch (plan.action) {
        case CopyAction::None:
            break;
        case CopyAction::StartWaiting:
            maximum.start();
            quiet.start();
            break;
        case CopyAction::RestartQuiet:
            slicer.stop();
            slicing.reset();
            quiet.start();
            break;
        case CopyAction::EncodeInSlices:
            beginSlices();
            break;
        case CopyAction::EncodeNow:
            encodeNow();
            break;
    }
    checkState();
}

void RecoveryCopy::checkState() const {
    const bool encoding = state == CopyState::Encoding || state == CopyState::EncodingOverdue;
    InternalCheck(encoding == (slicing != nullptr) && encoding == slicer.isActive());
    InternalCheck((state == CopyState::Waiting) == quiet.isActive());
    // The maximum delay runs from the first change not yet copied until it is, or is due.
    const bool delayRuns = state == CopyState::Waiting || state == CopyState::Encoding;
    InternalCheck(delayRuns == maximum.isActive());
}

void RecoveryCopy::becomeCurrent() {
    quiet.stop();
    maximum.stop();
    slicer.stop();
    slicing.reset();
    state = CopyState::Current;
}

void RecoveryCopy::update() {
    seenRevision = window.document().placedRevision;
    encodeNow();
    FinishRecoveryWrites();
}

void RecoveryCopy::encodeNow() {
    becomeCurrent();
    const Document& document = window.document();
    if (handledRevision == document.placedRevision) return;
    Chunks chunks;
    chunks.push_back(EncodeDrawing(document));
    const QByteArray digest = Digest(chunks.back());
    settle(std::move(chunks), digest, document.placedRevision);
}

void RecoveryCopy::updateInSlices() {
    seenRevision = window.document().placedRevision;
    if (state == CopyState::Current || state == CopyState::Waiting) {
        if (!maximum.isActive()) maximum.start();
        state = CopyState::Encoding;
    }
    beginSlices();
    checkState();
}

void RecoveryCopy::beginSlices() {
    const Document& document = window.document();
    quiet.stop();
    slicer.stop();
    if (handledRevision == document.placedRevision) {
        becomeCurrent();
        return;
    }
    slicing = std::make_unique<Slicing>();
    slicing->revision = document.placedRevision;
    BeginEncoding(slicing->encoder, document, 0);
    slicer.start();
}

void RecoveryCopy::encodeSlice() {
    // A change between slices makes the bytes so far worthless, and may have freed what
    // the encoder holds.
    lookForChanges();
    if (slicing == nullptr) return;
    // Each slice fills a piece of its own, so no buffer is ever copied to grow.
    std::vector<uint8_t>& piece = slicing->encoder.bytes;
    piece.reserve(timing.slicePoints * (PointRecordSize + StrokeRecordSize));
    const bool complete = ContinueEncoding(slicing->encoder, timing.slicePoints);
    slicing->digest.Add(piece, complete);
    slicing->chunks.push_back(std::move(piece));
    piece = {};
    if (!complete) return;
    const std::unique_ptr<Slicing> done = std::move(slicing);
    becomeCurrent();
    settle(std::move(done->chunks), done->digest.hash.result(), done->revision);
}

void RecoveryCopy::settle(Chunks&& bytes, const QByteArray& digest, uint64_t revision) {
    handledRevision = revision;
    if (IsFreshDrawing(window.document()) || digest == fileDigest) {
        remove();
    } else if (!write(std::move(bytes))) {
        handledRevision.reset();  // tried again at the next change or the close
    }
}

void RecoveryCopy::adopt(const QString& id, std::unique_ptr<QLockFile> copyLock) {
    remove();
    copyId = id;
    lock = std::move(copyLock);
    writtenPath = ToQString(window.document().fileName);
    pathWritten = true;
    fileDigest.clear();  // the file is unknown here; the copy is what counts
    becomeCurrent();
    seenRevision = window.document().placedRevision;
    handledRevision = seenRevision;
}

void RecoveryCopy::noteMatchesFile() {
    becomeCurrent();
    const Document& document = window.document();
    fileDigest = Digest(EncodeDrawing(document));
    remove();
    seenRevision = document.placedRevision;
    handledRevision = seenRevision;
}

void RecoveryCopy::noteDiscarded() {
    becomeCurrent();
    remove();
    seenRevision = window.document().placedRevision;
    handledRevision = seenRevision;
}

void RecoveryCopy::remove() {
    if (copyId.isEmpty()) return;
    // The lock goes with the task, once the files are gone.
    Writer().start([id = copyId, held = std::move(lock)] { RemoveCopyFiles(id); });
    copyId.clear();
    pathWritten = false;
}

bool RecoveryCopy::takeId() {
    if (!copyId.isEmpty()) return true;
    if (!QDir().mkpath(RecoveryFolder())) return false;
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    std::unique_ptr<QLockFile> taken = TryLock(id);
    if (taken == nullptr) return false;
    lock = std::move(taken);
    copyId = id;
    return true;
}

bool RecoveryCopy::write(Chunks&& bytes) {
    if (!takeId()) {
        tell(RecoveryTrouble::FolderUnusable);
        return false;
    }
    // The drawing's file goes beside the copy; a copy without it would be restored
    // untitled, and Save would then ask where to write instead of replacing the original.
    const QString path = ToQString(window.document().fileName);
    const bool newPath = !pathWritten || path != writtenPath;
    writtenPath = path;
    pathWritten = true;
    auto data = std::make_shared<const Chunks>(std::move(bytes));
    Writer().start(
        [id = copyId, data, path, newPath, held = lock, reportTo = QPointer<RecoveryCopy>(this)] {
            // The path first: a copy on disk always has its own beside it.
            FileWriteResult result{FileWriteOutcome::Written, 0};
            if (newPath) result = WriteWholeFile(CopyFile(id, PathSuffix), path.toUtf8());
            if (result.outcome == FileWriteOutcome::Written)
                result = WriteCopyFile(CopyFile(id, CopySuffix), *data);
            // Told on the window's thread, where the copy lives, if it still does.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [reportTo, result] {
                    if (reportTo != nullptr) reportTo->noteWritten(result);
                },
                Qt::QueuedConnection);
        });
    return true;
}

void RecoveryCopy::noteWritten(const FileWriteResult& result) {
    if (result.outcome == FileWriteOutcome::Written) {
        // The window is kept safe again; a trouble that comes back is news.
        if (toldTroubles != 0 && StatusLineOf(window) == toldText) ShowStatusNote(window, {}, 0);
        toldTroubles = 0;
        return;
    }
    // The sidecar may now name a path the copy beside it lacks: write both again.
    pathWritten = false;
    handledRevision.reset();
    tell(TroubleOf(result));
}

void RecoveryCopy::tell(RecoveryTrouble trouble) {
    const unsigned bit = 1u << static_cast<unsigned>(trouble);
    if ((toldTroubles & bit) != 0) return;
    toldTroubles |= bit;
    toldText = LanguageString(TroubleTextId(trouble), ErrorTextCapacity)
                   .arg(QDir::toNativeSeparators(RecoveryFolder()));
    // Until another note takes its place: the window stays unsafe until a copy is written.
    ShowStatusNote(window, toldText, 0);
}
