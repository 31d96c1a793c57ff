/*
 * Shows a picture whole inside a label: the original pixmap is kept and a scaled copy redrawn on
 * each resize, while a null pixmap shows the empty text instead.
 */
#include "registration/ui/PictureBox.h"

#include <QPixmap>

PictureBox::PictureBox(const QString &name, const QString &emptyText, QWidget *parent)
    : QLabel(parent), m_emptyText(emptyText)
{
    setObjectName(name);
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setMinimumSize(120, 120);
    setText(m_emptyText);
}

void PictureBox::showPicture(const QByteArray &bytes)
{
    m_picture = QPixmap();
    if (!bytes.isEmpty())
        m_picture.loadFromData(bytes);
    paintPicture();
}

void PictureBox::showFile(const QString &path)
{
    m_picture = path.isEmpty() ? QPixmap() : QPixmap(path);
    paintPicture();
}

void PictureBox::paintPicture()
{
    if (m_picture.isNull()) {
        setPixmap(QPixmap());
        setText(m_emptyText);
        return;
    }
    const QSize room = contentsRect().size() - QSize(8, 8);
    // The copy fits the contents less 8 pixels and never exceeds four times the original: a 50x50
    // picture in a 400x300 box gets 392x292 bounded to 200x200.
    setPixmap(m_picture.scaled(room.boundedTo(m_picture.size() * 4), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    QLabel::mouseDoubleClickEvent(event);
    emit doubleClicked();
}

void PictureBox::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    if (!m_picture.isNull())
        paintPicture();
}
