#pragma once

#include <QObject>
#include <QStringList>

// A list of text lines that windows show and logic appends to (the console's debug log
// and its run log).
class LogList : public QObject
{
    Q_OBJECT
public:
    explicit LogList(QObject *parent = nullptr) : QObject(parent) {}

    const QStringList &lines() const { return m_lines; }
    QString text() const { return m_lines.join(QLatin1Char('\n')); }
    bool isEmpty() const { return m_lines.isEmpty(); }

    void append(const QString &line)
    {
        m_lines.append(line);
        emit lineAdded(line);
    }
    void clear()
    {
        m_lines.clear();
        emit cleared();
    }

signals:
    void lineAdded(const QString &line);
    void cleared();

private:
    QStringList m_lines;
};
