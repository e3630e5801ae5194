// The calculated fields of the stock-document print data.
#include "core/db/field.h"
#include "core/maindata/maindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/print/fmldokprinterdata.h"

#include <QSet>

using zq::db::DataSet;

namespace zq::posting::print {

namespace {

// A field the dataset doesn't have reads as an empty string, so one helper serves datasets with
// different columns. The trim makes a value of blanks count as empty in the checks that follow.
QString str(const DataSet& ds, const char* field) {
    return ds.findField(QLatin1String(field)) ? ds.value(QLatin1String(field)).toString().trimmed()
                                              : QString();
}

// A missing field or an empty value gives an invalid date, which the callers take as "no bound" or
// "not set".
QDate date(const DataSet& ds, const char* field) {
    return ds.findField(QLatin1String(field)) ? ds.value(QLatin1String(field)).toDate() : QDate();
}

// Returns 0 while the head is closed or has no row, and calcRows then keeps the base texts.
int partnerLanguage(zq::db::QueryDataSet& head) {
    return head.isActive() && !head.isEmpty() ? head.value(QStringLiteral("KASUTA_TEIST_KEELT")).toInt() : 0;
}

} // namespace

// Both bounds are inclusive and a missing one doesn't limit. With KMREG_KUUP 1 January 2020 and
// KMREG_KUSTUT_KUUP 30 June 2023, a tax date of 30 June 2023 returns the number and 1 July returns
// an empty string. hasNumber is set before the dates are looked at, so it stays true for a number
// that is out of its dates. Callers rely on that to tell "not valid" from "none".
QString TfmLDokPrinterData::SetKmregnrDokKuup(const DataSet& ds, const QDate& taxDate, bool* hasNumber) {
    const QString nr = str(ds, "KMREGNR");
    if (hasNumber)
        *hasNumber = !nr.isEmpty();
    if (nr.isEmpty())
        return {};
    const QDate from = date(ds, "KMREG_KUUP");
    const QDate until = date(ds, "KMREG_KUSTUT_KUUP");
    if (!from.isValid() && !until.isValid())
        return nr;
    // An invalid taxDate passes both tests, so the number is then returned without a date check.
    const bool valid = (!from.isValid() || !taxDate.isValid() || from <= taxDate) &&
                       (!until.isValid() || !taxDate.isValid() || until >= taxDate);
    return valid ? nr : QString();
}

// The cast gives null when the main data module is of another type, and the answer is then false
// for every country.
bool TfmLDokPrinterData::IsRiikEu(const QString& riigiKood, const QDate& date) const {
    auto* zqdm = dynamic_cast<zq::ledger::TdmZQMainData*>(&mainData());
    return zqdm && zqdm->IsEuRiik(riigiKood, date);
}

// The tax date of the head's current row, with the document date in its place when that is not
// set. It is invalid while the head is closed or empty.
QDate TfmLDokPrinterData::taxDate() const {
    if (!m_pais->isActive() || m_pais->isEmpty())
        return {};
    const QDate d = m_pais->value(QStringLiteral("MAKSUSTAMIS_KUUP")).toDate();
    return d.isValid() ? d : m_pais->value(QStringLiteral("DOK_KUUP")).toDate();
}

// The due date wins over the term. Without one, a document of 10 March with MAKSE_T_AEG 14 is due
// on 24 March, and an empty term counts as 0 days, giving the document date itself. With neither
// date the result is invalid and calcHead leaves MAKSE_KUUP unset.
QDate TfmLDokPrinterData::MakseKuup(const DataSet& ds) {
    const QDate tahtaeg = date(ds, "MAKSETAHTAEG");
    const QDate kuup = date(ds, "DOK_KUUP");
    if (tahtaeg.isValid())
        return tahtaeg;
    if (kuup.isValid())
        return kuup.addDays(ds.value(QStringLiteral("MAKSE_T_AEG")).toInt());
    return {};
}

void TfmLDokPrinterData::calcHead(DataSet& ds) {
    const QDate kuup = date(ds, "DOK_KUUP");
    if (const QDate makse = MakseKuup(ds); makse.isValid())
        ds.setValue(QStringLiteral("MAKSE_KUUP"), makse);
    // The own VAT number: the warehouse's that the document moves from (or
    // into), the company's when that warehouse has none.
    const QDate tax = [&] {
        // The same rule as taxDate(), but read from the row being calculated instead of from
        // m_pais.
        const QDate m = date(ds, "MAKSUSTAMIS_KUUP");
        return m.isValid() ? m : kuup;
    }();
    QString oma;
    bool omaHas = false;
    // The string is used both as the head's column and as the name of the linked dataset, so the
    // two names must stay equal. An id below 1, which includes an empty one, means no warehouse on
    // that side.
    const char* warehouse = ds.value(QStringLiteral("LAHTE_LADU")).toInt() >= 1  ? "LAHTE_LADU"
                            : ds.value(QStringLiteral("SIHT_LADU")).toInt() >= 1 ? "SIHT_LADU"
                                                                                 : nullptr;
    if (warehouse) {
        zq::db::QueryDataSet& w = dataSet(QLatin1String(warehouse));
        if (w.isActive() && !w.isEmpty())
            oma = SetKmregnrDokKuup(w, tax, &omaHas);
    }
    // omaHas is still false when there is no warehouse, its dataset is closed or empty, or it has
    // no number. A warehouse number that is out of its dates leaves omaHas true, so the field
    // stays empty and the company's number is not printed instead.
    if (!omaHas) {
        const auto& f = mainData().Firma();
        zq::db::QueryDataSet& firma = const_cast<TfmLDokPrinterData*>(this)->OMA_FIRMA();
        // Without an open OMA_FIRMA row the number comes from the main data as it is, with no
        // check of its dates.
        if (firma.isActive() && !firma.isEmpty())
            oma = SetKmregnrDokKuup(firma, tax);
        else
            oma = f.KMREGNR.trimmed();
    }
    ds.setValue(QStringLiteral("OMA_KMREGNR_DOK_KUUP"), oma);
}

void TfmLDokPrinterData::calcRows(DataSet& ds) {
    const int language = partnerLanguage(*m_pais);
    // Falls back one language at a time: with language 2 and an empty ART_NIMI_3 the result is
    // ART_NIMI_2, and if that is null too, ART_NIMI. Only null falls through, so an empty but
    // non-null translation is used as it is.
    auto pick = [&](const char* base, const char* second, const char* third) {
        if (language == 2 && !ds.value(QLatin1String(third)).isNull())
            return ds.value(QLatin1String(third));
        if ((language == 1 || language == 2) && !ds.value(QLatin1String(second)).isNull())
            return ds.value(QLatin1String(second));
        return ds.value(QLatin1String(base));
    };
    ds.setValue(QStringLiteral("ART_NIMI_PART_KEEL"), pick("ART_NIMI", "ART_NIMI_2", "ART_NIMI_3"));
    ds.setValue(QStringLiteral("YHIK_PART_KEEL"), pick("YHIK", "YHIK_2", "YHIK_3"));
}

QString TfmLDokPrinterData::PartnerKmregnrDokKuup(const DataSet& partner, DataSet* place,
                                                  const QDate& taxDate) {
    // A place that has a number decides alone, even when that number is not valid on the date and
    // the result is empty. The partner's own number is used only when the place has none.
    if (place && place->isActive() && !place->isEmpty()) {
        bool has = false;
        QString nr = SetKmregnrDokKuup(*place, taxDate, &has);
        if (has)
            return nr;
    }
    return SetKmregnrDokKuup(partner, taxDate);
}

// Serves several datasets and tells them apart by objectName, so renaming PARTNER or MAKSJA would
// silently switch off their special handling.
void TfmLDokPrinterData::calcPartner(DataSet& ds) {
    const QDate tax = taxDate();
    QString nr;
    QString country = str(ds, "RIIGI_KOOD");
    if (ds.objectName() == QLatin1String("PARTNER")) {
        // The document's place of business speaks for the partner when it
        // has its own number or country.
        zq::db::QueryDataSet& koht = dataSet(QStringLiteral("PARTNERI_KOHT"));
        nr = PartnerKmregnrDokKuup(ds, &koht, tax);
        // The country is taken over separately from the number: a place with a country but no
        // number gives the partner's own number together with the place's country in RIIK_ON_EU.
        if (koht.isActive() && !koht.isEmpty() && !str(koht, "RIIGI_KOOD").isEmpty())
            country = str(koht, "RIIGI_KOOD");
    } else
        nr = SetKmregnrDokKuup(ds, tax);
    ds.setValue(QStringLiteral("KMREGNR_DOK_KUUP"), nr);
    ds.setValue(QStringLiteral("RIIK_ON_EU"), IsRiikEu(country, tax) ? 1 : 0);
    if (ds.objectName() == QLatin1String("MAKSJA")) {
        ds.setValue(QStringLiteral("PART_ROLL_ID"), MaksjaRollId);
        ds.setValue(QStringLiteral("PART_ROLL_NIMI"), MaksjaRollNimi);
    }
}

void TfmLDokPrinterData::calcWarehouse(DataSet& ds) {
    const QDate tax = taxDate();
    bool has = false;
    QString nr = SetKmregnrDokKuup(ds, tax, &has);
    // The company's number stands in only when the warehouse has none, as in calcHead, so an
    // expired warehouse number leaves the field empty.
    if (!has)
        nr = SetKmregnrDokKuup(OMA_FIRMA(), tax);
    ds.setValue(QStringLiteral("KMREGNR_DOK_KUUP"), nr);
    QString country = str(ds, "RIIGI_KOOD");
    // A warehouse without a country is taken to be in the company's country.
    if (country.isEmpty())
        country = mainData().Firma().RIIGI_KOOD;
    ds.setValue(QStringLiteral("RIIK_ON_EU"), IsRiikEu(country, tax) ? 1 : 0);
}

void TfmLDokPrinterData::calcOmaFirma(DataSet& ds) {
    const QDate tax = taxDate();
    ds.setValue(QStringLiteral("KMREGNR_DOK_KUUP"), SetKmregnrDokKuup(ds, tax));
    ds.setValue(QStringLiteral("RIIK_ON_EU"), IsRiikEu(str(ds, "RIIGI_KOOD"), tax) ? 1 : 0);
}

} // namespace zq::posting::print
