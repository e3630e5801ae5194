/*
 * Lists the object classifiers, edits one of them in a form, and offers the list both for
 * maintenance and as a picker. The list works on the main data module's data set, and the edit
 * form is bound to that same data set, so both act on the current row. A search goes from the two
 * edits through BuildSelectSQL, after which AfterQueryOpen places the cursor. PickObjKl decides
 * whether typed text is a code or a name and returns what SetResult took from the chosen row.
 */
#include "registers/fmobjkllist.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "core/db/search_select.h"
#include "core/db/ui/editbtn.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"
#include "registers/register_list.h"
#include "registers/register_list_search.h"
#include "ui/framework/lookup_request.h"
#include "ui/framework/slot_guard.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <algorithm>

using namespace zq::util;

namespace zq::registers {

TfmObjKlList::TfmObjKlList(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm, QWidget* owner,
                           zq::db::Transaction* trans, bool browse, int mode)
    : TfmListTransBaas(services, owner, trans, browse, mode)
    , m_dm(dm) {
    setObjectName(QStringLiteral("fmObjKlList"));
    setWindowTitle(_("Objekti klassifikaatorid"));
    edKood = addSearchEdit(*this, QStringLiteral("edKood"), _("Kood:"));
    edNimi = addSearchEdit(*this, QStringLiteral("edNimi"), _("Nimi:"));
    // The rows live in dm's own quObjKl and not in a query of this window, so the data set
    // outlives the list and anything else that uses it shares its rows and cursor.
    DataSource1->setDataSet(&dm.quObjKl());
}

void TfmObjKlList::BuildSelectSQL(QStringList& lines) {
    CodeNameSearch search;
    search.table = QStringLiteral("OBJ_KLASS");
    search.columns = QStringLiteral("OBJKL_KOOD, OBJKL_NIMI, KEHTIV_ALATES, KEHTIV_KUNI, OBJKL_KOMMENT");
    search.codeField = QStringLiteral("OBJKL_KOOD");
    // Typing "12" also finds 120 and 125, which is why AfterQueryOpen looks for the exact code
    // afterwards.
    search.codeMatch = CodeMatch::Prefix;
    search.nameFields = QStringList{QStringLiteral("OBJKL_NIMI")};
    search.collate = m_dm.GetDbCollate(m_dm.GetFirmaBaas());
    search.kood = edKood->text();
    search.nimi = edNimi->text();
    lines << boundSearchLines(*this, codeNameSelect(search));
}

void TfmObjKlList::SetResult() {
    zq::db::DataSet* ds = GetDataSet();
    // With no current row both results stay as they were, so accepting an empty list does not read
    // fields of a missing row.
    if (!ds || !ds->isActive() || ds->isEmpty())
        return;
    ResultKey = ds->value(QStringLiteral("OBJKL_KOOD")).toString().trimmed();
    ResultName = ds->value(QStringLiteral("OBJKL_NIMI")).toString().trimmed();
}

void TfmObjKlList::RegisterSaveControls() {
    AddSaveControl(edKood, QStringLiteral("KOOD"), QString());
    AddSaveControl(edNimi, QStringLiteral("NIMI"), QString());
}

zq::ui::TFormClass TfmObjKlList::GetEditFormClass() {
    // The data set is fetched when the callable runs, not when it is made. The callable holds
    // this, so it must not be used after the list is gone.
    return [this](QWidget* owner) -> QDialog* { return new TfmObjKlEdit(owner, GetDataSet(), &m_dm); };
}

void TfmObjKlList::AfterQueryOpen() {
    if (zq::db::DataSet* ds = GetDataSet(); ds && ds->isActive())
        positionOnExactCode(*ds, QStringLiteral("OBJKL_KOOD"), edKood->text());
}

TfmObjKlEdit::TfmObjKlEdit(QWidget* owner, zq::db::DataSet* dataSet, zq::maindata::TdmMainData* dm)
    : TfmDataEditForm(owner, dataSet, false)
    , m_dm(dm) {
    setObjectName(QStringLiteral("fmObjKlEdit"));
    setWindowTitle(_("Objekti klassifikaator"));
    auto* form = new QFormLayout(Panel1);
    const auto add = [&](QLineEdit* edit, const char* name, const QString& label, const char* field) {
        return addBoundFormRow(form, m_controls, MainDataSource, edit, name, label, field);
    };
    edKood = add(new QLineEdit(Panel1), "edKood", _("Kood:"), "OBJKL_KOOD");
    edNimi = add(new QLineEdit(Panel1), "edNimi", _("Nimi:"), "OBJKL_NIMI");
    // The cast back to TEditBtn relies on the row helper returning the very edit it was given.
    edAlates = static_cast<zq::db::TEditBtn*>(
        add(new zq::db::TEditBtn(Panel1), "edAlates", _("Alates kuup:"), "KEHTIV_ALATES"));
    edKuni = static_cast<zq::db::TEditBtn*>(
        add(new zq::db::TEditBtn(Panel1), "edKuni", _("Kuni kuup:"), "KEHTIV_KUNI"));
    // Each button's handler keeps its own copy of the pointer, which is how pickDate knows which
    // of the two dates to set.
    for (zq::db::TEditBtn* date : {edAlates, edKuni})
        zq::ui::connectGuarded(date, &zq::db::TEditBtn::btnClick, this, [this, date] { pickDate(date); });
    meKommentaarid = new QPlainTextEdit(Panel1);
    meKommentaarid->setObjectName(QStringLiteral("meKommentaarid"));
    m_controls.bind(meKommentaarid, MainDataSource, QStringLiteral("OBJKL_KOMMENT"));
    form->addRow(_("Kommentaarid:"), meKommentaarid);
}

// The calendar opens on the edit's date; the chosen one goes into the row.
void TfmObjKlEdit::pickDate(zq::db::TEditBtn* edit) {
    zq::db::DataSet* ds = MainDataSource->dataSet();
    if (!m_dm || !ds)
        return;
    // Text still being typed goes into the row first, so the calendar starts from the date on
    // screen and not from an older value in the field.
    m_controls.updateRecord();
    // Any edit other than edAlates is taken for the end date, so a further date edit would need a
    // case of its own here.
    m_dm->SelectDateForField(
        ds->fieldByName(edit == edAlates ? QStringLiteral("KEHTIV_ALATES") : QStringLiteral("KEHTIV_KUNI")));
}

void TfmObjKlEdit::SaveData() {
    m_controls.updateRecord(); // an edit still being typed in counts
    TfmDataEditForm::SaveData();
}

void showObjKlassid(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm) {
    TfmObjKlList list(services, dm, nullptr, &dm.trBaasAndmed(), true, readOnlyRightMode(dm));
    list.AfterConstruction();
    list.exec();
}

} // namespace zq::registers

namespace zq::registers {

void TfmObjKlList::searchTyped(const QString& text, bool code) {
    searchCodeThenOther(*this, edKood, edNimi, text, code);
}

QString PickObjKl(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm,
                  zq::ui::LookupRequest& request) {
    // The caller's transaction is preferred, so the picker can work within the same one; the
    // company database's transaction is the fallback.
    TfmObjKlList list(services, dm, nullptr, request.transaction ? request.transaction : &dm.trBaasAndmed(),
                      false, readOnlyRightMode(dm));
    list.AfterConstruction();
    const QString text = request.searchText.trimmed();
    // "012" is tried as a code, "A12" as a name unless request.keyIsCode is set. The check for
    // empty text is needed because all_of is true for an empty range and would take no text for a
    // code.
    list.searchTyped(text, !text.isEmpty() &&
                               (request.keyIsCode ||
                                std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); })));
    if (list.exec() != QDialog::Accepted)
        return {};
    request.name = list.ResultName;
    return list.ResultKey;
}

} // namespace zq::registers
