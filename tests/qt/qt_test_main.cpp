// One QApplication for all widget tests, on the offscreen platform unless the
// environment chose another, with the program's style and font.
#include "platform/look.h"

#include <QApplication>
#include <QFontInfo>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

// A failed QVERIFY, QCOMPARE or QTRY_ check only returns from the function it
// is in and sets Qt Test's failure flag, which GoogleTest does not see: turn
// it into a failure of the test. The flag is never cleared again, so only
// the first test it fails in is named.
class QtTestChecks : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { failedBefore_ = QTest::currentTestFailed(); }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        if (!failedBefore_ && QTest::currentTestFailed())
            ADD_FAILURE() << "a Qt Test check (QVERIFY, QCOMPARE or a QTRY_ wait) failed and ended the test early";
    }
    bool failedBefore_ = false;
};

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new QtTestChecks);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    lansun::platform::applyDesktopLook(app);
    // Pixel and text-width checks count with this font's metrics. Without it
    // Qt falls back silently and the failures would point at the controls.
    const QString wanted = QApplication::font().family();
    const QString got = QFontInfo(QApplication::font()).family();
    if (got != wanted) {
        std::fprintf(stderr, "The widget tests need the font \"%s\" (Debian package fonts-arphic-uming); got \"%s\".\n",
                     qPrintable(wanted), qPrintable(got));
        return 1;
    }
    return RUN_ALL_TESTS();
}
