/*
 * Holds a searchable list of vacation kinds and the dialog that edits one of them. The list
 * supplies its select statement, its column titles and a factory for the dialog, which the base
 * class calls for. The dialog works on the list's own data set, so its controls write straight
 * into the current record. Typed text reaches that record through m_controls.updateRecord, which
 * therefore comes first both in saving and in the look-up.
 */
#include "payroll/registers_ui/fmpuhkuseliik.h"

#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "payroll/calc/palgaklassifikaatorid.h"
#include "payroll/calc/toopalkfirma.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"
#include "ui/lookup/otsija.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

using zq::util::_;

namespace zq::payroll {

// The base gets the data set with the names of its code and name columns; transaction, browse flag
// and mode pass through unchanged.
TfmPuhkuseLiigid::TfmPuhkuseLiigid(zq::ui::TWindowServices& services, TdmTooPalkFirma& palk, QWidget* owner,
                                   zq::db::Transaction* trans, bool browse, int mode)
    : TfmPalgaKoodiList(services, owner, trans, browse, mode, palk.quPuhkuseLiigid(),
                        QStringLiteral("PUHKUSE_LIIK_KOOD"), QStringLiteral("PUHKUSE_LIIK_NIMI"),
                        QSize(600, 380)) {
    setObjectName(QStringLiteral("fmPuhkuseLiigid"));
    setWindowTitle(_("Puhkuseliigid"));
}

// The search fields are read at each call, so the statement follows what is typed at that moment.
void TfmPuhkuseLiigid::BuildSelectSQL(QStringList& statementLines) {
    statementLines << puhkuseLiigidSelectLines(edKood->text(), edNimi->text(), otsinguCollate());
}

// Titles and visibility belong to the fields of the open query, so they are set here, after
// opening.
void TfmPuhkuseLiigid::AfterQueryOpen() {
    veeruNimed({{"PUHKUSE_LIIK_KOOD", _("Kood")},
                {"PUHKUSE_LIIK_NIMI", _("Nimi")},
                {"ON_KORRALINE", _("Korraline")},
                {"ON_TASUSTATUD", _("Tasustatud")},
                {"TL_PEAT_LIIK_KOOD", _("TöölepPeatumLiik")},
                {"RIIGI_KOOD", _("Riik")}});
    // The column may be missing from the query, in which case there is nothing to hide.
    if (zq::db::Field* f = koodiDs().findField(QStringLiteral("PUHKUSE_LIIK_YLD_COPY")))
        f->setVisible(false);
    koodiReale();
}

// The factory captures the data set and the look-up object, not the list window, so both must
// still exist when it is called. If dmOtsija is not a TdmOtsija the cast gives null, and the
// dialog opens with its pick button disabled.
zq::ui::TFormClass TfmPuhkuseLiigid::GetEditFormClass() {
    zq::db::DataSet* ds = &koodiDs();
    auto* otsija = dynamic_cast<zq::lookup::TdmOtsija*>(Services().dmOtsija);
    return [ds, otsija](QWidget* owner) -> QDialog* { return new TfmPuhkuseLiik(*ds, otsija, owner); };
}

// Controls are created first, then laid out, then bound to MainDataSource, which the base class
// provides. otsija may be null; ds must outlive the dialog, as just a reference is kept.
TfmPuhkuseLiik::TfmPuhkuseLiik(zq::db::DataSet& ds, zq::lookup::TdmOtsija* otsija, QWidget* owner)
    : TfmDataEditForm(owner, &ds, false)
    , m_ds(ds)
    , m_otsija(otsija) {
    setObjectName(QStringLiteral("fmPuhkuseLiik"));
    setWindowTitle(_("Puhkuseliik"));
    auto* form = new QFormLayout(Panel1);
    // The object name equals the member name, so a control can be found by it.
    const auto edit = [this](const char* name) {
        auto* e = new QLineEdit(Panel1);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    DBEdit2 = edit("DBEdit2");
    DBEdit1 = edit("DBEdit1");
    edTL_PEAT_LIIK_KOOD = edit("edTL_PEAT_LIIK_KOOD");
    DBCheckBox1 = new QCheckBox(_("Korraline"), Panel1);
    DBCheckBox1->setObjectName(QStringLiteral("DBCheckBox1"));
    DBCheckBox2 = new QCheckBox(_("Tasustatud"), Panel1);
    DBCheckBox2->setObjectName(QStringLiteral("DBCheckBox2"));
    btTL_PEAT_LIIK_KOOD = new QToolButton(Panel1);
    btTL_PEAT_LIIK_KOOD->setObjectName(QStringLiteral("btTL_PEAT_LIIK_KOOD"));
    btTL_PEAT_LIIK_KOOD->setText(QStringLiteral("..."));
    auto* peatum = new QHBoxLayout;
    peatum->addWidget(edTL_PEAT_LIIK_KOOD);
    peatum->addWidget(btTL_PEAT_LIIK_KOOD);
    form->addRow(_("Kood:"), DBEdit2);
    form->addRow(_("Nimi:"), DBEdit1);
    form->addRow(QString(), DBCheckBox1);
    form->addRow(QString(), DBCheckBox2);
    form->addRow(_("Töölepingu peatum.liik:"), peatum);
    m_controls.bind(DBEdit2, MainDataSource, QStringLiteral("PUHKUSE_LIIK_KOOD"));
    m_controls.bind(DBEdit1, MainDataSource, QStringLiteral("PUHKUSE_LIIK_NIMI"));
    // The two last arguments are the stored values for ticked and unticked, so a ticked box writes
    // 1 and a cleared one 0.
    m_controls.bind(DBCheckBox1, MainDataSource, QStringLiteral("ON_KORRALINE"), QStringLiteral("1"),
                    QStringLiteral("0"));
    m_controls.bind(DBCheckBox2, MainDataSource, QStringLiteral("ON_TASUSTATUD"), QStringLiteral("1"),
                    QStringLiteral("0"));
    m_controls.bind(edTL_PEAT_LIIK_KOOD, MainDataSource, QStringLiteral("TL_PEAT_LIIK_KOOD"));
    // Without a look-up object the code can still be typed by hand.
    btTL_PEAT_LIIK_KOOD->setEnabled(m_otsija != nullptr);
    zq::ui::connectGuarded(btTL_PEAT_LIIK_KOOD, &QToolButton::clicked, this,
                           [this] { edTL_PEAT_LIIK_KOODBtnClick(); });
}

// Typed text is first moved into the record, so the look-up starts from what the user sees. The
// record is then put into edit state if it is not already, because the look-up is given the field
// itself to fill.
void TfmPuhkuseLiik::edTL_PEAT_LIIK_KOODBtnClick() {
    if (!m_otsija)
        return;
    m_controls.updateRecord();
    if (!m_ds.isEditing())
        m_ds.edit();
    // A transaction is available just from a QueryDataSet; for another kind of data set the cast
    // gives null and the look-up gets no transaction.
    auto* q = qobject_cast<zq::db::QueryDataSet*>(&m_ds);
    m_otsija->LookupForField(&m_ds.fieldByName(QStringLiteral("TL_PEAT_LIIK_KOOD")), QString(), true,
                             q ? q->transaction() : nullptr);
}

// Text in a control may not have reached the record yet, so it is moved there before the base
// saves; in the other order the last entry could be lost.
void TfmPuhkuseLiik::SaveData() {
    m_controls.updateRecord();
    TfmDataEditForm::SaveData();
}

} // namespace zq::payroll
