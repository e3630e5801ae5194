/*
 * Lists the bank-account types for picking or editing, and supplies the small dialog that edits
 * one of them. The list hands the framework a factory for the dialog and then gives the finished
 * dialog its own dataset, so both windows work on the same current row. Typed values go into that
 * row when the dialog is accepted, and a choice in the list leaves as the ResultKey and ResultName
 * pair.
 */
#include "registers/fmpangakontoliigid.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/ui/datacontrols.h"
#include "core/util/translation.h"
#include "ui/framework/slot_guard.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

using namespace zq::util;

namespace zq::registers {

TfmPangaKontoLiigid::TfmPangaKontoLiigid(zq::ui::TWindowServices& services, QWidget* owner)
    : TfmListTransBaas(services, owner) {
    setObjectName(QStringLiteral("fmPangaKontoLiigid"));
    setWindowTitle(_("Pangakontode liigid"));
    Panel1->hide();
    ResultsCurrent = true;
}

// The code is trimmed but the name is taken as stored: a row with "AB  " and "Laen " yields the
// key "AB" and the name "Laen ". Without a dataset the earlier result stays untouched.
void TfmPangaKontoLiigid::SetResult() {
    zq::db::DataSet* ds = GetDataSet();
    if (!ds)
        return;
    ResultKey = ds->value(QStringLiteral("PK_LIIK_KOOD")).toString().trimmed();
    ResultName = ds->value(QStringLiteral("PK_LIIK_NIMI")).toString();
}

zq::ui::TFormClass TfmPangaKontoLiigid::GetEditFormClass() {
    // The dialog starts without data; its controls stay unbound until InitEditForm hands it the
    // dataset.
    return [](QWidget* owner) -> QDialog* { return new TfmPangaKontoLiik(owner); };
}

void TfmPangaKontoLiigid::InitEditForm(QDialog* form) {
    if (auto* edit = qobject_cast<TfmPangaKontoLiik*>(form))
        edit->setDataSet(GetDataSet());
}

TfmPangaKontoLiik::TfmPangaKontoLiik(QWidget* owner)
    : QDialog(owner) {
    setObjectName(QStringLiteral("fmPangaKontoLiik"));
    setWindowTitle(_("Pangakonto liik"));
    DataSource1 = new zq::db::DataSource(this);
    auto* form = new QFormLayout(this);
    edKood = new QLineEdit(this);
    edKood->setObjectName(QStringLiteral("edKood"));
    edNimetus = new QLineEdit(this);
    edNimetus->setObjectName(QStringLiteral("edNimetus"));
    edNimetusEng = new QLineEdit(this);
    edNimetusEng->setObjectName(QStringLiteral("edNimetusEng"));
    cbLubatudArvel = new QCheckBox(_("Lubatud arvel"), this);
    cbLubatudArvel->setObjectName(QStringLiteral("cbLubatudArvel"));
    form->addRow(_("Kood"), edKood);
    form->addRow(_("Nimetus"), edNimetus);
    form->addRow(_("Nimetus_English"), edNimetusEng);
    form->addRow(QString(), cbLubatudArvel);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void TfmPangaKontoLiik::setDataSet(zq::db::DataSet* dataSet) {
    DataSource1->setDataSet(dataSet);
    m_controls.bind(edKood, DataSource1, QStringLiteral("PK_LIIK_KOOD"));
    m_controls.bind(edNimetus, DataSource1, QStringLiteral("PK_LIIK_NIMI"));
    m_controls.bind(edNimetusEng, DataSource1, QStringLiteral("PK_LIIK_NIMI_ENG"));
    // A ticked box is stored as the text "1", a cleared one as "0".
    m_controls.bind(cbLubatudArvel, DataSource1, QStringLiteral("LUBATUD_ARVEL"), QStringLiteral("1"),
                    QStringLiteral("0"));
}

// When storing the typed values fails, runGuarded gives false and the base accept is skipped, so
// the dialog stays open with the input still in it.
void TfmPangaKontoLiik::accept() {
    // What was typed reaches the row before the list posts it.
    if (zq::ui::runGuarded([this] { m_controls.updateRecord(); }))
        QDialog::accept();
}

} // namespace zq::registers
