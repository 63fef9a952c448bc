// The command line of the real programs, run as child processes: what --help, --version
// and a usage error print, where, in which language, and with which exit code.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <utility>

#include "support/gui_language_folder.h"

namespace {

struct Finished {
    int exitCode = -1;
    QString out;
    QString error;
};

constexpr int ProgramWaitMilliseconds = 20000;

// Runs `program` next to the test with `arguments` in the locale `locale`.
Finished RunProgramFile(const QString& program, const QStringList& arguments,
                        const QString& locale) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), locale);
    environment.insert(QStringLiteral("LANG"), locale);
    environment.remove(QStringLiteral("LANGUAGE"));
    // A private runtime folder, so Qt has nothing to warn about on standard error.
    const QTemporaryDir runtime;
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    process.setProcessEnvironment(environment);
    process.start(QDir(QCoreApplication::applicationDirPath()).filePath(program), arguments);
    Finished finished;
    if (!process.waitForFinished(ProgramWaitMilliseconds)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << program.toStdString() << " did not end";
        return finished;
    }
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    finished.exitCode = process.exitCode();
    finished.out = QString::fromUtf8(process.readAllStandardOutput());
    finished.error = QString::fromUtf8(process.readAllStandardError());
    return finished;
}

// String `id` of the delivered language file `code`.
QString Delivered(const char* code, int id) {
    const QJsonObject file = TemporaryLanguageFolder::Delivered(QLatin1String(code));
    return file.value(QStringLiteral("strings")).toObject().value(QString::number(id)).toString();
}

QString UsageLine(const char* code) {
    return Delivered(code, 1792) + QStringLiteral(" vesk ") + Delivered(code, 1793) +
           QStringLiteral(" [") + Delivered(code, 1799) + QStringLiteral("...]\n");
}

// The user's language comes from the locale, as at every start.
struct LanguageCase {
    const char* code;
    const char* locale;
};
constexpr LanguageCase Languages[] = {
    {"en", "C"}, {"de", "de_DE.UTF-8"}, {"ar", "ar_EG.UTF-8"}, {"zh", "zh_CN.UTF-8"}};

QRegularExpression OptionRow(const QString& column, const QString& text) {
    return QRegularExpression(QStringLiteral("\n  ") + QRegularExpression::escape(column) +
                              QStringLiteral(" +") + QRegularExpression::escape(text) +
                              QStringLiteral("\n"));
}

}  // namespace

TEST(CommandLine, HelpPrintsTheUsageInTheUsersLanguageAndEnds) {
    for (const auto& [code, locale] : Languages) {
        SCOPED_TRACE(code);
        const Finished run = RunProgramFile(QStringLiteral("vesk"), {QStringLiteral("--help")},
                                            QLatin1String(locale));
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_TRUE(run.error.isEmpty()) << run.error.toStdString();
        EXPECT_TRUE(run.out.startsWith(UsageLine(code))) << run.out.toStdString();
        // Every option and the file argument with its text, on one line each.
        EXPECT_TRUE(
            run.out.contains(OptionRow(QStringLiteral("-h, --help"), Delivered(code, 1796))))
            << run.out.toStdString();
        EXPECT_TRUE(
            run.out.contains(OptionRow(QStringLiteral("-v, --version"), Delivered(code, 1797))));
        EXPECT_TRUE(run.out.contains(OptionRow(Delivered(code, 1799), Delivered(code, 1800))));
    }
}

TEST(CommandLine, VersionPrintsNameAndVersionInAnyLanguage) {
    for (const auto& [program, locale] :
         {std::pair{"vesk", "C"}, {"vesk", "de_DE.UTF-8"}, {"vesk-ansi", "C"}}) {
        const Finished run = RunProgramFile(QLatin1String(program), {QStringLiteral("--version")},
                                            QLatin1String(locale));
        EXPECT_EQ(run.exitCode, 0) << program;
        EXPECT_EQ(run.out, QLatin1String(program) + QStringLiteral(" 5.0\n"));
        EXPECT_TRUE(run.error.isEmpty()) << run.error.toStdString();
    }
}

// A wrong command line opens no window: one line naming the problem, then the usage,
// all on standard error, and EX_USAGE.
TEST(CommandLine, UsageErrorsNameTheOptionAndPrintTheUsageToStandardError) {
    struct Case {
        QStringList arguments;
        int textId;
        const char* named;
    };
    const Case cases[] = {
        {{QStringLiteral("--frobnicate")}, 1801, "--frobnicate"},
        {{QStringLiteral("drawing.vsk"), QStringLiteral("-x")}, 1801, "-x"},
        // Short options may be run together; one unknown letter spoils the lot.
        {{QStringLiteral("-hq")}, 1801, "-hq"},
        {{QStringLiteral("--help=please")}, 1803, "--help"},
    };
    for (const auto& [code, locale] : {Languages[0], Languages[1]}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString() + " " + code);
            const Finished run =
                RunProgramFile(QStringLiteral("vesk"), c.arguments, QLatin1String(locale));
            EXPECT_EQ(run.exitCode, 64);
            EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
            const QString line = QStringLiteral("vesk: ") +
                                 Delivered(code, c.textId).arg(QLatin1String(c.named)) +
                                 QLatin1Char('\n');
            EXPECT_TRUE(run.error.contains(line + UsageLine(code))) << run.error.toStdString();
        }
    }
}
