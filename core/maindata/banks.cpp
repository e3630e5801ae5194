/*
 * Builds the three datasets for banks, the company's own accounts and the accounts' sub-account
 * links, and hangs the row checks on their events. Typing an account number or an IBAN fills in
 * the other one for the home country. Posting checks the row again, completes what is still
 * missing and throws EZQError when a rule is broken. The registered listeners are called after the
 * account list is opened and after an account is posted or deleted. The accounts drive the
 * sub-accounts through a DataSource, so the accounts are built first and the sub-accounts are
 * closed first.
 */
#include "core/maindata/banks.h"

#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/optional_value.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/update_sql.h"
#include "core/maindata/maindata.h"
#include "core/util/iban.h"
#include "core/util/translation.h"

using namespace zq::util;

namespace zq::maindata {

namespace {

// Drops whitespace anywhere in the text, not just at the ends: "EE38 2200" gives "EE382200".
// Letter case and characters such as hyphens stay as they are.
QString withoutBlanks(const QString& s) {
    QString out;
    for (QChar c : s)
        if (!c.isSpace() && c != QChar(0x00A0))
            out += c;
    return out;
}

// Ends without WHERE or ORDER BY because two statements are built from it: the whole list with its
// ordering and the refresh of one row by PKONTO_ID. Sharing the columns keeps a refreshed row in
// the same shape as a listed one. The LEFT JOINs keep an account that has no matching bank or
// kind.
const char* const kFirPangaKontodSelect =
    "SELECT K.PKONTO_ID, P.PANGA_NIMI, K.PKONTO_NR, K.IBAN, K.PK_LIIK_KOOD, L.PK_LIIK_NIMI, P.PANGA_AADRESS, "
    "P.BIC, "
    "K.KONTO_NR, K.ALLKONTO_NR, L.LUBATUD_ARVEL, K.TRYKI_ARVEL, K.VAL_KOOD, K.KOIK_VALUUTAD, "
    "K.PKONTO_NR_IMP, "
    "K.IBAN_IMP, K.PANK_ID, P.PANGA_KOOD, P.RIIGI_KOOD, K.LUBATUD_LEPINGUL, K.POHIKONTO, K.PKONTO_AKTIIVNE "
    "FROM PANGAKONTOD K LEFT JOIN PANGAD P ON P.PANK_ID = K.PANK_ID "
    "LEFT JOIN PANGAKONTO_LIIK L ON L.PK_LIIK_KOOD = K.PK_LIIK_KOOD";

} // namespace

TBanks::TBanks(TdmMainData& dm, const TNewDataSet& newDataSet, const TSlotTransaction& slotTransaction)
    : m_dm(dm)
    , m_slotTransaction(slotTransaction) {
    // The handlers set by these two calls capture this, so the object has to stay at one address
    // for as long as its datasets are used.
    createBankDatasets(newDataSet);
    createOwnAccountDatasets(newDataSet);
}

// Defined here because the header only forward-declares the dataset types, and the unique_ptr
// members need them complete to delete them.
TBanks::~TBanks() = default;

void TBanks::createBankDatasets(const TNewDataSet& newDataSet) {
    using zq::db::GeneratorApply;
    newDataSet(m_quPangad, kTrBuild, QStringLiteral("select * from PANGAD"));
    m_quPangad->setUpdateSql(updateWithoutRefresh(
        QStringLiteral("PANGAD"),
        {QStringLiteral("PANK_ID"), QStringLiteral("PANGA_KOOD"), QStringLiteral("PANGA_NIMI"),
         QStringLiteral("PANGA_JUR_NIMI"), QStringLiteral("PANGA_AADRESS"), QStringLiteral("BIC"),
         QStringLiteral("RIIGI_KOOD"), QStringLiteral("PARTNERTYYPI_AK_NR"),
         QStringLiteral("IBAN_TUNNUS_MASK")},
        {QStringLiteral("PANK_ID")}));
    // OnPost asks for the PANK_ID when the row is posted, not when it is added, so other rows
    // can't refer to a new bank before that.
    m_quPangad->setGeneratorField(
        {QStringLiteral("PANK_ID"), QStringLiteral("GEN_PANGAD_ID"), 1, GeneratorApply::OnPost});
    m_quPangad->beforePost = [this](zq::db::DataSet& d) { quPangadBeforePost(d); };
    m_quPangad->afterOpen = [this](zq::db::DataSet& d) {
        // findField is tested each time, so a column that the query does not return is passed over
        // instead of failing the open.
        if (zq::db::Field* f = d.findField(QStringLiteral("PANGA_NIMI")))
            f->setRequired(true);
        if (zq::db::Field* f = d.findField(QStringLiteral("BIC"))) {
            f->setDisplayLabel(QStringLiteral("SWIFT_BIC"));
            // Blanks inside a BIC are dropped before it is stored. Input of blanks alone clears
            // the field, and quPangadBeforePost then refuses the row.
            f->onSetText = [](zq::db::Field& x, const QString& t) {
                const QString v = withoutBlanks(t);
                if (v.isEmpty())
                    x.clear();
                else
                    x.setValue(v);
            };
        }
        if (zq::db::Field* f = d.findField(QStringLiteral("RIIGI_KOOD"))) {
            f->setRequired(true);
            f->onSetText = [this](zq::db::Field& x, const QString& t) { m_dm.OnSetInputTextCheck(x, t); };
        }
    };
    m_dsPangad = std::make_unique<zq::db::DataSource>(m_quPangad.get());
}

void TBanks::createOwnAccountDatasets(const TNewDataSet& newDataSet) {
    using zq::db::GeneratorApply;

    newDataSet(m_quFirPangaKontod, kTrBaasAndmed,
               QString::fromLatin1(kFirPangaKontodSelect) +
                   QStringLiteral(" ORDER BY K.PKONTO_AKTIIVNE DESC, K.PKONTO_ID"));
    // Only columns of PANGAKONTOD itself belong here. One from the joined tables, such as
    // PANGA_NIMI or LUBATUD_ARVEL, would put a column into the update statements that the table
    // does not have.
    const QStringList own = {QStringLiteral("PKONTO_ID"),        QStringLiteral("PANK_ID"),
                             QStringLiteral("PKONTO_NR"),        QStringLiteral("IBAN"),
                             QStringLiteral("PKONTO_NR_IMP"),    QStringLiteral("IBAN_IMP"),
                             QStringLiteral("PK_LIIK_KOOD"),     QStringLiteral("KONTO_NR"),
                             QStringLiteral("ALLKONTO_NR"),      QStringLiteral("TRYKI_ARVEL"),
                             QStringLiteral("VAL_KOOD"),         QStringLiteral("KOIK_VALUUTAD"),
                             QStringLiteral("LUBATUD_LEPINGUL"), QStringLiteral("POHIKONTO"),
                             QStringLiteral("PKONTO_AKTIIVNE")};
    zq::db::UpdateSql u =
        updateWithoutRefresh(QStringLiteral("PANGAKONTOD"), own, {QStringLiteral("PKONTO_ID")});
    // Has to be set before u is handed to the dataset. It uses the joined select, so that a
    // refresh also brings the columns of the bank and of the kind.
    u.refreshSql =
        QString::fromLatin1(kFirPangaKontodSelect) + QStringLiteral(" WHERE K.PKONTO_ID = :PKONTO_ID");
    m_quFirPangaKontod->setUpdateSql(u);
    m_quFirPangaKontod->setGeneratorField(
        {QStringLiteral("PKONTO_ID"), QStringLiteral("GEN_PANGAKONTOD_ID"), 1, GeneratorApply::OnPost});
    m_dsFirPangaKontod = std::make_unique<zq::db::DataSource>(m_quFirPangaKontod.get());
    // A new account starts active with its other flags at 0. As KOIK_VALUUTAD is 0, the row can't
    // be posted until VAL_KOOD is filled or that flag is set.
    m_quFirPangaKontod->onNewRecord = [](zq::db::DataSet& d) {
        d.setValue(QStringLiteral("PKONTO_AKTIIVNE"), 1);
        d.setValue(QStringLiteral("KOIK_VALUUTAD"), 0);
        d.setValue(QStringLiteral("TRYKI_ARVEL"), 0);
        d.setValue(QStringLiteral("LUBATUD_LEPINGUL"), 0);
        d.setValue(QStringLiteral("POHIKONTO"), 0);
    };
    m_quFirPangaKontod->beforePost = [this](zq::db::DataSet& d) { quFirPangaKontodBeforePost(d); };
    auto notify = [this](zq::db::DataSet&) {
        m_pangaKontoKuulajad.forEach(
            [](TFirPangaKontoKuulaja& kuulaja) { kuulaja.FirPangaKontodMuutusid(); });
    };
    m_quFirPangaKontod->afterPost = [this, notify](zq::db::DataSet& d) {
        // The row is read again before the listeners are told. After a change of PANK_ID the
        // joined columns would otherwise still show the former bank's name, BIC and country.
        m_quFirPangaKontod->refreshRecord();
        notify(d);
    };
    m_quFirPangaKontod->afterDelete = notify;
    m_quFirPangaKontod->afterOpen = [this, notify](zq::db::DataSet& d) {
        // These come from the joined tables and are only shown here, so they are kept out of the
        // updates of an account.
        for (const char* name : {"PANGA_NIMI", "PK_LIIK_NIMI", "PANGA_AADRESS", "BIC", "LUBATUD_ARVEL",
                                 "PANGA_KOOD", "RIIGI_KOOD"})
            if (zq::db::Field* f = d.findField(QString::fromLatin1(name)))
                f->setUpdatable(false);
        if (zq::db::Field* f = d.findField(QStringLiteral("PKONTO_NR")))
            f->onSetText = [this](zq::db::Field& x, const QString& t) {
                quFirPangaKontodPKONTO_NRSetText(x, t);
            };
        if (zq::db::Field* f = d.findField(QStringLiteral("IBAN")))
            f->onSetText = [this](zq::db::Field& x, const QString& t) { quFirPangaKontodIBANSetText(x, t); };
        if (zq::db::Field* f = d.findField(QStringLiteral("VAL_KOOD")))
            f->onSetText = [](zq::db::Field& x, const QString& t) {
                // Currency codes are kept trimmed and in upper case: " eur " is stored as "EUR".
                if (t.trimmed().isEmpty())
                    x.clear();
                else
                    x.setValue(t.trimmed().toUpper());
            };
        // The sub-accounts can open only now, since their :PKONTO_ID comes from the current
        // account row. The listeners are told last and so find both datasets open.
        m_quFirPkAllkontod->open();
        notify(d);
    };
    m_quFirPangaKontod->beforeClose = [this](zq::db::DataSet&) { m_quFirPkAllkontod->close(); };
    newDataSet(m_quFirPkAllkontod, kTrBaasAndmed,
               QStringLiteral(
                   "SELECT PKONTO_ID, KONTO_NR, ALLKONTO_NR FROM PANK_AK_VAST WHERE PKONTO_ID = :PKONTO_ID "
                   "ORDER BY KONTO_NR, ALLKONTO_NR"));
    // The three columns are both the data and the key, so a link is identified by all its values
    // together.
    m_quFirPkAllkontod->setUpdateSql(updateWithoutRefresh(
        QStringLiteral("PANK_AK_VAST"),
        {QStringLiteral("PKONTO_ID"), QStringLiteral("KONTO_NR"), QStringLiteral("ALLKONTO_NR")},
        {QStringLiteral("PKONTO_ID"), QStringLiteral("KONTO_NR"), QStringLiteral("ALLKONTO_NR")}));
    // Relies on m_dsFirPangaKontod having been made above; a null master would leave :PKONTO_ID
    // without a source.
    m_quFirPkAllkontod->setMasterSource(m_dsFirPangaKontod.get());
    m_quFirPkAllkontod->onNewRecord = [](zq::db::DataSet& d) { fillFromMaster(d); };
}

// An empty PANGA_NIMI is taken from PANGA_JUR_NIMI, trimmed; when both are empty nothing is filled
// in here. BIC and country are compulsory, and a value of blanks counts as missing.
void TBanks::quPangadBeforePost(zq::db::DataSet& ds) {
    if (zq::db::optionalText(ds, "PANGA_NIMI").trimmed().isEmpty() &&
        !zq::db::optionalText(ds, "PANGA_JUR_NIMI").trimmed().isEmpty())
        ds.setValue(QStringLiteral("PANGA_NIMI"), zq::db::optionalText(ds, "PANGA_JUR_NIMI").trimmed());
    if (zq::db::optionalText(ds, "BIC").trimmed().isEmpty())
        throw EZQError(_("Panga SWIFT/BIC on kohustuslik"));
    if (!TdmMainData::IsRiigiKoodText(zq::db::optionalText(ds, "RIIGI_KOOD").trimmed()))
        throw EZQError(_("Riik määramata"));
}

namespace {

// The country of the row's bank, read again when the bank was changed.
QString bankCountry(zq::db::DataSet& ds, zq::db::Transaction& tr) {
    // The row's RIIGI_KOOD was joined in when the row was read, so it still names the former
    // bank's country after another PANK_ID is picked. The select goes by the present PANK_ID. The
    // row's own value serves only when no bank is set or the select gives no country.
    zq::db::Field* bank = ds.findField(QStringLiteral("PANK_ID"));
    if (bank && !bank->isNull()) {
        const QVariant v =
            zq::db::selectValue(tr, QStringLiteral("SELECT RIIGI_KOOD FROM PANGAD WHERE PANK_ID = :P"),
                                {{QStringLiteral("P"), bank->value()}});
        if (!v.isNull())
            return v.toString().trimmed().toUpper();
    }
    return zq::db::optionalText(ds, "RIIGI_KOOD").trimmed().toUpper();
}

} // namespace

// Stores the typed number trimmed and, for a bank in the home country, works out the IBAN from it.
// For another country, or a number that IsValidBban refuses, the IBAN in the row stays as it was.
// PKONTO_NR_IMP follows every non-empty input, whatever the country.
void TBanks::quFirPangaKontodPKONTO_NRSetText(zq::db::Field& field, const QString& text) {
    zq::db::DataSet& ds = *field.dataSet();
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        field.clear();
        return;
    }
    field.setValue(t);
    zq::db::Transaction* baasAndmed = m_slotTransaction(kTrBaasAndmed);
    const QString country = baasAndmed ? bankCountry(ds, *baasAndmed)
                                       : zq::db::optionalText(ds, "RIIGI_KOOD").trimmed().toUpper();
    if (country == TdmMainData::GetKoduRiigiKood() && IsValidBban(t, true)) {
        const QString iban = BbanToIban(t);
        // Compared without blanks, so an IBAN already held in spaced groups is not rewritten when
        // it means the same account.
        if (withoutBlanks(zq::db::optionalText(ds, "IBAN").trimmed()) != iban)
            ds.setValue(QStringLiteral("IBAN"), iban);
    }
    if (zq::db::Field* imp = ds.findField(QStringLiteral("PKONTO_NR_IMP")))
        imp->setValue(withoutBlanks(t));
}

// The counterpart of quFirPangaKontodPKONTO_NRSetText. The country is taken from the start of the
// IBAN and not from the bank, so this works before a bank is picked. A foreign or invalid IBAN is
// still stored and leaves PKONTO_NR alone; its validity is enforced at post. IBAN_IMP is not
// written here, because each post of an account derives it again.
void TBanks::quFirPangaKontodIBANSetText(zq::db::Field& field, const QString& text) {
    zq::db::DataSet& ds = *field.dataSet();
    // Stored as compared: a pasted "ee38 2200 ..." is the same account.
    const QString t = NormalizeIban(text);
    if (t.isEmpty()) {
        field.clear();
        return;
    }
    field.setValue(t);
    if (t.size() > 2 && t.startsWith(TdmMainData::GetKoduRiigiKood()) && IsValidIban(t)) {
        const QString bban = IbanToBban(t);
        if (!bban.isEmpty() && bban != withoutBlanks(zq::db::optionalText(ds, "PKONTO_NR").trimmed())) {
            ds.setValue(QStringLiteral("PKONTO_NR"), bban);
            if (zq::db::Field* imp = ds.findField(QStringLiteral("PKONTO_NR_IMP")))
                imp->setValue(withoutBlanks(bban));
        }
    }
}

// A kind that exists only centrally is copied into the company first.
void TBanks::CheckAccountNumbersBeforePost(zq::db::DataSet& ds) {
    const QString bban = zq::db::optionalText(ds, "PKONTO_NR").trimmed();
    const QString iban = zq::db::optionalText(ds, "IBAN").trimmed();
    if (bban.isEmpty() && iban.isEmpty())
        throw EZQError(_("Pangakonto number BBAN ja/või IBAN on kohustuslik täita"));
    // PKONTO_NR_IMP is filled only when it is empty, whereas IBAN_IMP is derived from IBAN every
    // time and becomes null when there is no IBAN.
    if (!bban.isEmpty() && zq::db::optionalText(ds, "PKONTO_NR_IMP").trimmed().isEmpty())
        ds.setValue(QStringLiteral("PKONTO_NR_IMP"), withoutBlanks(bban));
    ds.setValue(QStringLiteral("IBAN_IMP"), iban.isEmpty() ? QVariant() : QVariant(withoutBlanks(iban)));
}

void TBanks::CheckPKontoLiikBeforePost(zq::db::DataSet& ds) {
    const QString kind = zq::db::optionalText(ds, "PK_LIIK_KOOD").trimmed();
    auto* q = qobject_cast<zq::db::QueryDataSet*>(&ds);
    // The dataset's own transaction comes first, so that the kind is looked up and inserted where
    // the account row itself will be written. The slot's transaction serves a dataset that has
    // none.
    zq::db::Transaction* tr = q && q->transaction() ? q->transaction() : m_slotTransaction(kTrBaasAndmed);
    if (kind.isEmpty() || !tr || !m_slotTransaction(kTrDefault))
        return;
    tr->ensureStarted();
    const QVariant exists =
        zq::db::selectValue(*tr, QStringLiteral("SELECT 1 FROM PANGAKONTO_LIIK WHERE PK_LIIK_KOOD = :K"),
                            {{QStringLiteral("K"), kind}});
    // A valid result means that the company already has the kind; its own name and settings are
    // then left untouched.
    if (exists.isValid())
        return;
    zq::db::Transaction central(m_dm.dbMainData, zq::db::TransactionOptions::readCommittedReadOnly());
    zq::db::Query c(
        central, QStringLiteral("SELECT PK_LIIK_NIMI, LUBATUD_ARVEL, PK_LIIK_NIMI_ENG FROM PANGAKONTO_LIIK "
                                "WHERE PK_LIIK_KOOD = :K"));
    c.setParam(QStringLiteral("K"), kind);
    c.open();
    // A kind unknown centrally as well is not reported here; the method just returns without
    // inserting anything.
    if (!c.next())
        return;
    zq::db::Query ins(
        *tr, QStringLiteral("INSERT INTO PANGAKONTO_LIIK (PK_LIIK_KOOD, PK_LIIK_NIMI, LUBATUD_ARVEL, "
                            "PK_LIIK_NIMI_ENG) VALUES (:K, :N, :L, :E)"));
    ins.setParam(QStringLiteral("K"), kind);
    ins.setParam(QStringLiteral("N"), c.value(0));
    ins.setParam(QStringLiteral("L"), c.value(1));
    ins.setParam(QStringLiteral("E"), c.value(2));
    ins.execute();
    // Commits the new kind at once and keeps the transaction usable for the post that follows. The
    // kind therefore stays even if a later check refuses the account.
    tr->commitRetaining();
}

void TBanks::quFirPangaKontodBeforePost(zq::db::DataSet& ds) {
    // Comes first, because the select below reads LUBATUD_ARVEL from the company's table and would
    // find no row for a kind not yet copied.
    CheckPKontoLiikBeforePost(ds);
    const QString kind = zq::db::optionalText(ds, "PK_LIIK_KOOD").trimmed();
    zq::db::Transaction* baasAndmed = m_slotTransaction(kTrBaasAndmed);
    if (!kind.isEmpty() && baasAndmed) {
        const QVariant allowed = zq::db::selectValue(
            *baasAndmed, QStringLiteral("SELECT LUBATUD_ARVEL FROM PANGAKONTO_LIIK WHERE PK_LIIK_KOOD = :K"),
            {{QStringLiteral("K"), kind}});
        // A kind with LUBATUD_ARVEL 0 switches TRYKI_ARVEL off without a message, whatever the
        // user had set. When the kind has no row, the flag is kept.
        if (allowed.isValid() && allowed.toInt() == 0)
            ds.setValue(QStringLiteral("TRYKI_ARVEL"), 0);
    }
    CheckAccountNumbersBeforePost(ds);
    const QString bban = zq::db::optionalText(ds, "PKONTO_NR").trimmed();
    const QString iban = zq::db::optionalText(ds, "IBAN").trimmed();
    if (zq::db::optionalText(ds, "VAL_KOOD").trimmed().isEmpty() &&
        ds.fieldByName(QStringLiteral("KOIK_VALUUTAD")).asInteger() == 0)
        throw EZQError(_("VIGA:") + u' ' +
                       _("Kui kõik valuutad pole lubatud, siis tuleb määrata kontovaluuta"));
    // An IBAN is checked for every country, whereas the account number is checked only for the
    // home country, further down.
    if (!iban.isEmpty() && !IsValidIban(iban))
        throw EZQError(_("'%s' ei ole sobiv IBAN").replace(QStringLiteral("%s"), iban));
    const QString country = baasAndmed ? bankCountry(ds, *baasAndmed)
                                       : zq::db::optionalText(ds, "RIIGI_KOOD").trimmed().toUpper();
    if (country == TdmMainData::GetKoduRiigiKood()) {
        if (!bban.isEmpty() && !IsValidBban(bban, false)) {
            QString m = _("'%s' ei ole sobiv %s pangakonto number (BBAN)");
            // Each step replaces just the first "%s" that is left, so the number goes into the
            // first place and the country into the second. A plain replace of "%s" would put the
            // number into both.
            m.replace(m.indexOf(QStringLiteral("%s")), 2, bban);
            m.replace(m.indexOf(QStringLiteral("%s")), 2, TdmMainData::GetKoduRiigiKood());
            throw EZQError(m);
        }
        // Completes a row whose number was set without the typing handler, or before its bank was
        // known. IBAN_IMP has to be written too, since CheckAccountNumbersBeforePost has just set
        // it to null for the empty IBAN.
        if (iban.isEmpty() && IsValidBban(bban, true)) {
            const QString computed = BbanToIban(bban);
            ds.setValue(QStringLiteral("IBAN"), computed);
            ds.setValue(QStringLiteral("IBAN_IMP"), computed);
        }
    }
}

} // namespace zq::maindata
