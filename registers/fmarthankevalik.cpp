/*
 * Adds a second affirmative button to the plain choice list, so the dialog can also end with
 * mrYes. The constructor places the button beside OK and moves the default to it. The detail
 * source's signals all lead to dsDetailidDataChange, which decides whether the button is enabled,
 * and a click closes the dialog only when SetResult has given a key.
 */
#include "registers/fmarthankevalik.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/util/translation.h"
#include "ui/framework/slot_guard.h"

#include <QBoxLayout>
#include <QFrame>
#include <QPushButton>

using zq::util::_;

namespace zq::registers {

TfmArtHankeValik::TfmArtHankeValik(zq::ui::TWindowServices& services, QWidget* owner,
                                   const QString& detailCaption, zq::db::DataSet* detailDataSet,
                                   const QString& saveSection, bool doLocate, const QString& locateValue,
                                   const QString& nameField, const QString& keyField, const QString& caption,
                                   zq::db::DataSet* dataSet)
    : TfmLihtValikuList(services, owner, dataSet, caption, keyField, nameField, locateValue, doLocate,
                        saveSection, detailDataSet, detailCaption) {
    setObjectName(QStringLiteral("fmArtHankeValik"));
    btOk->setText(_("&Uus tellimus"));
    btCancel->setText(_("&Cancel"));
    btLisaTell = new QPushButton(_("&Lisa tellimusele"), Panel2);
    btLisaTell->setObjectName(QStringLiteral("btLisaTell"));
    btLisaTell->setDefault(true);
    btLisaTell->setEnabled(false);
    btOk->setDefault(false);
    // If btOk is not in the layout, indexOf gives -1 and the button goes in at 0, the front.
    if (auto* box = qobject_cast<QBoxLayout*>(Panel2->layout()))
        box->insertWidget(box->indexOf(btOk) + 1, btLisaTell);
    for (QPushButton* b : {btPrint, btEkspordi})
        if (b)
            b->hide();
    zq::ui::connectGuarded(btLisaTell, &QPushButton::clicked, this, &TfmArtHankeValik::btLisaTellClick);
    // The field is passed on so that the handler can tell a single-field edit from a change of
    // row.
    connect(dsDetailid, &zq::db::DataSource::recordChanged, this,
            [this](zq::db::Field* f) { zq::ui::runGuarded([&] { dsDetailidDataChange(f); }); });
    connect(dsDetailid, &zq::db::DataSource::scrolled, this,
            [this] { zq::ui::runGuarded([&] { dsDetailidDataChange(nullptr); }); });
    connect(dsDetailid, &zq::db::DataSource::dataChanged, this,
            [this] { zq::ui::runGuarded([&] { dsDetailidDataChange(nullptr); }); });
    // The detail set may already be open, and the signals connected above report only later
    // changes.
    dsDetailidDataChange(nullptr);
}

void TfmArtHankeValik::btLisaTellClick() {
    SetResult();
    if (ResultKey.isEmpty())
        return;
    done(mrYes);
}

void TfmArtHankeValik::dsDetailidDataChange(zq::db::Field* field) {
    if (field)
        return;
    zq::db::DataSet* detail = dsDetailid->dataSet();
    if (!detail || !detail->isActive())
        return;
    // An empty set, a missing field and a null value all leave the button disabled.
    const zq::db::Field* head = detail->findField(QStringLiteral("L_DOK_HEAD_ID"));
    btLisaTell->setEnabled(!detail->isEmpty() && head && !head->isNull());
}

} // namespace zq::registers
