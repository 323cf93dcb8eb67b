// TfmBase: the child window every screen derives from. It gives the first-show
// and first-paint hooks, the unsaved-changes question on closing, F1 help and
// the object-update subscription that keeps open windows current.
//
// The life of a window opened by name (see FormFactory.h):
// 1. The factory constructs it; constructors build controls, never load data.
// 2. The opener sets EditObjectId (OpenEditForm does so before showing it).
// 3. On its first show FirstShow runs, inside the show.
// 4. Right after, from the event loop, FirstPaint runs once. It runs whether or
//    not the window is ever painted (hidden main window, minimised frame), and
//    after the opener's code has finished, so EditObjectId is known and the
//    window may show message boxes. Edit windows load their object here.
#pragma once

#include "shell/frmBaseQuillon.h"

#include "foundation/GlobalEvents.h"

class TfmBase : public TfmBaseQuillon
{
    Q_OBJECT
public:
    explicit TfmBase(QWidget *parent = nullptr);
    ~TfmBase() override;

    int EditObjectId() const;
    void SetEditObjectId(int id);
    bool Modified() const;
    void SetModified(bool modified);
    int HelpContext() const;
    void SetHelpContext(int context);

protected:
    // Runs once, when the window is first shown. No window needs it yet.
    virtual void FirstShow();
    // Runs once, queued right after the first show (see above).
    virtual void FirstPaint();
    // The object-update event; overrides call the inherited one first.
    virtual void ObjectUpdated(const TEventSender &Sender, const QString &EventName, int Param);

    // F1 is taken here so that derived windows overriding the key handlers
    // cannot lose it.
    bool event(QEvent *event) override;
    // Asks before unsaved changes are lost; overrides call it first.
    void closeEvent(QCloseEvent *event) override;

private:
    int m_editObjectId = 0;
    bool m_modified = false;
    int m_helpContext = 0;
};
