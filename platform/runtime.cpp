#include "platform/runtime.h"

#include "platform/desktop/display_check.h"
#include "platform/desktop/outside_destruction.h"
#include "platform/desktop/platform_choice.h"
#include "platform/desktop/window_hints.h"
#include "platform/live_window.h"
#include "platform/look.h"
#include "platform/message_box.h"
#include "platform/qt_image.h"
#include "platform/toolkit_translation.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QIcon>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

namespace lansun::platform {

namespace {

Runtime g_runtime;
std::function<void(const QString&, const QString&)> g_fatalBox;
std::function<void(int)> g_processExit;

// The support libraries this platform provides, by the names programs use.
const char* const kKnownLibraries[] = {"core library", "extended controls library", "system interface library"};

std::optional<QByteArray> readResource(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.readAll();
}

Picture pictureResource(const QString& path)
{
    const std::optional<QByteArray> bytes = readResource(path);
    if (!bytes)
        return nullptr;
    return std::make_shared<const std::vector<std::uint8_t>>(bytes->begin(), bytes->end());
}

void startLibraries(const ProgramDescription& d)
{
    for (const LibraryEntry& lib : d.Libraries) {
        const bool known = std::any_of(std::begin(kKnownLibraries), std::end(kKnownLibraries),
                                       [&](const char* name) { return lib.name == name; });
        if (!known)
            FatalError(QString::fromUtf8(kReasonDefinitions));
        g_runtime.startedLibraries.push_back(lib.name);
    }
}

void readDefinitionsFrom(const ProgramDescription& d)
{
    std::vector<FormSource> forms;
    for (const QString& path : d.FormResources) {
        const std::optional<QByteArray> text = readResource(path);
        if (!text)
            FatalError(QString::fromUtf8(kReasonDefinitions));
        forms.push_back({path.toStdString(), text->toStdString()});
    }
    const QString prefix = d.PictureResourcePrefix;
    const PictureResolver pictures = [&prefix](std::string_view name) {
        return pictureResource(prefix + QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    };
    std::optional<DefinitionSet> set = readDefinitions(forms, pictures, {idSerial(d.LastId)});
    if (!set || !bindHandlers(*set, d.Handlers))
        FatalError(QString::fromUtf8(kReasonDefinitions));
    g_runtime.definitions = std::make_shared<const DefinitionSet>(std::move(*set));
}

// Loaded windows are gone through in the order of the window list.
void sortInDefinitionOrder(std::vector<LiveWindow*>& windows)
{
    std::sort(windows.begin(), windows.end(), [](LiveWindow* a, LiveWindow* b) {
        const auto index = [](LiveWindow* w) { return w->definitions().indexOfWindow(w->windowId()); };
        return index(a) < index(b);
    });
}

// Without its owner no window of the program can stand: each one goes as
// if destroyed, and the last one ends the program.
void ownerDestroyed()
{
    std::vector<QPointer<LiveWindow>> all(g_runtime.loaded.begin(), g_runtime.loaded.end());
    for (const QPointer<LiveWindow>& w : all)
        if (w)
            w->discard();
}

// The owner's native window is made at the first owned load, not at start,
// where nothing needs it yet.
QWidget* nativeOwner()
{
    QWidget* owner = g_runtime.ownerWindow;
    if (!owner->internalWinId()) {
        owner->winId();
        desktop::removeTitle(owner); // the toolkit names every window
    }
    return owner;
}

void deleteDiscarded()
{
    ++g_runtime.eventLock;
    const std::vector<QPointer<LiveWindow>> discarded = std::move(g_runtime.discarded);
    g_runtime.discarded.clear();
    for (const QPointer<LiveWindow>& w : discarded)
        delete w.data();
    --g_runtime.eventLock;
}

// A window discarded inside a nested loop may have the handler that runs
// that loop on the stack beneath it: it is deleted once no nested loop runs.
void reapDiscarded()
{
    Runtime& rt = g_runtime;
    rt.reapPending = false;
    if (rt.discarded.empty())
        return;
    if (QThread::currentThread()->loopLevel() > rt.mainLoopLevel) {
        rt.reapPending = true;
        QTimer::singleShot(50, QCoreApplication::instance(), &reapDiscarded);
        return;
    }
    deleteDiscarded();
}

void endProcess(int code)
{
    if (g_processExit) {
        g_processExit(code);
        return;
    }
    std::fflush(nullptr);
    std::_Exit(code); // nothing more of ours may run, not even static destructors
}

} // namespace

Runtime& runtime() { return g_runtime; }

LiveWindow* Runtime::loadedWindow(WindowId id) const
{
    for (LiveWindow* w : loaded)
        if (w->windowId() == id)
            return w;
    return nullptr;
}

void InitializeRuntime(const ProgramDescription& description)
{
    g_runtime.description = &description;
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    // The hidden owner: a tool window without title, never shown, that keeps
    // the windows it owns out of the task bar.
    if (!g_runtime.ownerWindow) {
        g_runtime.ownerWindow = new QWidget(nullptr, Qt::Tool);
        desktop::watchOutsideDestruction(g_runtime.ownerWindow, &ownerDestroyed);
    }
    startLibraries(description);
    readDefinitionsFrom(description);
}

void RegisterCleanupRoutine(Routine routine)
{
    auto& list = g_runtime.endRoutines;
    if (routine && std::find(list.begin(), list.end(), routine) == list.end())
        list.push_back(routine);
}

void LoadStartWindow(WindowId id)
{
    if (!loadWindow(id, nullptr, false))
        FatalError(QString::fromUtf8(kReasonStartWindow));
}

void RunMessageLoop()
{
    g_runtime.loopStarted = true;
    if (g_runtime.loaded.empty())
        return;
    g_runtime.mainLoopLevel = 1;
    g_runtime.quitCode = QApplication::exec();
    g_runtime.mainLoopLevel = 0;
}

bool loadWindow(WindowId id, LiveWindow* parent, bool modal)
{
    Runtime& rt = g_runtime;
    if (LiveWindow* w = rt.loadedWindow(id)) {
        if (w->isMinimized())
            w->showNormal();
        else
            w->activateWindow();
        return true;
    }
    const bool owned = modal && !parent && rt.description && rt.description->BuildKind != 0;
    QPointer<LiveWindow> w = LiveWindow::create(rt.definitions, id, owned ? nativeOwner() : nullptr, parent);
    if (!w)
        return false;
    if (w->definition().window().visible())
        w->showAndActivate();
    if (!modal)
        return true;

    // Every other loaded window without a parent is disabled while this one is open.
    std::vector<LiveWindow*> others;
    for (LiveWindow* o : rt.loaded)
        if (o != w && !o->parentWindow())
            others.push_back(o);
    sortInDefinitionOrder(others);
    std::vector<LiveWindow::Remembered> remembered;
    for (LiveWindow* o : others) {
        remembered.push_back({o, o->platformEnabled()});
        o->setPlatformEnabled(false);
    }
    w->beginModal(std::move(remembered));

    QEventLoop loop;
    QObject::connect(w, &LiveWindow::unloaded, &loop, &QEventLoop::quit);
    if (w && !w->isUnloaded())
        loop.exec();
    return true;
}

void windowDestroyed(LiveWindow* window)
{
    auto& list = g_runtime.loaded;
    const auto it = std::find(list.begin(), list.end(), window);
    if (it == list.end())
        return;
    list.erase(it);
    if (list.empty() && g_runtime.loopStarted)
        QCoreApplication::exit(0);
}

void discardWindow(LiveWindow* window)
{
    Runtime& rt = g_runtime;
    rt.discarded.emplace_back(window);
    if (!rt.reapPending) {
        rt.reapPending = true;
        QTimer::singleShot(0, QCoreApplication::instance(), &reapDiscarded);
    }
}

void passActivation(LiveWindow* from)
{
    std::vector<LiveWindow*> candidates = g_runtime.loaded;
    sortInDefinitionOrder(candidates);
    for (LiveWindow* w : candidates)
        if (w != from && w->modalMark() && !w->parentWindow() && w->isVisible() && w->platformEnabled()) {
            // A minimised window would only take the activation once mapped
            // again, and nothing else offers it back: it has no task-bar button.
            if (w->isMinimized())
                w->showNormal();
            w->raise();
            w->activateWindow();
            return;
        }
}

const QIcon& defaultIcon()
{
    static QIcon icon;
    static bool loaded = false;
    if (!loaded && g_runtime.description) {
        loaded = true;
        icon = bestIconFromIco(pictureResource(g_runtime.description->DefaultIconResource));
    }
    return icon;
}

QString fatalErrorText(const QString& reason)
{
    const QString crlf = QStringLiteral("\r\n");
    QString text = QStringLiteral("运行时出错!") + crlf + crlf;
    if (!reason.isEmpty())
        text += QStringLiteral("错误信息：") + reason + crlf;
    return text;
}

void FatalError(const QString& reason)
{
    ++g_runtime.eventLock; // never lowered again: no click reaches a handler from now on
    const QString caption = QStringLiteral("错误");
    const QString text = fatalErrorText(reason);
    if (g_fatalBox)
        g_fatalBox(caption, text);
    else
        showErrorBox(caption, text);
    g_runtime.endRoutines.clear();
    runEndSteps();
    endProcess(-1);
    // A test's exit seam returns; the caller must not go on as if nothing happened.
    throw FatalExit{-1};
}

void runEndSteps()
{
    Runtime& rt = g_runtime;
    ++rt.eventLock;
    rt.definitions.reset();
    const std::vector<Routine> routines = std::move(rt.endRoutines);
    rt.endRoutines.clear();
    for (Routine r : routines)
        r();
    rt.startedLibraries.clear();
    deleteDiscarded();
    if (rt.loaded.empty()) {
        delete rt.ownerWindow;
        rt.ownerWindow = nullptr;
    }
}

int RunApplication(int argc, char** argv, int (*startRoutine)())
{
    const std::string platformName = desktop::choosePlatform(&std::getenv);
    desktop::DisplayProbe display(platformName, &std::getenv);
    if (display.problem()) {
        std::fprintf(stderr, "%s\n", display.problem()->c_str());
        return 1;
    }
    desktop::PlatformArguments args(argc, argv, platformName);
    QApplication app(args.argc(), args.argv());
    display.close(); // the toolkit has its own connection now
    installToolkitTranslation(app);
    // Only the platform decides when the program ends.
    QApplication::setQuitOnLastWindowClosed(false);
    applyDesktopLook(app);
    startRoutine();
    runEndSteps();
    return g_runtime.quitCode;
}

void setFatalBoxForTesting(std::function<void(const QString&, const QString&)> box) { g_fatalBox = std::move(box); }
void setProcessExitForTesting(std::function<void(int)> exit) { g_processExit = std::move(exit); }

void resetRuntimeForTesting()
{
    Runtime& rt = g_runtime;
    ++rt.eventLock;
    deleteDiscarded();
    while (!rt.loaded.empty())
        delete rt.loaded.back();
    delete rt.ownerWindow;
    rt = Runtime{};
}

} // namespace lansun::platform
