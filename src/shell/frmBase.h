// TfmBase: the child window every screen derives from. It gives the first-show
// and first-paint hooks, the unsaved-changes question on closing, F1 help and
// the object-update subscription that keeps open windows current.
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
    // Runs once, when the window is first shown.
    virtual void FirstShow();
    // Runs once, after the first paint, from the event loop: by then the
    // opener has set EditObjectId.
    virtual void FirstPaint();
    // The object-update event; overrides call the inherited one first.
    virtual void ObjectUpdated(const TEventSender &Sender, const QString &EventName, int Param);

    // First show, first paint and F1 are taken here so that derived windows
    // overriding the specific handlers cannot lose them.
    bool event(QEvent *event) override;
    // Asks before unsaved changes are lost; overrides call it first.
    void closeEvent(QCloseEvent *event) override;

private:
    int m_editObjectId = 0;
    bool m_modified = false;
    bool m_firstShowPending = true;
    bool m_firstPaintPending = true;
    int m_helpContext = 0;
};
