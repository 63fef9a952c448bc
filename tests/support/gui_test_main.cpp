// Entry of the GUI tests: one QApplication on the offscreen platform for every test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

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
    QApplication application(argc, argv);
    Q_INIT_RESOURCE(resources);  // the GUI library is static: register its pictures
    return RUN_ALL_TESTS();
}
