/*
 * Lays out a text report as a list of lines, walking a dataset and placing bands page by page.
 * PrepareReport drives the walk: it fetches a record, lets the groups compare their values, prints
 * footers and headers where a value changed, prints the detail band and then runs the nested
 * lists, which use the same walk. Line count, page flag and destination list are passed up the
 * master chain, so nested lists and groups write into the report's own page. Placement goes
 * through MakeBand, which renders a band, and one of the Insert functions, which differ in how
 * they treat a full page. StartReport must run before records are placed, and EndReport closes the
 * groups and footers.
 */
#include "ui/txreport/txcontroller.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/displayformat.h"
#include "core/db/field.h"
#include "core/util/date_text.h"
#include "core/util/error.h"

#include <algorithm>

namespace zq::txreport {

namespace {

// Erases each occurrence of the item and does nothing when it is absent, so detaching twice does
// no harm.
template <class T> void removeFrom(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

} // namespace

// --- every controller ----------------------------------------------------

TTXCustomController::TTXCustomController(QString name)
    : Name(std::move(name)) {}

// Unlinks without deleting: bands and child controllers are held here as plain pointers. A band is
// released only if it still names this controller as master, since it may have been given to
// another one.
TTXCustomController::~TTXCustomController() {
    if (m_detailBand && m_detailBand->GetMaster() == this)
        m_detailBand->SetMaster(nullptr);
    // m_master is cleared directly because the children's SetMaster would erase them from the very
    // list this loop is walking.
    for (TTXMasterDetail* d : m_details)
        d->m_master = nullptr;
    for (TTXGroup* g : m_groups)
        g->m_master = nullptr;
}

// Runs at the start of every PrepareReport. A nested list therefore begins afresh for each record
// of its master, its groups included.
void TTXCustomController::Reset() {
    if (m_detailBand)
        m_detailBand->Reset();
    for (TTXMasterDetail* d : m_details)
        d->Reset();
    for (TTXGroup* g : m_groups)
        g->Reset();
}

// Counts the lines that repeated group footers will need at the foot of a page. The overrides call
// this first because it starts from zero, then add their own footers.
void TTXCustomController::CalcReservedLines() {
    ReservedLines = 0;
    for (const TTXGroup* g : m_groups)
        if (g->RepeateFooter)
            ReservedLines += rows(g->GroupFooter());
}

void TTXCustomController::StartPage() {
    groupsStartPage();
}

void TTXCustomController::EndPage() {
    groupsEndPage();
}

TTXReport* TTXCustomController::BigMaster() {
    return m_master ? m_master->BigMaster() : nullptr;
}

int TTXCustomController::GetLinesOnThisPage() const {
    return m_master ? m_master->GetLinesOnThisPage() : 0;
}
void TTXCustomController::SetLinesOnThisPage(int value) {
    if (m_master)
        m_master->SetLinesOnThisPage(value);
}
// Without a master this gives 0, the same value that means an endless page to the checks below.
int TTXCustomController::GetLinesPerPage() const {
    return m_master ? m_master->GetLinesPerPage() : 0;
}
int TTXCustomController::GetColsPerPage() const {
    return m_master ? m_master->GetColsPerPage() : 0;
}
void TTXCustomController::SetColsPerPage(int value) {
    for (TTXRBand* b : {m_detailBand})
        if (b)
            b->ColsPerPage = value;
    for (TTXMasterDetail* d : m_details)
        d->SetColsPerPage(value);
    for (TTXGroup* g : m_groups)
        g->SetColsPerPage(value);
}
void TTXCustomController::SetBandParams(TTXRBand* band) {
    if (band)
        band->ColsPerPage = GetColsPerPage();
}
void TTXCustomController::SetDetailBand(TTXRBand* band) {
    setBand(m_detailBand, band);
}
// Stores the link and takes over the master's page width; entry in the master's lists is left to
// the overrides. A controller cannot be its own master, which would make the calls up the chain
// endless.
void TTXCustomController::SetMaster(TTXCustomController* master) {
    if (master == this)
        return;
    m_master = master;
    if (master)
        SetColsPerPage(master->GetColsPerPage());
}
void TTXCustomController::SetDestStrings(QStringList* strings) {
    if (m_master)
        m_master->SetDestStrings(strings);
}
QStringList* TTXCustomController::GetDestStrings() const {
    return m_master ? m_master->GetDestStrings() : nullptr;
}
void TTXCustomController::SetPageIsNew(bool value) {
    if (m_master)
        m_master->SetPageIsNew(value);
}
bool TTXCustomController::GetPageIsNew() const {
    return m_master && m_master->GetPageIsNew();
}
QString TTXCustomController::GetSysInfoStr(TTXSysDataType ThisType, const QString& FormatString) const {
    return m_master ? m_master->GetSysInfoStr(ThisType, FormatString) : QString();
}
// Forgets the band so that no later walk follows the pointer. Overrides do the same for their own
// slots.
void TTXCustomController::BandRemoving(TTXRBand* band) {
    if (m_detailBand == band)
        m_detailBand = nullptr;
}

// The old band is released before the new one is linked, so setting the same band again ends with
// it linked. A null band just empties the slot.
void TTXCustomController::setBand(TTXRBand*& slot, TTXRBand* band) {
    if (slot && slot->GetMaster() == this)
        slot->SetMaster(nullptr);
    slot = band;
    if (band) {
        band->SetMaster(this);
        SetBandParams(band);
    }
}

// Moves to the first or the next record and tells whether there is one. A handler in OnNeedData
// replaces the dataset altogether; found starts as false, so a handler that leaves it alone ends
// the walk.
bool TTXCustomController::NeedMoreData() {
    if (OnNeedData) {
        bool found = false;
        OnNeedData(*this, NeedFirstData, found);
        return found;
    }
    db::DataSet* ds = m_dataSource ? m_dataSource->dataSet() : nullptr;
    if (!ds || !ds->isActive())
        return false;
    if (NeedFirstData)
        ds->first();
    else
        ds->next();
    return !ds->eof();
}

// --- line placement ------------------------------------------------------

void TTXCustomController::appendLines(const QStringList& list) {
    // The Insert functions all add their lines here, which keeps the line count in step with the
    // destination list. Lines added elsewhere would make the page breaks come too late.
    QStringList* dest = GetDestStrings();
    if (!dest)
        throw util::EZQError(QStringLiteral("ERROR: ") + Name +
                             QStringLiteral(": no destination for the lines"));
    dest->append(list);
    SetLinesOnThisPage(GetLinesOnThisPage() + int(list.size()));
}

// Renders a band without placing it. Each call runs the band's print hooks, so rendering twice is
// not neutral. A null or refused band gives an empty list.
void TTXCustomController::MakeBand(QStringList& list, TTXRBand* band) {
    list.clear();
    if (!band)
        return;
    const bool doPrint = band->DoBeforePrint(true);
    if (doPrint)
        band->GiveStrings(list);
    // Called for a refused band too, with false, so that the band can tell a skipped print from a
    // real one.
    band->DoAfterPrint(doPrint);
}

// Strict placement: lines that do not fit raise an error instead of breaking the page, so callers
// must make room first. With 0 lines per page there is no limit.
void TTXCustomController::InsertLines(const QStringList& list, const QString& label) {
    if (list.size() > freeLines() && GetLinesPerPage() != 0)
        throw util::EZQError(QStringLiteral("ERROR: ") + label + QStringLiteral(": InsertLines failed"));
    appendLines(list);
}

// Breaks the page at most once. A block that does not fit even then reaches the check in
// InsertLines and raises the error rather than breaking page after page.
void TTXCustomController::InsertLinesForced(const QStringList& list, const QString& label) {
    if (list.size() > freeLines() && GetLinesPerPage() != 0)
        newPage();
    InsertLines(list, label);
}

// Measures against the full page length and not against freeLines. The check comes after the
// append, so the lines are already in the list when the error is raised.
void TTXCustomController::InsertLinesNoCheck(const QStringList& list, const QString& label) {
    appendLines(list);
    if (GetLinesPerPage() != 0 && GetLinesOnThisPage() > GetLinesPerPage())
        throw util::EZQError(Name + QStringLiteral(" failed InsertLinesNoCheck band: ") + label);
}

void TTXCustomController::InsertNoCheck(TTXRBand* band) {
    QStringList list;
    MakeBand(list, band);
    appendLines(list);
    if (GetLinesPerPage() != 0 && GetLinesOnThisPage() > GetLinesPerPage())
        throw util::EZQError(Name + QStringLiteral(" failed InsertNoCheck band: ") +
                             (band ? band->Name : QString()));
}

void TTXCustomController::InsertLinesOnBottom(const QStringList& list) {
    const int perPage = GetLinesPerPage();
    const int fill = perPage != 0 ? std::max(0, perPage - GetLinesOnThisPage() - int(list.size())) : 0;
    if (fill > 0)
        appendLines(QStringList(fill, QString()));
    appendLines(list);
}

// A null band still matters here: the empty list makes InsertLinesOnBottom fill up the page, so
// the next page starts at its proper line even without a footer. With 52 of 60 lines used, 8
// blanks are added.
void TTXCustomController::InserOnBottom(TTXRBand* band) {
    QStringList list;
    MakeBand(list, band);
    InsertLinesOnBottom(list);
}

void TTXCustomController::MakeAndInsBand(TTXRBand* band, const QString& label) {
    if (!band)
        return;
    QStringList list;
    MakeBand(list, band);
    InsertLines(list, Name + QLatin1Char('>') + label + QStringLiteral(">MakeAndInsBand failed"));
}

void TTXCustomController::MakeInsertBandForced(TTXRBand* band, const QString& label) {
    if (!band)
        return;
    QStringList list;
    MakeBand(list, band);
    InsertLinesForced(list, Name + QLatin1Char('>') + label + QStringLiteral(">MakeAndInsBand failed"));
}

// Repeats the headers of groups that continue on the new page. A group whose value has just
// changed is left out because the walk prints its header itself right afterwards.
void TTXCustomController::groupsStartPage() {
    for (TTXGroup* g : m_groups)
        if (g->RepeateHeader && g->GroupHeader() && !g->GetNewData()) {
            QStringList list;
            MakeBand(list, g->GroupHeader());
            InsertLines(list, Name + QLatin1Char('>') + g->Name + QStringLiteral(">Header"));
        }
}

// DoNotRepeateFooter marks a group whose footer the walk has already printed for this change;
// without it, a break before the next detail band would print that footer twice.
void TTXCustomController::groupsEndPage() {
    for (TTXGroup* g : m_groups)
        if (g->RepeateFooter && !g->DoNotRepeateFooter && g->GroupFooter())
            g->InsertNoCheck(g->GroupFooter());
}

// --- the walk ------------------------------------------------------------

void TTXCustomController::PrepareReport(QStringList* Strings, bool, bool) {
    // A refusal in BeforePrint leaves the destination list untouched, yet AfterPrint is still
    // called, with false.
    bool doPrint = true;
    if (BeforePrint)
        BeforePrint(*this, doPrint);
    if (doPrint) {
        SetDestStrings(Strings);
        Reset();
        CalcReservedLines();
        NeedFirstData = true;
        // The first record is fetched before StartReport, so the title, page header and first
        // group headers can already show its values.
        bool more = NeedMoreData();
        StartReport();
        SetPageIsNew(true);
        // The opening headers are printed here, also when there are no records. The loop prints
        // none for the first record, because GetNewData returns false until the first SetNewData.
        for (TTXGroup* g : m_groups)
            if (g->GroupHeader())
                MakeAndInsBand(g->GroupHeader(),
                               Name + QStringLiteral(" Starting report ") + g->GroupHeader()->Name);
        const bool paged = GetLinesPerPage() != 0;
        bool broke = false;
        QStringList work; // one list for every record: its room is kept
        const QString detailLabel = Name + QStringLiteral(">DetailBand");
        while (more) {
            NeedFirstData = false;
            // Each group reads its value once per record, before anything is printed. GetNewData
            // is asked several times below, also during page breaks, and must give the same answer
            // until SetNewData.
            for (TTXGroup* g : m_groups)
                g->noteRecord();
            // Footers of ended groups go out before the new record's detail band is made, so that
            // band has not yet counted in their totals. The dataset itself already stands on the
            // new record.
            for (TTXGroup* g : m_groups) {
                TTXRBand* footer = g->GroupFooter();
                if (!footer || !g->GetNewData())
                    continue;
                // broke records that this record has already caused a page break, so that a later
                // ForceNewPage does not add another one.
                if (footer->RowCount() > freeLines() && paged) {
                    newPage();
                    broke = true;
                    SetPageIsNew(true);
                }
                if (g->RepeateFooter && broke)
                    continue; // the repeated footer went out with the page end
                if (!broke && footer->ForceNewPage) {
                    newPage();
                    broke = true;
                    SetPageIsNew(true);
                }
                MakeAndInsBand(footer, footer->Name);
                // From here until the detail lines are placed, a page end must not print this
                // footer again.
                g->DoNotRepeateFooter = true;
                SetPageIsNew(false);
            }
            for (TTXGroup* g : m_groups) {
                TTXRBand* header = g->GroupHeader();
                if (!header || !g->GetNewData())
                    continue;
                if ((header->RowCount() > freeLines() && paged) || (header->ForceNewPage && !broke))
                    newPage();
                MakeAndInsBand(header, header->Name);
            }
            // Rendered ahead of the break checks because they need the real line count, which is 0
            // when the band refuses to print.
            MakeBand(work, m_detailBand);
            // A nested list that cannot start here takes its master's record
            // to the next page with it. An endless page never breaks for it.
            if (!m_details.empty() && paged && work.size() + m_details.front()->minHeight() > freeLines()) {
                newPage();
                broke = true;
                SetPageIsNew(true);
            }
            // A page that has only just begun is not begun again: the first
            // record would otherwise leave a page of headers alone.
            if (m_detailBand && m_detailBand->ForceNewPage && !broke && !GetPageIsNew())
                newPage();
            InsertLinesForced(work, detailLabel);
            // The new value becomes the reference only after the detail lines are placed. Earlier,
            // a page break in between would take a changed group for a continuing one and repeat
            // its header as well.
            for (TTXGroup* g : m_groups) {
                g->SetNewData();
                g->DoNotRepeateFooter = false;
            }
            // Each nested list runs its whole walk for this master record and appends to the same
            // destination.
            for (TTXMasterDetail* d : m_details) {
                if (paged && d->minHeight() > freeLines())
                    newPage();
                d->PrepareReport(GetDestStrings(), false, false);
            }
            broke = false;
            SetPageIsNew(false);
            more = NeedMoreData();
        }
        EndReport();
    }
    if (AfterPrint)
        AfterPrint(*this, doPrint);
}

// --- the report ----------------------------------------------------------

TTXReport::TTXReport(QString name)
    : TTXMaster(std::move(name)) {}

TTXReport::~TTXReport() {
    for (TTXRBand* b : {m_reportHeader, m_pageHeader, m_pageFooter, m_reportFooter})
        if (b && b->GetMaster() == this)
            b->SetMaster(nullptr);
    // Takes the report off its printer, which would otherwise keep a pointer to a destroyed
    // report.
    SetPrinter(nullptr);
}

// Leaves the old printer first. The new one is not stored in m_printer here; the report is handed
// to its AddReport instead.
void TTXReport::SetPrinter(txprinter::TTXPrinter* printer) {
    if (m_printer == printer)
        return;
    if (m_printer)
        m_printer->RemoveReport(this);
    m_printer = nullptr;
    if (printer)
        printer->AddReport(this);
}

void TTXReport::SetColsPerPage(int value) {
    m_colsPerPage = value;
    for (TTXRBand* b : {m_reportHeader, m_pageHeader, m_pageFooter, m_reportFooter})
        if (b)
            b->ColsPerPage = value;
    TTXCustomController::SetColsPerPage(value);
}

// m_prepared is set only after the walk has succeeded. If the walk throws, the report stays
// unprepared and the next Prepare or Print builds the text anew.
void TTXReport::Prepare() {
    if (m_prepared)
        Unprepare();
    PrepareReport(&ReportStrings, true, true);
    m_prepared = true;
}

void TTXReport::Unprepare() {
    ReportStrings.clear();
    m_prepared = false;
}

void TTXReport::Print() {
    if (!m_printer)
        throw util::EZQError(QStringLiteral("Missing Printer property for ") + Name);
    // Text that was prepared beforehand is kept for further prints. Text built just for this call
    // is dropped again, also when printing fails.
    const bool here = !m_prepared;
    if (here)
        Prepare();
    try {
        m_printer->Print(ReportStrings);
    } catch (...) {
        if (here)
            Unprepare();
        throw;
    }
    if (here)
        Unprepare();
}

void TTXReport::Reset() {
    TTXCustomController::Reset();
    for (TTXRBand* b : {m_reportHeader, m_pageHeader, m_pageFooter, m_reportFooter})
        if (b)
            b->Reset();
}

// The base call must come first because it sets ReservedLines to 0.
void TTXReport::CalcReservedLines() {
    TTXCustomController::CalcReservedLines();
    ReservedLines += rows(m_pageFooter);
}

// The counter and the page number change before the page header is made, so the header shows the
// new number and its lines count toward the new page.
void TTXReport::StartPage() {
    m_linesOnThisPage = 0;
    ++PageNum;
    MakeAndInsBand(m_pageHeader, Name + QStringLiteral(">StartPage"));
    groupsStartPage();
}

// Repeated group footers follow directly below the records, then the page footer is pushed to the
// last lines. The other order would leave no room for the group footers.
void TTXReport::EndPage() {
    groupsEndPage();
    InserOnBottom(m_pageFooter);
}

void TTXReport::StartReport() {
    if (m_dest)
        m_dest->clear();
    // Taken once per run, so date and time fields show the same moment on every page.
    StartTime = QDateTime::currentDateTime();
    // The first page is set up by hand: StartPage would raise the number to 2 and could not put
    // the title band before the page header.
    PageNum = 1;
    m_linesOnThisPage = 0;
    TTXRBand* const first = TitleBeforeHeader ? m_reportHeader : m_pageHeader;
    TTXRBand* const second = TitleBeforeHeader ? m_pageHeader : m_reportHeader;
    for (TTXRBand* b : {first, second})
        if (b)
            MakeAndInsBand(b, Name + QStringLiteral("StartReport>") + b->Name);
}

void TTXReport::EndReport() {
    // Sums what must still fit on the page: the page footer and the open group footers. With 60
    // lines, 55 used, a page footer of 2 and a group footer of 4, 5 free lines are fewer than 6
    // and the page breaks; with 54 used it does not.
    int needed = rows(m_pageFooter);
    for (const TTXGroup* g : groups())
        if (!g->DoNotRepeateFooter)
            needed += rows(g->GroupFooter());
    const bool paged = m_linesPerPage != 0;
    // The fallback to the footer's name is valid because this is called only for groups that have
    // a footer.
    const auto finalizing = [this](const TTXGroup* g) -> QString {
        return Name + QStringLiteral(" Finalizing report ") +
               (g->GroupHeader() ? g->GroupHeader()->Name : g->GroupFooter()->Name);
    };
    if (paged && m_linesPerPage - m_linesOnThisPage < needed) {
        newPage();
        // Repeated footers belong to the page end that has just passed, so only the others are
        // still due.
        for (TTXGroup* g : groups())
            if (!g->RepeateFooter && g->GroupFooter())
                MakeAndInsBand(g->GroupFooter(), finalizing(g));
    } else {
        for (TTXGroup* g : groups())
            if (g->GroupFooter())
                MakeAndInsBand(g->GroupFooter(), finalizing(g));
    }
    QStringList a;
    // Made before the check, so that if the page must be closed its footer carries the old page
    // number.
    MakeBand(a, m_pageFooter);
    // The report footer moves to a page of its own when both footers do not fit: with 57 of 60
    // lines used and footers of 3 and 1, the sum is 61. StartPage is not used because it could
    // repeat headers of groups that are already closed.
    if (paged && m_linesOnThisPage + rows(m_reportFooter) + rows(m_pageFooter) > m_linesPerPage) {
        InsertLinesOnBottom(a);
        m_linesOnThisPage = 0;
        ++PageNum;
        MakeAndInsBand(m_pageHeader, Name + QStringLiteral(">EndReport 1"));
        MakeBand(a, m_pageFooter); // with the new page number
    }
    QStringList b;
    MakeBand(b, m_reportFooter);
    // Either both footers form one block at the page bottom, or the report footer follows the last
    // lines and only the page footer is pushed down.
    if (m_footerOnBottom) {
        InsertLinesOnBottom(b + a);
    } else {
        InsertLinesNoCheck(b, Name + QStringLiteral(">EndReport 2"));
        InsertLinesOnBottom(a);
    }
}

// Dates and times come from the start of the run, while the page number is the current one, so a
// band must be rendered on the page where it will stand.
QString TTXReport::GetSysInfoStr(TTXSysDataType ThisType, const QString& FormatString) const {
    switch (ThisType) {
    case TTXSysDataType::txDate:
        return FormatString.isEmpty() ? util::DateText(StartTime.date())
                                      : db::formatDateTime(FormatString, StartTime);
    case TTXSysDataType::txTime:
        return FormatString.isEmpty() ? StartTime.time().toString(QStringLiteral("HH:mm:ss"))
                                      : db::formatDateTime(FormatString, StartTime);
    case TTXSysDataType::txDateTime:
        return FormatString.isEmpty() ? util::DateTimeText(StartTime)
                                      : db::formatDateTime(FormatString, StartTime);
    case TTXSysDataType::txPage:
        return QString::number(PageNum);
    case TTXSysDataType::txTitle:
        return ReportTitle;
    }
    return {};
}

// Every slot is checked without an early exit, so a band used in several places is dropped from
// each.
void TTXReport::BandRemoving(TTXRBand* band) {
    TTXCustomController::BandRemoving(band);
    for (TTXRBand** slot : {&m_reportHeader, &m_pageHeader, &m_pageFooter, &m_reportFooter})
        if (*slot == band)
            *slot = nullptr;
}

// --- nested detail lists -------------------------------------------------

TTXMasterDetail::~TTXMasterDetail() {
    for (TTXRBand* b : {m_groupHeader, m_groupFooter})
        if (b && b->GetMaster() == this)
            b->SetMaster(nullptr);
    // A master that is destroyed first has already set m_master to null, so master and list may be
    // destroyed in either order.
    if (m_master)
        removeFrom(m_master->m_details, this);
}

// Room needed to start the list on the current page. A header of 2, a detail band of 1 and a
// footer of 1 give 4 if the footer repeats and 3 if only the header does. Without repeated bands
// the result is 0, so the list may start anywhere.
int TTXMasterDetail::minHeight() const {
    if (!RepeateHeader && !RepeateFooter)
        return 0;
    return rows(m_groupHeader) + rows(m_detailBand) + (RepeateFooter ? rows(m_groupFooter) : 0);
}

// A nested list has no text of its own, so printing and preparing act on the whole report and do
// nothing while no report is at the top of the chain.
void TTXMasterDetail::Print() {
    if (TTXReport* top = BigMaster())
        top->Print();
}
void TTXMasterDetail::Prepare() {
    if (TTXReport* top = BigMaster())
        top->Prepare();
}
void TTXMasterDetail::Unprepare() {
    if (TTXReport* top = BigMaster())
        top->Unprepare();
}

void TTXMasterDetail::Reset() {
    TTXCustomController::Reset();
    for (TTXRBand* b : {m_groupHeader, m_groupFooter})
        if (b)
            b->Reset();
}

// A page that ends inside this list carries its repeated footer and the report's page footer, so
// room is kept for both.
void TTXMasterDetail::CalcReservedLines() {
    TTXCustomController::CalcReservedLines();
    if (RepeateFooter)
        ReservedLines += rows(m_groupFooter);
    if (TTXReport* top = BigMaster())
        ReservedLines += rows(top->PageFooter());
}

// Starts a page from within the nested list: the count and page number belong to the report, and
// its page header comes first. Below it come the repeated headers of this list's groups, then the
// list's own header.
void TTXMasterDetail::StartPage() {
    TTXReport* top = BigMaster();
    SetLinesOnThisPage(0);
    if (top) {
        ++top->PageNum;
        top->MakeAndInsBand(top->PageHeader(), Name + QStringLiteral(">StartPage 1"));
    }
    groupsStartPage();
    if (RepeateHeader && !DoNotRepeateHeader)
        MakeAndInsBand(m_groupHeader, Name + QStringLiteral(">StartPage 2"));
    // The suppression holds for a single page start, so later pages repeat the header again.
    DoNotRepeateHeader = false;
}

void TTXMasterDetail::EndPage() {
    if (RepeateFooter && !DoNotRepeateFooter && m_groupFooter)
        InsertNoCheck(m_groupFooter);
    groupsEndPage();
    if (TTXReport* top = BigMaster())
        top->InserOnBottom(top->PageFooter());
}

void TTXMasterDetail::StartReport() {
    if (m_groupHeader && m_groupHeader->ForceNewPage && !GetPageIsNew()) {
        // The list has printed nothing yet, so the page being closed must not carry its footer.
        // The new page leaves out the repeated header because the header is printed just below.
        DoNotRepeateFooter = true;
        EndPage();
        DoNotRepeateHeader = true;
        StartPage();
    }
    MakeInsertBandForced(m_groupHeader, Name + QStringLiteral(">StartPage"));
    // Also clears the flag that EndReport may have left set after the previous master record.
    DoNotRepeateFooter = false;
}

void TTXMasterDetail::EndReport() {
    TTXReport* top = BigMaster();
    int needed = rows(m_groupFooter) + (top ? rows(top->PageFooter()) : 0);
    for (const TTXGroup* g : groups())
        if (!g->DoNotRepeateFooter)
            needed += rows(g->GroupFooter());
    const int perPage = GetLinesPerPage();
    const auto label = [this](const TTXGroup* g) -> QString {
        return Name + QStringLiteral(" Finalizing report ") +
               (g->GroupHeader() ? g->GroupHeader()->Name : g->GroupFooter()->Name);
    };
    bool broke = false;
    if (perPage != 0 && perPage - GetLinesOnThisPage() < needed) {
        // Keeps the page end from printing the list footer, which is printed once, after the group
        // footers, further down.
        DoNotRepeateFooter = true;
        newPage();
        for (TTXGroup* g : groups())
            if (!g->RepeateFooter && g->GroupFooter())
                MakeAndInsBand(g->GroupFooter(), label(g));
        broke = true;
    } else {
        for (TTXGroup* g : groups())
            if (g->GroupFooter())
                MakeAndInsBand(g->GroupFooter(), label(g));
    }
    if (m_groupFooter) {
        // If the page was already broken for lack of room, ForceNewPage is satisfied and must not
        // cause a second break.
        if (!broke && m_groupFooter->ForceNewPage)
            newPage();
        InsertNoCheck(m_groupFooter);
    }
}

void TTXMasterDetail::SetColsPerPage(int value) {
    for (TTXRBand* b : {m_groupHeader, m_groupFooter})
        if (b)
            b->ColsPerPage = value;
    TTXCustomController::SetColsPerPage(value);
}

void TTXMasterDetail::SetMaster(TTXCustomController* master) {
    if (master == this)
        return;
    // Must come before the base call, which overwrites the pointer to the old master. Setting the
    // same master again moves the list to the end of the order.
    if (m_master)
        removeFrom(m_master->m_details, this);
    TTXCustomController::SetMaster(master);
    if (master)
        master->m_details.push_back(this);
}

void TTXMasterDetail::BandRemoving(TTXRBand* band) {
    TTXCustomController::BandRemoving(band);
    for (TTXRBand** slot : {&m_groupHeader, &m_groupFooter})
        if (*slot == band)
            *slot = nullptr;
}

// --- groups --------------------------------------------------------------

TTXGroup::TTXGroup(QString name)
    : TTXCustomController(std::move(name))
    , m_fieldNameWrap(std::make_unique<txprinter::TEStringWrap>(
          QStringLiteral("FieldName"), [this] { return FieldName; },
          [this](const QString& v) { FieldName = v; },
          [this](QStringList& list) {
              // Reads the names when the list is asked for, so they follow the current data
              // source; without a dataset nothing is added.
              if (m_dataSource && m_dataSource->dataSet())
                  for (const db::Field* f : m_dataSource->dataSet()->fieldList())
                      list.append(f->fieldName());
          })) {}

TTXGroup::~TTXGroup() {
    for (TTXRBand* b : {m_groupHeader, m_groupFooter})
        if (b && b->GetMaster() == this)
            b->SetMaster(nullptr);
    if (m_master)
        removeFrom(m_master->m_groups, this);
}

// The handler may replace the field's text to group by something coarser: turning Apple and
// Avocado into A keeps both in one group. Without a field the handler starts from an empty string
// and can supply the whole key.
QString TTXGroup::currentValue() {
    const db::Field* f = m_dataSource ? m_fieldLink.find(m_dataSource->dataSet(), FieldName) : nullptr;
    QString value = f ? f->asString() : QString();
    if (OnNewData)
        OnNewData(*this, value);
    return value;
}

void TTXGroup::noteRecord() {
    m_current = currentValue();
    m_haveCurrent = true;
}

// While NewData is set there is no earlier group to close, so the first record never counts as a
// change. Later, a stored A and a current B give true, and so does every further call until
// SetNewData.
bool TTXGroup::GetNewData() {
    if (NewData)
        return false;
    return (m_haveCurrent ? m_current : currentValue()) != FieldData;
}

// Makes the current value the reference and drops the remembered one, so the value is read afresh
// until noteRecord is called again.
void TTXGroup::SetNewData() {
    FieldData = m_haveCurrent ? m_current : currentValue();
    m_haveCurrent = false;
    NewData = false;
}

void TTXGroup::Reset() {
    TTXCustomController::Reset();
    for (TTXRBand* b : {m_groupFooter, m_groupHeader})
        if (b)
            b->Reset();
    // FieldData may keep its old text, since it is not compared while NewData is set.
    NewData = true;
    m_haveCurrent = false;
}

void TTXGroup::SetColsPerPage(int value) {
    for (TTXRBand* b : {m_groupHeader, m_groupFooter})
        if (b)
            b->ColsPerPage = value;
    TTXCustomController::SetColsPerPage(value);
}

void TTXGroup::SetMaster(TTXCustomController* master) {
    if (master == this)
        return;
    if (m_master)
        removeFrom(m_master->m_groups, this);
    TTXCustomController::SetMaster(master);
    // The order of attachment is the order in which the walk prints both the headers and the
    // footers of the groups.
    if (master)
        master->m_groups.push_back(this);
}

void TTXGroup::BandRemoving(TTXRBand* band) {
    TTXCustomController::BandRemoving(band);
    for (TTXRBand** slot : {&m_groupHeader, &m_groupFooter})
        if (*slot == band)
            *slot = nullptr;
}

} // namespace zq::txreport
