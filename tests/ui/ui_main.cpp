// Entry of the user-interface tests: one widgets application on the offscreen platform for all
// tests.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform == nullptr || *platform == '\0') setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The window runs as on a German desktop: the application takes the C library's
    // locale from the environment, and numbers must not follow it.
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    // Files of the tests go into a folder of this run alone, so that two runs at the same
    // time (two checkouts, or CTest's parallel jobs) never share a file of the same name.
    std::string scratch = QDir::tempPath().toStdString() + "/vorlik-tests-XXXXXX";
    const bool own = mkdtemp(scratch.data()) != nullptr;
    if (own) setenv("TEST_TMPDIR", (scratch + "/").c_str(), 1);
    ::testing::InitGoogleTest(&argc, argv);
    int result = 0;
    {
        QApplication app(argc, argv);
        result = RUN_ALL_TESTS();
    }
    if (own) QDir(QString::fromStdString(scratch)).removeRecursively();
    return result;
}
