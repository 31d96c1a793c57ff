#pragma once

#include "registration/FieldFormat.h"

#include <QDialog>
#include <QHash>
#include <QList>

#include <functional>

class EditSession;
class NamedQuery;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTableView;
class QToolButton;
class QVBoxLayout;

// The frame every edit window shares: the tool bar ("Novo", "Editar", "Salvar",
// "Atualizar", "Cancelar", "Delete", "Sair"), fields bound to columns by name with their
// width and input rules taken from the column, a grid that moves the list only after a
// pending edit is settled, Enter moving the focus, and closing (Sair, Esc or the close box)
// that never leaves an edit behind. The rules live in the EditSession and the window's logic.
class EditWindow : public QDialog
{
    Q_OBJECT
public:
    enum class Button { Novo, Editar, Salvar, Atualizar, Cancelar, Delete, Sair };

    ~EditWindow() override;
    EditSession &session() const { return *m_session; }
    QToolButton *button(Button which) const { return m_buttons.value(int(which)); }

    void done(int result) override;

protected:
    EditWindow(const QString &objectName, const QString &title, QWidget *parent);
    // The logic behind the tool bar and fields; the window's own logic object is built after
    // this base, so it is attached first thing in the window's constructor.
    void attach(EditSession &session);

    // The tool bar with these buttons, then the window's own ones; call once, first.
    QHBoxLayout *buildToolBar(const QList<Button> &buttons, const QList<QToolButton *> &extra = {});
    QToolButton *toolButton(const QString &name, const QString &caption);
    QVBoxLayout *body() const { return m_body; }

    // Fields bound to a column. The caption also names the field in refusal messages.
    QLineEdit *lineField(const QString &name, const QString &column, const QString &caption,
                         FieldFormat::Case textCase = FieldFormat::Case::AsTyped);
    QLineEdit *readOnlyField(const QString &name, const QString &column);
    QPlainTextEdit *memoField(const QString &name, const QString &column);
    QCheckBox *checkField(const QString &name, const QString &caption, const QString &column);
    // Radio buttons in a titled group; each caption stores its value.
    QGroupBox *radioField(const QString &name, const QString &title, const QString &column,
                          const QList<QPair<QString, QVariant>> &choices, bool horizontal = true);
    // A drop-down of fixed texts (an empty first entry clears the column).
    QComboBox *choiceField(const QString &name, const QString &column, const QStringList &values);
    // A drop-down showing one column of another list and storing its CODIGO.
    QComboBox *lookupField(const QString &name, const QString &column, NamedQuery &list, const QString &display);
    // A field bound by the window itself: load shows the session's values, editable follows
    // whether the fields take input.
    void bindCustom(QWidget *widget, std::function<void()> load);

    QLabel *label(const QString &caption, QWidget *buddy = nullptr);
    // The list's grid (a new plain one unless the window brings its own view).
    QTableView *grid(const QString &name, const QList<QPair<QString, QString>> &columns, QTableView *view = nullptr);

    // Enter moves along this order; a jump overrides the next field; Enter in a saving field
    // asks "Salvar ??".
    void setEnterOrder(const QList<QWidget *> &order) { m_enterOrder = order; }
    void setEnterJump(QWidget *from, QWidget *to) { m_enterJumps.insert(from, to); }
    void setEnterSaves(QWidget *field) { m_enterSaves = field; }

    // Shows the session's values again (after a rule of the window changed one).
    void refreshFields() { reload(); }

    // The window's own steps: activation, and going (after a pending edit was settled).
    virtual void activated() {}
    virtual void closing() {}
    // A field got the focus.
    virtual void focused(QWidget *) {}

    // Fits the window in the screen, up to the preferred size.
    void fitToScreen(QSize preferred);
    // Cuts every tie to the logic before the window's logic object goes (derived destructors).
    void detach();
    // Keeps a connection to a logic object so detach() can cut it.
    void track(QMetaObject::Connection connection) { m_logicConnections.append(connection); }

    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

    static QString saveQuestion() { return QStringLiteral("Salvar ??"); }

private:
    struct Binding
    {
        QWidget *widget;
        std::function<void()> load;
    };
    void bind(QWidget *widget, std::function<void()> load);
    void reload();
    void followMode();
    void enterPressed(QWidget *from);
    void selectCurrentRow();
    void finish();

    EditSession *m_session = nullptr;
    QVBoxLayout *m_body;
    QHash<int, QToolButton *> m_buttons;
    QList<Binding> m_bindings;
    QList<QTableView *> m_grids;
    QList<QWidget *> m_enterOrder;
    QHash<QWidget *, QWidget *> m_enterJumps;
    QWidget *m_enterSaves = nullptr;
    QList<QMetaObject::Connection> m_logicConnections;
    bool m_loading = false;
    bool m_finished = false;
};
