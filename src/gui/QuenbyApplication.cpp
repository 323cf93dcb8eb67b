// The application object: the last catcher of errors, see the header.
#include "gui/QuenbyApplication.h"

#include "gui/Reported.h"

#include <QProxyStyle>

namespace {

// The platform's style, except that dialog buttons carry no icons: without a
// desktop theme Qt falls back to coloured balls on Yes, No, OK and Cancel,
// which are not the program's look.
class TQuenbyStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

TQuenbyApplication::TQuenbyApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    // Keeps the style chosen by the platform or by -style.
    setStyle(new TQuenbyStyle(style()->name()));
}

bool TQuenbyApplication::notify(QObject *receiver, QEvent *event)
{
    bool handled = false;
    Reported([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
