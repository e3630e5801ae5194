// The calculated statement at the automation hub: the module's
// representative answers the statement's name and values, "Aruanne" walks
// the visible lines and "DrillDown" the visible detail rows of the current
// line.
#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "finance/banking/esindajawrap.h"
#include "finance/statements/calcarurida.h"
#include "finance/statements/kujuaru.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>

namespace zq::statements {

using zq::banking::DsResult;
using zq::banking::TDMEsindajaWrap;
using zq::banking::TDSEsindajaWrap;

namespace {

// The hub's own answer for last and prev, which the statement never moves.
constexpr int kNoMove = 8;
// The integer the null test answers with (it sets no result code).
constexpr int kNullAnswer = 8;
constexpr int kAruanneSums = 15;
constexpr int kAruanneTitles = 15;
constexpr int kDrillDownSums = 12;
constexpr int kDrillDownTitles = 14;

// k of a field named prefix followed by k (1..max); 0 for any other name.
int numberedField(const QString& name, QLatin1StringView prefix, int max) {
    if (!name.startsWith(prefix) || name.size() == prefix.size())
        return 0;
    bool ok = false;
    const int k = name.mid(prefix.size()).toInt(&ok);
    return ok && k >= 1 && k <= max && name.mid(prefix.size()) == QString::number(k) ? k : 0;
}

void answerCode(TDSEsindajaWrap& ds, DsResult code) {
    ds.SetResultCode(int(code));
}

void answerMove(TDSEsindajaWrap& ds, const TAruRida* reached) {
    answerCode(ds, reached ? DsResult::Done : DsResult::NotFound);
}

// Column texts of a line or a detail row: "ReaNr", "ReaString", the Sum
// columns and the titles of the list's columns.
void answerText(TDSEsindajaWrap& ds, const TAruMaster& list, const TAruRida* row, const QString& name,
                int sums, int titles) {
    if (!row)
        return answerCode(ds, DsResult::NotFound);
    QString text;
    if (name == QLatin1String("ReaNr"))
        text = row->GetCellText(0);
    else if (name == QLatin1String("ReaString"))
        text = row->GetCellText(1);
    else if (const int k = numberedField(name, QLatin1String("Sum"), sums))
        text = row->GetCellText(k + 1);
    else if (const int i = numberedField(name, QLatin1String("TitleString"), titles))
        text = list.GetTitleString(i, 1);
    else
        return answerCode(ds, DsResult::NotFound);
    ds.SetResultAsString(text);
    answerCode(ds, DsResult::Done);
}

} // namespace

TdmKujuAru::~TdmKujuAru() {
    // The module goes on its own: the hub's release must not free it twice.
    m_leaving = true;
    m_dseDrillDown.reset();
    m_dseAruanne.reset();
    m_dm.reset();
}

void TdmKujuAru::Publish(zq::banking::TdmZT5Com* hub) {
    if (m_dm || !hub)
        return;
    auto dm = std::make_unique<TDMEsindajaWrap>(hub, &m_dmAnswers);
    if (dm->Object().IsEmpty())
        return; // without the hub nobody can ask for the statement
    m_dm = std::move(dm);

    // The answers are given before the name goes to the hub: the wrapper
    // then asks them in its walk.
    auto aruanne = std::make_unique<TDSEsindajaWrap>(&m_aruanneAnswers);
    aruanne->SetDMEsindaja(m_dm.get());
    aruanne->SetDataSetName(QStringLiteral("Aruanne"));
    m_dseAruanne = std::move(aruanne);

    auto drill = std::make_unique<TDSEsindajaWrap>(&m_drillDownAnswers);
    drill->SetDMEsindaja(m_dm.get());
    drill->SetDataSetName(QStringLiteral("DrillDown"));
    m_dseDrillDown = std::move(drill);
}

// --- the answers ------------------------------------------------------------
// A request the statement does not serve answers "no source", as the
// wrapper does for a dataset without an owner's answer.

void TdmKujuAru::TModuleAnswers::Vabasta() {
    if (!m_m.m_leaving)
        m_m.DMEsindajaWrap1Vabasta();
}
void TdmKujuAru::TModuleAnswers::GetFieldAsString(const QString& name) {
    m_m.DMEsindajaWrap1GetFieldAsString(name);
}
void TdmKujuAru::TModuleAnswers::GetFieldAsDouble(const QString& name) {
    m_m.DMEsindajaWrap1GetFieldAsDouble(name);
}

void TdmKujuAru::TWalkAnswers::noSource() {
    answerCode(m_detail ? *m_m.m_dseDrillDown : *m_m.m_dseAruanne, DsResult::NoSource);
}
void TdmKujuAru::TWalkAnswers::First() {
    m_detail ? m_m.dseDrillDownFirst() : m_m.dseAruanneFirst();
}
void TdmKujuAru::TWalkAnswers::Next() {
    m_detail ? m_m.dseDrillDownNext() : m_m.dseAruanneNext();
}
void TdmKujuAru::TWalkAnswers::Last() {
    m_detail ? m_m.dseDrillDownLastPrev() : m_m.dseAruanneLastPrev();
}
void TdmKujuAru::TWalkAnswers::Prev() {
    m_detail ? m_m.dseDrillDownLastPrev() : m_m.dseAruanneLastPrev();
}
void TdmKujuAru::TWalkAnswers::GetFieldAsString(const QString& name) {
    m_detail ? m_m.dseDrillDownGetFieldAsString(name) : m_m.dseAruanneGetFieldAsString(name);
}
void TdmKujuAru::TWalkAnswers::GetFieldAsInteger(const QString& name) {
    m_detail ? m_m.dseDrillDownGetFieldAsInteger(name) : m_m.dseAruanneGetFieldAsInteger(name);
}
void TdmKujuAru::TWalkAnswers::GetFieldAsDouble(const QString& name) {
    m_detail ? m_m.dseDrillDownGetFieldAsDouble(name) : m_m.dseAruanneGetFieldAsDouble(name);
}
void TdmKujuAru::TWalkAnswers::GetFieldAsDate(const QString&) {
    noSource();
}
void TdmKujuAru::TWalkAnswers::GetFieldIsNull(const QString& name) {
    m_detail ? m_m.dseDrillDownGetFieldIsNull(name) : m_m.dseAruanneGetFieldIsNull(name);
}
void TdmKujuAru::TWalkAnswers::GetIsEmpty() {
    m_detail ? m_m.dseDrillDownGetIsEmpty() : m_m.dseAruanneGetIsEmpty();
}
void TdmKujuAru::TWalkAnswers::GetRecordCount() {
    m_detail ? m_m.dseDrillDownGetRecordCount() : m_m.dseAruanneGetRecordCount();
}
void TdmKujuAru::TWalkAnswers::GetFirstFieldName() {
    noSource();
}
void TdmKujuAru::TWalkAnswers::GetNextFieldName() {
    noSource();
}
void TdmKujuAru::TWalkAnswers::Locate(const QString& field, const QString& value) {
    // The detail rows are not searched.
    if (m_detail)
        return noSource();
    m_m.dseAruanneLocate(field, value);
}
void TdmKujuAru::TWalkAnswers::Drilldown(const QString& field) {
    // The detail rows have no details of their own.
    if (!m_detail)
        m_m.dseAruanneDrilldown(field);
}

bool TdmKujuAru::FindLine(const QString& text) {
    if (text.isEmpty())
        return false;
    const QString nr = text.front().toUpper() == u'R' ? text.mid(1) : text;
    for (TAruRida* line = m_calc.FirstVisible(); line; line = m_calc.NextVisible())
        if (line->GetCellText(0) == nr)
            return true;
    return false;
}

bool TdmKujuAru::SelectDetailLine() {
    auto* current = dynamic_cast<TCalcAruMasterRida*>(m_calc.CurrentVisible());
    if (current == m_detailLine)
        return m_detailLine != nullptr;
    if (!current || current->GrAlus == Grouping::EiGrupeeri) {
        m_detailLine = nullptr;
        return false;
    }
    zq::db::TransactionScope scope(m_company);
    try {
        zq::db::Query query(m_company);
        current->LoadGroupCaptions(query);
    } catch (...) {
        scope.commit();
        m_detailLine = nullptr;
        throw;
    }
    scope.commit();
    m_detailLine = current;
    return true;
}

// --- the module -----------------------------------------------------------

void TdmKujuAru::DMEsindajaWrap1GetFieldAsString(const QString& name) {
    if (name == QLatin1String("AruNimi"))
        m_dm->SetResultAsString(m_calc.AruNimi);
    else if (name == QLatin1String("AruTiitel"))
        m_dm->SetResultAsString(m_calc.AruTiitel);
    else
        return m_dm->SetResultCode(int(DsResult::NotFound));
    m_dm->SetResultCode(int(DsResult::Done));
}

void TdmKujuAru::DMEsindajaWrap1GetFieldAsDouble(const QString& name) {
    bool found = false;
    const double value = GetValue(name, found);
    if (!found)
        return m_dm->SetResultCode(int(DsResult::NotFound));
    m_dm->SetResultAsDouble(value);
    m_dm->SetResultCode(int(DsResult::Done));
}

void TdmKujuAru::DMEsindajaWrap1Vabasta() {
    if (!OutsideRun)
        return;
    // The notice comes from inside the representative, which the module
    // owns: the module goes once the notice has returned. A module freed
    // before then (its representative with it) is left alone.
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    KujuAruCacheHost* host = &this->host();
    QMetaObject::invokeMethod(
        app,
        [this, host, alive = QPointer<TDMEsindajaWrap>(m_dm.get())] {
            if (!alive)
                return;
            if (host->running())
                host->LopetaKujuAruCache(); // frees this module with its period
            else
                delete this;
        },
        Qt::QueuedConnection);
}

// --- "Aruanne" -------------------------------------------------------------

void TdmKujuAru::dseAruanneFirst() {
    answerMove(*m_dseAruanne, m_calc.FirstVisible());
}

void TdmKujuAru::dseAruanneNext() {
    answerMove(*m_dseAruanne, m_calc.NextVisible());
}

void TdmKujuAru::dseAruanneLastPrev() {
    m_dseAruanne->SetResultCode(kNoMove);
}

void TdmKujuAru::dseAruanneGetRecordCount() {
    m_dseAruanne->SetResultAsInt(m_calc.VisibleCount());
    answerCode(*m_dseAruanne, DsResult::Done);
}

void TdmKujuAru::dseAruanneGetIsEmpty() {
    m_dseAruanne->SetResultAsInt(m_calc.VisibleCount() == 0 ? 1 : 0);
    answerCode(*m_dseAruanne, DsResult::Done);
}

void TdmKujuAru::dseAruanneGetFieldAsString(const QString& name) {
    answerText(*m_dseAruanne, m_calc, m_calc.CurrentVisible(), name, kAruanneSums, kAruanneTitles);
}

void TdmKujuAru::dseAruanneGetFieldAsInteger(const QString& name) {
    auto* line = dynamic_cast<TCalcAruMasterRida*>(m_calc.CurrentVisible());
    if (!line)
        return answerCode(*m_dseAruanne, DsResult::NotFound);
    if (name == QLatin1String("ReaNr"))
        m_dseAruanne->SetResultAsInt(line->ReaNr);
    else if (name == QLatin1String("_BoldText"))
        m_dseAruanne->SetResultAsInt(line->Bold ? 1 : 0);
    else
        return answerCode(*m_dseAruanne, DsResult::NotFound);
    answerCode(*m_dseAruanne, DsResult::Done);
}

void TdmKujuAru::dseAruanneGetFieldAsDouble(const QString& name) {
    auto* line = dynamic_cast<TCalcAruMasterRida*>(m_calc.CurrentVisible());
    if (!line || !name.startsWith(QLatin1String("Sum")))
        return answerCode(*m_dseAruanne, DsResult::NotFound);
    // "Sum1".."Sum15" name the line's columns; any other name raises
    // "Tundmatu summa: ".
    const double value = line->values.GetValue(CalcSumIndex(name));
    m_dseAruanne->SetResultAsDouble(value);
    answerCode(*m_dseAruanne, DsResult::Done);
}

void TdmKujuAru::dseAruanneGetFieldIsNull(const QString&) {
    m_dseAruanne->SetResultAsInt(kNullAnswer);
}

void TdmKujuAru::dseAruanneLocate(const QString&, const QString& value) {
    answerCode(*m_dseAruanne, FindLine(value) ? DsResult::Done : DsResult::NotFound);
}

void TdmKujuAru::dseAruanneDrilldown(const QString& field) {
    if (!field.isEmpty() && !FindLine(field))
        return m_dseAruanne->SetResultAsInt(1);
    m_dseAruanne->SetDDName(m_dseDrillDown->DataSetName());
    m_dseAruanne->SetResultAsInt(0);
}

// --- "DrillDown" -----------------------------------------------------------

void TdmKujuAru::dseDrillDownFirst() {
    if (!SelectDetailLine())
        return answerCode(*m_dseDrillDown, DsResult::NotFound);
    answerMove(*m_dseDrillDown, m_detailLine->FirstVisible());
}

void TdmKujuAru::dseDrillDownNext() {
    if (!SelectDetailLine())
        return answerCode(*m_dseDrillDown, DsResult::NotFound);
    answerMove(*m_dseDrillDown, m_detailLine->NextVisible());
}

void TdmKujuAru::dseDrillDownLastPrev() {
    SelectDetailLine();
    m_dseDrillDown->SetResultCode(kNoMove);
}

void TdmKujuAru::dseDrillDownGetRecordCount() {
    m_dseDrillDown->SetResultAsInt(SelectDetailLine() ? m_detailLine->VisibleCount() : 0);
    answerCode(*m_dseDrillDown, DsResult::Done);
}

void TdmKujuAru::dseDrillDownGetIsEmpty() {
    const bool empty = !SelectDetailLine() || m_detailLine->VisibleCount() == 0;
    m_dseDrillDown->SetResultAsInt(empty ? 1 : 0);
    answerCode(*m_dseDrillDown, DsResult::Done);
}

void TdmKujuAru::dseDrillDownGetFieldAsString(const QString& name) {
    if (!SelectDetailLine())
        return answerCode(*m_dseDrillDown, DsResult::NotFound);
    answerText(*m_dseDrillDown, *m_detailLine, m_detailLine->CurrentVisible(), name, kDrillDownSums,
               kDrillDownTitles);
}

void TdmKujuAru::dseDrillDownGetFieldAsInteger(const QString& name) {
    const TAruRida* row = SelectDetailLine() ? m_detailLine->CurrentVisible() : nullptr;
    if (!row || name != QLatin1String("ReaNr"))
        return answerCode(*m_dseDrillDown, DsResult::NotFound);
    bool ok = false;
    const int nr = row->GetCellText(0).trimmed().toInt(&ok);
    m_dseDrillDown->SetResultAsInt(ok ? nr : 0);
    answerCode(*m_dseDrillDown, DsResult::Done);
}

void TdmKujuAru::dseDrillDownGetFieldAsDouble(const QString& name) {
    auto* row = SelectDetailLine() ? dynamic_cast<TCalcAruRida*>(m_detailLine->CurrentVisible()) : nullptr;
    if (!row || !name.startsWith(QLatin1String("Sum")))
        return answerCode(*m_dseDrillDown, DsResult::NotFound);
    // Detail rows keep their values by amount kind: "Sum" k is the amount
    // the row's text field of that name shows (column k + 1).
    const int k = numberedField(name, QLatin1String("Sum"), kDrillDownSums);
    const int token = k ? m_detailLine->detailToken(k - 1) : 0;
    if (token <= 0)
        return answerCode(*m_dseDrillDown, DsResult::NotFound);
    m_dseDrillDown->SetResultAsDouble(row->values.GetValue(-token));
    answerCode(*m_dseDrillDown, DsResult::Done);
}

void TdmKujuAru::dseDrillDownGetFieldIsNull(const QString&) {
    SelectDetailLine();
    m_dseDrillDown->SetResultAsInt(kNullAnswer);
}

} // namespace zq::statements
