// What the post buttons make of received invoices: in the warehouse program
// stock documents, in the finance program journal entries by the posting
// description of the e-invoice transaction type, through the journal
// desktop's mass posting; and a register row's link to its entry.
#include "core/db/dataset.h"
#include "core/db/decimal.h"
#include "core/db/displayformat.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/maindata/maindata.h"
#include "core/util/error.h"
#include "core/util/format_settings.h"
#include "core/util/user_dialogs.h"
#include "ledger/autopost/continpvar.h"
#include "ledger/autopost/contvargroup.h"
#include "posting/desktop/dmkannedesktop.h"
#include "posting/einvoice_imp/dmearveimp.h"
#include "posting/einvoice_imp/earveimp_dates.h"
#include "ui/lookup/otsija.h"

#include <QDate>

#include <libxml/tree.h>

#include <cstdlib>
#include <optional>
#include <utility>

namespace zq::einvoice_imp {

using zq::util::EZQError;
using zq::util::getUserDialogs;

namespace {

// Walks the rows of the received-invoice list and turns each row that fits into a stock document
// or a journal entry. KonteeriEArved reads the parameters and picks the branch; FirstInvoice and
// NextInvoice move through the list, and PrepareInvoice fills CurrentInvoice and SellerPartId,
// which the later steps read. A journal run hands the desktop two helpers: one answers its
// variables from the current invoice, the other moves the list and hears of posted entries. Each
// posted entry comes back through OnEntryPosted, which writes its number to the row. endJournalRun
// takes the run apart and must happen once per run, either after the desktop's call or from inside
// it.
const QString kCaption = QStringLiteral("E-arved");
const QString kEntryDone = QStringLiteral("Konteeringukanne on juba tehtud.");

// A missing column, a null and a stored 0 all give 0, so callers can read 0 as "no id" and a list
// without the column still works.
int intOf(const zq::db::DataSet& list, const char* name) {
    const zq::db::Field* f = list.findField(QLatin1String(name));
    return f && !f->isNull() ? f->asInteger() : 0;
}

// Needs a head id and a known state other than 2: head 15 with state 1 is live, while head 15 with
// state 2 or a null state is not.
bool liveState(const zq::db::DataSet& list, const char* head, const char* state) {
    const zq::db::Field* s = list.findField(QLatin1String(state));
    return intOf(list, head) != 0 && s && !s->isNull() && s->asInteger() != 2;
}

// The eof test matters after a run: a list read to its end is not empty, yet it has no current
// row.
bool hasRow(zq::db::DataSet& list) {
    return list.isActive() && !list.isEmpty() && !list.eof();
}

// The text of a path from the invoice element, as written.
QString textAt(xmlNode* invoice, const char* path) {
    return FindXmlPath(invoice, QLatin1String(path)).rawText().trimmed();
}

// A sum of the invoice as the info line shows it: "." the decimal
// separator, commas ignored; a text that is no number is shown as written,
// for the line only describes the invoice.
struct SumText {
    // Empty when the text is no number; raw then stands in for it when shown and compared.
    std::optional<zq::Decimal> value;
    QString raw;
    // "1,234.50" is parsed as 1234.50, while raw keeps the comma.
    explicit SumText(const QString& text)
        : value(zq::Decimal::parse(QString(text).remove(u',').trimmed()))
        , raw(text.trimmed()) {}
    bool empty() const { return raw.isEmpty(); }
    // A text that is no number is not zero, so it still appears in the info line.
    bool zero() const { return value && value->isZero(); }
    QString shown() const { return value ? zq::db::formatNumber(QStringLiteral("#,##0.00##"), *value) : raw; }
    // Two numbers are compared by value, so "1,000.00" equals "1000.00". If either side is no
    // number the texts themselves are compared, and a missing sum differs from a given one.
    bool operator!=(const SumText& other) const {
        return value && other.value ? *value != *other.value : raw != other.raw;
    }
};

QString dateText(const QDate& date) {
    return date.isValid() ? date.toString(zq::util::getFormatSettings().shortDateFormat) : QString();
}

// Commits the list's writes when it goes, also when a step after the
// write fails.
struct CommitRetainingAtEnd {
    zq::db::Transaction& tr;
    ~CommitRetainingAtEnd() {
        // An exception leaving a destructor would end the program, and this one may run while
        // another error is already on its way up.
        try {
            if (tr.isActive())
                tr.commitRetaining();
        } catch (...) {
        }
    }
};

// Only a query dataset with a refresh statement can read its row again; for other lists the row
// keeps the values it held.
void refreshRow(zq::db::DataSet& list) {
    if (auto* q = dynamic_cast<zq::db::QueryDataSet*>(&list);
        q && hasRow(list) && !q->updateSql().refreshSql.isEmpty())
        q->refreshRecord();
}

} // namespace

// --- the state of a row --------------------------------------------------------------------

TEArveDocumentState TdmEArveImp::GetDocumentState(zq::db::DataSet& list) {
    TEArveDocumentState s;
    if (!hasRow(list))
        return s;
    // The two kinds are judged separately, so a row can show both; the callers decide which one
    // stands in the way.
    s.entry = liveState(list, "KANDE_HEAD_ID", "KANDE_STATE");
    s.stockDocument = liveState(list, "L_DOK_HEAD_ID", "L_DOK_STATE");
    return s;
}

// The name, number, date and total are put in for every invoice. The due date, penalty, balance
// and amount to pay are added only when they say something more.
QString TdmEArveImp::InvoiceSummaryText(const zq::einvoice::IXMLInvoice& invoice) {
    xmlNode* inv = invoice ? invoice->nativeNode() : nullptr;
    if (!inv)
        return {};
    QString text = textAt(inv, "InvoiceInformation.DocumentName") + QStringLiteral(" nr ") +
                   textAt(inv, "InvoiceInformation.InvoiceNumber");
    if (FindXmlPath(inv, QStringLiteral("InvoiceInformation.Type.type")).rawText() == QLatin1String("CRE"))
        text += QStringLiteral(" (kreeditarve)");
    const QDate date = dateOf(textAt(inv, "InvoiceInformation.InvoiceDate"));
    text += QStringLiteral("; kuupäev ") + dateText(date);
    if (const QString due = textAt(inv, "InvoiceInformation.DueDate"); !due.isEmpty()) {
        const QDate dueDate = dateOf(due);
        // The distance counts without its sign: 1 March to 15 March gives 14, and so does the
        // reverse. If either date cannot be read it is 0.
        const qint64 days = date.isValid() && dueDate.isValid() ? std::llabs(date.daysTo(dueDate)) : 0;
        text += QStringLiteral("; maksetähtaeg ") + dateText(dueDate) + QStringLiteral(" (") +
                QString::number(days) + QStringLiteral(" p)");
    }
    // A missing total is shown as 0, but the total itself stays empty for the comparison with the
    // amount to pay further down.
    const SumText total(textAt(inv, "InvoiceSumGroup.TotalSum"));
    text += QStringLiteral("; arvesumma ") + (total.empty() ? SumText(QStringLiteral("0")) : total).shown();
    if (const SumText penalty(textAt(inv, "InvoiceSumGroup.PenaltySum")); !penalty.empty() && !penalty.zero())
        text += QStringLiteral("; viivis/trahv ") + penalty.shown();
    if (const SumText balance(textAt(inv, "InvoiceSumGroup.Balance.BalanceEnd"));
        !balance.empty() && !balance.zero())
        text += QStringLiteral("; saldo ") + balance.shown();
    // With a total of 120.00, an amount to pay of 120.00 is left out and one of 150.00 is shown.
    // If the total is missing, a given amount to pay is always shown.
    if (const SumText toPay(textAt(inv, "InvoiceSumGroup.TotalToPay")); !toPay.empty() && toPay != total)
        text += QStringLiteral("; tasuda kokku ") + toPay.shown();
    return text;
}

// --- the rows of a run ----------------------------------------------------------------------

bool TdmEArveImp::PrepareInvoice(zq::db::DataSet& list, bool journal, bool stockDocuments) {
    // Cleared before any check, so that a refused row also leaves no match behind from an earlier
    // invoice.
    ClearImportRuleMatch();
    // An absent or null mark reads as 0 and refuses the row as well.
    if (!hasRow(list) || intOf(list, "TEE_DOK_KANNE") <= 0)
        return false;
    const TEArveDocumentState state = GetDocumentState(list);
    // Only a document of the other kind bars the row. A row with a live entry passes a journal
    // run, which is how it can be posted again, but is skipped in a stock document run.
    if ((state.stockDocument && journal) || (state.entry && stockDocuments))
        return false;
    // The group item points into the XML tree of the invoice held so far, so it has to go before
    // that invoice is replaced.
    CurrentGroupItem = nullptr;
    CurrentInvoice = GetStoredInvoice(intOf(list, "E_ARVE_IMP_ID"));
    if (!CurrentInvoice)
        return false;
    // This may ask the user to pick or add a partner, so preparing a row can stop for a dialog.
    SellerPartId = FindSellerPartner(CurrentInvoice);
    // The invoice is let go again, so a row without a partner leaves none behind as the current
    // invoice.
    if (SellerPartId <= 0) {
        CurrentInvoice.reset();
        return false;
    }
    if (m_aken)
        m_aken->RunRowPrepared(QStringLiteral(" Alusdokument (e-arve): ") +
                               InvoiceSummaryText(CurrentInvoice));
    return true;
}

// For a single row only the current one is tried and the cursor stays put. For all rows the search
// starts at the top and stops on the first row that can be prepared, leaving the cursor there.
bool TdmEArveImp::FirstInvoice(zq::db::DataSet& list, bool journal, bool allRows, bool stockDocuments) {
    if (!list.isActive() || list.isEmpty())
        return false;
    if (!allRows)
        return PrepareInvoice(list, journal, stockDocuments);
    for (list.first(); !list.eof(); list.next())
        if (PrepareInvoice(list, journal, stockDocuments))
            return true;
    return false;
}

// Moves on before testing, so the cursor must still stand on the row handled last. Rows that
// cannot be prepared are passed over; when none is left the list stands at its end.
bool TdmEArveImp::NextInvoice(zq::db::DataSet& list, bool journal, bool stockDocuments) {
    if (!list.isActive())
        return false;
    for (list.next(); !list.eof(); list.next())
        if (PrepareInvoice(list, journal, stockDocuments))
            return true;
    return false;
}

// --- the dispatcher --------------------------------------------------------------------------

void TdmEArveImp::readPostingParams() {
    // Read again at the start of each run, so a changed setting counts from the next run on.
    KontTehLiik = m_mainData.settings().GetSetupParamStr(E_ARVE_XML_KONT_TEH_LIIK).trimmed();
    LaoDokTehLiik = m_mainData.settings().GetSetupParamStr(E_ARVE_XML_LAODOK_TEH_LIIK).trimmed();
    LaoDokTehLiikKred = m_mainData.settings().GetSetupParamStr(E_ARVE_XML_LAODOK_TEH_LIIK_KRED).trimmed();
    if (m_services.financeProgram)
        return;
    // Gives the code in the second column of the first row returned, or an empty text when no
    // active type has this option.
    auto firstActive = [this](int tellOpt) {
        zq::db::Query q(trImport(), QStringLiteral("SELECT DOK_TYYP_KOOD, TEH_LIIK_KOOD FROM TEH_LIIK "
                                                   "WHERE TELL_OPT = :TELL_OPT AND AKTIIVNE = 1"));
        q.setParam(QStringLiteral("TELL_OPT"), tellOpt);
        q.open();
        return q.next() ? q.value(1).toString().trimmed() : QString();
    };
    // The lookup only fills a blank setting; a type that was set is kept as it is.
    if (LaoDokTehLiik.isEmpty())
        LaoDokTehLiik = firstActive(4);
    if (LaoDokTehLiikKred.isEmpty())
        LaoDokTehLiikKred = firstActive(16);
}

// Checks the one row the user stands on and tells the reason for a refusal, which a run over all
// rows does not do. It may switch journal on but never off.
bool TdmEArveImp::checkOneRow(zq::db::DataSet& list, bool askRepost, bool& journal) {
    if (!hasRow(list))
        return false;
    if (intOf(list, "TEE_DOK_KANNE") == 0) {
        getUserDialogs().Info(QStringLiteral("E-arve on märgitud mitteaktiivseks"), kCaption);
        return false;
    }
    const TEArveDocumentState state = GetDocumentState(list);
    // Tested before the entry, so a row that has both is refused for its stock document.
    if (state.stockDocument) {
        getUserDialogs().Info(QStringLiteral("Laodokument on juba tehtud"), kCaption);
        return false;
    }
    // With no entry type set there is nothing to post again with, so a live entry ends the matter
    // here.
    if (state.entry) {
        if (KontTehLiik.isEmpty()) {
            getUserDialogs().Info(kEntryDone, kCaption);
            return false;
        }
        // Without askRepost the row is posted again with no question.
        if (askRepost && !getUserDialogs().askOkCancel(
                             kEntryDone + QStringLiteral(" Kas konteerime uuesti üle?"), kCaption))
            return false;
        // A row with a live entry can only go to the journal. In the warehouse program this skips
        // the stock document branch and ends in the error raised there.
        journal = true;
    }
    return true;
}

// Returns true only when making a stock document asked for a refresh of the list. A journal run
// gives false and reports its count through RunEnded instead.
bool TdmEArveImp::KonteeriEArved(zq::db::DataSet& list, bool allRows, bool askRepost, QObject* owner) {
    readPostingParams();
    // One of the two types is enough. For the warehouse program the fallback lookup has already
    // been tried by now.
    if (KontTehLiik.isEmpty() && LaoDokTehLiik.isEmpty())
        throw EZQError(
            QStringLiteral("Toimingu tehinguliik määramata (seadistusparameetrid ") +
            E_ARVE_XML_KONT_TEH_LIIK + QStringLiteral(" ja ") + E_ARVE_XML_LAODOK_TEH_LIIK +
            QStringLiteral(").\nProbleemi lahendamiseks palun võtke ühendust Orvantis kasutajatoega."));
    // Forgets the entry that last got attachments, so that an earlier run cannot make this one
    // skip linking them.
    LinkedAttachHeadId = 0;
    // An empty list asks nothing.
    if (!list.isActive() || list.isEmpty())
        return false;
    if (m_services.financeProgram) {
        // With only a stock document type set, the finance program posts nothing and returns
        // false.
        bool journal = !KontTehLiik.isEmpty();
        if (!allRows && !checkOneRow(list, askRepost, journal))
            return false;
        if (journal)
            PostToJournal(list, allRows, owner);
        return false;
    }
    // Here the journal is chosen only when it is the sole type set. With both types set, stock
    // documents are offered, unless checkOneRow finds a live entry on the single row.
    bool journal = !KontTehLiik.isEmpty() && LaoDokTehLiik.isEmpty();
    bool stockDocuments = false;
    if (!allRows && !checkOneRow(list, askRepost, journal))
        return false;
    if (!LaoDokTehLiik.isEmpty() && !journal) {
        // The question is put only when both types are set; with the stock document type alone
        // there is no choice to confirm.
        if (!KontTehLiik.isEmpty()) {
            const QString question = QStringLiteral("Koostame laodokumendi") +
                                     (allRows ? QStringLiteral("d?") : QStringLiteral("?"));
            if (!getUserDialogs().askOkCancel(question, kCaption))
                return false;
        }
        stockDocuments = true;
    }
    if (journal)
        throw EZQError(QStringLiteral("E-arveid konteerida saab ainult zivozevmoodulis"));
    // Asks with journal off, so rows that already have a live entry are not taken.
    if (!FirstInvoice(list, false, allRows, stockDocuments))
        return false;
    bool made = false;
    // Lets the invoice go on every way out, also when making a document throws.
    struct ReleaseInvoice {
        TdmEArveImp& m;
        ~ReleaseInvoice() { m.CurrentInvoice.reset(); }
    } release{*this};
    do {
        if (stockDocuments) {
            // Three outcomes: no value means that no window could be opened and stops the run,
            // true asks for a refresh, and false leaves the list alone.
            const std::optional<bool> refresh =
                m_aken ? m_aken->MakeStockDocument(list, owner) : std::nullopt;
            if (!refresh)
                throw EZQError(QStringLiteral("Laodokumendi akent ei saa avada"));
            made = *refresh || made;
        }
        // Released before the move, as NextInvoice loads the invoice of the row it stops on.
        CurrentInvoice.reset();
    } while (allRows && NextInvoice(list, false, stockDocuments));
    return made;
}

// Posts one invoice by its id. The list is opened if needed and its cursor moved to the row, since
// the single-row run works on the current row.
bool TdmEArveImp::KonteeriEArve(zq::db::DataSet& list, int eArveImpId, QObject* owner) {
    if (!list.isActive())
        list.open();
    if (eArveImpId <= 0 || !list.locate(QStringLiteral("E_ARVE_IMP_ID"), eArveImpId))
        throw EZQError(QStringLiteral("Vastuvõetud e-arvet ei ole e-arvete nimekirjas"));
    return KonteeriEArved(list, false, true, owner);
}

// --- the journal run (finance program) ---------------------------------------------------------

bool TdmEArveImp::InvoiceVars::FirstInGroup(zq::autopost::ContVarGroup& g) {
    // The group's name is itself the path of the XML elements to walk through.
    return m_imp.EArveFirstInGroup(g.Name);
}
bool TdmEArveImp::InvoiceVars::NextInGroup(zq::autopost::ContVarGroup& g) {
    return m_imp.EArveNextInGroup(g.Name);
}
// The answer is not passed on; a path that is not found leaves the variable as it came.
void TdmEArveImp::InvoiceVars::GetContVar(zq::autopost::ContInpVar& v) {
    m_imp.EArveGetContVar(v);
}
double TdmEArveImp::InvoiceVars::GetTotalsVar(const QString& name, bool& found, void*) {
    return m_imp.EArveGetVarValue(name, found);
}

// The desktop's full type is included here, so its destructor can run.
void TdmEArveImp::DesktopFree::operator()(zq::posting::TdmKanneDesktop* desktop) const {
    delete desktop;
}

// The run's entry window attached, its awaited entries posted, and its end:
// within the module's own call to the desktop the end is only noted (the
// call ends the run), later it ends the run from inside the desktop. It also
// moves the run over the list's invoices, lent to the desktop's run settings
// while it lives.
class TdmEArveImp::RunKuulaja final : public zq::posting::TKanneDesktopKuulaja,
                                      public zq::posting::TMassKonteeriLiikumine {
public:
    // The scope member is initialised last and registers this listener with the desktop, so the
    // desktop reference has to be set first.
    RunKuulaja(TdmEArveImp& imp, zq::posting::TdmKanneDesktop& desktop)
        : m_imp(imp)
        , m_desktop(desktop)
        , m_lent(desktop, *this) {
        m_desktop.Mass.liikumine = this;
    }
    // Cleared only while it still points here, so a mover set by someone else stays.
    ~RunKuulaja() override {
        if (m_desktop.Mass.liikumine == this)
            m_desktop.Mass.liikumine = nullptr;
    }
    // The desktop holds this object's address, so a copy would leave it pointing at the wrong one.
    RunKuulaja(const RunKuulaja&) = delete;
    RunKuulaja& operator=(const RunKuulaja&) = delete;
    // The result is not needed: a search without a hit leaves the list at its end.
    void firstRecord(zq::db::DataSet& list) override { m_imp.FirstInvoice(list, true, true, false); }
    void nextRecord(zq::db::DataSet& list) override { m_imp.NextInvoice(list, true, false); }
    void KanneFormAttached(zq::posting::TdmKanneDesktop& desktop) override {
        m_imp.OnEntryFormAttached(desktop);
    }
    void MassKannePosted(int headId, int kandeNr) override {
        m_imp.OnEntryPosted(m_desktop, headId, kandeNr);
    }
    void MassKonteeriEnded(zq::posting::TdmKanneDesktop&) override {
        // Ending the run now would destroy the desktop in the middle of the call PostToJournal is
        // waiting for. The flag lets PostToJournal do it when the call returns.
        if (withinCall)
            m_imp.m_runEnded = true;
        else
            m_imp.endJournalRun(true);
    }
    // True from the start, because the listener is made just before the desktop is called.
    // PostToJournal clears it when the call returns with the run still open.
    bool withinCall = true;

private:
    TdmEArveImp& m_imp;
    zq::posting::TdmKanneDesktop& m_desktop;
    zq::posting::TKanneDesktopKuulajaScope m_lent;
};

// The listener's type is complete only in this file, so it has to be deleted here.
void TdmEArveImp::RunKuulajaFree::operator()(RunKuulaja* kuulaja) const {
    delete kuulaja;
}

// Sets up the desktop, its variables and its listener, and starts the mass posting. The run may
// outlive this method when an entry window stays open, so its parts are kept in members until
// endJournalRun.
void TdmEArveImp::PostToJournal(zq::db::DataSet& list, bool allRows, QObject* owner) {
    PostedCount = 0;
    zq::util::DialogQuestion q;
    q.buttons = zq::util::DialogButtons::YesNoCancel;
    q.text = QStringLiteral("Näitame kandeid ?");
    q.caption = QStringLiteral("E-arvete konteerimine");
    q.icon = zq::util::MessageKind::Information;
    const zq::util::DialogAnswer show = getUserDialogs().Ask(q);
    if (show == zq::util::DialogAnswer::Cancel)
        return;
    // firstRecord searches from the top of the list and suits only a run over all rows, so a
    // single row is prepared here. Leaving at this point has nothing to undo, as no desktop exists
    // yet.
    if (!allRows && !FirstInvoice(list, true, false, false))
        return;
    // A desktop still held means that an entry window of the previous run is open. Replacing it
    // would destroy it under that window.
    if (m_desktop)
        throw EZQError(QStringLiteral("E-arvete konteerimine juba käib"));
    std::unique_ptr<zq::posting::TdmKanneDesktop> desktop =
        m_services.program ? m_services.program->newJournalDesktop() : nullptr;
    if (!desktop)
        throw EZQError(QStringLiteral("E-arveid konteerida saab ainult zivozevmoodulis"));
    // Ownership moves to the member, which has its own deleter, by release and reset.
    m_desktop.reset(desktop.release());
    m_runOwner = owner;
    m_runErrors.clear();
    // Must be cleared before the call, since the listener may set it while the call runs.
    m_runEnded = false;
    zq::posting::TdmKanneDesktop& d = *m_desktop;
    if (owner && m_aken)
        m_aken->RunStarted(owner);
    d.Mass.showEntries = show == zq::util::DialogAnswer::Yes;
    // PrepareInvoice lets rows with a live entry through, so the desktop has to accept posting
    // them again.
    d.Mass.repost = true;
    d.Mass.fixedTehLiik = KontTehLiik;
    // Errors are collected and shown together at the end for a run over all rows; a single row
    // gets no collecting list.
    d.Mass.errors = allRows ? &m_runErrors : nullptr;
    d.ParitoluKood = EArveKanneParitolu;
    // Made once and kept for later runs, as it reads whatever invoice is current at the moment it
    // is asked.
    if (!m_vars)
        m_vars = std::make_unique<InvoiceVars>(*this);
    // The variables and the listener both have to be in place before MassKonteeri, which works
    // through them.
    m_reading = std::make_unique<zq::journal::TKonteeriVarScope>(d, *m_vars);
    m_kuulaja.reset(new RunKuulaja(*this, d));
    try {
        d.MassKonteeri(&list, allRows, !allRows);
    } catch (...) {
        // The call has already been left by the exception, so the desktop can be deleted at once.
        // The error then goes on to the caller.
        endJournalRun(false);
        throw;
    }
    // An entry window keeps the run going until it closes; the desktop's
    // end then comes later.
    if (m_runEnded)
        endJournalRun(false);
    else
        m_kuulaja->withinCall = false;
}

void TdmEArveImp::endJournalRun(bool insideDesktop) {
    // A second call finds no desktop and does nothing.
    if (!m_desktop)
        return;
    // The desktop may be inside its own call: it goes when the program's
    // events are next handled, no longer telling this module anything.
    zq::posting::TdmKanneDesktop* d = m_desktop.release();
    // The listener and the variable scope both refer to the desktop, so they go before it is
    // deleted.
    m_kuulaja.reset();
    m_reading.reset();
    if (insideDesktop)
        d->deleteLater();
    else
        delete d;
    // The run's state is taken out and cleared before the warning and RunEnded, so the module is
    // already free for a new run when they are reached.
    QObject* owner = m_runOwner;
    m_runOwner = nullptr;
    const QStringList errors = std::exchange(m_runErrors, {});
    if (!errors.isEmpty())
        getUserDialogs().Warning(errors.join(u'\n'), QStringLiteral("E-arvete konteerimine"));
    // Sent also when nothing was posted, with a count of 0.
    if (m_aken)
        m_aken->RunEnded(owner, PostedCount);
}

void TdmEArveImp::OnEntryPosted(zq::posting::TdmKanneDesktop& desktop, int headId, int) {
    PostedHeadId = headId;
    // Without a source list there is no row to write to, but the entry is counted all the same.
    if (desktop.Mass.source)
        StoreEntryLink(*desktop.Mass.source);
    ++PostedCount;
}

void TdmEArveImp::OnEntryFormAttached(zq::posting::TdmKanneDesktop& desktop) {
    if (m_aken)
        m_aken->RunEntryFormAttached(desktop);
    if (!desktop.Mass.source || !hasRow(*desktop.Mass.source))
        return;
    // A head id of 0 makes LinkAttachmentsToEntry take the id of the entry open in the desktop.
    const int id = intOf(*desktop.Mass.source, "E_ARVE_IMP_ID");
    if (!LinkAttachmentsToEntry(id, 0, &desktop))
        return;
    zq::db::QueryDataSet& links = desktop.quAttdKanne();
    // The links were inserted by a statement of their own, so an open dataset shows them only
    // after it is read again.
    if (links.isActive()) {
        links.close();
        links.open();
    }
}

// --- the row's entry ----------------------------------------------------------------------------

void TdmEArveImp::StoreEntryLink(zq::db::DataSet& list) {
    // A row that already holds the number is left alone, attachments included: posting entry 812
    // again for a row that shows 812 writes nothing.
    if (!hasRow(list) || intOf(list, "KANDE_HEAD_ID") == PostedHeadId)
        return;
    const int id = intOf(list, "E_ARVE_IMP_ID");
    zq::db::Transaction& tr = trImport();
    {
        // Declared before the query, so it is destroyed after it. The link, the registration and
        // the attachments are thus committed together at the end of the block.
        CommitRetainingAtEnd commit{tr};
        zq::db::Query q(tr, QStringLiteral("UPDATE E_ARVE_IMP SET KANDE_HEAD_ID = :HEAD_ID "
                                           "WHERE E_ARVE_IMP_ID = :ID"));
        q.setParam(QStringLiteral("HEAD_ID"), PostedHeadId);
        q.setParam(QStringLiteral("ID"), id);
        q.execute();
        // The centre is told the number the row shows now.
        refreshRow(list);
        RegistreeriErpDokNr(id);
        // When an entry window was shown, OnEntryFormAttached has already linked the attachments
        // to this entry.
        if (PostedHeadId != LinkedAttachHeadId)
            LinkAttachmentsToEntry(id, PostedHeadId, nullptr);
    }
}

bool TdmEArveImp::LinkAttachmentsToEntry(int eArveImpId, int headId, zq::posting::TdmKanneDesktop* desktop) {
    if (headId == 0 && desktop)
        headId = desktop->HeadId();
    // An entry without an id yet cannot take links, and false tells the caller that nothing was
    // added.
    if (headId <= 0 || eArveImpId <= 0)
        return false;
    LinkedAttachHeadId = headId;
    // With a desktop the links are written in its own transaction, so they stand or fall with the
    // entry being worked on there.
    zq::db::Transaction& tr = desktop ? desktop->trKanne() : trImport();
    // NOT EXISTS lets the statement be repeated: with documents 5 and 6 and a link from 5 to entry
    // 812 in place, only 6 is added.
    return zq::maindata::TdmMainData::ExecSqlStatement(
        QStringLiteral(
            "INSERT INTO ATTD_KANNE (ATTD_KANNE_ID, ATTD_DOCUMENT_ID, HEAD_ID) "
            "SELECT GEN_ID(GEN_ATTD_KANNE_ID, 1), D.ATTD_DOCUMENT_ID, :HEAD_ID FROM ATTD_DOCUMENT D "
            "WHERE D.E_ARVE_IMP_ID = :E_ARVE_IMP_ID AND NOT EXISTS (SELECT 1 FROM ATTD_KANNE K "
            "WHERE K.ATTD_DOCUMENT_ID = D.ATTD_DOCUMENT_ID AND K.HEAD_ID = :HEAD_ID)"),
        tr.database(), nullptr, &tr,
        {{QStringLiteral("HEAD_ID"), headId}, {QStringLiteral("E_ARVE_IMP_ID"), eArveImpId}});
}

// An entry in state 2 does not count as live, so such a row may be given another entry.
bool TdmEArveImp::CanLinkToEntry(zq::db::DataSet& list) {
    return m_services.financeProgram && hasRow(list) && intOf(list, "TEE_DOK_KANNE") != 0 &&
           !GetDocumentState(list).any();
}

// A live stock document bars this even when the row has an entry.
bool TdmEArveImp::CanUnlinkFromEntry(zq::db::DataSet& list) {
    const TEArveDocumentState s = GetDocumentState(list);
    return m_services.financeProgram && s.entry && !s.stockDocument;
}

void TdmEArveImp::LinkToEntry(zq::db::DataSet& list, int kandeNr) {
    if (!CanLinkToEntry(list))
        return;
    if (!m_services.otsija)
        throw EZQError(QStringLiteral("Kannet ei saa numbri järgi otsida"));
    // PostedHeadId only carries the found id to StoreEntryLink here. It goes back to 0 on every
    // way out, also when storing throws.
    struct Reset {
        int& v;
        ~Reset() { v = 0; }
    } reset{PostedHeadId};
    // Nothing above 0 means no such entry, and the row is left unchanged without a message.
    PostedHeadId = m_services.otsija->FindKandeHeadByNr(kandeNr);
    if (PostedHeadId > 0)
        StoreEntryLink(list);
}

bool TdmEArveImp::UnlinkFromEntry(zq::db::DataSet& list) {
    if (!CanUnlinkFromEntry(list) || intOf(list, "KANDE_HEAD_ID") <= 0)
        return false;
    zq::db::Transaction& tr = trImport();
    {
        // The block ends before the refresh, so the cleared number is committed first and the row
        // is read again afterwards.
        CommitRetainingAtEnd commit{tr};
        zq::db::Query q(
            tr, QStringLiteral("UPDATE E_ARVE_IMP SET KANDE_HEAD_ID = NULL WHERE E_ARVE_IMP_ID = :ID"));
        q.setParam(QStringLiteral("ID"), intOf(list, "E_ARVE_IMP_ID"));
        q.execute();
    }
    refreshRow(list);
    return true;
}

} // namespace zq::einvoice_imp
