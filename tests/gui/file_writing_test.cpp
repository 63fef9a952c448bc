// Whole-file writes: where a path points, only to files, and never half done.
#include "gui/platform/file_writing.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <functional>
#include <string>

#include "support/gui_special_files.h"

namespace {

QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool Put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// What a folder holds, each name with its kind and, for a link, what it names.
QStringList Entries(const QString& folder) {
    QStringList contents;
    const QStringList names = QDir(folder).entryList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden, QDir::Name);
    for (const QString& name : names) {
        const QString path = folder + QLatin1Char('/') + name;
        contents << name + QLatin1Char(' ') + QLatin1String(KindAt(path)) + QLatin1Char(' ') +
                        LinkTextAt(path);
    }
    return contents;
}

std::string Contents(const QString& folder) {
    return Entries(folder).join(QStringLiteral("; ")).toStdString();
}

}  // namespace

// Written where the path points: a new name or an old file is replaced whole, a link
// (relative, in a chain, or naming a file still to come) stays a link and its target
// takes the bytes; nothing temporary is left beside them.
TEST(FileWriting, WritesTheFileAPathNamesAndLeavesLinksLinks) {
    const QByteArray written = "new picture";
    struct Case {
        const char* name;
        std::function<bool(const QString& folder)> make;  // makes "out" and what it names
        const char* target;                               // where the bytes land
    };
    const Case cases[] = {
        {"a new name", [](const QString&) { return true; }, "out"},
        {"an old file", [](const QString& f) { return Put(f + "/out", "old"); }, "out"},
        {"a link to a file",
         [](const QString& f) {
             return Put(f + "/real", "old") && QFile::link("real", f + "/out");
         },
         "real"},
        {"a chain of links",
         [](const QString& f) {
             return Put(f + "/real", "old") && QFile::link("real", f + "/middle") &&
                    QFile::link("middle", f + "/out");
         },
         "real"},
        {"a link to a new name", [](const QString& f) { return QFile::link("real", f + "/out"); },
         "real"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        ASSERT_TRUE(c.make(folder.path()));
        QStringList before = Entries(folder.path());
        const QString out = folder.filePath("out");
        const FileWriteResult result = WriteWholeFile(out, written);
        EXPECT_EQ(result.outcome, FileWriteOutcome::Written) << result.error;
        EXPECT_EQ(Bytes(folder.filePath(QLatin1String(c.target))), written);
        EXPECT_EQ(WriteTarget(out), folder.filePath(QLatin1String(c.target)));
        // Every link as it was; the target (made or replaced) a file.
        before.removeIf([&](const QString& entry) { return entry.startsWith(c.target); });
        before << QLatin1String(c.target) + QStringLiteral(" file ");
        before.sort();
        EXPECT_EQ(Contents(folder.path()), before.join(QStringLiteral("; ")).toStdString());
    }
}

// A path to anything but a file, directly or through a link, is refused before anything
// is made; a link in a circle or a missing folder fails. Everything stays as it was.
TEST(FileWriting, RefusesWhatIsNoFileAndLeavesItAsItIs) {
    struct Case {
        const char* name;
        std::function<bool(const QString& folder)> make;
        FileWriteOutcome outcome;
        int error;
    };
    const auto special = [](SpecialFile kind) {
        return [kind](const QString& f) { return MakeSpecialFile(kind, f + "/out"); };
    };
    const Case cases[] = {
        {"a fifo", special(SpecialFile::Fifo), FileWriteOutcome::NotAFile, 0},
        {"a folder", special(SpecialFile::Folder), FileWriteOutcome::NotAFile, 0},
        {"a socket", special(SpecialFile::Socket), FileWriteOutcome::NotAFile, 0},
        {"a device", special(SpecialFile::Device), FileWriteOutcome::NotAFile, 0},
        {"a link to a fifo",
         [](const QString& f) {
             return MakeSpecialFile(SpecialFile::Fifo, f + "/fifo") &&
                    QFile::link("fifo", f + "/out");
         },
         FileWriteOutcome::NotAFile, 0},
        {"a link to a device",
         [](const QString& f) {
             return MakeSpecialFile(SpecialFile::Device, f + "/device") &&
                    QFile::link("device", f + "/out");
         },
         FileWriteOutcome::NotAFile, 0},
        {"links in a circle",
         [](const QString& f) {
             return QFile::link("back", f + "/out") && QFile::link("out", f + "/back");
         },
         FileWriteOutcome::Failed, ELOOP},
        {"a missing folder",
         [](const QString& f) { return QFile::link("nowhere/real", f + "/out"); },
         FileWriteOutcome::Failed, ENOENT},
    };
    QStringList notMade;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        // Only a device may be beyond this process (root without the right to make nodes).
        if (!c.make(folder.path())) {
            notMade << QLatin1String(c.name);
            continue;
        }
        const std::string before = Contents(folder.path());
        const FileWriteResult result = WriteWholeFile(folder.filePath("out"), "picture");
        EXPECT_EQ(static_cast<int>(result.outcome), static_cast<int>(c.outcome));
        EXPECT_EQ(result.error, c.error);
        EXPECT_EQ(Contents(folder.path()), before);
    }
    if (!notMade.isEmpty())
        GTEST_SKIP() << "rows not run, as this process cannot make them: "
                     << notMade.join(", ").toStdString();
}
