#pragma once

#include "ui/printdata/fmbaasprinterdata.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

namespace zq::report {
class Report;
}
namespace zq::posting::print {
class TVormiTrykk;
}

namespace zq::warehouse {

// The print data of a reminder letter (document class 14): the letter head,
// its rows, the partner, the company's bank accounts for invoices and the
// letter's type, under the names stored print forms use.
class TfmLResMkPrinterData : public zq::printdata::TfmBaasPrinterData {
    Q_OBJECT
public:
    static constexpr int kMeenutuskiriFormClass = 14;

    // trykk: the program's printing and preview of a loaded form; without
    // it only PDF files are made.
    explicit TfmLResMkPrinterData(zq::maindata::TdmMainData& mainData,
                                  zq::posting::print::TVormiTrykk* trykk = nullptr,
                                  QObject* parent = nullptr);
    ~TfmLResMkPrinterData() override;

    zq::db::QueryDataSet& DOKUMENDI_PAIS() { return *m_pais; }
    zq::db::QueryDataSet& DOKUMENDI_READ() { return *m_read; }
    zq::db::QueryDataSet& PARTNER() { return *m_partner; }
    zq::db::QueryDataSet& PANGA_KONTOD() { return *m_pangaKontod; }
    zq::db::QueryDataSet& RES_MK_LIIK() { return *m_liik; }

    // False (and nothing left open) for a letter that does not exist.
    bool OpenData(int letterId) override;
    void CloseData() override;
    QString masterSourceName() const override { return QStringLiteral("DOKUMENDI_READ"); }

    // The stored form's stream from the company's (own) or the central
    // forms; empty when there is no such row.
    std::optional<QByteArray> LoadPrintForm(int formId, bool own);

    // 1 print, 2 preview, 3 a PDF file of the name, for the open letter by
    // the partner's language; false with LastError ("Trükivorm määramata",
    // "Trükivormi lugemine ei õnnestunud", or the output's own reason).
    bool PrintLetter(int mode, const QString& fileName);
    const QString& LastError() const { return m_lastError; }

private:
    zq::posting::print::TVormiTrykk* m_trykk;
    zq::db::QueryDataSet* m_pais = nullptr;
    zq::db::QueryDataSet* m_read = nullptr;
    zq::db::QueryDataSet* m_partner = nullptr;
    zq::db::QueryDataSet* m_pangaKontod = nullptr;
    zq::db::QueryDataSet* m_liik = nullptr;
    std::unique_ptr<zq::db::DataSource> m_dsPais;
    QString m_lastError;
};

} // namespace zq::warehouse
