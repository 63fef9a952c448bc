#include "gui/output/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include "gui/output/picture.h"
#include "gui/output/scene_picture.h"

const char* const PictureSvgMimeType = "image/svg+xml";

namespace {

// Lies over the drawing widget for the flash and inverts whatever the widget paints
// beneath it, so the flash stays true even if the drawing repaints meanwhile.
class FlashOverlay final : public QWidget {
  public:
    explicit FlashOverlay(QWidget* drawing) : QWidget(drawing) {
        setAttribute(Qt::WA_TransparentForMouseEvents);  // the pen keeps working
        setAttribute(Qt::WA_NoSystemBackground);
        timer.setSingleShot(true);
        connect(&timer, &QTimer::timeout, this, &QObject::deleteLater);
    }

    // Covers the drawing (again) for the whole flash time.
    void restart() {
        setGeometry(parentWidget()->rect());
        show();
        raise();
        timer.start(CopyFlashMilliseconds);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setCompositionMode(QPainter::RasterOp_NotDestination);
        painter.fillRect(rect(), Qt::white);
    }

  private:
    QTimer timer;
};

void FlashDrawing(QWidget& drawing) {
    // A second copy during a flash lengthens it rather than inverting the inversion.
    auto* overlay = drawing.findChild<FlashOverlay*>(QString(), Qt::FindDirectChildrenOnly);
    if (overlay == nullptr) overlay = new FlashOverlay(&drawing);
    overlay->restart();
}

// The bitmap of the widget's picture: from the kept picture when it is current (the
// same pixels, without a whole pass), else drawn whole.
QImage BitmapOf(const QWidget& drawing, const Document& document, const ScenePicture* kept) {
    const double dpiX = drawing.logicalDpiX();
    const double dpiY = drawing.logicalDpiY();
    QImage bitmap;
    if (kept != nullptr) bitmap = kept->WholePicture(PictureTargetOf(drawing, document), document);
    if (bitmap.isNull()) return RenderPictureBitmap(document, drawing.size(), dpiX, dpiY);
    SetPictureResolution(bitmap, dpiX, dpiY);
    return bitmap;
}

}  // namespace

void CopyPicture(QWidget* drawing, const Document& document, const ScenePicture* kept) {
    if (drawing == nullptr) return;
    const QSize client = drawing->size();
    if (client.isEmpty()) return;
    FlashDrawing(*drawing);

    // The widget's own resolution, so both pictures are the one the widget shows.
    const double dpiX = drawing->logicalDpiX();
    const double dpiY = drawing->logicalDpiY();
    auto* data = new QMimeData;
    const QByteArray svg = CreatePictureSvg(document, client, dpiX, dpiY);
    if (!svg.isEmpty()) data->setData(QString::fromLatin1(PictureSvgMimeType), svg);
    const QImage bitmap = BitmapOf(*drawing, document, kept);
    if (!bitmap.isNull()) data->setImageData(bitmap);
    if (data->formats().isEmpty()) {
        // Nothing could be made: what the clipboard held stays there.
        delete data;
        return;
    }
    QGuiApplication::clipboard()->setMimeData(data);  // the clipboard owns it now
}
