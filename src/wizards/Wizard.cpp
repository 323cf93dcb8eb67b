// Starting a setup wizard; see Wizard.h for what is still missing.
#include "wizards/Wizard.h"

#include "shell/FormFactory.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStringList>
#include <QTabWidget>

#include <memory>
#include <vector>

void RunWizard(const QString &pageClassNames, bool addsToCurrentDatabase)
{
    Q_UNUSED(addsToCurrentDatabase) // read by the pages once the wizard window exists

    std::vector<std::unique_ptr<QWidget>> pages;
    // The pages are made first, in the order named, and held in unique_ptrs until each is handed
    // to a tab, so none leaks if creation stops partway.
    for (const QString &className : pageClassNames.split(',', Qt::SkipEmptyParts))
        pages.emplace_back(CreateFormByName(className.trimmed()));

    auto *wizard = new QTabWidget;
    wizard->setWindowTitle("Wizard");
    for (std::unique_ptr<QWidget> &page : pages) {
        // A page without a window title is labelled with its class name.
        const QString title = page->windowTitle().isEmpty() ? page->metaObject()->className() : page->windowTitle();
        // Releasing hands ownership to the tab widget, which reparents the page.
        wizard->addTab(page.release(), title);
    }
    // Without a host area the tabs open as their own top-level window; either way closing deletes
    // the wizard together with its pages.
    if (QMdiArea *host = FormHost()) {
        QMdiSubWindow *frame = host->addSubWindow(wizard);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        frame->show();
    } else {
        wizard->setAttribute(Qt::WA_DeleteOnClose);
        wizard->show();
    }
}
