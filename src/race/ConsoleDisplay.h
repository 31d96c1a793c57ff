#pragma once

#include <QColor>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

// What the console window shows, by control name: label texts, whether a picture or lamp
// is visible, a shape's colour, a button's caption and enabled state. Logic writes here and
// never touches a widget; the window mirrors every change onto the control of that name.
class ConsoleDisplay : public QObject
{
    Q_OBJECT
public:
    explicit ConsoleDisplay(QObject *parent = nullptr) : QObject(parent) {}

    void setText(const QString &control, const QString &text)
    {
        m_texts.insert(control, text);
        emit textChanged(control, text);
    }
    QString text(const QString &control) const { return m_texts.value(control); }
    QStringList textNames() const { return m_texts.keys(); }

    void setVisible(const QString &control, bool visible)
    {
        m_visible.insert(control, visible);
        emit visibleChanged(control, visible);
    }
    bool isVisible(const QString &control) const { return m_visible.value(control, false); }
    bool hasVisibility(const QString &control) const { return m_visible.contains(control); }

    void setColor(const QString &control, const QColor &color)
    {
        m_colors.insert(control, color);
        emit colorChanged(control, color);
    }
    QColor color(const QString &control) const { return m_colors.value(control); }

    void setEnabled(const QString &control, bool enabled)
    {
        m_enabled.insert(control, enabled);
        emit enabledChanged(control, enabled);
    }
    bool isEnabled(const QString &control) const { return m_enabled.value(control, true); }

    // Font size in points, for labels that animate it.
    void setFontSize(const QString &control, int points)
    {
        m_fontSizes.insert(control, points);
        emit fontSizeChanged(control, points);
    }
    int fontSize(const QString &control) const { return m_fontSizes.value(control, 0); }

    // Index of the picture a button shows (the staging button's images 1, 7, 12).
    void setImage(const QString &control, int index)
    {
        m_images.insert(control, index);
        emit imageChanged(control, index);
    }
    int image(const QString &control) const { return m_images.value(control, -1); }

    // Check boxes (the W.O. boxes).
    void setChecked(const QString &control, bool checked)
    {
        m_checked.insert(control, checked);
        emit checkedChanged(control, checked);
    }
    bool isChecked(const QString &control) const { return m_checked.value(control, false); }

signals:
    void checkedChanged(const QString &control, bool checked);
    void imageChanged(const QString &control, int index);
    void textChanged(const QString &control, const QString &text);
    void visibleChanged(const QString &control, bool visible);
    void colorChanged(const QString &control, const QColor &color);
    void enabledChanged(const QString &control, bool enabled);
    void fontSizeChanged(const QString &control, int points);

private:
    QHash<QString, QString> m_texts;
    QHash<QString, bool> m_visible;
    QHash<QString, QColor> m_colors;
    QHash<QString, bool> m_enabled;
    QHash<QString, int> m_fontSizes;
    QHash<QString, int> m_images;
    QHash<QString, bool> m_checked;
};
