// Threads kept for the painting done beside the window's thread.
//
// Every frame that follows the pen shares its rows among threads, and every picture
// painted beside the window starts its workers. Starting a thread costs the starter 0.1 ms
// or more (seven started and joined took 0.5 to 1.2 ms here), paid on the window's thread
// at each frame and each click. Threads started once and kept, each waiting for work, are
// woken instead.
#pragma once

#include <functional>

// Threads that take the shares of one job at most, the caller's among them: past this
// many, the rows of a frame are too few to share, and more would only queue for the cores.
constexpr int MaxSharingThreads = 16;

// RunShares: runs `share(0)` to `share(count - 1)`, each once, on the calling thread and
// on kept threads at once (MaxSharingThreads in all at most), and returns when every one has
// returned. Shares no kept thread takes (none could be started, or another caller has them) run on
// the calling thread. For the window's thread; the kept threads stay at its priority.
void RunShares(int count, const std::function<void(int)>& share);

// RunBeside: starts `task` on a kept thread of its own at the nice level `nice` (Linux; 0
// keeps the caller's level) and returns at once; false, with `task` not run, when no thread
// can be had. A thread is started when none at that level is idle; once done, it waits for
// the next task at its level.
bool RunBeside(int nice, std::function<void()> task);
