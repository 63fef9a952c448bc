#include "render/clipboard.h"

// Copying lands with its own change; until then the command does nothing.
void CopyPicture(QWidget*, Document&) {}
