/*
 * Puts the batch list over a dataset that the caller owns and adds one check box that switches
 * that dataset's own filter. Choose builds the window on the stack, sets the box from the filter's
 * state and runs it modally, so the caller gets back only OK or not, and the dataset keeps
 * whatever row and filter the window left. The flag that counts is the dataset's: the box copies
 * it when shown and changes it on a click.
 */
#include "warehouse/stockdocs_ui/fmpartiivalik.h"

#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "ui/framework/slot_guard.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFrame>

using zq::util::_;

namespace zq::stockdocs {

TfmPartiiValik::TfmPartiiValik(zq::ui::TWindowServices& services, QWidget* owner,
                               const QString& detailCaption, zq::db::DataSet* detailDataSet,
                               const QString& saveSection, bool doLocate, const QString& locateValue,
                               const QString& nameField, const QString& keyField, const QString& caption,
                               zq::db::DataSet* dataSet)
    : TfmLihtValikuList(services, owner, dataSet, caption, keyField, nameField, locateValue, doLocate,
                        saveSection, detailDataSet, detailCaption) {
    setObjectName(QStringLiteral("fmPartiiValik"));
    cbAinultJaagiga = new QCheckBox(_("&Ainult laojäägiga"), Panel2);
    cbAinultJaagiga->setObjectName(QStringLiteral("cbAinultJaagiga"));
    cbAinultJaagiga->hide();
    if (auto* box = qobject_cast<QBoxLayout*>(Panel2->layout()))
        box->insertWidget(0, cbAinultJaagiga);
    // The signal is clicked and not toggled because setChecked does not emit clicked, so ticking
    // the box in ShowAinultJaagiga cannot run the filter code.
    connect(cbAinultJaagiga, &QCheckBox::clicked, this,
            [this] { zq::ui::runGuarded([&] { cbAinultJaagigaClick(); }); });
}

void TfmPartiiValik::ShowAinultJaagiga(bool visible) {
    zq::db::DataSet* ds = GetDataSet();
    cbAinultJaagiga->setChecked(ds && ds->isFiltered());
    cbAinultJaagiga->setVisible(visible);
}

void TfmPartiiValik::cbAinultJaagigaClick() {
    zq::db::DataSet* ds = GetDataSet();
    if (!ds || ds->isFiltered() == cbAinultJaagiga->isChecked())
        return;
    // The batch is known by its additional code where that shows, else by
    // its number.
    QString field, value;
    // A code column that is hidden or blank leaves value empty, and the SN_NUM lookup below then
    // replaces field as well.
    if (zq::db::Field* code = ds->findField(QStringLiteral("ADDITIONAL_CODE")); code && code->isVisible()) {
        field = code->fieldName();
        value = code->asString().trimmed();
    }
    if (value.isEmpty())
        if (zq::db::Field* sn = ds->findField(QStringLiteral("SN_NUM"))) {
            field = sn->fieldName();
            value = sn->asString().trimmed();
        }
    // The key has to be read before this line, since filtering may move the cursor. With neither a
    // code nor a number there is nothing to look for and the cursor stays where the filter puts
    // it.
    ds->setFiltered(cbAinultJaagiga->isChecked());
    if (!value.isEmpty())
        ds->locate(field, value);
}

bool TfmPartiiValik::Choose(zq::ui::TWindowServices& services, QWidget* owner, zq::db::QueryDataSet& finder,
                            const zq::journal::TdmKanne::TBatchChoice& choice) {
    TfmPartiiValik list(services, owner, QString(), nullptr, choice.formKey, false, QString(), QString(),
                        QString(), choice.caption, &finder);
    list.ShowAinultJaagiga(choice.stockBox);
    return list.exec() == QDialog::Accepted;
}

} // namespace zq::stockdocs
