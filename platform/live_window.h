// A window built from its definition: its frame, its controls, its paint,
// and the keyboard rules that every window of the program follows.
#pragma once

#include "platform/desktop/frame_lock.h"
#include "platform/window_picture.h"
#include "windows/model.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

namespace lansun::platform {

class LiveWindow : public QWidget {
    Q_OBJECT
public:
    // Builds the window hidden, with its controls, while events are locked;
    // then raises the window's load events. Null when the window or one of
    // its controls cannot be created. `owner` makes the window owned (no
    // task-bar button).
    static LiveWindow* create(std::shared_ptr<const DefinitionSet> definitions, WindowId id, QWidget* owner,
                              LiveWindow* parent);
    ~LiveWindow() override;

    WindowId windowId() const { return definition_.WindowId; }
    const WindowDefinition& definition() const { return definition_; }
    // The set it was built from; its events are looked up there.
    const DefinitionSet& definitions() const { return *definitions_; }
    LiveWindow* parentWindow() const { return parent_; }

    // The live control of a list index (null for 0 or out of range).
    QWidget* control(int index) const;
    int indexOfControl(const QWidget* widget) const;
    std::vector<int> currentTabOrder() const;

    // Enabled as the platform sees it: a disabled window takes no input but
    // keeps its look, so the toolkit's own enabled state is left alone.
    bool platformEnabled() const { return enabled_; }
    void setPlatformEnabled(bool enabled);

    // Modal bookkeeping of a modal load.
    struct Remembered {
        QPointer<LiveWindow> window;
        bool wasEnabled = true;
    };
    bool modalMark() const { return modalMark_; }
    void beginModal(std::vector<Remembered> remembered);

    // Shows the window, centred and at its outer size, and activates it.
    void showAndActivate();

    // Its X window is gone (another client destroyed it, or its owner):
    // unloaded at once, as a destroyed window is; the widget is deleted once
    // nothing of it can be running any more.
    void discard();
    bool isUnloaded() const { return unloaded_; }

signals:
    // The window has left the loaded windows: destroyed or discarded.
    void unloaded();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    LiveWindow(std::shared_ptr<const DefinitionSet> definitions, const WindowDefinition& definition, QWidget* owner,
               LiveWindow* parent);
    bool buildControls();
    void watch(QWidget* widget);
    bool handleKey(QKeyEvent* key);
    void raiseEnter();
    void focusTabStop(int index);
    void restoreRemembered();
    // Raises an event of the window (unit 0) or of one of its controls.
    void raiseEvent(UnitId unit, std::int32_t event);
    void unload();
    void undoForeignState();
    void keepPlace();
    void applyOuterSize(const QMargins& frame);
    void placeClient(const QMargins& frame);
    void settleFrame(int attempt);

    // Held, not copied: the runtime releases its hold at a fatal end while the
    // windows still exist.
    std::shared_ptr<const DefinitionSet> definitions_;
    const WindowDefinition& definition_;
    LiveWindow* parent_ = nullptr;
    QPoint framePosition_; // where the outer rectangle's top-left belongs
    std::vector<QWidget*> controls_; // by list index; [0] is null
    bool enabled_ = true;
    desktop::FrameLock frameLock_; // held while disabled
    QPoint disabledAt_;            // a disabled window stays where it was
    bool modalMark_ = false;
    bool activatedOnce_ = false;
    bool unloaded_ = false;
    bool frameAnnounced_ = false; // sized from the window manager's answer before the map
    std::vector<Remembered> remembered_;

    WindowPicture picture_;
};

} // namespace lansun::platform
