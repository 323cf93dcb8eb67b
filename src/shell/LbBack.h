// TLbBackground tiles a small picture over its owner window before the
// window and its controls paint, so every window shares one quiet texture.
#pragma once

#include <QObject>
#include <QPixmap>

class QWidget;

class TLbBackground : public QObject
{
    Q_OBJECT
public:
    // The owner is the window painted on; it also owns the component.
    explicit TLbBackground(QWidget *owner);

    bool Enabled() const;
    void SetEnabled(bool enabled);
    QPixmap Image() const;
    void SetImage(const QPixmap &image);

    // The program's own tile.
    static QPixmap DefaultTile();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void PaintTiles();

    QWidget *m_owner;
    bool m_enabled = false;
    QPixmap m_image;
};
