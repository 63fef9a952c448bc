#include "document/qt_file_commands.h"

// The file commands land with their own change; until then they do nothing.
void OpenDrawing(Document&) {}
void SaveDrawing(Document&) {}
void SaveDrawingAs(Document&) {}
