// Drawing files dropped on a main window: local files whose names end in .vsk, in any
// case. Anything else is refused as a whole, so the cursor shows at once that the drop
// would do nothing.
#pragma once

#include <QStringList>

class QMimeData;

// DroppedDrawingFiles: the local paths of the files `data` carries when it carries only
// drawing files; empty for anything else.
QStringList DroppedDrawingFiles(const QMimeData* data);
// Opening them is OpenDroppedFiles' (file_commands.h).
