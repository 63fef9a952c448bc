// Runs one test of this test program again in a child process, to put it where the
// parent cannot go itself: a file-size limit, or a private mount namespace in which a
// folder is a small file system of its own or read-only. The child finds what to do
// in its environment.
#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <functional>

struct TestChild {
    bool ran = false;     // the test started in the child
    bool passed = false;  // and passed, the child ending normally with code 0
    QByteArray output;    // everything it printed
};

// The test `filter` of this program, with `environment`; `inChild` runs in the child
// before the program starts (a limit it inherits).
TestChild RunTestChild(const QString& filter, const QProcessEnvironment& environment,
                       const std::function<void()>& inChild = nullptr);

// The same inside a private mount namespace (unshare, as root of a user namespace of
// its own), after `mountScript` has run there in sh with the folder `folder` as "$0".
// Where the system allows no such namespace or mount, the test does not run: `ran` is
// false and `output` says why.
TestChild RunTestChildInPrivateMount(const QString& filter, const QProcessEnvironment& environment,
                                     const QString& mountScript, const QString& folder);
