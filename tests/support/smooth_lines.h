// Smooth lines switched for a scope and put back as they were at its end, for tests that
// check one look or compare both.
#pragma once

#include "gui/platform/painter_surface.h"

class ScopedSmoothLines {
  public:
    explicit ScopedSmoothLines(bool on) : before(SmoothLines()) { SetSmoothLines(on); }
    ~ScopedSmoothLines() { SetSmoothLines(before); }
    ScopedSmoothLines(const ScopedSmoothLines&) = delete;
    ScopedSmoothLines& operator=(const ScopedSmoothLines&) = delete;

  private:
    bool before;
};
