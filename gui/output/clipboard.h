// The drawing as a picture on the clipboard: a vector picture (SVG) with a physical
// frame and a bitmap of the drawing widget's size, acknowledged by a brief flash.
#pragma once

#include "core/document/document.h"

class QWidget;
class ScenePicture;

// The MIME type of the vector picture.
extern const char* const PictureSvgMimeType;

// How long the drawing widget stays inverted after a copy, in milliseconds.
constexpr int CopyFlashMilliseconds = 100;

// CopyPicture: puts the picture of `document`, as its drawing widget `drawing` shows it
// now, on the clipboard, and flashes the widget inverted without blocking the event
// loop. A widget with no area copies nothing. The bitmap comes from the widget's kept
// picture `kept` when that is current, and from a whole pass otherwise.
void CopyPicture(QWidget* drawing, const Document& document, const ScenePicture* kept = nullptr);
