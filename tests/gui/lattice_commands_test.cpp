// Options > Lattice...: the lengths of the drawing's lattice in millimetres, the
// standard lattice's at one press, and the lattice a group choice starts from.
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <vector>

#include "core/text_ids.h"
#include "gui/app/window_status.h"
#include "gui/localisation/language_module.h"
#include "gui/localisation/lattice_dialog.h"
#include "support/drawing_builder.h"
#include "support/gui_app_fixture.h"

namespace {

class LatticeCommands : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        PlatformSeams answering = CurrentSeams();
        answering.askLattice = [this](const LatticeRequest& request, LatticeChoice& choice) {
            requests.push_back(request);
            if (answer.empty()) return false;  // Cancel
            for (size_t i = 0; i < answer.size(); ++i)
                choice.millimetres[i] = answer[i];
            return true;
        };
        answers.emplace(std::move(answering));
        window = NewMainWindow();
    }

    void TearDown() override {
        answers.reset();
        AppTest::TearDown();
    }

    MainWindow* window = nullptr;
    std::vector<double> answer;  // empty: the dialog is cancelled
    std::vector<LatticeRequest> requests;

  private:
    std::optional<ScopedSeams<PlatformSeams>> answers;
};

// Each type asks for its own lengths; what is typed becomes the lattice, the nearest one
// the pattern allows, and the drawing counts as changed.
TEST_F(LatticeCommands, TheDialogAsksForTheTypesLengthsAndSetsTheLattice) {
    const struct {
        int32_t group;
        int name;
        std::vector<int> labels;
        std::vector<double> typed;
        Basis expected;
    } cases[] = {
        {WallpaperP6m, ObliqueLatticeName + 4, {LatticeSideLabel}, {33.33}, {334, 0, 0, 334}},
        {WallpaperPmg,
         ObliqueLatticeName + 1,
         {LatticeWidthLabel, LatticeHeightLabel},
         {80, 35.5},
         {800, 0, 0, 355}},
        {WallpaperCmm,
         ObliqueLatticeName + 2,
         {LatticeAcrossDiagonalLabel, LatticeUpDiagonalLabel},
         {61.1, 40},
         {612, 0, 0, 400}},
        {WallpaperP2,
         ObliqueLatticeName,
         {LatticeFirstLengthLabel, LatticeSecondAcrossLabel, LatticeSecondUpLabel},
         {60, 15, 45},
         {600, 0, 150, 450}},
        {FriezeP11g, ObliqueLatticeName + 5, {LatticePeriodLabel}, {120}, {1200, 0, 0, 1200}},
        {RosetteD4, ObliqueLatticeName + 6, {LatticeMotifRadiusLabel}, {25}, {250, 0, 0, 250}},
    };
    for (const auto& c : cases) {
        Document& document = window->document();
        window->runCommand(static_cast<CommandId>(CmdGroupBase + c.group));
        requests.clear();
        answer = c.typed;
        const uint64_t before = document.revision;
        window->runCommand(CmdLattice);
        ASSERT_EQ(requests.size(), 1u);
        const LatticeRequest& request = requests.front();
        EXPECT_EQ(request.nameId, c.name) << c.group;
        ASSERT_EQ(request.count, static_cast<int>(c.labels.size())) << c.group;
        for (int i = 0; i < request.count; ++i) {
            EXPECT_EQ(request.lengths[i].labelId, c.labels[i]) << c.group;
            EXPECT_LE(request.lengths[i].least, c.typed[i]);
            EXPECT_GE(request.lengths[i].most, c.typed[i]);
        }
        EXPECT_DOUBLE_EQ(request.lengths[0].millimetres, 50.0) << c.group;  // standard: 50 mm
        EXPECT_EQ(BasisOf(document), c.expected) << c.group;
        EXPECT_GT(document.revision, before) << c.group;
    }
}

// A length the pattern does not allow is brought to the nearest one, and the status bar
// says so; one it allows is taken without a word.
TEST_F(LatticeCommands, TheStatusBarSaysWhenALengthWasBroughtToTheNearest) {
    const QString note = LanguageString(LatticeNearestNote, LatticeNoteCapacity);
    answer = {61.2};  // hexagonal lattices have even lengths
    window->runCommand(CmdLattice);
    EXPECT_NE(StatusLineOf(*window), note);
    answer = {61.3};
    window->runCommand(CmdLattice);
    EXPECT_EQ(BasisOf(window->document()), (Basis{614, 0, 0, 614}));
    EXPECT_EQ(StatusLineOf(*window), note);
}

TEST_F(LatticeCommands, CancelOrTheSameLengthsChangeNothing) {
    Document& document = window->document();
    const uint64_t before = document.revision;
    window->runCommand(CmdLattice);  // cancelled
    answer = {50.0};
    window->runCommand(CmdLattice);  // what it is already
    EXPECT_EQ(requests.size(), 2u);
    EXPECT_EQ(BasisOf(document), StandardBasis);
    EXPECT_EQ(document.revision, before);
}

TEST_F(LatticeCommands, AGroupChoiceStartsFromTheStandardLattice) {
    Document& document = window->document();
    answer = {72.0};
    window->runCommand(CmdLattice);
    ASSERT_EQ(BasisOf(document), (Basis{720, 0, 0, 720}));
    Press(*window, static_cast<CommandId>(CmdGroupBase + WallpaperP6m));  // chosen again
    EXPECT_EQ(BasisOf(document), StandardBasis);
    EXPECT_DOUBLE_EQ(document.inverseBasis[0], 0.002);
}

// Edit > Undo takes a lattice change back and Redo brings it again; a group choice after
// it starts from the standard lattice, and Undo then brings the strokes back in it.
TEST_F(LatticeCommands, UndoAndRedoTakeTheChangeBackAndBringItAgain) {
    Document& document = window->document();
    DrawStroke(document, {{0.1, 0.1}, {0.3, 0.2}});
    answer = {64.0};
    window->runCommand(CmdLattice);
    ASSERT_EQ(BasisOf(document), (Basis{640, 0, 0, 640}));
    window->runCommand(CmdUndo);
    EXPECT_EQ(BasisOf(document), StandardBasis);
    EXPECT_EQ(CountStrokes(document), 2) << "the lattice went first, the stroke stays";
    window->runCommand(CmdRedo);
    EXPECT_EQ(BasisOf(document), (Basis{640, 0, 0, 640}));

    Press(*window, static_cast<CommandId>(CmdGroupBase + WallpaperP4));
    EXPECT_EQ(BasisOf(document), StandardBasis);
    window->runCommand(CmdUndo);
    EXPECT_EQ(CountStrokes(document), 2);
    EXPECT_EQ(BasisOf(document), StandardBasis);
    window->runCommand(CmdUndo);  // the end of the stroke, not the old group's lattice
    EXPECT_EQ(BasisOf(document), StandardBasis);
    EXPECT_EQ(CountStrokes(document), 1);
}

// The real dialog: its fields start at the lattice's lengths, the standard button puts
// the standard lattice's in them, and OK takes what they hold.
TEST_F(LatticeCommands, TheStandardButtonFillsInTheStandardLengths) {
    LatticeRequest request{};
    request.owner = window;
    request.nameId = ObliqueLatticeName + 1;
    request.count = 2;
    request.lengths[0] = {LatticeWidthLabel, 80.0, 50.0, 0.0, 1000.0};
    request.lengths[1] = {LatticeHeightLabel, 35.5, 50.0, 0.0, 1000.0};
    LatticeChoice choice{};
    bool accepted = false;
    PlatformSeams real = CurrentSeams();
    real.askLattice = nullptr;
    const ScopedSeams<PlatformSeams> dialog(std::move(real));
    {
        const ModalAnswer press([](QWidget* modal) {
            const auto fields = modal->findChildren<QDoubleSpinBox*>();
            ASSERT_EQ(fields.size(), 2);
            EXPECT_DOUBLE_EQ(fields[0]->value(), 80.0);
            EXPECT_DOUBLE_EQ(fields[1]->value(), 35.5);
            const auto* box = modal->findChild<QDialogButtonBox*>();
            ASSERT_NE(box, nullptr);
            QPushButton* standard = nullptr;
            for (QAbstractButton* button : box->buttons()) {
                if (box->buttonRole(button) == QDialogButtonBox::ResetRole)
                    standard = qobject_cast<QPushButton*>(button);
            }
            ASSERT_NE(standard, nullptr);
            EXPECT_EQ(standard->text(),
                      LanguageString(LatticeStandardButton, MessageTitleCapacity));
            standard->click();
            EXPECT_DOUBLE_EQ(fields[1]->value(), 50.0);
            fields[0]->setValue(61.2);
            box->button(QDialogButtonBox::Ok)->click();
        });
        accepted = AskLattice(request, choice);
    }
    EXPECT_TRUE(accepted);
    EXPECT_DOUBLE_EQ(choice.millimetres[0], 61.2);
    EXPECT_DOUBLE_EQ(choice.millimetres[1], 50.0);
}

}  // namespace
