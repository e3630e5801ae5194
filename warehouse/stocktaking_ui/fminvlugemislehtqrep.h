#pragma once

#include "ui/framework/fmbaasqreport.h"

#include <QString>

#include <functional>
#include <vector>

namespace zq::db {
class DataSet;
}

namespace zq::stocktaking {

class TdmInvAktData;

// "Inventuuri lugemisleht": the act's rows on paper for counting by hand or
// for the record, with optional computed quantities and differences, room
// to write the counted quantity, empty rows for items found on the shelf and
// a footer to sign. The rows are the act window's rows dataset as it stands
// (its order and filter); removed rows are skipped.
class TfmInvLugemisLehtQRep : public zq::ui::TfmBaasQReport {
    Q_OBJECT
public:
    explicit TfmInvLugemisLehtQRep(zq::ui::TWindowServices& services, QObject* owner = nullptr);
    ~TfmInvLugemisLehtQRep() override;

    bool NaitaArvutatudKogus = false;
    bool NaitaLoetudKogus = false;
    bool NaitaVahe = false;
    bool NaitaEan = false;
    int TyhjeRidu = 0;
    QString Tingimused;

    // The head texts to the act head and the row texts to the act rows;
    // without a module nothing is bound.
    virtual void BindDataSets(TdmInvAktData* data);

    // The row feed: one call per detail band.
    void QuickRep1NeedData(bool& more);
    void QRDBText4Print(QString& text, const char* field);
    void QRDBText5Print(QString& text);
    void QRDBText6Print(QString& text);
    void QRDBText8Print(QString& text);
    void qrlLoetudKogusPrint(QString& text);
    void QRLabel7Print(QString& text);
    void QRLabel9Print(QString& text);
    void qrlFilterPrint(QString& text);

    zq::report::ReportBand* qbPais = nullptr;
    zq::report::ReportBand* qbJalus = nullptr;

protected:
    // Whether the band prints an empty row after the act rows.
    bool tyhiRida() const { return m_tyhiRida; }
    zq::db::DataSet* rows() const { return m_rows; }
    zq::db::DataSet* head() const { return m_head; }
    // A text of the current act row, trimmed.
    QString rowText(const char* field) const;
    // A quantity column of the current act row.
    QString rowNumber(const char* field) const;
    // Places a column heading at its column under the act's head and
    // returns it.
    zq::report::ReportLabel* heading(const QString& caption, const zq::report::ColumnPlace& place);
    zq::report::ReportLabel* detail(const zq::report::ColumnPlace& place,
                                    std::function<void(QString&)> print);
    // The place of the column that shows the field.
    const zq::report::ColumnPlace& column(const char* field) const;
    // The landscape variant builds on the base layout with its own page.
    TfmInvLugemisLehtQRep(zq::ui::TWindowServices& services, QObject* owner, bool landscape);

private:
    void buildLayout(bool landscape);
    QString headText(const char* field) const;

    std::vector<zq::ui::TReportColumn> m_columns;
    zq::report::ColumnLayout m_layout;
    zq::report::ReportBand* m_headings = nullptr;

    zq::db::DataSet* m_rows = nullptr;
    zq::db::DataSet* m_head = nullptr;
    bool m_alustatud = false;
    bool m_tyhiRida = false;
    // The empty rows still to print in the pass under way (a pass that
    // counts the pages first must not use them up).
    int m_tyhjeJaanud = 0;
};

// The count sheet of acts with batch or serial rows: landscape, with the
// batch number (and its barcode) and the best-before date as further columns.
class TfmInvLugemisLehtQRepLands : public TfmInvLugemisLehtQRep {
    Q_OBJECT
public:
    explicit TfmInvLugemisLehtQRepLands(zq::ui::TWindowServices& services, QObject* owner = nullptr);
    void BindDataSets(TdmInvAktData* data) override;

    void qrdbPartiiPrint(QString& text);
    void qrdbKolblikPrint(QString& text);
};

} // namespace zq::stocktaking
