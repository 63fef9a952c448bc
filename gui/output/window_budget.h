// How long the window's threads may spend painting the stroke under way in one frame. A
// stroke whose copies cross the whole format at the smallest lattice can take seconds to
// draw; the frame that finds it so gives up at the budget and the exact picture is then
// painted beside the window (see frame_plan.h), so the window never stalls for it.
//
// The budget is of the processor time each painting thread spends (Linux; elsewhere the
// time that passes): a thread the system holds up for a while, on a busy machine, is not
// charged for it, so an ordinary frame is never taken for a dear one.
#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

#include "core/symmetry/drawing_surface.h"

class WindowBudget {
  public:
    // Starts the calling thread's clock; `ms` below 0 never runs out.
    explicit WindowBudget(int ms);
    // Starts it again, whole, on the calling thread, which must be the one that made it,
    // before any other thread uses it.
    void Restart();

    // Where a thread's share of the frame starts counting: the budget's start on the thread
    // that made it (its steps add up), now on any other.
    int64_t StartHere() const;
    // True while the calling thread has spent less than the budget since `start`; once some
    // thread has spent it, false for good.
    bool Remains(int64_t start);
    // Whether it has run out, as some thread found.
    bool Spent() const { return spent.load(std::memory_order_relaxed); }
    // For RenderPass::stop: a pass ends at its next copy once the budget is spent.
    const std::atomic<bool>* StopFlag() const { return &spent; }

  private:
    int64_t limitNs;
    std::thread::id owner;
    int64_t ownerStart;
    std::atomic<bool> spent{false};
};

// BudgetedSurface: `inner`, that draws nothing more once `budget` is spent, counting from
// where this thread starts (WindowBudget::StartHere). Every call of the surface's table is
// handed on.
class BudgetedSurface final : public DrawingSurface {
  public:
    BudgetedSurface(DrawingSurface& innerSurface, WindowBudget& frameBudget)
        : inner(innerSurface), budget(frameBudget), start(frameBudget.StartHere()) {}

    double DotsPerInchX() const override { return inner.DotsPerInchX(); }
    double DotsPerInchY() const override { return inner.DotsPerInchY(); }
    DeviceMapping SetMapping(const DeviceMapping& mapping) override {
        return inner.SetMapping(mapping);
    }
    void SelectSolidPen(Colour colour, int32_t width) override {
        inner.SelectSolidPen(colour, width);
    }
    void SelectNullPen() override { inner.SelectNullPen(); }
    void Polyline(const LogicalPoint* points, int32_t count) override {
        if (budget.Remains(start)) inner.Polyline(points, count);
    }
    void PolyBezier(const LogicalPoint* points, int32_t count) override {
        if (budget.Remains(start)) inner.PolyBezier(points, count);
    }
    void FillRect(const LogicalRect& rect, Colour colour) override { inner.FillRect(rect, colour); }
    bool PenChangesNothing() const override { return inner.PenChangesNothing(); }
    void NoteCopyShift(int32_t dx, int32_t dy) override { inner.NoteCopyShift(dx, dy); }
    bool KeepsWholeCopies(const LogicalRect& extent) const override {
        return inner.KeepsWholeCopies(extent);
    }

  private:
    DrawingSurface& inner;
    WindowBudget& budget;
    int64_t start;
};
