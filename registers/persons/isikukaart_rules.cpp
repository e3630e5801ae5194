// The rules of a person card: the edit guards, the checks before a save and
// the row checks of its details (bank accounts, opening balances, tax-free
// income periods).

#include "core/db/column_captions.h"
#include "core/db/dataset_hooks.h"
#include "core/db/datasetmodel.h"
#include "core/db/decimal.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/iban.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "registers/persons/isikukaardid.h"
#include "registers/persons/isikukaart.h"

#include <QRegularExpression>

namespace zq::persons {

using zq::db::DataSet;
using zq::db::Field;
using zq::db::QueryDataSet;
using zq::util::_;
using zq::util::EZQError;

namespace {

// A column the dataset lacks reads as empty text, the same as a null, so the callers need no check
// of their own.
QString text(DataSet& ds, const char* column) {
    const Field* f = ds.findField(QString::fromLatin1(column));
    return f ? f->asString().trimmed() : QString();
}

// Null, invalid and any day up to and including the bound all count as "no date".
bool isDay(const Field* f) {
    return f && !f->isNull() && f->asDate().isValid() && f->asDate() > QDate(1899, 12, 30);
}

// Returns an invalid QDate for a missing column or an empty date. Callers test isValid() before
// they rely on a comparison.
QDate day(DataSet& ds, const char* column) {
    const Field* f = ds.findField(QString::fromLatin1(column));
    return isDay(f) ? f->asDate() : QDate();
}

// A missing column, a null and a stored 0 are all zero here, so the currency checks of the opening
// balances ask only about real amounts.
bool isZero(DataSet& ds, const QString& column) {
    const Field* f = ds.findField(column);
    return !f || f->isNull() || f->asDecimal().isZero();
}

// Lets account numbers be compared without regard to how they are grouped with spaces.
QString withoutBlanks(QString s) {
    s.remove(QRegularExpression(QStringLiteral("\\s")));
    return s;
}

QString label(DataSet& ds, const char* column) {
    const Field* f = ds.findField(QString::fromLatin1(column));
    return f ? zq::db::fieldCaption(*f) : QString::fromLatin1(column);
}

// The pattern with its "%s" places filled in order.
QString formatS(QString pattern, const QStringList& values) {
    // The search goes on behind the value just put in, so a "%s" inside a value is not filled by
    // the next one. With the pattern "'%s' %s" and the first value "1%s", the place at 1 is
    // replaced, from becomes 1 + 3 = 4, and the second value lands in the pattern's own second
    // place.
    qsizetype from = 0;
    for (const QString& v : values) {
        const qsizetype at = pattern.indexOf(QStringLiteral("%s"), from);
        if (at < 0)
            break;
        pattern.replace(at, 2, v);
        from = at + v.size();
    }
    return pattern;
}

} // namespace

// Needs the card dataset and the entries of m_details to exist already, since it hooks into each
// of them. Handlers that need fields are attached after an open, through wireFieldTexts.
void TdmIsikuKaart::wireEvents() {
    QueryDataSet& card = *m_quIsikuKaart;
    card.onNewRecord = [this](DataSet& d) { quIsikuKaartNewRecord(d); };
    card.beforeEdit = [this](DataSet& d) { quIsikuKaartBeforeEdit(d); };
    card.beforePost = [this](DataSet& d) { quIsikuKaartBeforePost(d); };
    card.afterPost = [this](DataSet& d) { quIsikuKaartAfterPost(d); };
    zq::db::chainAfterOpen(card, [this](DataSet& d) {
        TdmIsikuKaardid::SetIsikuKaardiLabels(d);
        wireFieldTexts(d);
        m_kaardid.BindKaardiVaeljad(d);
    });
    // Every insert, edit and delete of a detail row first goes through the card:
    // PostMasterBeforeDetailChange posts a pending card row and refuses the change when the
    // version is not editable. The guard is put in front of handlers already set, so they do not
    // act on a refused change.
    for (auto& detail : m_details) {
        QueryDataSet& d = *detail;
        const auto guard = [this](DataSet& row) { PostMasterBeforeDetailChange(row); };
        zq::db::prependTo(d.beforeInsert, guard);
        zq::db::prependTo(d.beforeEdit, guard);
        zq::db::prependTo(d.beforeDelete, guard);
        zq::db::chainAfterOpen(d, [this](DataSet& row) { wireFieldTexts(row); });
    }
    QueryDataSet& ametid = quAmetid();
    ametid.addField(QStringLiteral("AMET_KOOD"), zq::db::FieldType::VarChar, 10,
                    zq::db::FieldKind::Calculated);
    ametid.addField(QStringLiteral("AMET_NIMI"), zq::db::FieldType::VarChar, 100,
                    zq::db::FieldKind::Calculated);
    ametid.onCalcFields = [this](DataSet& d) { quAmetidCalcFields(d); };
    // The jobs grid: the profession (its code typed or picked), its name, the
    // description and the classification's code; the card's keys stay hidden.
    zq::db::showGridColumnsOnOpen(ametid, {{"AMET_ID", "Ameti kood"},
                                           {"AMET_NIMI", "Amet"},
                                           {"AMET_KIRJELDUS", "Kirjeldus"},
                                           {"AK2008AP_AMET_ID", "Ametikood (AK2008)"}});
    // Both datasets hold periods with the same two date columns, so one check serves them.
    for (QueryDataSet* d : {&quMvTuluArvest(), &quTooVoimetPens()})
        zq::db::prependTo(d->beforePost, [this](DataSet& row) { quMvTuluArvestBeforePost(row); });
    zq::db::prependTo(quIsikuTmMaarad().onNewRecord,
                      [](DataSet& row) { row.setValue(QStringLiteral("TM_PIIR_PER_LIIK"), 0); });
    // The handler already set is moved out before the new one takes its place, as plain assignment
    // would lose it. It runs first, so the default start day is set on a row it has already
    // filled.
    auto pohi = std::move(quIsikuPohiPuhkus().onNewRecord);
    quIsikuPohiPuhkus().onNewRecord = [this, pohi = std::move(pohi)](DataSet& row) {
        if (pohi)
            pohi(row);
        quIsikuPohiPuhkusNewRecord(row);
    };
    auto pank = std::move(quIsikuPangaKonto().onNewRecord);
    quIsikuPangaKonto().onNewRecord = [pank = std::move(pank)](DataSet& row) {
        if (pank)
            pank(row);
        // A new account is a pay account by default. saveChecks accepts one pay account in force
        // at most, so a person who gets a second one needs the mark removed from one of them or an
        // end date on the old one.
        row.setValue(QStringLiteral("I_PK_ON_PALGAKONTO"), 1);
    };
    zq::db::prependTo(quIsikuPangaKonto().beforePost,
                      [this](DataSet& row) { quIsikuPangaKontoBeforePost(row); });
    // Without the payroll parts there are no opening balances, and quIsikuAlgSaldod() must not be
    // reached then: it looks the dataset up in m_details by index.
    if (m_palk) {
        auto saldo = std::move(quIsikuAlgSaldod().onNewRecord);
        quIsikuAlgSaldod().onNewRecord = [this, saldo = std::move(saldo)](DataSet& row) {
            if (saldo)
                saldo(row);
            quIsikuAlgSaldodNewRecord(row);
        };
        zq::db::prependTo(quIsikuAlgSaldod().beforePost,
                          [this](DataSet& row) { quIsikuAlgSaldodBeforePost(row); });
    }
}

// Typed dates and numbers, lookups, flags and the texts of coded columns.
void TdmIsikuKaart::wireFieldTexts(DataSet& ds) {
    // General handlers by type come first. The assignments further down replace onSetText for
    // single columns, so this loop has to stay ahead of them.
    for (Field* f : ds.fieldList()) {
        const zq::db::FieldType type = f->dataType();
        if (type == zq::db::FieldType::Date || type == zq::db::FieldType::Timestamp)
            f->onSetText = [this](Field& fl, const QString& t) { m_kaardid.OnDateFieldSetText(fl, t); };
        else if (type == zq::db::FieldType::Numeric)
            f->onSetText = [this](Field& fl, const QString& t) { m_kaardid.OnNumericFieldSetText(fl, t); };
    }
    static const char* const lookups[] = {
        "RIIGI_KOOD",       "OBJKL_KOOD",         "OBJKL_KOOD_2",     "OBJKL_KOOD_3",
        "PROJEKT_ID",       "LEPING_ID",          "TOR_TOOT_LIIK_ID", "A1_E101_TOEND_RIIGI_KOOD",
        "PALGA_PAKETID_ID", "PALGA_PAKETID_NIMI", "PANGA_NIMI",       "VAL_KOOD",
        "I_K_KLASS_ID",     "I_K_KLASS_NIMI"};
    QStringList lookupNames;
    for (const char* name : lookups)
        lookupNames << QString::fromLatin1(name);
    // Adds the numbered columns, EELM_PER_TASULIIK_1 to _6 and EP_TASUD_VAL_KOOD_1 to _6.
    for (int i = 1; i <= 6; ++i)
        lookupNames << QStringLiteral("EELM_PER_TASULIIK_%1").arg(i)
                    << QStringLiteral("EP_TASUD_VAL_KOOD_%1").arg(i);
    // The bank's country is the bank's, not a code typed on the account.
    const bool bankAccounts = &ds == &quIsikuPangaKonto();
    // One list serves the card and all details: names a dataset does not have are passed over.
    for (const QString& name : lookupNames)
        if (Field* f = ds.findField(name); f && !(bankAccounts && name == u"RIIGI_KOOD"))
            f->onSetText = [this](Field& fl, const QString& t) { m_dm.OnSetInputTextCheck(fl, t); };
    if (Field* f = ds.findField(QStringLiteral("KOG_PENS_ERI_3")))
        f->onGetText = [this](Field& fl, QString& t, bool d) { m_kaardid.OnBoolJahEiGetText(fl, t, d); };
    // The dataset is recognised by its address. The columns fetched with fieldByName below are
    // expected to exist in that dataset, unlike the optional ones looked up with findField.
    if (&ds == &quIsikuPangaKonto()) {
        Field& pay = ds.fieldByName(QStringLiteral("I_PK_ON_PALGAKONTO"));
        pay.onGetText = [this](Field& fl, QString& t, bool d) { m_kaardid.OnBoolJahEiGetText(fl, t, d); };
        pay.onSetText = [this](Field& fl, const QString& t) { m_dm.MyBoolFieldSetText(fl, t); };
        ds.fieldByName(QStringLiteral("I_PK_PKONTO_NR")).onSetText = [this](Field& fl, const QString& t) {
            quIsikuPangaKontoI_PK_PKONTO_NRSetText(fl, t);
        };
        ds.fieldByName(QStringLiteral("I_PK_IBAN")).onSetText = [this](Field& fl, const QString& t) {
            quIsikuPangaKontoI_PK_IBANSetText(fl, t);
        };
    }
    if (&ds == &quMvTuluArvest()) {
        Field& max = ds.fieldByName(QStringLiteral("MAX_MV_TULU"));
        max.setDisplayFormat(QStringLiteral("#,##0.00"));
        max.onGetText = [this](Field& fl, QString& t, bool d) { quMvTuluArvestMAX_MV_TULUGetText(fl, t, d); };
    }
    if (&ds == &quIsikuTmMaarad())
        ds.fieldByName(QStringLiteral("TM_PIIR_PER_LIIK")).onGetText = [this](Field& fl, QString& t, bool d) {
            quIsikuTmMaaradTM_PIIR_PER_LIIKGetText(fl, t, d);
        };
    if (&ds == &quAmetid()) {
        Field& amet = ds.fieldByName(QStringLiteral("AMET_ID"));
        amet.onGetText = [this](Field& fl, QString& t, bool d) { quAmetidAMET_IDGetText(fl, t, d); };
        amet.onSetText = [this](Field& fl, const QString& t) { quAmetidAMET_IDSetText(fl, t); };
    }
    // m_palk is tested first so that quIsikuAlgSaldod() is not evaluated without the payroll
    // parts.
    if (m_palk && &ds == &quIsikuAlgSaldod())
        ds.fieldByName(QStringLiteral("ALGSALDO_KUUP")).onChange = [this](Field& fl) {
            quIsikuAlgSaldodALGSALDO_KUUPChange(fl);
        };
}

// --- the card row ------------------------------------------------------------------

void TdmIsikuKaart::quIsikuKaartNewRecord(DataSet& ds) {
    // State New counts as editable in isEditable, so the first post of the card can be followed at
    // once by changes to its details.
    ds.setValue(QStringLiteral("VERSIOON"), 1);
    ds.setValue(QStringLiteral("STATE"), int(zq::ui::TLDokState::New));
    // The defaults of the table, since the insert writes every column.
    for (const char* zero : {"TOOAEG_KASITSI", "ISIKU_SEOS_LIIK", "PALK_YLEK_SULAS", "JUHATUSE_LIIGE",
                             "NOUKOGU_LIIGE", "TOOVOIMETUSPENSIONAR"})
        ds.setValue(QString::fromLatin1(zero), 0);
    ds.setValue(QStringLiteral("ON_RESIDENT"), 1);
    ds.setValue(QStringLiteral("TOOKOHT_RIIGIS"), 1);
    // A person who joins the funded pension pays 2 % unless they choose more.
    ds.setValue(QStringLiteral("KOG_PENS_MAAR"), 2);
}

// Only the exact values pass: 4 is accepted, 3 and 2.5 are not, and neither is 0. A person without
// a rate of their own has a null, which the caller lets through before asking.
bool TdmIsikuKaart::KogPensMaarLubatud(double maar) {
    return maar == 2 || maar == 4 || maar == 6;
}

// The version may change in two states, New and Editing. With the card closed the state is taken
// as -1.
bool TdmIsikuKaart::isEditable() {
    const int state =
        m_quIsikuKaart->isActive() ? m_quIsikuKaart->value(QStringLiteral("STATE")).toInt() : -1;
    return state == int(zq::ui::TLDokState::Editing) || state == int(zq::ui::TLDokState::New);
}

// Runs before an edit of the card row and also, through PostMasterBeforeDetailChange, before
// changes to details and to the sub-account link. The user is told why before the action is
// aborted.
void TdmIsikuKaart::quIsikuKaartBeforeEdit(DataSet&) {
    if (isEditable())
        return;
    zq::util::getUserDialogs().Info(_("Dokument ei ole muutmise seisus!"));
    zq::db::abortAction();
}

// The order matters. Posting gives a new card its I_K_ID, which the detail rows need, and the
// state is checked afterwards on the posted row. An error in the card's own post, such as a
// refused pension rate, stops the detail change as well.
void TdmIsikuKaart::PostMasterBeforeDetailChange(DataSet&) {
    if (m_quIsikuKaart->isEditing())
        m_quIsikuKaart->post();
    quIsikuKaartBeforeEdit(*m_quIsikuKaart);
}

void TdmIsikuKaart::quIsikuKaartBeforePost(DataSet& ds) {
    Field& id = ds.fieldByName(QStringLiteral("I_K_ID"));
    // The id is drawn only when the row has none, so posting a saved card again keeps its number.
    if (id.isNull())
        id.setValue(runProc(QStringLiteral("SELECT UUS_I_K_ID FROM UUS_ISIKUTE_POHI"), {}));
    const QDate start = day(ds, "TOOSUHE_ALATES");
    // On the first insert the changes take effect no later than the employment starts. With a
    // start on the 10th, an empty date or the 15th becomes the 10th, while the 5th stays. Later
    // posts leave the date alone.
    if (ds.state() == zq::db::DataSetState::Insert && start.isValid()) {
        const QDate change = day(ds, "MUUDAT_JOUST_ALATES");
        if (!change.isValid() || change > start)
            ds.setValue(QStringLiteral("MUUDAT_JOUST_ALATES"), start);
    }
    Field& payDay = ds.fieldByName(QStringLiteral("MAKSE_PAEV_ERI"));
    // A pay day below 1, such as a typed 0, is stored as null, the same as no day given.
    if (!payDay.isNull() && payDay.asInteger() < 1)
        payDay.clear();
    // An empty country is allowed; a code that is not recognised throws, which stops the post.
    for (const char* column : {"RIIGI_KOOD", "A1_E101_TOEND_RIIGI_KOOD"}) {
        const QString code = text(ds, column);
        if (!code.isEmpty() && !zq::maindata::TdmMainData::IsRiigiKoodText(code))
            throw EZQError(QStringLiteral("'") + code + _(" ei ole sobiv riik"));
    }
    // The rates the law lets a person choose; empty leaves the company's
    // payroll constant in force.
    const Field& rate = ds.fieldByName(QStringLiteral("KOG_PENS_MAAR"));
    if (!rate.isNull() && !TdmIsikuKaart::KogPensMaarLubatud(rate.asFloat()))
        throw EZQError(_("Kogumispensioni määr saab olla ainult 2, 4 või 6 %"));
}

void TdmIsikuKaart::quIsikuKaartAfterPost(DataSet& ds) {
    // The id may have been drawn only in quIsikuKaartBeforePost, so both members are read back
    // from the row once it is posted.
    IKId = ds.value(QStringLiteral("I_K_ID")).toInt();
    Versioon = ds.value(QStringLiteral("VERSIOON")).toInt();
}

// --- the checks of a save ------------------------------------------------------------

bool TdmIsikuKaart::saveChecks() {
    // The checks stop at the first failure, so the user sees one message at a time. Nothing in the
    // datasets is changed here.
    QueryDataSet& card = *m_quIsikuKaart;
    const QString required = _("Veerg '%s' on nõutav!");
    if (!day(card, "TOOSUHE_ALATES").isValid()) {
        showError(QString(required).replace(QStringLiteral("%s"), label(card, "TOOSUHE_ALATES")));
        return false;
    }
    if (text(card, "ISIKUKOOD").isEmpty()) {
        showError(QString(required).replace(QStringLiteral("%s"), label(card, "ISIKUKOOD")));
        return false;
    }
    // The two columns share one message, so it names both even when only one is empty.
    if (!day(card, "MUUDAT_JOUST_ALATES").isValid() || text(card, "MUUDAT_KIRJELDUS").isEmpty()) {
        showError(_("Muudatuste jõustumise kuupäeva ja alusdokumentide veergude täitmine on nõutav!"));
        return false;
    }
    QueryDataSet& link = quIsikuAllkVast();
    // A link row alone is not enough: a null sub-account number reads as 0 and is refused like a
    // missing row.
    if (!link.isActive() || link.isEmpty() || link.value(QStringLiteral("ALLKONTO_NR")).toInt() == 0) {
        showError(_("Allkontoga seostamine on nõutav!"));
        return false;
    }
    const QDate today = QDate::currentDate();
    const QDate end = day(card, "TOOSUHTE_LOPP");
    // A card without an end date is current, and so is one that ends after today. One that ends
    // today is not, and its bank accounts are no longer checked.
    const bool current = !end.isValid() || end > today;
    if (current && card.value(QStringLiteral("PALK_YLEK_SULAS")).toInt() == 0) {
        QueryDataSet& accounts = quIsikuPangaKonto();
        int valid = 0;
        // Rows are read by number, so the user's current row in the accounts does not move.
        for (int row = 0; accounts.isActive() && row < accounts.recordCount(); ++row) {
            const bool pay =
                accounts.rowValue(row, accounts.fieldByName(QStringLiteral("I_PK_ON_PALGAKONTO"))).toInt() >
                0;
            const QVariant until =
                accounts.rowValue(row, accounts.fieldByName(QStringLiteral("I_PK_KUNI_KUUP")));
            // An account is in force when it has no end date or ends after today; one that ends
            // today no longer counts. An open-ended pay account and another that ends tomorrow
            // make valid 2, which is refused below; if the second ended yesterday, valid is 1 and
            // the card passes.
            if (pay && (until.isNull() || until.toDate() > today))
                ++valid;
        }
        // Having no account is refused only when the company uses payroll, while more than one is
        // refused regardless of that flag.
        if (valid == 0 && m_dm.Flags().KasutaPalk) {
            showError(_("Isikul tasude makseviis 'Pangakontole': Vajalik määrata pangakonto!"));
            return false;
        }
        if (valid > 1) {
            showError(_("Isikul saab olla samaaegselt vaid üks kehtiv tasude maksmise pangakonto!"));
            return false;
        }
    }
    if (m_palk) {
        QueryDataSet& saldo = quIsikuAlgSaldod();
        // The date is taken from the current row of the opening balances. With no row or no date
        // there is nothing to compare; the day employment starts is itself allowed.
        const QDate saldoDay = saldo.isActive() && !saldo.isEmpty() ? day(saldo, "ALGSALDO_KUUP") : QDate();
        if (saldoDay.isValid() && saldoDay < day(card, "TOOSUHE_ALATES")) {
            showError(formatS(_("%s ei saa olla väiksem kui %s!"),
                              {label(saldo, "ALGSALDO_KUUP"), label(card, "TOOSUHE_ALATES")}));
            return false;
        }
    }
    return true;
}

// --- jobs ----------------------------------------------------------------------------

void TdmIsikuKaart::quAmetidCalcFields(DataSet& ds) {
    // A row without an occupation leaves both calculated columns unset.
    const QVariant id = ds.value(QStringLiteral("AMET_ID"));
    if (id.isNull())
        return;
    QueryDataSet& amet = m_kaardid.quAmetidL();
    // The lookup dataset doubles as a cache of one occupation. It is queried again only when it
    // holds another id, so neighbouring rows with the same occupation share one query.
    if (!amet.isActive() || amet.isEmpty() || amet.value(QStringLiteral("AMET_ID")) != id) {
        amet.close();
        amet.setParam(QStringLiteral("AMET_ID"), id);
        amet.open();
    }
    // An id that is not found leaves AMET_KOOD empty, and quAmetidAMET_IDGetText then shows the id
    // itself.
    if (amet.isEmpty())
        return;
    ds.setValue(QStringLiteral("AMET_KOOD"), amet.value(QStringLiteral("AMET_KOOD")));
    ds.setValue(QStringLiteral("AMET_NIMI"), amet.value(QStringLiteral("AMET_NIMI")));
}

void TdmIsikuKaart::quAmetidAMET_IDGetText(Field& field, QString& text, bool) {
    const Field* code = field.dataSet()->findField(QStringLiteral("AMET_KOOD"));
    // Shows the calculated code in place of the stored id. The id is shown only when there is no
    // code; an empty field stays blank.
    text = field.isNull() ? QString() : code && !code->isNull() ? code->asString() : field.asString();
}

// A typed occupation code names the occupation; a code of several
// occupations is refused, since only its list could tell them apart.
void TdmIsikuKaart::quAmetidAMET_IDSetText(Field& field, const QString& typed) {
    const QString code = typed.trimmed();
    if (code.isEmpty()) {
        field.clear();
        return;
    }
    // The list is opened at the first typed code and stays open, so later codes are searched in
    // the rows already read.
    QueryDataSet& all = m_kaardid.quOtsiAmet();
    if (!all.isActive())
        all.open();
    QVariant found;
    int matches = 0;
    // The loop does not stop at the first hit, because the count decides. Two rows with the same
    // code give matches = 2 and the message that asks for a choice from the list; none gives "not
    // found". The comparison is exact apart from outer spaces.
    for (int row = 0; row < all.recordCount(); ++row)
        if (all.rowValue(row, all.fieldByName(QStringLiteral("AMET_KOOD"))).toString().trimmed() == code) {
            found = all.rowValue(row, all.fieldByName(QStringLiteral("AMET_ID")));
            ++matches;
        }
    if (matches != 1)
        throw EZQError(matches == 0 ? _("Ametikoodi '%1' ei leitud").arg(code)
                                    : _("Ametikoodiga '%1' on mitu ametit: vali nimekirjast").arg(code));
    // The field stores the id of the occupation, not the code that was typed.
    field.setValue(found);
}

// --- periods, tax-free income, income-tax rates, basic vacation ---------------------------

void TdmIsikuKaart::quMvTuluArvestBeforePost(DataSet& ds) {
    const QDate from = day(ds, "ALATES_KUUP");
    const QDate until = day(ds, "KUNI_KUUP");
    // A period open at either end passes, and so does one of a single day. From the 5th until the
    // 4th is refused; until the 5th is not.
    if (until.isValid() && from.isValid() && until < from) {
        zq::util::getUserDialogs().Error(_("VIGA:") + u' ' +
                                         _("Perioodi lõpp ei saa olla väiksem perioodi algusest!"));
        zq::db::abortAction();
    }
}

void TdmIsikuKaart::quMvTuluArvestMAX_MV_TULUGetText(Field& field, QString& text, bool displayText) {
    DataSet& ds = *field.dataSet();
    // Without this, a dataset with no rows would show the "according to law" text of the null case
    // below. A row being inserted still gets that text.
    if (ds.isEmpty() && !ds.isEditing()) {
        text.clear();
        return;
    }
    if (field.isNull()) {
        // The note is for display only. The editor gets an empty text, so the note cannot come
        // back as typed input.
        text = displayText ? _("(vastavalt seadusele)") : QString();
        return;
    }
    text = displayText ? field.formattedText(field.value(), field.displayFormat()) : field.asString();
}

void TdmIsikuKaart::quIsikuTmMaaradTM_PIIR_PER_LIIKGetText(Field& field, QString& text, bool displayText) {
    if (field.isNull()) {
        text.clear();
        return;
    }
    const int kind = field.asInteger();
    // The editor gets the bare number and the grid its name: 0 and 1 have names, any other value
    // is shown as the number.
    if (!displayText)
        text = QString::number(kind);
    else
        text = kind == 0 ? _("Algusest") : kind == 1 ? _("Kalendrikuu") : QString::number(kind);
}

void TdmIsikuKaart::quIsikuPohiPuhkusNewRecord(DataSet& ds) {
    // The start of employment is proposed only for the person's first vacation period. Without a
    // valid start on the card the date stays empty.
    const QDate start = day(*m_quIsikuKaart, "TOOSUHE_ALATES");
    if (!start.isValid())
        return;
    // The new row is in the view already; any other row is an earlier one.
    const Field& from = ds.fieldByName(QStringLiteral("IPP_ALATES_KUUP"));
    // One other row with a start date is enough to leave the new row empty, because a later period
    // does not begin with the employment. Rows without a date are ignored.
    for (int row = 0; row < ds.recordCount(); ++row)
        if (row != ds.currentRow() && !ds.rowValue(row, from).isNull())
            return;
    ds.setValue(QStringLiteral("IPP_ALATES_KUUP"), start);
}

// --- bank accounts -------------------------------------------------------------------

QString TdmIsikuKaart::bankCountry(const QVariant& pankId) {
    // An account without a bank and a bank that is not found both give an empty country. The query
    // runs on the card's own transaction.
    if (pankId.isNull())
        return {};
    zq::db::Query q(*m_tr, QStringLiteral("SELECT RIIGI_KOOD FROM PANGAD WHERE PANK_ID = :P"));
    q.setParam(QStringLiteral("P"), pankId);
    q.open();
    const QString country = q.next() ? q.value(0).toString().trimmed() : QString();
    q.close();
    return country;
}

void TdmIsikuKaart::quIsikuPangaKontoI_PK_PKONTO_NRSetText(Field& field, const QString& typed) {
    const QString number = typed.trimmed();
    if (number.isEmpty()) {
        field.clear();
        return;
    }
    // The number is stored as typed, apart from outer spaces, even when it is not valid; the row
    // is checked in quIsikuPangaKontoBeforePost.
    field.setAsString(number);
    DataSet& ds = *field.dataSet();
    const bool domestic =
        bankCountry(ds.value(QStringLiteral("PANK_ID"))) == zq::maindata::TdmMainData::GetKoduRiigiKood();
    // Only a valid number at a bank of the home country yields an IBAN. An IBAN that differs from
    // it in spaces alone is not rewritten, while a different one is replaced.
    if (domestic && zq::util::IsValidBban(number, true)) {
        const QString iban = zq::util::BbanToIban(number);
        if (withoutBlanks(text(ds, "I_PK_IBAN")) != withoutBlanks(iban))
            ds.setValue(QStringLiteral("I_PK_IBAN"), iban);
    }
}

void TdmIsikuKaart::quIsikuPangaKontoI_PK_IBANSetText(Field& field, const QString& typed) {
    // Stored as compared: a pasted "ee38 2200 ..." is the same account.
    const QString iban = zq::util::NormalizeIban(typed);
    if (iban.isEmpty()) {
        field.clear();
        return;
    }
    field.setAsString(iban);
    // An IBAN begins with its country code, so the home country is recognised without the bank
    // being chosen. A foreign or invalid IBAN stays in the field and leaves the account number
    // alone.
    if (iban.size() > 2 && iban.startsWith(zq::maindata::TdmMainData::GetKoduRiigiKood()) &&
        zq::util::IsValidIban(iban)) {
        DataSet& ds = *field.dataSet();
        const QString bban = zq::util::IbanToBban(iban);
        // The counterpart of the number's handler: the account number follows the IBAN, but is
        // kept when no number can be derived or when only spaces differ.
        if (!bban.isEmpty() && withoutBlanks(bban) != withoutBlanks(text(ds, "I_PK_PKONTO_NR")))
            ds.setValue(QStringLiteral("I_PK_PKONTO_NR"), bban);
    }
}

void TdmIsikuKaart::quIsikuPangaKontoBeforePost(DataSet& ds) {
    const QString number = text(ds, "I_PK_PKONTO_NR");
    const QString iban = text(ds, "I_PK_IBAN");
    // Either number alone is enough. The IBAN is checked for every bank, the BBAN further down
    // only for banks of the home country.
    if (number.isEmpty() && iban.isEmpty())
        throw EZQError(_("Pangakonto number BBAN ja/või IBAN on kohustuslik täita"));
    if (!iban.isEmpty() && !zq::util::IsValidIban(iban))
        throw EZQError(_("'%s' ei ole sobiv IBAN").replace(QStringLiteral("%s"), iban));
    const QString home = zq::maindata::TdmMainData::GetKoduRiigiKood();
    // For other banks the row is finished here: their account number is neither checked nor turned
    // into an IBAN.
    if (bankCountry(ds.value(QStringLiteral("PANK_ID"))) != home)
        return;
    if (!number.isEmpty() && !zq::util::IsValidBban(number, false))
        throw EZQError(
            formatS(_("'%s' ei ole sobiv %s pangakonto number (BBAN)"), {number, m_dm.GetRiigiNimi(home)}));
    // Covers a number typed before the bank was chosen. Its text handler could not yet tell that
    // the bank was domestic, so the IBAN is derived now. An IBAN already given is not overwritten.
    if (iban.isEmpty() && zq::util::IsValidBban(number, true))
        ds.setValue(QStringLiteral("I_PK_IBAN"), zq::util::BbanToIban(number));
}

// --- opening balances ------------------------------------------------------------------

void TdmIsikuKaart::quIsikuAlgSaldodNewRecord(DataSet& ds) {
    // The row has no balance date yet, so today's base currency is used.
    ds.setValue(QStringLiteral("VAL_KOOD"), zq::maindata::TCurrency::GetBaasValuuta(QDate::currentDate()));
    ds.setValue(QStringLiteral("SAADA_PUHKUSE_PAEVI"), 0);
    ds.setValue(QStringLiteral("MVT_ALGSUMMA"), 0);
    // The six amounts and their day counts start at 0, which quIsikuAlgSaldodBeforePost treats as
    // not given, so an untouched row needs no currency for them.
    for (int i = 1; i <= 6; ++i) {
        ds.setValue(QStringLiteral("EELM_PER_TASUD_%1").arg(i), 0);
        ds.setValue(QStringLiteral("EELM_PER_PAEVAD_%1").arg(i), 0);
    }
}

void TdmIsikuKaart::quIsikuAlgSaldodALGSALDO_KUUPChange(Field& field) {
    DataSet& ds = *field.dataSet();
    // A currency already there is kept, including the one quIsikuAlgSaldodNewRecord has set. The
    // date therefore picks a currency only after the field has been emptied.
    if (!text(ds, "VAL_KOOD").isEmpty())
        return;
    // When the date was cleared, today decides the base currency.
    const QDate date = isDay(&field) ? field.asDate() : QDate::currentDate();
    ds.setValue(QStringLiteral("VAL_KOOD"), zq::maindata::TCurrency::GetBaasValuuta(date));
}

void TdmIsikuKaart::quIsikuAlgSaldodBeforePost(DataSet& ds) {
    // Each of the six amounts has a currency of its own. If EELM_PER_TASUD_3 is 500 and
    // EP_TASUD_VAL_KOOD_3 is empty, the post is refused; with 0 in both amount columns the
    // currency may stay empty.
    for (int i = 1; i <= 6; ++i) {
        if ((!isZero(ds, QStringLiteral("EELM_PER_TASUD_%1").arg(i)) ||
             !isZero(ds, QStringLiteral("EELM_PER_TASUD_K_%1").arg(i))) &&
            ds.value(QStringLiteral("EP_TASUD_VAL_KOOD_%1").arg(i)).toString().trimmed().isEmpty())
            throw EZQError(_("Algsaldos eelm.per.tasusumma valuuta määramata"));
    }
    // The tax-free sum brought forward uses the row's common VAL_KOOD, not one of the six
    // currencies above, so it is checked apart from them.
    if (!isZero(ds, QStringLiteral("MVT_ALGSUMMA")) && text(ds, "VAL_KOOD").isEmpty())
        throw EZQError(_("Algsaldos edasikantud mv. tulusumma valuuta määramata"));
}

} // namespace zq::persons
