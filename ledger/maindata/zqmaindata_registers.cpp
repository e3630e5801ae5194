/*
 * Builds the datasets of the finance registers and holds the rules and shown texts their events
 * use. createRegisterDatasets is the way in: it builds the plain lists from specs, attaches their
 * rules and data sources, then calls the builders of the classifier, default-flag, debt-group and
 * import lists. Field settings are made in after-open handlers, since the fields come from the
 * select. Get-text handlers change what is shown, set-text handlers tidy what is typed, and the
 * before-post check of the cars throws EZQError to refuse a record. The lists share one
 * transaction slot, and a master's data source has to exist before its detail list is linked.
 */
#include "ledger/maindata/zqmaindata.h"

#include "core/db/dataset_hooks.h"
#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/dberror.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction_scope.h"
#include "core/db/update_sql.h"
#include "core/util/translation.h"
#include "ledger/maindata/dataset_specs.h"

using namespace zq::util;
using zq::db::chainAfterOpen;
using zq::db::chainBeforeOpen;
using namespace zq::maindata;

namespace zq::ledger {

// The datasets of the finance registers, the texts shown for their coded
// values and the rules their events keep.

namespace {

constexpr int kTrBaasAndmedSlot = 11; // the base's company register transaction

using zq::db::GeneratorApply;
using zq::db::RefreshStatement;
using zq::db::tableUpdateSql;

// A name the select did not return is skipped, so one call can serve tables that lack a column.
// The mark sits on the field objects, which is why the callers run this after opening.
void require(zq::db::DataSet& ds, std::initializer_list<const char*> fields) {
    for (const char* name : fields)
        if (zq::db::Field* f = ds.findField(QString::fromLatin1(name)))
            f->setRequired(true);
}

// Meant for columns that come from a join or a subselect, such as ALLKONTO_NIMI or KONTOD: they
// belong to no column of the written table, so they must stay out of the write statements.
void notUpdatable(zq::db::DataSet& ds, std::initializer_list<const char*> fields) {
    for (const char* name : fields)
        if (zq::db::Field* f = ds.findField(QString::fromLatin1(name)))
            f->setUpdatable(false);
}

} // namespace

// --- texts ------------------------------------------------------------------

QString TdmZQMainData::GetKandeParitoluNimi(int paritolu) {
    // The codes have gaps. One without a case, such as 0, 10 or 12, gives "?" and not an empty
    // text, so an unknown origin stays visible in a list.
    switch (paritolu) {
    case 1:
        return _("Käsitsi");
    case 2:
        return _("Val.korr");
    case 3:
        return _("Ajatamine");
    case 4:
        return _("Probl");
    case 5:
        return _("Viivis");
    case 6:
        return _("Val.a.saldo");
    case 7:
        return _("Val.a.ümardus");
    case 8:
        return _("Val.a.konv");
    case 9:
        return _("Intr.vp");
    case 11:
        return _("ZQ1 imp");
    case 15:
        return _("Imp");
    case 21:
        return _("PVV");
    case 23:
        return _("E-arve");
    case 31:
        return _("Tüüplaus");
    case 41:
        return _("Kassadok");
    case 42:
        return _("Laodok");
    case 51:
        return _("Palga ak");
    case 52:
        return _("Palgaord");
    case 55:
        return _("Puhk.erald");
    case 61:
        return _("Liis.lep");
    case 62:
        return _("Liis.graaf");
    case 71:
        return _("Põhivara");
    default:
        return _("?");
    }
}

// The payroll program knows the actions up to 11, the fixed-assets program
// up to 10; higher ones show as their numbers there.
void TdmZQMainData::OnDokLogToimingGetText(zq::db::Field& field, QString& text, bool /*displayText*/) {
    // Indexed by code minus one: code 1 is "e-mail" and code 12 the last "e-arve". Several codes
    // share a name, so the text can't be turned back into a code.
    static const char* const kNames[] = {
        "e-mail",        "e-maili eelvaade", "väljatrükk", "väljatrüki eelvaade",
        "salvest.faili", "e-arve",           "e-arve",     "Telema",
        "e-doc",         "e-arve",           "e-arve",     "e-arve"};
    text.clear();
    // Besides blanking null and zero, this keeps the index code - 1 from falling below 0.
    if (field.isNull() || field.asInteger() <= 0)
        return;
    const int code = field.asInteger();
    // The limit also bounds the array index, so it must not exceed the 12 names above. Code 11
    // gives "e-arve" in the payroll program but "11" in the fixed-assets program; code 12 shows as
    // "12" in both and as "e-arve" elsewhere.
    const int known = Program() == TZQProgram::Payroll ? 11 : Program() == TZQProgram::FixedAssets ? 10 : 12;
    text = code <= known ? _(kNames[code - 1]) : QString::number(code);
}

void TdmZQMainData::OnDokStateFieldGetText(zq::db::Field& field, QString& text, bool displayText) {
    if (field.isNull()) {
        text.clear();
        return;
    }
    // Only the shown text is the state's name. With displayText false the stored number is
    // returned, so what is edited or read back is still the value of the column.
    text = displayText ? GetDokStateNimi(field.asInteger()) : field.asString();
}

void TdmZQMainData::quHaigedKandedAfterOpen(zq::db::DataSet& ds) {
    // The users of this dataset set their own select, which may leave STATE out; hence the lookup
    // that allows for a missing field.
    if (zq::db::Field* state = ds.findField(QStringLiteral("STATE")))
        state->onGetText = [this](zq::db::Field& f, QString& t, bool d) { OnDokStateFieldGetText(f, t, d); };
}

void TdmZQMainData::quImpSessErrERR_TEXTGetText(zq::db::Field& field, QString& text, bool displayText) {
    text = field.asString();
    // Each CR LF pair becomes one space, so a message of several lines fits one grid row. The
    // stored text and the text asked for with displayText false keep their line breaks.
    if (displayText)
        text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
}

void TdmZQMainData::quKonteerProblemsDOK_KLASSGetText(zq::db::Field& field, QString& text, bool displayText) {
    if (field.isNull()) {
        text.clear();
        return;
    }
    // An empty name means "use the stored number" at the end of the method. It stays empty only
    // when displayText is false, since the switch names every code: 1 shows as "RAHA", and a code
    // without a case, such as 4, as "TUNDMATU".
    QString name;
    if (displayText) {
        switch (field.asInteger()) {
        case 1:
            name = QStringLiteral("RAHA");
            break;
        case 2:
            name = QStringLiteral("LADU");
            break;
        case 3:
            name = QStringLiteral("HINNAKIRI");
            break;
        case 6:
            name = QStringLiteral("PARTN_ERIHINNAD");
            break;
        case 7:
            name = QStringLiteral("PANGAVALJAVOTE");
            break;
        case 9:
            name = QStringLiteral("MAKSUTEADE");
            break;
        case 10:
            name = QStringLiteral("PALGA_ARVEST_KAART");
            break;
        case 11:
            name = QStringLiteral("PALGAORDER");
            break;
        case 12:
            name = QStringLiteral("ISIKUKAART");
            break;
        default:
            name = QStringLiteral("TUNDMATU");
            break;
        }
    }
    text = name.isEmpty() ? field.asString() : name;
}

void TdmZQMainData::quSoiduAutodKASUTUSOTSTARVEGetText(zq::db::Field& field, QString& text,
                                                       bool displayText) {
    if (field.isNull()) {
        text.clear();
        return;
    }
    if (!displayText) {
        text = field.asString();
        return;
    }
    // A stored 0 shows as "?", which sets it apart from a null, shown as empty. A code without a
    // case shows as its number, so 3 gives "3".
    switch (field.asInteger()) {
    case 0:
        text = _("?");
        break;
    case 1:
        text = _("100% ettevõtluseks");
        break;
    case 2:
        text = _("ettevõtlus/mitteettevõtlus");
        break;
    default:
        text = QString::number(field.asInteger());
        break;
    }
}

// Brings a typed plate to one form by dropping all white space, inside too, and upper-casing the
// rest: " 123 abc " becomes "123ABC". The duplicate check before posting compares plates for plain
// equality and relies on this form. A plate set with setValue does not pass through here, so code
// that sets one must bring it to this form itself.
void TdmZQMainData::quSoiduAutodREGISTRIMARKSetText(zq::db::Field& field, const QString& text) {
    QString plate;
    for (const QChar c : text)
        if (!c.isSpace())
            plate += c;
    // Text of nothing but white space is stored as null, so the field counts as not filled in.
    field.setValue(plate.isEmpty() ? QVariant() : QVariant(plate.toUpper()));
}

// Checks run from the cheapest to the one that needs the database, and the first that fails
// throws. The plate comes first because later messages quote it.
void TdmZQMainData::quSoiduAutodBeforePost(zq::db::DataSet& ds) {
    const QString plate = ds.value(QStringLiteral("REGISTRIMARK")).toString().trimmed();
    if (plate.isEmpty())
        throw EZQError(_("Sõiduauto registrimärk puudub"));
    if (ds.fieldByName(QStringLiteral("KASUTUSOTSTARVE")).isNull())
        throw EZQError(_("Sõiduauto kasutusotstarve valimata"));
    const QDate from = ds.value(QStringLiteral("ALATES_KUUP")).toDate();
    const QDate to = ds.value(QStringLiteral("KUNI_KUUP")).toDate();
    // Either date may be missing, which leaves the period open at that end. Equal dates pass, so a
    // single day of use is allowed; an end one day before the start is refused.
    if (from.isValid() && to.isValid() && to < from)
        throw EZQError(_("Sõiduauto %1 kasutuse lõpp %2 on enne algust %3")
                           .arg(plate, to.toString(QStringLiteral("dd.MM.yyyy")),
                                from.toString(QStringLiteral("dd.MM.yyyy"))));
    auto* q = qobject_cast<zq::db::QueryDataSet*>(&ds);
    // Searching in the dataset's own transaction lets the check see cars posted there but not yet
    // committed. trBaasAndmed() serves when ds is no QueryDataSet or has no transaction.
    zq::db::Transaction& tr = q && q->transaction() ? *q->transaction() : trBaasAndmed();
    const QVariant id = ds.value(QStringLiteral("SOIDUAUTOD_ID"));
    const QVariant other = zq::db::inTransaction(tr, [&] {
        // Leaving out the record's own ID lets an existing car be saved with its plate unchanged.
        // A new car may have no ID yet; it is compared as -1, so rows with positive IDs all count
        // as other cars.
        return zq::db::selectValue(
            tr,
            QStringLiteral("SELECT FIRST 1 SOIDUAUTOD_ID FROM SOIDUAUTOD WHERE REGISTRIMARK = :R AND "
                           "SOIDUAUTOD_ID IS DISTINCT FROM :ID"),
            {{QStringLiteral("R"), plate}, {QStringLiteral("ID"), id.isNull() ? QVariant(-1) : id}});
    });
    if (!other.isNull())
        throw EZQError(_("Registrimärgiga %1 sõiduauto on juba registris").arg(plate));
}

QString TdmZQMainData::GetAkgEsimeneKonto(int akgId) {
    // Gives the lowest KONTO_NR of the group, or an empty text when the group has no account.
    zq::db::TransactionScope scope(firmaLugemine());
    const QVariant konto = zq::db::selectValue(
        firmaLugemine(),
        QStringLiteral("SELECT FIRST 1 KONTO_NR FROM KONTOPLAAN WHERE AKG_ID = :A ORDER BY KONTO_NR"),
        {{QStringLiteral("A"), akgId}});
    // The query above only reads, so rolling back discards no work of this method. The number is
    // already held in konto.
    scope.rollback();
    return konto.toString().trimmed();
}

// Handles one kind of failed save: the record names an EMTAK code that the company's EMTAKID table
// does not have yet. The code is looked up in the central list and copied over. True means the row
// was inserted and the cause is gone; false means nothing was written and the error is still the
// caller's to deal with.
bool TdmZQMainData::AddMissingEmtak(zq::db::DataSet& ds, const zq::util::EZQError& error) {
    constexpr std::intptr_t kIscForeignKey = 335544466;
    const auto* db = dynamic_cast<const zq::db::DbError*>(&error);
    // The foreign-key code tells only that some reference failed, so the texts must also mention
    // EMTAK. Without that test an error about another table would lead to an insert here. An error
    // that is no DbError gives a null pointer from the cast and is turned away first.
    if (!db || !db->hasCode(kIscForeignKey) ||
        !(db->message().contains(QLatin1String("EMTAK")) ||
          db->firebirdText().contains(QLatin1String("EMTAK"))))
        return false;
    const zq::db::Field* field = ds.findField(QStringLiteral("EMTAK_KOOD"));
    const QString code = field ? field->asString().trimmed() : QString();
    if (code.isEmpty())
        return false;
    zq::db::QueryDataSet& central = classifiers().quEmtakid();
    if (!central.isActive())
        central.open();
    // The search is skipped when the central list already stands on the code; otherwise locate
    // moves that list's current row. Emptiness is tested first so that no value is read without a
    // row. Codes are compared trimmed, so padding makes no difference.
    if (central.isEmpty() || central.value(QStringLiteral("EMTAK_KOOD")).toString().trimmed() != code) {
        if (!central.locate(QStringLiteral("EMTAK_KOOD"), code))
            return false;
    }
    // Only code and name are copied. KASUTA_VAIKIMISI is not given, so a row added this way does
    // not become the default.
    ExecSqlStatement(
        QStringLiteral("INSERT INTO EMTAKID (EMTAK_KOOD, EMTAK_NIMI) VALUES (:EMTAK_KOOD, :EMTAK_NIMI)"),
        dbFirma, nullptr, nullptr,
        {{QStringLiteral("EMTAK_KOOD"), code},
         {QStringLiteral("EMTAK_NIMI"), central.value(QStringLiteral("EMTAK_NIMI"))}});
    return true;
}

// --- datasets -----------------------------------------------------------------

// A default flag newly set on a record clears the others in the database
// (the list is read again and stays on the record); the flag is remembered
// before each edit.
void TdmZQMainData::afterDefaultFlagPost(zq::db::DataSet& ds, const char* codeField, int& remembered) {
    const int flag = ds.fieldByName(QStringLiteral("KASUTA_VAIKIMISI")).asInteger();
    // Reading the list again is worth it only when a flag was newly set and there are other rows
    // to clear. A change from 0 to 1 among three rows reloads; 1 to 1, 1 to 0 or a single row does
    // not.
    if (flag == remembered || flag < 1 || ds.recordCount() < 2)
        return;
    // The code has to be read before the close, which drops the current record; locate then uses
    // it to return to the same row.
    const QString code = ds.fieldByName(QString::fromLatin1(codeField)).asString().trimmed();
    ds.close();
    ds.open();
    ds.locate(QString::fromLatin1(codeField), code);
}

// The order matters: the specs fill the member pointers first, because arveRules and lepingRules
// dereference them and the data sources take their addresses. A data source created earlier would
// be given a null dataset.
void TdmZQMainData::createRegisterDatasets() {
    using zq::ledger::datasets::TMemberSpec;
    using Spec = TMemberSpec<TdmZQMainData>;
    zq::ledger::datasets::buildDataSets(
        *this,
        {
            Spec{&TdmZQMainData::m_quArve,
                 {.select = "SELECT * FROM ARVE",
                  .tail = " ORDER BY ARVE_ID",
                  .table = "ARVE",
                  .columns = "ARVE_ID;NIMI;ALLKONTO_NR;AKG_ID;PART_ID;KLIENDI_VIIDE;OSTU_VIIDE;EXT_ARVE_ID",
                  .key = "ARVE_ID",
                  .generator = {"ARVE_ID", "ARVE_ID_GEN"},
                  .required = {"NIMI"}}},
            // The write statements follow the company's tables when it opens
            // (leping rules below).
            Spec{&TdmZQMainData::m_quLeping,
                 {.select =
                      "SELECT L.*, P.NIMI AS PART_NIMI FROM LEPING L LEFT JOIN PARTNER P ON P.PART_ID = "
                      "L.PART_ID",
                  .tail = " ORDER BY L.LEPING_ID",
                  .generator = {"LEPING_ID", "LEPING_ID_GEN", GeneratorApply::OnPost},
                  .required = {"NIMI"}}},
            Spec{&TdmZQMainData::m_quProjekt,
                 {.select = "SELECT * FROM PROJEKT",
                  .tail = " ORDER BY PROJEKT_ID",
                  .table = "PROJEKT",
                  .columns = "PROJEKT_ID;KOOD;NIMI;ALGUS;LOPP;VASTUTAJA;AKTIIVNE;KOMMENT",
                  .key = "PROJEKT_ID",
                  .generator = {"PROJEKT_ID", "PROJEKT_ID_GEN"},
                  .required = {"NIMI"}}},
            Spec{&TdmZQMainData::m_quIsik,
                 {.select = "SELECT * FROM ISIK",
                  .tail = " ORDER BY PERENIMI, EESNIMI",
                  .table = "ISIK",
                  .columns = "ISIK_ID;EESNIMI;PERENIMI;ISIKUKOOD;TEL;TEL2;E_POST;AMET",
                  .key = "ISIK_ID",
                  .generator = {"ISIK_ID", "ISIK_ID_GEN"}}},
            Spec{&TdmZQMainData::m_quAllkontoGrupp,
                 {.select = "SELECT * FROM AKGRUPP",
                  .tail = " ORDER BY AKG_ID",
                  .table = "AKGRUPP",
                  .columns = "AKG_ID;AKG_NIMI",
                  .key = "AKG_ID"}},
        },
        [this](std::unique_ptr<zq::db::QueryDataSet>& member, const QString& sql) -> zq::db::QueryDataSet& {
            return *NewDataSet(member, kTrBaasAndmedSlot, sql);
        });
    arveRules();
    lepingRules();
    m_dsArve = std::make_unique<zq::db::DataSource>(m_quArve.get());
    m_dsLeping = std::make_unique<zq::db::DataSource>(m_quLeping.get());
    m_dsProjekt = std::make_unique<zq::db::DataSource>(m_quProjekt.get());

    createClassifierRegisterDatasets();
    createImportDatasets();
}

void TdmZQMainData::arveRules() {
    m_quArve->beforePost = [this](zq::db::DataSet& ds) { quArveBeforePost(ds); };
}

// With the contract-properties table the contract's other columns are kept
// there, so only the name is written here; the partner's name is joined.
void TdmZQMainData::lepingRules() {
    // HasLepingIse is asked at each open, not once when the dataset is built, so the statements
    // fit the company open at that time. With the properties table they cover LEPING_ID and NIMI;
    // without it a column left out of the longer list is shown by L.* but not saved.
    m_quLeping->beforeOpen = [this](zq::db::DataSet&) {
        m_quLeping->setUpdateSql(
            HasLepingIse()
                ? tableUpdateSql(QStringLiteral("LEPING"), QStringLiteral("LEPING_ID;NIMI"),
                                 QStringLiteral("LEPING_ID"))
                : tableUpdateSql(
                      QStringLiteral("LEPING"),
                      QStringLiteral("LEPING_ID;NIMI;LEPING_NR;PART_ID;ALLKONTO_NR;AKG_ID;VIITENUMBER;ALGUS;"
                                     "LOPP;KOMMENT;OSTU_VIIDE;MAKSE_T_ID;TARNE_T_ID;HK_ID;ARVE_YLEMPIIR"),
                      QStringLiteral("LEPING_ID")));
    };
    chainAfterOpen(*m_quLeping, [](zq::db::DataSet& ds) {
        if (zq::db::Field* f = ds.findField(QStringLiteral("PART_NIMI"))) {
            // The two settings work together: the partner's name may be changed in the record in
            // memory, for instance after another partner is picked, but it never goes into the
            // LEPING statements.
            f->setReadOnly(false);
            f->setUpdatable(false);
        }
    });
}

void TdmZQMainData::createClassifierRegisterDatasets() {
    // The user's name comes from a subselect on group and number. A sub-account can stand under
    // several accounts of the same group, and FIRST 1 keeps the subselect to one row, without
    // which Firebird would raise an error.
    NewDataSet(
        m_quSoiduAutod, kTrBaasAndmedSlot,
        QStringLiteral("SELECT S.*, (SELECT FIRST 1 A.ALLKONTO_NIMI FROM ALLKONTOD A JOIN KONTOPLAAN K ON "
                       "K.KONTO_NR = A.KONTO_NR WHERE K.AKG_ID = S.AKG_ID AND A.ALLKONTO_NR = S.ALLKONTO_NR) "
                       "AS ALLKONTO_NIMI FROM SOIDUAUTOD S ORDER BY S.REGISTRIMARK"));
    m_quSoiduAutod->setUpdateSql(tableUpdateSql(
        QStringLiteral("SOIDUAUTOD"),
        QStringLiteral(
            "SOIDUAUTOD_ID;REGISTRIMARK;MARK_MUDEL;AKG_ID;ALLKONTO_NR;OBJKL_KOOD;KASUTUSOTSTARVE;ALATES_KUUP;"
            "KUNI_KUUP;SELGITUS"),
        QStringLiteral("SOIDUAUTOD_ID"), RefreshStatement::None));
    m_quSoiduAutod->setGeneratorField(
        {QStringLiteral("SOIDUAUTOD_ID"), QStringLiteral("GEN_SOIDUAUTOD_ID"), 1, GeneratorApply::OnPost});
    // AKG_ID is hidden after opening, so a new car gets its group here and not from the user. The
    // name subselect needs the group as well as ALLKONTO_NR.
    m_quSoiduAutod->onNewRecord = [](zq::db::DataSet& ds) { ds.setValue(QStringLiteral("AKG_ID"), 7); };
    m_quSoiduAutod->beforePost = [this](zq::db::DataSet& ds) { quSoiduAutodBeforePost(ds); };
    // Set up again after each open, because the handlers and labels belong to the fields. The
    // columns are fetched with fieldByName, so the select has to keep returning them.
    chainAfterOpen(*m_quSoiduAutod, [this](zq::db::DataSet& ds) {
        require(ds, {"REGISTRIMARK"});
        notUpdatable(ds, {"ALLKONTO_NIMI"});
        ds.fieldByName(QStringLiteral("KASUTUSOTSTARVE")).onGetText =
            [this](zq::db::Field& f, QString& t, bool d) { quSoiduAutodKASUTUSOTSTARVEGetText(f, t, d); };
        ds.fieldByName(QStringLiteral("REGISTRIMARK")).onSetText =
            [this](zq::db::Field& f, const QString& t) { quSoiduAutodREGISTRIMARKSetText(f, t); };
        for (const char* key : {"ALLKONTO_NR", "OBJKL_KOOD"})
            ds.fieldByName(QString::fromLatin1(key)).onSetText = [this](zq::db::Field& f, const QString& t) {
                OnSetInputTextCheck(f, t);
            };
        for (const char* f : {"ALATES_KUUP", "KUNI_KUUP"})
            bindDateField(ds.fieldByName(QString::fromLatin1(f)));
        const struct {
            const char* field;
            const char* label;
        } labels[] = {{"SOIDUAUTOD_ID", "ID"},
                      {"REGISTRIMARK", "Registrimärk"},
                      {"KASUTUSOTSTARVE", "Kasutusotstarve"},
                      {"ALATES_KUUP", "Alates_kuup"},
                      {"KUNI_KUUP", "Kuni_kuup"},
                      {"MARK_MUDEL", "Mark_mudel"},
                      {"ALLKONTO_NR", "KasutajaAllkNr"},
                      {"ALLKONTO_NIMI", "Kasutaja"},
                      {"OBJKL_KOOD", "Obkl"},
                      {"SELGITUS", "Märkus"}};
        // The labels are kept untranslated in the table and pass through the translation when the
        // dataset opens.
        for (const auto& l : labels)
            ds.fieldByName(QString::fromLatin1(l.field)).setDisplayLabel(_(l.label));
        ds.fieldByName(QStringLiteral("AKG_ID")).setVisible(false);
    });

    createDefaultFlagDatasets();
    createDebtGroupDatasets();
}

// The activity and EMTAK code lists with the rule of their default flag,
// and the object classes.
void TdmZQMainData::createDefaultFlagDatasets() {
    // What differs between the two lists; the loop below gives both the same events. remembered
    // points to a separate member for each list, so editing one does not disturb the flag noted
    // for the other. With newFlagZero a new row starts with an explicit 0 instead of an unset
    // flag.
    struct DefaultList {
        TDataSetPtr* member;
        const char* table;
        const char* code;
        const char* name;
        int* remembered;
        bool newFlagZero;
    };
    const DefaultList lists[] = {
        {&m_quFirTegevusalad, "TEGEVUSALAD", "TEGEVUSALA_KOOD", "TEGEVUSALA_NIMI", &m_tegevusalaVaikimisi,
         false},
        {&m_quFirEMTAKID, "EMTAKID", "EMTAK_KOOD", "EMTAK_NIMI", &m_emtakVaikimisi, true}};
    for (const DefaultList& l : lists) {
        const QString table = QString::fromLatin1(l.table);
        const QString code = QString::fromLatin1(l.code);
        zq::db::QueryDataSet* ds = NewDataSet(
            *l.member, kTrBaasAndmedSlot, QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(table, code));
        // For EMTAKID this makes "EMTAK_KOOD;EMTAK_NIMI;KASUTA_VAIKIMISI". Other columns that
        // SELECT * brings are shown but not written. The code is itself the key, so no generator
        // is set.
        ds->setUpdateSql(tableUpdateSql(table,
                                        code + QLatin1Char(';') + QString::fromLatin1(l.name) +
                                            QStringLiteral(";KASUTA_VAIKIMISI"),
                                        code));
        // Copied out because the handlers outlive the local lists array. The pointers themselves
        // stay valid: one leads to a member of this object, the other to a string literal.
        int* remembered = l.remembered;
        const char* codeField = l.code;
        ds->beforeEdit = [remembered](zq::db::DataSet& d) {
            *remembered = d.fieldByName(QStringLiteral("KASUTA_VAIKIMISI")).asInteger();
        };
        // A new row counts as having had no flag, so saving it with 1 is seen as newly set.
        // Without the reset it would be compared with the flag of the row edited last.
        ds->onNewRecord = [remembered, newFlagZero = l.newFlagZero](zq::db::DataSet& d) {
            *remembered = 0;
            if (newFlagZero)
                d.setValue(QStringLiteral("KASUTA_VAIKIMISI"), 0);
        };
        ds->afterPost = [this, remembered, codeField](zq::db::DataSet& d) {
            afterDefaultFlagPost(d, codeField, *remembered);
        };
        chainAfterOpen(*ds, [this](zq::db::DataSet& d) {
            bindBoolJahEi(d.fieldByName(QStringLiteral("KASUTA_VAIKIMISI")));
            // One set of labels serves both tables, though each has only some of these columns.
            zq::db::setDisplayLabels(d, {{"TEGEVUSALA_KOOD", "Kood"},
                                         {"TEGEVUSALA_NIMI", "Nimetus"},
                                         {"EMTAK_KOOD", "Kood"},
                                         {"EMTAK_NIMI", "Nimetus"},
                                         {"PATH_NAME", "Asukoht"},
                                         {"KASUTA_VAIKIMISI", "Vaikimisi"}});
        });
    }

    NewDataSet(m_quObjKl, kTrBaasAndmedSlot, QStringLiteral("SELECT * FROM OBJ_KLASS ORDER BY OBJKL_KOOD"));
    m_quObjKl->setUpdateSql(
        tableUpdateSql(QStringLiteral("OBJ_KLASS"),
                       QStringLiteral("OBJKL_KOOD;OBJKL_NIMI;KEHTIV_ALATES;KEHTIV_KUNI;OBJKL_KOMMENT"),
                       QStringLiteral("OBJKL_KOOD")));
    chainAfterOpen(*m_quObjKl, [this](zq::db::DataSet& ds) {
        // The object class code is typed by the user and is also the key, with no generator to
        // supply it, so it must not be left empty.
        require(ds, {"OBJKL_KOOD", "OBJKL_NIMI"});
        zq::db::setDisplayLabels(ds, {{"OBJKL_KOOD", "Kood"},
                                      {"OBJKL_NIMI", "Nimetus"},
                                      {"KEHTIV_ALATES", "Kehtiv alates"},
                                      {"KEHTIV_KUNI", "Kehtiv kuni"},
                                      {"OBJKL_KOMMENT", "Kommentaar"}});
        bindDateField(ds.fieldByName(QStringLiteral("KEHTIV_ALATES")));
        bindDateField(ds.fieldByName(QStringLiteral("KEHTIV_KUNI")));
    });
}

// The debt groups with their accounts and the posting templates' partner
// mappings.
void TdmZQMainData::createDebtGroupDatasets() {
    // KONTOD gathers the group's accounts into one text: 1210 and 1220 give "1210;1220". LIST
    // yields a blob, and the cast makes it ordinary text of at most 250 characters.
    NewDataSet(
        m_quVolaGrupid, kTrBaasAndmedSlot,
        QStringLiteral("SELECT G.*, CAST((SELECT LIST(TRIM(K.KONTO_NR), ';') FROM VOLA_GR_KONTOD K WHERE "
                       "K.VOLA_GRUPP_ID = G.VOLA_GRUPP_ID) AS VARCHAR(250)) AS KONTOD FROM VOLA_GRUPID G "
                       "ORDER BY G.NIMI"));
    // The debt-reference picker reads the two coverage columns, so the
    // maintenance writes them with the name.
    zq::db::UpdateSql groups =
        tableUpdateSql(QStringLiteral("VOLA_GRUPID"),
                       QStringLiteral("VOLA_GRUPP_ID;NIMI;VOLA_KATMISE_PRIORITEET;VOLA_KATMISE_EELIS_JRK"),
                       QStringLiteral("VOLA_GRUPP_ID"), RefreshStatement::None);
    // Repeats the list's own select for a single group, so that KONTOD is worked out again. The
    // replaced text must match the end of that select exactly: if only one of them is changed,
    // nothing is replaced and the refresh reads the whole list. The SQL is copied first because
    // replace works in place.
    groups.refreshSql = QString(m_quVolaGrupid->sql())
                            .replace(QStringLiteral(" ORDER BY G.NIMI"),
                                     QStringLiteral(" WHERE G.VOLA_GRUPP_ID = :VOLA_GRUPP_ID"));
    m_quVolaGrupid->setUpdateSql(groups);
    m_quVolaGrupid->setGeneratorField(
        {QStringLiteral("VOLA_GRUPP_ID"), QStringLiteral("GEN_VOLA_GRUPID_ID"), 1, GeneratorApply::OnPost});
    chainAfterOpen(*m_quVolaGrupid, [](zq::db::DataSet& ds) {
        require(ds, {"NIMI"});
        notUpdatable(ds, {"KONTOD"});
        zq::db::setDisplayLabels(ds, {{"VOLA_GRUPP_ID", "ID"},
                                      {"NIMI", "Nimetus"},
                                      {"KONTOD", "Kontod"},
                                      {"VOLA_KATMISE_PRIORITEET", "KATMISE_PRIORITEET"},
                                      {"VOLA_KATMISE_EELIS_JRK", "KATMISE_EELISJARJEKORD"}});
    });
    m_dsVolaGrupid = std::make_unique<zq::db::DataSource>(m_quVolaGrupid.get());

    NewDataSet(m_quVolaGrKontod, kTrBaasAndmedSlot,
               QStringLiteral(
                   "SELECT V.*, K.KONTO_NIMI FROM VOLA_GR_KONTOD V LEFT JOIN KONTOPLAAN K ON K.KONTO_NR = "
                   "V.KONTO_NR WHERE V.VOLA_GRUPP_ID = :VOLA_GRUPP_ID ORDER BY V.KONTO_NR"));
    m_quVolaGrKontod->setUpdateSql(tableUpdateSql(
        QStringLiteral("VOLA_GR_KONTOD"), QStringLiteral("VOLA_GR_KONTO_ID;VOLA_GRUPP_ID;KONTO_NR"),
        QStringLiteral("VOLA_GR_KONTO_ID"), RefreshStatement::None));
    m_quVolaGrKontod->setGeneratorField({QStringLiteral("VOLA_GR_KONTO_ID"),
                                         QStringLiteral("GEN_VOLA_GR_KONTOD_ID"), 1, GeneratorApply::OnPost});
    // The select's :VOLA_GRUPP_ID follows the group on which the master list stands, so the detail
    // shows the accounts of that group alone.
    m_quVolaGrKontod->setMasterSource(m_dsVolaGrupid.get());
    // A new group gets its ID only when posted, and an account row needs that ID. The group is
    // therefore posted before the account list is changed, and before onNewRecord fills the new
    // row from it.
    for (auto* handler :
         {&m_quVolaGrKontod->beforeInsert, &m_quVolaGrKontod->beforeEdit, &m_quVolaGrKontod->beforeDelete})
        *handler = [this](zq::db::DataSet& ds) { PostMasterBeforeDetailChange(ds); };
    m_quVolaGrKontod->onNewRecord = [](zq::db::DataSet& ds) { zq::maindata::fillFromMaster(ds); };
    // KONTOD in the group list is computed from the account rows, so it would be out of date after
    // one is saved or deleted. Only the current group is read again, and only when there is one.
    auto refreshGroup = [this](zq::db::DataSet&) {
        if (m_quVolaGrupid->isActive() && !m_quVolaGrupid->isEmpty())
            m_quVolaGrupid->refreshRecord();
    };
    m_quVolaGrKontod->afterPost = refreshGroup;
    m_quVolaGrKontod->afterDelete = refreshGroup;
    chainAfterOpen(*m_quVolaGrKontod, [this](zq::db::DataSet& ds) {
        require(ds, {"KONTO_NR"});
        notUpdatable(ds, {"KONTO_NIMI"});
        // KONTO_NIMI is joined and not written, yet it takes typed text through the same check as
        // the number, so an account can be entered in either column.
        for (const char* key : {"KONTO_NR", "KONTO_NIMI"})
            ds.fieldByName(QString::fromLatin1(key)).onSetText = [this](zq::db::Field& f, const QString& t) {
                OnSetInputTextCheck(f, t);
            };
    });

    NewDataSet(m_quPvvPartVast, kTrBaasAndmedSlot,
               QStringLiteral(
                   "SELECT V.*, (SELECT FIRST 1 A.ALLKONTO_NIMI FROM ALLKONTOD A JOIN KONTOPLAAN K ON "
                   "K.KONTO_NR = A.KONTO_NR WHERE K.AKG_ID = V.AKG_ID AND A.ALLKONTO_NR = V.ALLKONTO_NR) AS "
                   "ALLKONTO_NIMI FROM PVV_PART_VAST V ORDER BY V.PVV_PARTNER"));
    m_quPvvPartVast->setUpdateSql(
        tableUpdateSql(QStringLiteral("PVV_PART_VAST"),
                       QStringLiteral("PVV_PART_V_ID;PVV_PARTNER;AKG_ID;ALLKONTO_NR;PART_ID;KASUTATUD"),
                       QStringLiteral("PVV_PART_V_ID"), RefreshStatement::None));
    m_quPvvPartVast->setGeneratorField(
        {QStringLiteral("PVV_PART_V_ID"), QStringLiteral("GEN_PVV_PART_VAST_ID"), 1, GeneratorApply::OnPost});
    // New mappings start in group 1. The name subselect matches on AKG_ID too, so the same
    // sub-account number in another group can show another name.
    m_quPvvPartVast->onNewRecord = [](zq::db::DataSet& ds) { ds.setValue(QStringLiteral("AKG_ID"), 1); };
    chainAfterOpen(*m_quPvvPartVast, [](zq::db::DataSet& ds) { notUpdatable(ds, {"ALLKONTO_NIMI"}); });
}

void TdmZQMainData::createImportDatasets() {
    NewDataSet(m_quKonteerProblems, kTrBaasAndmedSlot,
               QStringLiteral("SELECT * FROM KONTER_PROB ORDER BY KONTER_PROB_ID DESC"));
    m_quKonteerProblems->setUpdateSql(tableUpdateSql(
        QStringLiteral("KONTER_PROB"),
        // MADE_BY, OK_MADE and OK_MADE_BY are the triggers' to stamp.
        QStringLiteral("KONTER_PROB_ID;DOK_KLASS;DOK_ID;DOK_NR;DOK_TYYP_KOOD;ERR_DESC;IS_OK;KANNE_ID;"
                       "TEH_LIIK_KOOD"),
        QStringLiteral("KONTER_PROB_ID")));
    m_quKonteerProblems->setGeneratorField(
        {QStringLiteral("KONTER_PROB_ID"), QStringLiteral("GEN_KONTER_PROB_ID"), 1, GeneratorApply::OnPost});
    chainAfterOpen(*m_quKonteerProblems, [this](zq::db::DataSet& ds) {
        // DOK_KLASS keeps its number in the record; only the text shown is replaced by the class
        // name.
        ds.fieldByName(QStringLiteral("DOK_KLASS")).onGetText = [this](zq::db::Field& f, QString& t, bool d) {
            quKonteerProblemsDOK_KLASSGetText(f, t, d);
        };
        bindBoolJahEi(ds.fieldByName(QStringLiteral("IS_OK")));
    });

    NewDataSet(
        m_quImpSess, kTrBaasAndmedSlot,
        QStringLiteral(
            "SELECT S.*, (SELECT C.KANNETE_ARV FROM LOENDA_IMP_SESS_KANDED(S.IMP_SESS_ID) C) AS KANDEID, "
            "(SELECT COUNT(*) FROM IMP_SESS_ERRORS E WHERE E.IMP_SESS_ID = S.IMP_SESS_ID) AS VIGADE_ARV "
            "FROM IMP_SESS S ORDER BY S.IMP_SESS_ID DESC"));
    // Only the name and file of a session are written with its ID. KANDEID and VIGADE_ARV are
    // counted by the select, and no refresh statement is built for them, so they show the counts
    // as last read by the full select.
    m_quImpSess->setUpdateSql(tableUpdateSql(QStringLiteral("IMP_SESS"),
                                             QStringLiteral("IMP_SESS_ID;NIMI;FAIL"),
                                             QStringLiteral("IMP_SESS_ID"), RefreshStatement::None));
    m_quImpSess->setGeneratorField({QStringLiteral("IMP_SESS_ID"), QStringLiteral("GEN_IMP_SESS_ID")});
    chainAfterOpen(*m_quImpSess, [](zq::db::DataSet& ds) { notUpdatable(ds, {"KANDEID", "VIGADE_ARV"}); });
    m_dsImpSess = std::make_unique<zq::db::DataSource>(m_quImpSess.get());

    NewDataSet(
        m_quImpSessErr, kTrBaasAndmedSlot,
        QStringLiteral(
            "SELECT * FROM IMP_SESS_ERRORS WHERE IMP_SESS_ID = :IMP_SESS_ID ORDER BY IMP_SESS_ERROR_ID"));
    // Ties the errors to the session on which m_dsImpSess stands, so that source must already
    // exist. No write statements are set for this list.
    m_quImpSessErr->setMasterSource(m_dsImpSess.get());
    chainAfterOpen(*m_quImpSessErr, [this](zq::db::DataSet& ds) {
        ds.fieldByName(QStringLiteral("ERR_TEXT")).onGetText = [this](zq::db::Field& f, QString& t, bool d) {
            quImpSessErrERR_TEXTGetText(f, t, d);
        };
    });

    // Entry numbers whose versions are not in order; its users set the select.
    NewDataSet(m_quHaigedKanded, kTrBaasAndmedSlot,
               QStringLiteral(
                   "SELECT H.KANDE_NR, H.HEAD_ID, H.VERSIOON, H.STATE FROM KANDE_HEAD H WHERE H.KANDE_NR IN "
                   "(SELECT X.KANDE_NR FROM KANDE_HEAD X GROUP BY X.KANDE_NR HAVING "
                   "SUM(IIF(X.STATE IN (0, 2), 1, 0)) = 0 OR SUM(IIF(X.STATE = 0, 1, 0)) > 1) "
                   "ORDER BY H.KANDE_NR, H.VERSIOON"));
    // The select above takes a number when none of its versions has state 0 or 2, or when more
    // than one has state 0. States 1 and 1 are listed, as are 0 and 0, while 0 and 1 or 2 and 2
    // are not. All versions of a listed number are returned, so they can be compared.
    chainAfterOpen(*m_quHaigedKanded, [this](zq::db::DataSet& ds) { quHaigedKandedAfterOpen(ds); });
    createEntryImportDatasets();
}

} // namespace zq::ledger
