/*
 * Keeps the company's own list of EMTAK codes and lets the user bring codes in from the central
 * classification. The list and its edit form get most of their behaviour from shared base classes,
 * which are told the table and column names here. The added button opens the central tree,
 * searches the own list for the chosen code and then either appends a row or, after a question,
 * overwrites the name of the existing one.
 */
#include "registers/fmfiremtakid.h"

#include "core/db/dataset.h"
#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "registers/fmemtaktreesearch.h"
#include "ui/framework/slot_guard.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

using namespace zq::util;

namespace zq::registers {

TfmFirEMTAKID::TfmFirEMTAKID(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm, QWidget* owner,
                             zq::db::Transaction* trans, bool browse, int mode)
    : TfmKoodNimiVaikimisiList(
          services, dm,
          {QStringLiteral("EMTAKID"), QStringLiteral("EMTAK_KOOD"), QStringLiteral("EMTAK_NIMI")}, owner,
          trans, browse, mode) {
    setObjectName(QStringLiteral("fmFirEMTAKID"));
    setWindowTitle(_("EMTAKid"));
    DataSource1->setDataSet(&dm.quFirEMTAKID());
    btLisaKeskbaasist = new QPushButton(_("Lisa kesk&baasist"), btLias->parentWidget());
    btLisaKeskbaasist->setObjectName(QStringLiteral("btLisaKeskbaasist"));
    btLisaKeskbaasist->setToolTip(_("Vali lisamiseks kesksest andmebaasist"));
    btLisaKeskbaasist->setAutoDefault(false);
    // Placed directly after the ordinary add button.
    if (auto* row = qobject_cast<QBoxLayout*>(btLias->parentWidget()->layout()))
        row->insertWidget(row->indexOf(btLias) + 1, btLisaKeskbaasist);
    zq::ui::connectGuarded(btLisaKeskbaasist, &QPushButton::clicked, this,
                           &TfmFirEMTAKID::LisaKeskbaasistClick);
}

zq::ui::TFormClass TfmFirEMTAKID::GetEditFormClass() {
    // GetDataSet runs when the form is created, not when this function is handed out.
    return [this](QWidget* owner) -> QDialog* { return new TfmFirEMTAK(owner, GetDataSet()); };
}

void TfmFirEMTAKID::LisaKeskbaasistClick() {
    // The code field is the tree's starting point; when it is blank, the name text is used
    // instead. The tree overwrites both variables only on OK.
    QString code = edKood->text().trimmed().isEmpty() ? edNimi->text() : edKood->text();
    QString name;
    {
        TfmEmtakTreeSearch tree(this, m_dm.classifiers().quEmtakid(), &code, &name);
        if (tree.exec() != QDialog::Accepted)
            return;
    }
    // The name field is emptied so that older text in it does not narrow the search for the chosen
    // code.
    edKood->setText(code);
    edNimi->clear();
    RunQuery(true);
    zq::db::DataSet* ds = GetDataSet();
    if (!ds)
        return;
    // Rows being found is not enough; the current one must carry exactly this code, padding aside.
    // For a chosen "6201", a current "62011" leads to a new row, while "6201 " leads to the
    // question.
    if (ds->isEmpty() || ds->value(QStringLiteral("EMTAK_KOOD")).toString().trimmed() != code.trimmed()) {
        ds->append();
        ds->setValue(QStringLiteral("EMTAK_KOOD"), code);
    } else {
        DialogQuestion question;
        question.buttons = DialogButtons::OkCancel;
        question.caption = windowTitle();
        question.text = _("Kood '") + code + _("' on juba olemas, kas kirjutame üle?");
        question.defaultAnswer = DialogAnswer::Ok;
        if (getUserDialogs().Ask(question) != DialogAnswer::Ok)
            return;
        ds->edit();
    }
    // Reached with the row in insert or edit state. For an existing code the name is the only
    // field written.
    ds->setValue(QStringLiteral("EMTAK_NIMI"), name);
    try {
        PostCurrent();
    } catch (...) {
        CancelCurrent(); // the server's refusal is shown; nothing half-made stays in the grid
        throw;
    }
}

// Names the same code and name columns as the list above, since both work on one dataset.
TfmFirEMTAK::TfmFirEMTAK(QWidget* owner, zq::db::DataSet* dataSet)
    : TfmKoodNimiVaikimisiEdit(owner, dataSet, QStringLiteral("EMTAK_KOOD"), QStringLiteral("EMTAK_NIMI")) {
    setObjectName(QStringLiteral("fmFirEMTAK"));
    setWindowTitle(_("EMTAK"));
}

} // namespace zq::registers
