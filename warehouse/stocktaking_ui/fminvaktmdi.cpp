#include "warehouse/stocktaking_ui/fminvaktmdi.h"

#include "core/db/dataset_hooks.h"
#include "core/db/datasetmodel.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/slot_guard.h"
#include "warehouse/stocktaking/dminvaktdata.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace zq::util;

namespace zq::stocktaking {

namespace {

const char* const kRowColumns[] = {"DUPLIKAAT",       "ART_ID",       "ART_NIMI",        "YHIK",
                                   "SN_NUM",          "KOLBLIK_KUNI", "PARTII_LISAINFO", "PARTII_EAN",
                                   "YHIKU_HIND",      "ARV_KOGUS",    "LOET_KOGUS",      "VAHE",
                                   "KASITSI_LISATUD", "MADE_BY",      "DELETED"};
const char* const kTyped[] = {"SN_NUM", "KOLBLIK_KUNI", "PARTII_LISAINFO", "PARTII_EAN", "LOET_KOGUS"};

} // namespace

TfmInvAktMDI::TfmInvAktMDI(TInvAknadServices& services, int invPaisId, QWidget* owner)
    : zq::ui::TfmMDIBaas(services.window, owner)
    , m_services(services)
    , m_akt(std::make_unique<TdmInvAktData>(services.dmZQMainData, invPaisId, false, this)) {
    setObjectName(QStringLiteral("fmInvAktMDI"));
    setWindowTitle(_("Inventuuri lugemisakt"));
    buildLayout();
    // The shown and typed columns, again after every filter opens the rows.
    zq::db::chainAfterOpen(m_akt->quInvRead(), [](zq::db::DataSet& rows) {
        for (int i = 0; i < rows.fieldCount(); ++i) {
            rows.field(i)->setVisible(false);
            rows.field(i)->setReadOnly(true);
        }
        for (const char* c : kRowColumns)
            if (zq::db::Field* f = rows.findField(QLatin1String(c)))
                f->setVisible(true);
        for (const char* c : kTyped)
            if (zq::db::Field* f = rows.findField(QLatin1String(c)))
                f->setReadOnly(false);
    });
    m_akt->quInvRead().open();
    m_model->setDataSet(&m_akt->quInvRead());
    UpdateState();
}

TfmInvAktMDI::~TfmInvAktMDI() {
    if (m_model)
        m_model->setDataSet(nullptr);
}

int TfmInvAktMDI::GetAktId() const {
    return m_akt->InvPaisId();
}

int TfmInvAktMDI::seis() const {
    return m_akt->quInvPais().value(QStringLiteral("KINNITATUD")).toInt();
}

void TfmInvAktMDI::buildLayout() {
    auto* main = static_cast<QVBoxLayout*>(layout());
    auto* head = new QGridLayout;
    main->addLayout(head);
    const auto info = [&](int r, int c, const QString& caption, const char* name) {
        head->addWidget(new QLabel(caption, this), r, c * 2);
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        head->addWidget(l, r, c * 2 + 1);
        return l;
    };
    lbLadu = info(0, 0, _("Ladu:"), "lbLadu");
    lbKuupaev = info(0, 1, _("Arvestuskuup:"), "lbKuupaev");
    lbValuuta = info(0, 2, _("Valuuta:"), "lbValuuta");
    lbNimi = info(1, 0, _("Inventuuri nimi:"), "lbNimi");
    lbSeisund = info(1, 1, _("Seisund:"), "lbSeisund");

    auto* filter = new QHBoxLayout;
    main->addLayout(filter);
    const auto edit = [&](const QString& caption, const char* name) {
        auto* l = new QLabel(caption, this);
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        l->setBuddy(e);
        filter->addWidget(l);
        filter->addWidget(e);
        zq::ui::connectGuarded(e, &QLineEdit::returnPressed, this, &TfmInvAktMDI::btFiltreeriClick);
        return e;
    };
    edArtKood = edit(_("Artikli kood:"), "edArtKood");
    edArtNimi = edit(_("Art.nimi:"), "edArtNimi");
    btFiltreeri = new QPushButton(_("Filtreeri"), this);
    btFiltreeri->setObjectName(QStringLiteral("btFiltreeri"));
    filter->addWidget(btFiltreeri);
    zq::ui::connectGuarded(btFiltreeri, &QPushButton::clicked, this, &TfmInvAktMDI::btFiltreeriClick);

    ReadDBGrid = new QTableView(this);
    ReadDBGrid->setObjectName(QStringLiteral("ReadDBGrid"));
    m_model = new zq::db::DataSetModel(ReadDBGrid);
    ReadDBGrid->setModel(m_model);
    main->addWidget(ReadDBGrid, 1);
    connect(ReadDBGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid() && m_akt->quInvRead().isActive())
                    m_akt->quInvRead().setRecNo(current.row() + 1);
                updateRemoveButton();
            });

    auto* buttons = new QHBoxLayout;
    ButtonRow = buttons;
    main->addLayout(buttons);
    const auto button = [&](const QString& caption, const char* name, const QString& hint) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(hint);
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    btKustutaArtikkel = button(_("Eemalda"), "btKustutaArtikkel", _("Artikli eemaldamine"));
    btKinnita = button(_("&Kinnita ja tee laokanded"), "btKinnita", {});
    btTyhista = button(_("Tühista"), "btTyhista", _("Märgi lugemisakt tühistatuks"));
    buttons->addStretch();
    zq::ui::connectGuarded(btKustutaArtikkel, &QPushButton::clicked, this,
                           &TfmInvAktMDI::btKustutaArtikkelClick);
    zq::ui::connectGuarded(btTyhista, &QPushButton::clicked, this, &TfmInvAktMDI::btTyhistaClick);
}

void TfmInvAktMDI::UpdateState() {
    const zq::db::QueryDataSet& pais = m_akt->quInvPais();
    const int s = seis();
    btKustutaArtikkel->setEnabled(s == 0);
    btTyhista->setEnabled(s == 0);
    m_model->setReadOnly(s != 0);
    ReadDBGrid->setEditTriggers(s == 0 ? QAbstractItemView::AllEditTriggers
                                       : QAbstractItemView::NoEditTriggers);
    lbLadu->setText(pais.value(QStringLiteral("OMA_LADU_NIMI")).toString());
    lbKuupaev->setText(pais.fieldByName(QStringLiteral("ARV_KUUP")).displayText());
    lbValuuta->setText(pais.value(QStringLiteral("PVAL_KOOD")).toString().trimmed());
    lbNimi->setText(pais.value(QStringLiteral("INV_NIMI")).toString());
    lbSeisund->setText(pais.fieldByName(QStringLiteral("KINNITATUD")).displayText());
    setWindowTitle(_("Inventuuri lugemisakt - ") + pais.value(QStringLiteral("INV_NIMI")).toString() +
                   QStringLiteral(" - ") + pais.fieldByName(QStringLiteral("ARV_KUUP")).displayText());
    updateRemoveButton();
}

void TfmInvAktMDI::updateRemoveButton() {
    zq::db::QueryDataSet& rows = m_akt->quInvRead();
    const bool removed =
        rows.isActive() && !rows.isEmpty() && !rows.fieldByName(QStringLiteral("DELETED")).isNull();
    btKustutaArtikkel->setText(removed ? _("Taasta") : _("Eemalda"));
}

void TfmInvAktMDI::PostRowEdit() {
    zq::db::QueryDataSet& rows = m_akt->quInvRead();
    if (rows.isActive() && rows.isEditing())
        rows.post();
}

void TfmInvAktMDI::btFiltreeriClick() {
    PostRowEdit();
    InvReaFilter f;
    f.artKood = edArtKood->text();
    f.artNimi = edArtNimi->text();
    m_akt->RakendaReaFilter(f);
    updateRemoveButton();
}

void TfmInvAktMDI::btKustutaArtikkelClick() {
    zq::db::QueryDataSet& rows = m_akt->quInvRead();
    if (!rows.isActive() || rows.isEmpty() || seis() != 0)
        return;
    PostRowEdit();
    const QString nimi = rows.value(QStringLiteral("ART_NIMI")).toString();
    if (rows.fieldByName(QStringLiteral("DELETED")).isNull()) {
        if (!getUserDialogs().askOkCancel(_("Eemaldame artikli '") + nimi + QStringLiteral("' ?"),
                                          windowTitle()))
            return;
        rows.edit();
        rows.setValue(QStringLiteral("DELETED"), QDateTime::currentDateTime());
        rows.post();
    } else {
        if (!getUserDialogs().askOkCancel(_("Lubame artikli '") + nimi + QStringLiteral("' ?"),
                                          windowTitle()))
            return;
        m_akt->TaastaRida(rows.value(QStringLiteral("INV_REA_ID")).toInt(), true);
    }
    updateRemoveButton();
}

void TfmInvAktMDI::btTyhistaClick() {
    PostRowEdit();
    if (!getUserDialogs().askOkCancel(_("Tühistame inventuuriakti ?"), windowTitle()))
        return;
    try {
        if (m_akt->TyhistaAkt())
            UpdateState();
    } catch (const std::exception& e) {
        naitaViga(e);
    }
}

void TfmInvAktMDI::naitaViga(const std::exception& e) {
    const auto* z = dynamic_cast<const EZQError*>(&e);
    getUserDialogs().Error(QStringLiteral("VIGA: ") + (z ? z->message() : QString::fromUtf8(e.what())));
}

TfmInvAktMDIEsimene::TfmInvAktMDIEsimene(TInvAknadServices& services, int invPaisId, QWidget* owner)
    : TfmInvAktMDI(services, invPaisId, owner) {
    setObjectName(QStringLiteral("fmInvAktMDIEsimene"));
    auto* docs = new QHBoxLayout;
    static_cast<QVBoxLayout*>(layout())->insertLayout(1, docs);
    const auto info = [&](const QString& caption, const char* name) {
        docs->addWidget(new QLabel(caption, this));
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        docs->addWidget(l);
        return l;
    };
    lbPuudu = info(_("Puudujäägi dok:"), "lbPuudu");
    lbYle = info(_("Ülejäägi dok:"), "lbYle");
    docs->addStretch();
    zq::ui::connectGuarded(btKinnita, &QPushButton::clicked, this, &TfmInvAktMDIEsimene::MakeStockActs);
    UpdateState();
}

void TfmInvAktMDIEsimene::UpdateState() {
    TfmInvAktMDI::UpdateState();
    if (!lbPuudu)
        return;
    const zq::db::QueryDataSet& pais = dmInvAktData().quInvPais();
    btKinnita->setEnabled(pais.value(QStringLiteral("KINNITATUD")).toInt() == 0);
    lbPuudu->setText(pais.fieldByName(QStringLiteral("PUUDU_DOK_NR")).displayText());
    lbYle->setText(pais.fieldByName(QStringLiteral("YLE_DOK_NR")).displayText());
}

void TfmInvAktMDIEsimene::MakeStockActs() {
    TMyHourGlassSQL cursor;
    PostRowEdit();
    if (!getUserDialogs().askOkCancel(_("Kinnitame inventuuriakti ja teeme laokanded ?"), windowTitle()))
        return;
    try {
        if (!m_services.dokDescSets || !m_services.dmOtsija)
            throw EZQError(_("Firma laodokumentide tüübid ei ole avatud"));
        if (dmInvAktData().KinnitaAkt(*m_services.dokDescSets, *m_services.dmOtsija)) {
            dmInvAktData().quInvPais().refresh();
            UpdateState();
        }
    } catch (const std::exception& e) {
        naitaViga(e);
    }
}

TfmInvAktMDITeine::TfmInvAktMDITeine(TInvAknadServices& services, int invPaisId, QWidget* owner)
    : TfmInvAktMDI(services, invPaisId, owner) {
    setObjectName(QStringLiteral("fmInvAktMDITeine"));
    btKinnita->setText(_("Tee laoa&ktid"));
    btKinnita->setToolTip(_("Koostab kinnitatud ridade kohta laoaktid"));
    QHBoxLayout* buttons = ButtonRow;
    const auto button = [&](const QString& caption, const char* name, const QString& hint) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(hint);
        b->setAutoDefault(false);
        if (buttons)
            buttons->insertWidget(buttons->count() - 1, b);
        return b;
    };
    btKustutaLaoDok = button(_("Kustuta laoaktid"), "btKustutaLaoDok", {});
    btAktValmis = button(_("Valmis"), "btAktValmis", _("Märgib lugemisakti lõpetatuks"));
    btUuestiMuutmisele = button(_("Akt uuesti muutmisele"), "btUuestiMuutmisele", {});
    btUuestiMuutmisele->setVisible(dmInvAktData().OnAdministraator());
    zq::ui::connectGuarded(btKinnita, &QPushButton::clicked, this, &TfmInvAktMDITeine::MakeStockActs);
    zq::ui::connectGuarded(btKustutaLaoDok, &QPushButton::clicked, this,
                           &TfmInvAktMDITeine::btKustutaLaoDokClick);
    zq::ui::connectGuarded(btAktValmis, &QPushButton::clicked, this, &TfmInvAktMDITeine::btAktValmisClick);
    zq::ui::connectGuarded(btUuestiMuutmisele, &QPushButton::clicked, this,
                           &TfmInvAktMDITeine::mnuAktKinnitatusMahaClick);
    UpdateState();
}

void TfmInvAktMDITeine::UpdateState() {
    TfmInvAktMDI::UpdateState();
    if (!btAktValmis)
        return;
    const int s = dmInvAktData().quInvPais().value(QStringLiteral("KINNITATUD")).toInt();
    btKinnita->setEnabled(s == 0);
    btAktValmis->setEnabled(s == 0);
    btKustutaLaoDok->setEnabled(s == 0);
    btUuestiMuutmisele->setEnabled(s == 1 && dmInvAktData().OnAdministraator());
}

void TfmInvAktMDITeine::MakeStockActs() {
    TMyHourGlassSQL cursor;
    try {
        dmInvAktData().KontrolliLaoPerioodi();
        PostRowEdit();
        if (!getUserDialogs().askOkCancel(_("Teeme kinnitatud ridade kohta laokanded?"), windowTitle()))
            return;
        if (!m_services.dokDescSets || !m_services.dmOtsija)
            throw EZQError(_("Firma laodokumentide tüübid ei ole avatud"));
        int peale = 0, maha = 0;
        if (dmInvAktData().TeeLaoAktid(*m_services.dokDescSets, *m_services.dmOtsija, peale, maha))
            UpdateState();
    } catch (const std::exception& e) {
        naitaViga(e);
    }
}

void TfmInvAktMDITeine::btKustutaLaoDokClick() {
    zq::db::QueryDataSet& rows = dmInvAktData().quInvRead();
    try {
        dmInvAktData().KontrolliLaoPerioodi();
        if (!rows.isActive() || rows.isEmpty())
            return;
        int peale = rows.value(QStringLiteral("PEALEKANDMISE_DOK_ID")).toInt();
        int maha = rows.value(QStringLiteral("MAHAKANDMISE_DOK_ID")).toInt();
        int pealeNr = rows.value(QStringLiteral("PEALEKANDMISE_DOK_NR")).toInt();
        int mahaNr = rows.value(QStringLiteral("MAHAKANDMISE_DOK_NR")).toInt();
        if (peale <= 0 && maha <= 0)
            return;
        if (peale <= 0 || maha <= 0)
            dmInvAktData().LeiaAktiDokumendid(peale, pealeNr, maha, mahaNr);
        QString text = _("Kustutame inventuuri laodokumendi(d) nr ");
        if (peale > 0)
            text += QString::number(pealeNr);
        if (peale > 0 && maha > 0 && maha != peale)
            text += _(" ja ");
        if (maha > 0 && maha != peale)
            text += QString::number(mahaNr);
        if (!getUserDialogs().askOkCancel(text + QStringLiteral("?"), windowTitle()))
            return;
        if (!m_services.dokDescSets || !m_services.dmOtsija)
            throw EZQError(_("Firma laodokumentide tüübid ei ole avatud"));
        dmInvAktData().KustutaLaoAktid(*m_services.dokDescSets, *m_services.dmOtsija, peale, maha);
    } catch (const std::exception& e) {
        naitaViga(e);
    }
}

void TfmInvAktMDITeine::btAktValmisClick() {
    PostRowEdit();
    if (!getUserDialogs().askYesNo(_("Märgime inventuuri lõpetatuks?"), windowTitle()))
        return;
    if (dmInvAktData().MargiValmis())
        UpdateState();
}

void TfmInvAktMDITeine::mnuAktKinnitatusMahaClick() {
    try {
        if (dmInvAktData().AktUuestiMuutmisele())
            UpdateState();
    } catch (const std::exception& e) {
        naitaViga(e);
    }
}

} // namespace zq::stocktaking
