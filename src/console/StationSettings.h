#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

class NamedQuery;

// The radio groups of the settings window that store a code per item. Some codes look
// inverted ("ESQUERDA" stores "D"); companions and other stations rely on them as they are.
struct SettingsChoice
{
    QString caption;
    QString code;
};
struct SettingsGroup
{
    QString name;    // object name of the group
    QString caption; // group caption as shown
    QString column;  // configuracao column
    QList<SettingsChoice> items;
};

// The settings window's own columns (the configuration row's codes and organizador.OP_MONITOR),
// kept as pending choices and written on close by key. The rows themselves are never put in
// edit state, so the queued numbers' refresh (which re-reads the configuration row every
// second) neither drops these choices nor sees them, and numbers queued meanwhile survive.
class StationSettings
{
public:
    static const QList<SettingsGroup> &groups();
    static const SettingsGroup *group(const QString &column);
    static const QString languageColumn() { return QStringLiteral("IDIOMA"); }
    static const QString monitorColumn() { return QStringLiteral("OP_MONITOR"); }

    StationSettings(NamedQuery &configuration, NamedQuery &organizer);

    // The value a group shows: the pending choice, else the stored one.
    QString current(const QString &column) const;
    QString monitorOption() const;

    // Returns the reason when the choice is refused (split distances must increase).
    QString choose(const QString &column, const QString &code);
    // The one place the interface language (configuracao.IDIOMA) is chosen: "PORT", "ESP"
    // or "EN"; the window's language group comes here too. Stored with the others on close.
    void setLanguage(const QString &code);
    void setMonitorOption(const QString &option);

    bool hasPending() const { return !m_configuration.isEmpty() || m_monitor.isValid(); }
    // Writes the pending columns by key. Nothing stays pending afterwards, whether the
    // writes succeeded or not; a failure throws RaceError naming every row that failed.
    void save();

    static QString splitOrderMessage();

private:
    NamedQuery &m_configRow;
    NamedQuery &m_organizerRow;
    QVariantMap m_configuration;
    QVariant m_monitor;
};
