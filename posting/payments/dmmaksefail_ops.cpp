/*
 * Keeps the payment groups and the payments under them in step while filters, states and recipient
 * accounts change. The payments in m_quMaksed follow the current row of m_quMaksedPais, so finding
 * a payment can mean walking the groups. Closing the groups also closes the payments through their
 * handlers, which is why AvaUuesti notes the place before it closes anything and restores it
 * afterwards. Typed text passes through KasValiLubatud, which decides by recipient kind whether a
 * field takes a choice, free text or nothing. The account lookups return 0 or false when they find
 * nothing suitable.
 */
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/text_tools.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/payments/dmmaksefail.h"
#include "posting/payments/makse_codes.h"

namespace zq::payments {

using zq::db::DataSet;
using zq::db::Field;
using zq::db::QueryDataSet;
using zq::util::_;
using zq::util::EZQError;

namespace {

// Place in both stored selects where the filter's condition goes. SetFilter replaces it in a copy,
// so the stored text can serve the next filter too.
const QString kFilterMark = QStringLiteral("/*FILTER*/");

// A missing field, a null and a stored 0 all read as 0, so callers test for > 0 when they need a
// real id.
int intOf(const DataSet& ds, const char* name) {
    const Field* f = ds.findField(QString::fromLatin1(name));
    return f && !f->isNull() ? f->asInteger() : 0;
}

// Turns "no id" into the null that a group row holds: 0 and -1 give null, 5 stays 5.
QVariant nullBelowOne(const QVariant& v) {
    return v.isNull() || v.toInt() < 1 ? QVariant() : QVariant(v.toInt());
}

} // namespace

void TdmMakseFail::SetFilter(const TMakseFilter& filter) {
    const TMakseFiltriTingimused t = makseFiltriTingimused(filter);
    // Which datasets were open is noted before any SQL is replaced. Those found closed afterwards
    // are opened again, and one that was closed from the start stays closed.
    const bool paisLahti = m_quMaksedPais->isActive();
    const bool maksedLahti = m_quMaksed->isActive();
    const QString paisSql = QString(m_paisSql).replace(
        kFilterMark, t.grupid.isEmpty() ? QString() : QStringLiteral("AND ") + t.grupid);
    const QString maksedSql =
        QString(m_maksedSql)
            .replace(kFilterMark, t.maksed.isEmpty() ? QString() : QStringLiteral("AND ") + t.maksed);
    // A change of a group moves only its payments that the filter shows.
    zq::db::UpdateSql update = m_quMaksedPais->updateSql();
    const QString modify =
        t.maksed.isEmpty() ? m_paisModifySql : m_paisModifySql + QStringLiteral(" and ") + t.maksed;
    // Unchanged SQL is not set again, so applying the same filter twice leaves the open datasets
    // and their rows alone.
    if (update.modifySql != modify) {
        update.modifySql = modify;
        m_quMaksedPais->setUpdateSql(update);
    }
    if (m_quMaksedPais->sql() != paisSql)
        m_quMaksedPais->setSql(paisSql);
    if (m_quMaksed->sql() != maksedSql)
        m_quMaksed->setSql(maksedSql);
    if (paisLahti && !m_quMaksedPais->isActive())
        m_quMaksedPais->open();
    if (maksedLahti && !m_quMaksed->isActive())
        m_quMaksed->open();
}

void TdmMakseFail::AvaUuesti(bool leia, int seisund, const QVariant& partPankId,
                             const QVariant& omaPKontoId) {
    zq::util::TCursorScope hourGlass(zq::util::CursorShape::HourGlass);
    int rida = 0;
    int makseId = 0;
    // The payment id must be read before the groups close, because their close handler closes the
    // payments as well.
    if (leia) {
        rida = m_quMaksedPais->recNo();
        if (m_quMaksed->isActive() && !m_quMaksed->isEmpty())
            makseId = intOf(*m_quMaksed, "MAKSED_EXP_ID");
    }
    m_quMaksedPais->close();
    m_quMaksedPais->open();
    if (leia && seisund != kHoiaAsukohta) {
        // A group is known by its own account, or by the recipient's bank when it has no own
        // account. Own account 7 with bank 3 looks for (state, 7, null); own account 0 with bank 3
        // looks for (state, null, 3).
        const QVariant oma = nullBelowOne(omaPKontoId);
        const QVariant pank = !oma.isNull() ? QVariant() : nullBelowOne(partPankId);
        m_quMaksedPais->locate(QStringLiteral("MAKSE_SEISUND;OMA_PKONTO_ID;PART_PANK_ID"),
                               QVariantList{seisund, oma, pank});
    } else if (leia && rida > 0 && !m_quMaksedPais->isEmpty()) {
        // The old row number is capped at the new count: if row 5 was the last and its group has
        // gone, row 4 becomes current.
        m_quMaksedPais->setRecNo(qMin(rida, m_quMaksedPais->recordCount()));
    }
    if (!m_quMaksed->isActive())
        m_quMaksed->open();
    if (leia && makseId > 0)
        m_quMaksed->locate(QStringLiteral("MAKSED_EXP_ID"), makseId);
}

// Tries the current group first, then walks all groups, since the payments dataset holds the rows
// of one group at a time. On success the cursors stay on the payment found; on failure the group
// cursor goes back to where it was.
bool TdmMakseFail::LeiaMakse(int makseId) {
    if (m_quMaksed->isActive() && m_quMaksed->locate(QStringLiteral("MAKSED_EXP_ID"), makseId))
        return true;
    if (!m_quMaksedPais->isActive())
        return false;
    const int algus = m_quMaksedPais->recNo();
    for (m_quMaksedPais->first(); !m_quMaksedPais->eof(); m_quMaksedPais->next()) {
        if (!m_quMaksed->isActive())
            m_quMaksed->open();
        if (m_quMaksed->locate(QStringLiteral("MAKSED_EXP_ID"), makseId))
            return true;
    }
    if (algus > 0)
        m_quMaksedPais->setRecNo(algus);
    return false;
}

void TdmMakseFail::SetReaMakseSeisund(int seisund) {
    QueryDataSet& m = *m_quMaksed;
    if (!m.isActive() || m.isEmpty())
        return;
    const int praegu = intOf(m, "MAKSE_SEISUND");
    // Moves a payment between the states not above 0. A payment already past them, or a request to
    // go past them, is ignored without an error.
    if (praegu > 0 || seisund > 0 || seisund == praegu)
        return;
    m.edit();
    m.setValue(QStringLiteral("MAKSE_SEISUND"), seisund);
    // A payment that is unpaid again must not stay tied to a session, so the link is cleared in
    // the same post.
    if (seisund == int(TMakseSeisund::Maksmata))
        m.setValue(QStringLiteral("MAKSED_EXP_SESS_ID"), QVariant());
    m.post();
}

void TdmMakseFail::SetPaisMakseSeisund(int seisund) {
    QueryDataSet& p = *m_quMaksedPais;
    if (!p.isActive() || p.isEmpty())
        return;
    const int praegu = intOf(p, "MAKSE_SEISUND");
    if (praegu > 0 || seisund > 0 || seisund == praegu)
        return;
    p.edit();
    p.setValue(QStringLiteral("MAKSE_SEISUND"), seisund);
    p.post();
    // The group may have merged with another or left the filter, so the groups are read again near
    // the same row.
    AvaUuesti(true, kHoiaAsukohta, {}, {});
}

int TdmMakseFail::GetPartnPohiPangaKonto(int partId) {
    QueryDataSet& q = *m_quPartnPohiPangaKonto;
    q.close();
    q.setParam(QStringLiteral("PART_ID"), partId);
    q.open();
    const int id = q.isEmpty() ? 0 : intOf(q, "PKONTO_ID");
    q.close();
    return id;
}

// The one own account marked as main; with none marked, the only account.
int TdmMakseFail::GetOmaPohiPangaKonto() {
    QueryDataSet& lu = *m_quFirPangaKontodLU;
    // The lookup may already be open for the groups on screen; it is closed at the end only if
    // this method opened it.
    const bool oliLahti = lu.isActive();
    if (!oliLahti)
        lu.open();
    lu.fetchAll();
    const Field& pohi = lu.fieldByName(QStringLiteral("POHIKONTO"));
    const Field& id = lu.fieldByName(QStringLiteral("PKONTO_ID"));
    int tulemus = 0;
    int margitud = 0;
    for (int row = 0; row < lu.fetchedCount(); ++row) {
        if (lu.rowValue(row, pohi).toInt() <= 0)
            continue;
        // Two marked accounts give no answer rather than the first one: with 4 and 9 both marked,
        // the result goes from 4 back to 0.
        if (++margitud > 1) {
            tulemus = 0;
            break;
        }
        tulemus = lu.rowValue(row, id).toInt();
    }
    if (margitud == 0 && lu.fetchedCount() == 1)
        tulemus = lu.rowValue(0, id).toInt();
    if (!oliLahti)
        lu.close();
    return tulemus;
}

bool TdmMakseFail::TaidaTootajaPangakonto() {
    QueryDataSet& m = *m_quMaksed;
    if (!m.isEditing() || intOf(m, "I_K_ID") <= 0 || intOf(m, "SAAJA_ISIKU_TYYP") != int(TSaajaTyyp::Tootaja))
        return false;
    // The account is looked up for a day: the value date, else the due date, else today.
    QDate kuupaev = m.value(QStringLiteral("VAARTUSPAEV")).toDate();
    if (!kuupaev.isValid())
        kuupaev = m.value(QStringLiteral("MAKSETAHTAEG")).toDate();
    if (!kuupaev.isValid())
        kuupaev = QDate::currentDate();
    QueryDataSet& q = *m_quTootajaPohiPangaKonto;
    q.close();
    q.setParam(QStringLiteral("I_K_ID"), intOf(m, "I_K_ID"));
    q.setParam(QStringLiteral("KUUPAEV"), kuupaev);
    q.open();
    // A row that is found but not marked as a salary account counts as not found.
    const bool leitud = !q.isEmpty() && intOf(q, "I_PK_ON_PALGAKONTO") >= 1;
    if (leitud) {
        const QString iban = q.value(QStringLiteral("I_PK_IBAN")).toString().trimmed();
        // The id is set before the copied details, because its change handler empties the number
        // and bank when the id is null.
        m.setValue(QStringLiteral("I_PK_ID"), q.value(QStringLiteral("I_PK_ID")));
        m.setValue(QStringLiteral("PART_PKONTO_NR"),
                   iban.isEmpty() ? q.value(QStringLiteral("I_PK_PKONTO_NR")).toString().trimmed() : iban);
        m.setValue(QStringLiteral("PKONTO_NR_ON_IBAN"), iban.isEmpty() ? 0 : 1);
        m.setValue(QStringLiteral("PKONTO_OMANIK_ERI"),
                   q.value(QStringLiteral("I_PK_OMANIK_ERI")).toString().trimmed());
        m.setValue(QStringLiteral("PART_PANK_ID"), q.value(QStringLiteral("PANK_ID")));
        m.setValue(QStringLiteral("PART_PANGA_NIMI"),
                   q.value(QStringLiteral("PANGA_NIMI")).toString().trimmed());
    } else if (!m.fieldByName(QStringLiteral("I_PK_ID")).isNull()) {
        // Clearing the link also empties the account number and bank, through the handler set in
        // bindMaksedFields.
        m.setValue(QStringLiteral("I_PK_ID"), QVariant());
    }
    q.close();
    return leitud;
}

bool TdmMakseFail::KasValiLubatud(const Field& field, bool& kasutabValikut, bool tostaViga,
                                  QString& valikuVali, bool& muudetav) {
    const int tyyp =
        m_quMaksed->isActive() && !m_quMaksed->isEmpty() ? intOf(*m_quMaksed, "SAAJA_ISIKU_TYYP") : 0;
    if (tyyp == int(TSaajaTyyp::Maaramata) && tostaViga)
        throw EZQError(_("Saaja tüüp määramata"));
    return KasValiLubatud(field, tyyp, kasutabValikut, valikuVali, muudetav);
}

// Sets whether the field takes a choice or typed text, and returns false when it takes neither.
// The order of the tests matters: VAL_KOOD or LEPING_ID is a choice in whichever dataset it
// stands, so those names come before the test for other datasets. PART_NIMI shows the range: a
// choice for a partner, a choice made through I_K_ID for an employee, free text for another
// recipient.
bool TdmMakseFail::KasValiLubatud(const Field& field, int tyyp, bool& kasutabValikut, QString& valikuVali,
                                  bool& muudetav) const {
    kasutabValikut = false;
    muudetav = true;
    valikuVali = field.fieldName();
    const QString nimi = field.fieldName().toUpper();
    const bool partner = tyyp == int(TSaajaTyyp::Partner);
    const bool tootaja = tyyp == int(TSaajaTyyp::Tootaja);
    const bool muu = tyyp == int(TSaajaTyyp::Muu);
    auto set = [&](bool valik, bool muuta) {
        kasutabValikut = valik;
        // A choice rules out typing, so both flags are never true together.
        muudetav = !valik && muuta;
    };
    if (field.dataSet() == m_quMakseDetailid.get() && nimi == QLatin1String("ARVE_ID"))
        set(partner || tootaja, false);
    else if ((field.dataSet() == m_quMaksedPais.get() && nimi == QLatin1String("OMA_PKONTO_NR")) ||
             nimi == QLatin1String("VAL_KOOD") || nimi == QLatin1String("KATTE_VAL_KOOD") ||
             nimi == QLatin1String("LEPING_ID") || nimi == QLatin1String("OMA_PKONTO_ID"))
        set(true, false);
    else if (field.dataSet() != m_quMaksed.get())
        set(false, true);
    else if (nimi == QLatin1String("PART_ID") || nimi == QLatin1String("PART_PKONTO_ID"))
        set(partner, false);
    else if (nimi == QLatin1String("I_K_ID"))
        set(tootaja, false);
    else if (nimi == QLatin1String("I_PK_ID"))
        set(false, false);
    else if (nimi == QLatin1String("PART_NIMI")) {
        set(partner || tootaja, muu);
        if (tootaja)
            valikuVali = QStringLiteral("I_K_ID");
    } else if (nimi == QLatin1String("PART_PKONTO_NR"))
        set(partner, muu);
    else if (nimi == QLatin1String("PART_PANK_ID") || nimi == QLatin1String("PART_PANGA_NIMI"))
        set(muu, false);
    else
        set(false, true);
    return kasutabValikut || muudetav;
}

void TdmMakseFail::OnSetInputTextCheck(Field& field, const QString& text) {
    bool valik = false;
    bool muudetav = false;
    QString vali;
    KasValiLubatud(field, valik, true, vali, muudetav);
    if (valik)
        m_dm.SetFieldInputText(field.dataSet()->fieldByName(vali), text);
    else if (muudetav)
        field.setValue(text.isEmpty() && field.isText() ? QVariant() : field.convert(text));
}

// Copies the current session's state to its payments with one statement and returns the number of
// rows it touched, 0 when no session is current.
int TdmMakseFail::SessRidadeleMakseSeisund(bool seoSessLahti) {
    QueryDataSet& sess = *m_quMaksedExpSess;
    if (!sess.isActive() || sess.isEmpty())
        return 0;
    zq::db::Query& q = *m_quSessRidadeleMakseSeisund;
    q.setParam(QStringLiteral("MAKSE_SEISUND"), sess.value(QStringLiteral("MAKSE_SEISUND")));
    q.setParam(QStringLiteral("MAKSED_EXP_SESS_ID"), sess.value(QStringLiteral("MAKSED_EXP_SESS_ID")));
    q.setParam(QStringLiteral("SEO_SESS_LAHTI"), seoSessLahti ? 1 : 0);
    q.execute();
    return int(q.rowsAffected());
}

// quMaksedBeforePost asks for an id only when the payment has none, so a later edit keeps the one
// already given.
QString TdmMakseFail::UusEndToEndId() {
    return zq::util::RandomString(35, false);
}

} // namespace zq::payments
