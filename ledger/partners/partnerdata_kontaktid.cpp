/*
 * Builds the data sets for partner contact links, the person register and the partners a person is
 * linked to, and holds the rules for editing them. createPartnerKontaktDatasets wires the SQL,
 * keys and event handlers; the handlers then run as rows are opened, added, changed and posted.
 * Whether a role is in force today is worked out in one helper, which serves both data set rows
 * and the plain query that checks the totals before a post. The representation flag and its level
 * are kept in step by a pair of change handlers.
 */
#include "ledger/partners/partnerdata.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/decimal.h"
#include "core/db/field.h"
#include "core/db/optional_value.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/update_sql.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"

#include <functional>

using namespace zq::util;

namespace zq::partners {

// The contact links of partners with their representation, ownership and
// beneficiary roles, and the person register the links point to.

namespace {

// Written columns of a link; the id is PART_KONT_ID (PK_ID is its name in the
// registers, computed by the table) and JRK keeps its default.
constexpr const char* kKontColumns =
    "PART_KONT_ID;PART_ID;ISIK_ID;AMET;PART_KOHT_ID;TEL;TEL2;E_POST;KOMMENT;ON_ESINDUSOIGUS;REPRESENTATIVE_"
    "LEVEL;"
    "ESINDUSE_ALUS_ID;ESINDUSE_ALUS_MUU;ESINDUS_ALATES;ESINDUS_KUNI;ON_TELL_OIGUS;IS_SHAREHOLDER;OSALUSE_"
    "PROTS;"
    "OSANIK_ALATES;OSANIK_KUNI;ON_TEGELIK_KASUSAAJA;KASUSAAJA_PROTS;KASUSAAJA_ALATES;KASUSAAJA_KUNI;"
    "KONTROLLI_TEOSTAM_VIIS;VALID_FROM;VALID_TO";

// Written through ISIKUD_VIEW. KOGUNIMI and AGENT_NIMI are left out here, and
// quKontIsikudAfterOpen marks both as not updatable; a new writable column has to be added to this
// list to be saved.
constexpr const char* kIsikColumns =
    "ISIK_ID;EESNIMI;PERENIMI;TEL;TEL2;E_POST;AADRESS;POSTAADR;FAX;KOMMENT;SYNNI_PAEV;SYNNI_KUU;SYNNI_AASTA;"
    "ISIKUKOOD;DOK_NR;DOK_VALJASTATUD;RIIGI_KOOD;KASUTA_TEIST_KEELT;ISIKU_TYYP;AGENT_ID";

using ValueOf = std::function<QVariant(const char*)>;

// The state of a period today: 0 ended, 1 running, 2 not begun; an empty
// date sets no limit.
int periodState(const QVariant& from, const QVariant& to, const QDate& today) {
    // The end is tested first and is inclusive: a period ending on the 10th still gives 1 on the
    // 10th and gives 0 on the 11th. A null or invalid date falls through as no limit.
    if (!to.isNull() && to.toDate().isValid() && to.toDate() < today)
        return 0;
    // The start day counts as running, so a period starting today gives 1 and one starting
    // tomorrow gives 2.
    if (!from.isNull() && from.toDate().isValid() && from.toDate() > today)
        return 2;
    return 1;
}

// Takes a lookup function instead of a row, so GetKontaktStaatus can pass data set fields and
// quPartKontBeforePost can pass query columns through the same rules.
TdmPartnerData::TKontaktStaatus kontaktStaatus(const ValueOf& value, const QDate& today) {
    TdmPartnerData::TKontaktStaatus s;
    s.state = periodState(value("VALID_FROM"), value("VALID_TO"), today);
    auto role = [&](const char* flag, const char* from, const char* to) {
        TdmPartnerData::TKontaktRoll r;
        // A null flag converts to 0, so the role is off. The dates of such a role are not read and
        // its state stays at the default of TKontaktRoll; test on before state.
        r.on = value(flag).toInt() > 0;
        if (!r.on)
            return r;
        const int own = periodState(value(from), value(to), today);
        // A link that is not running overrides the role's own period. Link 1 with role 2 gives 2,
        // and link 2 with role 1 also gives 2.
        r.state = s.state != 1 ? s.state : own;
        // An ended role stays ended even if the link has not begun: link 2 with role 0 would
        // otherwise give 2, but gives 0.
        if (own == 0)
            r.state = 0;
        return r;
    };
    s.kasusaaja = role("ON_TEGELIK_KASUSAAJA", "KASUSAAJA_ALATES", "KASUSAAJA_KUNI");
    s.omanik = role("IS_SHAREHOLDER", "OSANIK_ALATES", "OSANIK_KUNI");
    s.esindaja = role("ON_ESINDUSOIGUS", "ESINDUS_ALATES", "ESINDUS_KUNI");
    return s;
}

// A value that yields no decimal counts as a default Decimal, so a missing percentage does not
// stop the sums in quPartKontBeforePost.
zq::Decimal decimalOf(const QVariant& v) {
    return zq::Decimal::fromVariant(v).value_or(zq::Decimal());
}

} // namespace

// Ends without a WHERE clause because the callers append their own: by PART_ID for the list and by
// PART_KONT_ID for the refresh of one row. The left joins keep links that have no location or no
// basis of representation. Columns added here that must not be written belong in the not-updatable
// list in afterOpen.
QString TdmPartnerData::PartKontSelect() {
    return QStringLiteral(
        "SELECT PART_KONT.*, ISIKUD_VIEW.KOGUNIMI AS ISIK_NIMI, ISIKUD_VIEW.TEL AS TEL_ISIK, "
        "ISIKUD_VIEW.TEL2 AS TEL2_ISIK, ISIKUD_VIEW.E_POST AS E_POST_ISIK, PARTNER_KOHT.NIMI AS "
        "PART_KOHT_NIMI, "
        "ESINDUSE_ALUS.ESINDUSE_ALUS_NIMI, 0 AS ON_VEEBIKONTO "
        "FROM PART_KONT LEFT JOIN ISIKUD_VIEW ON ISIKUD_VIEW.ISIK_ID = PART_KONT.ISIK_ID "
        "LEFT JOIN PARTNER_KOHT ON PARTNER_KOHT.PART_KOHT_ID = PART_KONT.PART_KOHT_ID "
        "LEFT JOIN ESINDUSE_ALUS ON ESINDUSE_ALUS.ESINDUSE_ALUS_ID = PART_KONT.ESINDUSE_ALUS_ID");
}

// Needs m_dsPartner to exist already, as its pointer is taken here as the master. The handlers
// capture this and look up other data sets when they run, so they may name ones that are created
// further down.
void TdmPartnerData::createPartnerKontaktDatasets() {
    zq::db::QueryDataSet& kont =
        newDataSet(m_quPartKont, PartKontSelect() + QStringLiteral(" WHERE PART_KONT.PART_ID = :PART_ID "
                                                                   "ORDER BY ISIKUD_VIEW.KOGUNIMI"));
    // The generated statements cover PART_KONT alone. The refresh is replaced by the joined
    // select, so that the names from the other tables are read again together with the row.
    zq::db::UpdateSql upd =
        zq::db::tableUpdateSql(QStringLiteral("PART_KONT"), QString::fromLatin1(kKontColumns),
                               QStringLiteral("PART_KONT_ID"), zq::db::RefreshStatement::None);
    upd.refreshSql = PartKontSelect() + QStringLiteral(" WHERE PART_KONT.PART_KONT_ID = :PART_KONT_ID");
    kont.setUpdateSql(upd);
    // The key is drawn when the record is created, not at post, because quPartKontNewRecord copies
    // PART_KONT_ID into PK_ID.
    kont.setGeneratorField({QStringLiteral("PART_KONT_ID"), QStringLiteral("GEN_PART_KONT_ID"), 1,
                            zq::db::GeneratorApply::OnNewRecord});
    // The current partner's contacts until a window gives another master.
    kont.setMasterSource(m_dsPartner.get());
    kont.onNewRecord = [this](zq::db::DataSet& d) { quPartKontNewRecord(d); };
    kont.beforePost = [this](zq::db::DataSet& d) { quPartKontBeforePost(d); };
    kont.beforeInsert = [this](zq::db::DataSet& d) { detailBeforeChange(d); };
    kont.beforeEdit = [this](zq::db::DataSet& d) { detailBeforeChange(d); };
    kont.beforeDelete = [this](zq::db::DataSet& d) { detailBeforeChange(d); };
    // The list of representation bases is opened along with the contacts if it is not active yet;
    // an open one is left as it is.
    kont.beforeOpen = [this](zq::db::DataSet&) {
        if (!m_quEsinduseAlusedFir->isActive())
            m_quEsinduseAlusedFir->open();
    };
    // Field settings are made here because the fields are looked up by name in the opened result,
    // and they are applied again after a reopen.
    kont.afterOpen = [this](zq::db::DataSet& d) {
        // These columns come from the joins, from a constant or from the table's own computation,
        // and none of them is in kKontColumns. quPartKontNewRecord still fills PK_ID and
        // PART_KOHT_NIMI so that a new row has them before it is saved.
        for (const char* name : {"PK_ID", "ISIK_NIMI", "TEL_ISIK", "TEL2_ISIK", "E_POST_ISIK",
                                 "PART_KOHT_NIMI", "ESINDUSE_ALUS_NIMI", "ON_VEEBIKONTO"})
            d.fieldByName(QString::fromLatin1(name)).setUpdatable(false);
        d.fieldByName(QStringLiteral("ISIK_ID")).setRequired(true);
        // The order of the links is the database's default for a new one.
        d.fieldByName(QStringLiteral("JRK")).setRequired(false);
        d.fieldByName(QStringLiteral("ON_ESINDUSOIGUS")).onChange = [this](zq::db::Field& f) {
            quPartKontON_ESINDUSOIGUSChange(f);
        };
        d.fieldByName(QStringLiteral("REPRESENTATIVE_LEVEL")).onChange = [this](zq::db::Field& f) {
            quPartKontREPRESENTATIVE_LEVELChange(f);
        };
        // One handler serves the three fields. It finds the person's value by adding _ISIK to the
        // field name, so the aliases in PartKontSelect must keep that pattern.
        for (const char* name : {"E_POST", "TEL", "TEL2"})
            d.fieldByName(QString::fromLatin1(name)).onGetText =
                [this](zq::db::Field& f, QString& t, bool disp) { quPartKontE_POSTGetText(f, t, disp); };
        for (const char* name :
             {"ON_ESINDUSOIGUS", "ON_TELL_OIGUS", "IS_SHAREHOLDER", "ON_TEGELIK_KASUSAAJA", "ON_VEEBIKONTO"})
            bindBoolJahEi(d.fieldByName(QString::fromLatin1(name)));
        struct Label {
            const char* field;
            const char* text;
        };
        for (const Label& l :
             {Label{"ISIK_NIMI", "Nimi"}, Label{"AMET", "Amet"},
              Label{"PART_KOHT_NIMI", "PartneriTegevuskoht"}, Label{"ON_ESINDUSOIGUS", "Esindusõigus"},
              Label{"ESINDUSE_ALUS_NIMI", "EsinduseAlus"}, Label{"ON_TELL_OIGUS", "VõibOstutellimusiTeha"},
              Label{"E_POST", "E-post"}, Label{"TEL", "Tel"}, Label{"IS_SHAREHOLDER", "OnOmanik"},
              Label{"OSALUSE_PROTS", "Osaluse %"}, Label{"ON_TEGELIK_KASUSAAJA", "OnTegelikKasusaaja"},
              Label{"ON_VEEBIKONTO", "VeebiKasutaja"}, Label{"VALID_FROM", "KehtivAlates"},
              Label{"VALID_TO", "KehtivKuni"}})
            d.fieldByName(QString::fromLatin1(l.field)).setDisplayLabel(_(l.text));
    };
    newDataSource(m_dsPartKont, kont);

    newDataSet(m_quEsinduseAlusedFir,
               QStringLiteral("SELECT ESINDUSE_ALUS_ID, ESINDUSE_ALUS_NIMI FROM ESINDUSE_ALUS "
                              "ORDER BY ESINDUSE_ALUS_NIMI"));
    newDataSource(m_dsEsinduseAlusedFir, *m_quEsinduseAlusedFir);

    const QString isikSelect = QStringLiteral("SELECT * FROM ISIKUD_VIEW ");
    zq::db::QueryDataSet& isikud =
        newDataSet(m_quKontIsikud, isikSelect + QStringLiteral("ORDER BY EESNIMI, PERENIMI"));
    // The statements name the view itself, so the database has to accept writes on ISIKUD_VIEW.
    zq::db::UpdateSql isikUpd =
        zq::db::tableUpdateSql(QStringLiteral("ISIKUD_VIEW"), QString::fromLatin1(kIsikColumns),
                               QStringLiteral("ISIK_ID"), zq::db::RefreshStatement::None);
    isikUpd.refreshSql = isikSelect + QStringLiteral("WHERE ISIK_ID = :ISIK_ID");
    isikud.setUpdateSql(isikUpd);
    isikud.setGeneratorField(
        {QStringLiteral("ISIK_ID"), QStringLiteral("ISIK_ID_GEN"), 1, zq::db::GeneratorApply::OnNewRecord});
    isikud.afterOpen = [this](zq::db::DataSet& d) { quKontIsikudAfterOpen(d); };
    isikud.onNewRecord = [this](zq::db::DataSet& d) { quKontIsikudNewRecord(d); };
    // The list of a person's partners depends on the current person, so it is closed before the
    // register closes and cannot be left showing rows for someone no longer loaded.
    isikud.beforeClose = [this](zq::db::DataSet&) { m_quKontPart->close(); };
    newDataSource(m_dsKontIsikud, isikud);

    // The inner join drops links whose partner is absent or has a TYYP_KOOD other than 1, while a
    // missing location only leaves PART_KOHT_NIMI empty. ISIK_ID has to be supplied before
    // opening, since no master source is set here.
    newDataSet(m_quKontPart,
               QStringLiteral("SELECT PART_KONT.PART_ID, PARTNER.FULL_NAME AS PART_NIMI, PART_KONT.AMET, "
                              "PARTNER_KOHT.NIMI AS PART_KOHT_NIMI FROM PART_KONT "
                              "JOIN PARTNER ON PARTNER.PART_ID = PART_KONT.PART_ID AND PARTNER.TYYP_KOOD = 1 "
                              "LEFT JOIN PARTNER_KOHT ON PARTNER_KOHT.PART_KOHT_ID = PART_KONT.PART_KOHT_ID "
                              "WHERE PART_KONT.ISIK_ID = :ISIK_ID ORDER BY PARTNER.NIMI"));
    m_quKontPart->setReadOnly(true);
}

// Works on data sets that carry only some of the columns. A missing flag reads as null and turns
// its role off; a missing date reads as no limit, so a data set without VALID_FROM and VALID_TO
// has a link state of 1.
TdmPartnerData::TKontaktStaatus TdmPartnerData::GetKontaktStaatus(const zq::db::DataSet& ds,
                                                                  const QDate& today) {
    return kontaktStaatus(
        [&ds](const char* name) {
            const zq::db::Field* f = ds.findField(QString::fromLatin1(name));
            return f ? f->value() : QVariant();
        },
        today);
}

// The texts are returned as written, without going through translation. A value outside 1 to 6,
// including the 0 that a null column converts to, gives an empty string.
QString TdmPartnerData::GetKontrolliTeostamViisNimi(int value) {
    switch (value) {
    case 1:
        return QStringLiteral("kõrgema juhtorgani liige, s.o juhatuse liige või nõukogu liige");
    case 2:
        return QStringLiteral("otsene osalus");
    case 3:
        return QStringLiteral("kaudne osalus");
    case 4:
        return QStringLiteral("Muul viisil kontroll või mõju (lepingulised, perekondlikud vm suhted)");
    case 5:
        return QStringLiteral("suurem kui 50%-line osalus konsolideeritava üksuse hääleõiguses");
    case 6:
        return QStringLiteral(
            "Õigus nimetada või tagasi kutsuda enamikku tegevjuhtkonnast või kõrgema juhorgani liikmeist");
    default:
        return {};
    }
}

// Level 0 has a text of its own, so an empty result means a value outside 0 to 2.
QString TdmPartnerData::GetEsindusoiguseTaseNimi(int value) {
    switch (value) {
    case 0:
        return _("Ei ole õiguseid");
    case 1:
        return _("Kõik õigused");
    case 2:
        return _("Piiratud (ainult vaatamine)");
    default:
        return {};
    }
}

// Runs after the key has been generated. The defaults are set first, so they hold even when there
// is no master to take the partner from.
void TdmPartnerData::quPartKontNewRecord(zq::db::DataSet& ds) {
    ds.setValue(QStringLiteral("PK_ID"), ds.value(QStringLiteral("PART_KONT_ID")));
    ds.setValue(QStringLiteral("ON_ESINDUSOIGUS"), 0);
    ds.setValue(QStringLiteral("ON_TELL_OIGUS"), 1);
    ds.setValue(QStringLiteral("ON_TEGELIK_KASUSAAJA"), 0);
    ds.setValue(QStringLiteral("IS_SHAREHOLDER"), 0);
    zq::db::DataSet* master = ds.masterDataSet();
    // Without a usable master row PART_ID stays unset, and whoever adds the record has to fill it.
    if (!master || !master->isActive() || master->isEmpty())
        return;
    ds.setValue(QStringLiteral("PART_ID"), master->value(QStringLiteral("PART_ID")));
    // A location's contacts start at that location.
    if (master == m_quPartneriKoht.get()) {
        ds.setValue(QStringLiteral("PART_KOHT_ID"), master->value(QStringLiteral("PART_KOHT_ID")));
        ds.setValue(QStringLiteral("PART_KOHT_NIMI"), master->value(QStringLiteral("NIMI")));
    } else if (master == m_quPartnerKohtKoond.get() &&
               !master->value(QStringLiteral("PART_KOHT_ID")).isNull()) {
        // A row of this master may have no location; the new contact then gets the partner alone.
        ds.setValue(QStringLiteral("PART_KOHT_ID"), master->value(QStringLiteral("PART_KOHT_ID")));
        ds.setValue(QStringLiteral("PART_KOHT_NIMI"), master->value(QStringLiteral("NIMI")));
    }
}

// Granting the right raises level 0 to 1, and removing it sets the level to 0. A level of 2 is
// kept when the right is on. If the write fires the handler of the level, that one finds the two
// fields agreeing and writes nothing, so the pair does not loop.
void TdmPartnerData::quPartKontON_ESINDUSOIGUSChange(zq::db::Field& field) {
    zq::db::Field& level = field.dataSet()->fieldByName(QStringLiteral("REPRESENTATIVE_LEVEL"));
    const int right = field.asInteger();
    if (right == 0 && level.asInteger() > 0)
        level.setValue(0);
    else if (right > 0 && level.asInteger() == 0)
        level.setValue(1);
}

// The mirror of the handler above: choosing level 2 with the right at 0 sets the right to 1, and
// the level stays 2 because it is already above 0. Choosing 0 removes the right.
void TdmPartnerData::quPartKontREPRESENTATIVE_LEVELChange(zq::db::Field& field) {
    zq::db::Field& right = field.dataSet()->fieldByName(QStringLiteral("ON_ESINDUSOIGUS"));
    const int level = field.asInteger();
    if (level > 0 && right.asInteger() == 0)
        right.setValue(1);
    else if (level == 0 && right.asInteger() > 0)
        right.setValue(0);
}

// An empty partner-specific phone or e-mail shows the person's own.
void TdmPartnerData::quPartKontE_POSTGetText(zq::db::Field& field, QString& text, bool displayText) {
    // For editing, the stored text is returned even when empty. Otherwise the person's own number
    // would appear in the editor and could be saved as a partner-specific one.
    text = field.asString();
    if (!displayText || !text.isEmpty())
        return;
    // TEL2 looks for TEL2_ISIK, for instance. If the data set has no such column, the text stays
    // empty.
    if (const zq::db::Field* own = field.dataSet()->findField(field.fieldName() + QStringLiteral("_ISIK")))
        text = own->asString();
}

// Refuses the post by throwing. The 100% limit looks at today only: a link or role that has ended
// or not begun is neither checked nor added to the sums, so its percentage can be stored freely.
void TdmPartnerData::quPartKontBeforePost(zq::db::DataSet& ds) {
    const QVariant partId = ds.value(QStringLiteral("PART_ID"));
    const QVariant isikId = ds.value(QStringLiteral("ISIK_ID"));
    // The two ids are comparable only when contacts are themselves partners; in the other mode an
    // equal number says nothing, so the test is skipped.
    if (m_dm.ContactsArePartners() && !partId.isNull() && partId == isikId)
        throw EZQError(_("Partnerit ei saa iseenda kontaktisikuks määrata"));
    const QDate today = QDate::currentDate();
    const TKontaktStaatus own = GetKontaktStaatus(ds, today);
    const bool owner = own.omanik.on && own.omanik.state == 1;
    const bool beneficiary = own.kasusaaja.on && own.kasusaaja.state == 1;
    if (!owner && !beneficiary)
        return;
    zq::Decimal shares, benefits;
    zq::db::Query q(trBaasAndmed(), QStringLiteral("SELECT * FROM PART_KONT WHERE PART_ID = :PART_ID"));
    q.setParam(QStringLiteral("PART_ID"), partId);
    q.open();
    while (q.next()) {
        // The stored version of the row being posted must not be added to its new value. With
        // another owner at 40 and this person changed from 40 to 60, the sum is 40 + 60 = 100 and
        // passes; counting the old 40 too would give 140.
        if (q.value(QStringLiteral("ISIK_ID")) == isikId)
            continue;
        const TKontaktStaatus other =
            kontaktStaatus([&q](const char* name) { return q.value(QString::fromLatin1(name)); }, today);
        // Ownership and benefit are summed apart, so a person holding 60% of both adds 60 to each
        // sum and not 120 to one.
        if (other.omanik.on && other.omanik.state == 1)
            shares += decimalOf(q.value(QStringLiteral("OSALUSE_PROTS")));
        if (other.kasusaaja.on && other.kasusaaja.state == 1)
            benefits += decimalOf(q.value(QStringLiteral("KASUSAAJA_PROTS")));
    }
    const zq::Decimal hundred = zq::Decimal::fromInt(100);
    // Exactly 100 is allowed: 60 + 40 passes and 60 + 40.01 throws. Only a role that is in force
    // on this row is tested, so a beneficiary can be saved without the ownership total being
    // looked at.
    if (owner && shares + decimalOf(ds.value(QStringLiteral("OSALUSE_PROTS"))) > hundred)
        throw EZQError(_("Osalused kokku ei saa olla üle 100%"));
    if (beneficiary && benefits + decimalOf(ds.value(QStringLiteral("KASUSAAJA_PROTS"))) > hundred)
        throw EZQError(_("Kasusaajad kokku ei saa olla üle 100%"));
}

void TdmPartnerData::quKontIsikudAfterOpen(zq::db::DataSet& ds) {
    zq::db::Field& riik = ds.fieldByName(QStringLiteral("RIIGI_KOOD"));
    riik.setRequired(true);
    bindInputTextCheck(riik);
    for (const char* name : {"KOGUNIMI", "AGENT_NIMI"})
        ds.fieldByName(QString::fromLatin1(name)).setUpdatable(false);
    struct Label {
        const char* field;
        const char* text;
    };
    // These columns are fetched by reference and must be in the result. The second group below is
    // looked up by pointer and skipped when absent.
    for (const Label& l : {Label{"ISIK_ID", "ID"}, Label{"KOGUNIMI", "Nimi"}, Label{"EESNIMI", "Eesnimi"},
                           Label{"PERENIMI", "Perekonnanimi"}, Label{"E_POST", "E-post"},
                           Label{"TEL", "Telefon"}, Label{"ISIKUKOOD", "Isikukood"}})
        ds.fieldByName(QString::fromLatin1(l.field)).setDisplayLabel(_(l.text));
    // The rest of the columns the contact-person list shows.
    for (const Label& l :
         {Label{"AADRESS", "Aadress"}, Label{"POSTAADR", "Postiaadress"}, Label{"TEL2", "Telefon 2"},
          Label{"FAX", "Faks"}, Label{"KOMMENT", "Kommentaar"}, Label{"SYNNI_PAEV", "Sünnipäev"},
          Label{"SYNNI_KUU", "Sünnikuu"}, Label{"SYNNI_AASTA", "Sünniaasta"}, Label{"DOK_NR", "Dokumendi nr"},
          Label{"DOK_VALJASTATUD", "Dokument välja antud"}, Label{"RIIGI_KOOD", "Riik"},
          Label{"KASUTA_TEIST_KEELT", "Teine keel"}, Label{"ISIKU_TYYP", "Isiku tüüp"},
          Label{"AGENT_NIMI", "Agent"}})
        if (zq::db::Field* f = ds.findField(QString::fromLatin1(l.field)))
            f->setDisplayLabel(_(l.text));
}

void TdmPartnerData::quKontIsikudNewRecord(zq::db::DataSet& ds) {
    ds.setValue(QStringLiteral("ISIKU_TYYP"), 1);
    ds.setValue(QStringLiteral("KASUTA_TEIST_KEELT"), 0);
    // An id of 0 or less means the user has no agent to prefill. AGENT_ID is the value that is
    // saved; AGENT_NIMI is set beside it so that the new row shows the name before it is read
    // back.
    if (KasutajaAgentId > 0) {
        ds.setValue(QStringLiteral("AGENT_ID"), KasutajaAgentId);
        ds.setValue(QStringLiteral("AGENT_NIMI"), KasutajaAgentNimi);
    }
}

} // namespace zq::partners
