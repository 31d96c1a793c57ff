#pragma once

#include "registration/CategoryEditor.h"
#include "registration/ui/EditWindow.h"

class DropGrid;
class QTabWidget;

// "Cadastro de Categorias": the categories of the current championship, their start order
// (arrows and drag and drop) and their rules, on the data module's category list.
class TfrmCadCategoria : public EditWindow
{
    Q_OBJECT
public:
    TfrmCadCategoria(TDM &dm, OperatorDialogs &dialogs, QWidget *parent = nullptr);
    ~TfrmCadCategoria() override;

    CategoryEditor &editor() { return m_editor; }
    DropGrid *categoryGrid() const { return m_grid; }

protected:
    void activated() override;
    void closing() override;
    void focused(QWidget *field) override;

private:
    QWidget *buildCategoryTab();
    QWidget *buildBracketTab();
    QWidget *buildRecordsTab();
    QWidget *buildBottom();
    // The tabs without the code and name say which category they show.
    QLabel *currentCategoryLabel(const QString &name);

    CategoryEditor m_editor;
    QTabWidget *m_tabs = nullptr;
    DropGrid *m_grid = nullptr;
};
