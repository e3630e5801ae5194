/*
 * Drives the card list: the filter controls become named conditions on a dataset that belongs to
 * m_palk, the grid shows that dataset, and the buttons hand it to m_kaardid, which does the work
 * on the cards and returns a count. The confirming actions reload the list when that count is
 * above zero. Actions on rows first check that the dataset is open and has rows. Output goes
 * through the base class's valjasta, which receives the texts and operations of this card kind as
 * callbacks.
 */
#include "payroll/calc_ui/fmpalgaarvestkaardid.h"

#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/ui/editbtn.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "payroll/calc/palgaarvestkaardid.h"
#include "payroll/calc/palgadokseaded.h"
#include "payroll/calc/palkbaasprinterdata.h"
#include "payroll/calc/toopalkfirma.h"
#include "payroll/calc_ui/palgadok_valjund.h"
#include "ui/framework/dbgridtextdroptarget.h"
#include "ui/framework/fquicksearch.h"
#include "ui/framework/print_or_preview.h"
#include "ui/framework/slot_guard.h"
#include "ui/framework/window_services.h"
#include "ui/report/preview.h"
#include "ui/report/printing.h"
#include "ui/report/report.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QToolTip>

using zq::util::_;
using zq::util::getUserDialogs;
using zq::util::MessageKind;

namespace zq::payroll {

namespace {

// Keys under which ApplyFilter stores these two conditions and restoreFilter finds them again.
// Both sides must use the same key, or the control stays at its default when the list is opened
// again.
const QString kKinnitatud = QStringLiteral("KINNITATUD");
const QString kPeidaTyhjad = QStringLiteral("PEIDA_TYHJAD");

} // namespace

TfmPalgaArvestKaardid::TfmPalgaArvestKaardid(zq::ui::TWindowServices& services, TdmTooPalkFirma& palk,
                                             dokseaded::TPalgaDokSeaded& dokSeaded, epost::TPalgaEpost& epost,
                                             QWidget* owner, TPalgaArvestKaardiAknad* kaardiAknad)
    : TfmPalgaDokList(services, palk, dokSeaded, epost, owner)
    , m_kaardiAknad(kaardiAknad)
    , m_kaardid(std::make_unique<TPalgaArvestKaardid>(palk, dokSeaded, epost, kaardiAknad)) {
    setObjectName(QStringLiteral("fmPalgaArvestKaardid"));
    setWindowTitle(_("Palga arvestuskaardid"));
    // The order matters from here to ApplyFilter: restoreFilter writes into the controls, so they
    // must exist, and ApplyFilter reads them back. Applied before the restore, the filter would be
    // built from untouched controls instead of the stored conditions.
    buildControls();
    MasterDataSource->setDataSet(&m_palk.quPalgaArvestKaardid());
    restoreFilter();
    ApplyFilter();
    // The window is passed in two roles, one of them the receiver whose OnDragOver and OnDropFiles
    // are called. The receiver is a private base, so this conversion works here, inside the class.
    DBGridTextDropTarget1 = new zq::ui::TDBGridTextDropTarget(this, this);
    DBGridTextDropTarget1->AcceptText = false;
    DBGridTextDropTarget1->SetAcceptFiles(true);
    DBGridTextDropTarget1->SetDropTarget(DBGrid1);
}

// accept is written in both cases, so a value set before the call does not survive. A closed or
// empty dataset refuses the drag because the files need a current card to be attached to.
void TfmPalgaArvestKaardid::OnDragOver(QWidget*, QPoint, zq::ui::TDropShift, zq::db::Field*, bool& accept) {
    zq::db::DataSet* ds = GetGridDataSet();
    accept = ds && ds->isActive() && !ds->isEmpty();
}

void TfmPalgaArvestKaardid::OnDropFiles(zq::ui::TDBGridTextDropTarget* sender, QWidget*, QPoint,
                                        zq::ui::TDropShift, zq::db::Field*, const QStringList& files,
                                        bool isVirtual) {
    // The call comes from the drop target and not from a button's guarded slot, so the guard is
    // put around the handler here. The number of stored attachments is not needed and is dropped.
    zq::ui::runGuarded([&] { DBGridTextDropTarget1DropFiles(sender, files, isVirtual); });
}

TfmPalgaArvestKaardid::~TfmPalgaArvestKaardid() {
    // The dataset belongs to the payroll module and outlives this window, so it is only detached
    // from the grid's source and not closed or deleted.
    MasterDataSource->setDataSet(nullptr);
}

void TfmPalgaArvestKaardid::buildControls() {
    buildCommonFilters();
    cbKinnitatudFilt = new QComboBox(panFilter);
    cbKinnitatudFilt->setObjectName(QStringLiteral("cbKinnitatudFilt"));
    cbKinnitatudFilt->setToolTip(_("Kaardi kinnitatus"));
    // The positions are used as numbers: ApplyFilter casts index 1 (Jah) and 2 (Ei) to
    // TKinnitatudFilter, and index 0 means no condition. New or moved entries must keep in step
    // with that enum.
    cbKinnitatudFilt->addItems({QString(), _("Jah"), _("Ei")});
    addAinultKehtivad();
    cbPeidaTyhjad = new QCheckBox(_("Peida tühjad"), panFilter);
    cbPeidaTyhjad->setObjectName(QStringLiteral("cbPeidaTyhjad"));
    auto* lblFilter = new QLabel(_("&Filter:"), panFilter);
    lblFilter->setBuddy(edIsikKlassifFilt);
    placeFilters({cbIsikKlassTyypFilt, lblFilter, edIsikKlassifFilt, new QLabel(_("Periood:"), panFilter),
                  edPalgaPerFilt, new QLabel(_("Tasuliik:"), panFilter), edTasuLiikFilt,
                  new QLabel(_("Kinnitatud:"), panFilter), cbKinnitatudFilt, cbAinultKehtivad,
                  cbPeidaTyhjad});

    setUpOpenButton();
    btKinnita =
        addButton("btKinnita", _("Kinnita"), _("Kinnitab aktiivse kaardi"), [this] { btKinnitaClick(); });
    btKinnitaKoik = addButton("btKinnitaKoik", _("Kinnita kõik"),
                              _("Kinnitab kõik nimekirjas nähtavad kinnitamata kaardid"),
                              [this] { btKinnitaKoikClick(); });
    // The two flags are koik and epost: this button prints the current card, btTrykiKoik passes
    // true first to cover the whole list. The last argument is the number of copies.
    btTryki = addButton("btTryki", _("Trüki"), QString(),
                        [this] { ValjastaKaardid(TValjund::Tryki, false, false, 1); });
    btTrykiKoik = addButton("btTrykiKoik", _("Trüki kõik"), QString(),
                            [this] { ValjastaKaardid(TValjund::Tryki, true, false, 1); });
    Konteeri1 =
        addDocumentMenus([this](bool koik, bool epost) { ValjastaKaardid(TValjund::Pdf, koik, epost, 1); },
                         "Konteeri1", [this] { Konteeri1Click(); });
}

void TfmPalgaArvestKaardid::restoreFilter() {
    zq::ui::TMySQLDataSetFilter& filter = dataSetFilters().GetDataSetFilter(m_palk.quPalgaArvestKaardid());
    restoreCommonFilters(filter);
    QString text, hint;
    // The condition holds the caption shown in the box, not its index. In a combo box that is not
    // editable, setCurrentText selects the entry with that caption and changes nothing when none
    // matches.
    if (filter.GetFilterAtom(kKinnitatud, text, hint))
        cbKinnitatudFilt->setCurrentText(text);
    if (filter.GetFilterAtom(kPeidaTyhjad, text, hint))
        cbPeidaTyhjad->setChecked(text == QLatin1String("1"));
}

bool TfmPalgaArvestKaardid::ApplyFilter() {
    zq::db::QueryDataSet& ds = m_palk.quPalgaArvestKaardid();
    // The conditions of this list have to be added between beginFilter, which also takes the
    // builders for the person and period conditions, and finishFilter, whose result is returned.
    zq::ui::TMySQLDataSetFilter& filter = beginFilter(ds, palgaAkIsikuTingimus, palgaAkPerioodiTingimus);
    if (const int k = cbKinnitatudFilt->currentIndex(); k > 0)
        addCondition(filter, kKinnitatud, cbKinnitatudFilt->currentText(), QString(),
                     palgaAkKinnitatudTingimus(TKinnitatudFilter(k)));
    addFlagCondition(filter, kAinultKehtivad, *cbAinultKehtivad, palgaAkOlekuTingimus);
    addFlagCondition(filter, kPeidaTyhjad, *cbPeidaTyhjad, palgaAkTyhjadTingimus);
    addEditCondition(filter, kTasuLiik, *edTasuLiikFilt, palgaAkTasuLiigiTingimus);
    return finishFilter(filter, ds);
}

void TfmPalgaArvestKaardid::setupColumns() {
    palgaAkListiVeerud(m_palk.quPalgaArvestKaardid());
    DBGrid1->viewport()->update();
}

bool TfmPalgaArvestKaardid::OpenDocument(bool /*isNew*/) {
    zq::db::DataSet* ds = GetGridDataSet();
    if (ds && ds->isActive() && !ds->isEmpty() && m_kaardiAknad)
        m_kaardiAknad->avaKaart(ds->value(QStringLiteral("PALGA_AK_HEAD_ID")).toInt());
    return true; // the list never edits its rows itself
}

// ainultAktiivne limits the work to the current row; the other two flags say which cards are taken
// by their present state. Confirming passes (false, true) for them, posting again (true, false).
// Without rows the result is 0, so the callers skip their reload.
int TfmPalgaArvestKaardid::KinnitaKaardid(bool ainultAktiivne, bool kinnitatud, bool kinnitamata) {
    zq::db::DataSet* ds = GetGridDataSet();
    if (!ds || !ds->isActive() || ds->isEmpty())
        return 0;
    return m_kaardid->KinnitaKaardid(*ds, ainultAktiivne, kinnitatud, kinnitamata);
}

void TfmPalgaArvestKaardid::btKinnitaClick() {
    // requery belongs to QueryDataSet, while the grid hands out the general DataSet, hence the
    // cast. If the cast gives null, the card is still confirmed but the list is not reloaded.
    if (KinnitaKaardid(true, false, true) > 0)
        if (auto* ds = dynamic_cast<zq::db::QueryDataSet*>(GetGridDataSet()))
            ds->requery();
}

void TfmPalgaArvestKaardid::btKinnitaKoikClick() {
    if (KinnitaKaardid(false, false, true) > 0)
        Refresh();
}

void TfmPalgaArvestKaardid::Konteeri1Click() {
    zq::util::DialogQuestion q;
    q.buttons = zq::util::DialogButtons::OkCancel;
    q.text = _("Konteerime kõik nimekirjas nähtavad kinnitatud palgaarvestuskaardid uuesti?");
    q.caption = windowTitle();
    // Cancel is the preset answer, so confirming the dialog without choosing does not post the
    // whole list again.
    q.defaultAnswer = zq::util::DialogAnswer::Cancel;
    if (getUserDialogs().Ask(q) == zq::util::DialogAnswer::Cancel)
        return;
    if (KinnitaKaardid(false, true, false) > 0)
        Refresh();
}

int TfmPalgaArvestKaardid::DBGridTextDropTarget1DropFiles(zq::ui::TDBGridTextDropTarget* sender,
                                                          const QStringList& files, bool isVirtual) {
    zq::db::DataSet* ds = GetGridDataSet();
    if (files.isEmpty() || !ds || !ds->isActive() || ds->isEmpty())
        return 0;
    activateWindow();
    // Stays false for a single file, where no question is asked. With three files, Yes makes one
    // document holding all three and No makes three documents; Cancel leaves before anything is
    // stored.
    bool yksManus = false;
    if (files.size() > 1) {
        zq::util::DialogQuestion q;
        q.buttons = zq::util::DialogButtons::YesNoCancel;
        q.caption = _("Kinnita");
        q.text = _("Tee üks manus kõikidele failidele");
        const zq::util::DialogAnswer a = getUserDialogs().Ask(q);
        if (a == zq::util::DialogAnswer::Cancel)
            return 0;
        yksManus = a == zq::util::DialogAnswer::Yes;
    }
    QStringList paths = files;
    if (isVirtual && sender) {
        // A mail client's attachment exists only in the drag: its contents
        // are saved in the target's own folder first.
        paths.clear();
        // Only the position in the drag is used here, not the file name. An attachment that could
        // not be saved gives an empty path and is left out, so paths can be shorter than files.
        for (int i = 0; i < files.size(); ++i)
            if (const QString path = sender->SaveFileContent(i); !path.isEmpty())
                paths << path;
    }
    const int arv =
        m_kaardid->LisaManused(ds->value(QStringLiteral("PALGA_AK_HEAD_ID")).toInt(), paths, yksManus);
    if (arv > 0) {
        QToolTip::showText(QCursor::pos(), _("Lisatud %1 manusdokument(i)").arg(arv), this);
        QToolTip::hideText();
    }
    return arv;
}

int TfmPalgaArvestKaardid::ValjastaKaardid(TValjund valjund, bool koik, bool epost, int koopiaid) {
    return valjasta(
        TPalgaDokValjund(int(valjund)), koik, epost, koopiaid,
        {[this](QString& tehLiik) { return m_dokSeaded.GetPalgaAkTehLiik(tehLiik, false); },
         _("Palga arvestuskaardi tehinguliik määramata!"),
         _("Saadame kõik nimekirjas nähtavad palgaarvestuskaardid e-postiga töötajatele, kellel on "
           "olemas e-posti aadress?"),
         _("Saadame valitud palgaarvestuskaardi e-postiga töötajale?"), QStringLiteral("PALGA_AK_HEAD_ID"),
         [this] { return std::make_unique<TfmPalgaAkPrinterData>(m_palk.MainData()); },
         [this](zq::db::DataSet& ds, bool koikRead, const QString& kataloog,
                TfmPalkBaasPrinterData& trykiAndmed) {
             return m_kaardid->SalvestaPdf(ds, koikRead, kataloog, trykiAndmed);
         },
         [this](zq::db::DataSet& ds, bool koikRead, TfmPalkBaasPrinterData& trykiAndmed) {
             return m_kaardid->SaadaEpostiga(ds, koikRead, trykiAndmed);
         }});
}

} // namespace zq::payroll
