#pragma once

#include <QImage>
#include <QWidget>

// A picture shown whole, scaled down to the room there is and centred; transparent parts
// show a chequer, as image editors show them, so the operator sees what the footage will
// show through.
class PicturePreview : public QWidget
{
    Q_OBJECT
public:
    explicit PicturePreview(const QSize &pictureSize, QWidget *parent = nullptr);

    void setPicture(const QImage &picture);
    const QImage &picture() const { return m_picture; }
    // Black counts as transparent (the strips' colour key).
    void setBlackTransparent(bool on) { m_blackTransparent = on; }

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRect pictureRect() const;

    QSize m_size;
    QImage m_picture;
    QImage m_shown;
    bool m_blackTransparent = false;
};
