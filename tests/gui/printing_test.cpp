// Printing: one page at true scale from the centre of the printable area, the pattern
// filling it, the background question, and one page set-up for every window. The print
// dialog is answered by a seam that sends the page to a PDF file, which the tests measure.
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <cmath>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "core/symmetry/symmetry_group.h"
#include "gui/app/dispatcher.h"
#include "gui/app/drawing_widget.h"
#include "gui/localisation/language_file.h"
#include "gui/output/printing.h"
#include "gui/platform/platform_seams.h"
#include "support/drawing_builder.h"
#include "support/gui_app_fixture.h"
#include "support/gui_drawing_grab.h"
#include "support/gui_picture_reading.h"
#include "support/gui_wait.h"

namespace {

constexpr Colour Teal = MakeColour(0, 128, 128);

// The rosette group whose only copy is the stroke itself.
int32_t IdentityRosette() {
    for (int32_t g = FirstRosetteGroup; g <= LastGroup; ++g) {
        const SymmetryGroup& group = SymmetryGroupTable[g];
        if (group.rotationOrder == 1 && group.mirror == None && group.glide == None) return g;
    }
    return 0;
}

// The fill that covers the most of the page: the background.
const PaintedPath* LargestFill(const PdfDocument& pdf) {
    const PaintedPath* largest = nullptr;
    double largestArea = 0.0;
    for (const PaintedPath& fill : pdf.fills) {
        const QRectF bounds = fill.Bounds();
        if (bounds.width() * bounds.height() > largestArea) {
            largestArea = bounds.width() * bounds.height();
            largest = &fill;
        }
    }
    return largest;
}

constexpr double MillimetresPerPoint = 25.4 / 72.0;
constexpr double MillimetresPerUnit = 0.1;

// One page of `paper` (PDF pages come in whole points), the background covering all of
// it to within a logical unit: the pass covered the page, centred.
void ExpectWholePagePrinted(const PdfDocument& pdf, QPageSize paper,
                            QPageLayout::Orientation orientation) {
    ASSERT_EQ(pdf.pageCount, 1);
    QSizeF paperMm = QSizeF(paper.sizePoints()) * MillimetresPerPoint;
    if (orientation == QPageLayout::Landscape) paperMm.transpose();
    EXPECT_NEAR(pdf.pageSizeMm.width(), paperMm.width(), 1e-6);
    EXPECT_NEAR(pdf.pageSizeMm.height(), paperMm.height(), 1e-6);
    const PaintedPath* background = LargestFill(pdf);
    ASSERT_NE(background, nullptr);
    // What shows is what the page's clip lets through, not just what was painted.
    const QRectF area = background->VisibleBounds();
    EXPECT_NEAR(area.left(), 0.0, MillimetresPerUnit);
    EXPECT_NEAR(area.top(), 0.0, MillimetresPerUnit);
    EXPECT_NEAR(area.right(), paperMm.width(), MillimetresPerUnit);
    EXPECT_NEAR(area.bottom(), paperMm.height(), MillimetresPerUnit);
}

class PrintingTest : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        pdfPath = folder.filePath(QStringLiteral("page.pdf"));
        PlatformSeams answering = CurrentSeams();
        answering.runLanguageDialog = [this](int dialogId) {
            askedDialogs.push_back(dialogId);
            return backgroundAnswer;
        };
        answering.askPrinter = [this](QWidget* owner, QPrinter& printer) {
            ++printDialogs;
            printDialogOwner = owner;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdfPath);
            return printDialogAccepts;
        };
        printSeams.emplace(std::move(answering));
        // Every test starts from the same paper, whatever an earlier one chose.
        ProcessPrinter().setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    }

    void TearDown() override {
        printSeams.reset();
        AppTest::TearDown();
    }

    QTemporaryDir folder;
    QString pdfPath;
    std::vector<int> askedDialogs;
    int backgroundAnswer = PrintWithBackground;
    int printDialogs = 0;
    QWidget* printDialogOwner = nullptr;
    bool printDialogAccepts = true;
    std::optional<ScopedSeams<PlatformSeams>> printSeams;
};

}  // namespace

TEST_F(PrintingTest, OneDrawingUnitMeasuresFiftyMillimetresFromTheCentreOfThePage) {
    MainWindow* window = NewMainWindow();
    Document& document = window->document();
    document.groupIndex = IdentityRosette();
    ASSERT_NE(document.groupIndex, 0);
    SetCurveKind(document, CurveKind::Polyline);
    DrawStroke(document, {{0.0, 0.0}, {1.0, 0.0}});

    DispatchCommand(CmdPrint, *window, document);

    EXPECT_EQ(printDialogOwner, window);
    const PdfDocument pdf = ReadPdfFile(pdfPath);
    ExpectWholePagePrinted(pdf, QPageSize(QPageSize::A4), QPageLayout::Portrait);
    ASSERT_EQ(pdf.strokes.size(), 1);
    const QList<QPointF>& line = pdf.strokes[0].points;
    ASSERT_EQ(line.size(), 2);
    // The drawing's origin is the centre of the page, within a printer dot (1/1200 in).
    EXPECT_NEAR(line[0].x(), pdf.pageSizeMm.width() / 2, 0.03);
    EXPECT_NEAR(line[0].y(), pdf.pageSizeMm.height() / 2, 0.03);
    EXPECT_NEAR(line[1].x() - line[0].x(), 50.0, 0.001);
    EXPECT_NEAR(line[1].y() - line[0].y(), 0.0, 0.001);
    // The queue and the PDF's title name the picture.
    QFile file(pdfPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QStringEncoder bigEndian(QStringEncoder::Utf16BE, QStringEncoder::Flag::WriteBom);
    const QByteArray title = bigEndian(QStringLiteral("Vesk Picture"));
    EXPECT_TRUE(file.readAll().contains(title));
}

TEST_F(PrintingTest, OnlyABackgroundThatIsNotWhiteAsksAndTheAnswerDecidesWhatPrints) {
    struct Case {
        Colour background;
        int answer;  // of the background question
        bool dialogAccepts;
        bool asks;
        bool prints;
        Colour printedBackground;
    };
    const Case cases[] = {
        {White, 0, true, false, true, White},
        {White, 0, false, false, false, White},  // the print dialog cancelled
        {Teal, PrintWithBackground, true, true, true, Teal},
        {Teal, PrintOnWhite, true, true, true, White},
        {Teal, PrintCancel, true, true, false, Teal},
        {Teal, 0, true, true, true, Teal},  // the question could not be shown
        {MakeColour(255, 255, 254), PrintOnWhite, true, true, true, White},
    };
    MainWindow* window = NewMainWindow();
    Document& document = window->document();
    DrawStroke(document, {{0.0, 0.0}, {0.4, 0.3}});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "background " << c.background << " answer " << c.answer
                                        << " dialog " << c.dialogAccepts);
        QFile::remove(pdfPath);
        askedDialogs.clear();
        printDialogs = 0;
        backgroundAnswer = c.answer;
        printDialogAccepts = c.dialogAccepts;
        document.backgroundColour = c.background;
        const QImage shown = GrabAtRest(*window->drawingWidget(), document);

        DispatchCommand(CmdPrint, *window, document);

        // Printing on white never reaches the window.
        EXPECT_TRUE(GrabAtRest(*window->drawingWidget(), document) == shown);

        EXPECT_EQ(askedDialogs, c.asks ? std::vector<int>{1} : std::vector<int>{});
        EXPECT_EQ(printDialogs, c.answer == PrintCancel ? 0 : 1);
        EXPECT_EQ(QFile::exists(pdfPath), c.prints);
        EXPECT_EQ(document.backgroundColour, c.background);
        if (!c.prints) continue;
        const PdfDocument pdf = ReadPdfFile(pdfPath);
        EXPECT_EQ(pdf.pageCount, 1);
        const PaintedPath* fill = LargestFill(pdf);
        ASSERT_NE(fill, nullptr);
        EXPECT_EQ(fill->colour.rgb(), qRgb(RedOf(c.printedBackground), GreenOf(c.printedBackground),
                                           BlueOf(c.printedBackground)));
        EXPECT_FALSE(pdf.strokes.isEmpty());
    }
}

TEST_F(PrintingTest, PageSetUpInOneWindowServesThePrintOfAnother) {
    MainWindow* first = NewMainWindow();
    MainWindow* second = NewMainWindow();
    int setups = 0;
    PlatformSeams settingUp = CurrentSeams();
    settingUp.setUpPage = [&](QWidget* owner, QPrinter& printer) {
        ++setups;
        EXPECT_EQ(owner, first);
        // A user's margins are not kept: the print fills the printable area anyway.
        printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape,
                                          QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter));
    };
    const ScopedSeams scoped(std::move(settingUp));
    DispatchCommand(CmdPageSetup, *first, first->document());
    ASSERT_EQ(setups, 1);

    Document& document = second->document();
    DrawStroke(document, {{0.0, 0.0}, {1.0, 0.0}});
    DispatchCommand(CmdPrint, *second, document);

    const PdfDocument pdf = ReadPdfFile(pdfPath);
    ExpectWholePagePrinted(pdf, QPageSize(QPageSize::A5), QPageLayout::Landscape);
    // The copies of the pattern reach every edge of the page.
    QRectF reach;
    for (const PaintedPath& stroke : pdf.strokes)
        reach = reach.united(stroke.VisibleBounds());
    EXPECT_TRUE(reach.contains(QRectF(QPointF(0.0, 0.0), pdf.pageSizeMm)))
        << reach.left() << " " << reach.top() << " " << reach.right() << " " << reach.bottom();
}

// The printer is one for the whole process, and so is its PDF engine: every later job must
// print the whole page as the first one did, not a part clipped by what the last job left.
TEST_F(PrintingTest, EveryPrintOfTheProcessIsWhole) {
    MainWindow* window = NewMainWindow();
    Document& document = window->document();
    DrawStroke(document, {{0.0, 0.0}, {1.0, 0.0}});
    for (int print = 1; print <= 3; ++print) {
        SCOPED_TRACE(testing::Message() << "print " << print);
        QFile::remove(pdfPath);
        DispatchCommand(CmdPrint, *window, document);
        const PdfDocument pdf = ReadPdfFile(pdfPath);
        ExpectWholePagePrinted(pdf, QPageSize(QPageSize::A4), QPageLayout::Portrait);
        QRectF reach;
        for (const PaintedPath& stroke : pdf.strokes)
            reach = reach.united(stroke.VisibleBounds());
        // The copies of the pattern reach every edge of the page, to within a unit.
        const double unit = MillimetresPerUnit;
        EXPECT_TRUE(reach.adjusted(-unit, -unit, unit, unit)
                        .contains(QRectF(QPointF(0.0, 0.0), pdf.pageSizeMm)))
            << reach.left() << " " << reach.top() << " " << reach.right() << " " << reach.bottom();
    }
}

// A page keeps every pen at its true width, even on a printer so coarse that the
// thinnest pen is narrower than one of its dots.
TEST_F(PrintingTest, PenWidthsAreExactOnTheCoarsestPrinter) {
    constexpr int CoarseDotsPerInch = 72;  // a 0.2 mm pen is 0.57 dots
    PlatformSeams coarse = CurrentSeams();
    coarse.askPrinter = [this](QWidget*, QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfPath);
        printer.setResolution(CoarseDotsPerInch);
        return true;
    };
    const ScopedSeams scoped(std::move(coarse));
    MainWindow* window = NewMainWindow();
    Document& document = window->document();
    SetCurveKind(document, CurveKind::Polyline);
    for (int32_t widthIndex = 10; widthIndex <= 13; ++widthIndex) {
        SetWidth(document, widthIndex);
        DrawStroke(document, {{0.0, 0.1 * widthIndex}, {0.3, 0.1 * widthIndex + 0.2}});
    }

    DispatchCommand(CmdPrint, *window, document);

    const PdfDocument pdf = ReadPdfFile(pdfPath);
    std::set<long> widths;  // in thousandths of a millimetre
    for (const PaintedPath& stroke : pdf.strokes)
        widths.insert(std::lround(stroke.widthMm * 1000));
    EXPECT_EQ(widths, (std::set<long>{200, 400, 600, 800}));
    ProcessPrinter().setResolution(QPrinter(QPrinter::HighResolution).resolution());
}

// On a machine without a printer the real print dialog prints to a PDF file, and
// suggests one under the picture's name.
TEST_F(PrintingTest, ThePrintDialogPrintsToAPdfFileWhenThereIsNoPrinter) {
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "this machine has printers; the test would print on one";
    PlatformSeams real = CurrentSeams();
    real.askPrinter = nullptr;
    const ScopedSeams scoped(std::move(real));
    ProcessPrinter().setOutputFileName(QString());
    MainWindow* window = NewMainWindow();
    QString suggested;
    {
        const ModalAnswer answer([&](QWidget* modal) {
            auto* dialog = qobject_cast<QPrintDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            auto* fileName = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
            auto* buttons = dialog->findChild<QDialogButtonBox*>();
            ASSERT_NE(fileName, nullptr);
            ASSERT_NE(buttons, nullptr);
            suggested = fileName->text();
            fileName->setText(pdfPath);
            buttons->button(QDialogButtonBox::Ok)->click();
        });
        DispatchCommand(CmdPrint, *window, window->document());
    }

    EXPECT_EQ(suggested, QDir::home().filePath(QStringLiteral("Vesk Picture.pdf")));
    EXPECT_EQ(ReadPdfFile(pdfPath).pageCount, 1);
}

// The real page set-up dialog works on the process printer: OK keeps the choice for later
// prints, Cancel leaves the printer as it was.
TEST_F(PrintingTest, ThePageSetUpDialogKeepsAConfirmedChoiceOnly) {
    MainWindow* window = NewMainWindow();
    for (const QDialogButtonBox::StandardButton answer :
         {QDialogButtonBox::Cancel, QDialogButtonBox::Ok}) {
        SCOPED_TRACE(answer == QDialogButtonBox::Ok ? "OK" : "Cancel");
        ProcessPrinter().setPageOrientation(QPageLayout::Portrait);
        {
            const ModalAnswer answerDialog([answer](QWidget* modal) {
                auto* dialog = qobject_cast<QPageSetupDialog*>(modal);
                ASSERT_NE(dialog, nullptr);
                EXPECT_EQ(dialog->printer(), &ProcessPrinter());
                auto* landscape = dialog->findChild<QRadioButton*>(QStringLiteral("landscape"));
                auto* buttons = dialog->findChild<QDialogButtonBox*>();
                ASSERT_NE(landscape, nullptr);
                ASSERT_NE(buttons, nullptr);
                landscape->click();
                buttons->button(answer)->click();
            });
            DispatchCommand(CmdPageSetup, *window, window->document());
        }
        EXPECT_EQ(ProcessPrinter().pageLayout().orientation(),
                  answer == QDialogButtonBox::Ok ? QPageLayout::Landscape : QPageLayout::Portrait);
    }
}
