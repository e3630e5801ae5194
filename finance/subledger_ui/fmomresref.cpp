/*
 * Adds a reference level to the ledger window and keeps it in step with the module. When the
 * partner changes, fillDetailLevels loads the references and then lets the base load the rows.
 * When the user moves in the reference grid, refScrolled writes the new index to the module and
 * refills the rows alone. The module may belong to either of two ledgers, so its reference level
 * is reached through a cast tried for both types.
 */
#include "finance/subledger_ui/fmomresref.h"

#include "core/db/datasetmodel.h"
#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/util/translation.h"
#include "finance/statements_ui/report_grid.h"
#include "finance/subledger/oresref.h"
#include "finance/subledger_ui/fmomresrep.h"
#include "finance/subledger_ui/omresdatasets.h"
#include "ui/framework/txtexport.h"

#include <QSplitter>
#include <QTableView>

using zq::util::_;

namespace zq::subledger {

namespace {

// The reference level of either by-reference module, or none.
struct RefLevel {
    // Points at the module's own list, so a RefLevel is fetched anew for each use and not kept.
    // Null means that the module has no reference level or that there is no module.
    const std::vector<OResRefRida>* rows = nullptr;
    int index = -1;
    bool lepingVisible = false;
};

// Runs visit on data's reference level, whichever ledger it is of; false
// when data has none.
template <class Ledger, class Visit> bool visitRefLevels(TdmOMResBaas* data, Visit&& visit) {
    // The cast of a null pointer is null, so a window without a module takes the same path as a
    // module without references.
    auto* levels = dynamic_cast<TdmResRefLevels<Ledger>*>(data);
    if (levels)
        visit(*levels);
    return levels != nullptr;
}

// The second ledger type is tried only if the first cast fails, so visit runs at most once.
template <class Visit> void visitAnyRefLevels(TdmOMResBaas* data, Visit&& visit) {
    if (!visitRefLevels<TdmOMResBaas>(data, visit))
        visitRefLevels<TdmMyyRes>(data, visit);
}

RefLevel refLevel(TdmOMResBaas* data) {
    RefLevel level;
    visitAnyRefLevels(data, [&level](const auto& r) {
        level = {&r.RefRead(), r.RefIndex(), r.LepingVisible()};
    });
    return level;
}

void setRefIndex(TdmOMResBaas* data, int index) {
    visitAnyRefLevels(data, [index](auto& r) { r.SetRefIndex(index); });
}

} // namespace

// The base gets a null module and SetData is called here afterwards. While the base constructor
// runs, virtual calls do not reach this class, and the reference grid that SetData needs does not
// exist yet.
TfmOMResRef::TfmOMResRef(zq::ui::TWindowServices& services, QWidget* owner, TdmOMResBaas* data,
                         zq::statements::TKanneOpener* kanne)
    : TfmOMReskontra(services, owner, nullptr, kanne) {
    setObjectName(QStringLiteral("fmOMResRef"));
    buildReferenceGrid();
    if (data)
        SetData(data);
}

TfmOMResRef::~TfmOMResRef() {
    // The data sets are members of the base window and go before Qt deletes the child widgets, so
    // the model lets go of its set first.
    m_refModel->setDataSet(nullptr);
}

void TfmOMResRef::buildReferenceGrid() {
    // The references and the rows share a splitter of their own under the
    // partners.
    referenceSplitter = new QSplitter(Qt::Vertical, rowsSplitter);
    referenceSplitter->setObjectName(QStringLiteral("Splitter2"));
    DBGrid1 = zq::statements::makeReportGrid(referenceSplitter, QStringLiteral("DBGrid1"), m_refModel);
    referenceSplitter->addWidget(DBGrid1);
    // Adding grRead to this splitter takes it out of its former parent, so the rows now share
    // their height with the references.
    referenceSplitter->addWidget(grRead);
    rowsSplitter->insertWidget(1, referenceSplitter);
    referenceSplitter->setSizes({160, 240});

    zq::db::MemDataSet& refs = dataSets().dsRefRead();
    m_refModel->setDataSet(&refs);
    QList<QPair<QString, QString>> shown;
    for (const char* name : {"P_LEPING_ID", "P_REF_ID", "SELGITUS", "DOK_KUUP", "MAKSE_KUUP", "TASUDA",
                             "TASUTUD", "VOLG", "PAEVI"})
        shown.append({QString::fromLatin1(name), QString()});
    zq::statements::showGridColumns(*DBGrid1, refs, shown);
    const struct {
        const char* name;
        int width;
    } widths[] = {{"P_LEPING_ID", 56}, {"P_REF_ID", 56}, {"SELGITUS", 200}, {"PAEVI", 42}};
    for (const auto& w : widths)
        if (zq::db::Field* f = refs.findField(QString::fromLatin1(w.name)))
            setLayoutColumnWidth(DBGrid1, m_refModel->columnOf(f), w.width);
    refs.afterScroll = [this](zq::db::DataSet&) { refScrolled(); };
    showLepingColumn();
}

bool TfmOMResRef::ShowsProblemCommands() const {
    return true;
}

void TfmOMResRef::SetData(TdmOMResBaas* data) {
    // The base binds the module first, because showLepingColumn reads the setting from data().
    TfmOMReskontra::SetData(data);
    showLepingColumn();
}

void TfmOMResRef::showLepingColumn() {
    // The contract column shows only when contracts are separated.
    zq::db::Field* f = dataSets().dsRefRead().findField(QStringLiteral("P_LEPING_ID"));
    DBGrid1->setColumnHidden(m_refModel->columnOf(f), !refLevel(data()).lepingVisible);
}

void TfmOMResRef::fillDetailLevels() {
    // The references are filled before the base fills the rows, with the module's current index as
    // the cursor.
    const RefLevel level = refLevel(data());
    if (level.rows)
        dataSets().fillRef(*level.rows, level.index);
    TfmOMReskontra::fillDetailLevels();
}

void TfmOMResRef::refScrolled() {
    if (m_filling || !data())
        return;
    const RefLevel level = refLevel(data());
    // Record numbers start at 1 and the module's index at 0: record 3 is index 2. If the module
    // already stands on 2, nothing is reloaded.
    const int index = dataSets().dsRefRead().recNo() - 1;
    if (!level.rows || index < 0 || index == level.index)
        return;
    // The index goes to the module before fillRead, which takes the rows from that module. The
    // refill runs inside filling(), so the scrolling it causes moves no cursor.
    setRefIndex(data(), index);
    filling([this] { dataSets().fillRead(*data()); });
    readScrolled();
}

void TfmOMResRef::RegisterSaveControls() {
    TfmOMReskontra::RegisterSaveControls();
    SaveList->AddComponent(referenceSplitter, QStringLiteral("Splitter2"), QString());
}

bool TfmOMResRef::AddExportData(zq::ui::TdmBaasTxtExport& module) {
    // The base method is not called; the three grids are listed here from the rows up to the
    // partners.
    addExportGrid(module, grRead, _("Read"));
    addExportGrid(module, DBGrid1, _("Viited"));
    addExportGrid(module, grPais, _("Päised"));
    return true;
}

zq::ui::TfmBaasQReport* TfmOMResRef::CreateReport() {
    if (!data())
        return nullptr;
    return printWithOptions(std::make_unique<TfmOMResRepRef>(Services()));
}

} // namespace zq::subledger
