// The inks of one picture shared by the threads that paint it in bands. Each band has a
// surface of its own, and every translated copy of a stroke shows in most bands: shared,
// a copy's coverage is made once for the whole picture instead of once for each band it
// shows in. Inks are the same whichever surface makes them (their coverage does not
// depend on the clip), so sharing changes no pixel.
#pragma once

#include <QTransform>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "core/document/geometry.h"
#include "gui/platform/coverage_ink.h"

// What an ink was made of: the copy's points at its own place, what they draw, the pen's
// width and the mapping to dots.
struct InkKey {
    int shape = 0;
    double penWidth = 0.0;
    double m11 = 0.0, m12 = 0.0, m21 = 0.0, m22 = 0.0, dx = 0.0, dy = 0.0;
    std::vector<LogicalPoint> points;

    bool operator==(const InkKey& other) const;
};

struct InkKeyHash {
    std::size_t operator()(const InkKey& key) const;
};

class SharedInks {
  public:
    // The ink kept for `key`, or null.
    std::shared_ptr<const CoverageInk> Find(const InkKey& key) const;
    // Keeps `ink` for `key` and returns it, or the ink another thread kept for it first;
    // past the budget, keeps nothing and returns `ink`.
    std::shared_ptr<const CoverageInk> Keep(InkKey key, std::shared_ptr<const CoverageInk> ink);

  private:
    // The memory the inks of one picture may take together.
    static constexpr std::size_t BudgetBytes = 128u * 1024 * 1024;
    mutable std::mutex mutex;
    std::unordered_map<InkKey, std::shared_ptr<const CoverageInk>, InkKeyHash> inks;
    std::size_t bytes = 0;
};

// ScopedSharedInks: surfaces made on this thread during its lifetime share `inks` (none
// when null), as CurrentSharedInks says.
class ScopedSharedInks {
  public:
    explicit ScopedSharedInks(SharedInks* inks);
    ~ScopedSharedInks();
    ScopedSharedInks(const ScopedSharedInks&) = delete;
    ScopedSharedInks& operator=(const ScopedSharedInks&) = delete;

  private:
    SharedInks* previous;
};

SharedInks* CurrentSharedInks();
