/*
 * Runs a window over payment groups, their payments and the documents behind them, with filters,
 * state changes and the making of payment files. User actions go to the data module and then to
 * uuendaNupud, which derives the enabled buttons from the states of the current rows. A drop
 * passes through eventFilter to LisaAruandest, which copies the rows into an in-memory dataset and
 * lets the module add payments, with questions answered by KysiEttemaks and KysiOlemasMakse.
 * Changes return through MakseMuutus and go on to the debt reports. The constructor loads saved
 * settings before the first query.
 */
#include "finance/payments_ui/fmmaksefailikoostamineuus.h"

#include "core/db/datasetmodel.h"
#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/db/querydataset.h"
#include "core/db/ui/editbtn.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "finance/payments_ui/payment_grid.h"
#include "finance/statements/dmdebkreddrag.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/payments/dmmaksefail.h"
#include "posting/payments/makse_codes.h"
#include "ui/framework/savecomplist.h"
#include "ui/framework/slot_guard.h"
#include "ui/lookup/otsija.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace zq::payments {

using zq::Decimal;
using zq::db::FieldType;
using zq::util::_;
using zq::util::DialogAnswer;
using zq::util::DialogButtons;
using zq::util::MessageKind;

namespace {

// Answer codes shared by both ways of asking in KysiOlemasMakse, so its caller gets the same codes
// from the message box and from TdlgOlemasMakse.
constexpr int kYes = 6, kNo = 7, kCancel = 2;

// For display alone, since the amount passes through a double. It is rounded to two decimals with
// a decimal comma: 12.5 becomes 12,50.
QString summaTekst(const Decimal& d) {
    return QLocale(QLocale::Estonian).toString(d.toDouble(), 'f', 2);
}

// A closed or empty dataset must not give 0, because 0 is a real state that enables making a file.
// uuendaNupud needs the value returned here to match none of its tests.
int seisundOf(zq::db::DataSet& ds) {
    if (!ds.isActive() || ds.isEmpty())
        return kHoiaAsukohta;
    return ds.value(QStringLiteral("MAKSE_SEISUND")).toInt();
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QCheckBox* checkBox(QWidget* parent, const char* name, const QString& caption, bool on) {
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setChecked(on);
    return c;
}

zq::db::TEditBtn* buttonEdit(QWidget* parent, const char* name) {
    auto* e = new zq::db::TEditBtn(parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

// The broker's kinds of the partner and contract filters.
constexpr int kPartnerKind = 14;
constexpr int kLepingKind = 6;

// A filter edit's whole number; an edit of other text refuses the filter.
int filtriArv(const QLineEdit* e) {
    // Surrounding spaces are ignored and an empty edit gives 0, while text such as "12a" throws.
    // cbNaitaTehtudClick reads the numbers before it calls SetFilter, so a refused number leaves
    // the current filter in force.
    const QString t = e->text().trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const int v = t.toInt(&ok);
    if (!ok)
        throw zq::util::EZQError(_("'%1' ei ole lubatud täisarv").arg(t));
    return v;
}

} // namespace

// Asks in a modal dialog whether to add the missing part or the whole debt. The radio buttons
// choose the amount, and the buttons below decide whether anything is added.
TOlemasMakseVastus TdlgOlemasMakse::Kysi(QWidget* parent, const QString& caption, const QString& text,
                                         const Decimal& puudu, const Decimal& volg) {
    QDialog d(parent);
    d.setObjectName(QStringLiteral("dlgOlemasMakse"));
    d.setWindowTitle(caption);
    auto* layout = new QVBoxLayout(&d);
    auto* title = new QLabel(_("Kinnita"), &d);
    QFont f = title->font();
    f.setBold(true);
    title->setFont(f);
    layout->addWidget(title);
    auto* label = new QLabel(text, &d);
    label->setObjectName(QStringLiteral("lbTekst"));
    layout->addWidget(label);
    auto* puuduv = new QRadioButton(_("Lisa ainult puuduolev summa ") + summaTekst(puudu), &d);
    puuduv->setObjectName(QStringLiteral("rbPuuduv"));
    auto* kogu = new QRadioButton(_("Lisa kogu võlasumma ") + summaTekst(volg), &d);
    kogu->setObjectName(QStringLiteral("rbKogu"));
    puuduv->setChecked(true);
    layout->addWidget(puuduv);
    layout->addWidget(kogu);
    auto* nupud =
        new QDialogButtonBox(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel, &d);
    nupud->setObjectName(QStringLiteral("nupud"));
    // Enter answers No, so adding a further payment takes a deliberate Yes.
    nupud->button(QDialogButtonBox::No)->setDefault(true);
    nupud->button(QDialogButtonBox::No)->setFocus();
    layout->addWidget(nupud);
    // Closing the dialog by Esc or its frame clicks no button, so the answer keeps this starting
    // value and counts as Cancel.
    TOlemasMakseVastus vastus{kCancel, false};
    // The lambda captures local variables by reference, which holds because exec returns before
    // they go out of scope.
    QObject::connect(nupud, &QDialogButtonBox::clicked, &d, [&](QAbstractButton* b) {
        const auto rollid = nupud->standardButton(b);
        vastus.nupp = rollid == QDialogButtonBox::Yes ? kYes : rollid == QDialogButtonBox::No ? kNo : kCancel;
        d.done(vastus.nupp);
    });
    d.exec();
    // The radio choice is read whatever button was pressed, so a caller has to look at nupp first.
    vastus.ainultPuuduv = puuduv->isChecked();
    return vastus;
}

// Replaces the contents of read with one record per dragged row, in the same order. LisaAruandest
// depends on that order when it matches a record number to a row.
void TaidaAruandeRead(const zq::finance::DebtsDragData& data, zq::db::MemDataSet& read) {
    // The fields are created when the dataset has none, so a dataset that already has them can be
    // filled again.
    if (read.fieldCount() == 0) {
        const std::pair<const char*, FieldType> fields[] = {
            {"PART_ID", FieldType::Integer},       {"PART_NIMI", FieldType::VarChar},
            {"VAL_KOOD", FieldType::VarChar},      {"ARVE_ID", FieldType::Integer},
            {"DOK_TYYP", FieldType::VarChar},      {"DOK_TEG_NR", FieldType::VarChar},
            {"DOK_KUUP", FieldType::Date},         {"RES_KUUP", FieldType::Date},
            {"DOK_VOLG", FieldType::Numeric},      {"MAKSED_EXP_SUM", FieldType::Numeric},
            {"SELGITUS", FieldType::VarChar},      {"VIITENUMBER", FieldType::VarChar},
            {"KANDE_HEAD_ID", FieldType::Integer}, {"LEPING_ID", FieldType::Integer}};
        for (const auto& [name, type] : fields) {
            zq::db::Field& f =
                read.addField(QString::fromLatin1(name), type, type == FieldType::VarChar ? 200 : 0);
            if (type == FieldType::Numeric)
                f.setScale(2);
        }
    }
    read.emptyTable();
    for (const auto& r : data.rows) {
        read.append();
        read.setValue(QStringLiteral("PART_ID"), r.partId);
        read.setValue(QStringLiteral("VAL_KOOD"), r.valKood);
        // Missing values are skipped and not written: an absent invoice, date, reference number or
        // contract stays unset in the record and does not become 0 or an empty text.
        if (r.arveId)
            read.setValue(QStringLiteral("ARVE_ID"), *r.arveId);
        read.setValue(QStringLiteral("DOK_TEG_NR"), r.dokTegNr);
        if (r.dokKuup.isValid())
            read.setValue(QStringLiteral("DOK_KUUP"), r.dokKuup);
        if (r.resKuup.isValid())
            read.setValue(QStringLiteral("RES_KUUP"), r.resKuup);
        read.setValue(QStringLiteral("DOK_VOLG"), r.dokVolg.toVariant());
        read.setValue(QStringLiteral("MAKSED_EXP_SUM"), r.maksmisel.toVariant());
        read.setValue(QStringLiteral("SELGITUS"), r.selgitus);
        if (!r.viitenumber.isEmpty())
            read.setValue(QStringLiteral("VIITENUMBER"), r.viitenumber);
        if (r.lepingId > 0)
            read.setValue(QStringLiteral("LEPING_ID"), r.lepingId);
        read.post();
    }
    // The appends leave the cursor on the last record, so it is moved back for the reader.
    read.first();
}

// The breakdown of one dropped document by account and dimensions, as the
// module reads it beside the document's row.
void TaidaKontoRead(const zq::finance::DebtsDragRow& row, zq::db::MemDataSet& kontod) {
    if (kontod.fieldCount() == 0) {
        for (const char* name : {"KONTO_NR", "KM_KOOD", "RIIGI_KOOD", "OBJKL_KOOD", "OBJKL_KOOD_2",
                                 "OBJKL_KOOD_3", "DIM_FUNCTION_CODE"})
            kontod.addField(QString::fromLatin1(name), FieldType::VarChar, 60);
        for (const char* name : {"LEPING_ID", "PROJEKT_ID"})
            kontod.addField(QString::fromLatin1(name), FieldType::Integer, 0);
        kontod.addField(QStringLiteral("DOK_VOLG"), FieldType::Numeric, 0).setScale(2);
    }
    // The same dataset serves one document after another, so the rows of the previous one are
    // removed first. A document without a breakdown leaves it empty.
    kontod.emptyTable();
    for (const zq::finance::DebtsDragKonto& k : row.kontod) {
        kontod.append();
        kontod.setValue(QStringLiteral("KONTO_NR"), k.kontoNr);
        kontod.setValue(QStringLiteral("KM_KOOD"), k.kmKood);
        kontod.setValue(QStringLiteral("RIIGI_KOOD"), k.riigiKood);
        kontod.setValue(QStringLiteral("OBJKL_KOOD"), k.objkl);
        kontod.setValue(QStringLiteral("OBJKL_KOOD_2"), k.objkl2);
        kontod.setValue(QStringLiteral("OBJKL_KOOD_3"), k.objkl3);
        kontod.setValue(QStringLiteral("DIM_FUNCTION_CODE"), k.dimFunction);
        // Contract and project are written for positive ids alone, so 0 does not appear as if it
        // were a real id.
        if (k.lepingId > 0)
            kontod.setValue(QStringLiteral("LEPING_ID"), k.lepingId);
        if (k.projektId > 0)
            kontod.setValue(QStringLiteral("PROJEKT_ID"), k.projektId);
        kontod.setValue(QStringLiteral("DOK_VOLG"), k.dokVolg.toVariant());
        kontod.post();
    }
    kontod.first();
}

// The lookup is kept twice: as the general interface and, when it really is a TdmOtsija, as
// m_broker, which is otherwise null. programm may be null as well, and the methods here that use
// it check for that.
TfmMakseFailiKoostamineUus::TfmMakseFailiKoostamineUus(zq::ledger::TdmZQMainData& mainData, QWidget* parent,
                                                       zq::ui::KindLookup* otsija,
                                                       TMakseFailiProgramm* programm)
    : QWidget(parent)
    , m_main(mainData)
    , m_otsija(otsija)
    , m_broker(dynamic_cast<zq::lookup::TdmOtsija*>(otsija))
    , m_programm(programm) {
    setObjectName(QStringLiteral("fmMakseFailiKoostamineUus"));
    setWindowTitle(_("Maksefaili koostamine"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The order matters: build attaches grids to the module's datasets, RegisterSaveControls needs
    // the widgets that build creates, and LoadFromIni comes after the controls have been
    // registered.
    m_dm = std::make_unique<TdmMakseFail>(mainData);
    build();
    m_save = std::make_unique<zq::ui::TSaveCompList>([this] { return GetIniFileName(); });
    RegisterSaveControls();
    m_save->LoadFromIni(GetSaveSection());
    m_kuulamine = std::make_unique<TMakseMuutusKuulajaScope>(*m_dm, static_cast<TMakseMuutusKuulaja&>(*this));
    // Loading may have changed the box, but a change made in code does not emit clicked, so
    // cbMakseKuupVaartusPaevaksClick has not run and the value is copied here.
    m_dm->TuletaVaartusPaev = cbMakseKuupVaartusPaevaks->isChecked();
    // The column choices for the three grids are given before the datasets are opened further
    // down, as they take effect on opening.
    zq::db::showGridColumnsOnOpen(m_dm->quMaksedPais(), {{"MAKSE_SEISUND", "Seisund"},
                                                         {"OMA_PKONTO_ID", "Oma pangakonto"},
                                                         {"MAKSETE_SUMMA", "Maksete summa"},
                                                         {"MAKSETE_ARV", "Makseid"},
                                                         {"PART_PANGA_NIMI", "Saaja pank"},
                                                         {"EXP_FILE_NAME", "Maksefail"},
                                                         {"MAKSEFAILI_ID", "Maksefaili ID"}});
    zq::db::showGridColumnsOnOpen(m_dm->quMaksed(), {{"SAAJA_ISIKU_TYYP", "Saaja tüüp"},
                                                     {"PART_NIMI", "Saaja"},
                                                     {"VIITENUMBER", "Viitenumber"},
                                                     {"VAL_KOOD", "Valuuta"},
                                                     {"SUMMA", "Summa"},
                                                     {"MAKSE_SELGITUS", "Selgitus"},
                                                     {"MAKSETAHTAEG", "Maksetähtaeg"},
                                                     {"VAARTUSPAEV", "Väärtuspäev"},
                                                     {"PART_PKONTO_NR", "Saaja konto"},
                                                     {"OMA_PKONTO_ID", "Oma pangakonto"},
                                                     {"MAKSEBILANSI_KOOD", "Maksebilansi kood"},
                                                     {"MAKSETYYP", "Maksetüüp"},
                                                     {"MAKSE_PANGAKULUD", "Pangakulud"},
                                                     {"KATTE_VAL_KOOD", "Katte valuuta"},
                                                     {"END_TO_END_ID", "End-to-end ID"},
                                                     {"VM_DOK_NR", "Väljamakse nr"},
                                                     {"LEPING_ID", "Leping"},
                                                     {"LEPING_NIMI", "Lepingu nimi"},
                                                     {"PART_ID", "Partner"}});
    zq::db::showGridColumnsOnOpen(m_dm->quMakseDetailid(), {{"ARVE_ID", "Arve"},
                                                            {"DOK_TYYP_KOOD", "Dok. tüüp"},
                                                            {"DOK_TEG_NR", "Dok. nr"},
                                                            {"DOK_KUUP", "Dok. kuupäev"},
                                                            {"RES_KUUP", "Tähtaeg"},
                                                            {"DOK_SUMMA", "Dok. summa"},
                                                            {"DOK_VOLG", "Võlg"},
                                                            {"DOK_TASUDA", "Tasuda"},
                                                            {"DOK_SELGITUS", "Dok. selgitus"},
                                                            {"VIITENUMBER", "Viitenumber"},
                                                            {"LEPING_ID", "Leping"},
                                                            {"KANDE_HEAD_ID", "Kanne"},
                                                            {"KONTO_NR", "Konto"},
                                                            {"L_DOK_HEAD_ID", "Laodokument"}});
    {
        // The block limits the hourglass to the loading. The filter is sent before the groups are
        // opened, and the payments are opened separately only if the earlier steps have not
        // already done so.
        zq::util::TCursorScope hourGlass(zq::util::CursorShape::HourGlass);
        cbNaitaTehtudClick();
        m_dm->quMaksedPais().open();
        if (!m_dm->quMaksed().isActive())
            m_dm->quMaksed().open();
    }
    // The signals are connected after the first load, so the cursor moves during opening do not
    // refresh the buttons; the call after the loop brings them up to date once.
    for (zq::db::DataSet* ds : {static_cast<zq::db::DataSet*>(&m_dm->quMaksedPais()),
                                static_cast<zq::db::DataSet*>(&m_dm->quMaksed())}) {
        connect(ds, &zq::db::DataSet::scrolled, this, [this] { uuendaNupud(); });
        connect(ds, &zq::db::DataSet::dataSetChanged, this, [this] { uuendaNupud(); });
    }
    uuendaNupud();
}

// The datasets belong to m_dm, which is destroyed before the QWidget base deletes the child grids,
// so the models are detached while the datasets still exist.
TfmMakseFailiKoostamineUus::~TfmMakseFailiKoostamineUus() {
    for (auto* m : {m_detailModel, m_maksedModel, m_paisModel})
        if (m)
            m->setDataSet(nullptr);
}

QString TfmMakseFailiKoostamineUus::GetIniFileName() const {
    return m_main.GetFirmaIniFileName();
}

// The window's place, the splitters and three of the adding options are registered. The filter
// boxes and cbViiteNrEraldi are not, so a new window starts them with the ticks given in build.
void TfmMakseFailiKoostamineUus::RegisterSaveControls() {
    m_save->AddComponent(this, QStringLiteral("FORMPOS"), {});
    m_save->AddComponent(m_splitter1, QStringLiteral("Splitter1"), {});
    m_save->AddComponent(m_splitter2, QStringLiteral("Splitter2"), {});
    m_save->AddComponent(cbMakseKuupVaartusPaevaks, {}, QStringLiteral("true"));
    m_save->AddComponent(cbMakseVaartusPaevadEraldi, {}, QStringLiteral("true"));
    m_save->AddComponent(cbArvedEraldi, {}, {});
}

void TfmMakseFailiKoostamineUus::build() {
    auto* top = new QWidget(this);
    auto* grid = new QGridLayout(top);
    btVarskenda = button(top, "btVarskenda", _("Värskenda"));
    btKoostaMakseFail = button(top, "btKoostaMakseFail", _("KoostaMakseFail"));
    btKinnita = button(top, "btKinnita", _("Märgi tehtuks"));
    btKinnitusMaha = button(top, "btKinnitusMaha", _("Uuesti muutmisele"));
    // These ticks form the first query, which the constructor runs: finished and refused payments
    // start hidden, and the other three states are shown.
    cbNaitaTehtud = checkBox(top, "cbNaitaTehtud", _("Tehtud"), false);
    cbNaitaTyhistatud = checkBox(top, "cbNaitaTyhistatud", _("Tühistatud"), false);
    cbNaitaMakseToos = checkBox(top, "cbNaitaMakseToos", _("Makse töös"), true);
    cbNaitaOtsusTegemata = checkBox(top, "cbNaitaOtsusTegemata", _("Otsus tegemata"), true);
    cbNaitaMaksmata = checkBox(top, "cbNaitaMaksmata", _("Maksmata"), true);
    edPartnerFilt = buttonEdit(top, "edPartnerFilt");
    edMakseKuupKuniFilt = buttonEdit(top, "edMakseKuupKuniFilt");
    edLepingFilt = buttonEdit(top, "edLepingFilt");
    btOtsi = button(top, "btOtsi", _("Otsi"));
    btOtsi->setToolTip(_("Kehtesta filtritingimused"));
    btSetMaksameKoik = button(top, "btSetMaksameKoik", _("Maksame"));
    btSetEiMaksaKoik = button(top, "btSetEiMaksaKoik", _("Ei maksa"));
    btSetOtsustamataKoik = button(top, "btSetOtsustamataKoik", _("Ootele"));
    cbArvedEraldi = checkBox(top, "cbArvedEraldi", _("Lisa iga arve eraldi maksena"), false);
    cbViiteNrEraldi = checkBox(top, "cbViiteNrEraldi", _("Viitenumbrid eraldi"), false);
    cbViiteNrEraldi->setToolTip(_("Lisa iga viitenumber eraldi maksena"));
    cbMakseKuupVaartusPaevaks =
        checkBox(top, "cbMakseKuupVaartusPaevaks", _("Tuleta väärtuspäev maksekuupäeva(de)st"), true);
    cbMakseVaartusPaevadEraldi =
        checkBox(top, "cbMakseVaartusPaevadEraldi", _("Erinevad maksekuupäevad eraldi maksetena"), true);
    edMakseVaartusPaev = buttonEdit(top, "edMakseVaartusPaev");
    edMakseVaartusPaev->setToolTip(
        _("Vaikimisi kasutatav väärtuspäev, konkreetse makse juures saab määrata erineva"));
    int col = 0;
    for (QWidget* w : {static_cast<QWidget*>(btVarskenda), static_cast<QWidget*>(btKoostaMakseFail),
                       static_cast<QWidget*>(btKinnita), static_cast<QWidget*>(btKinnitusMaha)})
        grid->addWidget(w, 0, col++);
    col = 0;
    for (QCheckBox* c :
         {cbNaitaTehtud, cbNaitaTyhistatud, cbNaitaMakseToos, cbNaitaOtsusTegemata, cbNaitaMaksmata})
        grid->addWidget(c, 1, col++);
    grid->addWidget(new QLabel(_("Partner"), top), 2, 0);
    grid->addWidget(edPartnerFilt, 2, 1);
    grid->addWidget(new QLabel(_("Maksekuup kuni"), top), 2, 2);
    grid->addWidget(edMakseKuupKuniFilt, 2, 3);
    grid->addWidget(new QLabel(_("Leping"), top), 2, 4);
    grid->addWidget(edLepingFilt, 2, 5);
    grid->addWidget(btOtsi, 2, 6);
    grid->addWidget(btSetMaksameKoik, 3, 0);
    grid->addWidget(btSetEiMaksaKoik, 3, 1);
    grid->addWidget(btSetOtsustamataKoik, 3, 2);
    grid->addWidget(cbArvedEraldi, 4, 0, 1, 2);
    grid->addWidget(cbViiteNrEraldi, 4, 2, 1, 2);
    grid->addWidget(cbMakseKuupVaartusPaevaks, 5, 0, 1, 2);
    grid->addWidget(cbMakseVaartusPaevadEraldi, 5, 2, 1, 2);
    grid->addWidget(new QLabel(_("Makse väärtuspäev:"), top), 6, 0);
    grid->addWidget(edMakseVaartusPaev, 6, 1);
    grid->addWidget(
        new QLabel(_("Siia saab lisada makstavaid asju võlgade aruandest hiirega lohistades"), top), 6, 2, 1,
        4);

    // The last argument receives the model that belongs to the grid; the destructor needs these
    // pointers to detach the models.
    MaksedPaisDBGrid = makePaymentGrid(this, "MaksedPaisDBGrid", &m_dm->quMaksedPais(), m_paisModel);
    auto* maksedPanel = new QWidget(this);
    auto* maksedLayout = new QVBoxLayout(maksedPanel);
    auto* rowButtons = new QHBoxLayout;
    btKoostaMakseFailYksRida = button(maksedPanel, "btKoostaMakseFailYksRida", _("KoostaMakseFail"));
    btKoostaMakseFailYksRida->setToolTip(_("Koosta vallitud makse kohta eraldi maksefail"));
    btRidaSetMaksame = button(maksedPanel, "btRidaSetMaksame", _("Maksame"));
    btRidaSetEiMaksa = button(maksedPanel, "btRidaSetEiMaksa", _("Ei maksa"));
    btRidaSetOtsustamata = button(maksedPanel, "btRidaSetOtsustamata", _("Ootele"));
    for (QPushButton* b :
         {btKoostaMakseFailYksRida, btRidaSetMaksame, btRidaSetEiMaksa, btRidaSetOtsustamata})
        rowButtons->addWidget(b);
    rowButtons->addStretch();
    maksedLayout->addLayout(rowButtons);
    MaksedDBGrid = makePaymentGrid(maksedPanel, "MaksedDBGrid", &m_dm->quMaksed(), m_maksedModel);
    maksedLayout->addWidget(MaksedDBGrid);
    MakseDetailidDBGrid =
        makePaymentGrid(this, "MakseDetailidDBGrid", &m_dm->quMakseDetailid(), m_detailModel);

    m_splitter1 = new QSplitter(Qt::Vertical, this);
    m_splitter1->setObjectName(QStringLiteral("Splitter1"));
    m_splitter2 = new QSplitter(Qt::Vertical, m_splitter1);
    m_splitter2->setObjectName(QStringLiteral("Splitter2"));
    // The grid was created as a child of the window, and addWidget moves it into the splitter.
    m_splitter1->addWidget(MaksedPaisDBGrid);
    // The inner splitter already belongs to this one through its constructor. Adding it again
    // after the grid moves it to the lower place.
    m_splitter1->addWidget(m_splitter2);
    m_splitter2->addWidget(maksedPanel);
    m_splitter2->addWidget(MakseDetailidDBGrid);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(top);
    layout->addWidget(m_splitter1, 1);

    // A table view gets its drag and drop events on the viewport, so that is what has to be
    // watched.
    for (QTableView* g : {MaksedPaisDBGrid, MaksedDBGrid, MakseDetailidDBGrid})
        g->viewport()->installEventFilter(this);
    // Return in a filter edit runs the same slot as btOtsi, so the filter is applied without
    // leaving the keyboard.
    for (QLineEdit* e : {edPartnerFilt, edMakseKuupKuniFilt, edLepingFilt})
        zq::ui::connectGuarded(e, &QLineEdit::returnPressed, this,
                               &TfmMakseFailiKoostamineUus::cbNaitaTehtudClick);
    const std::pair<QLineEdit*, int> valitavad[] = {{edPartnerFilt, kPartnerKind},
                                                    {edLepingFilt, kLepingKind}};
    // The init captures copy the pair's values. Before C++20 a structured binding cannot be
    // captured by its plain name, and these references would be dead by the time the button is
    // pressed.
    for (const auto& [e, kind] : valitavad)
        zq::ui::connectGuarded(static_cast<zq::db::TEditBtn*>(e), &zq::db::TEditBtn::btnClick, this,
                               [this, e = e, kind = kind] { DoFilterSelection(e, kind); });
    // The edits listed here were made by buttonEdit, so the unchecked cast back to TEditBtn holds;
    // a plain QLineEdit must not be added to the list.
    for (QLineEdit* e : {edMakseKuupKuniFilt, edMakseVaartusPaev})
        zq::ui::connectGuarded(static_cast<zq::db::TEditBtn*>(e), &zq::db::TEditBtn::btnClick, this,
                               [this, e] { edMakseKuupKuniFiltBtnClick(e); });
    seaMaksedGrid();
    // clicked is emitted for the user's own clicks, not for setChecked, so ticking a filter box in
    // code does not start a new query.
    for (QCheckBox* c :
         {cbNaitaTehtud, cbNaitaTyhistatud, cbNaitaMakseToos, cbNaitaOtsusTegemata, cbNaitaMaksmata})
        zq::ui::connectGuarded(c, &QCheckBox::clicked, this, &TfmMakseFailiKoostamineUus::cbNaitaTehtudClick);
    zq::ui::connectGuarded(btOtsi, &QPushButton::clicked, this,
                           &TfmMakseFailiKoostamineUus::cbNaitaTehtudClick);
    zq::ui::connectGuarded(btVarskenda, &QPushButton::clicked, this,
                           &TfmMakseFailiKoostamineUus::btVarskendaClick);
    zq::ui::connectGuarded(btKoostaMakseFail, &QPushButton::clicked, this,
                           [this] { btKoostaMakseFailClick(true); });
    zq::ui::connectGuarded(btKoostaMakseFailYksRida, &QPushButton::clicked, this,
                           [this] { btKoostaMakseFailClick(false); });
    zq::ui::connectGuarded(btKinnita, &QPushButton::clicked, this,
                           &TfmMakseFailiKoostamineUus::btKinnitaClick);
    zq::ui::connectGuarded(btKinnitusMaha, &QPushButton::clicked, this,
                           &TfmMakseFailiKoostamineUus::btKinnitusMahaClick);
    const std::pair<QPushButton*, int> grupp[] = {{btSetMaksameKoik, int(TMakseSeisund::Maksmata)},
                                                  {btSetEiMaksaKoik, int(TMakseSeisund::EiKuuluMaksmisele)},
                                                  {btSetOtsustamataKoik, int(TMakseSeisund::OtsusTegemata)}};
    for (const auto& [b, s] : grupp)
        zq::ui::connectGuarded(b, &QPushButton::clicked, this, [this, s = s] { btSetMaksameKoikClick(s); });
    // The row buttons set the same three states as the group buttons above; the difference lies in
    // the slot, which changes one payment and not the group.
    const std::pair<QPushButton*, int> rida[] = {{btRidaSetMaksame, int(TMakseSeisund::Maksmata)},
                                                 {btRidaSetEiMaksa, int(TMakseSeisund::EiKuuluMaksmisele)},
                                                 {btRidaSetOtsustamata, int(TMakseSeisund::OtsusTegemata)}};
    for (const auto& [b, s] : rida)
        zq::ui::connectGuarded(b, &QPushButton::clicked, this, [this, s = s] { btRidaSetMaksameClick(s); });
    zq::ui::connectGuarded(cbArvedEraldi, &QCheckBox::clicked, this,
                           &TfmMakseFailiKoostamineUus::cbArvedEraldiClick);
    zq::ui::connectGuarded(cbMakseVaartusPaevadEraldi, &QCheckBox::clicked, this,
                           &TfmMakseFailiKoostamineUus::cbMakseVaartusPaevadEraldiClick);
    zq::ui::connectGuarded(cbMakseKuupVaartusPaevaks, &QCheckBox::clicked, this,
                           &TfmMakseFailiKoostamineUus::cbMakseKuupVaartusPaevaksClick);
    // editingFinished comes on Return and on leaving the edit, so the module does not get
    // half-typed dates with each keystroke.
    zq::ui::connectGuarded(edMakseVaartusPaev, &QLineEdit::editingFinished, this,
                           &TfmMakseFailiKoostamineUus::edMakseVaartusPaevExit);
    zq::ui::connectGuarded(MakseDetailidDBGrid, &QTableView::doubleClicked, this,
                           &TfmMakseFailiKoostamineUus::MakseDetailidDBGridDblClick);
}

// Reads the default value date. With clamp, an empty, unreadable or past date becomes today;
// without it, an unreadable date comes back invalid and a past one is kept. If today is the 10th,
// the 8th gives the 10th with clamp and the 8th without.
QDate TfmMakseFailiKoostamineUus::GetMakseKuupaev(bool clamp) const {
    const QString t = edMakseVaartusPaev->text().trimmed();
    QDate d;
    if (!t.isEmpty())
        d = QDate::fromString(m_main.NormalizeDateText(t), QStringLiteral("dd.MM.yyyy"));
    if (clamp && (!d.isValid() || d < QDate::currentDate()))
        d = QDate::currentDate();
    return d;
}

// Builds a fresh filter from the boxes and edits on each call, so no earlier condition lingers.
// The constructor also uses it for the first load, which means build must have created these
// widgets.
void TfmMakseFailiKoostamineUus::cbNaitaTehtudClick() {
    TMakseFilter f;
    f.naitaTehtud = cbNaitaTehtud->isChecked();
    f.naitaToos = cbNaitaMakseToos->isChecked();
    f.naitaMaksmata = cbNaitaMaksmata->isChecked();
    f.naitaOotel = cbNaitaOtsusTegemata->isChecked();
    f.naitaEiMaksa = cbNaitaTyhistatud->isChecked();
    f.partId = filtriArv(edPartnerFilt);
    f.lepingId = filtriArv(edLepingFilt);
    const QString kuni = edMakseKuupKuniFilt->text().trimmed();
    // The text is normalized first and then has to match dd.MM.yyyy exactly.
    if (!kuni.isEmpty())
        f.kuni = QDate::fromString(m_main.NormalizeDateText(kuni), QStringLiteral("dd.MM.yyyy"));
    zq::util::TCursorScope hourGlass(zq::util::CursorShape::HourGlass);
    m_dm->SetFilter(f);
    uuendaNupud();
}

// Must run after anything that can change a state or move the current row. A button that sets a
// state is off for a row already in it: with s = -1, btSetMaksameKoik and btSetEiMaksaKoik are on
// and btSetOtsustamataKoik is off. With s = 1 all three are off, while btKinnita and
// btKinnitusMaha are on.
void TfmMakseFailiKoostamineUus::uuendaNupud() {
    const int s = seisundOf(m_dm->quMaksedPais());
    btKinnita->setEnabled(s >= 1);
    // The caption changes for state 2, but btKinnitaClick calls MargiTehtuks in either case, so
    // the direction of the change is left to the module.
    btKinnita->setText(s == 2 ? _("Märgi töös") : _("Märgi tehtuks"));
    btKinnitusMaha->setEnabled(s >= 1);
    btKoostaMakseFail->setEnabled(s == 0);
    btSetMaksameKoik->setEnabled(s == -1 || s == -2);
    btSetEiMaksaKoik->setEnabled(s == -1 || s == 0);
    btSetOtsustamataKoik->setEnabled(s == -2 || s == 0);
    // From here on the state of the current payment counts, not that of its group, so the row
    // buttons can differ from the group buttons.
    const int r = seisundOf(m_dm->quMaksed());
    btKoostaMakseFailYksRida->setEnabled(r == 0);
    btRidaSetMaksame->setEnabled(r == -1 || r == -2);
    btRidaSetEiMaksa->setEnabled(r == -1 || r == 0);
    btRidaSetOtsustamata->setEnabled(r == -2 || r == 0);
}

// Works in two steps: KontrolliMaksed checks the payments and returns warnings and errors, then
// KoostaMakseFail makes the file. koik is true for the group button and false for the button of a
// single payment. The date is passed without clamping, so the module may get an invalid or past
// one.
void TfmMakseFailiKoostamineUus::btKoostaMakseFailClick(bool koik) {
    const QDate kuupaev = GetMakseKuupaev(false);
    bool grupOk = false;
    int heaid = 0, halbu = 0;
    QString hoiatused, vead;
    bool ok = m_dm->KontrolliMaksed(grupOk, heaid, kuupaev, koik, hoiatused, vead, halbu);
    // Warnings do not block by themselves. No is the default, and an answer other than Yes stops
    // here, before a file is made.
    if (ok && !hoiatused.isEmpty()) {
        zq::util::DialogQuestion q;
        q.buttons = DialogButtons::YesNo;
        q.text = _("Hoiatus:") + hoiatused;
        q.caption = windowTitle();
        q.icon = MessageKind::Warning;
        q.defaultAnswer = DialogAnswer::No;
        if (zq::util::getUserDialogs().Ask(q) != DialogAnswer::Yes)
            return;
    }
    QString teated;
    if (ok) {
        // The result has three meanings: a positive number is success, 0 ends the action without a
        // message, and a negative number leads to the error message below.
        const int n = m_dm->KoostaMakseFail(teated, koik, nullptr, nullptr, kuupaev);
        if (n == 0)
            return;
        ok = n > 0;
    }
    // After a failed check KoostaMakseFail has not run, so teated is still empty and the error
    // message carries the text from vead alone.
    if (ok)
        zq::util::getUserDialogs().ShowMessage(MessageKind::Information, teated.trimmed(), windowTitle());
    else
        zq::util::getUserDialogs().ShowMessage(MessageKind::Error, _("Tekkisid vead: ") + vead + teated,
                                               windowTitle());
    uuendaNupud();
}

void TfmMakseFailiKoostamineUus::btKinnitaClick() {
    // The question is asked for a group in work, because its payments are normally marked when the
    // bank statement is posted. Other states go on to MargiTehtuks without asking.
    if (seisundOf(m_dm->quMaksedPais()) == int(TMakseSeisund::MakseToos)) {
        zq::util::DialogQuestion q;
        q.buttons = DialogButtons::OkCancel;
        q.caption = windowTitle();
        q.defaultAnswer = DialogAnswer::Ok;
        q.text = _("Maksed märgitakse automaatselt tehtuks pangaväljavõtte konteerimisel.") +
                 QStringLiteral("\n\n") + _("Kas soovite sellegipoolest käsitsi märkida?") +
                 QStringLiteral("\n\n") +
                 _("NB! Tehtuks märgitud makseid võlgade aruanne enam maksmisel olevatena ei kuva!");
        if (zq::util::getUserDialogs().Ask(q) != DialogAnswer::Ok)
            return;
    }
    m_dm->MargiTehtuks();
    uuendaNupud();
}

void TfmMakseFailiKoostamineUus::btKinnitusMahaClick() {
    m_dm->KinnitaMakseFail(false);
    uuendaNupud();
}

void TfmMakseFailiKoostamineUus::btVarskendaClick() {
    m_dm->AvaUuesti(true, kHoiaAsukohta, {}, {});
    uuendaNupud();
}

// The state comes as an int from the tables in build and is applied to the group;
// btRidaSetMaksameClick does the same for one payment.
void TfmMakseFailiKoostamineUus::btSetMaksameKoikClick(int seisund) {
    m_dm->SetPaisMakseSeisund(seisund);
    uuendaNupud();
}

void TfmMakseFailiKoostamineUus::btRidaSetMaksameClick(int seisund) {
    m_dm->SetReaMakseSeisund(seisund);
    uuendaNupud();
}

// Separate invoices and separate value dates exclude each other. The module is not told here,
// because LisaAruandest reads both boxes when rows are dropped.
void TfmMakseFailiKoostamineUus::cbArvedEraldiClick() {
    if (cbArvedEraldi->isChecked())
        cbMakseVaartusPaevadEraldi->setChecked(false);
}

// Ticking the date box in code emits no clicked signal, so cbMakseKuupVaartusPaevaksClick does not
// run and the module's flag has to be set here as well.
void TfmMakseFailiKoostamineUus::cbMakseVaartusPaevadEraldiClick() {
    if (cbMakseVaartusPaevadEraldi->isChecked()) {
        cbArvedEraldi->setChecked(false);
        cbMakseKuupVaartusPaevaks->setChecked(true);
        m_dm->TuletaVaartusPaev = true;
    }
}

// Payments can be separated by date only while the dates are derived, so clearing this box clears
// the other one too.
void TfmMakseFailiKoostamineUus::cbMakseKuupVaartusPaevaksClick() {
    if (!cbMakseKuupVaartusPaevaks->isChecked())
        cbMakseVaartusPaevadEraldi->setChecked(false);
    m_dm->TuletaVaartusPaev = cbMakseKuupVaartusPaevaks->isChecked();
}

// An empty or past date reaches the module as today, while the edit keeps the text as typed.
void TfmMakseFailiKoostamineUus::edMakseVaartusPaevExit() {
    m_dm->MakseKuupaev = GetMakseKuupaev(true);
}

// Opens the ledger entry behind the current document. A document without an entry reads as 0 and
// is passed over, as is a closed or empty list.
void TfmMakseFailiKoostamineUus::MakseDetailidDBGridDblClick() {
    zq::db::DataSet& det = m_dm->quMakseDetailid();
    if (!det.isActive() || det.isEmpty())
        return;
    const int head = det.value(QStringLiteral("KANDE_HEAD_ID")).toInt();
    if (head > 0 && m_programm)
        m_programm->ShowKanne(head);
}

// Asks about one prepayment document while rows are being added. Closing the question or
// cancelling it counts as a refusal.
bool TfmMakseFailiKoostamineUus::KysiEttemaks(const QString& nimi) {
    zq::util::DialogQuestion q;
    q.buttons = DialogButtons::OkCancel;
    q.caption = windowTitle();
    q.defaultAnswer = DialogAnswer::Ok;
    q.text = _("Lisame ettemaksudokumendi '") + nimi + QStringLiteral("' ?");
    return zq::util::getUserDialogs().Ask(q) == DialogAnswer::Ok;
}

// Asks what to do when a matching payment seems to exist. With puudu 40 and volg 100, the dialog
// offers to add 40 or 100. With puudu 0 there is no missing part to offer, so a plain Yes, No or
// Cancel question is enough.
int TfmMakseFailiKoostamineUus::KysiOlemasMakse(bool& ainultPuuduv, const Decimal& puudu,
                                                const Decimal& olemas, const Decimal& volg) {
    // Cleared first, so the plain question returns with it false whatever the answer.
    ainultPuuduv = false;
    const QString tekst = _("Vastav makse oleks juba nagu olemas (summas ") + summaTekst(olemas) +
                          QStringLiteral(")\n\n") + _("Kas soovite sellegipoolest täiendavalt lisada?");
    if (puudu.isZero()) {
        zq::util::DialogQuestion q;
        q.buttons = DialogButtons::YesNoCancel;
        q.caption = windowTitle();
        q.icon = MessageKind::Warning;
        q.defaultAnswer = DialogAnswer::No;
        q.text = tekst;
        const DialogAnswer a = zq::util::getUserDialogs().Ask(q);
        return a == DialogAnswer::Yes ? kYes : a == DialogAnswer::No ? kNo : kCancel;
    }
    const TOlemasMakseVastus v = TdlgOlemasMakse::Kysi(this, windowTitle(), tekst, puudu, volg);
    // The radio choice counts only together with Yes, since the dialog reports it for the other
    // buttons too.
    ainultPuuduv = v.nupp == kYes && v.ainultPuuduv;
    return v.nupp;
}

// Turns dragged rows into payments and returns the module's result. allikas is the report they
// came from and may be null. It is remembered for the length of the adding, so that change notices
// arriving meanwhile can name it to the program.
bool TfmMakseFailiKoostamineUus::LisaAruandest(const zq::finance::DebtsDragData& veod,
                                               zq::finance::DebtsPaymentRefresh* allikas) {
    m_lisamisel = true;
    m_allikas = allikas;
    // Starts as false, so a run that stops before the module has finished does not refresh the
    // source report.
    bool tulemus = false;
    zq::ui::runGuarded([&] {
        zq::db::MemDataSet read;
        TaidaAruandeRead(veod, read);
        // The unpaid-invoices report hands each document's breakdown, which
        // follows the document row the module stands on.
        zq::db::MemDataSet kontod;
        // One document with a breakdown is enough to use it for the whole drop. Otherwise the
        // module gets a null pointer and not an empty dataset.
        const bool jaotusega = std::any_of(veod.rows.begin(), veod.rows.end(),
                                           [](const auto& r) { return !r.kontod.isEmpty(); });
        if (jaotusega) {
            // Refills kontod whenever read moves to another record, so it matches the current
            // document. Record numbers start at 1 and rows at 0: record 3 uses row 2. The bounds
            // check covers a record number of 0.
            read.afterScroll = [&veod, &kontod](zq::db::DataSet& ds) {
                const int i = ds.recNo() - 1;
                if (i >= 0 && i < veod.rows.size())
                    TaidaKontoRead(veod.rows.at(i), kontod);
            };
            // The cursor was already put on the first record before the handler existed. Moving
            // there again runs the handler and loads the first document's breakdown.
            read.first();
        }
        TdmMakseFail& dm = *m_dm;
        // The options are copied from the boxes at each drop, because ticks loaded from the
        // settings or made by the user have mostly not reached the module yet.
        dm.ArvedEraldi = cbArvedEraldi->isChecked();
        dm.ViiteNrEraldi = cbViiteNrEraldi->isChecked();
        // A report grouped by contract splits the payments by contract.
        dm.LepingudEraldi = veod.lepingudEraldi;
        dm.TuletaVaartusPaev = cbMakseKuupVaartusPaevaks->isChecked();
        // The rule of the click handlers is repeated, because loading saved settings does not run
        // them. If separate invoices and separate dates are both ticked, this gives false and
        // separate invoices win.
        dm.VaartusPaevadEraldi = cbMakseVaartusPaevadEraldi->isChecked() &&
                                 cbMakseKuupVaartusPaevaks->isChecked() && !cbArvedEraldi->isChecked();
        dm.MakseKuupaev = GetMakseKuupaev(true);
        // While this object lives, the module's questions during the adding come to this window.
        TMakseLisamiseKysimusedScope kysi(dm, this);
        QString teated;
        // The flag is true for whole partners and also for more than one row: a single dragged
        // document gives false, two give true.
        tulemus =
            dm.LisaMaksedAruandest(nullptr, read, QString(), teated,
                                   veod.wholePartners || veod.rows.size() > 1, jaotusega ? &kontod : nullptr);
        // Messages are shown whatever the result, so the user also learns why nothing was added.
        if (!teated.isEmpty())
            zq::util::getUserDialogs().ShowMessage(MessageKind::Information, teated.trimmed(), windowTitle());
    });
    // The report is not owned here, so the pointer is dropped as soon as the adding ends, and
    // later changes are not tied to it.
    m_allikas = nullptr;
    m_lisamisel = false;
    // The source report is refreshed once, after the whole drop, and only if something was added.
    if (tulemus && allikas) {
        allikas->UuendaArveteMaksmisel(veod.wholePartners, 0, QString());
        allikas->UuendaPartneriMaksmisel(veod.wholePartners, 0, QString());
    }
    uuendaNupud();
    return tulemus;
}

void TfmMakseFailiKoostamineUus::MakseMuutus(TdmMakseFail&, int partId, const QString& valKood) {
    uuendaAruanded(partId, valKood);
}

void TfmMakseFailiKoostamineUus::uuendaAruanded(int partId, const QString& valKood) {
    // During an add the source report is named to the program, as LisaAruandest refreshes that
    // report itself; at other times null is passed.
    if (m_programm)
        m_programm->UuendaVolgadeAruanded(partId, valKood, m_lisamisel ? m_allikas : nullptr);
}

// Accepts drags by their data format, not by the widget they come from. The three drag events are
// consumed here even when refused, so the grids do not handle them on their own.
bool TfmMakseFailiKoostamineUus::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return QWidget::eventFilter(watched, event);
    // The enter and move events derive from QDropEvent, so the cast is valid for the three types
    // let through above.
    auto* drop = static_cast<QDropEvent*>(event);
    const bool meie =
        drop->mimeData() && drop->mimeData()->hasFormat(QString::fromLatin1(zq::finance::kDebtsDragMimeType));
    if (!meie) {
        drop->ignore();
        return true;
    }
    drop->acceptProposedAction();
    if (type == QEvent::Drop) {
        zq::finance::DebtsPaymentRefresh* allikas = nullptr;
        // Climbs from the dragged widget to the nearest object that can refresh a report. If there
        // is none, or the source is null, the rows are still added and no source report is
        // refreshed.
        for (QObject* o = drop->source(); o && !allikas; o = o->parent())
            allikas = dynamic_cast<zq::finance::DebtsPaymentRefresh*>(o);
        // A drag whose data cannot be read, or which holds no rows, is accepted but adds nothing.
        if (const auto veod = zq::finance::takeDebtsDrag(*drop->mimeData()); veod && !veod->rows.isEmpty())
            LisaAruandest(*veod, allikas);
    }
    return true;
}

void TfmMakseFailiKoostamineUus::closeEvent(QCloseEvent* event) {
    // Written under the same section that the constructor loads from, so the next window starts
    // with this layout and these options.
    zq::ui::runGuarded([&] { m_save->SaveToIni(GetSaveSection()); });
    QWidget::closeEvent(event);
}

} // namespace zq::payments
