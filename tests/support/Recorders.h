#pragma once

#include "common/CompanionSender.h"
#include "common/RaceError.h"
#include "io/TextPort.h"
#include "race/TvDisplay.h"

#include <QByteArrayList>
#include <QColor>
#include <QHash>
#include <QList>
#include <QPair>
#include <QStringList>

// Records each companion message as it would go on the wire: key + value + "@".
class RecordingCompanionSender : public CompanionSender
{
public:
    void send(const QString &key, const QString &value = QString()) override
    {
        messages.append(key + value + QLatin1Char('@'));
    }
    QStringList messages;
};

// Records every write; can be closed to make writes fail as a real port does.
class RecordingTextPort : public TextPort
{
public:
    bool isOpen() const override { return open; }
    void write(const QByteArray &bytes) override
    {
        if (!open)
            throw RaceError(QStringLiteral("porta fechada"));
        writes.append(bytes);
    }
    QStringList texts() const
    {
        QStringList out;
        for (const QByteArray &w : writes)
            out << QString::fromLatin1(w);
        return out;
    }
    bool open = true;
    QByteArrayList writes;
};

// Records label texts in order and the background colours set.
class RecordingTvDisplay : public TvDisplay
{
public:
    void setText(const QString &label, const QString &text) override
    {
        texts.append({label, text});
        last.insert(label, text);
    }
    void setBackground(const QColor &color) override { backgrounds.append(color); }

    QList<QPair<QString, QString>> texts;
    QHash<QString, QString> last;
    QList<QColor> backgrounds;
};

