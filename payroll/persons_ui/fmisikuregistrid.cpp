/*
 * Builds the chooser windows of the person registers on one common list and connects them, with
 * the profession list, to the broker's pick requests. The common list learns what is particular to
 * a register from a search description: its statement and its code and name columns. The derived
 * windows add the dataset, the collation and the transaction. A pick creates the window for that
 * one request, searches with the request's text before showing it, and answers with the code, or
 * with an empty text when nothing was chosen.
 */
#include "payroll/persons_ui/fmisikuregistrid.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/maindata/maindata.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"
#include "payroll/calc/otsijapalk.h"
#include "payroll/calc/toopalkfirma.h"
#include "payroll/persons_ui/fmametidlist.h"
#include "registers/register_list.h"
#include "ui/framework/lookup_request.h"

#include <QFormLayout>
#include <QLineEdit>

namespace zq::payroll {

using zq::util::_;

TfmIsikuRegistriList::TfmIsikuRegistriList(zq::ui::TWindowServices& services, QWidget* owner,
                                           zq::db::QueryDataSet& ds,
                                           const persons::TIsikuRegistriOtsing& otsing, QString collate,
                                           int mode, zq::db::Transaction* trans)
    : TfmListTransBaas(services, owner, trans, true, mode)
    , m_otsing(otsing)
    , m_collate(std::move(collate)) {
    edKood = zq::registers::addSearchEdit(*this, QStringLiteral("edKood"), _("Kood:"), 80);
    edNimi = zq::registers::addSearchEdit(*this, QStringLiteral("edNimi"), _("Nimi:"), 180);
    // The dataset is borrowed from a data module, so one dataset serves every window opened for
    // the register, one after another.
    DataSource1->setDataSet(&ds);
    resize(520, 400);
}

TfmIsikuRegistriList::~TfmIsikuRegistriList() {
    // The dataset goes on living without this window, so the link to it is cut here.
    DataSource1->setDataSet(nullptr);
}

// Only the statement is used here; BindSearchParams repeats the call with the same texts to get
// the values.
void TfmIsikuRegistriList::BuildSelectSQL(QStringList& lines) {
    QVariantMap params;
    lines = QStringList{m_otsing.sql(edKood->text(), edNimi->text(), m_collate, params)};
}

void TfmIsikuRegistriList::BindSearchParams(zq::db::QueryDataSet& query) {
    QVariantMap params;
    m_otsing.sql(edKood->text(), edNimi->text(), m_collate, params);
    // The shared dataset may still carry parameters of an earlier search, and the new statement
    // need not have them.
    query.clearParams();
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        query.setParam(it.key(), it.value());
}

// Reads the columns named by the search description, so the derived lists need no version of their
// own. With no row the results stay as they were, and pick() takes an empty key as no choice.
void TfmIsikuRegistriList::SetResult() {
    zq::db::DataSet* ds = GetDataSet();
    if (!ds || !ds->isActive() || ds->isEmpty())
        return;
    ResultKey = ds->value(m_otsing.koodVeerg).toString().trimmed();
    ResultName = ds->value(m_otsing.nimiVeerg).toString().trimmed();
}

// The labels are set by the window after its query opens, which leaves the open hook of the
// borrowed dataset alone. A missing column is passed over.
void TfmIsikuRegistriList::AfterQueryOpen() {
    zq::db::DataSet* ds = GetDataSet();
    if (!ds)
        return;
    if (zq::db::Field* f = ds->findField(m_otsing.koodVeerg))
        f->setDisplayLabel(_("Kood"));
    if (zq::db::Field* f = ds->findField(m_otsing.nimiVeerg))
        f->setDisplayLabel(_("Nimi"));
}

void TfmIsikuRegistriList::RegisterSaveControls() {
    TfmListTransBaas::RegisterSaveControls();
    AddSaveControl(edKood, QStringLiteral("KOOD"), QString());
    AddSaveControl(edNimi, QStringLiteral("NIMI"), QString());
}

// The classes are the company's own register: the collation is that of the company's database, and
// without a transaction from the caller the list runs on the one of the payroll module.
TfmIsikuKaardiKlassid::TfmIsikuKaardiKlassid(zq::ui::TWindowServices& services, QWidget* owner,
                                             TdmTooPalkFirma& palk, int mode, zq::db::Transaction* trans)
    : TfmIsikuRegistriList(services, owner, palk.dataSet("quIsiku_K_Klassid"),
                           persons::TIsikuRegistriOtsing::Klassid(),
                           palk.MainData().GetDbCollate(palk.MainData().GetFirmaBaas()), mode,
                           trans ? trans : &palk.GetTransaction()) {
    setObjectName(QStringLiteral("fmIsikuKaardiKlassid"));
    setWindowTitle(_("Isikukaartide klassifikaatorid"));
}

zq::ui::TFormClass TfmIsikuKaardiKlassid::GetEditFormClass() {
    zq::db::DataSet* ds = GetDataSet();
    // The edit dialog works on the list's own dataset, whose pointer is taken now and used when
    // the dialog is created, so the dataset must still exist then.
    return [ds](QWidget* owner) -> QDialog* { return new TfmIsikuKaardiKlass(*ds, owner); };
}

TfmIsikuKaardiKlass::TfmIsikuKaardiKlass(zq::db::DataSet& klassid, QWidget* owner)
    : TfmDataEditForm(owner, &klassid, false) {
    setObjectName(QStringLiteral("fmIsikuKaardiKlass"));
    setWindowTitle(_("Isikukaardi klassifikaator"));
    auto* form = new QFormLayout(Panel1);
    auto* edKood = new QLineEdit(Panel1);
    edKood->setObjectName(QStringLiteral("edKood"));
    edKood->setReadOnly(true);
    // The generator gives the code when the row is posted.
    edKood->setStyleSheet(QStringLiteral("background-color: #d4d0c8"));
    auto* edNimi = new QLineEdit(Panel1);
    edNimi->setObjectName(QStringLiteral("edNimi"));
    // Both edits are bound to the dialog's data source, so they show and change the dataset's
    // current row directly.
    m_controls.bind(edKood, MainDataSource, QStringLiteral("I_K_KLASS_ID"));
    m_controls.bind(edNimi, MainDataSource, QStringLiteral("I_K_KLASS_NIMI"));
    form->addRow(_("Kood:"), edKood);
    form->addRow(_("Nimi:"), edNimi);
    edNimi->setFocus();
}

// A register of the central database, so its collation is taken from there and not from the
// company's database as for the card classes.
TfmIsikuDokLiigid::TfmIsikuDokLiigid(zq::ui::TWindowServices& services, QWidget* owner,
                                     zq::maindata::TdmMainData& dm, int mode, zq::db::Transaction* trans)
    : TfmIsikuRegistriList(services, owner, dm.classifiers().quIsikuDokLiigid(),
                           persons::TIsikuRegistriOtsing::DokLiigid(), dm.GetDbCollate(dm.GetKeskbaas()),
                           mode, trans) {
    setObjectName(QStringLiteral("fmIsikuDokLiigid"));
    setWindowTitle(_("Isikute dokumentide liigid"));
}

TfmHaridusTasemedList::TfmHaridusTasemedList(zq::ui::TWindowServices& services, QWidget* owner,
                                             zq::maindata::TdmMainData& dm, int mode,
                                             zq::db::Transaction* trans)
    : TfmIsikuRegistriList(services, owner, dm.classifiers().quHaridusTasemed(),
                           persons::TIsikuRegistriOtsing::HaridusTasemed(), dm.GetDbCollate(dm.GetKeskbaas()),
                           mode, trans) {
    setObjectName(QStringLiteral("fmHaridusTasemedList"));
    setWindowTitle(_("Haridustasemed"));
}

namespace {

// Runs a chooser on the request: its search text into the name search.
QString pick(zq::ui::TfmListTransBaas& list, QLineEdit* nimi, zq::ui::LookupRequest& r) {
    list.AfterConstruction();
    // The text must be in the edit before DoSearch, because the statement is built from the edits.
    // A blank request text leaves the edit as it is, and so does a missing edit.
    if (nimi && !r.searchText.trimmed().isEmpty())
        nimi->setText(r.searchText.trimmed());
    list.DoSearch();
    if (list.exec() != QDialog::Accepted || list.ResultKey.isEmpty())
        return {};
    r.name = list.ResultName;
    return list.ResultKey;
}

} // namespace

// Registers the choosers under the names the pick requests use. The pickers keep references to
// services, kaardid and palk, which must therefore outlive their use by the broker.
void installIsikuRegistriPickers(TdmOtsijaPalk& broker, zq::ui::TWindowServices& services,
                                 persons::TdmIsikuKaardid& kaardid, TdmTooPalkFirma& palk,
                                 std::function<int()> listMode) {
    // The mode is asked for at every pick, not once at installation, so a change in it takes
    // effect at the next pick. Without a listMode function it is 0.
    const auto mode = [listMode] { return listMode ? listMode() : 0; };
    broker.setPicker(
        QStringLiteral("PickAmet"), [&services, &kaardid, mode](zq::ui::LookupRequest& r, const QString&) {
            TfmAmetidList list(services, nullptr, kaardid, mode());
            // The name search is found by its object name, here and in the pickers below. Renaming
            // the edit would give a null, and the window would then open without the request's
            // text applied.
            const QString kood = pick(list, list.findChild<QLineEdit*>(QStringLiteral("edNimi")), r);
            // A code may name several professions: the row takes the chosen one's id.
            if (!kood.isEmpty() && list.ResultAmetId > 0)
                r.contextText = QString::number(list.ResultAmetId);
            return kood;
        });
    broker.setPicker(QStringLiteral("PickIsikuKaardiKlass"),
                     [&services, &palk, mode](zq::ui::LookupRequest& r, const QString&) {
                         // The request's transaction is passed on, so the list reads within it;
                         // when it is null the constructor falls back to the payroll module's own.
                         TfmIsikuKaardiKlassid list(services, nullptr, palk, mode(), r.transaction);
                         return pick(list, list.findChild<QLineEdit*>(QStringLiteral("edNimi")), r);
                     });
    // The central registers are only looked at from a card.
    broker.setPicker(QStringLiteral("PickIsikuDokLiik"),
                     [&services, &kaardid](zq::ui::LookupRequest& r, const QString&) {
                         TfmIsikuDokLiigid list(services, nullptr, kaardid.MainData(), 1);
                         return pick(list, list.findChild<QLineEdit*>(QStringLiteral("edNimi")), r);
                     });
    broker.setPicker(QStringLiteral("PickHaridusTase"),
                     [&services, &kaardid](zq::ui::LookupRequest& r, const QString&) {
                         TfmHaridusTasemedList list(services, nullptr, kaardid.MainData(), 1);
                         return pick(list, list.findChild<QLineEdit*>(QStringLiteral("edNimi")), r);
                     });
}

} // namespace zq::payroll
