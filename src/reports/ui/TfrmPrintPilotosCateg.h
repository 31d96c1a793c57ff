#pragma once

#include "reports/ui/ListWindow.h"

class QCheckBox;
class QComboBox;

// "Relatorio de Pilotos por Categoria": the drivers inscribed in the highlighted category, or
// in every category by start order, in the order chosen.
class TfrmPrintPilotosCateg : public ListWindow
{
    Q_OBJECT
public:
    TfrmPrintPilotosCateg(Services services, int codEvento, int currentCategory, QWidget *parent = nullptr);

    CategoryLists::DriverOrder order() const;
    bool allCategories() const;
    void btnImprimirClick();

private:
    QCheckBox *m_all;
    QComboBox *m_order;
};
