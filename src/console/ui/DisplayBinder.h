#pragma once

#include <QObject>

class ConsoleDisplay;
class QAction;
class QWidget;

// Mirrors the display model onto the window's controls and menu items, found by object name.
class DisplayBinder : public QObject
{
    Q_OBJECT
public:
    DisplayBinder(ConsoleDisplay &display, QWidget &root, QObject *parent = nullptr);

private:
    QWidget *control(const QString &name) const;
    QAction *action(const QString &name) const;
    void applyText(const QString &name, const QString &text);
    void applyVisible(const QString &name, bool visible);
    void applyColor(const QString &name, const QColor &color);
    void applyEnabled(const QString &name, bool enabled);
    void applyFontSize(const QString &name, int points);
    void applyImage(const QString &name, int index);

    QWidget &m_root;
};
