// THelpWindow: the program's own help window. It shows the help shipped in
// the program's resources in a text browser, so that help works on a desktop
// without a web browser: back and forward, the contents, a search within the
// page (Ctrl+F; F3 and Shift+F3 for the next and previous place) and a
// button that opens the same section in the user's web browser.
#pragma once

#include <QWidget>

#include <functional>
#include <memory>

namespace Ui {
class THelpWindow;
}

class THelpWindow : public QWidget
{
    Q_OBJECT
public:
    explicit THelpWindow(QWidget *parent = nullptr);
    ~THelpWindow() override;

    // Shows the help at url; its fragment names the section.
    void ShowTopic(const QUrl &url);
    // Selects the next (or previous) place of text on the page, going round
    // the page once; false, with a note under the page, when it is nowhere.
    bool Find(const QString &text, bool backward = false);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void AddShortcut(const QKeySequence &keys, const std::function<void()> &action);
    void StartSearch();
    void FindNext(bool backward);
    void OpenInBrowser();

    std::unique_ptr<Ui::THelpWindow> ui;
};
