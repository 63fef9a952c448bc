// Qt's raster engine turns the curves of a path into lines at every fill, in the path's
// own units, to within a quarter of a device dot. A wide pen's outline filled at many
// translated copies is flattened anew at each; flattened once, the same way, it is the
// very polygon the engine would make, so it fills to the same pixels for less work.
#pragma once

#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>
#include <functional>
#include <optional>

// EngineCurveTolerance: the flatness the raster engine allows under `device` (a painter's
// device transform), in the path's units; none for a rotated, sheared or projective
// transform, whose curves are better left to the engine.
std::optional<double> EngineCurveTolerance(const QTransform& device);

// FlattenedOutline: `outline` (moves, lines and cubic curves) with every curve replaced
// by the lines the raster engine makes of it at `tolerance`: the same points in the same
// order, its fill rule kept. The engine's own shortcut for a curve wholly off the device
// (a straight line to its end) changes no pixel on the device, so it is not taken here.
QPainterPath FlattenedOutline(const QPainterPath& outline, double tolerance);

// ForEachFlatSubpath: each subpath of `outline` with its points mapped by `map` (at most a
// scale and a move, into device dots), its curves as the lines the raster engine makes of
// them there, handed to `subpath` as the points of a polygon (`scratch` holds them).
void ForEachFlatSubpath(const QPainterPath& outline, const QTransform& map, QPolygonF& scratch,
                        const std::function<void(const QPolygonF&)>& subpath);
