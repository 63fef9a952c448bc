// Entry of the GUI tests: one QApplication on the offscreen platform for every test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "gui/platform/paint_tuning.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Recovery copies and anything else of the user's data go to a folder of this run;
    // the children the tests start share it.
    QTemporaryDir dataHome;
    if (qEnvironmentVariableIsEmpty("VESK_TEST_DATA_HOME")) {
        qputenv("XDG_DATA_HOME", dataHome.path().toUtf8());
        qputenv("VESK_TEST_DATA_HOME", dataHome.path().toUtf8());
    }
    ::testing::InitGoogleTest(&argc, argv);
    // Which plan a paint carries out must not hang on how fast the machine is: no frame
    // runs past a budget here but where a test asks for one.
    PaintTuning tuning;
    tuning.windowBudgetMs = -1;
    const ScopedPaintTuning unbudgeted(tuning);
    QApplication application(argc, argv);
    Q_INIT_RESOURCE(resources);  // the GUI library is static: register its pictures
    return RUN_ALL_TESTS();
}
