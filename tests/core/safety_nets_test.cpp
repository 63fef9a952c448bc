/*
 * Covers two last-resort checks: InternalCheck, which ends the process when its condition is
 * false, and ReportMemoryBalance, which speaks up when blocks are still held. EXPECT_EXIT runs the
 * first in a child process, so the exit does not end the test run; the second has its reporter
 * replaced through the core seams.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "core/internal_check.h"
#include "core/memory_balance.h"
#include "core/seams.h"

namespace {

TEST(InternalCheckDeathTest, FailedCheckReportsAndExitsWithCodeOne) {
    EXPECT_EXIT(InternalCheck(false), ::testing::ExitedWithCode(1),
                "Internal Error: An internal error has occurred.  Please report it to");
}

// Exit code 0 is reached only if InternalCheck returns, and the pattern ^$ demands an empty
// stderr.
TEST(InternalCheckDeathTest, HoldingConditionReturnsToTheCaller) {
    EXPECT_EXIT(
        {
            InternalCheck(true);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "^$");
}

std::string lastCaption;
std::string lastText;
int reports = 0;

TEST(ReportMemoryBalance, ShowsTheLeakBoxOnlyWhenBlocksAreHeld) {
    reports = 0;
    CoreSeams recording = CurrentCoreSeams();
    recording.reportMemoryLeak = [](const char* caption, const char* text) {
        ++reports;
        lastCaption = caption;
        lastText = text;
    };
    {
        const ScopedSeams scoped(std::move(recording));
        // The real balance is put back afterwards, since the test forces it to 0 and then to 1.
        const int32_t saved = MemoryBalance;
        MemoryBalance = 0;
        ReportMemoryBalance();
        EXPECT_EQ(reports, 0);
        MemoryBalance = 1;
        ReportMemoryBalance();
        MemoryBalance = saved;
    }
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(lastCaption, "Memory Leak");
    // rfind at position 0 tests for a prefix, leaving the rest of the text free.
    EXPECT_EQ(lastText.rfind("Memory allocated does not equal memory freed.\r\nPlease report this "
                             "error to\r\n\t",
                             0),
              0u);
}

}  // namespace
