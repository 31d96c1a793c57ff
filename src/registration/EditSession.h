#pragma once

#include "registration/FieldFormat.h"

#include <QHash>
#include <QObject>

#include <functional>

class NamedQuery;
class OperatorDialogs;
class RaceConnection;

// The logic behind an edit window's tool bar ("Novo", "Editar", "Salvar", "Atualizar",
// "Cancelar", "Delete") over one list: fields are set by column from the operator's text,
// only the columns the operator changed are written, a pending edit is never posted by a
// move or dropped by a re-read or a close without asking, and each window adds its own
// defaults, checks and delete guard.
class EditSession : public QObject
{
    Q_OBJECT
public:
    enum class Mode { Browse, Edit, Insert };

    EditSession(NamedQuery &list, RaceConnection &connection, OperatorDialogs &dialogs, QObject *parent = nullptr);

    NamedQuery &list() const { return m_list; }
    OperatorDialogs &dialogs() const { return m_dialogs; }

    // Typing into a field starts an edit; otherwise the fields wait for "Novo" or "Editar".
    bool autoEdit = true;
    // "Editar" on an empty list creates the row (the organizer's one row).
    bool appendWhenEmpty = false;

    // Window hooks. defaults fills a new row; check and refuseDelete return the message that
    // refuses the save or the delete (empty to go on); saved runs after a save.
    std::function<void(EditSession &)> defaults;
    std::function<QString(const EditSession &)> check;
    std::function<QString(const EditSession &)> refuseDelete;
    std::function<void()> saved;
    // Errors the window shows are also handed here (the program-wide handler).
    std::function<void(const QString &)> reportError;

    // A list of the window's own asks "Deseja EXCLUIR esse registro ??" before a delete, as
    // the data module's lists do.
    void confirmDeletes();

    // Column formats come from the table; the case and caption are the window's.
    FieldFormat format(const QString &column) const;
    void setCase(const QString &column, FieldFormat::Case textCase);
    void setCaption(const QString &column, const QString &caption);

    Mode mode() const;
    bool isEditing() const { return mode() != Mode::Browse; }
    bool hasRow() const;
    // Whether the fields take typing now.
    bool fieldsEditable() const { return isEditing() || (autoEdit && hasRow()); }

    QVariant value(const QString &column) const;
    QString text(const QString &column) const;

    // The operator's input. A value equal to the shown one changes nothing; a text that does
    // not parse is kept as an error that refuses the save. False when the fields are closed.
    bool setText(const QString &column, const QString &text);
    bool setValue(const QString &column, const QVariant &value);
    // Values of the window itself (defaults, derived fields), set even when equal.
    void assign(const QString &column, const QVariant &value);

    bool novo();
    bool editar();
    bool salvar();
    void atualizar();
    void cancelar();
    bool excluir();
    // Before a move, a re-read or closing: with a pending edit, asks whether to save it
    // (saved with its checks) or to drop it. False when the edit stays.
    bool settle();
    bool moveTo(int row);

    // Runs an action; an error is shown in the window and reported. False when it failed.
    bool run(const std::function<void()> &action);
    // An operator message of the window (a refused check).
    void warn(const QString &message) const;

    // Values as read and as typed may differ in type (an INT read, a number parsed as double).
    static bool sameValue(const QVariant &a, const QVariant &b);
    static QString settleQuestion();
    static QString confirmTitle() { return QStringLiteral("Confirmação"); }

signals:
    // The row on show changed: fields reload.
    void recordChanged();
    // Editing started or ended: tool bar and fields follow.
    void modeChanged();

private:
    void loadTypes() const;
    bool startEdit();
    void changed(Mode before);

    NamedQuery &m_list;
    RaceConnection &m_connection;
    OperatorDialogs &m_dialogs;
    mutable QHash<QString, ColumnType> m_types;
    QHash<QString, FieldFormat::Case> m_cases;
    QHash<QString, QString> m_captions;
    QHash<QString, QString> m_invalid; // column -> message of a text that did not parse
};
