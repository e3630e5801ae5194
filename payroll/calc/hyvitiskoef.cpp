// The sick-benefit schemes as the company reads them, the voluntary
// coefficients the company keeps beside them, and the remaining small rules
// of the certificate and suspension datasets.
#include "payroll/calc/toopalkfirma.h"

#include "core/db/dataset_hooks.h"
#include "core/db/displayformat.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "payroll/calc/palga_hooks.h"

namespace zq::payroll {

using namespace zq::payroll::hooks::names;

namespace {

// A field the dataset does not have reads as a null value, so the rules below treat it like an
// empty one.
QVariant valueOf(const DataSet& ds, const char* name) {
    const Field* f = ds.findField(QString::fromLatin1(name));
    return f ? f->value() : QVariant();
}

} // namespace

// The order matters: a master must exist before its detail is linked to it or a look-up refers to
// it. Datasets that name a table and a generator are the ones the company edits; the schemes and
// the selection of valid coefficients leave both empty.
void TdmTooPalkFirma::createSickBenefitDataSets() {
    const auto name = [](const char* n) { return QString::fromLatin1(n); };
    // The schemes are read only; the country is a bound parameter set before
    // every open.
    addDataSet({"quHHyvitArvut",
                QStringLiteral("SELECT * FROM H_HYVIT_ARVUT WHERE RIIGI_KOOD = :RIIGI_KOOD "
                               "ORDER BY H_HYVIT_ARVUT_ALATES"),
                {},
                name("H_HYVIT_ARVUT_ID"),
                {}});
    QueryDataSet& read = addDataSet({"quHHyvitArvutR",
                                     QStringLiteral("SELECT * FROM H_HYVIT_ARVUT_R WHERE H_HYVIT_ARVUT_ID = "
                                                    ":H_HYVIT_ARVUT_ID ORDER BY ALATES_PAEVAST"),
                                     {},
                                     name("H_HYVIT_ARVUT_R_ID"),
                                     {}});
    read.addField(name("PAEVATASU_KOEF_MAX"), FieldType::Numeric, 0, FieldKind::Calculated).setScale(4);
    // Gives the ranges of the current scheme only, so whoever reads them must first place
    // quHHyvitArvut on the right row.
    linkDetail(read, quHHyvitArvut());
    // Holds the ranges of all schemes and is linked to none, so a range id can be turned into its
    // name or minimum whichever scheme is current.
    QueryDataSet& lu = addDataSet(
        {"quLuHHyvitArvutR",
         QStringLiteral(
             "SELECT H_HYVIT_ARVUT.H_HYVIT_ARVUT_ID, H_HYVIT_ARVUT.H_HYVIT_ARVUT_ALATES, "
             "H_HYVIT_ARVUT_R.H_HYVIT_ARVUT_R_ID, H_HYVIT_ARVUT_R.ALATES_PAEVAST, "
             "H_HYVIT_ARVUT_R.KUNI_PAEVANI, H_HYVIT_ARVUT_R.PAEVATASU_KOEF FROM H_HYVIT_ARVUT_R "
             "JOIN H_HYVIT_ARVUT ON H_HYVIT_ARVUT.H_HYVIT_ARVUT_ID = H_HYVIT_ARVUT_R.H_HYVIT_ARVUT_ID "
             "ORDER BY H_HYVIT_ARVUT.H_HYVIT_ARVUT_ALATES, H_HYVIT_ARVUT_R.ALATES_PAEVAST"),
         {},
         name("H_HYVIT_ARVUT_R_ID"),
         {}});
    lu.addField(name("NAITA_NIMI"), FieldType::VarChar, 100, FieldKind::Calculated)
        .setDisplayLabel(QStringLiteral("PäevadeVahemik"));

    // The rows without a person are the company's general settings. They come first, and the left
    // join keeps them although no person matches.
    QueryDataSet& head = addDataSet(
        {"quHHyvitKoefHead",
         QStringLiteral("SELECT H_HYVIT_KOEF_HEAD.*, ISIKUTE_POHI.ISIK_KOGUNIMI, "
                        "ISIKUTE_POHI.I_K_VERSIOON FROM H_HYVIT_KOEF_HEAD LEFT JOIN ISIKUTE_POHI "
                        "ON ISIKUTE_POHI.I_K_ID = H_HYVIT_KOEF_HEAD.I_K_ID "
                        "ORDER BY H_HYVIT_KOEF_HEAD.I_K_ID NULLS FIRST, KEHTIV_ALATES"),
         name("H_HYVIT_KOEF_HEAD"), name("H_HYVIT_KOEF_HEAD_ID"), name("GEN_H_HYVIT_KOEF_HEAD_ID")});
    Field& skeem = head.addField(name("H_HYVIT_ARVUT_SKEEM"), FieldType::VarChar, 100, FieldKind::Lookup);
    skeem.setLookup(&quHHyvitArvut(), name("H_HYVIT_ARVUT_ID"), name("H_HYVIT_ARVUT_ID"),
                    name("H_HYVIT_ARVUT_KOMMENT"));
    QueryDataSet& koef = addDataSet(
        {"quHHyvitKoef",
         QStringLiteral("SELECT * FROM H_HYVIT_KOEF WHERE H_HYVIT_KOEF_HEAD_ID = :H_HYVIT_KOEF_HEAD_ID "
                        "ORDER BY H_HYVIT_KOEF_ID"),
         name("H_HYVIT_KOEF"), name("H_HYVIT_KOEF_ID"), name("GEN_H_HYVIT_KOEF_ID")});
    linkDetail(koef, head);
    // Of several valid rows the one valid from the latest date wins, then the
    // newest.
    addDataSet({"quHHyvitKoefUse",
                QStringLiteral("SELECT * FROM H_HYVIT_KOEF WHERE (I_K_ID IS NULL OR I_K_ID = :I_K_ID) AND "
                               "(KEHTIV_ALATES IS NULL OR KEHTIV_ALATES <= :KUUPAEV) AND "
                               "(KEHTIV_KUNI IS NULL OR KEHTIV_KUNI >= :KUUPAEV) "
                               "ORDER BY KEHTIV_ALATES DESC NULLS LAST, H_HYVIT_KOEF_ID DESC"),
                {},
                name("H_HYVIT_KOEF_ID"),
                {}});
    createMuudDataSets();
}

void TdmTooPalkFirma::wireSickBenefit() {
    // The schemes belong to every company and live in the central database.
    zq::db::Transaction& kesk = MainData().trDefault();
    // The coefficient datasets are not in this list, since they hold the company's own data.
    for (QueryDataSet* ds : {&quHHyvitArvut(), &quHHyvitArvutR(), &quLuHHyvitArvutR()})
        ds->setTransaction(&kesk);
    zq::db::chainBeforeOpen(quHHyvitArvut(), [this](DataSet& d) {
        static_cast<QueryDataSet&>(d).setParam(QStringLiteral("RIIGI_KOOD"),
                                               MainData().GetFirmaRegulRiigiKood().trimmed());
    });
    quHHyvitArvutR().onCalcFields = [](DataSet& d) {
        d.setValue(QStringLiteral("PAEVATASU_KOEF_MAX"), d.value(QStringLiteral("PAEVATASU_KOEF")));
    };
    quLuHHyvitArvutR().onCalcFields = [this](DataSet& d) { quLuHHyvitArvutRCalcFields(d); };
    // While filtered the look-up keeps the ranges of the current head's scheme.
    quLuHHyvitArvutR().onFilterRecord = [this](DataSet& d, bool& accept) {
        // With the head dataset closed there is no scheme to compare with, and no range is
        // accepted.
        accept =
            quHHyvitKoefHead().isActive() && d.value(QStringLiteral("H_HYVIT_ARVUT_ID")) ==
                                                 quHHyvitKoefHead().value(QStringLiteral("H_HYVIT_ARVUT_ID"));
    };

    QueryDataSet& head = quHHyvitKoefHead();
    // The schemes must be open before the heads, as the scheme look-up and the default of a new
    // head read them. They are reopened to pick up the country again, while the ranges do not
    // depend on it and are opened only if closed.
    zq::db::chainBeforeOpen(head, [this](DataSet&) {
        quHHyvitArvut().close();
        quHHyvitArvut().open();
        if (!quLuHHyvitArvutR().isActive())
            quLuHHyvitArvutR().open();
    });
    appendTo(head.afterClose, [this](DataSet&) {
        quLuHHyvitArvutR().close();
        quHHyvitArvut().close();
    });
    appendTo(head.onNewRecord, [this](DataSet& d) {
        QueryDataSet& skeemid = quHHyvitArvut();
        // A sole scheme is filled in for the user. With two or more the choice is left open.
        if (skeemid.isActive() && skeemid.recordCount() == 1) {
            skeemid.first();
            d.setValue(QStringLiteral("H_HYVIT_ARVUT_ID"), skeemid.value(QStringLiteral("H_HYVIT_ARVUT_ID")));
        }
    });
    onOpenedField(head, "ISIK_KOGUNIMI", [this](Field& f) {
        f.onGetText = [this](Field& x, QString& t, bool d) { quHHyvitKoefHeadISIK_KOGUNIMIGetText(x, t, d); };
    });

    QueryDataSet& koef = quHHyvitKoef();
    appendTo(koef.onNewRecord, [this](DataSet& d) {
        QueryDataSet& h = quHHyvitKoefHead();
        // The head's person, validity and scheme are copied into the row because quHHyvitKoefUse
        // selects from H_HYVIT_KOEF alone, without joining the head. Nulls are not copied; there a
        // missing person means the whole company and a missing date an open end.
        for (const char* n :
             {"I_K_ID", "KEHTIV_ALATES", "KEHTIV_KUNI", "H_HYVIT_KOEF_ALUS", "H_HYVIT_ARVUT_ID"}) {
            const QVariant v = valueOf(h, n);
            if (!v.isNull())
                d.setValue(QString::fromLatin1(n), v);
        }
    });
    appendTo(koef.beforePost, [this](DataSet& d) { quHHyvitKoefBeforePost(d); });
    appendTo(koef.beforeInsert, [this](DataSet& d) { MainData().PostMasterBeforeDetailChange(d); });
    onOpenedField(koef, "H_HYVIT_ARVUT_R_ID", [this](Field& f) {
        f.setDisplayLabel(QStringLiteral("PäevadeVahemik"));
        f.onGetText = [this](Field& x, QString& t, bool d) {
            quHHyvitKoefH_HYVIT_ARVUT_R_IDGetText(x, t, d);
        };
    });
    onOpenedField(koef, "PAEVATASU_KOEF_USE",
                  [](Field& f) { f.setDisplayLabel(QStringLiteral("PäevatasuKoef")); });
    for (QueryDataSet* ds : {&head, &koef}) {
        appendTo(ds->afterPost, [this](DataSet& d) { SaveChangesAfterPost(d); });
        appendTo(ds->afterDelete, [this](DataSet& d) { SaveChangesAfterPost(d); });
    }

    onOpenedField(quHaigusLehed(), "HL_PALGA_AK_NR", [this](Field& f) {
        f.onGetText = [this](Field& x, QString& t, bool d) { quHaigusLehedHL_PALGA_AK_NRGetText(x, t, d); };
    });
    // Handing to the employer dates itself today unless a date is there.
    onOpenedField(quHaigusLehed(), "HL_TA_ESITATUD", [](Field& f) {
        f.onChange = [](Field& x) {
            Field* kuup = x.dataSet()->findField(QStringLiteral("HL_TA_ESITATUD_KUUP"));
            // A date already entered is kept, and taking the mark off does not clear it.
            if (kuup && !x.isNull() && x.asInteger() > 0 && kuup->isNull())
                kuup->setValue(QDate::currentDate());
        };
    });
    wireMuudSundmused();
}

// New rows start in the company's own country and currency.
void TdmTooPalkFirma::wireUuteRidadeVaikevaartused() {
    const auto lisa = [](QueryDataSet& ds, std::function<void(DataSet&)> vaikimisi) {
        // Appended, so defaults that other rules have put on the same event still run.
        appendTo(ds.onNewRecord, std::move(vaikimisi));
    };
    for (QueryDataSet* ds : {&quTTLSise(), &quTLPeatumLiigid(), &quPuhkuseLiigid()})
        lisa(*ds, [this](DataSet& d) {
            if (Field* f = d.findField(QStringLiteral("RIIGI_KOOD")))
                f->setValue(MainData().GetFirmaRegulRiigiKood().trimmed());
        });
    lisa(quPalgaKonst(), [this](DataSet& d) {
        if (Field* f = d.findField(QStringLiteral("VAL_KOOD")))
            f->setValue(GetBaasValuuta());
    });
    appendTo(dataSet("quTehtudTooYhikuid").beforePost,
             [this](DataSet& d) { quTehtudTooYhikuidBeforePost(d); });
}

// A special period of work units lies inside its payroll period, in order;
// a row that repeats in every period has neither special dates nor an
// import behind it.
void TdmTooPalkFirma::quTehtudTooYhikuidBeforePost(DataSet& ds) {
    const QDate algusEri = valueOf(ds, "P_PER_ALGUS_ERI").toDate();
    const QDate loppEri = valueOf(ds, "P_PER_LOPP_ERI").toDate();
    // The payroll period is looked up only when a special date is given. If it is not found, the
    // limits cannot be checked and just the order of the two dates is.
    if (algusEri.isValid() || loppEri.isValid()) {
        zq::db::Transaction& tr = GetTransaction();
        zq::db::Query q(
            tr, QStringLiteral("SELECT P_PER_ALGUS, P_PER_LOPP FROM PALGA_PERIOODID WHERE P_PER_ID = :P"));
        q.setParam(QStringLiteral("P"), valueOf(ds, "P_PER_ID"));
        q.open();
        const bool leitud = q.next();
        const QDate algus = leitud ? q.value(0).toDate() : QDate();
        const QDate lopp = leitud ? q.value(1).toDate() : QDate();
        // The period's own first and last day are allowed. In a period of 1 to 31 March both of
        // those pass and 1 April is refused.
        if (leitud && algusEri.isValid() && (algusEri < algus || algusEri > lopp))
            throw zq::util::EZQError(_("Eriperioodi alguskuupäev peab jääma palgaperioodi sisse"));
        if (leitud && loppEri.isValid() && (loppEri < algus || loppEri > lopp))
            throw zq::util::EZQError(_("Eriperioodi lõpukuupäev peab jääma palgaperioodi sisse"));
        if (algusEri.isValid() && loppEri.isValid() && loppEri < algusEri)
            throw zq::util::EZQError(
                _("Eriperioodi alguskuupäev ei saa olla suurem eriperioodi lõpukuupäevast"));
    }
    const QVariant kordub = valueOf(ds, "TTY_KORDUB_PERIOODIDES");
    const QVariant import = valueOf(ds, "IMP_SESS_ID");
    // Zero in either field counts the same as null: the row does not repeat, or has no import
    // behind it.
    if (!kordub.isNull() && kordub.toInt() != 0 &&
        (algusEri.isValid() || loppEri.isValid() || (!import.isNull() && import.toInt() != 0)))
        throw zq::util::EZQError(_("Eriperioodiga ja/või imporditud read ei saa olla 'kordub perioodides'"));
}

void TdmTooPalkFirma::quHHyvitKoefHeadISIK_KOGUNIMIGetText(Field& field, QString& text, bool displayText) {
    DataSet* ds = field.dataSet();
    // The editor gets the stored name. The label for the general setting is for display only and
    // must not end up in the field as a name.
    if (!displayText) {
        text = field.asString();
        return;
    }
    if (!ds || ds->isEmpty()) {
        text.clear();
        return;
    }
    text = ds->value(QStringLiteral("I_K_ID")).isNull() ? _("(firma üldseadistus)") : field.asString();
}

void TdmTooPalkFirma::quHHyvitKoefH_HYVIT_ARVUT_R_IDGetText(Field& field, QString& text, bool) {
    text.clear();
    QueryDataSet& lu = quLuHHyvitArvutR();
    // A closed look-up leaves the cell empty instead of being opened from a text handler.
    if (field.isNull() || !lu.isActive())
        return;
    const QVariant nimi =
        lu.lookup(QStringLiteral("H_HYVIT_ARVUT_R_ID"), field.value(), QStringLiteral("NAITA_NIMI"));
    text = nimi.toString();
}

void TdmTooPalkFirma::quLuHHyvitArvutRCalcFields(DataSet& ds) {
    if (ds.value(QStringLiteral("H_HYVIT_ARVUT_R_ID")).isNull())
        return;
    const int alates = ds.value(QStringLiteral("ALATES_PAEVAST")).toInt();
    const int kuni = ds.value(QStringLiteral("KUNI_PAEVANI")).toInt();
    QString t = QString::number(alates) + u'.';
    // A range of several days reads "4.-8." and one of a single day just "4.", followed by the
    // translated words for the days.
    if (alates < kuni)
        t += u'-' + QString::number(kuni) + u'.';
    ds.setValue(QStringLiteral("NAITA_NIMI"), QString(t + _(" päeva eest")));
}

void TdmTooPalkFirma::quHHyvitKoefBeforePost(DataSet& ds) {
    QueryDataSet& lu = quLuHHyvitArvutR();
    // The minimum comes from the look-up, so it is opened here if no head has opened it yet.
    if (!lu.isActive())
        lu.open();
    const QVariant rida = ds.value(QStringLiteral("H_HYVIT_ARVUT_R_ID"));
    const Field& use = ds.fieldByName(QStringLiteral("PAEVATASU_KOEF_USE"));
    // A row without a range or a coefficient has nothing to compare and is let through by this
    // check.
    if (rida.isNull() || use.isNull())
        return;
    const QVariant min =
        lu.lookup(QStringLiteral("H_HYVIT_ARVUT_R_ID"), rida, QStringLiteral("PAEVATASU_KOEF"));
    const std::optional<zq::Decimal> minimum = zq::Decimal::fromVariant(min);
    // A coefficient equal to the scheme's is accepted. If the range is not found there is no
    // minimum, and the row is not held back.
    if (minimum && use.asDecimal() < *minimum)
        throw zq::util::EZQError(_("Minimaalne päevatasu koef on ") + zq::db::plainNumberText(*minimum));
}

void TdmTooPalkFirma::quHaigusLehedHL_PALGA_AK_NRGetText(Field& field, QString& text, bool) {
    const DataSet* ds = field.dataSet();
    const Field* kaart = ds ? ds->findField(QStringLiteral("PALGA_AK_HEAD_ID")) : nullptr;
    // The number shows only when the row also carries the card's id. This is why
    // ArvutaHaiguslehelHyvitis fills in both fields after writing a card.
    text = kaart && !kaart->isNull() && !field.isNull() ? field.asString() : QString();
}

bool TdmTooPalkFirma::GetHaiguslehePeatumiseLiik(QString& kood, bool naitaTeadet) {
    // The code is written to the caller's variable in either case, so after false it is empty. The
    // flag decides only whether the user is told which parameter is missing.
    kood = MainData().settings().GetSetupParamStr(QStringLiteral("TL_PEAT_LIIK_HAIGUSLEHT")).trimmed();
    if (!kood.isEmpty())
        return true;
    if (naitaTeadet)
        zq::util::getUserDialogs().Error(
            _("Parameeter '%s' väärtustamata!")
                .replace(QStringLiteral("%s"), QStringLiteral("TL_PEAT_LIIK_HAIGUSLEHT")));
    return false;
}

} // namespace zq::payroll
