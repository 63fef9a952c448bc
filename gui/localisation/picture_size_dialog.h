// The small dialog that asks how wide an exported bitmap is to be, in pixels, and for the
// view whether its background is to stay transparent. Its texts come from the language
// file, and it is wide enough for its title.
#pragma once

#include <functional>

class QWidget;

struct PictureSizeRequest {
    QWidget* owner;
    int titleId;  // the dialog's title
    int labelId;  // the label of the width
    int minimum;  // pixels
    int maximum;
    int initial;
    std::function<int(int width)> heightOf;  // the height a width gives, shown as it changes
    bool offerTransparent;                   // show the transparent-background box
};

struct PictureSizeChoice {
    int width;
    bool transparent;
};

// AskPictureSize: the dialog, or the answer of the seams table's askPictureSize. True
// and the choice on OK; false when cancelled.
bool AskPictureSize(const PictureSizeRequest& request, PictureSizeChoice& choice);
