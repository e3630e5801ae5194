#include "registers/fmallkontolist.h"

#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "registers/chart_search.h"
#include "registers/fmallkontokustutamine.h"
#include "registers/fmallkontonimi.h"
#include "registers/register_context.h"
#include "registers/register_list.h"
#include "ui/lookup/otsija.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

using namespace zq::ui;
using zq::util::_;
using zq::util::getUserDialogs;

namespace zq::registers {

TfmAllkontoList::TfmAllkontoList(TWindowServices& services, QWidget* owner, int mode,
                                 const QString& kontoNimi, const QString& kontoNr, bool browse,
                                 zq::db::Transaction* trans)
    : TfmListTransBaas(services, owner, trans, browse, mode)
    , KontoNr(kontoNr)
    , KontoNimi(kontoNimi)
    , m_dm(zqMainData(services)) {
    setObjectName(QStringLiteral("fmAllkontoList"));
    setWindowTitle(_("Vali allkonto"));
    lblKonto = new QLabel(_("Konto:") + u' ' + kontoNr + u' ' + kontoNimi, Panel1);
    lblKonto->setObjectName(QStringLiteral("lblKonto"));
    static_cast<QBoxLayout*>(Panel1->layout())->insertWidget(0, lblKonto);
    edNr = addSearchEdit(*this, "edNr", _("Nr:"), 60);
    edNimi = addSearchEdit(*this, "edNimi", _("Nimi:"), 200);
    btIsikuKaart = new QPushButton(_("Isikukaart"), btLias->parentWidget());
    btIsikuKaart->setObjectName(QStringLiteral("btIsikuKaart"));
    btIsikuKaart->setEnabled(false);
    btIsikuKaart->setVisible(false);
    if (QLayout* buttons = btLias->parentWidget()->layout())
        buttons->addWidget(btIsikuKaart);
    DataSource1->setDataSet(&m_dm.quAllkonto());
}

void TfmAllkontoList::SetGroup(int group) {
    m_group = group;
    btIsikuKaart->setEnabled(group == 7 && Mode == kModeEditable);
}

int TfmAllkontoList::GetGroup() {
    if (m_group == kGroupUnknown)
        SetGroup(m_dm.GetKontoAkg(KontoNr, *GetTransaction()));
    return m_group;
}

void TfmAllkontoList::AfterQueryOpen() {
    zq::db::DataSet* ds = GetDataSet();
    zq::db::showGridColumns(*ds, {{"ALLKONTO_NR", "Allkonto nr."}, {"ALLKONTO_NIMI", "Allkonto nimi"}});
    if (zq::db::Field* nr = ds->findField(QStringLiteral("ALLKONTO_NR")))
        nr->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void TfmAllkontoList::BuildSelectSQL(QStringList& statementLines) {
    auto* q = qobject_cast<zq::db::QueryDataSet*>(GetDataSet());
    const std::optional<int> nr = typedWholeNumber(edNr->text(), _("Nr:"));
    const QString nimi = edNimi->text().trimmed();
    q->setParam(QStringLiteral("KONTO_NR"), KontoNr);
    q->setParam(QStringLiteral("ALLKONTO_NR"), nr ? QVariant(*nr) : QVariant());
    q->setParam(QStringLiteral("ALLKONTO_NIMI"), nimi.isEmpty() ? QVariant() : QVariant(nimi));
    statementLines << allkontoListSelect();
}

// A number found through another account of the group is stored under this
// account before it is handed back, so that the caller's row can use it.
void TfmAllkontoList::SetResult() {
    zq::db::DataSet* ds = GetDataSet();
    const int nr = ds->value(QStringLiteral("ALLKONTO_NR")).toInt();
    const QString nimi = ds->value(QStringLiteral("ALLKONTO_NIMI")).toString();
    m_dm.KontrolliSalvestaAllkonto(KontoNr, nr, nimi, *GetTransaction());
    ResultKey = ds->value(QStringLiteral("ALLKONTO_NR")).toString();
    ResultName = nimi;
}

void TfmAllkontoList::RegisterSaveControls() {
    TfmListTransBaas::RegisterSaveControls();
    AddSaveControl(edNr, QStringLiteral("NUMBER"), QString());
    AddSaveControl(edNimi, QStringLiteral("NIMI"), QString());
}

QString TfmAllkontoList::GetSaveSection() {
    return preferenceChecked(QStringLiteral("cbAllkonto")) ? QStringLiteral("ALLKONTO_OTSING") : QString();
}

void TfmAllkontoList::AddRecord() {
    if (KontoNr.trimmed().isEmpty())
        throw zq::util::EZQError(_("Konto määramata"));
    TfmAllkontoNimi dialog(this);
    dialog.setNimi(ProposedName.isEmpty() ? edNimi->text() : ProposedName);
    if (dialog.exec() != QDialog::Accepted)
        return;
    zq::db::Transaction* tr = GetTransaction();
    int nr = 0;
    switch (m_dm.LisaAllkonto(nr, KontoNr, *tr, dialog.nimi())) {
    case 0:
        edNr->setText(QString::number(nr));
        edNimi->clear();
        RunQuery(false);
        break;
    case -1:
        getUserDialogs().Error(_("Tundmatu konto"), _("Viga"));
        break;
    case 2:
        getUserDialogs().Error(_("Korduv allkonto väärtus"), _("Viga"));
        break;
    default:
        getUserDialogs().Error(_("Tundmatu viga allkonto lisamisel"), _("Viga"));
    }
}

int TfmAllkontoList::EditRecord() {
    if (!HasRows())
        return 0;
    const QString warning =
        _("Kas oled kindel, et soovid allkontot muuta?") + u'\n' +
        _("HOIATUS: see operatsioon muudab kõiki\r\nsamasse gruppi kuuluvaid samanimelisi\r\n"
          "allkontosid!");
    if (!getUserDialogs().askYesNo(warning, _("Hoiatus!"), zq::util::DialogAnswer::No))
        return 0;
    zq::db::DataSet* ds = GetDataSet();
    TfmAllkontoNimi dialog(this);
    dialog.setNimi(ds->value(QStringLiteral("ALLKONTO_NIMI")).toString());
    if (dialog.exec() != QDialog::Accepted)
        return 0;
    m_dm.MuudaAllkonto(KontoNr, ds->value(QStringLiteral("ALLKONTO_NR")).toInt(), *GetTransaction(),
                       dialog.nimi());
    if (!edNimi->text().isEmpty())
        edNimi->setText(dialog.nimi());
    RunQuery(false);
    return 1;
}

int TfmAllkontoList::DeleteRecord() {
    if (!HasRows())
        return 0;
    if (!m_dm.Kasutaja().FULL_ACC) {
        getUserDialogs().Error(_("Allkontot ei saa kustutada!"), _("Viga"));
        return 0;
    }
    zq::db::DataSet* ds = GetDataSet();
    const int nr = ds->value(QStringLiteral("ALLKONTO_NR")).toInt();
    const QString nimi = ds->value(QStringLiteral("ALLKONTO_NIMI")).toString();
    TfmAllkontoKustutamine dialog(Services(), nullptr, this, KontoNr, KontoNimi, false);
    dialog.bindDeleted(DataSource1, QStringLiteral("ALLKONTO_NR"), QStringLiteral("ALLKONTO_NIMI"));
    if (auto* broker = dynamic_cast<zq::lookup::TdmOtsija*>(Services().dmOtsija))
        dialog.UseBroker(*broker);
    int result = 0;
    if (dialog.exec() == QDialog::Accepted) {
        QString text = _("Kustutame allkonto:") + QStringLiteral(" \n") + QString::number(nr) + u' ' + nimi;
        if (dialog.AsendavAllkontoNr > 0)
            text += QStringLiteral("\n ") + _("ja asendame allkontoga:") + u'\n' +
                    QString::number(dialog.AsendavAllkontoNr) + u' ' + dialog.AsendavAllkontoNimi;
        if (dialog.AsendavLepingId > 0)
            text += QStringLiteral("\n ") +
                    _("ja seome kõrvaldatava allkonto ilma lepinguta liikumised lepinguga:") + u'\n' +
                    QString::number(dialog.AsendavLepingId) + u' ' + dialog.AsendavLepinguNimi;
        text += QStringLiteral("\n\n") + _("Kas Sa ei sooviks tegevusest loobuda ?");
        if (!getUserDialogs().askYesNo(text, _("Hoiatus"))) {
            zq::util::TMyHourGlassSQL cursor;
            if (m_dm.ReplaceAllkonto(KontoNr, nr, nullptr, dialog.AsendavLepingId, dialog.AsendavAllkontoNr,
                                     dialog.AsendavAllkontoNimi))
                result = 1;
        }
    }
    RunQuery(false);
    return result;
}

TfmAllkontoAsendamiseksList::TfmAllkontoAsendamiseksList(TWindowServices& services, QWidget* owner,
                                                         zq::db::Transaction* trans, bool browse,
                                                         const QString& kontoNr, const QString& kontoNimi,
                                                         int mode)
    : TfmAllkontoList(services, owner, mode, kontoNimi, kontoNr, browse, trans) {
    setObjectName(QStringLiteral("fmAllkontoAsendamiseksList"));
    setWindowTitle(_("Otsi asendav allkonto"));
    btEkspordi->hide();
    DataSource1->setDataSet(&m_dm.quAllkontoAsendamiseks());
}

void TfmAllkontoAsendamiseksList::SetupEditButtons() {
    for (QPushButton* button : {btLias, btKustuta, btMuuda}) {
        button->setEnabled(false);
        button->setVisible(false);
    }
}

void TfmAllkontoAsendamiseksList::SetResult() {
    zq::db::DataSet* ds = GetDataSet();
    ResultKey = ds->value(QStringLiteral("ALLKONTO_NR")).toString().trimmed();
    ResultName = ds->value(QStringLiteral("ALLKONTO_NIMI")).toString().trimmed();
    ResultAllkontoNr = ds->value(QStringLiteral("ALLKONTO_NR")).toInt();
}

} // namespace zq::registers
