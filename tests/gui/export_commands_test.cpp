// File > Export... and File > Export Repeat Tile... in a real window: the save dialog
// offers the picture types, a PNG asks its size, and what fails says why in a box.
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QSpinBox>
#include <QTemporaryDir>
#include <optional>
#include <vector>

#include "gui/app/dispatcher.h"
#include "gui/app/export_commands.h"
#include "gui/app/window_status.h"
#include "gui/localisation/picture_size_dialog.h"
#include "gui/platform/file_dialog.h"
#include "support/drawing_builder.h"
#include "support/gui_app_fixture.h"

namespace {

class ExportCommands : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        PlatformSeams answering = CurrentSeams();
        answering.askFileName = [this](const FileDialogRequest& request, QString& chosen) {
            fileRequests.push_back(request);
            chosen = fileAnswer;
            return !chosen.isEmpty();  // an empty answer stands for Cancel
        };
        // An unset sizeAnswer stands for Cancel, and the choice is then left untouched. The
        // request is recorded first, so a cancelled dialog still counts as asked.
        answering.askPictureSize = [this](const PictureSizeRequest& request,
                                          PictureSizeChoice& choice) {
            sizeRequests.push_back(request);
            if (!sizeAnswer) return false;
            choice = *sizeAnswer;
            return true;
        };
        answers.emplace(std::move(answering));
        window = NewMainWindow();
        // The size limits and heights expected below follow from this 300 by 200 drawing.
        ASSERT_TRUE(GiveDrawingSize(*window, QSize(300, 200)));
        DrawStroke(window->document(), {{0.05, 0.1}, {0.45, 0.3}, {0.2, -0.35}});
    }

    void TearDown() override {
        answers.reset();
        AppTest::TearDown();
    }

    QString Path(const char* name) const { return folder.filePath(QLatin1String(name)); }

    // Each test has its own fixture object and so its own empty folder, which lets a test compare
    // the folder's whole listing.
    QTemporaryDir folder;
    MainWindow* window = nullptr;
    QString fileAnswer;
    std::optional<PictureSizeChoice> sizeAnswer;
    std::vector<FileDialogRequest> fileRequests;
    std::vector<PictureSizeRequest> sizeRequests;

  private:
    // Optional, so that the replacement can begin partway through SetUp and end at a chosen point
    // in TearDown, not with the fixture's lifetime.
    std::optional<ScopedSeams<PlatformSeams>> answers;
};

TEST_F(ExportCommands, APngOfTheViewTakesTheWidthAskedAndMayBeClearOnWhite) {
    fileAnswer = Path("view.png");
    sizeAnswer = PictureSizeChoice{600, true};
    window->runCommand(CmdExport);

    ASSERT_EQ(fileRequests.size(), 1u);
    EXPECT_TRUE(fileRequests[0].save);
    EXPECT_EQ(fileRequests[0].flags & FileDialogOverwritePrompt, FileDialogOverwritePrompt);
    EXPECT_EQ(fileRequests[0].nameFilters,
              (QStringList{"PNG image (*.png)", "SVG picture (*.svg)", "PDF document (*.pdf)"}));
    ASSERT_EQ(sizeRequests.size(), 1u);
    // This refers into the vector, so it must not be read once another export has appended a
    // request.
    const PictureSizeRequest& asked = sizeRequests[0];
    // The width may run from the drawing's own 300 to eight times that, 2400. The height keeps the
    // drawing's shape: 600 * 200 / 300 = 400.
    EXPECT_EQ(asked.minimum, 300);
    EXPECT_EQ(asked.maximum, 2400);
    EXPECT_EQ(asked.initial, 300);
    EXPECT_EQ(asked.heightOf(600), 400);
    EXPECT_TRUE(asked.offerTransparent);
    const QImage image(Path("view.png"));
    EXPECT_EQ(image.size(), QSize(600, 400));
    EXPECT_TRUE(image.hasAlphaChannel());
    EXPECT_TRUE(Boxes().isEmpty());

    // A coloured background is never offered clear.
    window->document().backgroundColour = MakeColour(1, 2, 3);
    window->runCommand(CmdExport);
    ASSERT_EQ(sizeRequests.size(), 2u);
    EXPECT_FALSE(sizeRequests[1].offerTransparent);
}

TEST_F(ExportCommands, VectorFilesAskNoSizeAndCancelOrAnUnknownTypeWriteNothing) {
    for (const char* name : {"view.svg", "view.pdf"}) {
        fileAnswer = Path(name);
        window->runCommand(CmdExport);
        EXPECT_TRUE(QFile::exists(fileAnswer)) << name;
    }
    EXPECT_TRUE(sizeRequests.empty());

    fileAnswer = Path("cancelled.png");  // the size dialog is cancelled
    window->runCommand(CmdExport);
    fileAnswer.clear();  // the file dialog is cancelled
    window->runCommand(CmdExport);
    EXPECT_TRUE(Boxes().isEmpty());

    fileAnswer = Path("view.jpeg");
    window->runCommand(CmdExport);
    EXPECT_EQ(Boxes(), QStringList{LanguageString(UnknownPictureTypeError, 64)});
    // The listing comes sorted by name, hence PDF before SVG. It also shows that neither the
    // cancelled PNG nor the JPEG left a file behind.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), (QStringList{"view.pdf", "view.svg"}));
}

// Each save dialog is titled as its command; a picture written is told in the status
// bar, and one that cannot be written names its file.
TEST_F(ExportCommands, TheDialogsAreTitledAsTheirCommandsAndTheOutcomeNamesTheFile) {
    fileAnswer = Path("view.svg");
    window->runCommand(CmdExport);
    fileAnswer = Path("tile.svg");
    window->runCommand(CmdExportTile);
    ASSERT_EQ(fileRequests.size(), 2u);
    EXPECT_EQ(fileRequests[0].title, LanguageString(ExportDialogTitle, 64));
    EXPECT_EQ(fileRequests[1].title, LanguageString(ExportTileDialogTitle, 64));
    // The status line tells of the latest export only, and by its bare file name; the error boxes
    // below give the full path.
    EXPECT_EQ(StatusLineOf(*window),
              LanguageString(ExportedNote, StatusTextCapacity).arg(QStringLiteral("tile.svg")));

    // The first name lies in a folder that does not exist, so writing fails; the second has an
    // ending the export does not know.
    for (const char* name : {"nowhere/view.svg", "view.gif"}) {
        fileAnswer = Path(name);
        window->runCommand(CmdExport);
    }
    // Boxes is compared with the string at the error's id and BoxTexts with the one after it,
    // where the path is filled in.
    EXPECT_EQ(BoxTexts(),
              (QStringList{
                  LanguageString(ExportWriteError + 1, 256).arg(Path("nowhere/view.svg")),
                  LanguageString(UnknownPictureTypeError + 1, 256).arg(Path("view.gif")),
              }));

    // The system's own dialog shows the title.
    PlatformSeams real = CurrentSeams();
    real.askFileName = nullptr;
    const ScopedSeams scoped(std::move(real));
    // The answer has to be ready before the command runs, because the modal dialog holds the
    // command until it is closed. Rejecting it ends the export without a file.
    const ModalAnswer answer([](QWidget* modal) {
        EXPECT_EQ(modal->windowTitle(), LanguageString(ExportTileDialogTitle, 64));
        qobject_cast<QDialog*>(modal)->reject();
    });
    window->runCommand(CmdExportTile);
}

TEST_F(ExportCommands, ARepeatTileAsksItsWidthAndKeepsThePeriodWholePixels) {
    fileAnswer = Path("tile.png");
    sizeAnswer = PictureSizeChoice{150, false};
    window->runCommand(CmdExportTile);
    ASSERT_EQ(sizeRequests.size(), 1u);
    const PictureSizeRequest& asked = sizeRequests[0];
    EXPECT_EQ(asked.minimum, MinimumTileWidth);
    EXPECT_EQ(asked.maximum, MaximumTileWidth);
    // The test finds the tile itself, because the initial width depends on the screen's resolution
    // and cannot be a fixed number.
    RepeatTile tile{};
    ASSERT_EQ(FindRepeatTile(window->document(), tile), RepeatTileResult::Made);
    EXPECT_EQ(asked.initial, TileWidthAt(tile, window->drawingWidget()->logicalDpiX()));
    // The height promised for a width of 150 must be the height of the file written, so 260 is
    // checked in both places.
    EXPECT_EQ(asked.heightOf(150), 260);
    EXPECT_EQ(QImage(Path("tile.png")).size(), QSize(150, 260));
    EXPECT_EQ(fileRequests.back().nameFilters,
              (QStringList{"PNG image (*.png)", "SVG picture (*.svg)"}));

    // A PDF page is a whole number of points and cannot hold the period exactly.
    fileAnswer = Path("tile.pdf");
    window->runCommand(CmdExportTile);
    EXPECT_EQ(Boxes(), QStringList{LanguageString(UnknownTileTypeError, 64)});
    EXPECT_FALSE(QFile::exists(fileAnswer));
}

TEST_F(ExportCommands, ATileOfTooManyRowsIsRefusedBeforeAnyDialog) {
    Document& document = window->document();
    document.groupIndex = WallpaperP1;
    // Each row is shifted 10 sideways, so the pattern lines up with itself again only after 170 /
    // 10 = 17 rows.
    document.basis[0] = 170;  // t2x = 10 of 170: seventeen rows
    document.basis[2] = 10;
    document.basis[3] = 400;
    window->runCommand(CmdExportTile);
    EXPECT_TRUE(fileRequests.empty());
    EXPECT_EQ(Boxes(), QStringList{LanguageString(NoRepeatTileError, 64)});
}

TEST_F(ExportCommands, AFileThatCannotBeWrittenSaysSo) {
    fileAnswer = Path("nowhere/view.svg");
    window->runCommand(CmdExport);
    EXPECT_EQ(Boxes(), QStringList{LanguageString(ExportWriteError, 64)});
    // The result for a picture that is too large is checked through its error id alone; no such
    // picture is made.
    EXPECT_EQ(ExportErrorId(ExportResult::TooLarge), ExportTooLargeError);
}

// The real size dialog: its texts from the language file, the height following the
// width, the clear background only when offered, and the answer as chosen.
TEST_F(AppTest, ThePictureSizeDialogAsksInTheUsersLanguage) {
    for (bool offer : {true, false}) {
        const PictureSizeRequest request{nullptr,
                                         PictureSizeTitle,
                                         PictureWidthLabel,
                                         300,
                                         2400,
                                         300,
                                         [](int width) { return width * 2; },
                                         offer};
        PictureSizeChoice choice{};
        bool accepted = false;
        {
            // The callback works on the open dialog while AskPictureSize waits, and its accept is
            // what lets that call return.
            ModalAnswer answer([&](QWidget* widget) {
                auto* dialog = qobject_cast<QDialog*>(widget);
                ASSERT_NE(dialog, nullptr);
                EXPECT_EQ(dialog->windowTitle(), LanguageString(PictureSizeTitle, 64));
                auto* width = dialog->findChild<QSpinBox*>();
                ASSERT_NE(width, nullptr);
                EXPECT_EQ(width->minimum(), 300);
                EXPECT_EQ(width->maximum(), 2400);
                width->setValue(700);
                const QString height = LanguageString(PictureHeightText, 64).arg(1400);
                bool shown = false;
                // The height label is searched for by its text after the width has changed, so a
                // label still showing the height for 300 would not match.
                for (const QLabel* label : dialog->findChildren<QLabel*>())
                    shown = shown || label->text() == height;
                EXPECT_TRUE(shown);
                auto* clear = dialog->findChild<QCheckBox*>();
                EXPECT_EQ(clear != nullptr, offer);
                // Ticked whenever it exists, so the transparent answer must equal the offer: true
                // with the box, false without it.
                if (clear != nullptr) clear->setChecked(true);
                dialog->accept();
            });
            accepted = AskPictureSize(request, choice);
        }
        EXPECT_TRUE(accepted);
        EXPECT_EQ(choice.width, 700);
        EXPECT_EQ(choice.transparent, offer);
    }
}

}  // namespace
