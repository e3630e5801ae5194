/*
 * Gives the posting engine TdmKanne its desktop behaviour: dialogs for its questions, pick lists
 * for typed codes, and defaults for new rows. The constructor hooks the head and row datasets, and
 * each opening of a dataset binds the field handlers again. Text typed into a row code goes
 * through setRowCodeText, is resolved by pickInEntry inside the entry's transaction, and is
 * written back with SetRowFieldText. Posting or deleting a row refreshes the sums and then,
 * outside a batch, calls AutoCommitRow. TKanneDesktopBroker passes the engine's lookups on to
 * TdmOtsija, and the listener m_kuulaja hears of attached forms and posted entries.
 */
#include "posting/desktop/dmkannedesktop.h"
#include "posting/desktop/kanneimport_run.h"

#include "ui/lookup/otsija_viide.h"

#include "core/db/dataset_hooks.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/rounding.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/journal/kanne_reaviide.h"
#include "ledger/journal/kanne_sums.h"
#include "ledger/maindata/zqmaindata.h"
#include "ledger/maindata/zqmaindata_preferences.h"
#include "ui/framework/ehtextfileimp.h"
#include "ui/lookup/otsija.h"

using namespace zq::db;
using zq::util::_;

namespace zq::posting {

namespace {

// Null, a value that is not a number, and zero all count as blank. FillBalancingAmount relies on
// this to leave amounts already entered alone.
bool isBlankAmount(const Field& f) {
    if (f.isNull())
        return true;
    const auto value = zq::Decimal::fromVariant(f.value());
    return !value || value->isZero();
}

// Text the module writes itself: an empty one leaves the field null.
void storeText(Field& field, const QString& text) {
    // A field can be written only while its dataset is in edit mode, so a row that is merely being
    // browsed is switched over first.
    DataSet& ds = *field.dataSet();
    if (!ds.isEditing())
        ds.edit();
    if (text.isEmpty())
        field.clear();
    else
        field.setAsString(text);
}

int askConfirm(const QString& text, int yesResult) {
    zq::util::DialogQuestion q;
    q.buttons = zq::util::DialogButtons::YesNo;
    q.text = text;
    q.caption = _("Kinnita");
    return zq::util::getUserDialogs().Ask(q) == zq::util::DialogAnswer::Yes ? yesResult : 0;
}

} // namespace

// The base class is constructed before the members, so it receives the addresses of m_preferences
// and m_desktopBroker before those objects exist. Its constructor may keep the pointers but must
// not call through them. A broker passed in by the caller takes the place of the built-in one and
// must outlive this engine.
TdmKanneDesktop::TdmKanneDesktop(zq::ledger::TdmZQMainData& dmZQMainData, zq::lookup::TdmOtsija& dmOtsija,
                                 QObject* owner, zq::journal::TKanneBroker* broker, TKanneDesktopAknad* aknad)
    : TdmKanne(dmZQMainData, owner, &m_preferences, broker ? broker : &m_desktopBroker)
    , m_otsija(dmOtsija)
    , m_preferences(dmZQMainData)
    , m_desktopBroker(dmOtsija)
    , m_aknad(aknad) {
    const zq::ledger::TZQPreferences& prefs = dmZQMainData.Preferences();
    DateSeparatorText = prefs.DateSeparators();
    // No warning days in the preferences means no question about far dates.
    const int days = prefs.HoiatusePaevi();
    DateWarningDays = days > 0 ? days : -1;
    installDesktopRules();
}

// The reference pick runs the broker's dialogs (the broker outlives the
// engine).
std::optional<QString> TKanneDesktopBroker::PickViideForEntry(zq::journal::TViideOtsing& request) {
    return m_otsija.PickViideForEntry(request);
}

int TKanneDesktopBroker::FindPartnerByKood(const QString& text, zq::db::Transaction& tr, bool byExtId) {
    return m_otsija.FindPartnerByKood(text, tr, byExtId);
}

std::optional<bool> TKanneDesktopBroker::AskKMMaar(const QString& teade) {
    return AskKMMaarQuestion(teade);
}

bool TKanneDesktopBroker::PickKMMaar(const QString& riik, zq::db::Transaction& tr,
                                     zq::journal::TKMMaarValik& valik) {
    zq::ui::LookupRequest request;
    request.transaction = &tr;
    // The list shows the rates of the country the rate is missing for.
    const QString id = m_otsija.Pick(QStringLiteral("PickKMMaar"), request, QStringLiteral("0:") + riik);
    // An id that is empty or not a number becomes 0, and the method then returns false. The other
    // fields of valik are filled in either way, so the caller has to look at the result before
    // using them.
    bool ok = false;
    valik.kmId = id.trimmed().toInt(&ok);
    if (!ok)
        valik.kmId = 0;
    valik.kood = request.extra1;
    // When the pick brings back no country, the one asked about is kept.
    valik.riigiKood = request.extra2.isEmpty() ? riik : request.extra2;
    valik.subregionId = request.extra3.trimmed().toInt();
    valik.nimi = request.name;
    return valik.kmId > 0;
}

int TKanneDesktopBroker::LisaAllkonto(int partId, const QString& konto, zq::db::Transaction& tr) {
    return m_otsija.LisaAllkonto(partId, konto, tr);
}

// The posting functions' banks and sub-account picks are the broker's.
bool TKanneDesktopBroker::GetPangaAndmed(const QString& pankId, zq::db::Transaction& tr, QString* nimi,
                                         int* akNr, QString* riik) {
    return m_otsija.GetPangaAndmed(pankId, tr, nimi, akNr, riik);
}

int TKanneDesktopBroker::FindPankByBIC(const QString& bic, zq::db::Transaction& tr) {
    return m_otsija.FindPankByBIC(bic, tr);
}

QString TKanneDesktopBroker::PickAllkonto(const QString& text, zq::db::Transaction& tr,
                                          const QString& konto) {
    return m_otsija.PickAllkonto(text, tr, konto, false);
}

// A bank-statement payer's learnt name, its confirmation and the pick of its
// sub-account.
int TKanneDesktopBroker::FindPvvPartner(const QString& maksja, zq::db::Transaction& tr, int& allkontoNr,
                                        QString& nimi, int& kasutatud, int akgId) {
    return m_otsija.FindPvvPartner(maksja, tr, allkontoNr, nimi, kasutatud, akgId);
}

std::optional<zq::util::DialogAnswer> TKanneDesktopBroker::AskPvv(const zq::util::DialogQuestion& question) {
    return AskPvvQuestion(question);
}

std::optional<QString> TKanneDesktopBroker::PickPvvAllkonto(const QString& text, zq::db::Transaction& tr,
                                                            const QString& konto, int& nr) {
    return m_otsija.PickPartnerAllkonto(text, &tr, konto, nr);
}

TdmKanneDesktop::~TdmKanneDesktop() = default;

bool TKanneDesktopPreferences::CommitAfterEachRow(int kind) const {
    return m_dm.Preferences().CommitAfterEachRow(kind);
}

// --- the engine's questions ------------------------------------------------------

int TdmKanneDesktop::ConfirmUnbalanced() {
    // The question is whether to give up saving, so Yes returns the Unbalanced code and No returns
    // 0. The cash flow question below works the same way with its own code.
    return askConfirm(_("Kanne ei ole tasakaalus, kas loobume salvestamisest?"),
                      int(zq::journal::KanneResult::Unbalanced));
}

int TdmKanneDesktop::ConfirmCashFlowUnbalanced() {
    return askConfirm(_("Kandel ei ole rahavood tasakaalus, kas loobume salvestamisest?"),
                      int(zq::journal::KanneResult::CashFlowUnbalanced));
}

void TdmKanneDesktop::ShowError(const QString& text) {
    zq::util::getUserDialogs().Error(text, _("Viga"));
}

// Runs after an entry is posted. The listener hears of every posting through KannePosted, and of
// the awaited mass entry through MassKannePosted as well, in that order.
void TdmKanneDesktop::AfterPost(int headId, int kandeNr) {
    SetKandeHeadId(headId, kandeNr);
    if (m_kuulaja)
        m_kuulaja->KannePosted(headId, kandeNr);
    // Both the head id and the entry number must match. The test for a positive id keeps the
    // cleared state, 0, from matching anything.
    if (Mass.awaitedHeadId > 0 && Mass.awaitedHeadId == headId && Mass.awaitedKandeNr == kandeNr) {
        // Cleared before the calls below, so that posting the same entry again, even from inside
        // the listener, is not reported a second time as the awaited one.
        Mass.awaitedHeadId = Mass.awaitedKandeNr = 0;
        SetSourceKanne(headId, kandeNr);
        if (m_kuulaja)
            m_kuulaja->MassKannePosted(headId, kandeNr);
    }
}

// The base class attaches the form first, so the listener meets an engine that already has it.
// Detaching, with a null form, is not reported.
void TdmKanneDesktop::AttachForm(QObject* form) {
    TdmKanne::AttachForm(form);
    if (form && m_kuulaja)
        m_kuulaja->KanneFormAttached(*this);
}

// --- operations of the document engines -------------------------------------------

void TdmKanneDesktop::ReportProblem(const QString&, int) {}

bool TdmKanneDesktop::DefersCommit() {
    return false;
}

void TdmKanneDesktop::StampRecalculated() {}

// Posts a row still being edited, which also sets off the afterPost hook with its sums and
// AutoCommitRow. It returns true when there was nothing to post as well.
bool TdmKanneDesktop::PostPendingRow() {
    QueryDataSet& rows = quKandeRead();
    if (rows.isEditing())
        rows.post();
    return true;
}

void TdmKanneDesktop::SetKandeHeadId(int, int) {}

// --- field and dataset rules ---------------------------------------------------------

// The engine binds its field handlers when a dataset opens; the desktop's
// are bound after them and replace those it answers itself.
void TdmKanneDesktop::installDesktopRules() {
    QueryDataSet& rows = quKandeRead();
    chainAfterOpen(quKandeHead(), [this](DataSet&) { bindDesktopHeadFields(); });
    chainAfterOpen(rows, [this](DataSet&) { bindDesktopRowFields(); });
    // The engine's own handler is moved into the wrapper, not replaced. It runs first, so the
    // desktop defaults are laid over the engine's. This needs the base constructor to have set its
    // handlers already, and a second installation would wrap the wrapper and run the desktop rules
    // twice.
    auto engineNewRow = std::move(rows.onNewRecord);
    rows.onNewRecord = [this, engineNewRow = std::move(engineNewRow)](DataSet& ds) {
        if (engineNewRow)
            engineNewRow(ds);
        onNewDesktopRow();
    };
    // Builds one wrapper for both post and delete. The previous handler runs first, then the sums
    // are brought up to date, and only then comes AutoCommitRow. In a batch the sums are still
    // recalculated after each row, but AutoCommitRow is left out.
    auto afterRowChange = [this](DataSet::Handler previous) {
        return [this, previous = std::move(previous)](DataSet& ds) {
            if (previous)
                previous(ds);
            Sums().CalcSumsAfterRowChange();
            if (!isBatch())
                AutoCommitRow(1);
        };
    };
    rows.afterPost = afterRowChange(std::move(rows.afterPost));
    rows.afterDelete = afterRowChange(std::move(rows.afterDelete));
    // A cancelled edit stores nothing, so the sums are not recalculated here, yet AutoCommitRow is
    // still called outside a batch.
    auto previousCancel = std::move(rows.afterCancel);
    rows.afterCancel = [this, previousCancel = std::move(previousCancel)](DataSet& ds) {
        if (previousCancel)
            previousCancel(ds);
        if (!isBatch())
            AutoCommitRow(1);
    };
}

void TdmKanneDesktop::bindDesktopHeadFields() {
    DataSet& head = quKandeHead();
    // Cuts spaces and line ends from the end only: "Arve 12 \r\n" is stored as "Arve 12", while
    // leading spaces stay. A text made up of nothing else leaves the field null.
    head.fieldByName(QStringLiteral("KANDE_SELGITUS")).onSetText = [](Field& f, const QString& t) {
        qsizetype end = t.size();
        while (end > 0 && (t[end - 1] == u' ' || t[end - 1] == u'\r' || t[end - 1] == u'\n'))
            --end;
        storeText(f, t.left(end));
    };
    head.fieldByName(QStringLiteral("DOK_TEG_NR")).onSetText = [this](Field& f, const QString& t) {
        setDocumentText(f, t, true);
    };
    head.fieldByName(QStringLiteral("DOK_TEG_NIMI")).onSetText = [this](Field& f, const QString& t) {
        setDocumentText(f, t, false);
    };
    // While RowTextGuard is set the name is stored just as it came. Otherwise SetPartnerName takes
    // over, and this handler writes nothing itself.
    head.fieldByName(QStringLiteral("PART_NIMI")).onSetText = [this](Field& f, const QString& t) {
        if (RowTextGuard)
            storeText(f, t);
        else
            SetPartnerName(t);
    };
    head.fieldByName(QStringLiteral("DOK_TYYP")).onChange = [this](Field&) { onDokTyypChanged(); };
    head.fieldByName(QStringLiteral("PARITOLU")).onGetText = [](Field& f, QString& text, bool displayText) {
        text = paritoluText(f, displayText);
    };
}

// Gives the bare number when the text is not for display, so 5 reads as "5". For display the
// origin's name follows the label, and a null field is empty in both cases.
QString TdmKanneDesktop::paritoluText(const Field& field, bool displayText) {
    if (field.isNull())
        return {};
    const int paritolu = field.asInteger();
    if (!displayText)
        return QString::number(paritolu);
    // Manual entries (1) and entries without an origin say nothing.
    if (paritolu <= 1)
        return {};
    return _("Päritolu:") + u' ' + zq::ledger::TdmZQMainData::GetKandeParitoluNimi(paritolu);
}

void TdmKanneDesktop::bindDesktopRowFields() {
    DataSet& rows = quKandeRead();
    // Each name here needs its own branch in setRowCodeText. Without one, a non-blank text typed
    // into the field would be dropped silently, because this handler replaces the normal storing
    // of the text.
    for (const char* name :
         {"ARVE_ID", "ISIK_ID", "KONTO_NR", "LEPING_ID", "PROJEKT_ID", "VAL_KOOD", "ALLKONTO_NR", "RVK_ID"}) {
        const QString fieldName = QString::fromLatin1(name);
        rows.fieldByName(fieldName).onSetText = [this, fieldName](Field&, const QString& t) {
            setRowCodeText(fieldName, t);
        };
    }
}

// --- rows ------------------------------------------------------------------------------

QString TdmKanneDesktop::pickInEntry(const QString& operation, int kind, const QString& text,
                                     const QString& argument) {
    // The typed-record search and the list both read through this transaction, so it has to be
    // running before either of them.
    trKanne().ensureStarted();
    // A code that names exactly one record is taken as typed; the list opens
    // only for a text that names none or several.
    if (const QString one = m_otsija.FindTypedRecord(kind, text, trKanne(), argument); !one.isEmpty())
        return one;
    zq::ui::LookupRequest request;
    request.kind = kind;
    request.searchText = text;
    request.transaction = &trKanne();
    // With no operation name the list is chosen by kind alone, which is how the currency field
    // calls this method.
    if (operation.isEmpty())
        return m_otsija.LookupByKind(request).trimmed();
    return m_otsija.Pick(operation, request, argument).trimmed();
}

// Routes a typed code to the pick that fits its field. The order of the tests matters: ISIK_ID is
// passed on at once, even when blank or guarded, and the guard and blank cases are settled before
// any list can open.
void TdmKanneDesktop::setRowCodeText(const QString& fieldName, const QString& text) {
    DataSet& rows = quKandeRead();
    if (fieldName == QLatin1String("ISIK_ID")) {
        SetRowFieldText(fieldName, text);
        return;
    }
    const bool blank = text.trimmed().isEmpty();
    // A guarded or blank text is stored without a pick. VAL_KOOD is the exception: left blank, it
    // goes on to get the base currency, unless the guard is set.
    if (RowTextGuard || (blank && fieldName != QLatin1String("VAL_KOOD"))) {
        storeText(rows.fieldByName(fieldName), text);
        return;
    }
    if (fieldName == QLatin1String("ARVE_ID")) {
        // The reference pick offers the open items of the typed reference
        // and may split the row over several of them.
        Viide().PickRowViide(text);
    } else if (fieldName == QLatin1String("KONTO_NR")) {
        const QString konto = pickInEntry(QStringLiteral("PickKonto"), 1, text);
        // An empty result leaves the row's account as it was. The contract, project, currency and
        // similar branches hand their result on even when it is empty.
        if (!konto.isEmpty())
            SetRowFieldText(fieldName, konto);
    } else if (fieldName == QLatin1String("LEPING_ID")) {
        SetRowFieldText(fieldName, pickInEntry(QStringLiteral("PickLeping"), 6, text));
    } else if (fieldName == QLatin1String("RVK_ID")) {
        SetRowFieldText(fieldName, pickInEntry(QStringLiteral("PickRVKlass"), 38, text));
    } else if (fieldName == QLatin1String("PROJEKT_ID")) {
        SetRowFieldText(fieldName, pickInEntry(QStringLiteral("PickProjekt"), 7, text));
    } else if (fieldName == QLatin1String("VAL_KOOD")) {
        // A typed code is resolved without a window; anything else opens the list.
        SetRowFieldText(fieldName, blank ? GetPohiVal(GetDateOrToday(QDate())) : pickInEntry({}, 4, text));
    } else if (fieldName == QLatin1String("ALLKONTO_NR")) {
        // A sub-account is picked within its account, so the account must be on the row first.
        // Without it the error is thrown before any list opens, and the row stays unchanged.
        const QString konto = rows.value(QStringLiteral("KONTO_NR")).toString().trimmed();
        if (konto.isEmpty())
            throw zq::util::EZQError(_("Määra konto!"));
        SetRowFieldText(fieldName, pickInEntry(QStringLiteral("PickAllkonto"), 2, text, konto));
    }
}

void TdmKanneDesktop::onNewDesktopRow() {
    DataSet& head = quKandeHead();
    DataSet& rows = quKandeRead();
    // The defaults come from the entry's head, so they are skipped while it is closed or has no
    // record. The balancing amount below is tried in either case.
    if (head.isActive() && head.fetchedCount() > 0) {
        // The entry's currency, else the base currency of the entry date.
        QString val = head.value(QStringLiteral("VAL_KOOD")).toString().trimmed();
        if (val.isEmpty())
            val = GetPohiVal(head.fieldByName(QStringLiteral("KANDE_KUUP")).asDate());
        if (!val.isEmpty())
            SetFieldText(rows.fieldByName(QStringLiteral("VAL_KOOD")), val);
        // A null or zero project on the head is not copied, so it cannot overwrite what the
        // engine's handler put on the row.
        const QVariant projekt = head.value(QStringLiteral("PROJEKT_ID"));
        if (!projekt.isNull() && projekt.toInt() > 0)
            rows.setValue(QStringLiteral("PROJEKT_ID"), projekt);
    }
    FillBalancingAmount();
}

void TdmKanneDesktop::LogMessage(const QString&) {}

// Proposes on the current row the amount that would balance the entry. It does nothing when the
// entry has several currencies, since one difference cannot then balance them all.
void TdmKanneDesktop::FillBalancingAmount() {
    if (Sums().SeveralCurrencies())
        return;
    // Rounded to cents before the test, so a residue such as 0.001 counts as balanced and proposes
    // nothing.
    const zq::Decimal vahe = zq::Decimal::fromDouble(zq::util::RoundBank(Sums().ValVahe().toDouble()), 2);
    if (vahe.isZero())
        return;
    DataSet& rows = quKandeRead();
    Field& kreedit = rows.fieldByName(QStringLiteral("K_SUM_VAL"));
    Field& deebet = rows.fieldByName(QStringLiteral("D_SUM_VAL"));
    // One filled side is enough to stop here, so an amount entered by the user or set by the
    // engine is never overwritten.
    if (!isBlankAmount(kreedit) || !isBlankAmount(deebet))
        return;
    if (!rows.isEditing())
        rows.edit();
    // The sign picks the side and the stored amount is always positive: a difference of 25.00 goes
    // into K_SUM_VAL as 25.00, and -25.00 goes into D_SUM_VAL as 25.00.
    if (vahe > zq::Decimal())
        kreedit.setValue(vahe.toVariant());
    else
        deebet.setValue((-vahe).toVariant());
}

// The listener's calls have empty bodies, so a listener has to supply only those it cares about.
void TKanneDesktopKuulaja::KanneFormAttached(TdmKanneDesktop&) {}
void TKanneDesktopKuulaja::KannePosted(int, int) {}
void TKanneDesktopKuulaja::MassKannePosted(int, int) {}
void TKanneDesktopKuulaja::MassKonteeriEnded(TdmKanneDesktop&) {}

} // namespace zq::posting
