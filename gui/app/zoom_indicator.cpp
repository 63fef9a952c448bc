/*
 * Shows a drawing's zoom as a label in a main window's status bar. InstallZoomIndicator creates
 * the label under a fixed object name, and refreshing and reading find it again by that name, so
 * no pointer to it is kept. The view's change signal leads to RefreshZoomIndicator, which formats
 * the current zoom through ZoomText.
 */
#include "gui/app/zoom_indicator.h"

#include <QLabel>
#include <QMainWindow>
#include <cmath>

#include "core/text_ids.h"
#include "gui/app/drawing_widget.h"
#include "gui/app/window_status.h"
#include "gui/localisation/language_module.h"

namespace {

const char* const IndicatorName = "zoomIndicator";

QLabel* IndicatorOf(const QMainWindow& window) {
    return window.findChild<QLabel*>(QLatin1String(IndicatorName));
}

}  // namespace

QString ZoomText(double zoom) {
    const double percent = zoom * 100.0;
    // Whole percentages where the zoom has one (150%, 25%), a tenth otherwise (12.5%,
    // 33.3%).
    const bool whole = std::fabs(percent - std::round(percent)) < 0.05;
    // A zoom of 0.9996 gives 99.96, which is 0.04 from 100, and so reads 100 instead of 100.0.
    const QString number = QString::number(percent, 'f', whole ? 0 : 1);
    return LanguageString(ZoomIndicatorText, MessageTitleCapacity).arg(number);
}

void InstallZoomIndicator(QMainWindow& window, const DrawingWidget& drawing) {
    auto* indicator = new QLabel(&window);
    indicator->setObjectName(QLatin1String(IndicatorName));
    AddStatusIndicator(window, indicator);
    QObject::connect(&drawing, &DrawingWidget::viewChanged, indicator,
                     [&window, &drawing] { RefreshZoomIndicator(window, drawing); });
    // The signal reports later changes, so the first text is set here.
    RefreshZoomIndicator(window, drawing);
}

void RefreshZoomIndicator(QMainWindow& window, const DrawingWidget& drawing) {
    if (QLabel* indicator = IndicatorOf(window); indicator != nullptr) {
        indicator->setText(ZoomText(drawing.view().zoom));
    }
}

QString ZoomIndicatorOf(const QMainWindow& window) {
    const QLabel* indicator = IndicatorOf(window);
    return indicator != nullptr ? indicator->text() : QString();
}
