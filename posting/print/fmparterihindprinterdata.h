#pragma once

#include "posting/print/fmhkiriprinterdata.h"

#include <QDate>

namespace zq::posting::print {

// The print data of a partner's special prices (print-form class 6): the
// partner (PARTNER) and its special prices valid on KehtivusKuup
// (ERI_HINNAD) with the item, its groups, supplier and VAT of the company's
// country, and the delivery terms each price is limited to
// (TARNE_TINGIMUSED, one a line, "(kõik)" for a price of every term).
class TfmPartEriHindPrinterData : public TfmVormiValikPrinterData {
    Q_OBJECT
public:
    static constexpr int kEriHinnadFormClass = 6;

    explicit TfmPartEriHindPrinterData(zq::maindata::TdmMainData& mainData, QObject* parent = nullptr);
    ~TfmPartEriHindPrinterData() override;

    QDate KehtivusKuup = QDate::currentDate();

    zq::db::QueryDataSet& PARTNER() { return *m_partner; }
    zq::db::QueryDataSet& ERI_HINNAD() { return *m_eriHinnad; }

    // Opens the partner, its prices and the forms; false when there is no
    // such partner.
    bool OpenData(int partId) override;
    void CloseData() override;
    QString masterSourceName() const override { return QStringLiteral("ERI_HINNAD"); }

private:
    zq::db::QueryDataSet* m_partner = nullptr;
    zq::db::QueryDataSet* m_eriHinnad = nullptr;
};

} // namespace zq::posting::print
