/*
 * Puts the generic EditSession tool-bar logic over the championship list and gives it this table's
 * rules: the "campeonato" writer, a prompt before each delete, defaults for new rows, upper case
 * for the name and sponsor, the save check and the delete guard. The session calls checkSave
 * before posting and refuseDelete before removing. A non-empty message from either is shown and
 * stops the action. activated re-reads the list and keeps the operator on the row they were on.
 */
#include "registration/ChampionshipEditor.h"

#include "registration/DependentRows.h"

ChampionshipEditor::ChampionshipEditor(RaceConnection &connection, OperatorDialogs &dialogs, int currentChampionship)
    : m_connection(connection), m_list(QStringLiteral("qryCampeonatos"), connection, listStatement()),
      m_session(m_list, connection, dialogs), m_current(currentChampionship)
{
    m_list.setWriter(TableWriter(QStringLiteral("campeonato")));
    m_session.confirmDeletes();
    // Defaults run right after the append, so assign writes into the new row. Each flag starts as
    // "N", so an untouched new row passes the S/N test in checkSave.
    m_session.defaults = [](EditSession &s) {
        s.assign(QStringLiteral("VEL_MAX_LANCADO"), 0);
        for (const char *flag : {"JEEP", "LARG_LANCADA", "PROSOLO"})
            s.assign(QString::fromLatin1(flag), QStringLiteral("N"));
    };
    m_session.check = [this](const EditSession &) { return checkSave(); };
    m_session.refuseDelete = [this](const EditSession &) { return refuseDelete(); };
    for (const char *c : {"CAMPEONATO", "PATROCINADOR"})
        m_session.setCase(QString::fromLatin1(c), FieldFormat::Case::Upper);
}

QString ChampionshipEditor::listStatement()
{
    return QStringLiteral("select * from campeonato\norder by codigo desc");
}

void ChampionshipEditor::activated()
{
    // A re-read during an edit would throw away the operator's unsaved changes, so activation does
    // nothing then.
    if (m_session.isEditing())
        return;
    m_session.run([this] {
        // The code is taken before close because after close there is no row to read. A null code
        // (an empty list) skips the locate.
        const QVariant current = m_list.value(QStringLiteral("CODIGO"));
        m_list.close();
        m_list.open();
        if (!current.isNull())
            m_list.locate(QStringLiteral("CODIGO"), current);
    });
}

QString ChampionshipEditor::checkSave() const
{
    if (m_session.value(QStringLiteral("CAMPEONATO")).toString().trimmed().isEmpty())
        return QStringLiteral("Informe o nome do campeonato.");
    for (const char *flag : {"LARG_LANCADA", "PROSOLO"}) {
        const QString v = m_session.value(QString::fromLatin1(flag)).toString();
        // Any value other than exactly "S" or "N" is refused, including null or empty. The message
        // names the field by its caption, so LARG_LANCADA is shown as "Rolling Start".
        if (v != QLatin1String("S") && v != QLatin1String("N"))
            return QStringLiteral("Escolha SIM ou NAO em \"%1\".")
                .arg(QLatin1String(flag) == QLatin1String("PROSOLO") ? QStringLiteral("Prosolo")
                                                                      : QStringLiteral("Rolling Start"));
    }
    return QString();
}

QString ChampionshipEditor::refuseDelete() const
{
    const int code = m_session.value(QStringLiteral("CODIGO")).toInt();
    // Compared with the championship passed at construction, the one the console is using.
    if (code == m_current)
        return QStringLiteral("O campeonato em uso no console não pode ser excluído.");
    // The counts are taken at delete time, so rows added since the list was read still block the
    // delete.
    const DependentRows rows = DependentRows::ofChampionship(m_connection, code);
    if (rows.isEmpty())
        return QString();
    return QStringLiteral("O campeonato não pode ser excluído: tem %1.").arg(rows.describe());
}
