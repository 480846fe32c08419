// Units the platform cannot create: the definitions are read, but the load of
// their window fails; for the start window that ends the program.
#include "program_fixture.h"

#include <QFile>
#include <QTemporaryDir>

using namespace lansun;
using namespace lansun::test;

namespace {

// The program's header with one form replaced by an edited copy in `dir`.
platform::ProgramDescription withFormEdit(const QTemporaryDir& dir, std::size_t form, const QString& from,
                                          const QString& to)
{
    platform::ProgramDescription d = app::programDescription();
    QFile in(d.FormResources.at(form));
    EXPECT_TRUE(in.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(in.readAll());
    // Reports an edit whose search text is no longer in the form, which would otherwise leave the
    // case testing something else.
    EXPECT_TRUE(text.contains(from)) << from.toStdString();
    // Only the first occurrence is replaced, so later units with the same line keep theirs.
    text.replace(text.indexOf(from), from.size(), to);
    const QString path = dir.filePath(QStringLiteral("form%1.toml").arg(form));
    QFile out(path);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(text.toUtf8());
    // The description now points into the temporary folder, which is removed together with its
    // QTemporaryDir. The caller must keep dir alive until the form has been read. The output file
    // is closed on return, so its text is complete by then.
    d.FormResources[form] = path;
    return d;
}

} // namespace

TEST(LoadFailure, AStartWindowThatCannotBeCreatedEndsTheProgram)
{
    // Each edit leaves the form readable: two change a value, and two add a key after an existing
    // line. The failure must therefore come from creating the window, not from reading the
    // definitions.
    struct Case {
        const char* what;
        const char* from;
        const char* to;
    } cases[] = {
        {"unknown kind", "TypeId = 0x00010006", "TypeId = 0x00010099"},
        {"newer layout", "DisplayMode = 1", "DisplayMode = 1\nZoom = 2"},
        {"newer layout of the window", "Position = 1", "Position = 1\nOpacity = 50"},
        {"push-like check box", "PushLike = false", "PushLike = true"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const platform::ProgramDescription d = withFormEdit(dir, 0, QString::fromUtf8(c.from), QString::fromUtf8(c.to));
        platform::resetRuntimeForTesting();
        g_endRuns = 0;
        FatalCapture fatal;
        platform::InitializeRuntime(d);
        // Checked between the two calls, as this separates a failed read from a failed creation;
        // both would end in the same exception.
        EXPECT_TRUE(fatal.text.isEmpty()) << "the definitions themselves are readable";
        platform::RegisterCleanupRoutine(&countEnd);
        EXPECT_THROW(platform::LoadStartWindow(kStart), platform::FatalExit);
        EXPECT_EQ(fatal.text, platform::fatalErrorText(QStringLiteral("载入启动窗口失败")));
        EXPECT_EQ(fatal.code, -1);
        EXPECT_EQ(g_endRuns, 0);
        // A window that failed halfway must not stay registered, or the runtime would hold one
        // that was never completed.
        EXPECT_TRUE(platform::runtime().loaded.empty()) << "no window is left";
    }
    platform::resetRuntimeForTesting();
}

// Only the start window's failure is fatal. For another window the load reports failure to its
// caller and the program goes on.
TEST(LoadFailure, ASecondaryWindowThatCannotBeCreatedIsNotLoaded)
{
    QTemporaryDir dir;
    const platform::ProgramDescription d =
        withFormEdit(dir, 2, QStringLiteral("MultiLine = false"), QStringLiteral("MultiLine = true"));
    platform::resetRuntimeForTesting();
    platform::InitializeRuntime(d);
    platform::LoadStartWindow(kStart);
    platform::LiveWindow* start = platform::runtime().loadedWindow(kStart);
    ASSERT_TRUE(start);
    ASSERT_TRUE(QTest::qWaitForWindowActive(start));

    EXPECT_FALSE(platform::loadWindow(kService, nullptr, true));
    // Through the button: its handler's load fails and returns at once.
    QWidget* opener = start->control(start->definition().indexOfUnit(ids::kStartButton2));
    ASSERT_TRUE(opener);
    // The click runs the handler before it returns. A load that succeeded would wait here in a
    // nested loop until the window closed.
    QTest::mouseClick(opener, Qt::LeftButton);
    EXPECT_FALSE(platform::runtime().loadedWindow(kService));
    EXPECT_EQ(platform::runtime().loaded.size(), 1u);
    // A modal load disables the start window, so a failed one must leave it enabled; no window
    // would be there to give it back.
    EXPECT_TRUE(start->platformEnabled());
    // The notice window, which can be created, still loads.
    EXPECT_TRUE(platform::loadWindow(kNotice, nullptr, false));

    platform::resetRuntimeForTesting();
}
