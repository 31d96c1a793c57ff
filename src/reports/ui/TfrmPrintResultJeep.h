#pragma once

#include "reports/ui/ListWindow.h"

class QStandardItemModel;

// "Classificação Jeep": the highlighted category's Jeep sums in a grid, and "Button1" for
// the classification's preview.
class TfrmPrintResultJeep : public ListWindow
{
    Q_OBJECT
public:
    TfrmPrintResultJeep(Services services, int codEvento, int currentCategory, QWidget *parent = nullptr);

    void Button1Click();

private:
    void showSums();

    QStandardItemModel *m_sums;
};
