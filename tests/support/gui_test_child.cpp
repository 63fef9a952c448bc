/*
 * Starts a child process, waits for it and judges the test by the text GoogleTest prints together
 * with the exit status. Both public functions only build a command line for Run, one starting this
 * program directly, the other through unshare and sh.
 */
#include "support/gui_test_child.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>

namespace {
// Far beyond one test, well inside a test's time limit.
constexpr int ChildWaitMilliseconds = 50000;

TestChild Run(const QString& program, const QStringList& arguments,
              const QProcessEnvironment& environment, const std::function<void()>& inChild) {
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    if (inChild) child.setChildProcessModifier(inChild);
    child.start(program, arguments);
    TestChild result;
    // This also fails when the program could not be started; the output then holds no test line
    // and `ran` stays false.
    if (!child.waitForFinished(ChildWaitMilliseconds)) {
        child.kill();
        child.waitForFinished();
    }
    result.output = child.readAll();
    result.ran = result.output.contains("[ RUN      ]");
    // The exit code alone is not enough: a skipped test also ends with 0, but is counted as "0
    // tests" passed.
    result.passed = result.ran && child.exitStatus() == QProcess::NormalExit &&
                    child.exitCode() == 0 && result.output.contains("[  PASSED  ] 1 test");
    return result;
}

QString FilterArgument(const QString& filter) {
    return QStringLiteral("--gtest_filter=") + filter;
}
}  // namespace

TestChild RunTestChild(const QString& filter, const QProcessEnvironment& environment,
                       const std::function<void()>& inChild) {
    return Run(QCoreApplication::applicationFilePath(), {FilterArgument(filter)}, environment,
               inChild);
}

TestChild RunTestChildInPrivateMount(const QString& filter, const QProcessEnvironment& environment,
                                     const QString& mountScript, const QString& folder) {
    // sh takes `folder` as "$0" and the rest as "$@", so exec replaces the shell with this program
    // and its filter, and the exit status is the test's own. A failing script stops at "&&",
    // before any test starts.
    return Run(QStringLiteral("unshare"),
               {QStringLiteral("--user"), QStringLiteral("--map-root-user"),
                QStringLiteral("--mount"), QStringLiteral("sh"), QStringLiteral("-c"),
                mountScript + QStringLiteral(" && exec \"$@\""), folder,
                QCoreApplication::applicationFilePath(), FilterArgument(filter)},
               environment, nullptr);
}
