#pragma once

#include "ui/printdata/fmbaasprinterdata.h"

#include <QByteArray>

#include <optional>

namespace zq::printdata {

// The print data of item labels (print-form class 22): the head row of the
// label job or stock document (DOKUMENDI_PAIS) and one row per label
// (DOKUMENDI_READ: each item as many times as its job row's PRINT_QTY, a
// fixed count, or its document row's KOGUS, counted by REPEAT_COUNTER), with
// the item's barcode, price and VAT; the label forms of both databases
// (quTrykiVormKesk, quTrykiVormFirma) for the choice of form.
class TfmArtPrnJobPrinterData : public TfmBaasPrinterData {
    Q_OBJECT
public:
    static constexpr int kLabelFormClass = 22;

    explicit TfmArtPrnJobPrinterData(zq::maindata::TdmMainData& mainData, QObject* parent = nullptr);
    ~TfmArtPrnJobPrinterData() override;

    int DokKlass = kLabelFormClass;
    int HkId = 0;
    int ArtPrnJobId = 0;
    int LDokHeadId = 0;
    // Labels per item; below 1: the job's or document's own counts.
    int FixQty = 0;
    bool PeidaNullid = false;

    zq::db::QueryDataSet& DOKUMENDI_PAIS() { return *m_pais; }
    zq::db::QueryDataSet& DOKUMENDI_READ() { return *m_read; }
    zq::db::QueryDataSet& quTrykiVormKesk() { return *m_vormKesk; }
    zq::db::QueryDataSet& quTrykiVormFirma() { return *m_vormFirma; }

    // Opens the head for the job and document set before (hkId: the price
    // list, 0 for none) and the label forms; false when the head row of a
    // given id is missing.
    bool OpenData(int hkId) override;
    // Opens the label rows.
    void OpenRead();
    void CloseData() override;
    // The label forms of both databases; the counts of each when asked.
    int CountTrykiVormid(int* kesk = nullptr, int* firma = nullptr);
    // The chosen form's stream: the company's current form unless the
    // central one is preferred or the company has none, else the central
    // one; none when neither database has a label form.
    std::optional<QByteArray> GetTrykiVormStream(bool preferKesk);
    QString masterSourceName() const override { return QStringLiteral("DOKUMENDI_READ"); }

private:
    zq::db::QueryDataSet* m_pais = nullptr;
    zq::db::QueryDataSet* m_read = nullptr;
    zq::db::QueryDataSet* m_vormKesk = nullptr;
    zq::db::QueryDataSet* m_vormFirma = nullptr;
};

} // namespace zq::printdata
