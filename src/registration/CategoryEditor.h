#pragma once

#include "data/NamedQuery.h"
#include "registration/EditSession.h"
#include "registration/StartOrder.h"

#include <QObject>

class OperatorDialogs;
class TDM;

// "Cadastro de Categorias" without its widgets: the data module's category list filtered by
// the tab on show, the "Cat. Pai" list, new-category defaults, the save checks, the delete
// guard and the start order.
class CategoryEditor : public QObject
{
    Q_OBJECT
public:
    enum class Tab { Categories, Brackets, Records };

    CategoryEditor(TDM &dm, OperatorDialogs &dialogs, QObject *parent = nullptr);
    // A window that goes without closing still gives the data module its whole list back.
    ~CategoryEditor() override;

    EditSession &session() { return m_session; }
    NamedQuery &list() { return m_list; }
    NamedQuery &parents() { return m_parents; }
    StartOrder &startOrder() { return m_order; }
    int championship() const { return m_championship; }

    // Reads the lists for the window.
    void open();
    // A tab was shown. The list takes that tab's filter and stays on the same category;
    // while a category is being edited the new filter waits until it is saved or cancelled.
    void showTab(Tab tab);
    Tab listedTab() const { return m_listed; }
    // Window activation: the "Cat. Pai" list is read, then missing start orders are filled.
    void activated();
    // The window goes: the data module lists every category of the championship again.
    void close();

    void moveUp();
    void moveDown();
    void drop(int from, int to);

    // "Texto Placar:" gets the focus: when empty it takes the "Sigla:" text.
    void panelTextFocused();

    static QString listStatement(Tab tab);
    static QString allStatement();
    static QString parentsStatement();
    static QString underDevelopment() { return QStringLiteral("Em Desenvolvimento"); }

    QString checkSave() const;
    QString refuseDelete() const;

private:
    void defaults(EditSession &session);
    void applyFilter();
    void changeOrder(const std::function<bool()> &change);

    TDM &m_dm;
    NamedQuery &m_list;
    NamedQuery m_parents;
    EditSession m_session;
    StartOrder m_order;
    int m_championship;
    Tab m_shown = Tab::Categories;
    Tab m_listed = Tab::Categories;
    bool m_closed = false;
};
