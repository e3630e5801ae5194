#pragma once

#include "ui/printdata/fmbaasprinterdata.h"

#include <QByteArray>

#include <optional>

namespace zq::posting::print {

// The print forms of one class in both databases (quTrykiVormKesk,
// quTrykiVormFirma), for the modules whose printing offers a choice of form.
class TfmVormiValikPrinterData : public printdata::TfmBaasPrinterData {
    Q_OBJECT
public:
    TfmVormiValikPrinterData(zq::maindata::TdmMainData& mainData, int dokKlass, QObject* parent = nullptr);

    int DokKlass;

    zq::db::QueryDataSet& quTrykiVormKesk() { return *m_vormKesk; }
    zq::db::QueryDataSet& quTrykiVormFirma() { return *m_vormFirma; }
    // The forms of both databases; the counts of each when asked.
    int CountTrykiVormid(int* kesk = nullptr, int* firma = nullptr);
    // The chosen form's stream: the company's current form unless the
    // central one is preferred or the company has none, else the central
    // one; none when neither database has a form of the class.
    std::optional<QByteArray> GetTrykiVormStream(bool preferKesk);
    void CloseData() override;

protected:
    // Opens both form lists for DokKlass.
    void openTrykiVormid();

private:
    zq::db::QueryDataSet* m_vormKesk = nullptr;
    zq::db::QueryDataSet* m_vormFirma = nullptr;
};

// The print data of price lists (print-form class 3) and, in its label-job
// descendant, of item labels: the head row of the price list, label job or
// stock document (DOKUMENDI_PAIS) and one row per item (DOKUMENDI_READ),
// repeated for labels by the job row's PRINT_QTY, a fixed count or the
// document row's KOGUS (counted by REPEAT_COUNTER).
class TfmHKiriPrinterData : public TfmVormiValikPrinterData {
    Q_OBJECT
public:
    static constexpr int kHinnakiriFormClass = 3;

    explicit TfmHKiriPrinterData(zq::maindata::TdmMainData& mainData, QObject* parent = nullptr);
    ~TfmHKiriPrinterData() override;

    int HkId = 0;
    int ArtPrnJobId = 0;
    int LDokHeadId = 0;
    // Labels per item; below 1: the job's or document's own counts.
    int FixQty = 0;
    // Leave out price-list rows without a price.
    bool PeidaNullid = false;

    zq::db::QueryDataSet& DOKUMENDI_PAIS() { return *m_pais; }
    zq::db::QueryDataSet& DOKUMENDI_READ() { return *m_read; }

    // Opens the head for the price list hkId (0: none) and the job and
    // document set before, and the forms of DokKlass; false when the head
    // row of a given id is missing.
    bool OpenData(int hkId) override;
    // Opens the rows.
    void OpenRead();
    void CloseData() override;
    QString masterSourceName() const override { return QStringLiteral("DOKUMENDI_READ"); }

protected:
    TfmHKiriPrinterData(zq::maindata::TdmMainData& mainData, int dokKlass, QObject* parent);

private:
    zq::db::QueryDataSet* m_pais = nullptr;
    zq::db::QueryDataSet* m_read = nullptr;
};

} // namespace zq::posting::print
