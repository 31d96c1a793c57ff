#pragma once

#include <QObject>
#include <QSet>

class ConsoleDisplay;
class QWidget;

// Mirrors the display model onto the window's controls, found by object name. A name no
// control has is a fault of the program, not of the race: it is reported once per name and
// the rest of the display goes on.
class DisplayBinder : public QObject
{
    Q_OBJECT
public:
    DisplayBinder(ConsoleDisplay &display, QWidget &root, QObject *parent = nullptr);

    // The declared names (see race/ConsoleControls.h) that no control of the window has.
    static QStringList missingControls(const QWidget &root, const QStringList &names);

signals:
    void unknownControl(const QString &message);

private:
    QWidget *control(const QString &name);
    void applyText(const QString &name, const QString &text);
    void applyVisible(const QString &name, bool visible);
    void applyColor(const QString &name, const QColor &color);
    void applyEnabled(const QString &name, bool enabled);
    void applyFontSize(const QString &name, int points);
    void applyImage(const QString &name, int index);

    QWidget &m_root;
    QSet<QString> m_reported;
};
