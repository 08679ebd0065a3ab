// The free-memory window: its rows and how sizes are written.
#include <gtest/gtest.h>

#include "platform/memory_status.h"
#include "ui/dialogs/sysmem_win.h"

TEST(SysMemWin, WritesSizesInKilobytesAndTheLoadInPercent) {
    EXPECT_EQ(TSysMemWin::FormatKb(1234), "1234 kB");
    EXPECT_EQ(TSysMemWin::FormatKb(0), "0 kB");
    // A size of -1 means a figure that could not be read, so it is written as text rather than in
    // kilobytes, while 0 is still written as a number.
    EXPECT_EQ(TSysMemWin::FormatKb(-1), "nicht ermittelbar");
    EXPECT_EQ(TSysMemWin::FormatPercent(43), "43 %");

    TSysMemWin window;
    TMemoryStatus s;
    s.LoadPercent = 43;
    s.TotalPhys = 8000;
    s.AvailPhys = 4560;
    // This -1 must show as the unreadable text in the fourth row, while the 0 below still reads "0
    // kB".
    s.TotalSwap = -1;
    s.FreeSwap = 0;
    s.Reserved = 777;
    s.Heap = 12;
    window.ShowStatus(s);
    // The rows follow this order: load, physical total and free, swap total and free, reserved,
    // and heap.
    const std::string expected[7] = {"43 %", "8000 kB", "4560 kB", "nicht ermittelbar",
                                     "0 kB", "777 kB",  "12 kB"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(window.Value(i), expected[i]) << i;
    EXPECT_EQ(window.windowTitle().toStdString(), "Verfügbarer Speicher");
    // Shown, it reads the figures afresh.
    window.show();
    // Only row 1 is checked, on the assumption that the machine's real total memory is not exactly
    // 8000 kB.
    EXPECT_NE(window.Value(1), "8000 kB");
    window.close();
}
