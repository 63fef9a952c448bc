/*
 * Looks up finished inks by what they were made from, under one lock for all threads. After a miss
 * in Find the ink is made outside the lock and passed to Keep, whose result is the one to use. The
 * table in force is set per thread, so each painting thread needs its own ScopedSharedInks.
 */
#include "gui/platform/shared_inks.h"

#include <bit>
#include <tuple>
#include <utility>

namespace {

thread_local SharedInks* currentInks = nullptr;

std::size_t Mixed(std::size_t seed, uint64_t value) {
    // As boost::hash_combine, on 64 bits.
    return seed ^ (value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2));
}

}  // namespace

bool InkKey::operator==(const InkKey& other) const {
    return std::tie(shape, penWidth, m11, m12, m21, m22, dx, dy) ==
               std::tie(other.shape, other.penWidth, other.m11, other.m12, other.m21, other.m22,
                        other.dx, other.dy) &&
           points.size() == other.points.size() &&
           std::equal(points.begin(), points.end(), other.points.begin(),
                      [](LogicalPoint a, LogicalPoint b) { return a.x == b.x && a.y == b.y; });
}

std::size_t InkKeyHash::operator()(const InkKey& key) const {
    std::size_t seed = static_cast<std::size_t>(key.shape);
    for (const double value : {key.penWidth, key.m11, key.m12, key.m21, key.m22, key.dx, key.dy})
        seed = Mixed(seed, std::bit_cast<uint64_t>(value));
    for (const LogicalPoint p : key.points) {
        // Without the uint32_t cast, a negative y would spread its sign bits over x in the upper
        // half.
        seed = Mixed(seed, (static_cast<uint64_t>(static_cast<uint32_t>(p.x)) << 32) |
                               static_cast<uint32_t>(p.y));
    }
    return seed;
}

std::shared_ptr<const CoverageInk> SharedInks::Find(const InkKey& key) const {
    const std::lock_guard lock(mutex);
    const auto found = inks.find(key);
    return found == inks.end() ? nullptr : found->second;
}

std::shared_ptr<const CoverageInk> SharedInks::Keep(InkKey key,
                                                    std::shared_ptr<const CoverageInk> ink) {
    const std::lock_guard lock(mutex);
    // Two threads may both miss in Find and make the same ink; the first kept wins and is counted
    // once.
    if (const auto found = inks.find(key); found != inks.end()) return found->second;
    const std::size_t size = ink->Bytes();
    // Nothing is evicted: with 120 MiB kept, a 10 MiB ink goes back unkept, but 8 MiB still fits.
    if (bytes + size > BudgetBytes) return ink;
    bytes += size;
    inks.emplace(std::move(key), ink);
    return ink;
}

ScopedSharedInks::ScopedSharedInks(SharedInks* inks) : previous(currentInks) {
    currentInks = inks;
}

// Nested scopes must end in reverse order, on the thread that made them.
ScopedSharedInks::~ScopedSharedInks() {
    currentInks = previous;
}

SharedInks* CurrentSharedInks() {
    return currentInks;
}
