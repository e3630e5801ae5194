/*
 * Runs a list window with a master grid of provision rows and, below it, a panel with the rows of
 * a second data set. The constructor wires both to data sets reached through palk, restores the
 * stored filter and applies it once. SetupGridColumns sets which columns show and which can be
 * typed in, and it runs after an applied filter and after a refresh. GetMasterState folds the
 * states of both data sets into one, and UpdateButtons derives the posting button from such a
 * state. Posting runs from btKonteeriClick through KonteeriEraldised into m_konteering, which
 * lives as long as the window.
 */
#include "payroll/registers_ui/fmpuhktasueraldised.h"

#include "core/db/datasetmodel.h"
#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/ui/editbtn.h"
#include "core/db/ui/fielditemdelegate.h"
#include "core/db/ui/hdbnavigator.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "payroll/calc/puhktasueraldkonteering.h"
#include "payroll/calc/toopalkfirma.h"
#include "ui/framework/slot_guard.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

using zq::util::_;

namespace zq::payroll {

namespace {

// Prefix of the columns in the filter conditions, as in PTE.P_PER_ID. It has to match the table
// alias in the master query, or the conditions name an unknown table.
const QString kAlias = QStringLiteral("PTE");
const QString kVajaKonteerida = QStringLiteral("VAJA_KONTEERIDA");

} // namespace

TfmPuhkTasuEraldised::TfmPuhkTasuEraldised(zq::ui::TWindowServices& services, TdmTooPalkFirma& palk,
                                           dokseaded::TPalgaDokSeaded& dokSeaded, QWidget* owner)
    : TfmPalgaRegistriList(services, palk, owner)
    , m_palk(palk)
    , m_konteering(std::make_unique<TdmPuhkTasuEraldisKonteering>(palk.MainData(), palk, dokSeaded)) {
    setObjectName(QStringLiteral("fmPuhkTasuEraldised"));
    setWindowTitle(_("Puhkusetasu eraldised"));
    edPalgaPerFilt = addIdFilter(QStringLiteral("edPalgaPerFilt"), _("Palgaperiood:"), 49,
                                 QStringLiteral("P_PER_ID"), kAlias + QStringLiteral(".P_PER_ID"));
    cbAinultKonteerimata = new QCheckBox(_("Ainult konteerimist vajavad"), panFilter);
    cbAinultKonteerimata->setObjectName(QStringLiteral("cbAinultKonteerimata"));
    // Index count() - 1 puts the check box before the layout's last item: with five items it goes
    // in at index 4 and the old last item stays last.
    if (auto* row = qobject_cast<QBoxLayout*>(panFilter->layout()))
        row->insertWidget(row->count() - 1, cbAinultKonteerimata);
    // The check box is read at each call, not when the lambda is made. Unticked gives an empty
    // list; ticked gives one atom named VAJA_KONTEERIDA with the value 1 and the condition text
    // from the posting class.
    lisaAatomid = [this] {
        std::vector<TLisaAatom> out;
        if (cbAinultKonteerimata->isChecked())
            out.push_back({kVajaKonteerida,
                           QStringLiteral("1"),
                           {TdmPuhkTasuEraldisKonteering::VajaKonteeridaTingimus(), {}}});
        return out;
    };

    btKonteeri = new QPushButton(_("Konteeri"), panButtons);
    btKonteeri->setObjectName(QStringLiteral("btKonteeri"));
    if (auto* row = qobject_cast<QBoxLayout*>(panButtons->layout()))
        row->addWidget(btKonteeri);
    zq::ui::connectGuarded(btKonteeri, &QPushButton::clicked, this, &TfmPuhkTasuEraldised::btKonteeriClick);

    MasterDataSource->setDataSet(&m_palk.quPuhkTasuErald());
    useGridColumns({QStringLiteral("ISIK_KOGUNIMI"), QStringLiteral("P_PER_ID"),
                    QStringLiteral("P_PER_ALGUS"), QStringLiteral("P_PER_LOPP")},
                   {QStringLiteral("PUHK_TASU_ERALD_ID"), QStringLiteral("P_PER_ALGUS"),
                    QStringLiteral("P_PER_LOPP"), QStringLiteral("PUHK_KOMP_SUMMA"),
                    QStringLiteral("LAST_MOD"), QStringLiteral("KANDE_HEAD_ID"),
                    QStringLiteral("PUHK_RES_KASUT"), QStringLiteral("PUHK_KOMP_SUMMA_EP"),
                    QStringLiteral("PUHK_RES_ARVEST")});
    // The grid as a whole accepts typing, so what stays locked depends on the read-only flags that
    // SetupGridColumns puts on single fields.
    GridModel()->setReadOnly(false);
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    btSalvesta->setVisible(true);
    btCancel->setVisible(true);
    buildRowsPanel();
    // When the master source loses its data set, the row source and its model let go of theirs
    // too, so the lower grid does not go on showing rows without a master. Replacing one data set
    // by another leaves them alone.
    connect(MasterDataSource, &zq::db::DataSource::dataSetReplaced, this, [this] {
        if (MasterDataSet())
            return;
        dsRead->setDataSet(nullptr);
        m_readModel->setDataSet(nullptr);
    });
    // The stored values must be back in the filter controls before ApplyFilter reads them, so this
    // order matters.
    restoreFilter(m_palk.quPuhkTasuErald());
    m_filterRakendatud = ApplyFilter();
    // ApplyFilter sets up the columns itself when it succeeds; this covers the case where it
    // returned false.
    if (!m_filterRakendatud)
        SetupGridColumns();
}

// The data sets are not the window's own, so both sources are detached from them before the
// window's parts go. The row source goes first, so a GetMasterState call during the second step
// finds no row data set.
TfmPuhkTasuEraldised::~TfmPuhkTasuEraldised() {
    dsRead->setDataSet(nullptr);
    MasterDataSource->setDataSet(nullptr);
}

// Must run before the dataSetReplaced handler can fire, because that handler uses dsRead and
// m_readModel unchecked.
void TfmPuhkTasuEraldised::buildRowsPanel() {
    const TRidadePaneel p =
        addRowsPanel(_(" Eraldise summad tasuliikide kaupa:"), m_palk.quPuhkTasuEraldRead());
    lblRead = p.silt;
    dsRead = p.allikas;
    dbnavRead = p.navigaator;
    dbgRead = p.ruudustik;
    m_readModel = p.mudel;
    // State and data changes in the lower rows go to the inherited handler too, so an edit there
    // can reach the buttons as one in the master does.
    zq::ui::connectGuarded(dsRead, &zq::db::DataSource::stateChanged, this,
                           &TfmPuhkTasuEraldised::MasterDataSourceStateChange);
    zq::ui::connectGuarded(dsRead, &zq::db::DataSource::dataChanged, this,
                           &TfmPuhkTasuEraldised::MasterDataSourceStateChange);
}

// Returns false without touching anything when no master data set is attached. Otherwise the base
// gets two builders, one for the person or class condition and one for the period condition over
// P_PER_ALGUS and P_PER_LOPP, and its result is passed on.
bool TfmPuhkTasuEraldised::ApplyFilter() {
    if (!MasterDataSet())
        return false;
    const bool applied = applyFilter(
        m_palk.quPuhkTasuErald(),
        [](const QString& text, bool klass, const QString& collate) {
            return isikKlassFilter(kAlias, text, klass, collate);
        },
        [](const QDate& from, const QDate& to) {
            return perioodiFilter(kAlias + QStringLiteral(".P_PER_ALGUS"),
                                  kAlias + QStringLiteral(".P_PER_LOPP"), false, from, to);
        });
    if (applied)
        SetupGridColumns();
    return applied;
}

// The master's own state wins unless it is Browse; then an active row data set decides. Master
// Browse with rows in Edit gives Edit, while master Insert with rows in Browse gives Insert.
// dsRead is null until buildRowsPanel has run, hence the check.
zq::db::DataSetState TfmPuhkTasuEraldised::GetMasterState() {
    const zq::db::DataSetState master = TfmMDIListBaas::GetMasterState();
    zq::db::DataSet* read = dsRead ? dsRead->dataSet() : nullptr;
    if (master == zq::db::DataSetState::Browse && read && read->isActive())
        return read->state();
    return master;
}

void TfmPuhkTasuEraldised::UpdateButtons(zq::db::DataSetState state) {
    TfmMDIListBaas::UpdateButtons(state);
    // The button is null until the constructor has made it. Posting needs Browse and at least one
    // listed row, and with a state from GetMasterState an unfinished edit in the lower rows blocks
    // it as well.
    if (btKonteeri)
        btKonteeri->setEnabled(state == zq::db::DataSetState::Browse && MasterDataSet() &&
                               MasterDataSet()->isActive() && !MasterDataSet()->isEmpty());
}

void TfmPuhkTasuEraldised::Refresh() {
    TfmMDIListBaas::Refresh();
    SetupGridColumns();
}

void TfmPuhkTasuEraldised::SetupGridColumns() {
    zq::db::DataSet* ds = MasterDataSet();
    if (ds) {
        markReadOnlyFields(*ds);
        // findField may give null, so a query without one of these columns is accepted.
        for (const char* n : {"I_K_ID", "I_K_VERSIOON"})
            if (zq::db::Field* f = ds->findField(QString::fromLatin1(n)))
                f->setVisible(false);
        if (zq::db::Field* f = ds->findField(QStringLiteral("PUHK_TASU_KOMP_ARVEST")))
            f->setVisible(false);
    }
    zq::db::DataSet& read = m_palk.quPuhkTasuEraldRead();
    // Without an open row query there are no row fields to set up, so the master part above stands
    // alone.
    if (!read.isActive())
        return;
    for (zq::db::Field* f : read.fieldList()) {
        const QString n = f->fieldName();
        // This is a list of exclusions: a column added to the row query shows up unless its name
        // is listed or starts with one of the prefixes.
        const bool naha =
            !(n.startsWith(QLatin1String("PT_")) || n.startsWith(QLatin1String("PK_")) ||
              n.startsWith(QLatin1String("TTLS_")) || n == QLatin1String("PUHK_TASU_ERALD_ID") ||
              n == QLatin1String("TOOTASU_LIIGID_PSEAD_KOOD") ||
              n == QLatin1String("TOOTASU_LIIGID_TSD_KOOD") || n == QLatin1String("PUHKUSE_TASULIIK") ||
              n == QLatin1String("PUHKUSEKOMP_TASULIIK"));
        f->setVisible(naha);
        // Visible and editable are separate matters: PUHK_KOMP_SUMMA_EP is shown but locked, while
        // PUHK_KOMP_SUMMA is shown and not locked here. The flag is just set, not cleared for
        // other fields.
        if (n == QLatin1String("PUHK_TASU_ERALD_R_ID") || n == QLatin1String("TOOTASU_LIIGID_NIMI") ||
            n == QLatin1String("PUHK_KOMP_SUMMA_EP") || n == QLatin1String("PUHK_RES_ARVEST") ||
            n == QLatin1String("PUHK_RES_KASUT"))
            f->setReadOnly(true);
    }
}

// No is a real answer, not a way out: No to the first question means the current row alone, No to
// the second leaves posted rows as they are. No followed by Yes calls KonteeriEraldised(false,
// true). Cancel at either question ends before anything is posted.
void TfmPuhkTasuEraldised::btKonteeriClick() {
    zq::util::UserDialogs& d = zq::util::getUserDialogs();
    const zq::util::DialogAnswer koik =
        d.askYesNoCancel(_("Konteerime kõik nimekirjas nähtavad read?"), windowTitle());
    if (koik == zq::util::DialogAnswer::Cancel)
        return;
    const zq::util::DialogAnswer uuesti =
        d.askYesNoCancel(_("Konteerime juba konteeritud read uuesti?"), windowTitle());
    if (uuesti == zq::util::DialogAnswer::Cancel)
        return;
    // Created after both questions, so the wait cursor covers the posting and not the dialogs; it
    // ends with the scope.
    zq::util::TMyHourGlassSQL hourGlass;
    KonteeriEraldised(koik == zq::util::DialogAnswer::Yes, uuesti == zq::util::DialogAnswer::Yes);
}

int TfmPuhkTasuEraldised::KonteeriEraldised(bool koik, bool uuesti) {
    // The destructor refreshes the buttons on every way out, also when the posting throws. On a
    // normal return the count is already taken by then.
    struct Uuenda {
        TfmPuhkTasuEraldised& w;
        ~Uuenda() { w.UpdateButtons(w.GetMasterState()); }
    } uuenda{*this};
    return m_konteering->KonteeriEraldised(koik, uuesti);
}

} // namespace zq::payroll
