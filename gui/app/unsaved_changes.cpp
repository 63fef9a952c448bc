#include "gui/app/unsaved_changes.h"

#include <QFileInfo>
#include <QWidget>

#include "core/text_ids.h"
#include "gui/localisation/language_module.h"
#include "gui/platform/message_box.h"
#include "gui/platform/qt_text.h"

namespace {

const QString ModifiedMark = QStringLiteral("[*]");

QString QuestionText(const Document& document) {
    if (document.fileName.empty())
        return LanguageString(UnsavedNewDrawingText, QuestionTextCapacity);
    const QString text = LanguageString(UnsavedFileText, QuestionTextCapacity);
    const QString name = QFileInfo(ToQString(document.fileName)).fileName();
    // A language file without the place for the name still names the file.
    return text.contains(QLatin1String("%1")) ? text.arg(name)
                                              : text + QStringLiteral("\n\n") + name;
}

}  // namespace

bool HoldsWork(const Document& document) {
    if (!IsFreshDrawing(document)) return true;
    // A lattice step alone brings back no strokes; a clear's record holds them.
    for (const EditRecord* step = document.undoSteps; step != nullptr; step = step->next)
        if (step->step == EditStep::Cleared && step->strokes != nullptr) return true;
    return false;
}

UnsavedAnswer AskToSaveChanges(const Document& document) {
    switch (ShowQuestionBox(UnsavedChangesTitle, QuestionText(document), UnsavedSaveButton,
                            UnsavedDiscardButton, UnsavedCancelButton)) {
        case MessageBoxYes:
            return UnsavedAnswer::Save;
        case MessageBoxNo:
            return UnsavedAnswer::Discard;
        default:
            return UnsavedAnswer::Cancel;
    }
}

void SetDrawingTitle(QWidget& window, const QString& title) {
    // Qt reads "[*][*]" as a "[*]" written in the title.
    QString written = title;
    written.replace(ModifiedMark, ModifiedMark + ModifiedMark);
    window.setWindowTitle(written + ModifiedMark);
}
