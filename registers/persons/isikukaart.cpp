// The person card's datasets and its life cycle: open, a new version, save,
// cancel, delete and restore, each state change through the company's card
// procedures.

#include "registers/persons/isikukaart.h"

#include "core/db/dataset_hooks.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/update_sql.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "registers/persons/isikukaardid.h"

namespace zq::persons {

using zq::db::DataSet;
using zq::db::Field;
using zq::db::QueryDataSet;
using zq::util::_;
using zq::util::EZQError;

namespace {

// The statements of a dataset over one table, made from the columns of the
// table that the select returns.
void writeBack(QueryDataSet& ds, const QString& table, const QString& keys) {
    // The statements can be built only after the open, when the fields and their origins are
    // known. Table and keys are captured by value because the handler runs long after this call
    // has returned.
    zq::db::chainAfterOpen(ds, [table, keys](DataSet& d) {
        QStringList columns;
        for (Field* f : d.fieldList()) {
            // The origin has the form table.column, perhaps quoted, so the part before the dot
            // names the table. In the bank account dataset PANGA_NIMI comes from PANGAD and is
            // therefore left out of the statements, which write to ISIKU_PANGAKONTO alone.
            QString relation = f->origin().section(u'.', 0, 0);
            relation.remove(u'"');
            // The full name is the database's.
            if (f->isData() && relation.compare(table, Qt::CaseInsensitive) == 0 &&
                f->fieldName() != u"ISIK_KOGUNIMI")
                columns << f->fieldName();
        }
        // The cast holds because the handler is chained only to the QueryDataSet passed in. The
        // key text "I_K_ID;VERSIOON" becomes two key columns.
        static_cast<QueryDataSet&>(d).setUpdateSql(zq::db::tableUpdateSql(table, columns, keys.split(u';')));
    });
}

} // namespace

// The order matters: the datasets are made on the transaction, and the events are wired to
// datasets that exist. The person-card module is kept by reference and must outlive this object.
// Without a kysija a card can be viewed, but StartEdit refuses.
TdmIsikuKaart::TdmIsikuKaart(TdmIsikuKaardid& dmIsikuKaardid, QObject* owner, bool palgaProgramm,
                             TMuutmisePohjuseKysija* kysija)
    : zq::ui::TdmLBaasData(owner)
    , m_kaardid(dmIsikuKaardid)
    , m_dm(dmIsikuKaardid.MainData())
    , m_palk(palgaProgramm)
    , m_kysija(kysija) {
    // The card has a transaction of its own, apart from the lists', so its commits and rollbacks
    // do not touch them. With no-wait a lock held by another user shows up as an error at once
    // instead of blocking the window.
    m_tr = std::make_unique<zq::db::Transaction>(m_dm.GetFirmaBaas(),
                                                 zq::db::TransactionOptions::readCommittedNoWait());
    createDataSets();
    wireEvents();
}

// The window's close saves what the card's transaction holds.
TdmIsikuKaart::~TdmIsikuKaart() {
    // The details go first because they hang on the card's data source. Each step swallows its own
    // exceptions: a destructor must not throw, and one dataset that fails to close must not keep
    // the others from being released.
    for (auto& d : m_details) {
        try {
            d->close();
        } catch (...) {
        }
        // Cutting the links here means that the later destruction of the members does not depend
        // on their order.
        d->setMasterSource(nullptr);
        d->setTransaction(nullptr);
    }
    try {
        m_quIsikuKaart->close();
    } catch (...) {
    }
    m_quIsikuKaart->setTransaction(nullptr);
    try {
        // Comes last, after the datasets have been closed and detached from the transaction.
        if (m_tr->isActive())
            m_tr->commit();
    } catch (...) {
    }
}

// Makes one detail dataset, ties it to the card and stores it in its slot. The keys serve both the
// update statements and the generator, where they are taken as one field name, so a generator may
// be given only with a single-column key. Datasets with a composite key pass an empty generator
// and get their key from the card and the entered values.
QueryDataSet& TdmIsikuKaart::addDetail(Detail d, const char* name, const QString& sql, const QString& table,
                                       const QString& keys, const QString& generator, bool versioned) {
    auto query = std::make_unique<QueryDataSet>(*m_tr, sql);
    query->setObjectName(QString::fromLatin1(name));
    // The number is drawn when the row is posted, so a new row has no key of its own before that
    // and an abandoned one uses up no number.
    if (!generator.isEmpty())
        query->setGeneratorField({keys, generator, 1, zq::db::GeneratorApply::OnPost});
    writeBack(*query, table, keys);
    // Open gives the details no parameters of their own. They are named after the card's columns,
    // and their values come from the current card row through this source.
    query->setMasterSource(m_dsIsikuKaart.get());
    // A new row belongs to the card (and to its version).
    QueryDataSet& card = *m_quIsikuKaart;
    // The handler keeps a reference to the card dataset and reads it when a row is added, so the
    // row gets the version open at that moment. For a versioned table all three values are needed:
    // the select filters by them, and a row without them would not be found again.
    query->onNewRecord = [&card, versioned](DataSet& row) {
        row.setValue(QStringLiteral("I_K_ID"), card.value(QStringLiteral("I_K_ID")));
        if (versioned) {
            row.setValue(QStringLiteral("VERSIOON"), card.value(QStringLiteral("VERSIOON")));
            row.setValue(QStringLiteral("STATE"), card.value(QStringLiteral("STATE")));
        }
    };
    QueryDataSet& ref = *query;
    // Moving the pointer does not move the dataset, so the reference taken above stays valid. The
    // slots must already exist, as at() throws on an index out of range.
    m_details.at(size_t(d)) = std::move(query);
    return ref;
}

// The card dataset, its data source and the slots must exist before the first addDetail, which
// uses all three. The details then come in two groups: rows that belong to one version of the
// card, and rows that belong to the person whichever version is open.
void TdmIsikuKaart::createDataSets() {
    m_quIsikuKaart = std::make_unique<QueryDataSet>(
        *m_tr, QStringLiteral("SELECT * FROM ISIKU_KAARDID WHERE I_K_ID = :I_K_ID AND VERSIOON = :VERSIOON"));
    m_quIsikuKaart->setObjectName(QStringLiteral("quIsikuKaart"));
    writeBack(*m_quIsikuKaart, QStringLiteral("ISIKU_KAARDID"), QStringLiteral("I_K_ID;VERSIOON"));
    m_dsIsikuKaart = std::make_unique<zq::db::DataSource>(m_quIsikuKaart.get());
    // The destructor goes through every slot without a null test, so a new Detail value also needs
    // its addDetail call here.
    m_details.resize(kDetailCount);

    // Because the version is part of the filter, editing version 4 leaves the rows stored under
    // version 3 as they were.
    const QString version =
        QStringLiteral(" WHERE I_K_ID = :I_K_ID AND VERSIOON = :VERSIOON AND STATE = :STATE");
    const QString person = QStringLiteral(" WHERE I_K_ID = :I_K_ID");
    const auto t = [](const char* s) { return QString::fromLatin1(s); };
    // No generator: the profession itself completes the key, so a version can hold the same
    // AMET_ID once.
    addDetail(kAmetid, "quAmetid",
              QStringLiteral("SELECT I_K_ID, VERSIOON, STATE, AMET_ID, AMET_KIRJELDUS, AK2008AP_AMET_ID FROM "
                             "ISIKU_K_AMETID") +
                  version + QStringLiteral(" ORDER BY AMET_ID"),
              t("ISIKU_K_AMETID"), t("I_K_ID;VERSIOON;STATE;AMET_ID"), {}, true);
    addDetail(kHaridusTee, "quHaridusTee",
              QStringLiteral("SELECT * FROM ISIKU_HARIDUS") + version + QStringLiteral(" ORDER BY ALATES_A"),
              t("ISIKU_HARIDUS"), t("I_HARIDUS_ID"), t("GEN_ISIKU_HARIDUS_ID"), true);
    addDetail(kYlalPeetavad, "quYlalPeetavad",
              QStringLiteral("SELECT * FROM ISIKU_YLAPEETAVAD") + version +
                  QStringLiteral(" ORDER BY PERENIMI, EESNIMI"),
              t("ISIKU_YLAPEETAVAD"), t("I_YLALP_ID"), t("GEN_ISIKU_YLAPEETAVAD_ID"), true);
    addDetail(kTLPeatamised, "quTLPeatamised",
              QStringLiteral("SELECT * FROM ISIKU_TL_PEATUM") + version +
                  QStringLiteral(" ORDER BY PEAT_ALATES, PEAT_KUNI"),
              t("ISIKU_TL_PEATUM"), t("I_TL_PEATUM_ID"), t("GEN_ISIKU_TL_PEATUM_ID"), true);
    addDetail(kMakstudTasud, "quMakstudTasud",
              QStringLiteral("SELECT * FROM ISIKU_TOOTASUD") + version +
                  QStringLiteral(" ORDER BY PER_ALGUS, PER_LOPP"),
              t("ISIKU_TOOTASUD"), t("I_TASU_ID"), t("GEN_ISIKU_TOOTASUD_ID"), true);
    addDetail(kLepingud, "quLepingud",
              QStringLiteral("SELECT * FROM ISIKU_LEPINGUD") + version +
                  QStringLiteral(" ORDER BY JOUSTUM_KUUP"),
              t("ISIKU_LEPINGUD"), t("I_LEPING_ID"), t("GEN_ISIKU_LEPINGUD_ID"), true);
    addDetail(kVarad, "quVarad",
              QStringLiteral("SELECT * FROM ISIKU_VARAD") + version + QStringLiteral(" ORDER BY ANTUD_KUUP"),
              t("ISIKU_VARAD"), t("I_VARA_ID"), t("GEN_ISIKU_VARAD_ID"), true);

    // From here on the rows are chosen by the card ID alone, so each version of a card shows the
    // same ones. New rows get only I_K_ID from the card.
    addDetail(kAllkVast, "quIsikuAllkVast", QStringLiteral("SELECT * FROM ISIKU_AK_SEOS") + person,
              t("ISIKU_AK_SEOS"), t("I_K_ID;AKG_ID;ALLKONTO_NR"), {}, false);
    // The start date is part of the key, so it alone tells one row of a card from another.
    addDetail(kMvTulu, "quMvTuluArvest",
              QStringLiteral("SELECT * FROM ISIKU_MV_TULU") + person +
                  QStringLiteral(" ORDER BY ALATES_KUUP"),
              t("ISIKU_MV_TULU"), t("I_K_ID;ALATES_KUUP"), {}, false);
    addDetail(kTooVoimetPens, "quTooVoimetPens",
              QStringLiteral("SELECT * FROM ISIK_TOOVOIMETUS_PENS") + person +
                  QStringLiteral(" ORDER BY ALATES_KUUP"),
              t("ISIK_TOOVOIMETUS_PENS"), t("I_K_ID;ALATES_KUUP"), {}, false);
    addDetail(kPohiPuhkus, "quIsikuPohiPuhkus",
              QStringLiteral("SELECT * FROM ISIKU_POHIPUHKUS") + person +
                  QStringLiteral(" ORDER BY IPP_ALATES_KUUP"),
              t("ISIKU_POHIPUHKUS"), t("I_K_ID;IPP_ALATES_KUUP"), {}, false);
    addDetail(kTmMaarad, "quIsikuTmMaarad",
              QStringLiteral("SELECT * FROM ISIKU_TM_MAARAD") + person +
                  QStringLiteral(" ORDER BY ALATES_KUUP"),
              t("ISIKU_TM_MAARAD"), t("I_K_ID;ALATES_KUUP"), {}, false);
    // The left join keeps accounts whose bank is not found. The bank's name and country are there
    // for display and are not written back. The generator name follows another pattern than the
    // GEN_ ones, so it cannot be derived from the table name.
    addDetail(kPangaKonto, "quIsikuPangaKonto",
              QStringLiteral("SELECT K.*, B.PANGA_NIMI, B.RIIGI_KOOD FROM ISIKU_PANGAKONTO K "
                             "LEFT JOIN PANGAD B ON B.PANK_ID = K.PANK_ID WHERE K.I_K_ID = :I_K_ID"),
              t("ISIKU_PANGAKONTO"), t("I_PK_ID"), t("ISIKU_PANGAKONTO_ID_GEN"), false);
    addDetail(kPalgaPaketid, "quIPalgaPaketid",
              QStringLiteral("SELECT K.*, P.PALGA_PAKETID_NIMI FROM ISIKU_PALGAPAKETT K "
                             "LEFT JOIN PALGA_PAKETID P ON P.PALGA_PAKETID_ID = K.PALGA_PAKETID_ID "
                             "WHERE K.I_K_ID = :I_K_ID ORDER BY K.KEHTIB_ALATES, K.KEHTIB_KUNI"),
              t("ISIKU_PALGAPAKETT"), t("ISIKU_PALGAPAKETT_ID"), t("ISIKU_PALGAPAKETT_ID_GEN"), false);
    addDetail(kAlgSaldod, "quIsikuAlgSaldod", QStringLiteral("SELECT * FROM ISIKU_ALGSALDOD") + person,
              t("ISIKU_ALGSALDOD"), t("ISIKU_ALGSALDO_ID"), t("GEN_ISIKU_ALGSALDOD_ID"), false);
    // The class name is joined in for display. The key is the pair of card and class, so a card
    // can have a class once.
    addDetail(
        kKlass, "quIsikuKlass",
        QStringLiteral("SELECT K.*, C.I_K_KLASS_NIMI FROM ISIKU_K_KLASS K "
                       "LEFT JOIN I_K_KLASSID C ON C.I_K_KLASS_ID = K.I_K_KLASS_ID WHERE K.I_K_ID = :I_K_ID"),
        t("ISIKU_K_KLASS"), t("I_K_ID;I_K_KLASS_ID"), {}, false);
}

zq::db::DataSet* TdmIsikuKaart::MasterDataSet() {
    return m_quIsikuKaart.get();
}

// Decides only whether Open reads kTmMaarad; the dataset itself is made in any case.
bool TdmIsikuKaart::useTmMaarad() const {
    const int code = m_dm.Flags().RiigiJurKood;
    return code == 1 || code == -1;
}

// Loads the version named by IKId and Versioon, which the caller sets beforehand. For a new card
// both become -1, which matches no row and so gives an empty card with its fields ready. StartEdit
// and Cancel call this to move the screen to another version.
bool TdmIsikuKaart::Open(bool isNew) {
    QueryDataSet& card = *m_quIsikuKaart;
    if (card.isActive())
        card.close();
    if (isNew) {
        IKId = -1;
        Versioon = -1;
    }
    card.setParam(QStringLiteral("I_K_ID"), IKId);
    card.setParam(QStringLiteral("VERSIOON"), Versioon);
    card.open();
    // The card must be open by now, because these selects take ID, version and state from its row.
    for (Detail d : {kAmetid, kHaridusTee, kYlalPeetavad, kTLPeatamised, kMakstudTasud, kLepingud, kVarad})
        ds(d).open();
    std::vector<Detail> person = {kAllkVast, kMvTulu, kTooVoimetPens, kPohiPuhkus};
    if (useTmMaarad())
        person.push_back(kTmMaarad);
    person.push_back(kPangaKonto);
    // Pay packages, opening balances and classes are read only when the object was made for the
    // payroll program; otherwise these three stay closed.
    if (m_palk)
        person.insert(person.end(), {kPalgaPaketid, kAlgSaldod, kKlass});
    for (Detail d : person) {
        // Closed first so that the rows are read afresh even if the dataset is still open from the
        // previous card.
        ds(d).close();
        ds(d).open();
    }
    return true;
}

// Runs a card procedure and returns the first column of its first row, or -1 for no row or NULL.
// The callers judge the number themselves: StartEdit wants more than 1, Save accepts 0, Cancel and
// DeleteRestore want more than 0. Nothing is committed here.
int TdmIsikuKaart::runProc(const QString& sql, const QVariantMap& params) {
    zq::db::Query q(*m_tr, sql);
    for (auto it = params.begin(); it != params.end(); ++it)
        q.setParam(it.key(), it.value());
    q.open();
    const int value = q.next() && !q.isNull(0) ? q.value(0).toInt() : -1;
    q.close();
    return value;
}

// Asks for the reason, lets the procedure make a new version and switches to it. From version 3,
// for example, the procedure gives 4, which becomes Versioon and is loaded. A declined question
// returns false before anything in the database or in this object has changed.
bool TdmIsikuKaart::StartEdit() {
    TMuudatusePohjus reason = MuudatPohjus;
    if (!m_kysija || !m_kysija->KysiMuutmisePohjus(reason))
        return false;
    // Kept in the object because Save passes the same reason to its procedure.
    MuudatPohjus = reason;
    const int id = m_quIsikuKaart->value(QStringLiteral("I_K_ID")).toInt();
    if (id <= 0)
        return false;
    const int newVersion = runProc(
        QStringLiteral("SELECT NEW_VERSIOON FROM EDIT_ISIKU_KAART(:I_K_ID, :VERSIOON, :MUUDAT_POHJUS)"),
        {{QStringLiteral("I_K_ID"), id},
         {QStringLiteral("VERSIOON"), m_quIsikuKaart->value(QStringLiteral("VERSIOON"))},
         {QStringLiteral("MUUDAT_POHJUS"), int(MuudatPohjus)}});
    // An existing card already has a version, so the lowest number an edit can give is 2. This
    // also catches the -1 of runProc.
    if (newVersion <= 1)
        return false;
    // Makes the new version permanent before it is opened, so a later rollback in Cancel cannot
    // remove it. Retaining keeps the transaction usable for the edit that follows.
    m_tr->commitRetaining();
    IKId = id;
    Versioon = newVersion;
    Open(false);
    return true;
}

void TdmIsikuKaart::showError(const QString& message) {
    zq::util::getUserDialogs().ShowMessage(zq::util::MessageKind::Error, _("VIGA:") + u' ' + message,
                                           _("Isikukaart"));
}

// The checks come before the procedure, so a card that fails them stays in editing with its data
// untouched.
bool TdmIsikuKaart::Save() {
    if (!saveChecks())
        return false;
    const int id = m_quIsikuKaart->value(QStringLiteral("I_K_ID")).toInt();
    if (id <= 0)
        return false;
    const int oldVersion = runProc(
        QStringLiteral("SELECT OLD_VERSIOON FROM POST_ISIKU_KAART(:I_K_ID, :VERSIOON, :MUUDAT_POHJUS)"),
        {{QStringLiteral("I_K_ID"), id},
         {QStringLiteral("VERSIOON"), m_quIsikuKaart->value(QStringLiteral("VERSIOON"))},
         {QStringLiteral("MUUDAT_POHJUS"), int(MuudatPohjus)}});
    m_tr->commitRetaining();
    // The procedure works on the table behind the dataset's back, so the row is read again to show
    // the card as it is now stored.
    m_quIsikuKaart->refreshRecord();
    // 0 is a valid answer here, unlike in Cancel, where a version to go back to is needed.
    return oldVersion >= 0;
}

// Undoes an edit in two steps. The rollback drops what was changed since the last commit, but the
// version made by StartEdit is already committed, so a procedure has to deal with that one. If
// version 4 was made from 3, the procedure gives 3 and the card opens on it.
bool TdmIsikuKaart::Cancel() {
    if (m_tr->isActive())
        m_tr->rollbackRetaining();
    // The ID is read after the rollback, from the dataset that is still open. A closed dataset
    // counts as no card, and the procedure is not run.
    const int id = m_quIsikuKaart->isActive() ? m_quIsikuKaart->value(QStringLiteral("I_K_ID")).toInt() : 0;
    if (id <= 0)
        return false;
    const int oldVersion =
        runProc(QStringLiteral("SELECT OLD_VERSIOON FROM CANCEL_ISIKU_KAART(:I_K_ID, :VERSIOON)"),
                {{QStringLiteral("I_K_ID"), id},
                 {QStringLiteral("VERSIOON"), m_quIsikuKaart->value(QStringLiteral("VERSIOON"))}});
    m_tr->commitRetaining();
    // There is no earlier version to show, so IKId and Versioon keep their values and nothing is
    // reopened.
    if (oldVersion <= 0)
        return false;
    IKId = id;
    Versioon = oldVersion;
    Open(false);
    return true;
}

// One procedure serves both directions, with TAASTA 1 to restore and 0 to delete. The card stays
// open on its row, which is read again so that its new state shows. Without an open card nothing
// happens and the result is false.
bool TdmIsikuKaart::DeleteRestore(bool restore) {
    const int id = m_quIsikuKaart->isActive() ? m_quIsikuKaart->value(QStringLiteral("I_K_ID")).toInt() : 0;
    if (id <= 0)
        return false;
    const int outVersion =
        runProc(QStringLiteral("SELECT OUT_VERSIOON FROM KUSTUTA_ISIKU_KAART(:I_K_ID, :VERSIOON, :TAASTA)"),
                {{QStringLiteral("I_K_ID"), id},
                 {QStringLiteral("VERSIOON"), m_quIsikuKaart->value(QStringLiteral("VERSIOON"))},
                 {QStringLiteral("TAASTA"), restore ? 1 : 0}});
    m_tr->commitRetaining();
    m_quIsikuKaart->refreshRecord();
    return outVersion > 0;
}

} // namespace zq::persons
