// The window while its lattice or its view changes faster than the exact picture can be
// painted: the last exact picture, its dots mapped by the affine map from the basis and
// view it was painted at to the ones wanted (picture_follow.h), and moved by the
// pattern's periods where it no longer covers the window. Exact but for pen widths,
// which the map stretches too, for the nearest pixels it takes, and for what lay beyond
// the window when it was painted (a rosette's far parts, seen after a pan). Once the kept
// picture is exact again for what is wanted, the frames are the kept picture's own.
//
// A frame is made on the shared rows of the window's own pixels where the painter allows
// it, at any device pixel ratio: its cost is a lookup per pixel, whatever the zoom.
#pragma once

#include <QImage>
#include <cstdint>

#include "core/document/document.h"
#include "core/symmetry/picture_follow.h"
#include "gui/output/scene_picture.h"

class QPainter;

// Whether frames are made from the kept exact picture.
enum class FollowState : int32_t {
    Idle,       // the window shows the kept picture's own frames
    Following,  // the window shows the last exact picture, mapped
};

class FollowingPicture {
  public:
    FollowState State() const { return state; }

    // Begin: a change of lattice or view is about to come. Keeps the exact picture of the
    // window (when the kept picture is at rest for `now`, painted as `sight` shows) to make
    // the frames of; while following, the one kept before stays unless this one is newer.
    // Without any picture to make frames of, the state stays Idle.
    void Begin(const ScenePicture& kept, const PictureTarget& now, const Document& document,
               const PictureSight& sight);

    // Paint: the frame for `wanted` over all of the window `now` describes, with the
    // background of `document` where no picture reaches.
    void Paint(QPainter& painter, const Document& document, const PictureSight& wanted,
               const PictureTarget& now);

    // End: the kept picture is exact for what is wanted; its frames take over.
    void End();

  private:
    FollowState state = FollowState::Idle;
    QImage picture;         // Following: the exact picture the frames are made from
    PictureSight drawn{};   // how it was painted
    uint64_t revision = 0;  // of the document it was painted for
    QImage frame;           // where a frame is made when the window's pixels cannot be had
};
