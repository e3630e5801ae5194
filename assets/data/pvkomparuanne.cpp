#include "assets/data/pvkomparuanne.h"

#include "assets/data/dmpohivarad.h"
#include "assets/data/pv_sendid.h"
#include "core/db/decimal.h"
#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/db/querydataset.h"
#include "core/maindata/maindata.h"
#include "core/util/format_settings.h"
#include "core/util/translation.h"

#include <algorithm>
#include <cmath>

namespace zq::assets {

using zq::db::DataSet;
using zq::db::Field;
using zq::db::FieldKind;
using zq::db::FieldType;
using zq::db::MemDataSet;
using zq::util::_;

namespace {

const QString kMoneyFormat = QStringLiteral("#,##0.00");

// The columns both statements share: the asset, its component, the group
// name and the dates the pending range is worked out from.
const QString kCommonColumns = QStringLiteral(
    "select PV.PV_ID, PV.PV_NIMI, PV.PV_GR_KOOD, PV.VALINE_VARA, PVK.PV_KOMP_ID, PVK.PVK_NIMI, "
    "PVK.ARVUTATUD_KUNI, PVK.ARVUTAM_AEG, PVK.AMORT_ALATES, PVK.VIIMATI_MUUDETUD_TEMP, G.PV_GR_NIMI, ");

// The earliest act and meter-reading dates up to the computed date whose
// change came after the last computation. %1 is the sums' alias.
const QString kChangedColumns = QStringLiteral(
    "(select min(H.DOK_KUUP) from PV_AKT_HEAD H join PV_AKT_READ R on R.PV_AKT_HEAD_ID = H.PV_AKT_HEAD_ID "
    "where R.PV_KOMP_ID = PVK.PV_KOMP_ID and H.DOK_KUUP <= coalesce(PVK.ARVUTATUD_KUNI, %1.SOETUSM_KUUP) "
    "and coalesce(H.DELETED, H.LAST_MOD, H.MADE) > PVK.ARVUTAM_AEG) as VIIMATI_MUUDETUD_MIN, "
    "(select min(RK.PV_RK_KUUP) from PV_RESURSI_KASUTUS RK where RK.PV_ID = PV.PV_ID and RK.PV_RK_KUUP <= "
    "coalesce(PVK.ARVUTATUD_KUNI, %1.SOETUSM_KUUP) and coalesce(RK.DELETED, RK.MADE) > PVK.ARVUTAM_AEG) as "
    "VIIMATI_MUUDETUD_PVRK_MIN ");

const QString kFrom = QStringLiteral(
    "from POHIVARA_KOMPONENT PVK join POHIVARA PV on PV.PV_ID = PVK.PV_ID left join POHIVARA_GRUPP G on "
    "G.PV_GR_KOOD = PV.PV_GR_KOOD ");

struct Label {
    const char* field;
    const char* label;
};

// The visible detail columns in their order, with their label keys.
const Label kNimekiriVeerud[] = {
    {"PV_ID", "PvID"},
    {"PV_NIMI", "PõhivaraNimi"},
    {"PV_KOMP_ID", "PvKompId"},
    {"PVK_NIMI", "PõhivaraKomponendiNimi"},
    {"PV_GR_KOOD", "PvGrKood"},
    {"PV_GR_NIMI", "PõhivaraGruppNimi"},
    {"ARVEL_ALATES", "ArvelAlates"},
    {"SOETUSMAKSUMUS", "SoetusMaksumus"},
    {"ARV_AMORT_RAHA_C", "AmordiSumma"},
    {"JAAKVAARTUS_C", "JääkVäärtus"},
    {"JAAKVAARTUS_KUUP_C", "JääkVäärtuseKuup"},
    {"ARVEL_KUNI", "ArvelKuni"},
    {"VALINE_VARA", "VälineVara"},
    {"VAJA_ARVUTADA", "ArvutuslikAmort"},
};
const Label kAmortPerVeerud[] = {
    {"PV_ID", "PvID"},
    {"PV_NIMI", "PõhivaraNimi"},
    {"PV_KOMP_ID", "PvKompId"},
    {"PVK_NIMI", "PõhivaraKomponendiNimi"},
    {"PV_GR_KOOD", "PvGrKood"},
    {"PV_GR_NIMI", "PõhivaraGruppNimi"},
    {"ARV_AMORT_RAHA_AC", "AmortAlguseks"},
    {"ARV_AMORT_RAHA_P", "AmortPerioodil"},
    {"ARV_AMORT_RAHA_LC", "AmortLõpuks"},
    {"VALINE_VARA", "VälineVara"},
    {"VAJA_ARVUTADA", "ArvutuslikAmort"},
};

// The dates of the report in the user's short date form.
QString reportDate(const QDate& d) {
    return d.toString(zq::util::getFormatSettings().shortDateFormat);
}

// The range computed in memory as the report names it.
QString arvutatudVahemik(const TArvutusVahemik& range, const TAmordiTulemus& out) {
    return reportDate(range.computeFrom) + u'-' +
           reportDate(out.lastPositiveDate.isValid() ? out.lastPositiveDate : range.computeUntil);
}

double money(const QVariant& v) {
    if (v.isNull())
        return 0;
    const auto d = zq::Decimal::fromVariant(v);
    return d ? d->toDouble() : v.toDouble();
}

zq::Decimal money4(double v) {
    return zq::Decimal::fromDouble(pvRound4(v), 4);
}

zq::Decimal decimal(const QVariant& v) {
    return v.isNull() ? zq::Decimal() : zq::Decimal::fromVariant(v).value_or(zq::Decimal());
}

QDate date(const DataSet& q, const char* name) {
    return q.value(QString::fromLatin1(name)).toDate();
}

} // namespace

double pvRound4(double value) {
    // Read as the shortest decimal the double stands for, so that 0.00005
    // is a tie and not a hair above or below one.
    if (value == 0 || !std::isfinite(value))
        return value;
    const int intDigits = int(std::floor(std::log10(std::fabs(value)))) + 1;
    const int places = std::clamp(15 - intDigits, 0, 17);
    const auto exact = zq::Decimal::parse(QString::number(value, 'f', places));
    if (!exact || exact->scale() <= 4)
        return value;
    return exact->roundedHalfEven(4).toDouble();
}

TPvKompAruanne::TPvKompAruanne(TdmPohiVarad& pohiVarad, TPvAruandeLiik liik)
    : m_pv(pohiVarad)
    , m_liik(liik)
    , m_esitusVal(zq::maindata::TCurrency::GetBaasValuuta(QDate::currentDate()))
    , m_arvutus(pohiVarad, nullptr)
    , m_tamAruanne(std::make_unique<MemDataSet>())
    , m_tamPvGrupidKokku(std::make_unique<MemDataSet>())
    , m_tamKoikKokku(std::make_unique<MemDataSet>()) {
    m_tamAruanne->setObjectName(QStringLiteral("tamAruanne"));
    m_tamPvGrupidKokku->setObjectName(QStringLiteral("tamPvGrupidKokku"));
    m_tamKoikKokku->setObjectName(QStringLiteral("tamKoikKokku"));
    grupeeri = liik == TPvAruandeLiik::AmortPerioodil;

    Field& kood = m_tamPvGrupidKokku->addField(QStringLiteral("PV_GR_KOOD"), FieldType::VarChar, 10);
    kood.setDisplayLabel(_("PvGrKood"));
    Field& nimi = m_tamPvGrupidKokku->addField(QStringLiteral("PV_GR_NIMI"), FieldType::VarChar, 100);
    nimi.setDisplayLabel(_("PõhivaraGruppNimi"));
    Field& grupp = m_tamKoikKokku->addField(QStringLiteral("GRUPP"), FieldType::VarChar, 20);
    grupp.setDisplayLabel(QStringLiteral(" "));
    const Label* labels = liik == TPvAruandeLiik::Nimekiri ? kNimekiriVeerud : kAmortPerVeerud;
    const int n =
        liik == TPvAruandeLiik::Nimekiri ? int(std::size(kNimekiriVeerud)) : int(std::size(kAmortPerVeerud));
    for (const QString& name : RahaVeerud())
        for (MemDataSet* t : {m_tamPvGrupidKokku.get(), m_tamKoikKokku.get()}) {
            Field& f = t->addField(name, FieldType::Double);
            f.setDisplayFormat(kMoneyFormat);
            for (int i = 0; i < n; ++i)
                if (name == QLatin1String(labels[i].field))
                    f.setDisplayLabel(_(QString::fromUtf8(labels[i].label)));
        }

    m_tamAruanne->onFilterRecord = [this](DataSet& ds, bool& accept) {
        if (m_loading || !grupeeri || !m_tamPvGrupidKokku->isActive())
            return;
        accept = ds.value(QStringLiteral("PV_GR_KOOD")).toString().trimmed() ==
                 m_tamPvGrupidKokku->value(QStringLiteral("PV_GR_KOOD")).toString();
    };
    m_tamPvGrupidKokku->afterScroll = [this](DataSet&) {
        if (!m_loading)
            GrupiFilter();
    };
}

TPvKompAruanne::~TPvKompAruanne() {
    m_tamPvGrupidKokku->afterScroll = nullptr;
}

QString TPvKompAruanne::ReportSql(TPvAruandeLiik liik) {
    if (liik == TPvAruandeLiik::Nimekiri)
        return kCommonColumns +
               QStringLiteral(
                   "case when PV.ESMANE_ARVEL_ALATES is not null and PVS.ARVEL_ALATES = S.SOETUSM_KUUP then "
                   "PV.ESMANE_ARVEL_ALATES else S.SOETUSM_KUUP end as ARVEL_ALATES, S.SOETUSMAKSUMUS, "
                   "S.AMORT_SOETUSEKS, S.ARV_AMORT_RAHA, S.JAAKVAARTUS, S.JAAKVAARTUS_KUUP, S.ARVEL_KUNI, "
                   "S.SOETUSM_KUUP, ") +
               kChangedColumns.arg(QStringLiteral("S")) + kFrom +
               QStringLiteral(
                   "left join PV_SUMMAD(PV.PV_ID, :KUNI_KUUP, NULL, 0, :ESITUS_VAL) PVS on 1 = 1 "
                   "left join PV_KOMP_SUMMAD(PVK.PV_KOMP_ID, :KUNI_KUUP, 0, :ESITUS_VAL) S on 1 = 1 "
                   "where S.SOETUSM_KUUP is not null and (S.ARVEL_KUNI is null or S.ARVEL_KUNI >= "
                   ":KUNI_KUUP) "
                   "order by PV.PV_ID, PVK.PV_KOMP_ID");
    return kCommonColumns +
           QStringLiteral("A.ARV_AMORT_RAHA as ARV_AMORT_RAHA_A, L.ARV_AMORT_RAHA as ARV_AMORT_RAHA_L, "
                          "A.JAAKVAARTUS as JAAKVAARTUS_A, L.JAAKVAARTUS as JAAKVAARTUS_L, "
                          "L.AMORT_SOETUSEKS, L.SOETUSM_KUUP, L.ARVEL_KUNI, ") +
           kChangedColumns.arg(QStringLiteral("L")) + kFrom +
           QStringLiteral("left join PV_KOMP_SUMMAD(PVK.PV_KOMP_ID, :ALATES_KUUP, 0, :ESITUS_VAL, "
                          "dateadd(-1 day to cast(:ALATES_KUUP as date))) A on 1 = 1 "
                          "left join PV_KOMP_SUMMAD(PVK.PV_KOMP_ID, :KUNI_KUUP, 0, :ESITUS_VAL) L on 1 = 1 "
                          "where (A.SOETUSM_KUUP is not null or L.SOETUSM_KUUP is not null) and "
                          "(L.ARVEL_KUNI is null or "
                          "L.ARVEL_KUNI > :ALATES_KUUP) order by PV.PV_ID, PVK.PV_KOMP_ID");
}

QStringList TPvKompAruanne::RahaVeerud() const {
    if (m_liik == TPvAruandeLiik::Nimekiri)
        return {QStringLiteral("SOETUSMAKSUMUS"), QStringLiteral("ARV_AMORT_RAHA_C"),
                QStringLiteral("JAAKVAARTUS_C")};
    return {QStringLiteral("ARV_AMORT_RAHA_AC"), QStringLiteral("ARV_AMORT_RAHA_P"),
            QStringLiteral("ARV_AMORT_RAHA_LC")};
}

QStringList TPvKompAruanne::ParamLines() const {
    QStringList lines;
    if (m_liik == TPvAruandeLiik::Nimekiri) {
        if (kuniKuup.isValid())
            lines << _("Seisuga: ") + reportDate(kuniKuup);
    } else {
        if (alatesKuup.isValid())
            lines << _("Alates: ") + reportDate(alatesKuup);
        if (kuniKuup.isValid())
            lines << _("Kuni: ") + reportDate(kuniKuup);
    }
    lines << _("Esitusvaluuta: ") + m_esitusVal;
    return lines;
}

void TPvKompAruanne::SetParams(zq::db::QueryDataSet& query) {
    if (query.sql().isEmpty())
        query.setSql(ReportSql(m_liik));
    if (m_liik == TPvAruandeLiik::AmortPerioodil)
        query.setParam(QStringLiteral("ALATES_KUUP"), alatesKuup);
    query.setParam(QStringLiteral("KUNI_KUUP"), kuniKuup);
    query.setParam(QStringLiteral("ESITUS_VAL"), m_esitusVal);
    m_prepared = false;
}

void TPvKompAruanne::defineDetail(DataSet& query) {
    MemDataSet& t = *m_tamAruanne;
    t.close();
    while (t.fieldCount() > 0)
        t.removeField(t.field(t.fieldCount() - 1));
    for (int i = 0; i < query.fieldCount(); ++i) {
        const Field& sf = *query.field(i);
        Field& f =
            t.addField(sf.fieldName(),
                       sf.dataType() == FieldType::Unknown ? FieldType::VarChar : sf.dataType(), sf.size());
        f.setScale(sf.scale());
        f.setVisible(false);
    }
    auto calc = [&](const char* name, FieldType type, int size = 0) {
        Field& f = t.addField(QString::fromLatin1(name), type, size);
        if (type == FieldType::Numeric) {
            f.setSize(18);
            f.setScale(4);
        }
        f.setVisible(false);
    };
    if (m_liik == TPvAruandeLiik::Nimekiri) {
        calc("ARV_AMORT_RAHA_C", FieldType::Numeric);
        calc("JAAKVAARTUS_C", FieldType::Numeric);
        calc("JAAKVAARTUS_KUUP_C", FieldType::Date);
    } else {
        calc("ARV_AMORT_RAHA_AC", FieldType::Numeric);
        calc("ARV_AMORT_RAHA_P", FieldType::Numeric);
        calc("ARV_AMORT_RAHA_LC", FieldType::Numeric);
    }
    calc("VAJA_ARVUTADA", FieldType::VarChar, 30);
    calc("ARVUTA_ALATES", FieldType::Date);

    const Label* labels = m_liik == TPvAruandeLiik::Nimekiri ? kNimekiriVeerud : kAmortPerVeerud;
    const int n = m_liik == TPvAruandeLiik::Nimekiri ? int(std::size(kNimekiriVeerud))
                                                     : int(std::size(kAmortPerVeerud));
    for (int i = 0; i < n; ++i) {
        Field* f = t.findField(QString::fromLatin1(labels[i].field));
        if (!f)
            continue;
        f->setDisplayLabel(_(QString::fromUtf8(labels[i].label)));
        f->setVisible(true);
        t.moveField(f, i);
    }
    if (m_liik == TPvAruandeLiik::AmortPerioodil) {
        t.fieldByName(QStringLiteral("ARV_AMORT_RAHA_A")).setDisplayLabel(_("AmortAlguseks0"));
        t.fieldByName(QStringLiteral("ARV_AMORT_RAHA_L")).setDisplayLabel(_("AmortLõpuks0"));
    }
    for (int i = 0; i < t.fieldCount(); ++i)
        if (t.field(i)->dataType() == FieldType::Numeric)
            t.field(i)->setDisplayFormat(kMoneyFormat);
}

bool TPvKompAruanne::arvuta(const TKomponentArvutusse& row, const QDate& until, TArvutusVahemik& range,
                            TAmordiTulemus& out) {
    if (!m_arvutus.GetArvutusVahemik(row, false, false, until, range))
        return false;
    if (!m_prepared) {
        m_arvutus.ValmistaArvutus();
        m_prepared = true;
    }
    out = {};
    m_arvutus.ArvutaKomponendiAmort(row.pvId, row.pvKompId, &out, m_esitusVal, false, nullptr,
                                    range.offBooksDate, range.componentStart, range.computeUntil,
                                    range.computeFrom);
    return true;
}

void TPvKompAruanne::computeNimekiri(DataSet& q, const TKomponentArvutusse& row) {
    MemDataSet& t = *m_tamAruanne;
    double amount = money(q.value(QStringLiteral("ARV_AMORT_RAHA")));
    double residual = money(q.value(QStringLiteral("JAAKVAARTUS")));
    QDate residualDate = date(q, "JAAKVAARTUS_KUUP");
    TArvutusVahemik range;
    TAmordiTulemus out;
    if (arvuta(row, kuniKuup, range, out)) {
        // The stored depreciation up to the date, less what the computation
        // replaces, plus what it adds: the stored residual less the
        // computed one. A revaluation inside the computed months counts in
        // both as it does in the stored figures.
        amount += residual - out.residualAfter;
        residual = out.residualAfter;
        if (out.lastPositiveDate.isValid())
            residualDate = out.lastPositiveDate;
        t.setValue(QStringLiteral("ARVUTA_ALATES"), range.computeFrom);
        if (out.moneyTotal != 0)
            t.setValue(QStringLiteral("VAJA_ARVUTADA"), arvutatudVahemik(range, out));
    }
    // The row in cents: its cost less its depreciation is its residual, and
    // the totals add what the rows show.
    const TPvSendid sendid = PvSendides(money4(amount), money4(residual));
    t.setValue(QStringLiteral("SOETUSMAKSUMUS"),
               QVariant::fromValue(decimal(q.value(QStringLiteral("SOETUSMAKSUMUS"))).rescaled(2)));
    t.setValue(QStringLiteral("JAAKVAARTUS_C"), QVariant::fromValue(sendid.jaak));
    t.setValue(QStringLiteral("JAAKVAARTUS_KUUP_C"), residualDate);
    t.setValue(QStringLiteral("ARV_AMORT_RAHA_C"), QVariant::fromValue(sendid.amort));
}

void TPvKompAruanne::computeAmortPer(DataSet& q, const TKomponentArvutusse& row) {
    MemDataSet& t = *m_tamAruanne;
    double opening = money(q.value(QStringLiteral("ARV_AMORT_RAHA_A")));
    double closing = money(q.value(QStringLiteral("ARV_AMORT_RAHA_L")));
    TArvutusVahemik range;
    TAmordiTulemus out;
    if (arvuta(row, kuniKuup, range, out)) {
        // As in the list: the stored figures at the end completed with the
        // computed residual.
        closing += money(q.value(QStringLiteral("JAAKVAARTUS_L"))) - out.residualAfter;
        if (out.moneyTotal != 0)
            t.setValue(QStringLiteral("VAJA_ARVUTADA"), arvutatudVahemik(range, out));
        t.setValue(QStringLiteral("ARVUTA_ALATES"), range.computeFrom);
        // The missing depreciation begins before the period: the opening
        // figure is completed up to the day before it.
        const QDate dayBefore = alatesKuup.addDays(-1);
        TArvutusVahemik before;
        TAmordiTulemus opened;
        if (alatesKuup.isValid() && dayBefore >= range.computeFrom && arvuta(row, dayBefore, before, opened))
            opening += money(q.value(QStringLiteral("JAAKVAARTUS_A"))) - opened.residualAfter;
    }
    // In cents, as the journal posts the depreciation: the period is the end
    // less the start as shown.
    const zq::Decimal ac = money4(opening).rescaled(2);
    const zq::Decimal lc = money4(closing).rescaled(2);
    t.setValue(QStringLiteral("ARV_AMORT_RAHA_AC"), QVariant::fromValue(ac));
    t.setValue(QStringLiteral("ARV_AMORT_RAHA_LC"), QVariant::fromValue(lc));
    t.setValue(QStringLiteral("ARV_AMORT_RAHA_P"), QVariant::fromValue(lc - ac));
}

void TPvKompAruanne::readAhead(DataSet& query) {
    // One statement each for the sums and the acts' dates of all rows to
    // complete, instead of several per row.
    std::vector<std::pair<TKomponentArvutusse, TArvutusVahemik>> rows;
    rows.reserve(size_t(std::max(0, query.recordCount())));
    for (query.first(); !query.eof(); query.next()) {
        const TKomponentArvutusse row = componentOf(query);
        TArvutusVahemik range;
        if (m_arvutus.GetArvutusVahemik(row, false, false, kuniKuup, range))
            rows.emplace_back(row, range);
    }
    if (!m_prepared && !rows.empty()) {
        m_arvutus.ValmistaArvutus();
        m_prepared = true;
    }
    m_arvutus.LoeEtte(rows, m_esitusVal);
}

TKomponentArvutusse TPvKompAruanne::componentOf(DataSet& q) {
    TKomponentArvutusse row;
    row.pvKompId = q.value(QStringLiteral("PV_KOMP_ID")).toInt();
    row.pvId = q.value(QStringLiteral("PV_ID")).toInt();
    row.soetusmKuup = date(q, "SOETUSM_KUUP");
    row.arvelKuni = date(q, "ARVEL_KUNI");
    row.arvutatudKuni = date(q, "ARVUTATUD_KUNI");
    row.amortAlates = date(q, "AMORT_ALATES");
    row.viimatiMuudetudMin = date(q, "VIIMATI_MUUDETUD_MIN");
    row.viimatiMuudetudPvrkMin = date(q, "VIIMATI_MUUDETUD_PVRK_MIN");
    row.viimatiMuudetudTemp = date(q, "VIIMATI_MUUDETUD_TEMP");
    row.valineVara = q.value(QStringLiteral("VALINE_VARA")).toInt() == 1;
    return row;
}

void TPvKompAruanne::computeRow(DataSet& q) {
    const TKomponentArvutusse row = componentOf(q);
    if (m_liik == TPvAruandeLiik::Nimekiri)
        computeNimekiri(q, row);
    else
        computeAmortPer(q, row);
}

void TPvKompAruanne::Taida(DataSet& query) {
    m_loading = true;
    MemDataSet& t = *m_tamAruanne;
    t.disableControls();
    m_tamKoikKokku->disableControls();
    m_tamPvGrupidKokku->disableControls();
    auto done = [&] {
        m_loading = false;
        t.enableControls();
        m_tamKoikKokku->enableControls();
        m_tamPvGrupidKokku->enableControls();
    };
    try {
        t.close();
        m_tamKoikKokku->close();
        m_tamPvGrupidKokku->close();
        m_tamPvGrupidKokku->setFiltered(false);
        defineDetail(query);
        t.open();
        t.setFiltered(true);
        m_onArvutuslik = false;
        readAhead(query);
        for (query.first(); !query.eof(); query.next()) {
            t.append();
            for (int i = 0; i < query.fieldCount(); ++i)
                t.setValue(query.field(i)->fieldName(), query.field(i)->value());
            computeRow(query);
            if (!t.value(QStringLiteral("VAJA_ARVUTADA")).toString().isEmpty())
                m_onArvutuslik = true;
            t.post();
        }
        query.close();
        m_arvutus.UnustaEttelugemine();
        addTotals();
    } catch (...) {
        m_arvutus.UnustaEttelugemine();
        done();
        throw;
    }
    t.fieldByName(QStringLiteral("VAJA_ARVUTADA")).setVisible(m_onArvutuslik);
    // The cursor rests on the first row with a computed range.
    t.first();
    if (m_onArvutuslik)
        while (!t.eof() && t.value(QStringLiteral("VAJA_ARVUTADA")).toString().isEmpty())
            t.next();
    if (t.eof())
        t.first();
    if (grupeeri) {
        t.fieldByName(QStringLiteral("PV_GR_KOOD")).setVisible(false);
        t.fieldByName(QStringLiteral("PV_GR_NIMI")).setVisible(false);
        m_tamPvGrupidKokku->sortBy(QStringLiteral("PV_GR_KOOD"));
        m_tamPvGrupidKokku->first();
    }
    done();
    if (grupeeri)
        GrupiFilter();
}

void TPvKompAruanne::addTotals() {
    MemDataSet& t = *m_tamAruanne;
    MemDataSet& g = *m_tamPvGrupidKokku;
    MemDataSet& k = *m_tamKoikKokku;
    const QStringList raha = RahaVeerud();
    // Added up exactly: the rows are in cents, so are their sums.
    std::vector<QString> order;
    QHash<QString, std::pair<QVariant, std::vector<zq::Decimal>>> groups;
    std::vector<zq::Decimal> kokku(size_t(raha.size()));
    for (t.first(); !t.eof(); t.next()) {
        const QString kood = t.value(QStringLiteral("PV_GR_KOOD")).toString().trimmed();
        auto it = groups.find(kood);
        if (it == groups.end()) {
            order.push_back(kood);
            it = groups.insert(
                kood, {t.value(QStringLiteral("PV_GR_NIMI")), std::vector<zq::Decimal>(size_t(raha.size()))});
        }
        for (int i = 0; i < raha.size(); ++i) {
            const zq::Decimal v = decimal(t.value(raha[i]));
            it->second[size_t(i)] += v;
            kokku[size_t(i)] += v;
        }
    }
    if (grupeeri) {
        g.open();
        for (const QString& kood : order) {
            const auto& [nimi, sums] = groups.value(kood);
            g.append();
            g.setValue(QStringLiteral("PV_GR_KOOD"), kood);
            g.setValue(QStringLiteral("PV_GR_NIMI"), nimi);
            for (int i = 0; i < raha.size(); ++i)
                g.setValue(raha[i], sums[size_t(i)].toDouble());
            g.post();
        }
    }
    k.open();
    k.append();
    k.setValue(QStringLiteral("GRUPP"), _("Kõik kokku:"));
    for (int i = 0; i < raha.size(); ++i)
        k.setValue(raha[i], kokku[size_t(i)].toDouble());
    k.post();
}

bool TPvKompAruanne::OnPunane(int row) const {
    const MemDataSet& t = *m_tamAruanne;
    if (!t.isActive() || row < 0 || row >= t.fetchedCount())
        return false;
    auto value = [&](const char* name) { return t.rowValue(row, t.fieldByName(QString::fromLatin1(name))); };
    if (value("VAJA_ARVUTADA").toString().isEmpty())
        return false;
    const QDate computed = value("ARVUTATUD_KUNI").toDate();
    const QDate from = value("ARVUTA_ALATES").toDate();
    return computed.isValid() && from.isValid() && computed >= from;
}

void TPvKompAruanne::GrupiFilter() {
    if (m_tamAruanne->isActive())
        m_tamAruanne->refilter();
}

} // namespace zq::assets
