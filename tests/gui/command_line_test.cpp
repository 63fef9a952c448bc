// The command line of the real programs, run as child processes without any display (no
// DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM): what --help, --version, a usage error
// and an export print, where, in which language, and with which exit code.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <utility>

#include "core/document/drawing_codec.h"
#include "support/drawing_builder.h"

#include "support/gui_language_folder.h"
#include "support/gui_special_files.h"

namespace {

struct Finished {
    int exitCode = -1;
    QString out;
    QString error;
};

constexpr int ProgramWaitMilliseconds = 20000;

// How the child process starts, beyond its arguments and locale. By default it has no
// display of any kind: nothing it does on the command line may need one.
struct ChildSetUp {
    QStringList unset = {QStringLiteral("DISPLAY"), QStringLiteral("WAYLAND_DISPLAY"),
                         QStringLiteral("QT_QPA_PLATFORM")};  // variables it does not get
    std::function<void()> inChild = nullptr;                  // run in the child before the program
};

// Runs `program` next to the test with `arguments` in the locale `locale`.
Finished RunProgramFile(const QString& program, const QStringList& arguments, const QString& locale,
                        const ChildSetUp& setUp = {}) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& name : setUp.unset)
        environment.remove(name);
    if (setUp.inChild) process.setChildProcessModifier(setUp.inChild);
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
        EXPECT_TRUE(run.out.contains(OptionRow(
            QStringLiteral("    --export ") + Delivered(code, 1842), Delivered(code, 1841))));
        EXPECT_TRUE(run.out.contains(OptionRow(
            QStringLiteral("    --width ") + Delivered(code, 1847), Delivered(code, 1846))));
        // The default view the usage names is the one an export takes.
        EXPECT_TRUE(Delivered(code, 1844).contains(QStringLiteral("800x480")));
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
        // The export's own options.
        {{QStringLiteral("--export"), QStringLiteral("a.png")}, 1850, "--export"},
        {{QStringLiteral("--export=a.png"), QStringLiteral("b.vsk"), QStringLiteral("c.vsk")},
         1850,
         "--export"},
        {{QStringLiteral("--tile"), QStringLiteral("b.vsk")}, 1851, "--tile"},
        {{QStringLiteral("--export=a.png"), QStringLiteral("--size=0x5"), QStringLiteral("b.vsk")},
         1848,
         "--size"},
        {{QStringLiteral("--export=a.png"), QStringLiteral("--size=800"), QStringLiteral("b.vsk")},
         1848,
         "--size"},
        {{QStringLiteral("--export=a.png"), QStringLiteral("--width=wide"),
          QStringLiteral("b.vsk")},
         1849,
         "--width"},
        {{QStringLiteral("--export=a.png"), QStringLiteral("--width=0"), QStringLiteral("b.vsk")},
         1849,
         "--width"},
        {{QStringLiteral("--export=a.png"), QStringLiteral("--size=100000x100000"),
          QStringLiteral("b.vsk")},
         1848,
         "--size"},
        {{QStringLiteral("--export=a.png"), QStringLiteral("--size"), QStringLiteral("garbage"),
          QStringLiteral("b.vsk")},
         1848,
         "--size"},
        // Without --export the export's options are refused whatever their values.
        {{QStringLiteral("--width"), QStringLiteral("0")}, 1851, "--width"},
        {{QStringLiteral("--width"), QStringLiteral("abc")}, 1851, "--width"},
        {{QStringLiteral("--size"), QStringLiteral("0x0")}, 1851, "--size"},
        {{QStringLiteral("--size"), QStringLiteral("100000x100000")}, 1851, "--size"},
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

namespace {

// A drawing file of the hexagonal group with a stroke, in `folder`.
QString WriteDrawing(const QTemporaryDir& folder) {
    DocumentPtr document = MakeDocument();
    DrawStroke(*document, {{0.05, 0.1}, {0.45, 0.3}, {0.2, -0.35}});
    const std::vector<uint8_t> bytes = EncodeDrawing(*document);
    const QString path = folder.filePath(QStringLiteral("pattern.vsk"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    return path;
}

QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

TEST(CommandLineExport, WritesEveryFormatWithoutADisplayAndEndsWithZero) {
    QTemporaryDir folder;
    const QString drawing = WriteDrawing(folder);
    struct Case {
        const char* program;
        QStringList options;
        const char* out;
        QSize pngSize;  // empty: a vector file
        const char* begins;
    };
    const Case cases[] = {
        {"vesk", {QStringLiteral("--size=300x200")}, "view.png", QSize(300, 200), "\x89PNG"},
        {"vesk",
         {QStringLiteral("--size"), QStringLiteral("300X200"), QStringLiteral("--width"),
          QStringLiteral("600")},
         "big.png",
         QSize(600, 400),
         "\x89PNG"},
        {"vesk-ansi", {QStringLiteral("--size=300x200")}, "view.svg", QSize(), "<?xml"},
        {"vesk", {QStringLiteral("--size=300x200")}, "view.pdf", QSize(), "%PDF"},
        // 500 by 866 logical units: the period of 150 pixels makes two rows 260 high.
        {"vesk",
         {QStringLiteral("--tile"), QStringLiteral("--width=150")},
         "tile.png",
         QSize(150, 260),
         "\x89PNG"},
        {"vesk-ansi", {QStringLiteral("--tile")}, "tile.svg", QSize(), "<?xml"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.out);
        const QString out = folder.filePath(QLatin1String(c.out));
        const Finished run = RunProgramFile(
            QLatin1String(c.program),
            QStringList{QStringLiteral("--export"), out} + c.options + QStringList{drawing},
            QStringLiteral("C"));
        EXPECT_EQ(run.exitCode, 0) << run.error.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
        const QByteArray bytes = Bytes(out);
        EXPECT_TRUE(bytes.startsWith(c.begins));
        if (!c.pngSize.isEmpty()) {
            EXPECT_EQ(QImage::fromData(bytes).size(), c.pngSize);
        }
    }
    // The default view is about a new window's drawing area, fixed, at 96 dpi.
    const QString out = folder.filePath(QStringLiteral("default.png"));
    EXPECT_EQ(RunProgramFile(QStringLiteral("vesk"), {QStringLiteral("--export"), out, drawing},
                             QStringLiteral("C"))
                  .exitCode,
              0);
    EXPECT_EQ(QImage(out).size(), QSize(800, 480));
}

// What the Open box would say, naming the drawing as it was written, on standard error,
// and exit code 1; nothing is written.
TEST(CommandLineExport, ADrawingThatCannotBeReadPrintsTheOpenBoxAndEndsWithOne) {
    QTemporaryDir folder;
    const QString foreign = folder.filePath(QStringLiteral("foreign.vsk"));
    QFile file(foreign);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("GIF89a, not a drawing");
    file.close();
    const QString out = folder.filePath(QStringLiteral("out.png"));
    struct Case {
        QString drawing;
        int box;
    };
    for (const auto& [code, locale] : {Languages[0], Languages[1]}) {
        for (const Case& c : {Case{foreign, 1542}, Case{folder.filePath("missing.vsk"), 1540}}) {
            SCOPED_TRACE(std::string(code) + " " + std::to_string(c.box));
            const Finished run =
                RunProgramFile(QStringLiteral("vesk"), {QStringLiteral("--export"), out, c.drawing},
                               QLatin1String(locale));
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_TRUE(run.error.contains(QStringLiteral("vesk: ") + Delivered(code, c.box) +
                                           QStringLiteral(": ") +
                                           Delivered(code, c.box + 1).arg(c.drawing)))
                << run.error.toStdString();
            EXPECT_FALSE(QFile::exists(out));
        }
    }
}

// A write that fails part-way (the child's file-size limit) or cannot start (no such
// folder) says so as the Export box does, ends with 1 and leaves the old file as it was.
TEST(CommandLineExport, AFailedWriteKeepsTheOldFileAndEndsWithOne) {
    QTemporaryDir folder;
    const QString drawing = WriteDrawing(folder);
    const QString out = folder.filePath(QStringLiteral("kept.png"));
    const QByteArray old(600, 'o');
    {
        QFile file(out);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    const ChildSetUp smallFiles = {ChildSetUp{}.unset, [] {
                                       std::signal(SIGXFSZ, SIG_IGN);
                                       rlimit limit{};
                                       getrlimit(RLIMIT_FSIZE, &limit);
                                       limit.rlim_cur = 1000;
                                       setrlimit(RLIMIT_FSIZE, &limit);
                                   }};
    for (const QString& target : {out, folder.filePath(QStringLiteral("nowhere/new.png"))}) {
        SCOPED_TRACE(target.toStdString());
        const Finished run =
            RunProgramFile(QStringLiteral("vesk"), {QStringLiteral("--export"), target, drawing},
                           QStringLiteral("de_DE.UTF-8"), smallFiles);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.error.contains(Delivered("de", 1824) + QStringLiteral(": ") +
                                       Delivered("de", 1825).arg(target)))
            << run.error.toStdString();
    }
    EXPECT_EQ(Bytes(out), old);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files),
              (QStringList{QStringLiteral("kept.png"), QStringLiteral("pattern.vsk")}));
}

// An export through a link writes the file it names and leaves the link; onto a pipe or
// a device it is refused, naming the file, with exit code 1, and nothing is replaced.
TEST(CommandLineExport, WritesWhereALinkPointsAndNeverOverWhatIsNoFile) {
    QTemporaryDir folder;
    const QString drawing = WriteDrawing(folder);
    const QString real = folder.filePath(QStringLiteral("real.png"));
    const QString link = folder.filePath(QStringLiteral("link.png"));
    ASSERT_TRUE(QFile(real).open(QIODevice::WriteOnly));
    ASSERT_TRUE(QFile::link(QStringLiteral("real.png"), link));
    Finished run = RunProgramFile(QStringLiteral("vesk"),
                                  {QStringLiteral("--export"), link, drawing}, QStringLiteral("C"));
    EXPECT_EQ(run.exitCode, 0) << run.error.toStdString();
    EXPECT_TRUE(Bytes(real).startsWith("\x89PNG"));
    EXPECT_EQ(LinkTextAt(link), QStringLiteral("real.png"));

    QStringList notMade;
    for (const SpecialFile kind : {SpecialFile::Fifo, SpecialFile::Device}) {
        const QString out = folder.filePath(kind == SpecialFile::Fifo ? "fifo.png" : "device.png");
        if (!MakeSpecialFile(kind, out)) {
            notMade << out;
            continue;
        }
        // One program each: both refuse alike.
        const QString program = kind == SpecialFile::Fifo ? "vesk" : "vesk-ansi";
        SCOPED_TRACE(out.toStdString());
        const std::string kindBefore = KindAt(out);
        run = RunProgramFile(program, {QStringLiteral("--export"), out, drawing},
                             QStringLiteral("C"));
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.error.contains(program + QStringLiteral(": ") + Delivered("en", 2112) +
                                       QStringLiteral(": ") + Delivered("en", 2113).arg(out)))
            << run.error.toStdString();
        EXPECT_EQ(KindAt(out), kindBefore);
    }
    if (!notMade.isEmpty())
        GTEST_SKIP() << "cannot be made here: " << notMade.join(", ").toStdString();
}
