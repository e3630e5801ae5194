/*
 * Sets up the dataset of a partner's bank accounts and the rules a row passes through. The rows
 * follow the current partner; a new row gets its defaults, a typed number goes through the
 * set-text handlers, and the before-post handler checks the numbers and fills in the bank, the
 * IBAN and the main-account flag where they are missing. The kinds come from the main database;
 * banks and accounts are read on the base-data transaction.
 */
#include "ledger/partners/partnerdata.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/optional_value.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/update_sql.h"
#include "core/util/error.h"
#include "core/util/iban.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"

using namespace zq::util;

namespace zq::partners {

// A partner's bank accounts: the domestic number (BBAN) and the IBAN fill
// each other for home-country banks, and an account is saved only with a
// number that passes its check.

namespace {

// The columns written back to PART_PANGAKONTOD. The names and the country that come from joined
// tables must stay out of this list.
constexpr const char* kPangaKontoColumns = "PKONTO_ID;PART_ID;PANK_ID;PKONTO_NR;IBAN;PKONTO_NR_IMP;IBAN_IMP;"
                                           "PK_LIIK_KOOD;POHIKONTO;PKONTO_AKTIIVNE;PKONTO_OMANIK_ERI";

// Both the opening query and the one-row refresh start from this text, so that a refreshed row has
// the same joined names. The left joins keep an account in the list when its bank or kind isn't
// found.
const QString kPangaKontoSelect =
    QStringLiteral("SELECT K.*, PANGAD.PANGA_NIMI, PANGAD.RIIGI_KOOD, L.PK_LIIK_NIMI FROM PART_PANGAKONTOD K "
                   "LEFT JOIN PANGAD ON PANGAD.PANK_ID = K.PANK_ID "
                   "LEFT JOIN PANGAKONTO_LIIK L ON L.PK_LIIK_KOOD = K.PK_LIIK_KOOD ");

QString withoutBlanks(const QString& text) {
    QString out;
    for (const QChar c : text)
        if (!c.isSpace() && c != QChar(0x00A0))
            out += c;
    return out;
}

} // namespace

void TdmPartnerData::createPartnerPangaKontoDatasets() {
    zq::db::QueryDataSet& ds =
        newDataSet(m_quPartnPangaKontod,
                   kPangaKontoSelect + QStringLiteral("WHERE K.PART_ID = :PART_ID "
                                                      "ORDER BY K.PKONTO_AKTIIVNE DESC, K.POHIKONTO DESC"));
    zq::db::UpdateSql upd =
        zq::db::tableUpdateSql(QStringLiteral("PART_PANGAKONTOD"), QString::fromLatin1(kPangaKontoColumns),
                               QStringLiteral("PKONTO_ID"), zq::db::RefreshStatement::None);
    upd.refreshSql = kPangaKontoSelect + QStringLiteral("WHERE K.PKONTO_ID = :PKONTO_ID");
    ds.setUpdateSql(upd);
    ds.setGeneratorField({QStringLiteral("PKONTO_ID"), QStringLiteral("GEN_PANGAKONTOD_ID"), 1,
                          zq::db::GeneratorApply::OnPost});
    ds.setMasterSource(m_dsPartner.get());
    ds.onNewRecord = [this](zq::db::DataSet& d) { quPartnPangaKontodNewRecord(d); };
    ds.beforePost = [this](zq::db::DataSet& d) { quPartnPangaKontodBeforePost(d); };
    ds.beforeInsert = [this](zq::db::DataSet& d) { detailBeforeChange(d); };
    ds.beforeEdit = [this](zq::db::DataSet& d) { detailBeforeChange(d); };
    ds.beforeDelete = [this](zq::db::DataSet& d) { detailBeforeChange(d); };
    ds.afterOpen = [this](zq::db::DataSet& d) {
        for (const char* name : {"PANK_ID", "PK_LIIK_KOOD"})
            d.fieldByName(QString::fromLatin1(name)).setRequired(true);
        // Display columns of the joined tables. Code here still sets two of them, the kind's name
        // in a new row and the bank's name before a post, but they aren't saved.
        for (const char* name : {"PANGA_NIMI", "RIIGI_KOOD", "PK_LIIK_NIMI"})
            d.fieldByName(QString::fromLatin1(name)).setUpdatable(false);
        d.fieldByName(QStringLiteral("PKONTO_NR")).onSetText = [this](zq::db::Field& f, const QString& t) {
            quPartnPangaKontodPKONTO_NRSetText(f, t);
        };
        d.fieldByName(QStringLiteral("IBAN")).onSetText = [this](zq::db::Field& f, const QString& t) {
            quPartnPangaKontodIBANSetText(f, t);
        };
        bindBoolJahEi(d.fieldByName(QStringLiteral("PKONTO_AKTIIVNE")));
        struct Label {
            const char* field;
            const char* text;
        };
        for (const Label& l :
             {Label{"PANGA_NIMI", "Pank"}, Label{"PKONTO_NR", "Pangakonto nr (BBAN)"}, Label{"IBAN", "IBAN"},
              Label{"PKONTO_AKTIIVNE", "Aktiivne"}, Label{"PK_LIIK_NIMI", "Pangakonto liik"},
              Label{"POHIKONTO", "PõhiKonto"}, Label{"PKONTO_OMANIK_ERI", "Pangakonto_omanik_erineb"}})
            d.fieldByName(QString::fromLatin1(l.field)).setDisplayLabel(_(l.text));
    };
    newDataSource(m_dsPartnPangaKontod, ds);
}

void TdmPartnerData::quPartnPangaKontodNewRecord(zq::db::DataSet& ds) {
    if (zq::db::DataSet* master = ds.masterDataSet(); master && master->isActive())
        ds.setValue(QStringLiteral("PART_ID"), master->value(QStringLiteral("PART_ID")));
    // The first central kind that may be shown on invoices.
    zq::db::Transaction central(m_dm.dbMainData, zq::db::TransactionOptions::readCommittedReadOnly());
    zq::db::Query q(central, QStringLiteral("SELECT FIRST 1 PK_LIIK_KOOD, PK_LIIK_NIMI FROM PANGAKONTO_LIIK "
                                            "WHERE LUBATUD_ARVEL = 1 ORDER BY PK_LIIK_KOOD"));
    q.open();
    if (q.next()) {
        ds.setValue(QStringLiteral("PK_LIIK_KOOD"), q.value(0));
        ds.setValue(QStringLiteral("PK_LIIK_NIMI"), q.value(1));
    }
    // The main-account flag depends on what is saved in the database: 1 for a partner's first
    // account, 0 once the count is 1 or more. Without a PART_ID there is nothing to count and the
    // row gets 1.
    const QVariant partId = ds.value(QStringLiteral("PART_ID"));
    int accounts = 0;
    if (!partId.isNull())
        accounts =
            zq::db::selectValue(trBaasAndmed(),
                                QStringLiteral("SELECT COUNT(*) FROM PART_PANGAKONTOD WHERE PART_ID = :P"),
                                {{QStringLiteral("P"), partId}})
                .toInt();
    ds.setValue(QStringLiteral("POHIKONTO"), accounts == 0 ? 1 : 0);
    ds.setValue(QStringLiteral("PKONTO_AKTIIVNE"), 1);
}

// Asks first only when an existing row already has a number and the typed text differs from it; a
// new row or a blank old number goes straight on. On No the method returns before anything is
// stored, so the old number stays.
void TdmPartnerData::quPartnPangaKontodPKONTO_NRSetText(zq::db::Field& field, const QString& text) {
    zq::db::DataSet& ds = *field.dataSet();
    const QString old = field.asString();
    if (ds.state() == zq::db::DataSetState::Edit && !old.trimmed().isEmpty() && old != text) {
        const QString question =
            _("Kas soovid muuta pangakonto numbrit?") + u'\n' + _("NB!") + u' ' +
            _("Uue pangakonto kasutuselevõtt ei ole pangakonto numbri muutmine, vaid uue "
              "pangakonto loomine!") +
            u'\n' + _("Vana number:") + u' ' + old + u'\n' + _("Uus number:") + u' ' + text;
        if (!getUserDialogs().askYesNo(question, _("Kinnita")))
            return;
    }
    m_dm.banks().quFirPangaKontodPKONTO_NRSetText(field, text);
}

void TdmPartnerData::quPartnPangaKontodIBANSetText(zq::db::Field& field, const QString& text) {
    m_dm.banks().quFirPangaKontodIBANSetText(field, text);
}

// Here the pattern is in the table and the IBAN is the value matched against it. When several
// masks fit, the lowest PANK_ID wins, so the choice doesn't depend on the order the rows are read
// in. Without a match the result is 0 and pangaNimi is left as it was; it may be null when the
// name isn't wanted.
int TdmPartnerData::FindPankByIban(const QString& iban, QString* pangaNimi) {
    zq::db::Query q(trBaasAndmed(),
                    QStringLiteral("SELECT FIRST 1 PANK_ID, PANGA_NIMI FROM PANGAD "
                                   "WHERE IBAN_TUNNUS_MASK IS NOT NULL AND IBAN_TUNNUS_MASK <> '' "
                                   "AND :IBAN SIMILAR TO IBAN_TUNNUS_MASK ORDER BY PANK_ID"));
    q.setParam(QStringLiteral("IBAN"), withoutBlanks(iban));
    q.open();
    if (!q.next())
        return 0;
    if (pangaNimi)
        *pangaNimi = q.value(1).toString();
    return q.value(0).toInt();
}

void TdmPartnerData::quPartnPangaKontodBeforePost(zq::db::DataSet& ds) {
    m_dm.banks().CheckPKontoLiikBeforePost(ds);
    zq::maindata::TBanks::CheckAccountNumbersBeforePost(ds);
    const QString bban = zq::db::optionalText(ds, "PKONTO_NR").trimmed();
    const QString iban = zq::db::optionalText(ds, "IBAN").trimmed();
    zq::db::Field& pohi = ds.fieldByName(QStringLiteral("POHIKONTO"));
    // Only an unset flag is filled in, and only when this is the sole account loaded; a 0 stays 0,
    // and with two rows loaded an unset flag stays unset.
    if (pohi.isNull()) {
        const int rows = ds.recordCount();
        if (rows == 0 || (rows == 1 && ds.state() == zq::db::DataSetState::Edit))
            pohi.setValue(1);
    }
    if (!iban.isEmpty()) {
        if (!IsValidIban(iban))
            throw EZQError(_("'%s' ei ole sobiv IBAN").replace(QStringLiteral("%s"), iban));
        if (ds.fieldByName(QStringLiteral("PANK_ID")).asInteger() == 0) {
            QString name;
            if (const int pank = FindPankByIban(iban, &name); pank > 0) {
                ds.setValue(QStringLiteral("PANK_ID"), pank);
                ds.setValue(QStringLiteral("PANGA_NIMI"), name);
            }
        }
    }
    // The country is read by PANK_ID and not from the row's RIIGI_KOOD, because the lookup above
    // may have just set the bank without touching that field.
    const QVariant country = zq::db::selectValue(
        trBaasAndmed(), QStringLiteral("SELECT RIIGI_KOOD FROM PANGAD WHERE PANK_ID = :P"),
        {{QStringLiteral("P"), ds.value(QStringLiteral("PANK_ID"))}});
    // A bank in another country ends the work here: the IBAN has been checked by now, and the BBAN
    // rules below are for home-country numbers only.
    if (country.toString().trimmed().toUpper() != zq::maindata::TdmMainData::GetKoduRiigiKood())
        return;
    if (!bban.isEmpty() && !IsValidBban(bban, false)) {
        QString m = _("'%s' ei ole sobiv %s pangakonto number (BBAN)");
        m.replace(m.indexOf(QStringLiteral("%s")), 2, bban);
        m.replace(m.indexOf(QStringLiteral("%s")), 2,
                  m_dm.GetRiigiNimi(zq::maindata::TdmMainData::GetKoduRiigiKood()));
        throw EZQError(m);
    }
    // Works out an IBAN only where none was entered. This call passes true where the check above
    // passes false; a number that passes only the first one is saved without a computed IBAN.
    if (iban.isEmpty() && !bban.isEmpty() && IsValidBban(bban, true)) {
        const QString computed = BbanToIban(bban);
        ds.setValue(QStringLiteral("IBAN"), computed);
        ds.setValue(QStringLiteral("IBAN_IMP"), computed);
    }
}

} // namespace zq::partners
