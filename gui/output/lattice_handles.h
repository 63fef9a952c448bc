// The handles of the lattice, drawn over the window's picture while the guide is shown:
// small discs at the ends of the period vectors (a frieze's period, a rosette's rim),
// the one under the pointer or in the hand filled. They are the window's, never the
// drawing's: no print, copy or export shows them.
#pragma once

#include <QPointF>
#include <QRect>
#include <cstdint>

#include "core/document/device_mapping.h"
#include "core/symmetry/lattice_shape.h"

class QPainter;

// The disc's radius and how far from its centre a press still takes it, in the
// widget's pixels.
constexpr double HandleRadius = 5.0;
constexpr double HandleReach = 9.0;

// HandleDots: where the handles of `spots` lie in the widget with `mapping`.
void HandleDots(const HandleSpot* spots, int32_t count, const DeviceMapping& mapping,
                QPointF* dots);

// HandleAt: the handle whose disc `pointer` falls within HandleReach of, the nearest one
// when two do; -1 when none does.
int32_t HandleAt(const QPointF* dots, int32_t count, QPointF pointer);

// HandleArea: the logical pixels that PaintLatticeHandles may touch for the handle at `dot`.
QRect HandleArea(QPointF dot);

// PaintLatticeHandles: the discs, `lit` (or none, -1) filled.
void PaintLatticeHandles(QPainter& painter, const QPointF* dots, int32_t count, int32_t lit);
