#include "payroll/orders_ui/fmtuletamaksmised.h"

#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "payroll/calc/makseseisund.h"
#include "ui/framework/slot_guard.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using zq::util::_;

namespace zq::payroll {

namespace {

QString seisuTekst(int seisund) {
    switch (seisund) {
    case 0:
        return _("Pole makstud");
    case 1:
        return _("Makse töös");
    case 2:
        return _("Makse teostatud");
    default:
        return QString::number(seisund);
    }
}

} // namespace

TfmTuletaMaksmised::TfmTuletaMaksmised(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& dm,
                                       TdmTooPalkFirma& palk, QWidget* owner)
    : TfmMDIBaas(services, owner)
    , m_maksmised(std::make_unique<TPalgaMaksmised>(dm, palk)) {
    setObjectName(QStringLiteral("fmTuletaMaksmised"));
    setWindowTitle(_("Palgaorderite summade väljamaksmine"));
    PankSeaded.vmDokNimi = QStringLiteral("Mk");
    KassaSeaded.vmDokNimi = QStringLiteral("Kvo");
    MaksedDBGrid = new QTableWidget(this);
    MaksedDBGrid->setObjectName(QStringLiteral("MaksedDBGrid"));
    MaksedDBGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MaksedDBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    MaksedDBGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    const QStringList pealkirjad = {_("Val"),       _("Ülek_Sulas"),  _("Pank"),       _("Isik"),
                                    _("MakseKuup"), _("VäljaMaksta"), _("Pangakonto"), _("MakseSeisund"),
                                    _("VmDokNr"),   _("VmDokNimi"),   _("VmDokKuup"),  _("MakseSelgitus")};
    MaksedDBGrid->setColumnCount(int(pealkirjad.size()));
    MaksedDBGrid->setHorizontalHeaderLabels(pealkirjad);
    auto makeButton = [this](const QString& caption, const char* name, const QString& hint) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(hint);
        return b;
    };
    const QString reaVihje = _("Märgi aktiivne rida");
    btMaksmata =
        makeButton(_("Maksmata"), "btMaksmata", reaVihje + QStringLiteral(" \"") + _("Maksmata") + '"');
    btMakseToos =
        makeButton(_("Makse töös"), "btMakseToos", reaVihje + QStringLiteral(" \"") + _("Makse töös") + '"');
    btMakstud = makeButton(_("Makstud"), "btMakstud", reaVihje + QStringLiteral(" \"") + _("Makstud") + '"');
    btKinnita = makeButton(_("&Kinnita"), "btKinnita", {});
    btCancel = makeButton(_("&Loobu"), "btCancel", {});
    auto* nupud = new QHBoxLayout;
    for (QPushButton* b : {btMaksmata, btMakseToos, btMakstud})
        nupud->addWidget(b);
    nupud->addStretch(1);
    nupud->addWidget(btKinnita);
    nupud->addWidget(btCancel);
    auto* layout = qobject_cast<QVBoxLayout*>(this->layout());
    layout->addWidget(MaksedDBGrid, 1);
    layout->addLayout(nupud);
    resize(900, 500);

    zq::ui::connectGuarded(btMaksmata, &QPushButton::clicked, this, [this] { btSetMakstudClick(0); });
    zq::ui::connectGuarded(btMakseToos, &QPushButton::clicked, this, [this] { btSetMakstudClick(1); });
    zq::ui::connectGuarded(btMakstud, &QPushButton::clicked, this, [this] { btSetMakstudClick(2); });
    zq::ui::connectGuarded(btKinnita, &QPushButton::clicked, this, &TfmTuletaMaksmised::btKinnitaClick);
    zq::ui::connectGuarded(btCancel, &QPushButton::clicked, this, [this] { close(); });
    connect(MaksedDBGrid, &QTableWidget::currentCellChanged, this,
            [this] { zq::ui::runGuarded([this] { seaNupud(); }); });
    if (mnuPDF)
        mnuPDF->menuAction()->setVisible(false);
    zq::ui::runGuarded([this] { LaeMaksed(); });
}

TfmTuletaMaksmised::~TfmTuletaMaksmised() = default;

void TfmTuletaMaksmised::LaeMaksed() {
    m_maksmised->LaeMaksed();
    naitaRead();
}

void TfmTuletaMaksmised::naitaRead() {
    const int praegune = MaksedDBGrid->currentRow();
    const auto& read = m_maksmised->Read();
    MaksedDBGrid->setRowCount(int(read.size()));
    for (int i = 0; i < int(read.size()); ++i) {
        const TMakseRida& r = read[size_t(i)];
        const QStringList veerud = {
            r.valKood,
            r.onSularaha() ? _("Sularahas") : _("Ülekandega"),
            r.onSularaha() ? QString() : r.pangaNimi,
            r.isikKoguNimi,
            QLocale().toString(r.makseKuup, QLocale::ShortFormat),
            r.valjaMaksta.toString(),
            r.onSularaha() ? QString() : r.naidatavKonto(),
            seisuTekst(r.makseSeisund),
            r.vmDokNr,
            r.vmDokNimi,
            r.vmDokKuup.isValid() ? QLocale().toString(r.vmDokKuup, QLocale::ShortFormat) : QString(),
            r.selgitus};
        for (int c = 0; c < int(veerud.size()); ++c)
            MaksedDBGrid->setItem(i, c, new QTableWidgetItem(veerud[c]));
    }
    if (!read.empty())
        MaksedDBGrid->setCurrentCell(std::clamp(praegune, 0, int(read.size()) - 1), 0);
    seaNupud();
}

void TfmTuletaMaksmised::seaNupud() {
    const int i = MaksedDBGrid->currentRow();
    const auto& read = m_maksmised->Read();
    const bool on = i >= 0 && i < int(read.size());
    const int s = on ? read[size_t(i)].makseSeisund : -1;
    btMaksmata->setEnabled(s == 1 || s == 2);
    btMakseToos->setEnabled(s == 0 || s == 2);
    btMakstud->setEnabled(s == 0 || s == 1);
    btKinnita->setEnabled(m_maksmised->OnMuudatusi());
}

void TfmTuletaMaksmised::btSetMakstudClick(int seisund) {
    const int i = MaksedDBGrid->currentRow();
    if (i < 0 || i >= int(m_maksmised->Read().size()))
        return;
    TMakseRida& r = m_maksmised->Read()[size_t(i)];
    if (r.makseSeisund == seisund)
        return;
    if (!r.onSularaha() && seisund > 0) {
        if (r.naidatavKonto().trimmed().isEmpty()) {
            zq::util::getUserDialogs().Error(_("Isikul pangakonto määramata!"));
            return;
        }
        if (!m_maksmised->OmaKonto(r.pkontoId)) {
            zq::util::getUserDialogs().Error(_("Meie pangakonto määramata!"));
            return;
        }
    }
    if (seisund > 0) {
        TVmDokSeaded& seaded = r.onSularaha() ? KassaSeaded : PankSeaded;
        if (seaded.setVmDokAttr)
            m_maksmised->SeaVmDokAttr(size_t(i), seaded);
    }
    m_maksmised->SeaSeisund({size_t(i)}, seisund, false, nullptr);
    naitaRead();
}

void TfmTuletaMaksmised::btKinnitaClick() {
    QStringList vead;
    m_maksmised->Kinnita(&vead);
    naitaRead();
    if (!vead.isEmpty())
        zq::util::getUserDialogs().Error(vead.join(QStringLiteral("\n")));
}

bool TfmTuletaMaksmised::kontrolliMuudatusi(bool sulgemine) {
    const QString kysimus = m_maksmised->KinnitamataKysimus(sulgemine);
    if (kysimus.isEmpty())
        return true;
    zq::util::DialogQuestion q;
    q.text = kysimus;
    q.caption = windowTitle();
    q.icon = zq::util::MessageKind::Warning;
    q.defaultAnswer = zq::util::DialogAnswer::No;
    return zq::util::getUserDialogs().Ask(q) == zq::util::DialogAnswer::Yes;
}

bool TfmTuletaMaksmised::FormCloseQuery() {
    return kontrolliMuudatusi(true) && TfmMDIBaas::FormCloseQuery();
}

void TfmTuletaMaksmised::RefreshData() {
    if (kontrolliMuudatusi(false))
        LaeMaksed();
}

} // namespace zq::payroll
