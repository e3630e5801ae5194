/*
 * Keeps the descriptions of work schedules: a searchable list, and a form that edits one
 * description with its rows and the pauses of each row. The form works on three data sets of the
 * module, where the row grid's cursor moves the rows' data set and the pauses follow it. The kind,
 * 1 for weekdays or 2 for periodic, decides how the day numbers are captioned. Saving posts the
 * description and its details first, then checks the day numbers and keeps the form open if any
 * are refused.
 */
#include "payroll/registers_ui/fmtoograafikukirjeldused.h"

#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/ui/fielditemdelegate.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "payroll/calc/palgaklassifikaatorid.h"
#include "payroll/calc/toograafikupaevad.h"
#include "payroll/calc/toopalkfirma.h"
#include "ui/framework/slot_guard.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTableView>

using zq::util::_;

namespace zq::payroll {

TfmTooGraafikuKirjeldused::TfmTooGraafikuKirjeldused(zq::ui::TWindowServices& services, TdmTooPalkFirma& palk,
                                                     QWidget* owner, zq::db::Transaction* trans, bool browse,
                                                     int mode)
    : TfmPalgaKoodiList(services, owner, trans, browse, mode, palk.quTgKirjeldused(),
                        QStringLiteral("TG_KIRJELDUS_ID"), QStringLiteral("TG_KIRJELDUS_NIMI"),
                        QSize(600, 380))
    , m_palk(palk) {
    setObjectName(QStringLiteral("fmTooGraafikuKirjeldused"));
    setWindowTitle(_("Töögraafiku kirjeldused"));
}

void TfmTooGraafikuKirjeldused::BuildSelectSQL(QStringList& statementLines) {
    // The same two search texts are used again in BindSearchParams, so the conditions written here
    // and the values bound there must agree.
    statementLines << tooGraafikuKirjeldusedSelectLines(edKood->text(), edNimi->text(), otsinguCollate());
}

void TfmTooGraafikuKirjeldused::BindSearchParams(zq::db::QueryDataSet& query) {
    bindTooGraafikuKirjeldused(query, edKood->text(), edNimi->text());
}

void TfmTooGraafikuKirjeldused::AfterQueryOpen() {
    veeruNimed({{"TG_KIRJELDUS_ID", _("ID")},
                {"TG_KIRJELDUS_NIMI", _("Nimetus")},
                {"TG_RIIGIPYHAD_VABAD", _("Riigipühad vabad")},
                {"TG_KIRJELDUSE_LIIK", _("Liik")}});
}

zq::ui::TFormClass TfmTooGraafikuKirjeldused::GetEditFormClass() {
    // The pointer is copied to a local so that the lambda captures the module and not this window;
    // naming m_palk inside it would capture this.
    TdmTooPalkFirma* palk = &m_palk;
    return [palk](QWidget* owner) -> QDialog* { return new TfmTooGraafikuKirjeldus(*palk, owner); };
}

TfmTooGraafikuKirjeldus::TfmTooGraafikuKirjeldus(TdmTooPalkFirma& palk, QWidget* owner)
    : TfmPalgaRegistriVorm(palk.quTgKirjeldused(), owner)
    , m_palk(palk) {
    setObjectName(QStringLiteral("fmTooGraafikuKirjeldus"));
    setWindowTitle(_("Töögraafiku kirjeldus"));
    lisaVali("edId", _("ID"), "TG_KIRJELDUS_ID")->setReadOnly(true);
    lisaVali("edNimetus", _("&Nimetus"), "TG_KIRJELDUS_NIMI");
    lisaKast("cbRiigipyhadVabad", _("Riigipühad vabad"), "TG_RIIGIPYHAD_VABAD");
    auto* liik = new QGroupBox(_("Liik"), Panel1);
    liik->setObjectName(QStringLiteral("rgLiik"));
    auto* liigid = new QHBoxLayout(liik);
    // Radio buttons with the same parent exclude each other, so the group box as parent is what
    // keeps the two kinds apart.
    rbNadalapaevad = new QRadioButton(_("Nädalapäevad"), liik);
    rbNadalapaevad->setObjectName(QStringLiteral("rbNadalapaevad"));
    rbPerioodiline = new QRadioButton(_("Perioodiline"), liik);
    rbPerioodiline->setObjectName(QStringLiteral("rbPerioodiline"));
    liigid->addWidget(rbNadalapaevad);
    liigid->addWidget(rbPerioodiline);
    lblReadTitle = new QLabel(Panel1);
    lblReadTitle->setObjectName(QStringLiteral("lblReadTitle"));
    grRead = new QTableView(Panel1);
    grRead->setObjectName(QStringLiteral("grRead"));
    // The model belongs to the form while the rows belong to the module, so closing the form drops
    // the model and leaves the data set.
    m_readModel = new zq::db::DataSetModel(&m_palk.quTgkRead(), this);
    m_readModel->setReadOnly(false);
    grRead->setModel(m_readModel);
    grRead->setItemDelegate(new zq::db::FieldItemDelegate(grRead));
    auto* lblPausid = new QLabel(_("Rea &pausid:"), Panel1);
    grPausid = new QTableView(Panel1);
    grPausid->setObjectName(QStringLiteral("grPausid"));
    m_pausiModel = new zq::db::DataSetModel(&m_palk.quTgkReaPaus(), this);
    m_pausiModel->setReadOnly(false);
    grPausid->setModel(m_pausiModel);
    grPausid->setItemDelegate(new zq::db::FieldItemDelegate(grPausid));
    lblPausid->setBuddy(grPausid);
    if (auto* form = qobject_cast<QFormLayout*>(Panel1->layout())) {
        form->addRow(liik);
        form->addRow(lblReadTitle);
        form->addRow(grRead);
        form->addRow(lblPausid);
        form->addRow(grPausid);
    }
    lblReadTitle->setBuddy(grRead);
    // clicked is not raised by setChecked, so showing the stored kind further down does not put
    // the data set into editing.
    zq::ui::connectGuarded(rbNadalapaevad, &QRadioButton::clicked, this, [this] { valiLiik(1); });
    zq::ui::connectGuarded(rbPerioodiline, &QRadioButton::clicked, this, [this] { valiLiik(2); });
    // The current row's pauses follow the row grid's cursor.
    connect(grRead->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                zq::ui::runGuarded([&] {
                    // Grid rows count from 0 and records from 1: the first row, 0, becomes record
                    // 1, and row 4 becomes record 5. An invalid index, as when the grid has no
                    // current row, leaves the cursor where it is.
                    if (current.isValid())
                        m_palk.quTgkRead().setRecNo(current.row() + 1);
                });
            });
    // A description without a kind reads as 0 here, so neither button is checked until the user
    // chooses.
    const QVariant kind = m_palk.quTgKirjeldused().value(QStringLiteral("TG_KIRJELDUSE_LIIK"));
    rbNadalapaevad->setChecked(kind.toInt() == 1);
    rbPerioodiline->setChecked(kind.toInt() == 2);
    MainDataSourceDataChange();
}

void TfmTooGraafikuKirjeldus::valiLiik(int liik) {
    zq::db::DataSet& ds = m_palk.quTgKirjeldused();
    // edit() is for a browsing row; in a new or already changed row the value is just set. The
    // captions are then renewed by a direct call.
    if (ds.state() == zq::db::DataSetState::Browse)
        ds.edit();
    ds.setValue(QStringLiteral("TG_KIRJELDUSE_LIIK"), liik);
    MainDataSourceDataChange();
}

void TfmTooGraafikuKirjeldus::MainDataSourceDataChange() {
    const QVariant kind = m_palk.quTgKirjeldused().value(QStringLiteral("TG_KIRJELDUSE_LIIK"));
    // This plain title stays when the kind is null or is neither 1 nor 2.
    QString title = _("&Read:");
    QString column;
    if (!kind.isNull() && kind.toInt() == 1) {
        title = _("&Read (nädalapäevade numbrid: 1;2..7;8..14):");
        column = _("NädalapäevadeNumbrid");
    } else if (!kind.isNull() && kind.toInt() == 2) {
        title = _("&Read (päevade jrk numbrid: 1;2..):");
        column = _("PerioodiPäevadeJrkNumbrid");
    }
    lblReadTitle->setText(title);
    // The label is kept on the field and not in the model, so the grid's header has to be told of
    // it separately below.
    if (zq::db::Field* f = m_palk.quTgkRead().findField(QStringLiteral("TG_KIRJELDUSE_READ_PAEVAD")))
        f->setDisplayLabel(column);
    // Sections are counted from 0, so three columns give the range 0 to 2. With no columns the
    // last one would be -1, hence the test.
    if (const int columns = m_readModel->columnCount(); columns > 0)
        Q_EMIT m_readModel->headerDataChanged(Qt::Horizontal, 0, columns - 1);
}

void TfmTooGraafikuKirjeldus::SaveData() {
    // Set anew at each save, because an earlier attempt with refused day numbers may have left it
    // false.
    CloseOnSave = true;
    TfmPalgaRegistriVorm::SaveData();
    // Rows are posted before their pauses, since a pause hangs on its row. Posting also has to
    // come before the walk below, which moves the row cursor. Data sets that browse or are closed
    // have nothing to post.
    for (zq::db::DataSet* detail : {static_cast<zq::db::DataSet*>(&m_palk.quTgkRead()),
                                    static_cast<zq::db::DataSet*>(&m_palk.quTgkReaPaus())})
        if (detail->state() != zq::db::DataSetState::Browse &&
            detail->state() != zq::db::DataSetState::Inactive)
            detail->post();
    zq::db::DataSet& read = m_palk.quTgkRead();
    QStringList paevad;
    // The walk reads the day numbers of all rows and moves the cursor to the end, so the place is
    // remembered first. With the cursor on record 3 of 4, the loop runs through 1 to 4 and
    // setRecNo goes back to 3.
    const int at = read.recNo();
    for (read.first(); !read.eof(); read.next())
        paevad << read.value(QStringLiteral("TG_KIRJELDUSE_READ_PAEVAD")).toString();
    read.setRecNo(at);
    const QList<int> refused = korduvadPaevadeNumbrid(paevad);
    // The message comes once for each refused entry: two entries in the result show the same text
    // twice.
    for (int i = 0; i < refused.size(); ++i)
        zq::util::getUserDialogs().Error(_("VIGA:") + u' ' +
                                         _("Päevade numbrid korduvad / Liigsed eraldajad!"));
    // The description is saved as typed, but it stays open until its day
    // numbers are right.
    if (!refused.isEmpty())
        CloseOnSave = false;
}

} // namespace zq::payroll
