/*
 * Builds the shared frame of the edit dialogs and keeps its widgets in step with an EditSession.
 * Each field factory wires the widget's user signal to the session's setText or setValue and
 * registers a load callback through bind; when the session refuses a value, reload runs every
 * callback so the widgets show the session's values again. attach must come before any factory,
 * since they all use m_session, and buildToolBar before the fields, since it swaps m_body for a
 * padded inner layout. detach cuts the tracked connections and deletes the grid models before the
 * logic goes.
 */
#include "registration/ui/EditWindow.h"

#include "data/NamedQuery.h"
#include "data/QueryTableModel.h"
#include "platform/OperatorDialogs.h"
#include "registration/EditSession.h"
#include "registration/ui/EditStyle.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
struct ButtonText
{
    const char *name;
    const char *caption;
};
// Looked up by int(Button), so the entries must stay in the enum's order, Novo through Sair.
const ButtonText kButtons[] = {{"btnNovo", "Novo"},         {"btnEditar", "Editar"},     {"btnSalvar", "Salvar"},
                               {"btnAtualizar", "Atualizar"}, {"btnCancelar", "Cancelar"}, {"btnDelete", "Delete"},
                               {"btnSair", "Sair"}};
} // namespace

// m_body starts as the dialog's own layout with no side margins so the tool bar spans the full
// width.
EditWindow::EditWindow(const QString &objectName, const QString &title, QWidget *parent) : QDialog(parent)
{
    setObjectName(objectName);
    setWindowTitle(title);
    setModal(true);
    setPalette(EditStyle::palette());
    setStyleSheet(EditStyle::sheet());
    m_body = new QVBoxLayout(this);
    m_body->setContentsMargins(0, 0, 0, 10);
    m_body->setSpacing(8);
}

void EditWindow::attach(EditSession &session)
{
    m_session = &session;
    track(connect(m_session, &EditSession::recordChanged, this, &EditWindow::reload));
    track(connect(m_session, &EditSession::modeChanged, this, &EditWindow::followMode));
}

EditWindow::~EditWindow() = default;

QToolButton *EditWindow::toolButton(const QString &name, const QString &caption)
{
    auto *b = new QToolButton(this);
    b->setObjectName(name);
    b->setText(caption);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setMinimumSize(92, 34);
    // NoFocus keeps the keyboard focus on the field being edited when a button is clicked.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// Extra buttons and a stretch go just before Sair, pushing Sair to the right edge: {Novo, Salvar,
// Sair} with one extra X reads Novo, Salvar, X, space, Sair. Without Sair they go last.
QHBoxLayout *EditWindow::buildToolBar(const QList<Button> &buttons, const QList<QToolButton *> &extra)
{
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(10, 6, 10, 6);
    row->setSpacing(6);
    for (Button b : buttons) {
        const ButtonText &t = kButtons[int(b)];
        if (b == Button::Sair) {
            for (QToolButton *e : extra)
                row->addWidget(e);
            row->addStretch(1);
        }
        QToolButton *tb = toolButton(QString::fromLatin1(t.name), QString::fromUtf8(t.caption));
        m_buttons.insert(int(b), tb);
        row->addWidget(tb);
    }
    if (!buttons.contains(Button::Sair)) {
        for (QToolButton *e : extra)
            row->addWidget(e);
        row->addStretch(1);
    }
    m_body->addWidget(bar);
    // button() gives null for a button left out of the list, so only built buttons get a handler.
    auto on = [this](Button b, auto action) {
        if (QToolButton *tb = button(b))
            connect(tb, &QToolButton::clicked, this, action);
    };
    // The first field of the Enter order takes the focus only when the session accepted the new
    // record.
    on(Button::Novo, [this] {
        if (m_session->novo() && !m_enterOrder.isEmpty())
            m_enterOrder.first()->setFocus();
    });
    on(Button::Editar, [this] { m_session->editar(); });
    on(Button::Salvar, [this] { m_session->salvar(); });
    on(Button::Atualizar, [this] { m_session->atualizar(); });
    on(Button::Cancelar, [this] { m_session->cancelar(); });
    on(Button::Delete, [this] { m_session->excluir(); });
    on(Button::Sair, [this] { close(); });
    // From here on body() hands out this inner layout with 12-pixel sides, stretched over the
    // remaining height.
    auto *inner = new QVBoxLayout;
    inner->setContentsMargins(12, 0, 12, 0);
    inner->setSpacing(8);
    m_body->addLayout(inner, 1);
    m_body = inner;
    return row;
}

void EditWindow::bind(QWidget *widget, std::function<void()> load)
{
    m_bindings.append({widget, std::move(load)});
    // The filter routes the field's Enter and focus events to eventFilter; the binding also puts
    // the field under followMode.
    widget->installEventFilter(this);
}

void EditWindow::bindCustom(QWidget *widget, std::function<void()> load) { bind(widget, std::move(load)); }

QLabel *EditWindow::label(const QString &caption, QWidget *buddy)
{
    auto *l = new QLabel(caption, this);
    if (buddy)
        l->setBuddy(buddy);
    return l;
}

QLineEdit *EditWindow::lineField(const QString &name, const QString &column, const QString &caption,
                                 FieldFormat::Case textCase)
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(name);
    m_session->setCase(column, textCase);
    m_session->setCaption(column, caption);
    const FieldFormat f = m_session->format(column);
    switch (f.column.kind) {
    case ColumnType::Kind::Date:
        edit->setInputMask(QStringLiteral("99/99/9999;_"));
        edit->setMaximumWidth(120);
        break;
    case ColumnType::Kind::Integer:
        // At most 9 digits, so any accepted value stays below 2^31 (999,999,999).
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), edit));
        edit->setMaximumWidth(110);
        break;
    case ColumnType::Kind::Decimal:
        // Up to 6 digits, then optionally a point or comma and up to 4 more: 123456,7890 passes,
        // 1234567 does not.
        edit->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}([.,][0-9]{0,4})?")), edit));
        edit->setMaximumWidth(110);
        break;
    default:
        if (f.column.maxLength > 0)
            edit->setMaxLength(f.column.maxLength);
        break;
    }
    // textEdited fires only for user typing, not for setText, so the load below never echoes back
    // as an edit. The text is reformatted by the column's format with the cursor kept; a refused
    // value reloads every field.
    connect(edit, &QLineEdit::textEdited, this, [this, edit, column](const QString &typed) {
        const QString shown = m_session->format(column).shown(typed);
        if (shown != typed) {
            const int cursor = edit->cursorPosition();
            edit->setText(shown);
            edit->setCursorPosition(cursor);
        }
        if (!m_session->setText(column, shown))
            reload();
    });
    bind(edit, [this, edit, column] {
        // Left alone when it already shows the value, so the cursor stays where it is.
        const QString shown = m_session->text(column);
        if (edit->text() != shown)
            edit->setText(shown);
    });
    return edit;
}

QLineEdit *EditWindow::readOnlyField(const QString &name, const QString &column)
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    // The fixed property picks the sheet's fixed look and makes followMode skip this field, so it
    // stays read-only while editing.
    edit->setProperty("fixed", true);
    edit->setFocusPolicy(Qt::ClickFocus);
    edit->setMaximumWidth(110);
    bind(edit, [this, edit, column] { edit->setText(m_session->text(column)); });
    return edit;
}

QPlainTextEdit *EditWindow::memoField(const QString &name, const QString &column)
{
    auto *memo = new QPlainTextEdit(this);
    memo->setObjectName(name);
    // Tab moves on instead of typing a tab, and eventFilter leaves Enter alone here so it still
    // breaks lines.
    memo->setTabChangesFocus(true);
    connect(memo, &QPlainTextEdit::textChanged, this, [this, memo, column] {
        // textChanged also fires on setPlainText, so the m_loading guard keeps a reload from being
        // sent back to the session.
        if (!m_loading && !m_session->setText(column, memo->toPlainText()))
            reload();
    });
    bind(memo, [this, memo, column] {
        if (memo->toPlainText() != m_session->text(column))
            memo->setPlainText(m_session->text(column));
    });
    return memo;
}

QCheckBox *EditWindow::checkField(const QString &name, const QString &caption, const QString &column)
{
    auto *box = new QCheckBox(caption, this);
    box->setObjectName(name);
    connect(box, &QCheckBox::clicked, this, [this, column](bool on) {
        if (!m_session->setValue(column, on ? QStringLiteral("S") : QStringLiteral("N")))
            reload();
    });
    // Any value other than S, null included, shows unchecked; clicks store S or N.
    bind(box, [this, box, column] { box->setChecked(m_session->value(column).toString() == QLatin1String("S")); });
    return box;
}

QGroupBox *EditWindow::radioField(const QString &name, const QString &title, const QString &column,
                                  const QList<QPair<QString, QVariant>> &choices, bool horizontal)
{
    auto *group = new QGroupBox(title, this);
    group->setObjectName(name);
    // The title is not part of the group's size: keep room for it.
    group->setMinimumWidth(group->fontMetrics().horizontalAdvance(title) + 40);
    QBoxLayout *box = horizontal ? static_cast<QBoxLayout *>(new QHBoxLayout(group)) : new QVBoxLayout(group);
    box->setContentsMargins(10, 4, 10, 6);
    auto *buttons = new QButtonGroup(group);
    for (int i = 0; i < choices.size(); ++i) {
        auto *radio = new QRadioButton(choices.at(i).first, group);
        radio->setObjectName(name + QString::number(i));
        // The button's id is its index in choices, which idClicked uses to pick the stored value.
        buttons->addButton(radio, i);
        box->addWidget(radio);
    }
    if (horizontal)
        box->addStretch(1);
    connect(buttons, &QButtonGroup::idClicked, this, [this, column, choices](int id) {
        if (!m_session->setValue(column, choices.at(id).second))
            reload();
    });
    bind(group, [this, buttons, column, choices] {
        const QVariant v = m_session->value(column);
        // An exclusive group cannot uncheck its checked button, so exclusivity is lifted while
        // each one is set; a value matching no choice leaves all unchecked.
        buttons->setExclusive(false);
        for (int i = 0; i < choices.size(); ++i)
            buttons->button(i)->setChecked(EditSession::sameValue(v, choices.at(i).second));
        buttons->setExclusive(true);
    });
    return group;
}

QComboBox *EditWindow::choiceField(const QString &name, const QString &column, const QStringList &values)
{
    auto *combo = new QComboBox(this);
    combo->setObjectName(name);
    combo->addItem(QString());
    combo->addItems(values);
    connect(combo, &QComboBox::activated, this, [this, combo, column](int i) {
        if (!m_session->setText(column, combo->itemText(i)))
            reload();
    });
    bind(combo, [this, combo, column] {
        const QString t = m_session->text(column);
        int i = combo->findText(t);
        if (i < 0) { // a value stored by someone else stays visible
            combo->addItem(t);
            // The appended text is found on later loads, so each foreign value is added once.
            i = combo->count() - 1;
        }
        combo->setCurrentIndex(i);
    });
    return combo;
}

QComboBox *EditWindow::lookupField(const QString &name, const QString &column, NamedQuery &list, const QString &display)
{
    auto *combo = new QComboBox(this);
    combo->setObjectName(name);
    auto fill = [this, combo, &list, display, column] {
        // Blocking signals keeps clear and addItem from reporting index changes while the entries
        // are rebuilt.
        QSignalBlocker block(combo);
        combo->clear();
        combo->addItem(QString());
        for (int i = 0; i < list.rowCount(); ++i)
            combo->addItem(list.rowAt(i).value(display).toString(), list.rowAt(i).value(QStringLiteral("CODIGO")));
        // findData gives -1 for a value not in the list, which std::max turns into the empty
        // entry.
        combo->setCurrentIndex(std::max(0, combo->findData(m_session->value(column))));
    };
    fill();
    // With the combo as context these refills end with it or with detach; they rebuild the entries
    // whenever the list opens or scrolls.
    track(connect(&list, &NamedQuery::opened, combo, fill));
    track(connect(&list, &NamedQuery::scrolled, combo, fill));
    connect(combo, &QComboBox::activated, this, [this, combo, column](int i) {
        if (!m_session->setValue(column, combo->itemData(i)))
            reload();
    });
    bind(combo, [this, combo, column] {
        const QVariant v = m_session->value(column);
        combo->setCurrentIndex(v.isNull() ? 0 : std::max(0, combo->findData(v)));
    });
    return combo;
}

QTableView *EditWindow::grid(const QString &name, const QList<QPair<QString, QString>> &columns, QTableView *view)
{
    QList<QueryTableModel::Column> cols;
    for (const auto &[field, caption] : columns)
        cols.append({field, caption});
    if (!view)
        view = new QTableView(this);
    view->setObjectName(name);
    // The model reads the session's list and is owned by the view until detach deletes it.
    auto *model = new QueryTableModel(m_session->list(), cols, view);
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setAlternatingRowColors(true);
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(24);
    view->horizontalHeader()->setHighlightSections(false);
    view->setWordWrap(false);
    connect(model, &QAbstractItemModel::modelReset, this, &EditWindow::selectCurrentRow);
    connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &current) {
        // selectCurrentRow raises m_loading while moving the cursor itself, so only the user's
        // moves reach moveTo; a refused move puts the cursor back on the list's row.
        if (m_loading || !current.isValid())
            return;
        if (!m_session->moveTo(current.row()))
            selectCurrentRow();
    });
    m_grids.append(view);
    return view;
}

void EditWindow::selectCurrentRow()
{
    // The previous flag is restored rather than cleared, so a call nested inside another loading
    // step leaves it raised.
    const bool was = m_loading;
    m_loading = true;
    // A closed list gives -1, which clears every grid's selection, as does a row beyond a grid's
    // row count.
    const int row = m_session->list().isOpen() ? m_session->list().currentRow() : -1;
    for (QTableView *view : m_grids) {
        if (row >= 0 && row < view->model()->rowCount()) {
            view->selectionModel()->setCurrentIndex(view->model()->index(row, 0),
                                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            view->scrollTo(view->model()->index(row, 0));
        } else {
            view->selectionModel()->clear();
        }
    }
    m_loading = was;
}

void EditWindow::reload()
{
    const bool was = m_loading;
    m_loading = true;
    // The grids and buttons follow only after every field has loaded.
    for (const Binding &b : m_bindings)
        b.load();
    m_loading = was;
    selectCurrentRow();
    followMode();
}

void EditWindow::followMode()
{
    const bool editing = m_session->isEditing();
    const bool hasRow = m_session->hasRow();
    const bool editable = m_session->fieldsEditable();
    auto enable = [this](Button b, bool on) {
        if (QToolButton *tb = button(b))
            tb->setEnabled(on);
    };
    // Editar and Delete need a row and no edit in progress, Salvar and Cancelar an edit in
    // progress; Novo, Atualizar and Sair are never changed here.
    enable(Button::Editar, !editing && hasRow);
    enable(Button::Salvar, editing);
    enable(Button::Cancelar, editing);
    enable(Button::Delete, !editing && hasRow);
    for (const Binding &b : m_bindings) {
        if (b.widget->property("fixed").toBool())
            continue;
        // Line and memo fields turn read-only rather than disabled, keeping their text selectable;
        // other widgets are disabled.
        if (auto *edit = qobject_cast<QLineEdit *>(b.widget))
            edit->setReadOnly(!editable);
        else if (auto *memo = qobject_cast<QPlainTextEdit *>(b.widget))
            memo->setReadOnly(!editable);
        else
            b.widget->setEnabled(editable);
    }
}

void EditWindow::enterPressed(QWidget *from)
{
    if (from == m_enterSaves) {
        if (m_session->dialogs().askYesNo(saveQuestion(), EditSession::confirmTitle(), true))
            m_session->salvar();
        return;
    }
    // A jump set for this field wins, otherwise the next field in the Enter order; the last field,
    // or one outside the order, keeps the focus.
    QWidget *to = m_enterJumps.value(from);
    if (!to) {
        const int i = int(m_enterOrder.indexOf(from));
        if (i >= 0 && i + 1 < m_enterOrder.size())
            to = m_enterOrder.at(i + 1);
    }
    if (to)
        to->setFocus(Qt::TabFocusReason);
}

bool EditWindow::eventFilter(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    if (widget && event->type() == QEvent::KeyPress && !qobject_cast<QPlainTextEdit *>(widget)) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            enterPressed(widget);
            // Returning true swallows the Enter so the dialog never sees it.
            return true;
        }
    }
    if (widget && event->type() == QEvent::FocusIn)
        focused(widget);
    return QDialog::eventFilter(watched, event);
}

void EditWindow::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // activated runs on every activation until the window has finished closing.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !m_finished)
        activated();
}

void EditWindow::fitToScreen(QSize preferred)
{
    const QScreen *s = screen();
    // Without a screen a 1366x768 area is assumed; 40 and 60 pixels stay free, so preferred
    // 1200x900 there becomes 1200x708.
    const QRect avail = s ? s->availableGeometry() : QRect(0, 0, 1366, 768);
    resize(std::min(preferred.width(), avail.width() - 40), std::min(preferred.height(), avail.height() - 60));
}

void EditWindow::done(int result)
{
    if (!m_finished) {
        // A refusal from settle keeps the dialog open. m_finished makes settle and closing run
        // once. Sair, Esc and the close box all arrive here through reject.
        if (!m_session->settle())
            return;
        m_finished = true;
        closing();
    }
    QDialog::done(result);
}

void EditWindow::detach()
{
    for (const QMetaObject::Connection &c : m_logicConnections)
        disconnect(c);
    m_logicConnections.clear();
    for (QTableView *view : m_grids) {
        QAbstractItemModel *model = view->model();
        // The model is taken off the view before it is deleted, so the view never holds a deleted
        // model.
        view->setModel(nullptr);
        delete model;
    }
    m_grids.clear();
}
