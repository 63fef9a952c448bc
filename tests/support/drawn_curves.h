// The lines and curves a pass drew on a recording surface, as points along them: the
// shape a stroke takes on paper, for tests that compare it with a path.
#pragma once

#include <vector>

#include "core/document/geometry.h"
#include "support/recording_surface.h"

// Points along each drawing call of `surface`, in logical units: a polyline's corners,
// and `stepsPerPiece` steps along each cubic piece of a Bezier chain.
inline std::vector<std::vector<PointPair>> DrawnCurves(const RecordingSurface& surface,
                                                       int stepsPerPiece = 16) {
    std::vector<std::vector<PointPair>> curves;
    for (const RecordedCall* call : surface.Draws()) {
        std::vector<PointPair> along;
        const auto at = [call](size_t i) {
            return PointPair{static_cast<double>(call->points[i].x),
                             static_cast<double>(call->points[i].y)};
        };
        if (call->kind == RecordedCall::Polyline) {
            for (size_t i = 0; i < call->points.size(); ++i)
                along.push_back(at(i));
        } else {
            for (size_t k = 0; k + 3 < call->points.size(); k += 3) {
                for (int step = k == 0 ? 0 : 1; step <= stepsPerPiece; ++step) {
                    const double t = static_cast<double>(step) / stepsPerPiece;
                    const double u = 1.0 - t;
                    const double w[4] = {u * u * u, 3 * u * u * t, 3 * u * t * t, t * t * t};
                    PointPair p{0.0, 0.0};
                    for (size_t j = 0; j < 4; ++j) {
                        p.x += w[j] * at(k + j).x;
                        p.y += w[j] * at(k + j).y;
                    }
                    along.push_back(p);
                }
            }
        }
        curves.push_back(std::move(along));
    }
    return curves;
}
