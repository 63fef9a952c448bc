// How the drawing widget's painting is tuned: whether it keeps pictures and reuses
// outlines at all, and how many threads share its work. The program never changes it;
// tests and benchmarks do, for a scope, to compare one setting with another in one run.
#pragma once

struct PaintTuning {
    // Kept pictures and reused outlines; off, every paint is the straightforward pass.
    bool fastPainting = true;
    // Workers that paint a picture beside the window: 0 is one per core (two at least, a
    // core left to the window's thread where there are more than two, eight at most).
    int besideWorkers = 0;
    // Logical rows per band of such a picture: 0 is two bands per worker, 64 rows at least.
    int bandRows = 0;
    // How much those workers yield to the window's thread: a nice level (Linux), 0 to 19.
    int besideNice = 5;
    // Threads that may share a frame (the window's own among them): 0 is one per core.
    int frameThreads = 0;
    // Milliseconds of processor time each thread painting a frame may spend on the stroke
    // under way before the frame leaves it to the workers beside the window (a thread held
    // up by the system is not charged; see window_budget.h); below 0 is no limit.
    int windowBudgetMs = 10;
};

// CurrentPaintTuning: the tuning in force; any thread may read it.
PaintTuning CurrentPaintTuning();

// ScopedPaintTuning: puts `tuning` in force for its lifetime, then the one before it back,
// however the scope is left (a failed assertion returning early included).
class ScopedPaintTuning {
  public:
    explicit ScopedPaintTuning(const PaintTuning& tuning);
    ~ScopedPaintTuning();
    ScopedPaintTuning(const ScopedPaintTuning&) = delete;
    ScopedPaintTuning& operator=(const ScopedPaintTuning&) = delete;

  private:
    PaintTuning previous;
};
