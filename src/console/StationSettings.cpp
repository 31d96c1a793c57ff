/*
 * Describes the settings window's radio groups and keeps the operator's choices pending until
 * save. current() and monitorOption() show a pending value first, else the open row's value.
 * choose() refuses split distances that do not increase and otherwise records the code. save()
 * empties the pending state and writes each row by key, collecting failures into one error.
 */
#include "console/StationSettings.h"

#include "common/RaceError.h"
#include "data/NamedQuery.h"

#include <utility>

namespace {
SettingsChoice item(const char *caption, const char *code)
{
    return {QString::fromUtf8(caption), QString::fromLatin1(code)};
}
// "201M" -> 201.
int metres(const QString &code) { return code.chopped(code.endsWith(QLatin1Char('M')) ? 1 : 0).toInt(); }
} // namespace

const QList<SettingsGroup> &StationSettings::groups()
{
    // Built once on first use; the returned reference stays valid, so group() can hand out
    // pointers into it.
    static const QList<SettingsGroup> all{
        {QStringLiteral("rgTicket"), QStringLiteral(" Modelo do Ticket "), QStringLiteral("IMPRESSORA_TICKET"),
         {item("80MM", "8"), item("57MM", "5"), item("VEL 57MM", "V")}},
        {QStringLiteral("rgModoTicket"), QStringLiteral(" Modo  "), QStringLiteral("PRINT_TICKET_AUTO"),
         {item("AUTOMATICO", "A"), item("MANUAL", "M")}},
        {QStringLiteral("rgSensor50"), QStringLiteral(" Sensor 50M "), QStringLiteral("S_50M"),
         {item("50M", "50M"), item("100M", "100M"), item("201M", "201M")}},
        {QStringLiteral("rgSensor100"), QStringLiteral(" Sensor 100M "), QStringLiteral("S_100M"),
         {item("100M", "100M"), item("201M", "201M"), item("402M", "402M")}},
        {QStringLiteral("rgLadoPista"), QStringLiteral(" Lado da pista onde esta a cronomometragem "),
         QStringLiteral("LADO_PISTA"), {item("ESQUERDA", "D"), item("DIREITA", "E")}},
        {QStringLiteral("rgEquipamento"), QStringLiteral(" Equipamento "), QStringLiteral("EQUIPAMENTO"),
         {item("ZAK", "E"), item("KELVITRON", "P")}},
        {QStringLiteral("rgIdioma"), QStringLiteral(" IDIOMA / LANG "), languageColumn(),
         {item("PT-BR", "PORT"), item("ESP", "ESP"), item("EN", "EN")}},
    };
    return all;
}

const SettingsGroup *StationSettings::group(const QString &column)
{
    // Linear search by column; returns nullptr when no group stores that column.
    for (const SettingsGroup &g : groups())
        if (g.column == column)
            return &g;
    return nullptr;
}

StationSettings::StationSettings(NamedQuery &configuration, NamedQuery &organizer)
    : m_configRow(configuration), m_organizerRow(organizer)
{
}

QString StationSettings::current(const QString &column) const
{
    // A pending choice wins even when it is empty; a closed row yields an empty string.
    if (m_configuration.contains(column))
        return m_configuration.value(column).toString();
    return m_configRow.isOpen() ? m_configRow.value(column).toString() : QString();
}

QString StationSettings::monitorOption() const
{
    if (m_monitor.isValid())
        return m_monitor.toString();
    return m_organizerRow.isOpen() ? m_organizerRow.value(monitorColumn()).toString() : QString();
}

QString StationSettings::splitOrderMessage()
{
    return QStringLiteral("A distância do Sensor 100M deve ser maior que a do Sensor 50M !");
}

QString StationSettings::choose(const QString &column, const QString &code)
{
    // The language is stored through setLanguage without any check.
    if (column == languageColumn()) {
        setLanguage(code);
        return {};
    }
    const bool split = column == QLatin1String("S_50M") || column == QLatin1String("S_100M");
    if (split) {
        // The chosen code is used for its own column and the other comes from current(). Choosing
        // S_50M "201M" against S_100M "100M" compares 201 with 100 and is refused, as is an equal
        // pair, and nothing is stored.
        const QString first = column == QLatin1String("S_50M") ? code : current(QStringLiteral("S_50M"));
        const QString second = column == QLatin1String("S_100M") ? code : current(QStringLiteral("S_100M"));
        // An unset distance does not block choosing the other one.
        if (!first.isEmpty() && !second.isEmpty() && metres(first) >= metres(second))
            return splitOrderMessage();
    }
    m_configuration.insert(column, code);
    return {};
}

void StationSettings::setLanguage(const QString &code) { m_configuration.insert(languageColumn(), code); }

void StationSettings::setMonitorOption(const QString &option) { m_monitor = option; }

void StationSettings::save()
{
    // Pending values are taken out before writing, so a throwing write still leaves nothing
    // pending.
    const QVariantMap configuration = std::exchange(m_configuration, {});
    const QVariant monitor = std::exchange(m_monitor, {});
    QStringList failures;
    // Each row is opened if needed and written in one call. A RaceError is collected instead of
    // propagated, so the organizer row is still tried after a configuration failure.
    auto write = [&failures](NamedQuery &row, const QVariantMap &values) {
        if (values.isEmpty())
            return;
        try {
            if (!row.isOpen())
                row.open();
            row.writeColumns(values);
        } catch (const RaceError &e) {
            failures << e.message();
        }
    };
    write(m_configRow, configuration);
    // OP_MONITOR is written only when a monitor option was set.
    if (monitor.isValid())
        write(m_organizerRow, {{monitorColumn(), monitor}});
    // One RaceError joins every message with "; ".
    if (!failures.isEmpty())
        throw RaceError(QStringLiteral("Configurações não gravadas: ") + failures.join(QStringLiteral("; ")));
}
