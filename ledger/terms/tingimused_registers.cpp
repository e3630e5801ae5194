// The delivery terms and extra-cost kinds as their register windows edit
// them; the extra-cost kinds use the warehouse module's VAT-rate pick list
// while any of them is open.
#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/update_sql.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "ledger/ladumaindata/dataset_helpers.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/terms/tingimused.h"

#include <algorithm>

using namespace zq::util;

namespace zq::ledger::terms {

using zq::db::DataSet;
using zq::db::Field;
using zq::db::QueryDataSet;

using zq::ledger::datasets::chain;
using zq::ledger::datasets::setLabels;

namespace {

// A text for each small code (the code is the index); the edit text and a
// code without a text are the number.
void showCodeTexts(DataSet& ds, const char* name, const QStringList& texts) {
    // A dataset without the column is passed over silently. The handler keeps its own copy of the
    // texts, as it is called long after this function has returned.
    if (Field* f = ds.findField(QString::fromLatin1(name)))
        f->onGetText = [texts](Field& field, QString& text, bool displayText) {
            // Null becomes -1, which fails the range test and so falls through to the field's own
            // string. With three texts, code 1 displays texts[1], and code 3 displays "3".
            const int i = field.isNull() ? -1 : field.asInteger();
            text = displayText && i >= 0 && i < texts.size() ? texts[i] : field.asString();
        };
}

// Both tables have a NIMI, hence the prefixes and the alias ART_NIMI; the left join keeps terms
// without a transport-cost item. The text must end with the join, because the refresh statement
// appends its where clause to it.
const char* const kTarneTSelect =
    "select TARNE_T.NIMI, TARNE_T_ID, VEDAJA_VAJALIK, KASUTA_VAIKIMISI, INCOTERM_KOOD, INCOTERM_KOHT, "
    "TRANSP_LIIK_ID, MTAMVV, KSEOM, KPKKMS, KAUGMYYK, TARNE_T.ART_ID, ARTIKKEL.NIMI AS ART_NIMI, "
    "TARNE_T.NIMI_2 from TARNE_T left join ARTIKKEL on ARTIKKEL.ART_ID=TARNE_T.ART_ID";

} // namespace

// The place in the list is the stored KAUGMYYK code, so a new text may only be added at the end;
// inserting one would rename the codes after it.
QStringList TdmTingimused::KaugMyykTexts() {
    return {_("(ei ole kaugmüük)"), _("EL-sisene kaugmüük"),
            _("EL-välisest riigist imporditud kauba kaugmüük")};
}

// The places match the rule numbers that the beforePost handler of the extra-cost kinds tests, so
// the order here and the tests there change together.
QStringList TdmTingimused::KmKohustuslikTexts() {
    return {_("Keelatud"), _("Lubatud"), _("Kohustuslik")};
}

void TdmTingimused::createTarneTDataset() {
    // --- delivery terms
    QueryDataSet& tarne = newDataSet(m_quTarneT, QString::fromLatin1(kTarneTSelect));
    tarne.setObjectName(QStringLiteral("quTarneT"));
    // No refresh statement is generated, because the one set next must also read the joined item.
    // ART_NIMI is absent from the columns, since it belongs to ARTIKKEL and cannot be stored in
    // TARNE_T.
    zq::db::UpdateSql sql = zq::db::tableUpdateSql(
        QStringLiteral("TARNE_T"),
        QStringLiteral("TARNE_T_ID;NIMI;NIMI_2;VEDAJA_VAJALIK;KASUTA_VAIKIMISI;INCOTERM_KOOD;INCOTERM_KOHT;"
                       "TRANSP_LIIK_ID;MTAMVV;KSEOM;KPKKMS;KAUGMYYK;ART_ID"),
        QStringLiteral("TARNE_T_ID"), zq::db::RefreshStatement::None);
    // The item's name comes back with the row.
    sql.refreshSql = QString::fromLatin1(kTarneTSelect) + QStringLiteral(" where TARNE_T_ID = :TARNE_T_ID");
    tarne.setUpdateSql(sql);
    // The key is drawn as soon as the new row is made, unlike that of the payment terms, which is
    // drawn on post. A new term that is cancelled leaves its number unused.
    tarne.setGeneratorField({QStringLiteral("TARNE_T_ID"), QStringLiteral("GEN_TARNE_T_ID"), 1,
                             zq::db::GeneratorApply::OnNewRecord});
    tarne.afterOpen = [this](DataSet& d) {
        setLabels(d, {{"TARNE_T_ID", "ID"},
                      {"NIMI", "Tarnetingimuse nimi"},
                      {"NIMI_2", "Nimi teises keeles"},
                      {"VEDAJA_VAJALIK", "Vedaja vajalik"},
                      {"KASUTA_VAIKIMISI", "Kasuta vaikimisi"},
                      {"INCOTERM_KOOD", "Tarneklausel"},
                      {"INCOTERM_KOHT", "-koht"},
                      {"TRANSP_LIIK_ID", "Transpordiliik"},
                      {"MTAMVV", "Müüja tegevuskoha asukohamaast väljavedu"},
                      {"KSEOM", "Kauba saatja/eksportija on müüja"},
                      {"KPKKMS", "Kokkupandav kaup KMS mõistes"},
                      {"KAUGMYYK", "Kaugmüük"},
                      {"ART_ID", "TranspKuluArtikkel"},
                      {"ART_NIMI", "Artikli nimi"}});
        for (const char* req : {"NIMI", "TARNE_T_ID"})
            d.fieldByName(QString::fromLatin1(req)).setRequired(true);
        // The code is trimmed before the classifier is asked, so padding cannot spoil the match.
        // The edit text stays the bare code, and an empty code is not looked up at all.
        d.fieldByName(QStringLiteral("INCOTERM_KOOD")).onGetText = [this](Field& field, QString& text,
                                                                          bool displayText) {
            text = field.asString().trimmed();
            if (displayText && !text.isEmpty())
                text = m_dm.classifiers().GetIncotermNimi(text, false);
        };
        // A place entered in the row wins. If it is blank, the place of the row's own clause
        // stands in, and the brackets show that it is not stored here. With neither a place nor a
        // clause, the text stays as it is. Editing starts from the stored value, so the bracketed
        // text is not offered for saving.
        d.fieldByName(QStringLiteral("INCOTERM_KOHT")).onGetText = [this](Field& field, QString& text,
                                                                          bool displayText) {
            text = field.asString();
            const QString clause =
                field.dataSet()->value(QStringLiteral("INCOTERM_KOOD")).toString().trimmed();
            if (displayText && text.trimmed().isEmpty() && !clause.isEmpty())
                text = QStringLiteral("(") + m_dm.classifiers().GetIncotermKoht(clause) + QStringLiteral(")");
        };
        // Null is kept apart from the codes: it shows nothing and never reaches the classifier.
        d.fieldByName(QStringLiteral("TRANSP_LIIK_ID")).onGetText = [this](Field& field, QString& text,
                                                                           bool displayText) {
            text = field.isNull() ? QString() : field.asString();
            if (displayText && !field.isNull())
                text = m_dm.classifiers().GetTranspLiikNimi(field.asInteger());
        };
        d.fieldByName(QStringLiteral("KASUTA_VAIKIMISI")).onGetText =
            [this](Field& f, QString& t, bool display) { m_dm.OnBoolJahEiGetText(f, t, display); };
        // These three hold keys of other lists, so typed text goes through the warehouse module's
        // check before it becomes a value.
        for (const char* looked : {"INCOTERM_KOOD", "TRANSP_LIIK_ID", "ART_ID"})
            d.fieldByName(QString::fromLatin1(looked)).onSetText = [this](Field& f, const QString& t) {
                m_ladu.OnSetInputTextCheck(f, t);
            };
        // The texts are translated at opening, so a change of language shows only after the
        // register is opened again.
        showCodeTexts(d, "KAUGMYYK", KaugMyykTexts());
    };
    // Explicit zeros keep these columns from staying null in a new row. KAUGMYYK is a code among
    // the flags, and its 0 displays as "(ei ole kaugmüük)".
    tarne.onNewRecord = [](DataSet& d) {
        for (const char* flag :
             {"VEDAJA_VAJALIK", "KASUTA_VAIKIMISI", "MTAMVV", "KSEOM", "KPKKMS", "KAUGMYYK"})
            d.fieldByName(QString::fromLatin1(flag)).setAsInteger(0);
    };
    // As with the payment terms, only an open pick list is read again; a closed one gets the
    // change at its next opening.
    const DataSet::Handler reopenTarne = [this](DataSet&) {
        if (m_quluTarneTingimus->isActive())
            m_ladu.ReopenDataSet(*m_quluTarneTingimus);
    };
    chain(tarne.afterPost, reopenTarne);
    chain(tarne.afterDelete, reopenTarne);
}

void TdmTingimused::createLisaKuluLiigidDataset() {
    // --- extra-cost kinds
    QueryDataSet& kulud = newDataSet(
        m_quLisaKuluLiigid, QStringLiteral("SELECT KM_ID, KM_KOHUSTUSLIK, LKL_ID, NIMI FROM LISAKULULIIK"));
    kulud.setObjectName(QStringLiteral("quLisaKuluLiigid"));
    // All the columns belong to LISAKULULIIK itself, so no refresh statement of its own is written
    // here, unlike for the delivery terms.
    kulud.setUpdateSql(zq::db::tableUpdateSql(QStringLiteral("LISAKULULIIK"),
                                              QStringLiteral("LKL_ID;NIMI;KM_ID;KM_KOHUSTUSLIK"),
                                              QStringLiteral("LKL_ID")));
    kulud.setGeneratorField(
        {QStringLiteral("LKL_ID"), QStringLiteral("LKL_ID_GEN"), 1, zq::db::GeneratorApply::OnNewRecord});
    kulud.afterOpen = [this](DataSet& d) {
        // Counted before the KM_ID handler below is set, as that handler takes its text from the
        // look-up. Each opening adds one user and afterClose removes one, so the two must stay
        // paired, or the count would no longer match the open datasets.
        m_ladu.SetKMLookupUsers(m_ladu.KMLookupUsers + 1);
        setLabels(d,
                  {{"NIMI", "Kululiigi nimi"}, {"KM_ID", "Käibemaks"}, {"KM_KOHUSTUSLIK", "Käibemaks on"}});
        d.fieldByName(QStringLiteral("LKL_ID")).setVisible(false);
        d.fieldByName(QStringLiteral("LKL_ID")).setRequired(true);
        d.fieldByName(QStringLiteral("NIMI")).setRequired(true);
        // The edit text is the stored KM_ID; only the display text is looked up, and a null rate
        // shows nothing.
        d.fieldByName(QStringLiteral("KM_ID")).onGetText = [this](Field& field, QString& text,
                                                                  bool displayText) {
            text = field.isNull() ? QString() : field.asString();
            if (displayText && !field.isNull())
                text = m_ladu.KMLookupText(field.asInteger());
        };
        showCodeTexts(d, "KM_KOHUSTUSLIK", KmKohustuslikTexts());
    };
    // The floor of 0 keeps a close without a counted opening from making the number negative: 1
    // becomes 0, and 0 stays 0.
    kulud.afterClose = [this](DataSet&) { m_ladu.SetKMLookupUsers(std::max(0, m_ladu.KMLookupUsers - 1)); };
    // 1 is "Lubatud", the rule under which beforePost accepts a row both with and without a rate.
    kulud.afterInsert = [](DataSet& d) { d.fieldByName(QStringLiteral("KM_KOHUSTUSLIK")).setAsInteger(1); };
    // Forbidden VAT (0) stores no rate; required VAT (2) needs one.
    kulud.beforePost = [](DataSet& d) {
        // A null rule reads as 0 and therefore clears the rate too.
        const int rule = d.value(QStringLiteral("KM_KOHUSTUSLIK")).toInt();
        Field& rate = d.fieldByName(QStringLiteral("KM_ID"));
        if (rule == 0)
            rate.clear();
        else if (rule == 2 && rate.isNull())
            throw EZQError(_("Kohustusliku käibemaksuga lisakulu liigil peab olema käibemaksumäär"));
    };
}

} // namespace zq::ledger::terms
