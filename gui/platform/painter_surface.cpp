#include "gui/platform/painter_surface.h"

#include <QColor>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPen>
#include <QPoint>
#include <QRectF>
#include <QRegion>
#include <QTransform>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <optional>

#include "gui/platform/outline_flattening.h"
#include "gui/platform/paint_tuning.h"
#include "gui/platform/qt_colour.h"

namespace {

std::atomic<bool> smoothLines{true};

// Whether an engine paints pixels; the ones listed write pages or vector pictures.
bool IsRasterEngine(QPaintEngine::Type type) {
    switch (type) {
        case QPaintEngine::SVG:
        case QPaintEngine::Pdf:
        case QPaintEngine::Picture:
        case QPaintEngine::Windows:
        case QPaintEngine::MacPrinter:
            return false;
        default:
            return true;
    }
}

// Qt's raster engine puts points on a grid of 1/64 dot; a point already on it, moved by
// whole dots, reaches the engine exactly, so its pixels move exactly.
constexpr double GridSteps = 64.0;
constexpr double HalfDot = 0.5;

QPointF SnappedToGrid(QPointF dots) {
    return {std::round(dots.x() * GridSteps) / GridSteps,
            std::round(dots.y() * GridSteps) / GridSteps};
}

}  // namespace

PainterSurface::PainterSurface(QPainter& painterOnTarget, double dotsPerInchX, double dotsPerInchY)
    : painter(painterOnTarget),
      dpiX(dotsPerInchX),
      dpiY(dotsPerInchY),
      mapping{{0, 0}, dotsPerInchX, dotsPerInchY},
      targetTransform(painterOnTarget.worldTransform()) {
    // Rectangles keep whole pixels, and smooth lines are antialiased by their own
    // fill, never by the painter's hint; never a brush on a curve.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(Qt::NoPen);
    const QPaintEngine* engine = painter.paintEngine();
    rasterTarget = engine != nullptr && IsRasterEngine(engine->type());
    smooth = rasterTarget && SmoothLines();
    if (smooth) inkClip = DeviceClip();
    sharedInks = CurrentSharedInks();
    reuseOutlines = CurrentPaintTuning().fastPainting && engine != nullptr &&
                    engine->type() == QPaintEngine::Raster;
    ApplyMapping();
}

void SetSmoothLines(bool on) {
    smoothLines.store(on, std::memory_order_relaxed);
}

bool SmoothLines() {
    return smoothLines.load(std::memory_order_relaxed);
}

void PainterSurface::ApplyMapping() {
    const double scaleX = mapping.dotsPerInchX / LogicalUnitsPerInch;
    const double scaleY = mapping.dotsPerInchY / LogicalUnitsPerInch;
    const QTransform logical(scaleX, 0.0, 0.0, -scaleY, mapping.origin.x, mapping.origin.y);
    // Whatever the owner of the painter set up (a page offset, a device pixel ratio)
    // stays underneath the logical mapping.
    mappedTransform = logical * targetTransform;
    painter.setWorldTransform(mappedTransform);
    transformShifted = false;
    // The thinnest pen that still covers a whole dot, in logical units. Only pixels need
    // it: a vector page or picture keeps every pen at its true width.
    const double coarsestDpi = std::min(mapping.dotsPerInchX, mapping.dotsPerInchY);
    minimumPenWidth = rasterTarget && coarsestDpi > 0.0 ? LogicalUnitsPerInch / coarsestDpi : 0.0;
    // What can show on the target, in logical units; a margin keeps the culling of
    // translated copies conservative, so a skipped copy is one that paints nothing.
    const QPaintDevice* device = painter.device();
    const QTransform full = painter.worldTransform();
    if (device != nullptr && full.isInvertible()) {
        QRectF area(0.0, 0.0, device->width(), device->height());
        // A painter clipped to part of the target (one of the threads that paint a
        // picture) need not even place the copies that fall outside its part.
        if (painter.hasClipping()) area &= full.mapRect(painter.clipBoundingRect());
        visibleArea = full.inverted().mapRect(area.adjusted(-4.0, -4.0, 4.0, 4.0));
    } else {
        visibleArea = QRectF();
    }
    ForgetOutlines();
    FindInkTarget();
    if (reuseOutlines) coverage.Attach(painter);
    coverage.Start(pen.style() == Qt::SolidLine ? pen.color() : QColor());
    UpdatePenKind();
}

void PainterSurface::UpdatePenKind() {
    // The raster engine strokes a pen of one dot or less with its thin-line path and a
    // wider one as the filled outline of the stroke. The margin keeps pens near one dot
    // on the thin-line path, where they are cheap.
    const double scale = std::sqrt(std::abs(deviceMapping.determinant()));
    wideOutline = pen.style() == Qt::SolidLine && pen.widthF() * scale > 1.05;
    devicePen = pen.style() != Qt::SolidLine
                    ? QPen(Qt::NoPen)
                    : QPen(pen.color(), wideOutline ? pen.widthF() * scale : 1.0, Qt::SolidLine,
                           Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(placesOnDots ? devicePen : pen);
    UpdateLineMapping();
}

void PainterSurface::UpdateLineMapping() {
    // A point names the dot it falls in, as the pointer's pixel does: a smooth line of the
    // thinnest pen, one dot wide, is laid half a dot right and down, onto the middles of
    // the dots, so that along a row of dots (a row of clicks) it inks that row whole
    // rather than half of each of two. Wider pens keep the mapping: a line two dots wide
    // would lose its whole rows. Hard-edged lines keep it too: Qt already draws them on
    // the dots their points fall in. Exactly half a dot, so that pictures centred whole
    // dots apart still get the same pixels.
    lineMapping = deviceMapping;
    if (smooth && !wideOutline) lineMapping *= QTransform::fromTranslate(HalfDot, HalfDot);
    // The mapping's move in whole dots is added after the grid, so that it moves the
    // points exactly.
    dotsOrigin = QPointF(std::floor(lineMapping.dx()), std::floor(lineMapping.dy()));
    dotsLinear =
        QTransform(lineMapping.m11(), lineMapping.m12(), lineMapping.m21(), lineMapping.m22(),
                   lineMapping.dx() - dotsOrigin.x(), lineMapping.dy() - dotsOrigin.y());
}

void PainterSurface::FindInkTarget() {
    inkBits = nullptr;
    deviceMapping = painter.deviceTransform();
    deviceMatrix = painter.worldTransform().inverted() * deviceMapping;
    visibleDots = deviceMapping.mapRect(visibleArea);
    placesOnDots = rasterTarget && !smooth && deviceMapping.type() <= QTransform::TxScale;
    if (!smooth || !inkClip.has_value()) return;
    const QPaintEngine* engine = painter.paintEngine();
    QPaintDevice* device = engine == nullptr ? nullptr : engine->paintDevice();
    if (device == nullptr || device->devType() != QInternal::Image) return;
    const auto& image = *static_cast<const QImage*>(device);
    if (!BlendsInto(image.format()) || deviceMapping.type() > QTransform::TxScale) return;
    if (painter.opacity() != 1.0 ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return;
    // Writing through the painter's device is what the painter itself does; a painter
    // has its image to itself.
    inkBits = const_cast<uchar*>(image.constBits());
    inkStride = image.bytesPerLine();
}

std::optional<QRect> PainterSurface::DeviceClip() const {
    // Only a rectangle of whole pixels is honoured by a blend; any other clip is left to
    // the painter.
    const QPaintEngine* engine = painter.paintEngine();
    const QPaintDevice* device = engine == nullptr ? nullptr : engine->paintDevice();
    if (device == nullptr) return std::nullopt;
    QRect clip(0, 0, device->width(), device->height());
    const QRegion system = engine->systemClip();
    if (!system.isEmpty()) {
        if (system.rectCount() != 1) return std::nullopt;
        clip &= system.boundingRect();
    }
    if (painter.hasClipping()) {
        if (painter.clipRegion().rectCount() != 1) return std::nullopt;
        const QRectF mapped = painter.deviceTransform().mapRect(painter.clipBoundingRect());
        const QRect whole = mapped.toRect();
        constexpr double Slack = 1e-6;
        if (std::abs(mapped.left() - whole.left()) > Slack ||
            std::abs(mapped.top() - whole.top()) > Slack ||
            std::abs(mapped.right() - whole.left() - whole.width()) > Slack ||
            std::abs(mapped.bottom() - whole.top() - whole.height()) > Slack)
            return std::nullopt;
        clip &= whole;
    }
    return clip;
}

bool PainterSurface::KeepsWholeCopies(const LogicalRect& extent) const {
    if (inkBits == nullptr) return false;
    const QRectF area = deviceMapping.mapRect(
        QRectF(QPointF(extent.left, extent.top), QPointF(extent.right, extent.bottom))
            .normalized());
    return area.width() * area.height() <= static_cast<double>(LargestInkPixels);
}

QPoint PainterSurface::DeviceShift() const {
    // The shift alone, without the mapping's origin, and rounded half up: a shift by whole
    // periods of the pattern then moves every copy by the same whole pixels, whatever
    // sign the sum takes. Half a pixel is common (a 127-pixel tile of a lattice whose
    // second vector is a quarter period across puts every other row at .5), and the
    // product lands a rounding error either side of it: the slack rounds every such
    // half up, and is far below any other fraction a shift in whole units can have.
    constexpr double HalfSlack = 1e-6;
    const double dx = copyShift.x * deviceMapping.m11() + copyShift.y * deviceMapping.m21();
    const double dy = copyShift.x * deviceMapping.m12() + copyShift.y * deviceMapping.m22();
    return {static_cast<int>(std::floor(dx + 0.5 + HalfSlack)),
            static_cast<int>(std::floor(dy + 0.5 + HalfSlack))};
}

PainterSurface::Outline& PainterSurface::KeptOutline(Shape shape, const LogicalPoint* points,
                                                     int32_t count) {
    // Kept whatever the painting: a copy's pixels at every place are the rule itself.
    for (Outline& outline : outlines) {
        if (outline.shape == shape && outline.points.size() == count &&
            std::equal(points, points + count, outline.points.begin(),
                       [](LogicalPoint a, LogicalPoint b) { return a.x == b.x && a.y == b.y; }))
            return outline;
    }
    Outline& made = outlines[nextOutline];
    nextOutline = (nextOutline + 1) % KeptOutlines;
    made.points.resize(count);
    std::copy(points, points + count, made.points.begin());
    made.shape = shape;
    if (smooth) {
        made.path = StrokeOutline(shape, points, count);
        made.bounds = made.path.controlPointRect();
        made.ink.reset();
        made.inkTried = false;
        made.edges.clear();
        made.edgesMade = false;
    } else {
        MakeHardEdged(made);
    }
    return made;
}

QPainterPath PainterSurface::StrokeOutline(Shape shape, const LogicalPoint* points, int32_t count) {
    BuildPath(shape, points, count);
    if (path.elementCount() >= 2) return stroker.createStroke(path);
    // Every point the same: the round pen's dot.
    const double radius = pen.widthF() / 2.0;
    QPainterPath dot;
    dot.addEllipse(QPointF(points[0].x, points[0].y), radius, radius);
    return dot;
}

QPointF PainterSurface::OnDots(QPointF logical) const {
    return SnappedToGrid(dotsLinear.map(logical)) + dotsOrigin;
}

void PainterSurface::MakeHardEdged(Outline& outline) {
    const LogicalPoint* points = outline.points.constData();
    const auto count = static_cast<int32_t>(outline.points.size());
    outline.deviceLine.clear();
    outline.devicePath = QPainterPath();
    outline.deviceFilled = wideOutline;
    if (wideOutline) {
        // The outline flattened in dots, as the engine would, then put on the grid.
        outline.devicePath.setFillRule(Qt::WindingFill);
        ForEachFlatSubpath(StrokeOutline(outline.shape, points, count), dotsLinear, flatScratch,
                           [&](const QPolygonF& polygon) {
                               QPolygonF onGrid(polygon.size());
                               for (qsizetype i = 0; i < polygon.size(); ++i)
                                   onGrid[i] = SnappedToGrid(polygon[i]) + dotsOrigin;
                               outline.devicePath.addPolygon(onGrid);
                               outline.devicePath.closeSubpath();
                           });
        outline.deviceBounds = outline.devicePath.controlPointRect();
        return;
    }
    if (outline.shape == Shape::Lines) {
        // Each piece a line of its own: Qt's thin-line path draws the first and last piece
        // of a polyline, and one after a piece too short to step, a little differently,
        // and the engine hands a band or a frame the runs of a copy that show there, which
        // begin and end at other pieces than the whole pass's. On its own a piece has the
        // same pixels in every run.
        QPolygonF dots(count);
        for (int32_t i = 0; i < count; ++i)
            dots[i] = OnDots(QPointF(points[i].x, points[i].y));
        outline.deviceBounds = dots.boundingRect();
        outline.deviceLine.resize(count - 1);
        for (int32_t i = 1; i < count; ++i)
            outline.deviceLine[i - 1] = QLineF(dots[i - 1], dots[i]);
    } else {
        outline.devicePath.moveTo(OnDots(QPointF(points[0].x, points[0].y)));
        for (int32_t piece = 0; piece < (count - 1) / 3; ++piece) {
            const LogicalPoint* p = points + 1 + 3 * piece;
            outline.devicePath.cubicTo(OnDots(QPointF(p[0].x, p[0].y)),
                                       OnDots(QPointF(p[1].x, p[1].y)),
                                       OnDots(QPointF(p[2].x, p[2].y)));
        }
        outline.deviceBounds = outline.devicePath.controlPointRect();
    }
    // A thin line's dots lie within one of its points.
    outline.deviceBounds.adjust(-1.0, -1.0, 1.0, 1.0);
}

void PainterSurface::PlaceAt(QPoint offset) {
    // In device dots, moved by `offset`: the painter's own matrix undone under the move.
    painter.setWorldTransform(QTransform::fromTranslate(offset.x(), offset.y()) *
                              deviceMatrix.inverted());
    transformShifted = true;
}

void PainterSurface::DrawHardEdged(Shape shape, const LogicalPoint* points, int32_t count) {
    basePoints.resize(count);
    for (int32_t i = 0; i < count; ++i)
        basePoints[i] = {points[i].x - copyShift.x, points[i].y - copyShift.y};
    const Outline& outline = KeptOutline(shape, basePoints.constData(), count);
    const QPoint offset = DeviceShift();
    if (!outline.deviceBounds.translated(offset).intersects(visibleDots)) return;
    PlaceAt(offset);
    if (outline.deviceFilled) {
        painter.fillPath(outline.devicePath, pen.brush());
    } else if (!outline.deviceLine.isEmpty()) {
        painter.drawLines(outline.deviceLine.constData(),
                          static_cast<int>(outline.deviceLine.size()));
    } else {
        painter.drawPath(outline.devicePath);
    }
}

std::shared_ptr<const CoverageInk> PainterSurface::InkOf(const Outline& outline) {
    InkKey key;
    if (sharedInks != nullptr) {
        key = {static_cast<int>(outline.shape),
               pen.widthF(),
               lineMapping.m11(),
               lineMapping.m12(),
               lineMapping.m21(),
               lineMapping.m22(),
               lineMapping.dx(),
               lineMapping.dy(),
               std::vector<LogicalPoint>(outline.points.begin(), outline.points.end())};
        if (auto found = sharedInks->Find(key)) return found;
    }
    auto ink = std::make_shared<CoverageInk>();
    if (!ink->Make(outline.path, lineMapping, inkRaster)) return nullptr;
    if (sharedInks == nullptr) return ink;
    return sharedInks->Keep(std::move(key), std::move(ink));
}

void PainterSurface::DrawSmooth(Shape shape, const LogicalPoint* points, int32_t count) {
    // The copy at its own place is what every shift of it moves.
    basePoints.resize(count);
    for (int32_t i = 0; i < count; ++i)
        basePoints[i] = {points[i].x - copyShift.x, points[i].y - copyShift.y};
    Outline& outline = KeptOutline(shape, basePoints.constData(), count);
    const QPoint offset = DeviceShift();
    if (inkBits != nullptr) {
        const QRgb colour = pen.color().rgba();
        if (!std::exchange(outline.inkTried, true)) outline.ink = InkOf(outline);
        if (outline.ink != nullptr) {
            outline.ink->Blend(inkBits, inkStride, *inkClip, offset, colour);
            return;
        }
        // Too large to keep (a copy reaching far beyond the view): its coverage is made
        // where it can show at this place only, a strip at a time.
        // Its edges are made once, for every strip at every place.
        if (!std::exchange(outline.edgesMade, true))
            FlattenToEdges(outline.path, lineMapping, outline.edges);
        const QRect whole = CoverageInk::ExtentOf(outline.path, lineMapping);
        const QRect shown = whole & inkClip->translated(-offset);
        const int stripRows =
            static_cast<int>(std::max<int64_t>(1, LargestInkPixels / std::max(1, shown.width())));
        for (int top = shown.top(); top <= shown.bottom(); top += stripRows) {
            const QRect strip(shown.left(), top, shown.width(),
                              std::min(stripRows, shown.bottom() + 1 - top));
            if (stripInk.Make(outline.edges, whole, inkRaster, strip))
                stripInk.Blend(inkBits, inkStride, *inkClip, offset, colour);
        }
        return;
    }
    // Without pixels of its own to blend into, the painter fills the outline moved by
    // the same whole pixels.
    const QTransform shift = QTransform::fromTranslate(offset.x(), offset.y());
    if (!(lineMapping * shift)
             .mapRect(outline.bounds)
             .intersects(deviceMapping.mapRect(visibleArea)))
        return;
    painter.setWorldTransform(lineMapping * shift * deviceMatrix.inverted());
    transformShifted = true;
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillPath(outline.path, pen.brush());
    painter.setRenderHint(QPainter::Antialiasing, false);
}

DeviceMapping PainterSurface::SetMapping(const DeviceMapping& newMapping) {
    const DeviceMapping previous = mapping;
    mapping = newMapping;
    ApplyMapping();
    return previous;
}

void PainterSurface::SelectSolidPen(Colour colour, int32_t width) {
    // A pen thinner than one dot is drawn washed out by Qt; a full dot keeps the
    // colour solid, as a geometric pen does on any device.
    const double logicalWidth = std::max(static_cast<double>(width), minimumPenWidth);
    pen = QPen(ToQColor(colour), logicalWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    stroker.setWidth(pen.widthF());
    stroker.setCapStyle(pen.capStyle());
    stroker.setJoinStyle(pen.joinStyle());
    coverage.Start(pen.color());
    ForgetOutlines();
    UpdatePenKind();
    copyShift = {0, 0};
}

void PainterSurface::SelectNullPen() {
    copyShift = {0, 0};
    pen = QPen(Qt::NoPen);
    painter.setPen(pen);
    coverage.Start(QColor());
    ForgetOutlines();
    UpdatePenKind();
}

void PainterSurface::BuildPath(Shape shape, const LogicalPoint* points, int32_t count) {
    path.clear();
    path.moveTo(points[0].x, points[0].y);
    if (shape == Shape::Lines) {
        for (int32_t i = 1; i < count; ++i)
            path.lineTo(points[i].x, points[i].y);
        return;
    }
    const int32_t pieces = (count - 1) / 3;
    for (int32_t piece = 0; piece < pieces; ++piece) {
        const LogicalPoint* p = points + 1 + 3 * piece;
        path.cubicTo(p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y);
    }
}

void PainterSurface::ForgetOutlines() {
    for (Outline& outline : outlines)
        outline.shape = Shape::None;
}

void PainterSurface::UnshiftTransform() {
    if (!transformShifted) return;
    painter.setWorldTransform(mappedTransform);
    transformShifted = false;
}

void PainterSurface::Polyline(const LogicalPoint* points, int32_t count) {
    if (count < 2 || coverage.Covered()) return;
    if (smooth) {
        DrawSmooth(Shape::Lines, points, count);
    } else if (placesOnDots) {
        DrawHardEdged(Shape::Lines, points, count);
    } else {
        UnshiftTransform();
        pointBuffer.resize(count);
        for (int32_t i = 0; i < count; ++i)
            pointBuffer[i] = QPoint(points[i].x, points[i].y);
        painter.drawPolyline(pointBuffer.constData(), count);
    }
    coverage.NoteDraw();
}

void PainterSurface::PolyBezier(const LogicalPoint* points, int32_t count) {
    // A start point and three points per cubic piece; a trailing partial piece is
    // not drawn, as the platform call it replaces would reject it.
    const int32_t pieces = count >= 4 ? (count - 1) / 3 : 0;
    if (pieces == 0 || coverage.Covered()) return;
    if (smooth) {
        DrawSmooth(Shape::Curves, points, count);
    } else if (placesOnDots) {
        DrawHardEdged(Shape::Curves, points, count);
    } else {
        UnshiftTransform();
        BuildPath(Shape::Curves, points, count);
        painter.drawPath(path);
    }
    coverage.NoteDraw();
}

void PainterSurface::FillRect(const LogicalRect& rect, Colour colour) {
    UnshiftTransform();
    const QRectF area(QPointF(rect.left, rect.top), QPointF(rect.right, rect.bottom));
    painter.fillRect(area.normalized(), ToQColor(colour));
    // Pixels may have left the pen's colour: they are read again from the first.
    coverage.Start(pen.style() == Qt::SolidLine ? pen.color() : QColor());
}
