// Recovery copies: a drawing that is not blank and differs from its file (or has none)
// keeps a copy on disk, so that closing a window, a crash or a killed session loses
// nothing; the next start offers the copies back.
//
// A copy is <id>.vsk in RecoveryFolder(), a drawing file like any other, with the
// drawing's own path in <id>.path beside it (UTF-8, empty for an untitled drawing), and
// <id>.lock, a QLockFile held while the copy's window lives, so that no other running
// program offers or deletes it. Damaged copies are moved into damaged/ there.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <memory>

class MainWindow;
class QLockFile;

// How long the drawing must rest before its copy is written.
constexpr int RecoveryQuietMilliseconds = 2000;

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

// The copy of one main window's drawing; a child of the window.
class RecoveryCopy final : public QObject {
    Q_OBJECT

  public:
    explicit RecoveryCopy(MainWindow& window);
    ~RecoveryCopy() override;  // releases the lock; the copy stays for the next start

    // Brings the copy up to date now: written while the drawing is not blank and
    // differs from its file, removed otherwise. The timer and the window's close call it.
    void update();
    // Takes over a restored copy and its lock; the drawing differs from its file.
    void adopt(const QString& copyId, std::unique_ptr<QLockFile> copyLock);
    // The copy's id, empty while there is none.
    QString id() const { return copyId; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void noteMatchesFile();
    void remove();
    bool write(const QByteArray& bytes);
    bool takeId();

    MainWindow& window;
    QTimer quiet;
    uint64_t seenRevision = 0;     // the drawing's revision at the last look
    uint64_t handledRevision = 0;  // the revision the copy on disk (or its absence) shows
    QByteArray fileDigest;         // the drawing as its file holds it; empty when unknown
    QString copyId;
    std::unique_ptr<QLockFile> lock;
    QString writtenPath;  // the path in the sidecar
    bool pathWritten = false;
};
