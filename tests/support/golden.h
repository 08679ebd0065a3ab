// Comparing a rendered image with a stored reference picture, within a tolerance.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <cstdlib>
#include <string>

// Pixels whose red, green or blue differ by more than `tolerance`.
inline int CountDifferingPixels(const QImage& a, const QImage& b, int tolerance) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > tolerance ||
                std::abs(qGreen(p) - qGreen(q)) > tolerance ||
                std::abs(qBlue(p) - qBlue(q)) > tolerance)
                ++count;
        }
    return count;
}

// Compares `rendered` with tests/data/golden/<name>.png: at most `maxDiffering` pixels may
// differ by more than 16 in a channel. VORLIK_UPDATE_GOLDEN=1 writes the reference anew
// (look at it before committing); a failure saves the rendered image in the temp folder.
inline void ExpectMatchesGolden(const QImage& rendered, const std::string& name, int maxDiffering) {
    const QImage actual = rendered.convertToFormat(QImage::Format_RGB32);
    const QString reference =
        QString::fromUtf8(VORLIK_TEST_DATA) + "/golden/" + QString::fromStdString(name) + ".png";
    const char* update = std::getenv("VORLIK_UPDATE_GOLDEN");
    if (update != nullptr && std::string(update) == "1") {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(reference).absolutePath()));
        ASSERT_TRUE(actual.save(reference, "PNG")) << reference.toStdString();
    }
    QImage expected(reference);
    ASSERT_FALSE(expected.isNull())
        << "no reference image " << reference.toStdString()
        << "; VORLIK_UPDATE_GOLDEN=1 writes it (look at it before committing)";
    expected = expected.convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(expected.size(), actual.size());
    const int differing = CountDifferingPixels(expected, actual, 16);
    if (differing > maxDiffering) {
        const QString saved =
            QString::fromStdString(::testing::TempDir()) + QString::fromStdString(name) + ".png";
        actual.save(saved, "PNG");
        ADD_FAILURE() << differing << " pixels differ from " << reference.toStdString()
                      << "; the rendered image is " << saved.toStdString();
    }
}
