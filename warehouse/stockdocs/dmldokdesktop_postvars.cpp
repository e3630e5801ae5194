// What the posting rules of a stock-document type read of the open
// document: the items of its groups, its input variables and its totals,
// the direct names of the formula language, and which totals a changed row
// field moves.

#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/util/vardata.h"
#include "ledger/autopost/continpvar.h"
#include "ledger/autopost/contvargroup.h"
#include "ledger/maindata/zqmaindata.h"
#include "warehouse/stockdocs/dmldokdesktop.h"

#include <QDateTime>

using zq::autopost::ContInpVar;
using zq::db::Field;

namespace zq::stockdocs {

namespace {

bool isEditable(int state) {
    return zq::docengine::editableState(state);
}

// Gives date and timestamp columns one type: a pure date becomes the start of its day. A missing
// field or a null gives an invalid QDateTime.
QDateTime asDateTime(const Field* f) {
    if (!f || f->isNull())
        return {};
    return f->dataType() == zq::db::FieldType::Date ? f->asDate().startOfDay() : f->asDateTime();
}

// Writes 0 for a null or a column that is not there, so the variable always ends up set. Use
// setIntIfSet where a null has to leave the variable alone.
void setInt(ContInpVar& var, const Field* f) {
    var.SetAsInt(f && !f->isNull() ? f->asInteger() : 0);
}

void setNumber(ContInpVar& var, const Field* f) {
    var.SetAsDouble(f && !f->isNull() ? f->asFloat() : 0.0);
}

// A missing column gives an empty string. Trimming is the default and suits codes; callers pass
// false where the text must reach the rule with its spaces as stored.
void setText(ContInpVar& var, const Field* f, bool trimmed = true) {
    const QString text = f ? f->asString() : QString();
    var.SetAsString(trimmed ? text.trimmed() : text);
}

// Set only when the field holds a value.
void setIntIfSet(ContInpVar& var, const Field* f) {
    if (f && !f->isNull())
        var.SetAsInt(f->asInteger());
}

// Exact, case-sensitive comparison of the whole name, so a prefix or a differently cased name does
// not match.
bool oneOf(const QString& name, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (name == QLatin1String(n))
            return true;
    return false;
}

} // namespace

// The VAT rows the document works with at present, from either of two data sets. Null when there
// is no form or the form has no L_DOK_KM grid, and the set returned may be closed, so callers test
// both.
zq::db::QueryDataSet* TdmLDokDesktop::KMSource() const {
    if (!m_form || !m_form->findGrid(QStringLiteral("L_DOK_KM")))
        return nullptr;
    return m_kmStaticInUse ? m_quKMStatic.get() : m_quLDokKM.get();
}

// Maps a group name of the posting rules to the data set whose rows are its items. Null means the
// group has no items for this document. The extra costs are checked for being open here; the other
// two may come back closed, which is why FirstInGroup and NextInGroup test isActive themselves.
zq::db::DataSet* TdmLDokDesktop::groupDataSet(const QString& name) {
    if (name == QStringLiteral("ARVE_READ"))
        return m_quLDokRead.get();
    if (name == QStringLiteral("KAIBEMAKSU_ASJAD"))
        return KMSource();
    if (name == QStringLiteral("LISA_KULUD"))
        return m_lisaInUse && m_quLDokLisa->isActive() ? m_quLDokLisa.get() : nullptr;
    return nullptr;
}

// Starts a walk through a group by moving the data set's own cursor. GetContVar then reads
// whatever row that cursor stands on, so nothing may move it between this call, the reading of the
// variables and NextInGroup. False means there is no item to read.
bool TdmLDokDesktop::FirstInGroup(zq::autopost::ContVarGroup& group) {
    zq::db::DataSet* ds = groupDataSet(group.Name);
    if (!ds || !ds->isActive())
        return false;
    ds->first();
    return !ds->eof();
}

// Steps the cursor that FirstInGroup placed; the data set is looked up again by name, since no
// iterator is kept. False ends the walk.
bool TdmLDokDesktop::NextInGroup(zq::autopost::ContVarGroup& group) {
    zq::db::DataSet* ds = groupDataSet(group.Name);
    if (!ds || !ds->isActive())
        return false;
    ds->next();
    return !ds->eof();
}

// The payment date: the due date on the head if there is one, otherwise the document date plus the
// days of the payment term. A document dated the 1st with a 14-day term gives the 15th. Without a
// term the document date itself is returned, which may be invalid, so callers check isValid.
QDate TdmLDokDesktop::makseKuup(const zq::db::DataSet& head) {
    const Field& due = head.fieldByName(QStringLiteral("MAKSETAHTAEG"));
    const QDate dok = head.fieldByName(QStringLiteral("DOK_KUUP")).asDate();
    if (!due.isNull())
        return due.asDate();
    const Field& term = head.fieldByName(QStringLiteral("MAKSE_T_ID"));
    if (term.isNull() || !dok.isValid())
        return dok;
    return dok.addDays(makseTAeg(term.asInteger()));
}

// Names are compared exactly and in the order of the tables the posting
// descriptions were written against; a name that matches none leaves the
// variable as the interpreter gave it.
void TdmLDokDesktop::GetContVar(ContInpVar& var) {
    const QString name = var.name();
    zq::db::DataSet& head = *m_quLDokHead;
    zq::db::DataSet& row = *m_quLDokRead;
    auto h = [&](const QString& column) { return head.findField(column); };

    // These read as 0 when null. The agreement, project and further partner ids below are handled
    // by setIntIfSet instead and stay unset.
    if (oneOf(name, {"DOK_NR", "DOK_SEERIA", "RES_OPT", "RES_V_ID", "RES_LAEK_ID", "PART_ID", "LAHTE_LADU",
                     "SIHT_LADU", "TARNE_T_ID", "PANK_ID", "AGENT_ID", "ALUSDOK_KLASS"}))
        return setInt(var, h(name));
    if (oneOf(name, {"DOK_KUUP", "DOK_KUUP_2", "DOK_KUUP_3", "ETTEMAKS_LAEKUNUD_KUUP"}))
        return var.SetAsDateTime(asDateTime(h(name)));
    if (name == QStringLiteral("SELGITUS"))
        return setText(var, h(name), false);
    // Worked out by makseKuup and not read from a column; without a usable date the variable gets
    // an empty date and time.
    if (name == QStringLiteral("MAKSE_KUUP")) {
        const QDate d = makseKuup(head);
        return var.SetAsDateTime(d.isValid() ? d.startOfDay() : QDateTime());
    }
    if (name == QStringLiteral("VAL_KOOD"))
        return setText(var, h(name));
    // The rate between the document's currency and PVAL_KOOD on the document date. A rate that is
    // zero or negative is given as the integer 0, so the variable's type depends on whether a rate
    // was found.
    if (name == QStringLiteral("VAL_KOOD.KURSS")) {
        const zq::Decimal kurss = dmZQMainData().GetValuutaKurss(
            h(QStringLiteral("VAL_KOOD"))->asString().trimmed(),
            h(QStringLiteral("PVAL_KOOD"))->asString().trimmed(), h(QStringLiteral("DOK_KUUP"))->asDate());
        if (kurss > zq::Decimal())
            return var.SetAsDouble(kurss.toDouble());
        return var.SetAsInt(0);
    }
    if (name == QStringLiteral("VAL_KOOD.YMARDUSTAPSUS"))
        return var.SetAsDouble(
            dmZQMainData().GetYmardusTapsus(h(QStringLiteral("VAL_KOOD"))->asString().trimmed()).toDouble());
    if (name.startsWith(QStringLiteral("TARNE_T_ID."))) {
        // 11 is the length of "TARNE_T_ID.", so "TARNE_T_ID.KSEOM" asks for the flag KSEOM.
        // Another suffix matches nothing further down and leaves the variable unset.
        const QString column = name.mid(11);
        if (oneOf(column, {"MTAMVV", "KSEOM", "KPKKMS"}))
            return var.SetAsInt(tarneTFlag(h(QStringLiteral("TARNE_T_ID"))->asInteger(), column) ? 1 : 0);
    }
    // Head amounts as stored, nothing calculated here; a null counts as 0.0.
    if (oneOf(name, {"KAUBA_SOETUS",
                     "SOODUSTUS",
                     "KAUBAD_KOKKU",
                     "SOETUSE_LISAKULUD",
                     "MUUD_LISAKULUD",
                     "KOKKU_KM_TA",
                     "KAIBEMAKS",
                     "YMARDUS",
                     "KOIK_KOKKU",
                     "KAUBAD_KOKKU_VAL",
                     "SOETUSE_LISAKULUD_VAL",
                     "MUUD_LISAKULUD_VAL",
                     "KOKKU_KM_TA_VAL",
                     "KAIBEMAKS_VAL",
                     "YMARDUS_VAL",
                     "KOIK_KOKKU_VAL",
                     "ETTEMAKSU_PROTSENT",
                     "ETTEMAKS_VAL",
                     "ETTEMAKS",
                     "ETTEMAKS_LAEKUNUD_VAL",
                     "ETTEMAKS_LAEKUNUD",
                     "ETTEMAKS_LAEKUNUD_KMTA_VAL",
                     "ETTEMAKS_LAEKUNUD_KMTA",
                     "KLIENT_MAKSIS_VAL",
                     "KLIENDILE_TAGASI_VAL",
                     "KOKKU_KM_MAKSUST_VAL",
                     "KOKKU_KM_MAKSUST",
                     "KOKKU_KM_MAKSUST_KAIBEMAKS_VAL",
                     "KOKKU_KM_MAKSUST_KAIBEMAKS",
                     "KOKKU_KMGA_VAL",
                     "KOKKU_KMGA",
                     "DOK_TASUMISELE_KUULUB_VAL",
                     "DOK_TASUMISELE_KUULUB",
                     "YLD_KULUD_VAL",
                     "YLD_KULUD"}))
        return setNumber(var, h(name));
    if (oneOf(name, {"DOK_TEG_NR", "DOK_TEG_NIMI", "END_TO_END_ID", "PAYMENT_DESCR"}))
        return setText(var, h(name));
    // A null keeps the value the variable already had, so a rule can tell "no agreement" from an
    // id of 0.
    if (oneOf(name, {"LEPING_ID", "PROJEKT_ID"}))
        return setIntIfSet(var, h(name));
    if (oneOf(name, {"LEPING_NIMI", "PROJEKT_NIMI", "AGENT_NIMI"}))
        return setText(var, h(name), false);
    if (oneOf(name, {"VIITENUMBER", "OSTU_VIIDE", "OBJKL_KOOD", "OBJKL_KOOD_2", "OBJKL_KOOD_3",
                     "ISTAT_TEH_LIIK_KOOD"}))
        return setText(var, h(name), false);

    // All row variables leave here and none reach the tests below, so a new RIDA_ name belongs in
    // rowContVar. The three names listed are row columns too, though they lack the prefix.
    if (name.startsWith(QStringLiteral("RIDA_")) ||
        oneOf(name, {"SN_NUM", "KOLBLIK_KUNI", "PARTII_TOOTM_AEG"}))
        return rowContVar(var, head, row);

    // Read from the VAT row under the cursor, which is the current item while the KAIBEMAKSU_ASJAD
    // group is being walked. With no VAT rows these names fall through and the variable is left
    // alone.
    if (zq::db::DataSet* km = KMSource(); km && km->isActive() && !km->isEmpty()) {
        if (name == QStringLiteral("KM_ID.NIMI"))
            return setText(var, km->findField(QStringLiteral("KM_NIMI")));
        if (name == QStringLiteral("KM_ID.MAAR"))
            return setNumber(var, km->findField(QStringLiteral("KM_MAAR")));
        if (oneOf(name, {"ALUNE_SUMMA", "MAKSU_SUMMA", "ETTEM_ALUNE_SUMMA", "ETTEM_MAKSU_SUMMA",
                         "MAKSMATA_ALUNE_SUMMA", "MAKSMATA_MAKSU_SUMMA"}))
            return setNumber(var, km->findField(name));
        if (name == QStringLiteral("KM_ID.ID"))
            return setInt(var, km->findField(QStringLiteral("KM_ID")));
    }
    if (oneOf(name, {"PART_KOHT_ID", "MAKSJA_PART_ID", "TRANSPORT_PART_ID"}))
        return setIntIfSet(var, h(name));
    // The partner's sub-account in the account named after the prefix: the
    // one linked to the partner in the account's sub-account group and kept
    // on that account. Unset without one, so the row keeps what the account's
    // rules give it; a sub-account is not made here, since making one commits
    // the transaction the posting runs in.
    if (name.startsWith(QStringLiteral("PART_ID.ALLKONTO_NR."))) {
        const Field* part = h(QStringLiteral("PART_ID"));
        // The account number follows the 20 characters of the prefix: "PART_ID.ALLKONTO_NR.1210"
        // gives 1210. Without a partner or an account number there is nothing to look up, and the
        // query is not run.
        const QString konto = name.mid(20).trimmed();
        if (!part || part->isNull() || part->asInteger() <= 0 || konto.isEmpty())
            return;
        const QVariant allkonto = preparedValue(
            QStringLiteral("SELECT FIRST 1 V.ALLKONTO_NR FROM PART_AK_VAST V JOIN KONTOPLAAN K ON K.AKG_ID = "
                           "V.AKG_ID JOIN ALLKONTOD A ON A.KONTO_NR = K.KONTO_NR AND A.ALLKONTO_NR = "
                           "V.ALLKONTO_NR WHERE V.PART_ID = :PART_ID AND K.KONTO_NR = :KONTO_NR"),
            {{QStringLiteral("PART_ID"), part->asInteger()}, {QStringLiteral("KONTO_NR"), konto}});
        if (!allkonto.isNull())
            var.SetAsInt(allkonto.toInt());
        return;
    }
    if (name.startsWith(QStringLiteral("LISA_KULUD_"))) {
        // groupDataSet returns the set only when extra costs are in use and it is open, so just
        // emptiness is left to test. The values come from the row under the cursor, as with the
        // other groups, and the column names differ from the variable names, so each is mapped by
        // hand.
        zq::db::DataSet* lisa = groupDataSet(QStringLiteral("LISA_KULUD"));
        if (!lisa || lisa->isEmpty())
            return;
        if (name == QStringLiteral("LISA_KULUD_KULUDOK_ID"))
            return setInt(var, lisa->findField(QStringLiteral("KULUDOK_ID")));
        if (name == QStringLiteral("LISA_KULUD_KULUDOK_KIRJELDUS"))
            return setText(var, lisa->findField(QStringLiteral("LISA_DOK_TEG_NIMI")), false);
        if (name == QStringLiteral("LISA_KULUD_KULUDOK_LISAKULUD_KOKKU"))
            return setNumber(var, lisa->findField(QStringLiteral("KULUDOK_LISAKULUD_KOKKU")));
        if (name == QStringLiteral("LISA_KULUD_LISA_SOETUSE_LISAKULUD"))
            return setNumber(var, lisa->findField(QStringLiteral("LISA_SOETUSE_LISAKULUD")));
        if (name == QStringLiteral("LISA_KULUD_PART_ID"))
            return setInt(var, lisa->findField(QStringLiteral("PART_ID")));
    }
}

// The current row's variables; a row value that is null falls back to the
// head's where the document gives a default.
void TdmLDokDesktop::rowContVar(ContInpVar& var, zq::db::DataSet& head, zq::db::DataSet& row) {
    // Without a current row every row variable is left as it came, which is not the same as being
    // set to 0 or to an empty text.
    const QString name = var.name();
    if (!row.isActive() || row.isEmpty())
        return;
    auto r = [&](const QString& column) { return row.findField(column); };
    auto h = [&](const QString& column) { return head.findField(column); };
    const QString artId = r(QStringLiteral("ART_ID"))->asString().trimmed();

    if (name == QStringLiteral("RIDA_ART_ID"))
        return var.SetAsString(artId);
    if (name.startsWith(QStringLiteral("RIDA_ART_ID."))) {
        // 12 is the length of "RIDA_ART_ID.", and what follows names a property of the article.
        // ART_KMS_ERI is answered first because it depends on the document date and does not need
        // the cached article data.
        const QString property = name.mid(12);
        const QDate dokKuup = h(QStringLiteral("DOK_KUUP"))->asDate();
        if (property == QStringLiteral("ART_KMS_ERI"))
            return var.SetAsInt(GetArtKmsEri(artId, dokKuup));
        // An empty code is not looked up, and an article without data leaves the variable alone.
        const zq::journal::ArtData* art = artId.isEmpty() ? nullptr : Caches().GetArtData(artId);
        if (!art)
            return;
        if (property == QStringLiteral("LISAKULU_OPT"))
            return var.SetAsInt(art->LISAKULU_OPT);
        if (property == QStringLiteral("LISAKULU_POOL"))
            return var.SetAsInt(art->LISAKULU_POOL);
        if (property == QStringLiteral("LISAKULU_KONTO"))
            return var.SetAsString(art->LISAKULU_KONTO);
        // A group or subgroup id of 0 fails the condition, matches none of the names below and
        // reaches the return, so the variable stays unset. ART_G_ID_2 and ART_G_ID_3 behave
        // differently: they are set as text, and 0 becomes "0".
        if (property == QStringLiteral("ART_G_ID") && art->ART_G_ID != 0)
            return var.SetAsInt(art->ART_G_ID);
        if (property == QStringLiteral("ART_SUB_ID") && art->ART_SUB_ID != 0)
            return var.SetAsInt(art->ART_SUB_ID);
        if (property == QStringLiteral("ART_G_NIMI"))
            return var.SetAsString(art->ART_G_NIMI);
        if (property == QStringLiteral("ART_SUB_NIMI"))
            return var.SetAsString(art->ART_SUB_NIMI);
        if (property == QStringLiteral("ART_G_ID_2"))
            return var.SetAsString(QString::number(art->ART_G_ID_2));
        if (property == QStringLiteral("ART_G_ID_3"))
            return var.SetAsString(QString::number(art->ART_G_ID_3));
        if (property == QStringLiteral("ART_G_NIMI_2"))
            return var.SetAsString(art->ART_G_NIMI_2);
        if (property == QStringLiteral("ART_G_NIMI_3"))
            return var.SetAsString(art->ART_G_NIMI_3);
        return;
    }
    // Dropping the five characters of "RIDA_" gives the row's column name: RIDA_EMTAK_KOOD reads
    // EMTAK_KOOD.
    if (oneOf(name, {"RIDA_TEGEVUSALA_KOOD", "RIDA_EMTAK_KOOD", "RIDA_MM_KOOD"}))
        return setText(var, r(name.mid(5)));
    if (name == QStringLiteral("RIDA_RIIGI_KOOD_P"))
        return setText(var, r(QStringLiteral("ART_RIIGI_KOOD_P")));
    // Given as text so that a missing VAT id, an empty string, stays distinct from the id 0, which
    // becomes "0".
    if (name == QStringLiteral("RIDA_KM_ID")) {
        const Field* km = r(QStringLiteral("KM_ID"));
        return var.SetAsString(km->isNull() ? QString() : QString::number(km->asInteger()));
    }
    // The row column carries the prefix and the head column does not: RIDA_PROJEKT_ID is tried on
    // the row, then PROJEKT_ID on the head. When both are null the variable stays unset.
    if (name == QStringLiteral("RIDA_LEPING_ID") || name == QStringLiteral("RIDA_PROJEKT_ID")) {
        const Field* own = r(name);
        return setIntIfSet(var, own && !own->isNull() ? own : h(name.mid(5)));
    }
    // The row's code wins, then the head's; the variable is touched only if one of them has a
    // value.
    if (name == QStringLiteral("RIDA_ISTAT_TEH_LIIK_KOOD")) {
        const Field* own = r(QStringLiteral("ISTAT_TEH_LIIK_KOOD"));
        const Field* f = own->isNull() ? h(QStringLiteral("ISTAT_TEH_LIIK_KOOD")) : own;
        if (!f->isNull())
            var.SetAsString(f->asString());
        return;
    }
    // The row's own warehouse counts only when its _ERINEV flag is set and the field is not null.
    // With SIHT_LADU 4 on the row, SIHT_LADU_ERINEV 0 and 2 on the head, the result is 2; with the
    // flag at 1 it is 4. Reading the row column without the flag would pick up a warehouse that
    // does not apply.
    if (name == QStringLiteral("RIDA_LAHTE_LADU") || name == QStringLiteral("RIDA_SIHT_LADU")) {
        const QString ladu = name.mid(5);
        const Field* own = r(ladu);
        const bool differs = r(ladu + QStringLiteral("_ERINEV"))->asInteger() > 0;
        return setIntIfSet(var, differs && !own->isNull() ? own : h(ladu));
    }
    if (name == QStringLiteral("RIDA_TOOTM_VALJUND"))
        return setInt(var, r(QStringLiteral("TOOTM_VALJUND")));
    if (name == QStringLiteral("RIDA_KOONDATUD_DOK_TEG_NR") ||
        name == QStringLiteral("RIDA_KOONDATUD_DOK_TEG_NIMI")) {
        // The number or name belongs to another document, the one KOONDATAV_DOK points at, so it
        // takes a query on L_DOK_HEAD. A null or 0 reference skips the query and leaves the
        // variable unset, as does a null answer.
        const Field* koondatav = r(QStringLiteral("KOONDATAV_DOK"));
        if (koondatav->isNull() || koondatav->asInteger() == 0)
            return;
        const QVariant v = preparedValue(
            name.endsWith(QStringLiteral("_NR"))
                ? QStringLiteral("SELECT DOK_TEG_NR FROM L_DOK_HEAD WHERE L_DOK_HEAD_ID = :ID")
                : QStringLiteral("SELECT DOK_TEG_NIMI FROM L_DOK_HEAD WHERE L_DOK_HEAD_ID = :ID"),
            {{QStringLiteral("ID"), koondatav->asInteger()}});
        if (!v.isNull())
            var.SetAsString(v.toString().trimmed());
        return;
    }
    // Each of the three codes falls back to the head column of the same name, never to one of the
    // other two.
    if (oneOf(name, {"RIDA_OBJKL_KOOD", "RIDA_OBJKL_KOOD_2", "RIDA_OBJKL_KOOD_3"})) {
        const Field* own = r(name.mid(5));
        const Field* f = own->isNull() ? h(name.mid(5)) : own;
        if (!f->isNull())
            var.SetAsString(f->asString());
        return;
    }
    // Amounts of the row as stored; a null is 0.0 and there is no fallback to the head.
    if (oneOf(name, {"RIDA_KOGUS",
                     "RIDA_HIND",
                     "RIDA_KOKKU",
                     "RIDA_SOODUSTUS",
                     "RIDA_KOKKU_SOOD",
                     "RIDA_KM_MAKSUST",
                     "RIDA_HIND_VAL",
                     "RIDA_KOKKU_VAL",
                     "RIDA_KOKKU_SOOD_VAL",
                     "RIDA_KM_MAKSUST_VAL",
                     "RIDA_SOETUS_SISSE",
                     "RIDA_SOETUS_VALJA",
                     "RIDA_HIND_VAL_KM",
                     "RIDA_KOKKU_VAL_KM",
                     "RIDA_KOKKU_SOOD_VAL_KM",
                     "RIDA_ETTEM_KM_MAKSUST",
                     "RIDA_ETTEM_KM_MAKSUST_VAL",
                     "RIDA_MAKSMATA_KM_MAKSUST",
                     "RIDA_MAKSMATA_KM_MAKSUST_VAL",
                     "RIDA_HIND_MAX",
                     "RIDA_HIND_MAX_VAL"}))
        return setNumber(var, r(name.mid(5)));
    if (oneOf(name, {"RIDA_LISASTR", "RIDA_LISASTR2"}))
        return setText(var, r(name.mid(5)));
    if (name == QStringLiteral("SN_NUM"))
        return setText(var, r(name));
    // The last names known here; any other RIDA_ name ends without the variable being touched.
    if (oneOf(name, {"KOLBLIK_KUNI", "PARTII_TOOTM_AEG"}))
        return var.SetAsDateTime(asDateTime(r(name)));
}

// The VAT of the taxable amounts, unrounded: "_POORD" names ask for the
// reverse-charged VAT, which only a domestic document has (its entries whose
// rows carry a special code above 2).
double TdmLDokDesktop::kmTotal(const QString& name) {
    // The name itself selects what is summed. SUM_ETTEM_POORDKM_VAL sets poord, ettem and val, and
    // so adds up ettemKmMaksustVal over the reverse-charged entries; plain SUM_KM sets none and
    // adds up kmMaksust over the others.
    const bool poord = name.contains(QStringLiteral("_POORD"));
    const bool val = name.endsWith(QStringLiteral("_VAL"));
    const bool ettem = name.contains(QStringLiteral("_ETTEM_"));
    const bool maksmata = name.contains(QStringLiteral("_MAKSMATA_"));
    const bool domestic = IsKoduriigiTehing();
    if (poord && !domestic)
        return 0;
    double total = 0;
    for (const TKMMaksustatav& e : m_kmMaksustatav) {
        // On a domestic document an entry with code 3 goes to the reverse-charged total and one
        // with code 2 to the ordinary total, so no entry is counted in both. On any other document
        // the code is ignored and every entry is ordinary.
        const bool entryPoord = domestic && e.kmsEri > 2;
        if (entryPoord != poord)
            continue;
        const zq::Decimal& base = ettem      ? (val ? e.ettemKmMaksustVal : e.ettemKmMaksust)
                                  : maksmata ? (val ? e.maksmataKmMaksustVal : e.maksmataKmMaksust)
                                             : (val ? e.kmMaksustVal : e.kmMaksust);
        // The rate is a percentage, and the division by 100 is done once at the end: 200 at 22 and
        // 50 at 9 add up to 4400 + 450 = 4850, which returns 48.5.
        total += base.toDouble() * e.maar.toDouble();
    }
    return total * 0.01;
}

// Looks a total up by name, trying this document type's names first and the engine's last. found
// is set to true at the start, so a known name without data returns 0 and still counts as found;
// callers need found to tell that from an unknown name.
double TdmLDokDesktop::GetTotalsVar(const QString& name, bool& found, void* extra) {
    found = true;
    static const char* const rowSums[] = {"HIND",
                                          "HIND_VAL",
                                          "KM_MAKSUST",
                                          "KM_MAKSUST_VAL",
                                          "ETTEM_KM_MAKSUST",
                                          "ETTEM_KM_MAKSUST_VAL",
                                          "MAKSMATA_KM_MAKSUST",
                                          "MAKSMATA_KM_MAKSUST_VAL",
                                          "KOKKU",
                                          "KOGUS",
                                          "KOKKU_SOOD",
                                          "KOKKU_SOOD_VAL",
                                          "KOKKU_VAL",
                                          "SOETUS_SISSE",
                                          "SOETUS_VALJA",
                                          "SOODUSTUS"};
    // SUM_KOGUS sums the column KOGUS over the rows. A name with the prefix whose rest is not in
    // the list, such as SUM_KM or SUM_NETO_KAAL, falls through to the tests below.
    if (name.startsWith(QStringLiteral("SUM_")))
        for (const char* c : rowSums)
            if (name.mid(4) == QLatin1String(c))
                return Sum(name.mid(4)).toDouble();
    if (oneOf(name, {"SUM_KM", "SUM_POORDKM", "SUM_KM_VAL", "SUM_POORDKM_VAL", "SUM_ETTEM_KM",
                     "SUM_ETTEM_POORDKM", "SUM_ETTEM_KM_VAL", "SUM_ETTEM_POORDKM_VAL", "SUM_MAKSMATA_KM",
                     "SUM_MAKSMATA_POORDKM", "SUM_MAKSMATA_KM_VAL", "SUM_MAKSMATA_POORDKM_VAL"}))
        return kmTotal(name);
    // Built anew on each call because it copies the members' present values. Made static like
    // rowSums, it would go on returning the totals of the first call.
    const std::pair<const char*, double> own[] = {
        {"SUM_SS_YHIK", m_ssYhik},
        {"SUM_SS_KOKKU", m_ssKokku},
        {"SUM_SV_YHIK", m_svYhik},
        {"SUM_SV_KOKKU", m_svKokku},
        {"SUM_NETO_KAAL", m_netoKaal},
        {"SUM_BRUTO_KAAL", m_brutoKaal},
        {"SUM_KAUBAD_KOKKU_VAL", m_kaubadKokkuVal},
        {"SUM_SOETUSE_LISAKULUD_VAL", m_soetuseLisakuludVal},
        {"SUM_MUUD_LISAKULUD_VAL", m_muudLisakuludVal},
    };
    for (const auto& [n, v] : own)
        if (name == QLatin1String(n))
            return v;
    // The base-currency extra costs the form's totals add to the rows' own:
    // those linked from cost documents, which carry acquisition costs only,
    // so no other costs come from outside the document.
    if (name == QStringLiteral("EXT_LISAKULU"))
        return linkedExtraCosts().toDouble();
    if (name == QStringLiteral("EXT_MUUKULU"))
        return 0;
    for (const char* c :
         {"SUM_KM_MAKSU_SUMMA", "SUM_KM_ALUNE_SUMMA", "SUM_KM_ETTEM_ALUNE_SUMMA", "SUM_KM_ETTEM_MAKSU_SUMMA",
          "SUM_KM_MAKSMATA_ALUNE_SUMMA", "SUM_KM_MAKSMATA_MAKSU_SUMMA"})
        if (name == QLatin1String(c)) {
            // The sums are kept under the bare column name: SUM_KM_MAKSU_SUMMA without its first
            // seven characters is MAKSU_SUMMA. A column that has no sum yet gives 0.
            auto it = m_kmReadSums.find(name.mid(7));
            return it == m_kmReadSums.end() ? 0.0 : it->second;
        }
    if (name == QStringLiteral("DOK_KMS_ERI")) {
        // While the document is being edited by hand the code is worked out live: 3 for a domestic
        // document with reverse-charged items, otherwise 0. In a mass run, or when the document is
        // not editable, the value stored on the head is used.
        if (isEditable(GetState()) && !MassPosting)
            return IsKoduriigiTehing() && m_poordKmItems ? 3 : 0;
        return m_quLDokHead->value(QStringLiteral("DOK_KMS_ERI")).toInt();
    }
    // The code of the row under the cursor, or 0 when there is none, so the result changes as the
    // rows are walked.
    if (name == QStringLiteral("RIDA_KMS_ERI"))
        return m_quLDokRead->isActive() && !m_quLDokRead->isEmpty()
                   ? m_quLDokRead->value(QStringLiteral("RIDA_KMS_ERI")).toInt()
                   : 0;
    if (name == QStringLiteral("KM_KMS_ERI")) {
        zq::db::DataSet* km = KMSource();
        return km && km->isActive() && !km->isEmpty() ? km->value(QStringLiteral("KM_KMS_ERI")).toInt() : 0;
    }
    // Cleared before the engine is asked, so that found reports the engine's answer and not the
    // true set at the top.
    found = false;
    return DocumentEngine::GetTotalsVar(name, found, extra);
}

// Answers four names directly from the open document, each with a fixed type whatever the type
// argument says. Everything else goes to the engine with the text as it was given, not the trimmed
// copy used for the comparison.
zq::util::VarData TdmLDokDesktop::EvalExpression(const QString& text, int type) {
    const QString e = text.trimmed();
    zq::util::VarData v;
    if (e == QStringLiteral("L_DOK_READ_ID")) {
        v = zq::util::VarData(zq::util::VarData::Int);
        // A closed or empty row set gives 0, so the result is an integer in every case.
        v.SetAsInt(m_quLDokRead->isActive() && !m_quLDokRead->isEmpty()
                       ? m_quLDokRead->value(QStringLiteral("L_DOK_READ_ID")).toInt()
                       : 0);
        return v;
    }
    if (e == QStringLiteral("HK_ID")) {
        v = zq::util::VarData(zq::util::VarData::Int);
        v.SetAsInt(m_quLDokHead->isActive() ? m_quLDokHead->value(QStringLiteral("HK_ID")).toInt() : 0);
        return v;
    }
    if (e == QStringLiteral("PVAL_KOOD")) {
        v = zq::util::VarData(zq::util::VarData::String);
        v.SetAsString(m_quLDokHead->isActive()
                          ? m_quLDokHead->value(QStringLiteral("PVAL_KOOD")).toString().trimmed()
                          : QString());
        return v;
    }
    if (e == QStringLiteral("SN_NUM")) {
        v = zq::util::VarData(zq::util::VarData::String);
        v.SetAsString(GetSnNum());
        return v;
    }
    return DocumentEngine::EvalExpression(text, type);
}

// The serial number of the current row, untrimmed, whereas GetContVar trims it for the posting
// variable of the same name. Empty when there is no row.
QString TdmLDokDesktop::GetSnNum() {
    if (!m_quLDokRead->isActive() || m_quLDokRead->isEmpty())
        return {};
    return m_quLDokRead->value(QStringLiteral("SN_NUM")).toString();
}

// The taxation date, from the first source that has a valid one: the date passed in,
// MAKSUSTAMIS_KUUP on the head, and last GetDateOrToday called with an empty date.
QDate TdmLDokDesktop::GetMaksustamisKuup(const QDate& date) {
    if (date.isValid())
        return date;
    if (m_quLDokHead->isActive() && !m_quLDokHead->isEmpty()) {
        const Field& f = m_quLDokHead->fieldByName(QStringLiteral("MAKSUSTAMIS_KUUP"));
        if (!f.isNull() && f.asDate().isValid())
            return f.asDate();
    }
    return GetDateOrToday(QDate());
}

// Hands out the head's field itself, not its value. Null when the head is closed or empty, so
// callers test the pointer before using it.
zq::db::Field* TdmLDokDesktop::GetAlusdokIdField() {
    return m_quLDokHead->isActive() && !m_quLDokHead->isEmpty()
               ? m_quLDokHead->findField(QStringLiteral("ALUSDOK_ID"))
               : nullptr;
}

// Goes with GetAlusdokIdField and returns null under the same conditions.
zq::db::Field* TdmLDokDesktop::GetAlusdokKlassField() {
    return m_quLDokHead->isActive() && !m_quLDokHead->isEmpty()
               ? m_quLDokHead->findField(QStringLiteral("ALUSDOK_KLASS"))
               : nullptr;
}

// Which totals a change of the row field moves: a formula that uses one of
// them must be calculated again.
bool TdmLDokDesktop::UsesSummaMuutuja(const QString& formula, const QString& field) {
    struct Dependency {
        const char* field;
        std::initializer_list<const char*> names;
    };
    // The formula is compared whole with each name: a change of KOGUS gives true for SUM_SV_KOKKU
    // and false for SUM_NETO_KAAL. KM_ID lists tax totals but no ALUNE_SUMMA total, since another
    // VAT rate changes the tax and not the amount it is taken from. A new total has to be entered
    // under each field that moves it, or a change of that field will not be reported for it.
    static const Dependency dependencies[] = {
        {"KM_ID",
         {"SUM_KM", "SUM_KM_VAL", "SUM_ETTEM_KM", "SUM_ETTEM_KM_VAL", "SUM_MAKSMATA_KM",
          "SUM_MAKSMATA_KM_VAL", "SUM_KM_MAKSU_SUMMA", "SUM_KM_ETTEM_MAKSU_SUMMA",
          "SUM_KM_MAKSMATA_MAKSU_SUMMA"}},
        {"KM_MAKSUST", {"SUM_KM"}},
        {"KM_MAKSUST_VAL", {"SUM_KM_VAL", "SUM_KM_ALUNE_SUMMA", "SUM_KM_MAKSU_SUMMA"}},
        {"ETTEM_KM_MAKSUST", {"SUM_ETTEM_KM_MAKSUST", "SUM_ETTEM_KM"}},
        {"ETTEM_KM_MAKSUST_VAL",
         {"SUM_ETTEM_KM_MAKSUST_VAL", "SUM_ETTEM_KM_VAL", "SUM_KM_ETTEM_ALUNE_SUMMA",
          "SUM_KM_ETTEM_MAKSU_SUMMA"}},
        {"MAKSMATA_KM_MAKSUST", {"SUM_MAKSMATA_KM_MAKSUST", "SUM_MAKSMATA_KM"}},
        {"MAKSMATA_KM_MAKSUST_VAL",
         {"SUM_MAKSMATA_KM_MAKSUST_VAL", "SUM_MAKSMATA_KM_VAL", "SUM_KM_MAKSMATA_ALUNE_SUMMA",
          "SUM_KM_MAKSMATA_MAKSU_SUMMA"}},
        {"MAKSU_SUMMA", {"SUM_KM_MAKSU_SUMMA"}},
        {"ALUNE_SUMMA", {"SUM_KM_ALUNE_SUMMA"}},
        {"ETTEM_MAKSU_SUMMA", {"SUM_KM_ETTEM_MAKSU_SUMMA"}},
        {"ETTEM_ALUNE_SUMMA", {"SUM_KM_ETTEM_ALUNE_SUMMA"}},
        {"MAKSMATA_MAKSU_SUMMA", {"SUM_KM_MAKSMATA_MAKSU_SUMMA"}},
        {"MAKSMATA_ALUNE_SUMMA", {"SUM_KM_MAKSMATA_ALUNE_SUMMA"}},
        {"KOGUS", {"SUM_SS_YHIK", "SUM_SS_KOKKU", "SUM_SV_YHIK", "SUM_SV_KOKKU"}},
        {"SOETUS_SISSE", {"SUM_SS_YHIK", "SUM_SS_KOKKU"}},
        {"SOETUS_VALJA", {"SUM_SV_YHIK", "SUM_SV_KOKKU"}},
        {"KOKKU_SOOD_VAL", {"SUM_KAUBAD_KOKKU_VAL", "SUM_SOETUSE_LISAKULUD_VAL", "SUM_MUUD_LISAKULUD_VAL"}},
        {"ART_ID", {"SUM_KAUBAD_KOKKU_VAL", "SUM_SOETUSE_LISAKULUD_VAL", "SUM_MUUD_LISAKULUD_VAL"}},
        {"SN_NUM", {"$LAO_SOETUS_S_RIDA", "LAO_SOETUS_S_RIDA", "$LAO_SOETUS_SUMMA", "LAO_SOETUS_SUMMA"}},
        {"NETOKAAL", {"SUM_NETO_KAAL"}},
        {"BRUTOKAAL", {"SUM_BRUTO_KAAL"}},
    };
    const QString changed = field.trimmed();
    for (const Dependency& d : dependencies) {
        if (changed != QLatin1String(d.field))
            continue;
        for (const char* n : d.names)
            if (formula == QLatin1String(n))
                return true;
        // Each field has one entry in the table, so the search can stop at the first match. A
        // second entry for the same field would never be reached; add the names to the existing
        // one.
        return false;
    }
    return false;
}

} // namespace zq::stockdocs
