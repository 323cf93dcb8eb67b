// The tiled background component, see the header.
#include "shell/LbBack.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

TLbBackground::TLbBackground(QWidget *owner)
    : QObject(owner), m_owner(owner)
{
    // An event filter sees the paint event before the window's own handler,
    // which therefore still runs, drawing over the tiles.
    owner->installEventFilter(this);
}

bool TLbBackground::Enabled() const
{
    return m_enabled;
}

void TLbBackground::SetEnabled(bool enabled)
{
    m_enabled = enabled;
    m_owner->update();
}

QPixmap TLbBackground::Image() const
{
    return m_image;
}

void TLbBackground::SetImage(const QPixmap &image)
{
    m_image = image;
    m_owner->update();
}

QPixmap TLbBackground::DefaultTile()
{
    return QPixmap(QStringLiteral(":/images/background.png"));
}

bool TLbBackground::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_owner && event->type() == QEvent::Paint)
        PaintTiles();
    return false;
}

void TLbBackground::PaintTiles()
{
    if (!m_enabled || m_image.isNull())
        return;
    QPainter painter(m_owner);
    painter.drawTiledPixmap(m_owner->rect(), m_image);
}
