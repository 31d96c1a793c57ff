#pragma once

#include "reports/ClassificationPrint.h"

#include <QDialog>

#include <functional>

class OperatorDialogs;
class QCheckBox;
class QComboBox;
class QSpinBox;
class QTableView;
class QStandardItemModel;
class RaceConnection;
class ReportSink;

// "Imprimir Resultados": the classification of one category or of all of them, by the
// chosen criterion, to the preview, a printer, PDF files or the receipt printer. It reads
// its own category list, so walking the categories never moves the console's.
class TfrmPrintClassificacao : public QDialog
{
    Q_OBJECT
public:
    struct Services
    {
        const RaceConnection &db;
        OperatorDialogs &dialogs;
        ReportSink &sink;
        std::function<void(const QString &message)> reportError;
    };

    // Throws RaceError (DbError) when the event or its categories cannot be read.
    TfrmPrintClassificacao(Services services, int codEvento, int currentCategory, QWidget *parent = nullptr);

    ClassificationOptions options() const;
    // "Imprimir"; returns the PDF files written.
    QStringList btnImprimirClick();

private:
    QWidget *buildOptions();
    void fillCategories(int currentCategory);

    Services m_services;
    EventInfo m_event;
    QStandardItemModel *m_categories;
    QTableView *m_grid;
    QSpinBox *m_copies;
    QComboBox *m_criterion;
    QComboBox *m_printer;
    QCheckBox *m_all;
    QCheckBox *m_preview;
    QCheckBox *m_pdf;
    QCheckBox *m_summary;
    QCheckBox *m_thermal;
};
