// Allocation balance: every record and array the program allocates for itself
// is counted here, so a leak shows up as a non-zero balance when the program ends.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>

// Number of counted blocks still held; 0 at start and, in a sound run, at exit. Atomic
// because the window's picture is painted on two threads, and each pass takes arrays.
extern std::atomic<int32_t> MemoryBalance;

// NewCounted: one value-initialised (zero-filled) record; counts it first, as the
// allocation is requested. Returns nullptr (balance already restored) when the heap is out.
template <class T>
T* NewCounted() {
    ++MemoryBalance;
    T* block = new (std::nothrow) T{};
    if (block == nullptr) --MemoryBalance;
    return block;
}

// FreeCounted: releases a block from NewCounted; a null block is not counted.
template <class T>
void FreeCounted(T* block) {
    if (block == nullptr) return;
    --MemoryBalance;
    delete block;
}

// NewCountedArray: `count` zero-filled elements; nullptr (balance restored) on failure
// or when count is not positive.
template <class T>
T* NewCountedArray(std::ptrdiff_t count) {
    if (count <= 0) return nullptr;
    ++MemoryBalance;
    T* block = new (std::nothrow) T[static_cast<std::size_t>(count)]{};
    if (block == nullptr) --MemoryBalance;
    return block;
}

template <class T>
void FreeCountedArray(T* block) {
    if (block == nullptr) return;
    --MemoryBalance;
    delete[] block;
}

// Fixed English texts of the leak report; they never come from a language file.
extern const char* const MemoryLeakCaption;
extern const char* const MemoryLeakText;

// ReportMemoryBalance: called once at exit; shows the leak report through the seams
// (CoreSeams::reportMemoryLeak) when the balance is not 0. Never changes the exit code.
void ReportMemoryBalance();
