/*
 * Turns PDF and SVG output back into lists of painted paths, with points and pen widths in
 * millimetres, so that tests can measure what was drawn. ReadPdf finds the page data by pattern,
 * inflates the streams and hands each to ReplayContent, which follows the graphics state and
 * records strokes and fills. ReadSvg walks the XML instead, keeping the transform, pen width and
 * colour of the open groups on stacks. Both keep a curve's control points among its points.
 */
#include "support/gui_picture_reading.h"

#include <QFile>
#include <QRegularExpression>
#include <QTransform>
#include <QXmlStreamReader>
#include <cmath>

namespace {

// A PDF point is 1/72 inch, so a length of 72 points becomes 25.4 mm.
constexpr double MillimetresPerPoint = 25.4 / 72.0;

// Whatever stands between numbers is dropped, path letters and commas included: "M10,20L-5,3"
// gives 10, 20, -5, 3.
QList<double> NumbersIn(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("-?[0-9]*\\.?[0-9]+(?:e-?[0-9]+)?"));
    QList<double> values;
    auto matches = pattern.globalMatch(text);
    while (matches.hasNext())
        values.append(matches.next().captured().toDouble());
    return values;
}

// Qt writes its content streams Flate-compressed; qUncompress wants a big-endian size
// hint first and grows past a short one.
QByteArray Inflate(const QByteArray& compressed) {
    // The explicit length of 4 matters: the hint begins with a zero byte, where a plain C string
    // would end.
    QByteArray framed("\x00\x01\x00\x00", 4);
    framed.append(compressed);
    // Data that is not zlib-compressed gives an empty array, which ReadPdf takes as a stream to
    // skip.
    return qUncompress(framed);
}

// Replays the operators of a page's content stream that paint paths: graphics state,
// transforms, colours, line width, path construction, stroke, fill and clip.
void ReplayContent(const QByteArray& content, PdfDocument& document) {
    // Saved and restored as a whole by q and Q, so a clip or pen set between them ends with Q. The
    // line width stays in user units until a stroke is painted.
    struct State {
        QTransform ctm;
        double lineWidth = 1.0;
        QColor stroke = Qt::black;
        QColor fill = Qt::black;
        bool clipped = false;
        QRectF clip;
    };
    QList<State> stack;
    State state;
    QList<double> operands;
    QList<QPointF> path;
    bool clipPending = false;  // W or W* seen: the path ends as a clip, not as paint
    // Reads the last three operands as red, green and blue from 0 to 1; callers check first that
    // there are three.
    const auto colourOf = [&] {
        const qsizetype n = operands.size();
        return QColor::fromRgbF(static_cast<float>(operands[n - 3]),
                                static_cast<float>(operands[n - 2]),
                                static_cast<float>(operands[n - 1]));
    };
    // Records the path with the state of this moment, then empties it for the next. An operator
    // that strokes and fills adds one entry to each list.
    const auto finish = [&](bool stroke, bool fill) {
        PaintedPath painted;
        painted.points = path;
        painted.clipped = state.clipped;
        painted.clipMm = state.clip;
        if (stroke) {
            painted.colour = state.stroke;
            // The root of the determinant is the mean scale: halving both axes gives 0.25, whose
            // root is 0.5, so a width of 4 paints as 2 points.
            painted.widthMm = state.lineWidth * std::sqrt(std::abs(state.ctm.determinant())) *
                              MillimetresPerPoint;
            document.strokes.append(painted);
        }
        if (fill) {
            painted.colour = state.fill;
            painted.widthMm = 0.0;
            document.fills.append(painted);
        }
        path.clear();
    };
    // Simplifying first turns line breaks and runs of spaces into single spaces, so the split
    // leaves no empty tokens between operators.
    for (const QByteArray& token : content.simplified().split(' ')) {
        bool isNumber = false;
        const double value = token.toDouble(&isNumber);
        if (isNumber) {
            operands.append(value);
            continue;
        }
        if (token.startsWith('/')) continue;  // a name operand (colour space, state)
        // Counts from the end, 1 being the last operand: in "1 0 0 1 5 7 cm", at(6) is the first 1
        // and at(1) is 7.
        const auto at = [&](qsizetype fromEnd) { return operands[operands.size() - fromEnd]; };
        const auto toMm = [&](double x, double y) {
            return state.ctm.map(QPointF(x, y)) * MillimetresPerPoint;
        };
        const qsizetype n = operands.size();
        if (token == "q") {
            stack.append(state);
        } else if (token == "Q" && !stack.isEmpty()) {
            state = stack.takeLast();
        } else if (token == "cm" && n >= 6) {
            // The new matrix goes on the left so that it applies first: after a scale by 2, a
            // shift by 10 moves the origin to 20.
            state.ctm = QTransform(at(6), at(5), at(4), at(3), at(2), at(1)) * state.ctm;
        } else if (token == "w" && n >= 1) {
            state.lineWidth = at(1);
        } else if ((token == "RG" || token == "SC" || token == "SCN") && n >= 3) {
            state.stroke = colourOf();
        } else if ((token == "rg" || token == "sc" || token == "scn") && n >= 3) {
            state.fill = colourOf();
        } else if ((token == "m" || token == "l") && n >= 2) {
            path.append(toMm(at(2), at(1)));
        } else if (token == "c" && n >= 6) {
            path.append({toMm(at(6), at(5)), toMm(at(4), at(3)), toMm(at(2), at(1))});
        } else if (token == "re" && n >= 4) {
            const double x = at(4), y = at(3), w = at(2), h = at(1);
            // Each corner is mapped by itself, so a rotated rectangle keeps its true shape.
            path.append({toMm(x, y), toMm(x + w, y), toMm(x + w, y + h), toMm(x, y + h)});
        } else if (token == "S" || token == "s") {
            finish(true, false);
        } else if (token == "f" || token == "f*" || token == "F") {
            finish(false, true);
        } else if (token == "B" || token == "B*" || token == "b" || token == "b*") {
            finish(true, true);
        } else if (token == "W" || token == "W*") {
            clipPending = true;
        } else if (token == "n") {
            if (clipPending) {
                PaintedPath clipPath;
                clipPath.points = path;
                const QRectF area = clipPath.Bounds();
                // A clip is kept as its bounding box and can only shrink: 0 to 100 followed by 50
                // to 150 leaves 50 to 100. The first one is taken whole, as there is no earlier
                // area to intersect.
                state.clip = state.clipped ? state.clip & area : area;
                state.clipped = true;
                clipPending = false;
            }
            path.clear();
        }
        // Operators not handled above also end here, so their numbers cannot be taken for operands
        // of the next one.
        operands.clear();
    }
}

}  // namespace

// The box of the points alone: the pen's width is not added, and a curve's control points may make
// it larger than the curve.
QRectF PaintedPath::Bounds() const {
    if (points.isEmpty()) return {};
    double left = points[0].x(), right = left, top = points[0].y(), bottom = top;
    for (const QPointF& p : points) {
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

QRectF PaintedPath::VisibleBounds() const {
    return clipped ? Bounds() & clipMm : Bounds();
}

PdfDocument ReadPdf(const QByteArray& pdf) {
    PdfDocument document;
    // Latin-1 maps every byte to one character and back, so compressed streams survive being
    // searched as text.
    const QString latin = QString::fromLatin1(pdf);
    // The lookahead keeps the page tree's "/Type /Pages" out of the count.
    static const QRegularExpression pagePattern(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    document.pageCount = static_cast<int>(latin.count(pagePattern));
    static const QRegularExpression mediaBox(QStringLiteral("/MediaBox\\s*\\[([^\\]]*)\\]"));
    // The first media box gives the size for the whole document: "[0 0 595 842]" becomes about
    // 209.9 by 297 mm.
    const QList<double> box = NumbersIn(mediaBox.match(latin).captured(1));
    if (box.size() == 4)
        document.pageSizeMm = QSizeF(box[2] - box[0], box[3] - box[1]) * MillimetresPerPoint;
    static const QRegularExpression streamPattern(QStringLiteral("stream\\r?\\n(.*?)endstream"),
                                                  QRegularExpression::DotMatchesEverythingOption);
    auto streams = streamPattern.globalMatch(latin);
    while (streams.hasNext()) {
        // Each stream starts from a fresh graphics state, while the paths of all of them gather in
        // one document.
        const QByteArray content = Inflate(streams.next().captured(1).toLatin1());
        if (!content.isEmpty()) ReplayContent(content, document);
    }
    return document;
}

PdfDocument ReadPdfFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return ReadPdf(file.readAll());
}

SvgPicture ReadSvg(const QByteArray& svg) {
    SvgPicture picture;
    QXmlStreamReader reader(svg);
    // The three stacks move together, one entry for each open group. The bottom entry is never
    // popped in well-formed XML, so last() has a value outside any group too.
    QList<QTransform> transforms{QTransform()};
    QList<double> widths{1.0};
    QList<QColor> colours{QColor(Qt::black)};
    double mmPerUnit = 0.0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isEndElement() && reader.name() == QLatin1String("g")) {
            transforms.removeLast();
            widths.removeLast();
            colours.removeLast();
        }
        if (!reader.isStartElement()) continue;
        const auto attributes = reader.attributes();
        if (reader.name() == QLatin1String("svg")) {
            // The number is taken as millimetres whatever unit follows it; a missing attribute
            // counts as 0.
            picture.sizeMm = QSizeF(NumbersIn(attributes.value("width").toString()).value(0),
                                    NumbersIn(attributes.value("height").toString()).value(0));
            const QList<double> box = NumbersIn(attributes.value("viewBox").toString());
            if (box.size() == 4) picture.viewBox = QRectF(box[0], box[1], box[2], box[3]);
            // The horizontal scale serves both axes: 120 mm over 1200 units gives 0.1 mm per unit.
            if (picture.viewBox.width() > 0) mmPerUnit = picture.sizeMm.width() / box[2];
        } else if (reader.name() == QLatin1String("g")) {
            QTransform transform = transforms.last();
            const QList<double> m = NumbersIn(attributes.value("transform").toString());
            if (m.size() == 6) transform = QTransform(m[0], m[1], m[2], m[3], m[4], m[5]);
            transforms.append(transform);
            // A group without its own pen width takes that of the group around it; the colour
            // below works the same way.
            widths.append(attributes.hasAttribute("stroke-width")
                              ? attributes.value("stroke-width").toDouble()
                              : widths.last());
            colours.append(attributes.hasAttribute("stroke")
                               ? QColor(attributes.value("stroke").toString())
                               : colours.last());
        } else if (reader.name() == QLatin1String("polyline") ||
                   reader.name() == QLatin1String("path")) {
            const bool polyline = reader.name() == QLatin1String("polyline");
            const QList<double> xy =
                NumbersIn(attributes.value(polyline ? "points" : "d").toString());
            PaintedPath path;
            // Numbers are taken in pairs as x and y, and an odd one left at the end is ignored.
            for (qsizetype i = 0; i + 1 < xy.size(); i += 2)
                path.points.append(transforms.last().map(QPointF(xy[i], xy[i + 1])) * mmPerUnit);
            // With a transform that does not scale, a width of 2 at 0.1 mm per unit gives 0.2 mm.
            path.widthMm =
                widths.last() * std::sqrt(std::abs(transforms.last().determinant())) * mmPerUnit;
            path.colour = colours.last();
            (polyline ? picture.polylines : picture.paths).append(path);
        }
    }
    return picture;
}
