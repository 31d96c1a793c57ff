#pragma once

#include <QObject>
#include <QSet>

class ConsoleDisplay;
class QAction;
class QWidget;

// Mirrors the display model onto the window's controls and menu items, found by object name.
// A name neither has is a fault of the program, not of the race: it is reported once per
// name and the rest of the display goes on.
class DisplayBinder : public QObject
{
    Q_OBJECT
public:
    DisplayBinder(ConsoleDisplay &display, QWidget &root, QObject *parent = nullptr);

signals:
    void unknownControl(const QString &message);

private:
    QWidget *control(const QString &name);
    QAction *action(const QString &name) const;
    void applyText(const QString &name, const QString &text);
    void applyVisible(const QString &name, bool visible);
    void applyColor(const QString &name, const QColor &color);
    void applyEnabled(const QString &name, bool enabled);
    void applyFontSize(const QString &name, int points);
    void applyImage(const QString &name, int index);

    QWidget &m_root;
    QSet<QString> m_reported;
};
