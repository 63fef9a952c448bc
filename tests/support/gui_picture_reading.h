// Readers of the vector output (PDF pages from QPrinter, SVG pictures from the SVG
// surface or QSvgGenerator), turning the drawing back into millimetres so tests can
// measure what a user would measure on paper.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

// One painted path, in millimetres, with its colour (and width for a stroke).
struct PaintedPath {
    QList<QPointF> points;  // vertices, and the control points of curves
    QColor colour;
    double widthMm = 0.0;  // strokes only
    bool clipped = false;  // painted under a clip, whose bounds follow
    QRectF clipMm;
    QRectF Bounds() const;
    // What of its bounds can show: the bounds within the clip.
    QRectF VisibleBounds() const;
};

// A PDF as Qt's PDF engine writes it. Page coordinates: origin at the bottom-left
// corner of the page, y upward.
struct PdfDocument {
    int pageCount = 0;
    QSizeF pageSizeMm;  // the media box of the first page
    QList<PaintedPath> strokes;
    QList<PaintedPath> fills;
};
PdfDocument ReadPdf(const QByteArray& pdf);
PdfDocument ReadPdfFile(const QString& path);

// An SVG picture from the SVG surface or QSvgGenerator. Coordinates: origin at the
// top-left corner of the picture, y downward, in the millimetres its width and height
// give.
struct SvgPicture {
    QSizeF sizeMm;   // the width and height attributes
    QRectF viewBox;  // in the picture's own units
    QList<PaintedPath> polylines;
    QList<PaintedPath> paths;  // curves: their points are the path's vertices and controls
};
SvgPicture ReadSvg(const QByteArray& svg);
