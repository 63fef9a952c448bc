#include "gui/platform/dialog_title.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QSpacerItem>
#include <QWidget>
#include <algorithm>

namespace {

// The window's icon, its three buttons and the padding around them, in lines of the
// title's text: about 110 pixels at the usual 10-point title font.
constexpr int DecorationLines = 6;

QFont TitleFont() {
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    return font;
}

}  // namespace

int TitleBarWidth(const QString& title) {
    const QFontMetrics metrics(TitleFont());
    return metrics.horizontalAdvance(title) + DecorationLines * metrics.height();
}

void KeepTitleWhole(QWidget& dialog) {
    const int width = TitleBarWidth(dialog.windowTitle());
    QLayout* layout = dialog.layout();
    if (layout == nullptr) {
        dialog.setMinimumWidth(std::max(dialog.minimumWidth(), width));
        return;
    }
    // A strut in the layout holds for every size constraint, a fixed size included.
    const QMargins margins = layout->contentsMargins();
    const int inner = std::max(0, width - margins.left() - margins.right());
    auto* strut = new QSpacerItem(inner, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        grid->addItem(strut, grid->rowCount(), 0, 1, std::max(1, grid->columnCount()));
    } else if (auto* box = qobject_cast<QBoxLayout*>(layout)) {
        box->addItem(strut);
    } else {
        delete strut;
        dialog.setMinimumWidth(std::max(dialog.minimumWidth(), width));
    }
}
