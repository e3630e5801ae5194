#include "finance/tax/tsdaru_tabelid.h"

#include "core/db/memdataset.h"
#include "core/db/querydataset.h"
#include "core/maindata/maindata.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"

namespace zq::tax {

using zq::db::FieldType;
using zq::util::_;

namespace {

QVariant amount(const OptDecimal& v) {
    return v ? v->toVariant() : QVariant();
}

QVariant text(const std::optional<QString>& v) {
    return v ? QVariant(*v) : QVariant();
}

QVariant number(const std::optional<int>& v) {
    return v ? QVariant(*v) : QVariant();
}

void fields(zq::db::MemDataSet& ds, const QStringList& texts, const QStringList& amounts) {
    for (const QString& f : texts)
        ds.addField(f, FieldType::VarChar, 200);
    for (const QString& f : amounts) {
        zq::db::Field& field = ds.addField(f, FieldType::Numeric, 18);
        field.setScale(2);
    }
}

void row(zq::db::MemDataSet& ds, const QList<std::pair<QString, QVariant>>& values) {
    ds.append();
    for (const auto& [name, value] : values)
        ds.setValue(name, value);
    ds.post();
}

bool inUse(zq::db::DataSet& t, const QDate& date) {
    const QDate from = t.fieldByName(QStringLiteral("KASUTUSEL_ALATES")).value().toDate();
    const QVariant to = t.fieldByName(QStringLiteral("KASUTUSEL_KUNI")).value();
    return (!from.isValid() || from <= date) && (to.isNull() || to.toDate() >= date);
}

} // namespace

std::unique_ptr<zq::db::MemDataSet> tsdTabel(const TdmTsdAru& dm, TsdTable table) {
    auto ds = std::make_unique<zq::db::MemDataSet>();
    switch (table) {
    case TsdTable::Lisa1:
        ds->addField(QStringLiteral("ALLKONTO_NR"), FieldType::Integer)
            .setDisplayLabel(QStringLiteral("AllkontoNr"));
        fields(*ds, {QStringLiteral("Kood"), QStringLiteral("Nimi"), QStringLiteral("ValiKood")},
               {QStringLiteral("OtMaar")});
        fields(*ds, {QStringLiteral("RiikKood")}, {});
        ds->fieldByName(QStringLiteral("RiikKood")).setDisplayLabel(QStringLiteral("A1_RiikKood"));
        fields(*ds, {},
               {QStringLiteral("Summa"), QStringLiteral("Smvm"), QStringLiteral("Sm"), QStringLiteral("Kp"),
                QStringLiteral("Tkvm"), QStringLiteral("Tk"), QStringLiteral("Ttk"), QStringLiteral("Tmvm"),
                QStringLiteral("Tm"), QStringLiteral("MvtSumma")});
        fields(*ds, {QStringLiteral("TuliKood")}, {QStringLiteral("MvtSumma2")});
        fields(*ds, {QStringLiteral("TuliKood2")},
               {QStringLiteral("TvpVah"), QStringLiteral("KuumVah"), QStringLiteral("KuumSuur")});
        ds->open();
        for (const TsdLisa1Rida& r : dm.tamLisa1)
            row(*ds, {{QStringLiteral("ALLKONTO_NR"), r.ALLKONTO_NR},
                      {QStringLiteral("Kood"), r.Kood},
                      {QStringLiteral("Nimi"), r.Nimi},
                      {QStringLiteral("ValiKood"), r.ValiKood},
                      {QStringLiteral("OtMaar"), amount(r.OtMaar)},
                      {QStringLiteral("RiikKood"), text(r.RiikKood)},
                      {QStringLiteral("Summa"), amount(r.Summa)},
                      {QStringLiteral("Smvm"), amount(r.Smvm)},
                      {QStringLiteral("Sm"), amount(r.Sm)},
                      {QStringLiteral("Kp"), amount(r.Kp)},
                      {QStringLiteral("Tkvm"), amount(r.Tkvm)},
                      {QStringLiteral("Tk"), amount(r.Tk)},
                      {QStringLiteral("Ttk"), amount(r.Ttk)},
                      {QStringLiteral("Tmvm"), amount(r.Tmvm)},
                      {QStringLiteral("Tm"), amount(r.Tm)},
                      {QStringLiteral("MvtSumma"), amount(r.MvtSumma)},
                      {QStringLiteral("TuliKood"), text(r.TuliKood)},
                      {QStringLiteral("MvtSumma2"), amount(r.MvtSumma2)},
                      {QStringLiteral("TuliKood2"), text(r.TuliKood2)},
                      {QStringLiteral("TvpVah"), amount(r.TvpVah)},
                      {QStringLiteral("KuumVah"), amount(r.KuumVah)},
                      {QStringLiteral("KuumSuur"), amount(r.KuumSuur)}});
        break;
    case TsdTable::Inf1:
        ds->addField(QStringLiteral("PART_ID"), FieldType::Integer);
        fields(*ds,
               {QStringLiteral("EstRegkood"), QStringLiteral("ValisRegkood"), QStringLiteral("Nimi"),
                QStringLiteral("RiikKood"), QStringLiteral("ValisAadress"), QStringLiteral("VmValiKood")},
               {QStringLiteral("VmSumma"), QStringLiteral("VmMaksustSumma"), QStringLiteral("MvtSumma"),
                QStringLiteral("TmMaar"), QStringLiteral("KpTmSumma")});
        ds->open();
        for (const TsdInf1Rida& r : dm.tamINF1)
            row(*ds, {{QStringLiteral("PART_ID"), r.PART_ID},
                      {QStringLiteral("EstRegkood"), r.EstRegkood},
                      {QStringLiteral("ValisRegkood"), r.ValisRegkood},
                      {QStringLiteral("Nimi"), r.Nimi},
                      {QStringLiteral("RiikKood"), r.RiikKood},
                      {QStringLiteral("ValisAadress"), r.ValisAadress},
                      {QStringLiteral("VmValiKood"), r.VmValiKood},
                      {QStringLiteral("VmSumma"), amount(r.VmSumma)},
                      {QStringLiteral("VmMaksustSumma"), amount(r.VmMaksustSumma)},
                      {QStringLiteral("MvtSumma"), amount(r.MvtSumma)},
                      {QStringLiteral("TmMaar"), amount(r.TmMaar)},
                      {QStringLiteral("KpTmSumma"), amount(r.KpTmSumma)}});
        break;
    case TsdTable::Inf11:
        ds->addField(QStringLiteral("PART_ID"), FieldType::Integer);
        fields(*ds,
               {QStringLiteral("Regkood"), QStringLiteral("Nimi"), QStringLiteral("RiikKood"),
                QStringLiteral("TuliKood")},
               {});
        ds->addField(QStringLiteral("Kpv"), FieldType::Date);
        ds->addField(QStringLiteral("OsalusDiv"), FieldType::Integer);
        ds->addField(QStringLiteral("OsalusOmakap"), FieldType::Integer);
        fields(*ds, {},
               {QStringLiteral("Summa"), QStringLiteral("VrTasutudTm"), QStringLiteral("VrMaksustKasum")});
        ds->open();
        for (const TsdInf11Rida& r : dm.tamINF11)
            row(*ds, {{QStringLiteral("PART_ID"), r.PART_ID},
                      {QStringLiteral("Regkood"), r.Regkood},
                      {QStringLiteral("Nimi"), r.Nimi},
                      {QStringLiteral("RiikKood"), r.RiikKood},
                      {QStringLiteral("TuliKood"), r.TuliKood},
                      {QStringLiteral("Kpv"), r.Kpv},
                      {QStringLiteral("OsalusDiv"), number(r.OsalusDiv)},
                      {QStringLiteral("OsalusOmakap"), number(r.OsalusOmakap)},
                      {QStringLiteral("Summa"), amount(r.Summa)},
                      {QStringLiteral("VrTasutudTm"), amount(r.VrTasutudTm)},
                      {QStringLiteral("VrMaksustKasum"), amount(r.VrMaksustKasum)}});
        break;
    case TsdTable::L7_2B:
        ds->addField(QStringLiteral("PART_ID"), FieldType::Integer);
        fields(*ds,
               {QStringLiteral("Regkood"), QStringLiteral("Nimi"), QStringLiteral("RiikKood"),
                QStringLiteral("TuliKood")},
               {});
        ds->addField(QStringLiteral("Kpv"), FieldType::Date);
        fields(*ds, {},
               {QStringLiteral("TagLaen"), QStringLiteral("Summa"), QStringLiteral("TagCfc"),
                QStringLiteral("TagLahkumismaks")});
        ds->addField(QStringLiteral("Kuu"), FieldType::Integer);
        ds->addField(QStringLiteral("Aasta"), FieldType::Integer);
        ds->open();
        for (const TsdL72BRida& r : dm.tamL7_2B)
            row(*ds, {{QStringLiteral("PART_ID"), r.PART_ID},
                      {QStringLiteral("Regkood"), r.Regkood},
                      {QStringLiteral("Nimi"), r.Nimi},
                      {QStringLiteral("RiikKood"), r.RiikKood},
                      {QStringLiteral("TuliKood"), r.TuliKood},
                      {QStringLiteral("Kpv"), r.Kpv},
                      {QStringLiteral("TagLaen"), amount(r.TagLaen)},
                      {QStringLiteral("Summa"), amount(r.Summa)},
                      {QStringLiteral("TagCfc"), amount(r.TagCfc)},
                      {QStringLiteral("TagLahkumismaks"), amount(r.TagLahkumismaks)},
                      {QStringLiteral("Kuu"), number(r.Kuu)},
                      {QStringLiteral("Aasta"), number(r.Aasta)}});
        break;
    }
    ds->first();
    return ds;
}

TsdTyypKehtivus tsdTyypKehtivus(zq::maindata::TdmMainData& dm, int tyypId, const QDate& date) {
    zq::db::QueryDataSet& t = dm.quTsdAruTyyp();
    if (!t.isActive())
        t.open();
    if (!t.locate(QStringLiteral("TSD_ARU_TYYP_ID"), tyypId))
        return TsdTyypKehtivus::EiLeia;
    return inUse(t, date) ? TsdTyypKehtivus::Kehtiv : TsdTyypKehtivus::EiKehti;
}

std::optional<int> esimeneKehtivTsdTyyp(zq::maindata::TdmMainData& dm, const QDate& date) {
    zq::db::QueryDataSet& t = dm.quTsdAruTyyp();
    if (!t.isActive())
        t.open();
    for (t.first(); !t.eof(); t.next())
        if (inUse(t, date))
            return t.fieldByName(QStringLiteral("TSD_ARU_TYYP_ID")).asInteger();
    return std::nullopt;
}

bool CheckTsdReportType(zq::maindata::TdmMainData& dm, const QDate& date, int tyypId, bool showMessages) {
    const TsdTyypKehtivus k = tsdTyypKehtivus(dm, tyypId, date);
    if (k == TsdTyypKehtivus::Kehtiv)
        return true;
    if (showMessages)
        zq::util::getUserDialogs().Error(k == TsdTyypKehtivus::EiKehti
                                             ? _("Valitud aruandetüüp ei ole aruandeperioodil kehtiv")
                                             : _("VIGA: ei leia aruande kirjeldust"));
    return false;
}

} // namespace zq::tax
