// Recovery copies: a drawing that is not blank and differs from its file (or has none)
// keeps a copy on disk, so that a crash or a killed session loses nothing; the next
// start offers the copies back. Closing a window asks about its unsaved changes first,
// and a drawing discarded there leaves no copy.
//
// A copy is <id>.vsk in RecoveryFolder(), a drawing file like any other, with the
// drawing's own path in <id>.path beside it (UTF-8, empty for an untitled drawing), and
// <id>.lock, a QLockFile held while the copy's window lives, so that no other running
// program offers or deletes it. Damaged copies are moved into damaged/ there.
//
// A copy follows the drawing, not the pointer: only a change a saved file records
// starts the wait for the drawing to rest, and a change is on disk within the maximum
// delay however often the drawing changes (recovery_schedule.h). A copy that cannot be
// written is told in the window's status bar, once for each reason.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "gui/app/recovery_schedule.h"
#include "gui/platform/file_writing.h"

class MainWindow;
class QLockFile;

// Tests only: the timing of the copies made from now on (ShippedRecoveryTiming puts the
// real one back), so that a test of the maximum delay need not wait ten seconds.
void SetRecoveryTimingForTesting(const RecoveryTiming& timing);

// Why a window's copy could not be written; each is told once in the window, in the
// user's language, until a copy is written again.
enum class RecoveryTrouble {
    FolderUnusable,  // the folder cannot be made, or nothing can be made in it
    DiskFull,
    WriteFailed,  // any other reason (a file-size limit, an input/output error)
};

// <user data folder>/vesk/recovery: the program's own data folder, the same for `vesk`
// and `vesk-ansi` (QStandardPaths::AppLocalDataLocation would follow each one's name).
QString RecoveryFolder();

// EnableRecoveryCopies: every main window made from now on keeps a recovery copy (the
// mainWindowMade entry of the seams table in force). Start-up calls it.
void EnableRecoveryCopies();

// OfferRecoveryCopies: the copies in the folder that no running program holds. With
// any, one box (Restore / Discard). Restore opens each copy in a window of its own (the
// only window, while it is fresh and untitled, takes the first), titled and saved as
// the drawing it was; a copy the reader refuses shows the reader's box and is moved
// into damaged/. Discard deletes the copies that read as drawings and moves the others
// aside. A box closed without an answer leaves every copy for the next start.
void OfferRecoveryCopies();

// FinishRecoveryWrites: waits until every copy asked for is written or removed on disk.
void FinishRecoveryWrites();

// The copy of one main window's drawing; a child of the window.
class RecoveryCopy final : public QObject {
    Q_OBJECT

  public:
    explicit RecoveryCopy(MainWindow& window);
    ~RecoveryCopy() override;  // releases the lock; the copy stays for the next start

    // Brings the copy up to date now and waits until it is on disk: written while the
    // drawing is not blank and differs from its file, removed otherwise. The window's
    // close calls it before the question about unsaved changes, whose Discard then
    // removes the copy.
    void update();
    // The same without holding the window: the drawing is encoded a slice at a time
    // between passes of the event loop and written on the copies' own thread. A change
    // meanwhile starts the wait again, or past the maximum delay encodes it at once.
    // The end of the quiet time and of the maximum delay start it the same way.
    void updateInSlices();
    // Takes over a restored copy and its lock; the drawing differs from its file.
    void adopt(const QString& copyId, std::unique_ptr<QLockFile> copyLock);
    // The copy's id, empty while there is none.
    QString id() const { return copyId; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Slicing;

    void noteMatchesFile();
    // Looks whether the drawing changed as a saved file would record it.
    void lookForChanges();
    void handle(CopyEvent event);
    void beginSlices();
    void encodeNow();
    // The user discarded the drawing's changes on closing it: nothing is left to recover.
    void noteDiscarded();
    void encodeSlice();
    void becomeCurrent();
    void checkState() const;
    // The drawing's bytes in the pieces they were encoded in.
    using Pieces = std::vector<std::vector<uint8_t>>;
    void settle(Pieces&& bytes, const QByteArray& digest, uint64_t revision);
    void remove();
    bool write(Pieces&& bytes);
    bool takeId();
    // What the copies' thread reports of a write: a failure leaves the disk unknown, so
    // the next change or the close writes again.
    void noteWritten(const FileWriteResult& result);
    void tell(RecoveryTrouble trouble);

    MainWindow& window;
    const RecoveryTiming timing;
    CopyState state = CopyState::Current;
    QTimer quiet;
    QTimer maximum;
    QTimer slicer;
    std::unique_ptr<Slicing> slicing;
    uint64_t seenRevision = 0;  // the drawing's placedRevision at the last look
    // The placedRevision the copy on disk (or its absence) shows; none when a write
    // failed and the disk holds who knows what.
    std::optional<uint64_t> handledRevision;
    QByteArray fileDigest;  // the drawing as its file holds it; empty when unknown
    QString copyId;
    std::shared_ptr<QLockFile> lock;  // shared with the writes under way
    QString writtenPath;              // the path in the sidecar
    bool pathWritten = false;
    unsigned toldTroubles = 0;  // bits of RecoveryTrouble already told since the last copy
    QString toldText;           // the last of them, as the status bar shows it
};
