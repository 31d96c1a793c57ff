/*
 * Drives the category registration window's data without its widgets. It rewrites the data
 * module's shared category query to the championship's bracket or non-bracket categories and keeps
 * the parent-category query. It also hooks defaults, save checks and the delete guard into an
 * EditSession. m_shown is the tab on display and m_listed the tab the list is filtered for; a
 * refilter asked for while editing waits for the session's next mode change. close, run by the
 * destructor if not yet called, restores the unfiltered list.
 */
#include "registration/CategoryEditor.h"

#include "data/DataModule.h"
#include "registration/DependentRows.h"

namespace {
QString lines(const QStringList &parts) { return parts.join(QLatin1Char('\n')); }

// Only an exact "S" counts as set; null, "N" or "s" all read as off.
bool isFlagSet(const QVariant &v) { return v.toString() == QLatin1String("S"); }
} // namespace

CategoryEditor::CategoryEditor(TDM &dm, OperatorDialogs &dialogs, QObject *parent)
    : QObject(parent), m_dm(dm), m_list(*dm.qryCategoria),
      m_parents(QStringLiteral("qryCatPai"), dm.connection(), parentsStatement()),
      m_session(*dm.qryCategoria, dm.connection(), dialogs), m_order(dm.connection(), *dm.qryCategoria),
      m_championship(dm.currentChampionship())
{
    m_session.defaults = [this](EditSession &s) { defaults(s); };
    m_session.check = [this](const EditSession &) { return checkSave(); };
    m_session.refuseDelete = [this](const EditSession &) { return refuseDelete(); };
    m_session.saved = [this] { m_parents.refresh(); };
    for (const char *c : {"SIGLA", "CATEGORIA", "TXT_PAINEL", "RECORD_PILOTO", "RECORD_PILOTO_ANT"})
        m_session.setCase(QString::fromLatin1(c), FieldFormat::Case::Upper);
    // A filter asked for during an edit applies once the edit ends.
    connect(&m_session, &EditSession::modeChanged, this, [this] {
        // This runs on every mode change, but it refilters only once editing has ended, the shown
        // tab differs from the listed one and the shown tab is not Records.
        if (!m_session.isEditing() && m_listed != m_shown && m_shown != Tab::Records)
            m_session.run([this] { applyFilter(); });
    });
}

CategoryEditor::~CategoryEditor()
{
    if (!m_closed)
        close();
}

QString CategoryEditor::listStatement(Tab tab)
{
    // The tab picks bracket (MATA_MATA 'S') or other categories, and Records falls to the
    // non-bracket branch. Categories without a start order sort last through 9999, then by sigla.
    return lines({QStringLiteral("select * from categoria"), QStringLiteral("where COD_CAMPEONATO=:cod_campeonato"),
                  tab == Tab::Brackets ? QStringLiteral("and MATA_MATA ='S'") : QStringLiteral("and MATA_MATA ='N'"),
                  QStringLiteral("ORDER BY IFNULL(ORDEM_LARGADA, 9999), sigla")});
}

QString CategoryEditor::allStatement()
{
    return lines({QStringLiteral("select * from categoria"), QStringLiteral("where COD_CAMPEONATO=:cod_campeonato"),
                  QStringLiteral("ORDER BY IFNULL(ORDEM_LARGADA, 9999), sigla")});
}

QString CategoryEditor::parentsStatement()
{
    return lines({QStringLiteral("select * from categoria"), QStringLiteral("where COD_CAMPEONATO=:cod_campeonato"),
                  QStringLiteral("and MATA_MATA<>'S'"), QStringLiteral("order by sigla")});
}

void CategoryEditor::open()
{
    m_parents.setParam(QStringLiteral("cod_campeonato"), m_championship);
    m_parents.open();
    // The Records tab has no list of its own, so open lists the normal categories under it.
    m_listed = m_shown == Tab::Records ? Tab::Categories : m_shown;
    m_list.setSql(listStatement(m_listed));
    m_list.setParam(QStringLiteral("cod_campeonato"), m_championship);
    m_list.open();
}

void CategoryEditor::applyFilter()
{
    // The current CODIGO is kept so that, after reopening under the new filter, the list tries to
    // return to the same category.
    const QVariant current = m_list.value(QStringLiteral("CODIGO"));
    m_list.setSql(listStatement(m_shown));
    m_list.setParam(QStringLiteral("cod_campeonato"), m_championship);
    m_listed = m_shown;
    m_list.open();
    if (!current.isNull())
        m_list.locate(QStringLiteral("CODIGO"), current);
}

void CategoryEditor::showTab(Tab tab)
{
    m_shown = tab;
    // Recording m_shown first lets the mode-change hook apply the filter later when an edit is in
    // progress.
    if (tab == Tab::Records || tab == m_listed || m_session.isEditing())
        return;
    m_session.run([this] { applyFilter(); });
}

void CategoryEditor::activated()
{
    m_session.run([this] {
        if (m_parents.isOpen())
            m_parents.refresh();
        else
            m_parents.open();
        m_order.fillMissing();
    });
}

void CategoryEditor::close()
{
    m_closed = true;
    // Any edit in progress is cancelled before the query is reopened under the unfiltered
    // statement.
    m_session.cancelar();
    m_session.run([this] {
        m_list.setSql(allStatement());
        m_list.setParam(QStringLiteral("cod_campeonato"), m_championship);
        m_list.open();
    });
}

void CategoryEditor::changeOrder(const std::function<bool()> &change)
{
    // If settle fails for the pending edit, the order stays unchanged.
    if (!m_session.settle())
        return;
    m_session.run([&] { change(); });
}

void CategoryEditor::moveUp() { changeOrder([this] { return m_order.move(-1); }); }
void CategoryEditor::moveDown() { changeOrder([this] { return m_order.move(+1); }); }
void CategoryEditor::drop(int from, int to) { changeOrder([&] { return m_order.drop(from, to); }); }

void CategoryEditor::panelTextFocused()
{
    // This acts only while the fields are editable and Sigla has text to copy; a non-empty panel
    // text is never overwritten.
    if (m_session.fieldsEditable() && m_session.text(QStringLiteral("TXT_PAINEL")).isEmpty()
        && !m_session.text(QStringLiteral("SIGLA")).isEmpty())
        m_session.setText(QStringLiteral("TXT_PAINEL"), m_session.text(QStringLiteral("SIGLA")));
}

void CategoryEditor::defaults(EditSession &s)
{
    s.assign(QStringLiteral("COD_CAMPEONATO"), m_championship);
    for (const char *flag : {"TREINO", "SHARKTANK", "LISTA", "NA_MOSCA", "DIAL_AUTO", "BAT_SEQ", "SEPARA_AUTO"})
        s.assign(QString::fromLatin1(flag), QStringLiteral("N"));
    // A category made on the bracket tab is a bracket, or it would vanish from that list.
    s.assign(QStringLiteral("MATA_MATA"), m_listed == Tab::Brackets ? QStringLiteral("S") : QStringLiteral("N"));
    s.assign(QStringLiteral("MIN_PISTA_TOTAL"), QStringLiteral("P"));
}

QString CategoryEditor::checkSave() const
{
    auto v = [this](const char *c) { return m_session.value(QString::fromLatin1(c)); };
    if (v("SIGLA").toString().trimmed().isEmpty())
        return QStringLiteral("Informe a Sigla da categoria.");
    const QString minOn = v("MIN_PISTA_TOTAL").toString();
    // A minimum above zero needs P (track) or T (total) in MIN_PISTA_TOTAL; a zero minimum passes
    // with any value.
    if (v("TEMPO_MINIMO").toDouble() > 0 && minOn != QLatin1String("P") && minOn != QLatin1String("T"))
        return QStringLiteral("Escolha em \"Desclassifica:\" se o tempo mínimo vale para a Pista ou para o Total (R+P).");
    if (isFlagSet(v("MATA_MATA"))) {
        static const QList<int> sizes{4, 8, 16, 32};
        // Example: MATA_MATA 'S' with a quantity of 12, or an empty quantity, is refused; 16
        // passes.
        if (v("MATA_MATA_QUANT").isNull() || !sizes.contains(v("MATA_MATA_QUANT").toInt()))
            return QStringLiteral("Informe em \"Quant:\" o tamanho do Mata-Mata: 4, 8, 16 ou 32.");
    }
    const QVariant parent = v("CATEG_PAI");
    // This is checked only when both codes exist, so a new category with no CODIGO yet is never
    // refused here.
    if (!parent.isNull() && !v("CODIGO").isNull() && parent.toInt() == v("CODIGO").toInt())
        return QStringLiteral("A categoria não pode ser a sua própria \"Cat. Pai\".");
    return QString();
}

QString CategoryEditor::refuseDelete() const
{
    const QVariant code = m_session.value(QStringLiteral("CODIGO"));
    const DependentRows rows = DependentRows::ofCategory(m_dm.connection(), code.toInt());
    // An empty string lets the delete go ahead; otherwise the message lists the dependent rows.
    if (rows.isEmpty())
        return QString();
    return QStringLiteral("A categoria não pode ser excluída: tem %1.").arg(rows.describe());
}
