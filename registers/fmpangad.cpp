/*
 * Lists the banks, finds them by code, name or account number, and opens a form for one bank. The
 * list shows the bank dataset of the main data module and passes that same dataset to the form, so
 * an edit works on the list's own current row. The three search edits are combined into one
 * select, and searchTyped decides which of them a text from a picker goes into.
 */
#include "registers/fmpangad.h"

#include "core/db/datasetmodel.h"
#include "registers/register_list_search.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/search_select.h"
#include "core/maindata/maindata.h"
#include "core/util/error.h"
#include "core/util/filter_sql.h"
#include "core/util/iban.h"
#include "core/util/translation.h"
#include "registers/register_list.h"

#include <QFormLayout>
#include <QLineEdit>

using namespace zq::util;

namespace zq::registers {

namespace {

// Called from the constructors' initialiser lists, so a missing data module raises the error
// before any part of the bank window is built. Past that point m_dm can be used without a null
// check.
zq::maindata::TdmMainData& mainDataOf(zq::ui::TWindowServices& services) {
    if (!services.dmMainData)
        throw EZQError(_("Andmemoodul puudub: pankade nimekirja ei saa avada"));
    return *services.dmMainData;
}

// Removes white space anywhere in the text, not just at its ends: "EE12 3456" becomes "EE123456".
QString withoutBlanks(const QString& text) {
    QString out;
    for (QChar c : text)
        if (!c.isSpace())
            out += c;
    return out;
}

} // namespace

TfmPangad::TfmPangad(zq::ui::TWindowServices& services, QWidget* owner)
    : TfmListTransBaas(services, owner)
    , m_dm(mainDataOf(services)) {
    buildWindow();
}

TfmPangad::TfmPangad(zq::ui::TWindowServices& services, QWidget* owner, zq::db::Transaction* trans,
                     bool browse, int mode)
    : TfmListTransBaas(services, owner, trans, browse, mode)
    , m_dm(mainDataOf(services)) {
    buildWindow();
}

// Both constructors end here; they differ only in what they pass to the base class.
void TfmPangad::buildWindow() {
    setObjectName(QStringLiteral("fmPangad"));
    setWindowTitle(_("Pangad"));
    edKood = addSearchEdit(*this, QStringLiteral("edKood"), _("ID:"));
    edNimi = addSearchEdit(*this, QStringLiteral("edNimi"), _("Nimi:"));
    edOtsiIBAN = addSearchEdit(*this, QStringLiteral("edOtsiIBAN"), _("IBAN:"));
    DataSource1->setDataSet(&m_dm.banks().quPangad());
}

void TfmPangad::BuildSelectSQL(QStringList& lines) {
    // An IBAN is often typed in groups and in small letters, so it is brought to one form before
    // the comparison: "ee12 3456" is searched as "EE123456". The code and the name are passed on
    // as typed.
    lines << boundSearchLines(
        *this, pangadSelect(edKood->text(), edNimi->text(), withoutBlanks(edOtsiIBAN->text()).toUpper()));
}

void TfmPangad::SetResult() {
    zq::db::DataSet* ds = GetDataSet();
    // Without a dataset the earlier result stays in place. Otherwise key, name and country are
    // trimmed, so padding from the columns does not reach the caller.
    if (!ds)
        return;
    ResultKey = ds->value(QStringLiteral("PANK_ID")).toString().trimmed();
    ResultName = ds->value(QStringLiteral("PANGA_NIMI")).toString().trimmed();
    ResultRiigiKood = ds->value(QStringLiteral("RIIGI_KOOD")).toString().trimmed();
}

void TfmPangad::RegisterSaveControls() {
    TfmListTransBaas::RegisterSaveControls();
    AddSaveControl(edKood, QStringLiteral("KOOD"), QString());
    AddSaveControl(edNimi, QStringLiteral("NIMI"), QString());
    AddSaveControl(edOtsiIBAN, QStringLiteral("IBAN"), QString());
}

zq::ui::TFormClass TfmPangad::GetEditFormClass() {
    // The dataset is asked for when the form is created, not when the class is fetched. The lambda
    // holds this and is valid only as long as the list.
    return [this](QWidget* owner) -> QDialog* { return new TfmPankEdit(owner, GetDataSet()); };
}

void TfmPangad::AfterQueryOpen() {
    // The captions are set again after each opening of the query.
    if (zq::db::DataSet* ds = GetDataSet())
        zq::db::showGridColumns(*ds, {{"PANK_ID", "ID"},
                                      {"PANGA_KOOD", "Panga kood"},
                                      {"PANGA_NIMI", "Nimi"},
                                      {"PANGA_JUR_NIMI", "Panga juriidiline nimi"},
                                      {"PANGA_AADRESS", "Aadress"},
                                      {"BIC", "SWIFT/BIC"},
                                      {"RIIGI_KOOD", "Riik"},
                                      {"PARTNERTYYPI_AK_NR", "Selle pangaga seotud allkonto"},
                                      {"IBAN_TUNNUS_MASK", "IBAN tunnusmask"}});
}

// An account number typed where the bank is asked finds its bank.
void TfmPangad::searchTyped(const QString& text, bool code) {
    // The IBAN check chooses just the second edit to try; edKood comes first when code is set. An
    // empty text is never checked as an IBAN and goes with the name edit.
    searchCodeThenOther(*this, edKood, !text.isEmpty() && zq::util::IsValidIban(text) ? edOtsiIBAN : edNimi,
                        text, code);
}

// --- the bank form ----------------------------------------------------------

TfmPankEdit::TfmPankEdit(QWidget* owner, zq::db::DataSet* dataSet)
    : TfmSimpleEditBaas(owner, dataSet) {
    setObjectName(QStringLiteral("fmPankEdit"));
    setWindowTitle(_("Pank"));
    auto* form = new QFormLayout(Panel1);
    // Each row is a new line edit bound to its column; the edit is returned so that it can be kept
    // in a member and adjusted, as the id is below.
    const auto add = [&](const char* name, const QString& label, const char* field) {
        return addBoundFormRow(form, Controls, MainDataSource, new QLineEdit(Panel1), name, label, field);
    };
    edPankId = add("edPankId", _("ID"), "PANK_ID");
    // The id identifies the bank, so it is displayed but cannot be typed over.
    edPankId->setReadOnly(true);
    edPangaKood = add("edPangaKood", _("Panga kood"), "PANGA_KOOD");
    edPangaNimi = add("edPangaNimi", _("Panga nimi"), "PANGA_NIMI");
    edPangaJurNimi = add("edPangaJurNimi", _("Panga juriidiline nimi"), "PANGA_JUR_NIMI");
    edPangaAadress = add("edPangaAadress", _("Aadress"), "PANGA_AADRESS");
    edBic = add("edBic", _("SWIFT/BIC"), "BIC");
    // The country is typed in directly as its code; this form has no look-up button for it.
    edRiigiKood = add("edRiigiKood", _("Riik"), "RIIGI_KOOD");
    edPartnerAk = add("edPartnerAk", _("Selle pangaga seotud allkonto"), "PARTNERTYYPI_AK_NR");
    edIbanMask = add("edIbanMask", _("IBAN tunnusmask"), "IBAN_TUNNUS_MASK");
    resize(460, 320);
}

} // namespace zq::registers
