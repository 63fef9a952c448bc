// Drawing files dropped on a main window: local files whose names end in .vsk, in any
// case. Anything else is refused as a whole, so the cursor shows at once that the drop
// would do nothing.
#pragma once

#include <QStringList>

#include "core/document/document.h"

class QMimeData;

// DroppedDrawingFiles: the local paths of the files `data` carries when it carries only
// drawing files; empty for anything else.
QStringList DroppedDrawingFiles(const QMimeData* data);

// OpenDroppedFiles: opens `paths` by the rules of Open. The first goes into the window of
// `document` when its drawing is fresh, every other one into a new window; a file that
// fails shows its box and leaves no window behind.
void OpenDroppedFiles(Document& document, const QStringList& paths);
