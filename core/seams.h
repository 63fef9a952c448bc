// What the core asks of the layers above it: a repaint of a drawing, the beep of "nothing
// to undo" and the two fixed reports. The program installs its own as the core part of
// the GUI's one seams table (gui/platform/platform_seams.h); tests install recorders. An
// empty entry does nothing, and an empty report writes to standard error, so the core
// runs alone in tests and tools.
#pragma once

#include <functional>
#include <utility>

// A fixed report: caption and text in the program's own English.
using FixedReport = std::function<void(const char* caption, const char* text)>;

struct CoreSeams {
    std::function<void(void* drawingWindow)> invalidateDrawing;  // repaint all, no erase
    std::function<void()> beep;
    FixedReport reportInternalError;  // InternalCheck ends the process right after it
    FixedReport reportMemoryLeak;
};

// The table in force.
const CoreSeams& CurrentCoreSeams();

// InstallSeams: makes `seams` the table in force and returns the one it replaces.
CoreSeams InstallSeams(CoreSeams seams);

// Shows a fixed report through `report`, or on standard error when it is empty.
void ShowFixedReport(const FixedReport& report, const char* caption, const char* text);

// ScopedSeams: a table (CoreSeams, or the GUI's PlatformSeams) in force for the life of
// the scope; the one it replaced comes back at the end. Tests change one entry of the
// current table and install the result.
template <class Table>
class ScopedSeams {
  public:
    explicit ScopedSeams(Table seams) : previous(InstallSeams(std::move(seams))) {}
    ~ScopedSeams() { InstallSeams(std::move(previous)); }
    ScopedSeams(const ScopedSeams&) = delete;
    ScopedSeams& operator=(const ScopedSeams&) = delete;

  private:
    Table previous;
};
