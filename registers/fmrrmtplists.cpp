/*
 * Shows four code lists through one common search window; they differ in table, field names,
 * caption and dataset. Each concrete constructor hands these to the common class, which uses them
 * for the window title, the select and the result fields. The datasets are borrowed from the data
 * module, so the module must outlive the windows. The partner list alone adds columns and a
 * condition, through the two virtual hooks that BuildSelectSQL calls. The functions at the end
 * open a list modally, with its query already run.
 */
#include "registers/fmrrmtplists.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "core/db/search_select.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"
#include "registers/register_list.h"
#include "registers/register_list_search.h"
#include "ui/framework/slot_guard.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

using namespace zq::util;

namespace zq::registers {

// The names are moved into m_names before the body runs, so the body reads m_names and must not
// touch the emptied parameter.
TfmRRmtpListBaas::TfmRRmtpListBaas(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm,
                                   zq::db::DataSet& dataSet, Names names, QWidget* owner,
                                   zq::db::Transaction* trans, int mode)
    : TfmListTransBaas(services, owner, trans, mode)
    , m_dm(dm)
    , m_names(std::move(names)) {
    setObjectName(m_names.objectName);
    setWindowTitle(m_names.caption);
    edKood = addSearchEdit(*this, QStringLiteral("edKood"), _("Kood:"));
    edNimi = addSearchEdit(*this, QStringLiteral("edNimi"), _("Nimi:"));
    // The list keeps just a pointer to the dataset and does not own it.
    DataSource1->setDataSet(&dataSet);
}

// Collects the search in one structure and appends the finished statement to the lines. The table
// and field names come from the literals in the constructors; what the user typed travels apart
// from them, in kood and nimi.
void TfmRRmtpListBaas::BuildSelectSQL(QStringList& lines) {
    zq::db::DataSet* ds = GetDataSet();
    CodeNameSearch search;
    search.table = m_names.table;
    // The code and name come first, then what the hook adds. For R_ALLIKAD this gives
    // "R_ALLIKAS_KOOD, R_ALLIKAS_NIMI"; the partner list gets R_TEH_PART_REGNR, R_TEH_PART_ALATES
    // and R_TEH_PART_KUNI after its own two.
    search.columns =
        (QStringList{m_names.codeField, m_names.nameField} + extraColumns()).join(QStringLiteral(", "));
    search.codeField = m_names.codeField;
    search.nameFields = QStringList{m_names.nameField};
    // The collation depends on the dataset's database, so without a dataset none is given.
    search.collate = ds ? m_dm.GetDbCollate(*ds) : QString();
    // An empty condition is left out, so that the fixed conditions never hold a blank entry.
    if (const QString extra = extraCondition(); !extra.isEmpty())
        search.fixedConditions << extra;
    search.kood = edKood->text();
    search.nimi = edNimi->text();
    lines << boundSearchLines(*this, codeNameSelect(search));
}

// Takes the code and name of the current row. With no dataset, a closed one or no rows, ResultKey
// and ResultName keep what they held before. The values are not trimmed, so any padding stays in
// the key.
void TfmRRmtpListBaas::SetResult() {
    zq::db::DataSet* ds = GetDataSet();
    if (!ds || !ds->isActive() || ds->isEmpty())
        return;
    ResultKey = ds->value(m_names.codeField).toString();
    ResultName = ds->value(m_names.nameField).toString();
}

// Does not call the TfmListTransBaas version, so what is registered here is just the two search
// edits; the partner list adds its check box on top.
void TfmRRmtpListBaas::RegisterSaveControls() {
    AddSaveControl(edKood, QStringLiteral("KOOD"), QString());
    AddSaveControl(edNimi, QStringLiteral("NIMI"), QString());
}

void TfmRRmtpListBaas::setSearchCode(const QString& text) {
    edKood->setText(text);
}

void TfmRRmtpListBaas::setSearchName(const QString& text) {
    edNimi->setText(text);
}

void TfmRRmtpListBaas::SetupEditButtons() {
    // The codes come with the state's classification: nothing to add or change here.
    for (QPushButton* b : {btLias, btMuuda, btKustuta}) {
        // Hiding alone would still let click() from code work; a disabled button ignores it.
        b->setEnabled(false);
        b->setVisible(false);
    }
}

namespace {

// Picks the base-data transaction when the caller gave none. It takes dm as a parameter because it
// runs while the base class arguments are being evaluated, before m_dm exists.
zq::db::Transaction* orDefault(zq::db::Transaction* trans, zq::ledger::TdmZQMainData& dm) {
    return trans ? trans : &dm.trBaasAndmed();
}

} // namespace

// The names are filled by position: table, code field, name field, caption, object name. All five
// are strings, so a swapped pair would still compile and show up first in the select or the title.
TfmRRmtpTegAlad::TfmRRmtpTegAlad(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm,
                                 QWidget* owner, zq::db::Transaction* trans, int mode)
    : TfmRRmtpListBaas(services, dm, dm.quRRmtpTegAladFir(),
                       {QStringLiteral("R_TEGEVUSALAD"), QStringLiteral("R_TEGEVUSALA_KOOD"),
                        QStringLiteral("R_TEGEVUSALA_NIMI"), _("Riigi rmtp tegevusalad"),
                        QStringLiteral("fmRRmtpTegAlad")},
                       owner, orDefault(trans, dm), mode) {}

TfmRRmtpAllikad::TfmRRmtpAllikad(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm,
                                 QWidget* owner, zq::db::Transaction* trans, int mode)
    : TfmRRmtpListBaas(services, dm, dm.quRRmtpAllikadFir(),
                       {QStringLiteral("R_ALLIKAD"), QStringLiteral("R_ALLIKAS_KOOD"),
                        QStringLiteral("R_ALLIKAS_NIMI"), _("Riigi rmtp allikad"),
                        QStringLiteral("fmRRmtpAllikad")},
                       owner, orDefault(trans, dm), mode) {}

TfmRRmtpRvKoodid::TfmRRmtpRvKoodid(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm,
                                   QWidget* owner, zq::db::Transaction* trans, int mode)
    : TfmRRmtpListBaas(services, dm, dm.quRRmtpRVKoodidFir(),
                       {QStringLiteral("R_RAHAVOO_KOODID"), QStringLiteral("R_RAHAVOO_KOOD"),
                        QStringLiteral("R_RAHAVOO_NIMI"), _("Riigi rmtp rahavoo koodid"),
                        QStringLiteral("fmRRmtpRvKoodid")},
                       owner, orDefault(trans, dm), mode) {}

TfmRRmtpTehPartnerid::TfmRRmtpTehPartnerid(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm,
                                           QWidget* owner, zq::db::Transaction* trans, int mode)
    : TfmRRmtpListBaas(services, dm, dm.quRRmtpTehPartneridFir(),
                       {QStringLiteral("R_TEH_PARTNERID"), QStringLiteral("R_TEH_PART_KOOD"),
                        QStringLiteral("R_TEH_PART_NIMI"), _("Riigi rmtp tehingupartnerid"),
                        QStringLiteral("fmRRmtpTehPartnerid")},
                       owner, orDefault(trans, dm), mode) {
    // The check box is made after the base constructor, which supplies the panel and the name
    // edit. extraCondition reads it without a null check, so no select may be built before this
    // point.
    cbAinultKehtivad = new QCheckBox(_("Ainult kehtivad"), Panel1);
    cbAinultKehtivad->setObjectName(QStringLiteral("cbAinultKehtivad"));
    cbAinultKehtivad->setToolTip(_("Näita ainult kehtivaid"));
    // Places the check box right after the name edit: with the edit at index 3 it goes in at 4. If
    // the edit is not a direct item of the row, indexOf gives -1 and the box lands first, at 0.
    // Without a box layout it stays a child of the panel that no layout positions.
    if (auto* row = qobject_cast<QBoxLayout*>(Panel1->layout()))
        row->insertWidget(row->indexOf(edNimi) + 1, cbAinultKehtivad);
    // Ticking the box changes the condition of the select, so it is marked as a changed search in
    // the same way as an edit.
    zq::ui::connectGuarded(cbAinultKehtivad, &QCheckBox::toggled, this,
                           [this] { MarkSearchChanged(cbAinultKehtivad); });
}

void TfmRRmtpTehPartnerid::RegisterSaveControls() {
    // The common edits must be registered here too, since this override replaces the base version.
    TfmRRmtpListBaas::RegisterSaveControls();
    AddSaveControl(cbAinultKehtivad, QStringLiteral("AINULT_KEHTIVAD"), QStringLiteral("0"));
}

QStringList TfmRRmtpTehPartnerid::extraColumns() const {
    return {QStringLiteral("R_TEH_PART_REGNR"), QStringLiteral("R_TEH_PART_ALATES"),
            QStringLiteral("R_TEH_PART_KUNI")};
}

// The NULL test is needed because comparing NULL with a date is not true in SQL, which would drop
// partners without an end date. The parentheses hold the OR together when other conditions are
// joined to it with AND.
QString TfmRRmtpTehPartnerid::extraCondition() {
    return cbAinultKehtivad->isChecked()
               ? QStringLiteral("(R_TEH_PART_KUNI IS NULL OR R_TEH_PART_KUNI>='NOW')")
               : QString();
}

namespace {

// Runs one list from construction to closing; it lives on the stack and is gone when exec returns,
// its result unused. List must have the common five-argument constructor.
template <class List> void showReadOnly(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm) {
    List list(services, dm, nullptr, &dm.trBaasAndmed(), kModeReadOnly);
    // Called on the finished object, so virtual calls made from it reach the overrides of the
    // concrete list; from the base constructor they would not.
    list.AfterConstruction();
    // The query runs before exec, so the window opens with its rows.
    list.RunQuery(false);
    list.exec();
}

} // namespace

void showRRmtpAllikad(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm) {
    showReadOnly<TfmRRmtpAllikad>(services, dm);
}
void showRRmtpTegAlad(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm) {
    showReadOnly<TfmRRmtpTegAlad>(services, dm);
}
void showRRmtpRvKoodid(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm) {
    showReadOnly<TfmRRmtpRvKoodid>(services, dm);
}
void showRRmtpTehPartnerid(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm) {
    showReadOnly<TfmRRmtpTehPartnerid>(services, dm);
}

} // namespace zq::registers
