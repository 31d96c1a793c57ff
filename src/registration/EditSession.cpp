/*
 * Carries out the tool-bar actions over one NamedQuery. The mode comes from the list's state, and
 * typed text goes through FieldFormat parsing into setValue. Every action that leaves the current
 * row calls settle first. A RaceError thrown inside run is shown and handed to reportError instead
 * of escaping. Texts that fail to parse are kept in m_invalid, keyed by the upper-cased column,
 * and are dropped when the list scrolls or closes, on cancel and on a new row.
 */
#include "registration/EditSession.h"

#include "common/RaceError.h"
#include "data/DataModule.h"
#include "data/DbError.h"
#include "data/NamedQuery.h"
#include "platform/OperatorDialogs.h"

EditSession::EditSession(NamedQuery &list, RaceConnection &connection, OperatorDialogs &dialogs, QObject *parent)
    : QObject(parent), m_list(list), m_connection(connection), m_dialogs(dialogs)
{
    // Moves, re-reads and posts of the list, by the window or by anyone else.
    connect(&m_list, &NamedQuery::scrolled, this, [this] {
        // After a row change the stored parse errors refer to a row no longer shown, so they are
        // dropped.
        m_invalid.clear();
        emit recordChanged();
        emit modeChanged();
    });
    connect(&m_list, &NamedQuery::closed, this, [this] {
        m_invalid.clear();
        emit recordChanged();
        emit modeChanged();
    });
}

bool EditSession::sameValue(const QVariant &a, const QVariant &b)
{
    // Null equals only null. Otherwise the values match when the variants are equal or their
    // string forms are, so an INT 201 read from the table matches the text "201".
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a == b || a.toString() == b.toString();
}

QString EditSession::settleQuestion() { return QStringLiteral("Salvar as alterações desse registro ??"); }

void EditSession::confirmDeletes()
{
    m_list.setDeleteConfirmation([this] {
        return m_dialogs.askYesNo(TDM::deleteQuestion(), TDM::deleteTitle(), false, OperatorDialogs::Icon::Warning);
    });
}

void EditSession::loadTypes() const
{
    // The types are read once, from the writer's table, on the first format call. Without a writer
    // the hash stays empty and each column gets a default ColumnType.
    if (m_types.isEmpty() && m_list.tableWriter())
        m_types = ColumnTypes::read(m_connection, m_list.tableWriter()->table());
}

FieldFormat EditSession::format(const QString &column) const
{
    loadTypes();
    // Keys are upper-cased, so the case of a column name does not matter.
    return FieldFormat{m_types.value(column.toUpper()), m_cases.value(column.toUpper(), FieldFormat::Case::AsTyped)};
}

void EditSession::setCase(const QString &column, FieldFormat::Case textCase) { m_cases.insert(column.toUpper(), textCase); }

void EditSession::setCaption(const QString &column, const QString &caption)
{
    m_captions.insert(column.toUpper(), caption);
}

EditSession::Mode EditSession::mode() const
{
    switch (m_list.state()) {
    case NamedQuery::State::Edit:
        return Mode::Edit;
    case NamedQuery::State::Insert:
        return Mode::Insert;
    default:
        return Mode::Browse;
    }
}

// While inserting, the new row counts as a row even if currentRow is negative.
bool EditSession::hasRow() const { return m_list.isOpen() && (m_list.currentRow() >= 0 || isEditing()); }

QVariant EditSession::value(const QString &column) const { return m_list.isOpen() ? m_list.value(column) : QVariant(); }

QString EditSession::text(const QString &column) const { return format(column).format(value(column)); }

void EditSession::changed(Mode before)
{
    if (mode() != before)
        emit modeChanged();
}

bool EditSession::startEdit()
{
    if (isEditing())
        return true;
    // Without autoEdit, typing does not open an edit; only Novo or Editar do.
    if (!autoEdit || !m_list.isOpen())
        return false;
    const Mode before = mode();
    if (!m_list.edit())
        return false;
    changed(before);
    return true;
}

bool EditSession::setText(const QString &column, const QString &text)
{
    const FieldFormat::Parsed parsed = format(column).parse(text);
    // A text that does not parse still opens the edit and keeps its message, so a later Salvar
    // meets the error. The value itself is not written.
    if (!parsed.ok()) {
        if (!startEdit())
            return false;
        const QString caption = m_captions.value(column.toUpper());
        m_invalid.insert(column.toUpper(), caption.isEmpty() ? parsed.error : caption + QLatin1Char(' ') + parsed.error);
        return true;
    }
    m_invalid.remove(column.toUpper());
    return setValue(column, parsed.value);
}

bool EditSession::setValue(const QString &column, const QVariant &value)
{
    // An equal value does not open an edit. The result says whether the fields would take typing.
    if (sameValue(this->value(column), value))
        return isEditing() || fieldsEditable();
    if (!startEdit())
        return false;
    m_list.setValue(column, value);
    return true;
}

void EditSession::assign(const QString &column, const QVariant &value)
{
    // Unlike setValue there is no equality test, so a window value is written even when it
    // matches.
    if (startEdit())
        m_list.setValue(column, value);
}

bool EditSession::novo()
{
    // A pending edit is saved or dropped before the new row is appended; if it stays, no row is
    // added.
    if (!settle())
        return false;
    return run([this] {
        const Mode before = mode();
        m_invalid.clear();
        m_list.append();
        // Defaults run after the append, so their assigns fill the new row.
        if (defaults)
            defaults(*this);
        changed(before);
        emit recordChanged();
    });
}

bool EditSession::editar()
{
    if (isEditing())
        return true;
    return run([this] {
        const Mode before = mode();
        // If edit fails, for example on an empty list, appendWhenEmpty inserts a row instead.
        // editar returns true only if the list is now in an edit.
        if (!m_list.edit() && appendWhenEmpty)
            m_list.append();
        changed(before);
    }) && isEditing();
}

void EditSession::warn(const QString &message) const
{
    m_dialogs.inform(message, QStringLiteral("Atenção"), OperatorDialogs::Icon::Warning);
}

bool EditSession::salvar()
{
    if (!isEditing())
        return true;
    // One of the stored parse messages is shown, and the save stops before the window's check
    // runs.
    if (!m_invalid.isEmpty()) {
        warn(m_invalid.begin().value());
        return false;
    }
    const QString refused = check ? check(*this) : QString();
    if (!refused.isEmpty()) {
        warn(refused);
        return false;
    }
    if (!run([this] { m_list.post(); }))
        return false;
    // saved runs only after a successful post. An error in it is shown, but salvar still returns
    // true because the row is already posted.
    if (saved)
        run(saved);
    return true;
}

void EditSession::atualizar()
{
    if (!settle())
        return;
    run([this] {
        if (m_list.isOpen())
            m_list.refresh();
        else
            m_list.open();
    });
}

void EditSession::cancelar()
{
    if (!isEditing())
        return;
    m_invalid.clear();
    m_list.cancel();
    emit modeChanged();
    emit recordChanged();
}

bool EditSession::excluir()
{
    if (mode() == Mode::Insert) {
        cancelar(); // a row never saved has nothing to delete
        return true;
    }
    // No delete while an edit is pending or when there is no row.
    if (isEditing() || !hasRow())
        return false;
    const QString refused = refuseDelete ? refuseDelete(*this) : QString();
    if (!refused.isEmpty()) {
        warn(refused);
        return false;
    }
    bool removed = false;
    // removed stays false when the action throws.
    run([&] { removed = m_list.remove(); });
    return removed;
}

bool EditSession::settle()
{
    if (!isEditing())
        return true;
    // Yes saves with all checks and returns false if the save is refused, so the edit stays. No
    // cancels the edit and returns true.
    if (m_dialogs.askYesNo(settleQuestion(), confirmTitle(), true))
        return salvar();
    cancelar();
    return true;
}

bool EditSession::moveTo(int row)
{
    // Staying on the same row asks nothing.
    if (row == m_list.currentRow())
        return true;
    if (!settle())
        return false;
    return run([&] { m_list.moveTo(row); });
}

bool EditSession::run(const std::function<void()> &action)
{
    try {
        action();
        return true;
    } catch (const RaceError &e) {
        m_dialogs.inform(e.message(), QStringLiteral("Erro"), OperatorDialogs::Icon::Error);
        if (reportError)
            reportError(e.message());
    }
    return false;
}
