#pragma once

#include "images/CardMaker.h"
#include "images/ui/ImageWindowContext.h"

#include <QDialog>

#include <memory>

class PicturePreview;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;

// The vehicle time image window: the championship's categories, the chosen category's
// cars and the chosen car's card; "Button1" writes the cards of the whole category.
class TfrmImgTempoCarros : public QDialog
{
    Q_OBJECT
public:
    TfrmImgTempoCarros(const ImageWindowContext &context, int codEvento, QWidget *parent = nullptr);
    ~TfrmImgTempoCarros() override;

    // Where "Button1" writes; the program folder's img/... by default.
    void setOutputFolder(const QString &folder) { m_folderOverride = folder; }
    // The files the last "Button1" wrote.
    const QStringList &written() const { return m_written; }

    void FormActivate();
    void qryCategoriaAfterScroll(int row);
    void Button1Click();

private:
    void build();
    void showCard(int row);
    void guarded(const std::function<void()> &action);
    void status(const QString &text, bool error = false);

    ImageWindowContext m_context;
    int m_event;
    std::unique_ptr<CardMaker> m_maker;
    QList<ImageQueries::Category> m_categories;
    int m_category = -1;
    QList<CardMaker::Card> m_cards;
    QString m_folderOverride;
    QStringList m_written;

    PicturePreview *m_preview = nullptr;
    QTableWidget *m_categoryGrid = nullptr;
    QTableWidget *m_carGrid = nullptr;
    QProgressBar *m_gauge = nullptr;
    QPushButton *m_make = nullptr;
    QLabel *m_status = nullptr;
};
