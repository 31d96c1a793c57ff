/*
 * Edits events with the generic EditSession. The list covers "evento" without its picture columns,
 * a second list holds the championships, and autoEdit is off, so the fields open only through Novo
 * or Editar. The hooks add defaults, checks, a delete guard, and a save follow-up that hands the
 * link as read to EventPictures.afterSave. open must be called before use: the list's SQL is built
 * from the writer's columns, so setWriter has to come first.
 */
#include "registration/EventEditor.h"

#include "data/RaceConnection.h"
#include "registration/DependentRows.h"

#include <QDate>

EventEditor::EventEditor(RaceConnection &connection, OperatorDialogs &dialogs, int currentEvent, QObject *parent)
    : QObject(parent), m_connection(connection), m_list(QStringLiteral("qryEventos"), connection),
      m_championships(QStringLiteral("qryCampeonatos"), connection, championshipsStatement()),
      m_session(m_list, connection, dialogs), m_pictures(m_session, connection), m_current(currentEvent)
{
    m_list.setWriter(TableWriter(QStringLiteral("evento")));
    m_list.setDetailColumns(pictureColumns());
    m_session.autoEdit = false;
    m_session.confirmDeletes();
    m_session.defaults = [](EditSession &s) {
        s.assign(QStringLiteral("COMPRIMENTO_PISTA"), 201);
        s.assign(QStringLiteral("APROVA_AUTO"), QStringLiteral("S"));
    };
    m_session.check = [this](const EditSession &) { return checkSave(); };
    m_session.refuseDelete = [this](const EditSession &) { return refuseDelete(); };
    // afterSave compares the link captured when the edit began with the link now in the row to
    // decide whether to make a new QR picture.
    m_session.saved = [this] { m_pictures.afterSave(m_linkAsRead); };
    for (const char *c : {"EVENTO", "LOCAL", "APROVA_AUTO"})
        m_session.setCase(QString::fromLatin1(c), FieldFormat::Case::Upper);
    // The link as the row was read decides whether a save makes a new QR picture.
    connect(&m_session, &EditSession::modeChanged, this, [this] {
        const bool editing = m_session.isEditing();
        // Captured only on the change from browsing to editing, so later modeChanged signals
        // during the same edit do not overwrite it. A new row has no stored link, so the value is
        // null and any non-empty link then gets a picture.
        if (editing && !m_wasEditing)
            m_linkAsRead = m_session.mode() == EditSession::Mode::Insert
                               ? QVariant()
                               : m_list.rowAt(m_list.currentRow()).value(QStringLiteral("LINK_TEMPOS_SITE"));
        m_wasEditing = editing;
    });
}

QStringList EventEditor::pictureColumns() { return {QStringLiteral("IMG_LOGO_EVENTO"), QStringLiteral("IMG_QRCODE")}; }

QString EventEditor::listStatement() const
{
    // The column list is read through the writer when the statement is built. Picture columns are
    // removed without regard to case, so CODIGO, EVENTO and IMG_QRCODE give "select CODIGO, EVENTO
    // from evento order by data desc".
    QStringList columns = m_list.tableWriter()->columns(m_connection);
    for (const QString &picture : pictureColumns())
        columns.removeIf([&](const QString &c) { return c.compare(picture, Qt::CaseInsensitive) == 0; });
    return QStringLiteral("select %1 from evento\norder by data desc").arg(columns.join(QStringLiteral(", ")));
}

QString EventEditor::championshipsStatement()
{
    return QStringLiteral("select * from campeonato\norder by codigo desc");
}

void EventEditor::open()
{
    // The championship list opens before the event list.
    m_championships.open();
    m_list.setSql(listStatement());
    m_list.open();
}

QString EventEditor::checkSave() const
{
    auto v = [this](const char *c) { return m_session.value(QString::fromLatin1(c)); };
    if (v("COD_CAMPEONATO").isNull())
        return QStringLiteral("Escolha o campeonato do evento.");
    if (v("DATA").isNull())
        return QStringLiteral("Informe a data do evento.");
    // DATA_FIM is optional. When it is set it may equal DATA but may not come before it.
    if (!v("DATA_FIM").isNull() && v("DATA_FIM").toDate() < v("DATA").toDate())
        return QStringLiteral("A data final não pode ser anterior à data do evento.");
    const QVariant approve = v("APROVA_AUTO");
    // A null APROVA_AUTO is accepted. Otherwise only exactly "S" or "N" passes, after the
    // upper-case setting has applied.
    if (!approve.isNull() && approve.toString() != QLatin1String("S") && approve.toString() != QLatin1String("N"))
        return QStringLiteral("\"Aprova Auto:\" aceita apenas S ou N.");
    return QString();
}

QString EventEditor::refuseDelete() const
{
    const int code = m_session.value(QStringLiteral("CODIGO")).toInt();
    // The event the console is using can never be deleted, whatever depends on it.
    if (code == m_current)
        return QStringLiteral("O evento em uso no console não pode ser excluído.");
    // Results and inscriptions of this event are counted at delete time. Any of them refuses the
    // delete and names the counts.
    const DependentRows rows = DependentRows::ofEvent(m_connection, code);
    if (rows.isEmpty())
        return QString();
    return QStringLiteral("O evento não pode ser excluído: tem %1.").arg(rows.describe());
}
