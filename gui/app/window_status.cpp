/*
 * Builds a main window's status bar and keeps its two texts in step with the drawing. The bar
 * holds the state: the free functions keep no pointer to it but find it again among the window's
 * children by object name. InstallWindowStatus therefore comes first; before it, refreshes, notes
 * and indicators do nothing and the readers return empty strings. A refresh turns the document
 * into string ids and loads a text only when needed.
 */
#include "gui/app/window_status.h"

#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

#include "core/text_ids.h"
#include "gui/app/group_names.h"
#include "gui/localisation/language_module.h"

namespace {

const char* const StatusBarName = "windowStatus";

// The status bar with its two fields and the string ids they show now.
class WindowStatusBar final : public QStatusBar {
  public:
    explicit WindowStatusBar(QWidget* parent) : QStatusBar(parent) {
        setObjectName(QLatin1String(StatusBarName));
        // A long hint is cut at the window's edge instead of widening the window; the
        // tooltip shows it whole.
        penHint->setObjectName(QStringLiteral("penHint"));
        penHint->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        addWidget(penHint, 1);
        groupName->setObjectName(QStringLiteral("groupName"));
        // An explicit minimum replaces the label's own minimum size hint, so a long group name is
        // squeezed instead of widening the window; 0 would count as unset.
        groupName->setMinimumWidth(1);
        addPermanentWidget(groupName);
    }

    void Show(const Document& document, bool textsChanged) {
        const int hintId = PenHintStringId(PenHintOf(document));
        // A language switch leaves the id equal while its text differs, so the flag must override
        // the comparison. A stroke growing from two points to three keeps its id, and the label is
        // left alone.
        if (textsChanged || hintId != shownHintId) {
            shownHintId = hintId;
            const QString hint = LanguageString(hintId, StatusTextCapacity);
            penHint->setText(hint);
            penHint->setToolTip(hint);
        }
        const int groupId = GroupNameStringId(document.groupIndex);
        if (textsChanged || groupId != shownGroupId) {
            shownGroupId = groupId;
            groupName->setText(LanguageString(groupId, TooltipTextCapacity));
        }
    }

    QString Line() const {
        const QString note = currentMessage();
        return note.isEmpty() ? penHint->text() : note;
    }
    QString Group() const { return groupName->text(); }

  private:
    QLabel* penHint = new QLabel(this);
    QLabel* groupName = new QLabel(this);
    int shownHintId = -1;
    int shownGroupId = -1;
};

// The class has no Q_OBJECT, so findChild looks for a plain QStatusBar and the dynamic_cast
// settles the type; null when the window has no such bar.
WindowStatusBar* StatusBarOf(const QMainWindow& window) {
    return dynamic_cast<WindowStatusBar*>(
        window.findChild<QStatusBar*>(QLatin1String(StatusBarName), Qt::FindDirectChildrenOnly));
}

}  // namespace

PenHint PenHintOf(const Document& document) {
    const Stroke* last = LastStroke(document);
    // Both pointers meet on a stroke's single point, and a second point parts them. No stroke at
    // all counts as not started.
    const bool started = last != nullptr && last->points != last->lastPoint;
    if (document.drawingMode == DrawingMode::Freehand) {
        return started ? PenHint::FreehandContinue : PenHint::FreehandStart;
    }
    return started ? PenHint::ContinueStroke : PenHint::StartStroke;
}

int PenHintStringId(PenHint hint) {
    switch (hint) {
        case PenHint::StartStroke:
            return PenHintStartText;
        case PenHint::ContinueStroke:
            return PenHintContinueText;
        case PenHint::FreehandStart:
            return FreehandHintStartText;
        case PenHint::FreehandContinue:
            return FreehandHintContinueText;
    }
    return PenHintStartText;
}

void InstallWindowStatus(QMainWindow& window, const Document& document) {
    auto* bar = new WindowStatusBar(&window);
    window.setStatusBar(bar);
    bar->Show(document, true);
}

void RefreshWindowStatus(QMainWindow& window, const Document& document, bool textsChanged) {
    if (WindowStatusBar* bar = StatusBarOf(window)) bar->Show(document, textsChanged);
}

void ShowStatusNote(QMainWindow& window, const QString& note, int milliseconds) {
    if (WindowStatusBar* bar = StatusBarOf(window)) bar->showMessage(note, milliseconds);
}

void ShowStatusNote(const Document& document, const QString& note, int milliseconds) {
    // The owner itself must be the main window, since no parent is looked up; qobject_cast passes
    // a null owner on as null.
    auto* window = qobject_cast<QMainWindow*>(static_cast<QWidget*>(document.fileDialog.owner));
    if (window != nullptr) ShowStatusNote(*window, note, milliseconds);
}

QString StatusLineOf(const QMainWindow& window) {
    const WindowStatusBar* bar = StatusBarOf(window);
    return bar != nullptr ? bar->Line() : QString();
}

QString StatusGroupNameOf(const QMainWindow& window) {
    const WindowStatusBar* bar = StatusBarOf(window);
    return bar != nullptr ? bar->Group() : QString();
}

void AddStatusIndicator(QMainWindow& window, QWidget* indicator) {
    // Without the bar the indicator is not taken over and remains the caller's.
    if (WindowStatusBar* bar = StatusBarOf(window)) bar->addPermanentWidget(indicator);
}
