/*
 * Ties the rules of payment groups, payments, documents and document splits to the events of their
 * datasets. A change travels upwards: a posted document is split over its rows, the payment's
 * totals are worked out again, and posting the payment commits and reopens the groups. The
 * before-post handlers record what changed in member flags, and the after-post handlers use and
 * clear them, since the old values are needed for the comparison. The flags SessMuutmisel,
 * FailiKoostamisel and HulgiLisamisel switch parts of this chain off during bulk work. bindFields
 * must run before the first open.
 */
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/code_names.h"
#include "core/util/error.h"
#include "core/util/text_tools.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/payments/dmmaksefail.h"
#include "posting/payments/makse_codes.h"

namespace zq::payments {

using zq::db::DataSet;
using zq::db::DataSetState;
using zq::db::Field;
using zq::db::FieldKind;
using zq::db::FieldType;
using zq::db::QueryDataSet;
using zq::util::_;
using zq::util::EZQError;

namespace {

int intOf(const DataSet& ds, const char* name) {
    const Field* f = ds.findField(QString::fromLatin1(name));
    return f && !f->isNull() ? f->asInteger() : 0;
}

// Tells null from a stored 0, which intOf can't do.
bool isSet(const DataSet& ds, const char* name) {
    const Field* f = ds.findField(QString::fromLatin1(name));
    return f && !f->isNull();
}

// A value that differs from the one the row had when editing began.
bool changed(const DataSet& ds, const char* name) {
    const Field* f = ds.findField(QString::fromLatin1(name));
    if (!f)
        return false;
    const QVariant now = f->value();
    const QVariant was = f->oldValue();
    // Going from null to 7 or from 7 to null is a change; null to null is not. Two real values are
    // compared by their plain text.
    if (now.isNull() || was.isNull())
        return now.isNull() != was.isNull();
    return f->plainText(now) != f->plainText(was);
}

// Null gives an invalid date, so two empty dates compare as equal in recomputePayment.
QDate dayOf(const DataSet& ds, const char* name) {
    const Field* f = ds.findField(QString::fromLatin1(name));
    return f && !f->isNull() ? f->asDate() : QDate();
}

// Text of an account number with its bank, "(määramata)" when empty.
void kontoGetText(Field& field, QString& text, bool display, const char* pangaNimi) {
    // An editor gets the bare number, so the bank name shown beside it can't be saved as part of
    // the account. For display, number 123 with bank ABC reads "123, ABC".
    if (!display) {
        text = field.asString();
        return;
    }
    if (field.isNull() || field.asString().trimmed().isEmpty()) {
        text = _("(määramata)");
        return;
    }
    text = field.asString().trimmed();
    const Field* pank = field.dataSet()->findField(QString::fromLatin1(pangaNimi));
    if (pank && !pank->asString().trimmed().isEmpty())
        text += QStringLiteral(", ") + pank->asString().trimmed();
}

// Returns the new field so that its handler can be attached in the same statement.
Field& def(QueryDataSet& ds, const char* name, FieldType type, int size = 0) {
    return ds.addField(QString::fromLatin1(name), type, size);
}

} // namespace

void TdmMakseFail::bindFields() {
    // Fields with handlers are defined before the first open; the rest
    // follow the select.
    bindPaisFields();
    bindMaksedFields();
    bindDetailFields();
}

void TdmMakseFail::bindPaisFields() {
    QueryDataSet& pais = *m_quMaksedPais;
    // The account list has no ready name column, so this one is calculated from the IBAN, or the
    // plain number when there is no IBAN, plus the bank's name. The group's OMA_PKONTO_ID looks
    // its display text up here.
    m_quFirPangaKontodLU->addField(QStringLiteral("PKONTO_NIMI"), FieldType::VarChar, 200,
                                   FieldKind::Calculated);
    m_quFirPangaKontodLU->onCalcFields = [](DataSet& ds) {
        const QString nr = ds.value(QStringLiteral("IBAN")).toString().trimmed().isEmpty()
                               ? ds.value(QStringLiteral("PKONTO_NR")).toString().trimmed()
                               : ds.value(QStringLiteral("IBAN")).toString().trimmed();
        ds.setValue(
            QStringLiteral("PKONTO_NIMI"),
            QString(nr + QStringLiteral(", ") + ds.value(QStringLiteral("PANGA_NIMI")).toString().trimmed()));
    };

    Field& paisSeisund = def(pais, "MAKSE_SEISUND", FieldType::Integer);
    paisSeisund.onGetText = [](Field& f, QString& text, bool display) {
        text = f.isNull() ? QString()
               : display  ? GetMakseSeisundNimi(f.asInteger())
                          : QString::number(f.asInteger());
    };
    Field& paisOma = def(pais, "OMA_PKONTO_ID", FieldType::Integer);
    paisOma.onGetText = [this](Field& f, QString& text, bool display) {
        if (!display) {
            text = f.isNull() ? QString() : QString::number(f.asInteger());
            return;
        }
        const QVariant nimi = f.isNull()
                                  ? QVariant()
                                  : m_quFirPangaKontodLU->lookup(QStringLiteral("PKONTO_ID"), f.value(),
                                                                 QStringLiteral("PKONTO_NIMI"));
        text = nimi.isNull() ? _("(määramata)") : nimi.toString();
    };
    // Choosing another own account posts the row at once, without waiting for the user to leave
    // it.
    paisOma.onChange = [this](Field& f) { postOmaKonto(f); };
    paisOma.onSetText = [this](Field& f, const QString& t) { OnSetInputTextCheck(f, t); };
    def(pais, "OMA_PKONTO_NR", FieldType::VarChar, 40).onGetText = [](Field& f, QString& t, bool d) {
        kontoGetText(f, t, d, "OMA_PANGA_NIMI");
    };
    pais.beforeOpen = [this](DataSet& ds) { quMaksedPaisBeforeOpen(ds); };
    pais.beforeClose = [this](DataSet& ds) { quMaksedPaisBeforeClose(ds); };
    pais.beforeEdit = [this](DataSet& ds) { quMaksedPaisBeforeEdit(ds); };
    pais.beforePost = [this](DataSet& ds) { quMaksedPaisBeforePost(ds); };
    pais.afterPost = [this](DataSet& ds) { quMaksedPaisAfterPost(ds); };
    pais.afterCancel = [this](DataSet& ds) { quMaksedPaisAfterCancel(ds); };
}

void TdmMakseFail::bindMaksedFields() {
    QueryDataSet& maksed = *m_quMaksed;
    def(maksed, "SAAJA_ISIKU_TYYP", FieldType::SmallInt).onGetText = [](Field& f, QString& text,
                                                                        bool display) {
        text = display ? (f.isNull() ? _("(määramata)") : saajaTyybiNimi(f.asInteger()))
                       : (f.isNull() ? QString() : QString::number(f.asInteger()));
    };
    maksed.fieldByName(QStringLiteral("SAAJA_ISIKU_TYYP")).onSetText = [](Field& f, const QString& text) {
        // Text that matches no recipient kind leaves the old value. The same kind entered again is
        // not written either, so the row isn't marked as changed for nothing.
        const std::optional<int> tyyp = saajaTyypTekstist(text);
        if (tyyp && (f.isNull() || f.asInteger() != *tyyp))
            f.setValue(*tyyp);
    };
    // Gives a coded field its name for display and turns typed names back into codes. Blank text
    // clears the field; a name whose code is not above 0 leaves the old value in place.
    auto nimega = [&](const char* name, QString (*nimi)(int), int (*kood)(const QString&)) {
        Field& f = def(maksed, name, FieldType::Integer);
        f.onGetText = [nimi](Field& fld, QString& text, bool display) {
            text = fld.isNull() ? QString()
                   : display    ? nimi(fld.asInteger())
                                : QString::number(fld.asInteger());
        };
        f.onSetText = [kood](Field& fld, const QString& text) {
            if (text.trimmed().isEmpty()) {
                fld.clear();
                return;
            }
            if (const int k = kood(text.trimmed()); k > 0)
                fld.setValue(k);
        };
    };
    nimega("MAKSETYYP", &zq::util::GetMakseKiireolekNimi, &zq::util::GetMakseKiireolekKood);
    nimega("MAKSE_PANGAKULUD", &zq::util::GetKuludeKandjaNimi, &zq::util::GetKuludeKandjaKood);
    def(maksed, "VIITENUMBER", FieldType::VarChar, 30).onSetText = [](Field& f, const QString& text) {
        if (text.trimmed().isEmpty())
            f.clear();
        else
            f.setValue(text);
        // Clearing the reference by hand counts as a manual entry too. recomputePayment reads this
        // mark to decide whether it may replace the reference with one taken from the documents.
        f.dataSet()->setValue(QStringLiteral("VIITENUMBER_KASITSI"), int(TViiteAllikas::Kasitsi));
    };
    def(maksed, "PART_PKONTO_NR", FieldType::VarChar, 34).onGetText = [](Field& f, QString& t, bool d) {
        kontoGetText(f, t, d, "PART_PANGA_NIMI");
    };
    // The number and bank are copies that belong to the linked account, so they go when the link
    // becomes null. A link to another account leaves them for the code that set it to refill.
    auto clearsAccount = [](Field& f) {
        if (!f.isNull())
            return;
        for (const char* name : {"PART_PKONTO_NR", "PART_PANK_ID", "PART_PANGA_NIMI"})
            f.dataSet()->fieldByName(QString::fromLatin1(name)).clear();
    };
    // A new partner makes the old account wrong. Clearing PART_PKONTO_ID sets off its own handler,
    // which empties the number and bank as well.
    def(maksed, "PART_ID", FieldType::Integer).onChange = [](Field& f) {
        f.dataSet()->fieldByName(QStringLiteral("PART_PKONTO_ID")).clear();
    };
    def(maksed, "PART_PKONTO_ID", FieldType::Integer).onChange = clearsAccount;
    def(maksed, "I_PK_ID", FieldType::Integer).onChange = clearsAccount;
    // Both dates are here beside the employee because the employee's account is looked up for a
    // day, so another date can mean another account.
    for (const char* name : {"I_K_ID", "VAARTUSPAEV", "MAKSETAHTAEG"})
        def(maksed, name, std::string_view(name) == "I_K_ID" ? FieldType::Integer : FieldType::Date)
            .onChange = [this](Field&) { TaidaTootajaPangakonto(); };
    def(maksed, "OMA_PKONTO_ID", FieldType::Integer).onChange = [this](Field& f) {
        // In bulk adding the row is filled field by field and must not be posted halfway.
        if (!HulgiLisamisel)
            postOmaKonto(f);
    };
    // This loop must follow the typed definitions above. It reuses the fields it finds and creates
    // the rest as text, so if it ran first, PART_ID would become a text field.
    for (const char* name :
         {"PART_ID", "PART_PKONTO_ID", "I_K_ID", "I_PK_ID", "PART_NIMI", "PART_PKONTO_NR", "PART_PANK_ID",
          "PART_PANGA_NIMI", "VAL_KOOD", "KATTE_VAL_KOOD", "LEPING_ID", "OMA_PKONTO_ID", "LEPING_NIMI"}) {
        Field* f = maksed.findField(QString::fromLatin1(name));
        if (!f)
            f = &maksed.addField(QString::fromLatin1(name), FieldType::VarChar, 200);
        f->onSetText = [this](Field& fld, const QString& t) { OnSetInputTextCheck(fld, t); };
    }
    for (const char* name : {"VAARTUSPAEV", "MAKSETAHTAEG"})
        maksed.fieldByName(QString::fromLatin1(name)).onSetText = [this](Field& f, const QString& t) {
            m_dm.OnDateFieldSetText(f, t);
        };
    def(maksed, "SUMMA", FieldType::Numeric).onSetText = [this](Field& f, const QString& t) {
        m_dm.OnNumericFieldSetText(f, t);
    };
    maksed.onNewRecord = [this](DataSet& ds) { quMaksedNewRecord(ds); };
    // Payments share the group's check: once the group's file is made, its payments can be neither
    // edited nor added to.
    maksed.beforeEdit = [this](DataSet& ds) { quMaksedPaisBeforeEdit(ds); };
    maksed.beforeInsert = [this](DataSet& ds) { quMaksedPaisBeforeEdit(ds); };
    maksed.beforePost = [this](DataSet& ds) { quMaksedBeforePost(ds); };
    maksed.afterPost = [this](DataSet& ds) { quMaksedAfterPost(ds); };
    maksed.afterCancel = [this](DataSet& ds) { quMaksedAfterCancel(ds); };
    maksed.beforeDelete = [this](DataSet& ds) { quMaksedBeforeDelete(ds); };
    maksed.afterDelete = [this](DataSet& ds) { quMaksedAfterDelete(ds); };
    maksed.afterOpen = [this](DataSet& ds) { quMaksedAfterOpen(ds); };
    maksed.beforeClose = [this](DataSet& ds) { quMaksedBeforeClose(ds); };
}

void TdmMakseFail::bindDetailFields() {
    QueryDataSet& det = *m_quMakseDetailid;
    def(det, "KONTO_NR", FieldType::VarChar, 10).onGetText = [](Field& f, QString& text, bool) {
        text = f.asString();
        // A document without an account of its own shows the list of accounts instead, in the
        // editor as well as in the grid.
        if (text.trimmed().isEmpty())
            text = f.dataSet()->value(QStringLiteral("KONTO_NR_LIST")).toString();
    };
    // Typed text is swallowed on purpose: the link to an invoice is not something to enter by
    // hand.
    def(det, "ARVE_ID", FieldType::Integer).onSetText = [](Field&, const QString&) {};
    def(det, "DOK_TASUDA", FieldType::Numeric).onSetText = [this](Field& f, const QString& t) {
        m_dm.OnNumericFieldSetText(f, t);
    };
    for (const char* name : {"DOK_TYYP_KOOD", "LEPING_ID", "KANDE_HEAD_ID"})
        def(det, name, std::string_view(name) == "DOK_TYYP_KOOD" ? FieldType::VarChar : FieldType::Integer,
            10)
            .onSetText = [this](Field& f, const QString& t) { OnSetInputTextCheck(f, t); };
    det.onNewRecord = [this](DataSet& ds) { copyParentParams(static_cast<QueryDataSet&>(ds)); };
    // Documents follow the group's check too, for editing, adding and deleting alike.
    det.beforeEdit = [this](DataSet& ds) { quMaksedPaisBeforeEdit(ds); };
    det.beforeInsert = [this](DataSet& ds) { quMaksedPaisBeforeEdit(ds); };
    det.beforeDelete = [this](DataSet& ds) { quMaksedPaisBeforeEdit(ds); };
    det.afterPost = [this](DataSet& ds) { quMakseDetailidAfterPost(ds); };
    det.afterDelete = [this](DataSet& ds) { quMakseDetailidAfterDelete(ds); };
    // The split rows open after their document rows and close before them.
    det.afterOpen = [this](DataSet&) { m_quMakseRmtpDetailid->open(); };
    det.beforeClose = [this](DataSet&) { m_quMakseRmtpDetailid->close(); };
    m_quMakseRmtpDetailid->onNewRecord = [this](DataSet& ds) {
        copyParentParams(static_cast<QueryDataSet&>(ds));
    };
    for (const char* name : {"LEPING_ID", "OBJKL_KOOD", "OBJKL_KOOD_2", "OBJKL_KOOD_3"})
        def(*m_quMakseRmtpDetailid, name,
            std::string_view(name) == "LEPING_ID" ? FieldType::Integer : FieldType::VarChar, 25)
            .onSetText = [this](Field& f, const QString& t) { OnSetInputTextCheck(f, t); };
}

// A new row takes its select's parameters from the parent row's fields of
// those names, where its own are empty.
void TdmMakseFail::copyParentParams(QueryDataSet& ds) {
    DataSet* parent = ds.masterDataSet();
    // Without a parent row there is nothing to take, and the new row keeps its own values.
    if (!parent || !parent->isActive() || parent->isEmpty())
        return;
    for (const QString& name : ds.paramNames()) {
        Field* own = ds.findField(name);
        const Field* from = parent->findField(name);
        // A parameter with no matching field on either side is skipped, and a value already set in
        // the new row wins over the parent's.
        if (own && from && own->isNull())
            own->setValue(from->value());
    }
}

// Saves the work while keeping the transaction going, so the open datasets stay usable between
// edits.
void TdmMakseFail::commit() {
    if (m_trMakseKorr->isActive())
        m_trMakseKorr->commitRetaining();
}

// A changed own account is saved at once: it moves the payment or the group.
void TdmMakseFail::postOmaKonto(Field& field) {
    DataSet* ds = field.dataSet();
    // A row being inserted is left alone, since it isn't complete yet. The flag stops a change of
    // the account during the post from starting a second post.
    if (m_postitabOmaKontot || ds->state() != DataSetState::Edit)
        return;
    m_postitabOmaKontot = true;
    try {
        ds->post();
    } catch (...) {
        // Without this reset one failed post would turn off immediate saving for good.
        m_postitabOmaKontot = false;
        throw;
    }
    m_postitabOmaKontot = false;
}

// --- groups ------------------------------------------------------------------

void TdmMakseFail::quMaksedPaisBeforeOpen(DataSet&) {
    // The account list must be open before the groups, whose own-account column takes its text
    // from it.
    if (!m_quFirPangaKontodLU->isActive())
        m_quFirPangaKontodLU->open();
}

void TdmMakseFail::quMaksedPaisBeforeClose(DataSet&) {
    // Every reopening of the groups passes here, so the payments are closed each time and
    // AvaUuesti has to open them again.
    m_quMaksed->close();
    m_quFirPangaKontodLU->close();
}

void TdmMakseFail::quMaksedPaisBeforeEdit(DataSet&) {
    // Bulk work sets these flags itself and must be able to write to rows that a user may not
    // touch.
    if (SessMuutmisel || FailiKoostamisel || HulgiLisamisel)
        return;
    // The exception stops the edit before anything changes. With no group open or none current
    // there is nothing to check.
    if (m_quMaksedPais->isActive() && !m_quMaksedPais->isEmpty() &&
        intOf(*m_quMaksedPais, "MAKSE_SEISUND") > int(TMakseSeisund::Maksmata))
        throw EZQError(_("Maksefail on juba koostatud"));
}

void TdmMakseFail::quMaksedPaisBeforePost(DataSet& ds) {
    if (FailiKoostamisel || SessMuutmisel)
        return;
    // This must be found out before the post, while the old value is still there to compare with.
    m_paisOmaKontoMuutus = changed(ds, "OMA_PKONTO_ID");
    // The bank is kept for the case where the own account is cleared, because the group is then
    // found by bank. The current payment's bank is preferred to the group's.
    if (m_paisOmaKontoMuutus)
        m_paisPartPankId = m_quMaksed->isActive() && !m_quMaksed->isEmpty()
                               ? m_quMaksed->value(QStringLiteral("PART_PANK_ID"))
                               : ds.value(QStringLiteral("PART_PANK_ID"));
}

void TdmMakseFail::quMaksedPaisAfterPost(DataSet& ds) {
    if (FailiKoostamisel)
        return;
    // A session change still commits, but stops before the reopening; while a file is being made,
    // not even the commit happens here.
    commit();
    if (SessMuutmisel)
        return;
    // The flag is copied and cleared before the reopening, so that it can't affect a later post.
    const bool muutus = m_paisOmaKontoMuutus;
    m_paisOmaKontoMuutus = false;
    // With a new own account the group has moved and is looked for by its new key; otherwise the
    // cursor stays near the same row.
    if (muutus)
        AvaUuesti(true, intOf(ds, "MAKSE_SEISUND"), m_paisPartPankId,
                  ds.value(QStringLiteral("OMA_PKONTO_ID")));
    else
        AvaUuesti(true, kHoiaAsukohta, {}, {});
}

// A cancelled edit must not leave its notes behind for the next post.
void TdmMakseFail::quMaksedPaisAfterCancel(DataSet&) {
    m_paisOmaKontoMuutus = false;
    m_paisPartPankId.clear();
}

// --- payments ----------------------------------------------------------------

void TdmMakseFail::quMaksedNewRecord(DataSet& ds) {
    // The parent's values come first and the fixed defaults after them, so a default wins where
    // both set the same field.
    copyParentParams(static_cast<QueryDataSet&>(ds));
    ds.setValue(QStringLiteral("MAKSE_SEISUND"), int(TMakseSeisund::Maksmata));
    ds.setValue(QStringLiteral("SAAJA_ISIKU_TYYP"), int(TSaajaTyyp::Partner));
    ds.setValue(QStringLiteral("MAKSETYYP"), 1);
    ds.setValue(QStringLiteral("MAKSE_PANGAKULUD"), 1);
    ds.setValue(QStringLiteral("VAL_KOOD"), zq::maindata::TCurrency::GetBaasValuuta(QDate::currentDate()));
    // When there is no single main account the result is 0 and the field is left as it was. Bulk
    // adding is expected to settle the account itself, so no default is set there.
    if (!HulgiLisamisel)
        if (const int oma = GetOmaPohiPangaKonto(); oma > 0)
            ds.setValue(QStringLiteral("OMA_PKONTO_ID"), oma);
}

void TdmMakseFail::quMaksedBeforePost(DataSet& ds) {
    if (!FailiKoostamisel) {
        m_grupMuutus = false;
        m_summaMuutus = false;
        // A recipient without an account gets the main one just before saving. For a partner this
        // is left out in bulk adding; for an employee it is not.
        if (isSet(ds, "PART_ID") && !isSet(ds, "PART_PKONTO_ID")) {
            if (!HulgiLisamisel)
                if (const int konto = GetPartnPohiPangaKonto(intOf(ds, "PART_ID")); konto > 0)
                    ds.setValue(QStringLiteral("PART_PKONTO_ID"), konto);
        } else if (isSet(ds, "I_K_ID") && !isSet(ds, "I_PK_ID")) {
            TaidaTootajaPangakonto();
        }
        m_oliLisamine = ds.state() == DataSetState::Insert;
        // Decides whether the payment moves to another group. Recipient details count only while
        // the own account is empty: with own account 7, going from bank 3 to bank 5 moves nothing,
        // but without an own account it does. This comes after the accounts are filled in, so that
        // a filled account counts as a change.
        m_grupMuutus =
            m_oliLisamine || changed(ds, "OMA_PKONTO_ID") || changed(ds, "MAKSE_SEISUND") ||
            (!isSet(ds, "OMA_PKONTO_ID") &&
             (changed(ds, "PART_PANK_ID") || changed(ds, "PART_PKONTO_ID") || changed(ds, "I_PK_ID")));
        // A changed sum matters on its own only when the group stays, because the group branch in
        // quMaksedAfterPost does the same work and more.
        if (!m_grupMuutus)
            m_summaMuutus = changed(ds, "SUMMA");
    }
    // This stands outside the test above, so a payment posted while the file is being made gets
    // its id as well.
    if (ds.value(QStringLiteral("END_TO_END_ID")).toString().trimmed().isEmpty())
        ds.setValue(QStringLiteral("END_TO_END_ID"), UusEndToEndId());
}

void TdmMakseFail::quMaksedAfterPost(DataSet& ds) {
    if (FailiKoostamisel || HulgiLisamisel)
        return;
    zq::util::TCursorScope hourGlass(zq::util::CursorShape::HourGlass);
    commit();
    // These values and the flags are taken now, because the reopening below closes this dataset
    // and may bring up another row.
    const int partId = intOf(ds, "PART_ID");
    const QString valKood = ds.value(QStringLiteral("VAL_KOOD")).toString();
    const bool grupp = m_grupMuutus;
    const bool summa = m_summaMuutus;
    const bool lisamine = m_oliLisamine;
    m_grupMuutus = m_summaMuutus = m_oliLisamine = false;
    if (!m_quMaksedPais->isActive())
        return;
    if (grupp) {
        makseMuutus(partId, valKood);
        const int id = intOf(ds, "MAKSED_EXP_ID");
        // A new payment may belong to a group other than the current one, so its group is looked
        // for by key. An edited one first tries the old place.
        if (lisamine)
            AvaUuesti(true, intOf(ds, "MAKSE_SEISUND"), ds.value(QStringLiteral("PART_PANK_ID")),
                      ds.value(QStringLiteral("OMA_PKONTO_ID")));
        else
            AvaUuesti(true, kHoiaAsukohta, {}, {});
        // The payment left the group it was edited in: the grid follows it.
        if (intOf(*m_quMaksed, "MAKSED_EXP_ID") != id)
            LeiaMakse(id);
    } else if (summa) {
        makseMuutus(partId, valKood);
        AvaUuesti(true, kHoiaAsukohta, {}, {});
    } else {
        // Neither group nor sum changed, so reading this one row again is enough and the grid
        // doesn't jump.
        m_quMaksed->refreshRecord();
    }
}

void TdmMakseFail::quMaksedAfterCancel(DataSet&) {
    m_grupMuutus = m_summaMuutus = m_oliLisamine = false;
}

void TdmMakseFail::quMaksedBeforeDelete(DataSet& ds) {
    // A payment whose file is already made can't be deleted: the check throws before the row goes.
    quMaksedPaisBeforeEdit(ds);
    // The partner and currency are noted here because the row is gone by the time
    // quMaksedAfterDelete needs them.
    m_kustutatudPartId = intOf(ds, "PART_ID");
    m_kustutatudValKood = ds.value(QStringLiteral("VAL_KOOD")).toString();
}

void TdmMakseFail::quMaksedAfterDelete(DataSet&) {
    if (FailiKoostamisel)
        return;
    commit();
    if (m_quMaksedPais->isActive()) {
        // A group of one payment is gone: nothing to find again.
        const bool viimane = intOf(*m_quMaksedPais, "MAKSETE_ARV") < 2;
        AvaUuesti(!viimane, kHoiaAsukohta, {}, {});
    }
    if (!HulgiLisamisel)
        makseMuutus(m_kustutatudPartId, m_kustutatudValKood);
}

void TdmMakseFail::quMaksedAfterOpen(DataSet&) {
    if (!m_quMakseDetailid->isActive())
        m_quMakseDetailid->open();
}

void TdmMakseFail::quMaksedBeforeClose(DataSet&) {
    // The documents belong to the payment row and must close before it.
    m_quMakseDetailid->close();
}

// --- documents ---------------------------------------------------------------

void TdmMakseFail::quMakseDetailidAfterPost(DataSet&) {
    // Bulk adding and file making write many documents, so the payment isn't worked out again
    // after each one.
    if (FailiKoostamisel || HulgiLisamisel)
        return;
    recomputePayment();
}

void TdmMakseFail::quMakseDetailidAfterDelete(DataSet& ds) {
    if (FailiKoostamisel || HulgiLisamisel)
        return;
    if (ds.isEmpty()) {
        // The payment of no document is deleted with its last document.
        commit();
        // This sets off the payment's own delete handlers, which reopen the groups. The document's
        // deletion is committed first.
        m_quMaksed->deleteRecord();
        return;
    }
    recomputePayment();
}

void TdmMakseFail::recomputePayment() {
    // The split comes first, so the rows under the document agree with its new sum before the
    // payment is touched.
    JaotaDetailiSumma();
    QueryDataSet& m = *m_quMaksed;
    TSummeeriTulemus r;
    const int kasitsi = intOf(m, "VIITENUMBER_KASITSI");
    SummeeriDetailid(r, true, nullptr, m.value(QStringLiteral("VIITENUMBER")).toString(), kasitsi);
    // A null sum is read as zero, matching the null written below for a zero total, so an empty
    // payment isn't posted again and again.
    const zq::Decimal summa =
        isSet(m, "SUMMA") ? m.fieldByName(QStringLiteral("SUMMA")).asDecimal() : zq::Decimal();
    // Fields that this method would not write are left out of the comparison: the value date when
    // it isn't derived, and the reference when it was entered by hand. Otherwise such a difference
    // would cause a post that settles nothing.
    const bool sama = summa == r.summa &&
                      m.value(QStringLiteral("MAKSE_SELGITUS")).toString() == r.selgitus &&
                      dayOf(m, "MAKSETAHTAEG") == r.tahtaeg &&
                      (!TuletaVaartusPaev || dayOf(m, "VAARTUSPAEV") == r.vaartusPaev) &&
                      (kasitsi > 0 || m.value(QStringLiteral("VIITENUMBER")).toString() == r.viitenumber);
    // The commit stands before the early return, because the document's change must be saved even
    // when the payment's totals stay the same.
    commit();
    if (sama)
        return;
    m.edit();
    m.setValue(QStringLiteral("SUMMA"), r.summa.isZero() ? QVariant() : r.summa.toVariant());
    m.setValue(QStringLiteral("MAKSE_SELGITUS"), r.selgitus);
    m.setValue(QStringLiteral("MAKSETAHTAEG"), r.tahtaeg.isValid() ? QVariant(r.tahtaeg) : QVariant());
    if (TuletaVaartusPaev)
        m.setValue(QStringLiteral("VAARTUSPAEV"),
                   r.vaartusPaev.isValid() ? QVariant(r.vaartusPaev) : QVariant());
    if (kasitsi <= 0 && m.value(QStringLiteral("VIITENUMBER")).toString() != r.viitenumber)
        m.setValue(QStringLiteral("VIITENUMBER"),
                   r.viitenumber.isEmpty() ? QVariant() : QVariant(r.viitenumber));
    // Posting runs the payment's own handlers, so a changed sum also refreshes the groups there.
    m.post();
}

// Adds up the given list, the open document rows, or both. Without a list the rows are always
// used; with one they join it only if ridadega is true, so a list of 2 and 3 open rows gives 5
// documents, or 2 when it is false. Returns the count from the result.
int TdmMakseFail::SummeeriDetailid(TSummeeriTulemus& tulemus, bool ridadega,
                                   const QList<TMakseDokument>* loend, const QString& viitenumber,
                                   int viiteAllikas) {
    QList<TMakseDokument> dokumendid;
    if (loend)
        dokumendid = *loend;
    QueryDataSet& det = *m_quMakseDetailid;
    if ((ridadega || !loend) && det.isActive()) {
        det.fetchAll();
        const Field& tasuda = det.fieldByName(QStringLiteral("DOK_TASUDA"));
        const Field& nr = det.fieldByName(QStringLiteral("DOK_TEG_NR"));
        const Field& kuup = det.fieldByName(QStringLiteral("RES_KUUP"));
        const Field& viide = det.fieldByName(QStringLiteral("VIITENUMBER"));
        // Rows are read by number, so the grid's cursor stays on the document the user is at.
        for (int row = 0; row < det.fetchedCount(); ++row) {
            TMakseDokument d;
            // A document with no amount counts as 0.00 and still takes part with its number, date
            // and reference.
            d.tasuda = zq::Decimal::fromVariant(det.rowValue(row, tasuda)).value_or(zq::Decimal(0, 2));
            d.number = det.rowValue(row, nr).toString();
            d.tahtaeg = det.rowValue(row, kuup).toDate();
            d.viitenumber = det.rowValue(row, viide).toString();
            dokumendid.append(d);
        }
    }
    TSummeeriSisend sisend;
    sisend.viitenumber = viitenumber;
    sisend.viiteAllikas = viiteAllikas;
    sisend.tuletaVaartusPaev = TuletaVaartusPaev;
    sisend.makseKuupaev = MakseKuupaev;
    tulemus = summeeriDokumendid(dokumendid, sisend);
    return tulemus.arv;
}

void TdmMakseFail::JaotaDetailiSumma() {
    QueryDataSet& det = *m_quMakseDetailid;
    if (!det.isActive() || det.isEmpty())
        return;
    // An empty amount counts as 0.00, so split rows that add up to anything else are divided
    // again.
    const zq::Decimal tasuda = isSet(det, "DOK_TASUDA")
                                   ? det.fieldByName(QStringLiteral("DOK_TASUDA")).asDecimal()
                                   : zq::Decimal(0, 2);
    QueryDataSet& jaotus = *m_quMakseRmtpDetailid;
    if (!jaotus.isActive())
        jaotus.open();
    jaotus.fetchAll();
    const Field& fTasuda = jaotus.fieldByName(QStringLiteral("DOK_TASUDA"));
    const Field& fVolg = jaotus.fieldByName(QStringLiteral("DOK_VOLG"));
    QList<zq::Decimal> volad;
    zq::Decimal summa(0, 2);
    for (int row = 0; row < jaotus.fetchedCount(); ++row) {
        summa += zq::Decimal::fromVariant(jaotus.rowValue(row, fTasuda)).value_or(zq::Decimal(0, 2));
        volad.append(zq::Decimal::fromVariant(jaotus.rowValue(row, fVolg)).value_or(zq::Decimal(0, 2)));
    }
    // Split rows that already add up are kept, even if their shares were set by hand: for a
    // document of 100.00, rows of 60.00 and 40.00 stay. If the document drops to 50.00, the sums
    // differ and the amount is divided anew on the basis of the rows' debts.
    if (volad.isEmpty() || summa == tasuda)
        return;
    const QList<zq::Decimal> osad = jaotaOsad(tasuda, volad);
    // The parts are written back in the order in which the debts were collected, so the cursor
    // must start at the first row and move one row per part.
    jaotus.first();
    for (const zq::Decimal& osa : osad) {
        jaotus.edit();
        jaotus.setValue(QStringLiteral("DOK_TASUDA"), osa.toVariant());
        jaotus.post();
        jaotus.next();
    }
}

} // namespace zq::payments
