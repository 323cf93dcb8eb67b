// THelpWindow: the program's own help window (see the header).
#include "shell/HelpWindow.h"
#include "ui_HelpWindow.h"

#include "shell/Help.h"

#include <QKeyEvent>
#include <QShortcut>

THelpWindow::THelpWindow(QWidget *parent) : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::THelpWindow>())
{
    ui->setupUi(this);
    // The history buttons follow the browser's history, so each is enabled only while there is a
    // page to go to.
    connect(ui->txtHelp, &QTextBrowser::backwardAvailable, ui->btnBack, &QWidget::setEnabled);
    connect(ui->txtHelp, &QTextBrowser::forwardAvailable, ui->btnForward, &QWidget::setEnabled);
    connect(ui->btnBack, &QPushButton::clicked, ui->txtHelp, &QTextBrowser::backward);
    connect(ui->btnForward, &QPushButton::clicked, ui->txtHelp, &QTextBrowser::forward);
    connect(ui->btnContents, &QPushButton::clicked, this, [this] { ShowTopic(HelpTopicUrl(0)); });
    connect(ui->btnFindNext, &QPushButton::clicked, this, [this] { FindNext(false); });
    connect(ui->edtFind, &QLineEdit::returnPressed, this, [this] { FindNext(false); });
    // A changed search text removes the earlier not-found note.
    connect(ui->edtFind, &QLineEdit::textChanged, ui->lblStatus, &QLabel::clear);
    connect(ui->btnBrowser, &QPushButton::clicked, this, &THelpWindow::OpenInBrowser);
    AddShortcut(QKeySequence::Find, [this] { StartSearch(); });
    AddShortcut(QKeySequence::FindNext, [this] { FindNext(false); });
    AddShortcut(QKeySequence::FindPrevious, [this] { FindNext(true); });
    AddShortcut(QKeySequence::Back, [this] { ui->txtHelp->backward(); });
    AddShortcut(QKeySequence::Forward, [this] { ui->txtHelp->forward(); });
}

THelpWindow::~THelpWindow() = default;

void THelpWindow::AddShortcut(const QKeySequence &keys, const std::function<void()> &action)
{
    // The shortcut is a child of the window, which owns and frees it; with Qt's default context it
    // fires while this window is active.
    connect(new QShortcut(keys, this), &QShortcut::activated, this, action);
}

void THelpWindow::ShowTopic(const QUrl &url)
{
    ui->txtHelp->setSource(url);
    // The same page without a section opens at its top.
    if (!url.hasFragment())
        ui->txtHelp->moveCursor(QTextCursor::Start);
    // Focus on the page lets the arrow and page keys scroll it at once.
    ui->txtHelp->setFocus();
}

bool THelpWindow::Find(const QString &text, bool backward)
{
    // An empty text searches nothing and leaves the note as it is.
    if (text.isEmpty())
        return false;
    const QTextDocument::FindFlags flags = backward ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    QTextBrowser *page = ui->txtHelp;
    // A search goes on from the cursor while it is in view, else from the
    // top of what is shown.
    if (!page->viewport()->rect().intersects(page->cursorRect()))
        page->setTextCursor(page->cursorForPosition(QPoint(0, 0)));
    bool found = page->find(text, flags);
    // Not found from the cursor: tried once more from the far end in the search direction; if it
    // is still absent, the old cursor is put back so the view does not jump.
    if (!found) {
        const QTextCursor mark = page->textCursor();
        page->moveCursor(backward ? QTextCursor::End : QTextCursor::Start);
        found = page->find(text, flags);
        if (!found)
            page->setTextCursor(mark);
    }
    ui->lblStatus->setText(found ? QString() : tr("\"%1\" is not in the help.").arg(text));
    return found;
}

void THelpWindow::StartSearch()
{
    ui->edtFind->setFocus();
    ui->edtFind->selectAll();
}

void THelpWindow::FindNext(bool backward)
{
    // With no text, the shortcut or button moves to the search box instead of searching.
    if (ui->edtFind->text().isEmpty())
        StartSearch();
    else
        Find(ui->edtFind->text(), backward);
}

void THelpWindow::OpenInBrowser()
{
    // The section shown now; it is empty at the top, so the browser then opens at the top too.
    OpenHelpInBrowser(ui->txtHelp->source().fragment());
}

// Escape first clears a search, then closes the window.
void THelpWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (!ui->edtFind->text().isEmpty()) {
            ui->edtFind->clear();
            ui->txtHelp->setFocus();
        } else {
            close();
        }
        // Escape is used here and is not passed on to the owner.
        return;
    }
    QWidget::keyPressEvent(event);
}
