/*
 * Runs one kind of classifier list in two roles that Firma selects: the company's own entries, or
 * the general entries of one chart of accounts. The table and field names come from m_names, and
 * derived classes supply the code condition and the matching general list. In the company role
 * AddRecord opens the general list as a chooser, then inserts the chosen entry or overwrites the
 * name of the one already there.
 */
#include "registers/fmklasslistbaas.h"

#include "core/db/dataset.h"
#include "core/db/querydataset.h"
#include "core/db/search_select.h"
#include "core/util/filter_sql.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "registers/register_list.h"
#include "registers/register_list_search.h"

#include <QLineEdit>
#include <QPushButton>

using namespace zq::util;

namespace zq::registers {

TfmKlassListBaas::TfmKlassListBaas(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm,
                                   Names names, bool firma, QWidget* owner, zq::db::Transaction* trans,
                                   bool browse, int mode)
    : TfmListTransBaas(services, owner, trans, browse, mode)
    , Firma(firma)
    , m_dm(dm)
    , m_names(std::move(names)) {
    edKood = addSearchEdit(*this, QStringLiteral("edKood"), _("Nr:"));
    edNimi = addSearchEdit(*this, QStringLiteral("edNimi"), _("Nimi:"));
}

void TfmKlassListBaas::setGeneralCaption(const QString& caption) {
    setWindowTitle(caption);
    // A general list only chooses: nothing of it is printed or exported here.
    for (QPushButton* b : {btPrint, btEkspordi})
        if (b) {
            b->setEnabled(false);
            b->setVisible(false);
        }
}

void TfmKlassListBaas::BuildSelectSQL(QStringList& lines) {
    zq::db::DataSet* ds = GetDataSet();
    CodeNameSearch search;
    search.table = m_names.table;
    search.columns = m_names.codeField + QStringLiteral(", ") + m_names.nameField;
    search.codeField = m_names.codeField;
    search.codeMatch = codeMatch();
    search.nameFields = QStringList{m_names.nameField};
    search.collate = ds ? m_dm.GetDbCollate(*ds) : QString();
    // The general entries are limited to one chart. The open company's chart is filled in on the
    // first query only if the caller set none, and is then kept for later queries. The company
    // list has no such condition.
    if (!Firma) {
        if (KplaanId.isEmpty())
            KplaanId = m_dm.KPLAAN_ID();
        search.equals << qMakePair(QStringLiteral("KPLAAN_ID"), QVariant(KplaanId));
    }
    search.kood = edKood->text();
    search.nimi = edNimi->text();
    lines << boundSearchLines(*this, codeNameSelect(search));
}

void TfmKlassListBaas::SetResult() {
    zq::db::DataSet* ds = GetDataSet();
    if (!ds || !ds->isActive() || ds->isEmpty())
        return;
    ResultKey = ds->value(m_names.codeField).toString().trimmed();
    ResultName = ds->value(m_names.nameField).toString().trimmed();
}

void TfmKlassListBaas::RegisterSaveControls() {
    AddSaveControl(edKood, QStringLiteral("KOOD"), QString());
    AddSaveControl(edNimi, QStringLiteral("NIMI"), QString());
}

void TfmKlassListBaas::SetupEditButtons() {
    TfmListTransBaas::SetupEditButtons();
    // A general list keeps the buttons as the base class set them; the administrator rule below
    // concerns the company's own entries.
    if (!Firma)
        return;
    // Lisa follows the mode alone: copying from the general list is for everyone.
    const bool admin = isAdministratorUser(m_dm);
    for (QPushButton* b : {btKustuta, btMuuda, btEkspordi})
        if (b && !admin) {
            b->setEnabled(false);
            b->setVisible(false);
        }
}

void TfmKlassListBaas::AddRecord() {
    // In a general list the call does nothing, so no entry can be added there.
    if (Firma)
        copyFromGeneral();
}

void TfmKlassListBaas::copyFromGeneral() {
    zq::db::DataSet* ds = GetDataSet();
    if (!ds)
        return;
    std::unique_ptr<TfmKlassListBaas> general = createGeneralList();
    general->AfterConstruction();
    // The chooser starts from the same search texts as the company list, so a code typed before
    // adding is already looked up.
    general->edKood->setText(edKood->text());
    general->edNimi->setText(edNimi->text());
    general->RunQuery(false);
    if (general->exec() != QDialog::Accepted || general->ResultKey.isEmpty())
        return;
    // Both texts are taken out before reset(), because the chooser and its results are destroyed
    // there.
    const QString code = general->ResultKey;
    const QString name = general->ResultName.trimmed();
    general.reset();

    if (!ds->isActive())
        RunQuery(true);
    bool found = ds->locate(m_names.codeField, code);
    // The entry may exist but be hidden by the current search. Searching for its code alone
    // settles this before it is treated as new; otherwise a second row with the same code could be
    // inserted.
    if (!found) {
        ClearSearch();
        edKood->setText(code);
        RunQuery(true);
        found = ds->locate(m_names.codeField, code);
    }
    if (found) {
        const QString text = m_names.existsText + ds->value(m_names.nameField).toString().trimmed() +
                             _("' on juba olemas.\r\nKas kirjutame üle?");
        // Answering no leaves here before edit(), so the existing row is untouched. After yes only
        // its name changes, as the code is already equal.
        if (!getUserDialogs().askYesNo(text, windowTitle()))
            return;
        ds->edit();
    } else {
        InsertRow();
        ds->setValue(m_names.codeField, code);
    }
    ds->setValue(m_names.nameField, name);
    try {
        PostCurrent();
    } catch (...) {
        // A failed post would leave the row half entered, so it is cancelled before the error goes
        // on to the caller.
        CancelCurrent();
        throw;
    }
    // Narrows the list to the copied code, so the user sees the result of the copy.
    edKood->setText(code);
    edNimi->clear();
    RunQuery(false);
}

void TfmKlassListBaas::setSearchCode(const QString& text) {
    edKood->setText(text);
}

void TfmKlassListBaas::setSearchName(const QString& text) {
    edNimi->setText(text);
}

} // namespace zq::registers
