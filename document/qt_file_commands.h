// The file commands of a main window: open a drawing file, save it, save it under a new
// name. The window is the owner in the document's fileDialog.
#pragma once

#include "document/document.h"

// OpenDrawing: into this window when its drawing is fresh, else into a new window.
void OpenDrawing(Document& document);
// SaveDrawing: to fileName without asking; without a file name, as SaveDrawingAs.
void SaveDrawing(Document& document);
// SaveDrawingAs: asks for a file name (confirming an overwrite), then saves.
void SaveDrawingAs(Document& document);
