// The drawing as a picture on the clipboard: a vector picture and a bitmap of the
// drawing widget's size.
#pragma once

#include "document/document.h"

class QWidget;

// CopyPicture: puts the picture of `document` on the clipboard for `mainWindow`.
void CopyPicture(QWidget* mainWindow, Document& document);
