#pragma once

#include <QLabel>

// A picture shown whole inside its box; a double click asks for another one.
class PictureBox : public QLabel
{
    Q_OBJECT
public:
    PictureBox(const QString &name, const QString &emptyText, QWidget *parent = nullptr);

    // Empty bytes (or bytes that are no picture) show the empty text.
    void showPicture(const QByteArray &bytes);
    void showFile(const QString &path);
    bool hasPicture() const { return !m_picture.isNull(); }

signals:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void paintPicture();

    QPixmap m_picture;
    QString m_emptyText;
};
