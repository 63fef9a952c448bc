// Memory for the large pictures the window keeps and repaints (the base, the frames that
// follow the pen, a rebuild's picture).
//
// A new picture's pages are each faulted in on first touch; for a full-window picture that
// is thousands of faults, and on some machines (virtual ones most of all) they cost more
// than the painting: about 20 ms for 1920x1080 here, against under 1 ms to fill it once the
// pages are in. Large pictures are therefore asked for in huge pages where the system has
// them, a few faults instead of thousands, and the memory of a freed one goes to the next
// picture of its size, or a little smaller, with its pages still in (a stroke ended, an
// Undo, a rebuild done: the window's pictures come and go in one size; a resize changes it
// a little).
#pragma once

#include <QImage>
#include <QSize>

// NewPicture: an image of `pixels` device pixels in `format`, its pixels not yet set, as
// QImage(pixels, format) gives; a large one in huge pages where the system offers them,
// or in the memory of a freed picture of the same size or a little larger.
// It behaves as any QImage: shared on copy, detached on write, freed with its last copy.
// Null when there is no memory for it.
QImage NewPicture(QSize pixels, QImage::Format format);
