// The platform's start, message loop and end: what the program's start
// routine calls, and the state that lives for the whole run.
#pragma once

#include "platform/definition_reader.h"
#include "windows/model.h"

#include <QIcon>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace lansun::platform {

class LiveWindow;

struct LibraryEntry {
    std::string name;
    std::string version;
};

// The program header: everything the platform needs of the program's data.
struct ProgramDescription {
    std::uint32_t BuildKind = 3;        // not 0: modal loads without parent get the hidden owner
    std::uint32_t LastId = 0;           // the highest serial handed out for ids
    std::vector<QString> FormResources; // one form file per window, in definition order
    QString PictureResourcePrefix;      // where the pictures named in the forms lie
    QString DefaultIconResource;        // the program icon, for windows without an icon
    HandlerTable Handlers;
    std::vector<LibraryEntry> Libraries;
};

using Routine = void (*)();

// Fatal-error texts of the platform.
inline constexpr const char* kReasonDefinitions = "载入窗口模板数据段出错!";
inline constexpr const char* kReasonStartWindow = "载入启动窗口失败";

void InitializeRuntime(const ProgramDescription& description);
void RegisterCleanupRoutine(Routine routine);
void LoadStartWindow(WindowId id);
void RunMessageLoop();

// Shows the run-time error box, discards the end routines, runs the end
// steps and ends the process with exit code -1.
[[noreturn]] void FatalError(const QString& reason);
QString fatalErrorText(const QString& reason); // the box's text, pieces joined with CR LF

// Creates the application object, calls the start routine and, once it has
// returned, runs the end steps. Returns the process's exit code.
int RunApplication(int argc, char** argv, int (*startRoutine)());

// ---- what the rest of the platform uses -----------------------------------

struct Runtime {
    const ProgramDescription* description = nullptr;
    std::shared_ptr<const DefinitionSet> definitions; // shared with the live windows
    std::vector<Routine> endRoutines;
    std::vector<std::string> startedLibraries;
    bool loopStarted = false;
    int eventLock = 0;
    int quitCode = 0;
    QWidget* ownerWindow = nullptr;
    std::vector<LiveWindow*> loaded; // loaded windows, any order
    std::vector<QPointer<LiveWindow>> discarded; // unloaded, not deleted yet
    bool reapPending = false;
    int mainLoopLevel = 0; // the event-loop level of the message loop: 1 while it runs

    LiveWindow* loadedWindow(WindowId id) const;
};

Runtime& runtime();

// Loads a window from its definition; false when it cannot. A modal load
// returns once the window has been destroyed.
bool loadWindow(WindowId id, LiveWindow* parent, bool modal);

// Called by a live window as it goes away.
void windowDestroyed(LiveWindow* window);

// Takes a discarded window, already unloaded, and deletes it once no nested
// loop runs, at the latest in the end steps.
void discardWindow(LiveWindow* window);

// Passes the activation of a disabled window to the open modal window.
void passActivation(LiveWindow* from);

// The program icon, loaded at the first need and shared.
const QIcon& defaultIcon();

// Runs the end steps: event lock, definitions released, end routines first
// to last, libraries ended, own resources released.
void runEndSteps();

// ---- seams for tests -------------------------------------------------------

// Thrown by FatalError only when a test's exit seam returns instead of ending the process.
struct FatalExit {
    int code;
};

// Replaces the error box (caption, text) and the process end (exit code).
void setFatalBoxForTesting(std::function<void(const QString& caption, const QString& text)> box);
void setProcessExitForTesting(std::function<void(int code)> exit);
// Destroys every live window and forgets all state, as a fresh process would have it.
void resetRuntimeForTesting();

} // namespace lansun::platform
