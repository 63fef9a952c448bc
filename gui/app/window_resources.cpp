/*
 * Keeps one icon and one cursor for the process, loaded by registration or on first request.
 * Either load also arranges, once per application object, for both to be dropped when that object
 * ends.
 */
#include "gui/app/window_resources.h"

#include <QCoreApplication>
#include <QPixmap>
#include <optional>

namespace {

constexpr int CursorHotSpotX = 13;  // the pencil's tip
constexpr int CursorHotSpotY = 18;

std::optional<QIcon> mainIcon;
std::optional<QCursor> drawingCursor;
bool releaseRegistered = false;

// Pictures must go before the application object does.
void ReleaseAtApplicationEnd() {
    if (releaseRegistered) return;
    releaseRegistered = true;
    qAddPostRoutine([] {
        UnregisterWindowClasses();
        // Cleared because Qt runs a post routine once; a later application object in the same
        // process needs its own.
        releaseRegistered = false;
    });
}

QIcon LoadIcon() {
    ReleaseAtApplicationEnd();
    QIcon icon;
    for (const int size : WindowIconSizes)
        icon.addFile(QStringLiteral(":/icons/vesk-%1.png").arg(size), QSize(size, size));
    return icon;
}

QCursor LoadCursor() {
    ReleaseAtApplicationEnd();
    const QPixmap pencil(QStringLiteral(":/cursor/pencil.png"));
    // The cross keeps drawing possible, and its shape, not being BitmapCursor, is how
    // RegisterWindowClasses notices the missing picture.
    if (pencil.isNull()) return QCursor(Qt::CrossCursor);
    return QCursor(pencil, CursorHotSpotX, CursorHotSpotY);
}

}  // namespace

bool RegisterWindowClasses() {
    mainIcon = LoadIcon();
    drawingCursor = LoadCursor();
    return !mainIcon->isNull() && drawingCursor->shape() == Qt::BitmapCursor;
}

void UnregisterWindowClasses() {
    mainIcon.reset();
    drawingCursor.reset();
}

QIcon MainWindowIcon() {
    if (!mainIcon) mainIcon = LoadIcon();
    return *mainIcon;
}

QCursor DrawingCursor() {
    if (!drawingCursor) drawingCursor = LoadCursor();
    return *drawingCursor;
}
