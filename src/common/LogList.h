#pragma once

#include <QObject>
#include <QStringList>

// A list of text lines that windows show and logic appends to (the console's debug log
// and its run log). It keeps only the most recent lines, so a flood of controller lines
// or errors cannot grow the console without end.
class LogList : public QObject
{
    Q_OBJECT
public:
    static constexpr int kDefaultMaxLines = 5000;

    explicit LogList(QObject *parent = nullptr) : QObject(parent) {}

    const QStringList &lines() const { return m_lines; }
    QString text() const { return m_lines.join(QLatin1Char('\n')); }
    bool isEmpty() const { return m_lines.isEmpty(); }
    int maxLines() const { return m_maxLines; }

    // Windows that mirror the list read the bound when they bind to it.
    void setMaxLines(int maxLines)
    {
        m_maxLines = qMax(1, maxLines);
        dropOldest();
    }

    void append(const QString &line)
    {
        m_lines.append(line);
        dropOldest();
        emit lineAdded(line);
    }
    void clear()
    {
        emit aboutToClear();
        m_lines.clear();
        emit cleared();
    }

signals:
    void lineAdded(const QString &line);
    // Still holding the lines: whoever copies them elsewhere copies them now.
    void aboutToClear();
    void cleared();

private:
    void dropOldest()
    {
        // Removing from the front of a Qt 6 list moves no element.
        while (m_lines.size() > m_maxLines)
            m_lines.removeFirst();
    }

    QStringList m_lines;
    int m_maxLines = kDefaultMaxLines;
};
