/*
 * Adds to the act window what a second-kind act needs: more search conditions, row confirmation
 * and recalculation, a reading state, hand scanner commands and cost totals. The constructor
 * extends the base's layouts and menu, then hooks the opening of the row and totals queries, so
 * column visibility and totals follow each open. UpdateState enables what depends on the act and
 * ends with UpdateRemoveButton, which enables what depends on the current row. Searches go from
 * the controls through ApplyFilter into the data module. The controls must exist before any of
 * these run, so building comes first.
 */
#include "warehouse/stocktaking_ui/fminvaktmditeine.h"

#include "core/db/dataset_hooks.h"
#include "core/db/datasetmodel.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ui/framework/slot_guard.h"
#include "warehouse/stocktaking/dminvaktdata.h"
#include "warehouse/stocktaking/invreatoimingud.h"
#include "warehouse/stocktaking_ui/fminvsuhtsailivkoef.h"
#include "warehouse/stocktaking_ui/invreadmodel.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

using namespace zq::util;

namespace zq::stocktaking {

namespace {

// Field names left visible once the rows have opened; a field that is not listed stays hidden. The
// list decides visibility alone, so moving a name within it does not move the column.
const char* const kColumns[] = {"DUPLIKAAT",
                                "ART_ID",
                                "ART_NIMI",
                                "YHIK",
                                "SN_NUM",
                                "PARTII_TOOTM_AEG",
                                "KOLBLIK_KUNI",
                                "SUHTELINE_SAILIVUS",
                                "ARV_KOGUS",
                                "ARVUTATUD_SOETUS",
                                "ARVUTATUD_YHIKU_SOETUS",
                                "VIIMANE_OSTU_SOETUS",
                                "LOET_KOGUS",
                                "VAHE",
                                "MAK_VAHE_OSTU_ALUSEL",
                                "DO_REPEAT",
                                "MAARATUD_YHIKU_SOETUS",
                                "MAARATUD_SOETUS",
                                "KOGUS_KINNITATUD",
                                "KOGUSE_KINNITAS",
                                "KOGUS_TYHISTATUD",
                                "KOGUSE_TYHISTAS",
                                "PEALEKANDMISE_DOK_NR",
                                "MAHAKANDMISE_DOK_NR",
                                "PARTII_LISAINFO",
                                "PARTII_EAN",
                                "JOON_KOOD"};
// Columns of this kind that take typing. Each one is also in kColumns, so a name added here has to
// be added there too, or the user gets an editable column that is never shown.
const char* const kTyped[] = {"SN_NUM",    "PARTII_TOOTM_AEG",      "KOLBLIK_KUNI",    "LOET_KOGUS",
                              "DO_REPEAT", "MAARATUD_YHIKU_SOETUS", "PARTII_LISAINFO", "PARTII_EAN"};

// Added to the end of a menu caption that is already translated, hence the leading space.
const QString kLukustab = QStringLiteral(" ") + QStringLiteral("(lukustab skännerid)");

} // namespace

// The order matters: the visibility and caption changes near the end touch both buttons and menu
// actions, so buildControls and buildMenus have to be done by then. The view scope is held in a
// member because a local one would end with the constructor.
TfmInvAktMDITeine::TfmInvAktMDITeine(TInvAknadServices& services, int invPaisId, QWidget* owner)
    : TfmInvAktMDI(services, invPaisId, owner) {
    setObjectName(QStringLiteral("fmInvAktMDITeine"));
    buildControls();
    buildMenus();
    // The columns of this kind, after the base's, every time the rows open.
    zq::db::chainAfterOpen(dmInvAktData().quInvRead(), [this](zq::db::DataSet& rows) {
        // Hiding everything first means that a column the base has shown, or one newly added to
        // the query, does not appear until it is named in kColumns.
        for (int i = 0; i < rows.fieldCount(); ++i)
            rows.field(i)->setVisible(false);
        // Worked out at every open and not once at construction, because the act's state and the
        // reading state can change while the window stays open.
        const bool kordus =
            seis() == int(InvAktSeis::Pooleli) && dmInvAktData().LugemisSeis() >= int(InvLugemisSeis::Kordus);
        // qstrcmp gives 0 for equal names, so each listed column other than DO_REPEAT is shown
        // outright, and DO_REPEAT is shown only when kordus is true. A listed name that the query
        // lacks is skipped.
        for (const char* c : kColumns)
            if (zq::db::Field* f = rows.findField(QLatin1String(c)))
                f->setVisible(qstrcmp(c, "DO_REPEAT") != 0 || kordus);
    });
    QSet<QString> typed;
    for (const char* c : kTyped)
        typed.insert(QLatin1String(c));
    model().setTypedColumns(typed);
    zq::db::chainAfterOpen(dmInvAktData().quReadKokku2(), [this](zq::db::DataSet&) { updateKokku(); });
    // After its stock acts the module shows the rows acted.
    m_staatuseVaade =
        std::make_unique<TInvStaatuseVaadeScope>(dmInvAktData(), static_cast<TInvStaatuseVaade&>(*this));
    // This decides only whether the scanner commands are seen; UpdateState asks the same question
    // again when it decides whether they are enabled.
    const bool api = dmInvAktData().InvApiKasutusel();
    for (QAction* a : {mnuApiKanna, mnuApiLoetle, pmApiKanna, pmApiLoetle})
        a->setVisible(api);
    btKasiSkannerid->setVisible(api);
    // The suffix is appended to the present text, so this must run once per window: a second pass
    // would add it twice. UpdateState rewrites the caption of mnuApiAlustaLugemist but not of
    // these two, so the suffix stays.
    if (api)
        for (QAction* a : {mnuApiLopetaLugemine, pmApiLopetaLugemine})
            a->setText(a->text() + kLukustab);
    // A virtual call made while the base constructor runs cannot reach this class's override, so
    // the controls built above get their first state from this call.
    UpdateState();
}

// Extends what the base has already laid out: HeadGrid, FilterRow and ButtonRow must exist, and
// the base's own search controls must be in FilterRow before it is rearranged below.
void TfmInvAktMDITeine::buildControls() {
    // Only captions and hint change. The base's btKinnitaTeeLaoDokClick and btNaitaLaoDokClick
    // forward to the virtual MakeStockActs and ShowStockDocs, which is where a kind puts its own
    // behaviour.
    btKinnita->setText(_("Tee laoa&ktid"));
    btKinnita->setToolTip(_("Koostab kinnitatud ridade kohta laoaktid"));
    btNaitaLaoDok->setText(_("&Näita laoakte"));

    lbLugemine = new QLabel(_("Lugemine:"), this);
    lbInvState = new QLabel(this);
    lbInvState->setObjectName(QStringLiteral("lbInvState"));
    // QGridLayout lets two widgets share a cell and overlap, so the base's head has to leave
    // columns 6 and 7 of row 0 free.
    HeadGrid->addWidget(lbLugemine, 0, 6);
    HeadGrid->addWidget(lbInvState, 0, 7);

    // New boxes go into FilterRow like the base's, so that the loop below picks up both sorts and
    // places them in one grid in order of creation.
    const auto box = [&](const QString& caption, const char* name, const QString& hint) {
        auto* b = new QCheckBox(caption, gbOtsi);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(hint);
        FilterRow->addWidget(b);
        otsiEnteriga(b);
        return b;
    };
    cbHindVale = box(_("hind vale"), "cbHindVale", _("Arvutatud ja määratud ühikuhind erinevad"));
    cbKordus = box(_("kordus"), "cbKordus", _("Näita ainult korduslugemise read"));
    // The search's edits in one line and its check boxes in a grid under
    // them, left of the show choice and the shelf-life filter: in one line
    // they made the window wider than the programs' first size. The box
    // keeps the height the show choice needs anyway.
    auto* searchLines = new QVBoxLayout;
    searchLines->setSpacing(2);
    auto* editLine = new QHBoxLayout;
    auto* boxes = new QGridLayout;
    boxes->setHorizontalSpacing(8);
    boxes->setVerticalSpacing(2);
    int boxAt = 0;
    // Empties the row from the front, which keeps the order of the controls. The new lines may be
    // added to FilterRow only after the loop, otherwise it would take them out again.
    while (FilterRow->count() > 0) {
        QLayoutItem* item = FilterRow->takeAt(0);
        // A spacer has no widget, so the pointer is tested first; spacers go to the edit line with
        // the edits and labels.
        if (item->widget() && qobject_cast<QCheckBox*>(item->widget())) {
            // Fills downwards, then to the right: boxes 0 and 1 take rows 0 and 1 of column 0,
            // boxes 2 and 3 take column 1, and box 4 lands in row 0 of column 2.
            boxes->addWidget(item->widget(), boxAt % 2, boxAt / 2);
            ++boxAt;
            // takeAt hands the item over to the caller. The grid has made an item of its own for
            // the widget, so the old one is deleted here; in the other branch the same item lives
            // on in editLine and must not be deleted.
            delete item;
        } else {
            editLine->addItem(item);
        }
    }
    searchLines->addLayout(editLine);
    searchLines->addLayout(boxes);
    searchLines->addStretch(1);
    // Stretch 1 gives spare width to the search lines; the two group boxes added after them have
    // no stretch.
    FilterRow->addLayout(searchLines, 1);

    rgNaita = new QGroupBox(_("Näita"), gbOtsi);
    rgNaita->setObjectName(QStringLiteral("rgNaita"));
    auto* grid = new QGridLayout(rgNaita);
    naitaGroup = new QButtonGroup(rgNaita);
    naitaGroup->setObjectName(QStringLiteral("naitaGroup"));
    // The position of a caption is its button id, and ApplyFilter casts that id straight to
    // InvReaStaatus. Captions and enum values must therefore stay in the same order.
    const QString modes[] = {_("(kõik)"), _("Kinnitamata"), _("Kinnitatud"), _("Akteeritud")};
    for (int i = 0; i < 4; ++i) {
        auto* r = new QRadioButton(modes[i], rgNaita);
        r->setObjectName(QStringLiteral("rbNaita%1").arg(i));
        naitaGroup->addButton(r, i);
        grid->addWidget(r, i / 2, i % 2);
    }
    // One button is checked from the start, and the group is exclusive by default, so a click can
    // change the choice but not clear it.
    naitaGroup->button(0)->setChecked(true);
    FilterRow->addWidget(rgNaita);

    auto* sailivus = new QGroupBox(_("Partii säilivus"), gbOtsi);
    auto* form = new QGridLayout(sailivus);
    const auto edit = [&](int row, const QString& caption, const char* name, const QString& hint) {
        auto* e = new QLineEdit(sailivus);
        e->setObjectName(QLatin1String(name));
        e->setToolTip(hint);
        auto* l = new QLabel(caption, sailivus);
        l->setBuddy(e);
        form->addWidget(l, row, 0);
        form->addWidget(e, row, 1);
        otsiEnteriga(e);
        return e;
    };
    edKolblikKuni = edit(0, _("Kõlblik kuni:"), "edKolblikKuni", _("Partii kõlblikkusaja filtritingimus"));
    edSuhtSailivus = edit(1, _("Suhteline s:"), "edSuhtSailivus", _("Suhtelise säilivuse filtritingimus"));
    FilterRow->addWidget(sailivus);

    // The rows' buttons and the totals have a line of their own under the
    // rows; the act's buttons stay in the line under it: in one line they
    // made the window wider than the programs' first size.
    auto* rowButtons = new QHBoxLayout;
    // The cast is unchecked: it holds only while the window's main layout is a QVBoxLayout.
    // ButtonRow must be its direct child, because indexOf would otherwise give -1 and insertLayout
    // would put the new line at the very end.
    auto* column = static_cast<QVBoxLayout*>(layout());
    column->insertLayout(column->indexOf(ButtonRow), rowButtons);
    const auto button = [&](QHBoxLayout* line, const QString& caption, const char* name,
                            const QString& hint) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setToolTip(hint);
        // Without this, a push button in a dialog may be pressed by Enter, which in the search
        // controls has to start the search.
        b->setAutoDefault(false);
        // In ButtonRow the new button goes in before the last item, which stays last: with 5 items
        // it gets index 4. Repeated calls keep their order, each one landing to the right of the
        // one before.
        if (line == ButtonRow)
            line->insertWidget(line->count() - 1, b);
        else
            line->addWidget(b);
        return b;
    };
    btKinnitaRida =
        button(rowButtons, _("Kinnita rida"), "btKinnitaRida", _("Artikli loetud koguse kinnitamine"));
    btTyhistaRida = button(rowButtons, _("Tühista rida"), "btTyhistaRida",
                           _("Artikli loetud koguse kinnitatuse tühistamine"));
    btArvutaRidaYle = button(rowButtons, _("Arvuta rida üle"), "btArvutaRidaYle",
                             _("Artikli arvutatud koguse ja soetuse ülearvutamine"));
    btArvutaKoikReadYle =
        button(rowButtons, _("Arvuta kõik üle"), "btArvutaKoikReadYle",
               _("Artiklite arvutatud koguste ja soetuste ülearvutamine: kõik kinnitamata read"));
    btKinnitaKoikRead = button(rowButtons, _("Kinnita kõik"), "btKinnitaKoikRead",
                               _("Artiklite loetud koguste kinnitamine: kõik sobivad read"));
    // The stretch keeps the row buttons on the left and pushes the totals box, added further down,
    // to the right edge.
    rowButtons->addStretch(1);
    btKustutaLaoDok = button(ButtonRow, _("Kustuta laoaktid"), "btKustutaLaoDok", {});
    btAktValmis = button(ButtonRow, _("Valmis"), "btAktValmis", _("Märgib lugemisakti lõpetatuks"));
    btKasiSkannerid = button(ButtonRow, _("Käsiskännerid"), "btKasiSkannerid", {});
    // Hidden, as is the menu item that empties the exchange table.
    btDokMenu = button(ButtonRow, QStringLiteral("..."), "btDokMenu", {});
    btDokMenu->setVisible(false);
    // Dokument1 is read when the button is clicked, so the menu shows whatever has been added to
    // it by then. It opens at the button's lower left corner.
    zq::ui::connectGuarded(btDokMenu, &QPushButton::clicked, this, [this] {
        Dokument1->popup(btDokMenu->mapToGlobal(QPoint(0, btDokMenu->height())));
    });

    gbKokku = new QGroupBox(_("Kokku soetussumma"), this);
    auto* kokku = new QGridLayout(gbKokku);
    kokku->addWidget(new QLabel(_("Arvutatud:"), gbKokku), 0, 0);
    lbArvutatudKokku = new QLabel(gbKokku);
    lbArvutatudKokku->setObjectName(QStringLiteral("lbArvutatudKokku"));
    kokku->addWidget(lbArvutatudKokku, 0, 1);
    kokku->addWidget(new QLabel(_("Hinnatud:"), gbKokku), 1, 0);
    lbHinnatudKokku = new QLabel(gbKokku);
    lbHinnatudKokku->setObjectName(QStringLiteral("lbHinnatudKokku"));
    kokku->addWidget(lbHinnatudKokku, 1, 1);
    rowButtons->addWidget(gbKokku);

    zq::ui::connectGuarded(btKinnitaRida, &QPushButton::clicked, this,
                           &TfmInvAktMDITeine::btKinnitaRidaClick);
    zq::ui::connectGuarded(btTyhistaRida, &QPushButton::clicked, this,
                           &TfmInvAktMDITeine::btTyhistaRidaClick);
    zq::ui::connectGuarded(btArvutaRidaYle, &QPushButton::clicked, this,
                           &TfmInvAktMDITeine::btArvutaRidaYleClick);
    zq::ui::connectGuarded(btArvutaKoikReadYle, &QPushButton::clicked, this,
                           &TfmInvAktMDITeine::btArvutaKoikReadYleClick);
    zq::ui::connectGuarded(btKinnitaKoikRead, &QPushButton::clicked, this,
                           &TfmInvAktMDITeine::btKinnitaKoikReadClick);
    zq::ui::connectGuarded(btKustutaLaoDok, &QPushButton::clicked, this,
                           &TfmInvAktMDITeine::btKustutaLaoDokClick);
    zq::ui::connectGuarded(btAktValmis, &QPushButton::clicked, this, &TfmInvAktMDITeine::btAktValmisClick);
    zq::ui::connectGuarded(btKasiSkannerid, &QPushButton::clicked, this,
                           &TfmInvAktMDITeine::btKasiSkanneridClick);
    // Qt emits customContextMenuRequested only under this policy.
    ReadDBGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ReadDBGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { zq::ui::runGuarded([&] { ReadDBGridMouseUp(pos); }); });
}

// Creates an action owned by the menu and ties it to a handler without arguments. The returned
// pointer is what UpdateState later uses to enable it.
QAction* TfmInvAktMDITeine::menuItem(QMenu* menu, const QString& caption, const char* name,
                                     void (TfmInvAktMDITeine::*slot)()) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(QLatin1String(name));
    zq::ui::connectGuarded(a, &QAction::triggered, this, slot);
    return a;
}

// Appends to the base's Dokument1, after the entries already there. The scanner commands also go
// into a popup of their own, with the same handlers, so either way in does the same work.
void TfmInvAktMDITeine::buildMenus() {
    QMenu* dok = Dokument1;
    dok->addSeparator();
    mnuAktiRead = dok->addMenu(_("Akti read"));
    mnuAktiRead->setObjectName(QStringLiteral("mnuAktiRead"));
    mnuMaaraSoetus = mnuAktiRead->addMenu(_("Määra ridadele soetushind"));
    mnuMaaraSoetus->setObjectName(QStringLiteral("mnuMaaraSoetus"));
    mnuMaaraArvutatud = menuItem(mnuMaaraSoetus, _("Arvutatud soetushind"), "mnuMaaraRidadeleArvutatudSoetus",
                                 &TfmInvAktMDITeine::mnuMaaraRidadeleArvutatudSoetusClick);
    mnuMaaraViimane = menuItem(mnuMaaraSoetus, _("Viimane ostuhind"), "mnuMaaraRidadeleViimaneOstuSoetus",
                               &TfmInvAktMDITeine::mnuMaaraRidadeleViimaneOstuSoetusClick);
    mnuMaaraKoef = menuItem(mnuMaaraSoetus, _("Suhtelise säilivuse alusel viimane ostuhind koefitsiendiga"),
                            "mnuRidadeleViimaneSoetusSuhtSailivusKoef",
                            &TfmInvAktMDITeine::mnuRidadeleViimaneSoetusSuhtSailivusKoefClick);
    mnuKinnitusMahaKoikRead =
        menuItem(mnuAktiRead, _("Võta kõigilt ridadelt kinnitatus maha"), "mnuKinnitusMahaKoikRead",
                 &TfmInvAktMDITeine::mnuKinnitusMahaKoikReadClick);
    mnuNullArvutKogus = menuItem(mnuAktiRead, _("Nullise arvutatud kogusega ridadel loetud kogus nulliks"),
                                 "mnuNullArvutKogusToNullLoetKogus",
                                 &TfmInvAktMDITeine::mnuNullArvutKogusToNullLoetKogusClick);
    // Kept in a member because UpdateState hides it together with the two repeat reading submenus;
    // otherwise the menu could end in a bare line.
    mnuSepKordus = mnuAktiRead->addSeparator();
    mnuKordusesse = mnuAktiRead->addMenu(_("Saada read korduslugemisse"));
    mnuKordusesse->setObjectName(QStringLiteral("mnuKordusesse"));
    mnuKordusesseKoik = menuItem(mnuKordusesse, _("Kõik koguse erinevusega read"), "mnuKordusesseKoik",
                                 &TfmInvAktMDITeine::mnuKordusesseKikkoguseerinevusegaread1Click);
    mnuKordusesseAktiivne = menuItem(mnuKordusesse, _("Aktiivne rida"), "mnuKordusesseAktiivnerida",
                                     &TfmInvAktMDITeine::mnuKordusesseAktiivneridaClick);
    mnuKordusMaha = mnuAktiRead->addMenu(_("Võta ridadelt korduslugemine maha"));
    mnuKordusMaha->setObjectName(QStringLiteral("mnuKordusMaha"));
    mnuKordusMahaKoik = menuItem(mnuKordusMaha, _("Kõik read"), "mnuKordusMahaKikread",
                                 &TfmInvAktMDITeine::mnuKordusMahaKikreadClick);
    mnuKordusMahaAktiivne = menuItem(mnuKordusMaha, _("Aktiivne rida"), "mnuKordusMahaAktiivnerida",
                                     &TfmInvAktMDITeine::mnuKordusMahaAktiivneridaClick);
    mnuAktKinnitatusMaha = menuItem(dok, _("Akt uuesti muutmisele"), "mnuAktKinnitatusMaha",
                                    &TfmInvAktMDITeine::mnuAktKinnitatusMahaClick);
    dok->addSeparator();
    mnuApiKanna = menuItem(dok, _("Kanna skännerite kogused akti ridadele"), "mnuApiKannakogused",
                           &TfmInvAktMDITeine::mnuApiKannakogusedvahetabelistinvridadeleClick);
    mnuApiLoetle = menuItem(dok, _("Üleslaetud skännerite loetelu"), "mnuApiLoetleSkannerid",
                            &TfmInvAktMDITeine::mnuApiLoetlevahetabeliskanneridClick);
    mnuApiAlustakorduslugemist = menuItem(dok, _("Alusta korduslugemist"), "mnuApiAlustakorduslugemist",
                                          &TfmInvAktMDITeine::mnuApiAlustakorduslugemistClick);
    mnuApiLopetaLugemine = menuItem(dok, _("Lugemisega valmis"), "mnuApiLopetaLugemine",
                                    &TfmInvAktMDITeine::mnuApiLopetaLugemineClick);
    mnuApiAlustaLugemist = menuItem(dok, _("Alusta lugemist uuesti"), "mnuApiAlustaLugemist",
                                    &TfmInvAktMDITeine::mnuApiAlustaLugemistClick);
    mnuApiTyhjendaVahetabel = dok->addAction(QStringLiteral("TyhjendaVahetabel"));
    mnuApiTyhjendaVahetabel->setVisible(false);
    zq::ui::connectGuarded(mnuApiTyhjendaVahetabel, &QAction::triggered, this,
                           [this] { dmInvAktData().TyhjendaVahetabel(); });

    // These are separate actions from those in Dokument1, so a change of text, visibility or
    // enabling has to be made on both sets.
    pmKasiSkannerid = new QMenu(this);
    pmApiKanna = menuItem(pmKasiSkannerid, _("Kanna skännerite kogused akti ridadele"), "pmApiKannakogused",
                          &TfmInvAktMDITeine::mnuApiKannakogusedvahetabelistinvridadeleClick);
    pmApiLoetle = menuItem(pmKasiSkannerid, _("Üleslaetud skännerite loetelu"), "pmApiLoetleSkannerid",
                           &TfmInvAktMDITeine::mnuApiLoetlevahetabeliskanneridClick);
    pmApiLopetaLugemine = menuItem(pmKasiSkannerid, _("Lugemisega valmis"), "pmApiLopetaLugemine",
                                   &TfmInvAktMDITeine::mnuApiLopetaLugemineClick);
    // The same QMenu object, not a copy: the popup over the rows and the submenu of Dokument1
    // share their actions and states.
    pmAktiRead = mnuAktiRead;
}

// --- enabling ----------------------------------------------------------------

void TfmInvAktMDITeine::UpdateState() {
    // The base goes first, so that the settings below have the last word on the shared controls,
    // such as btKinnita.
    TfmInvAktMDI::UpdateState();
    // As long as btAktValmis has not been made, only the base's part can run.
    if (!btAktValmis)
        return;
    TdmInvAktData& akt = dmInvAktData();
    const int k = seis();
    const bool open = k == int(InvAktSeis::Pooleli);
    const bool finished = k == int(InvAktSeis::Kinnitatud);
    const int s = akt.LugemisSeis();
    const bool api = akt.InvApiKasutusel();
    for (QWidget* w : {static_cast<QWidget*>(btKinnita), static_cast<QWidget*>(btAktValmis),
                       static_cast<QWidget*>(btKinnitaKoikRead), static_cast<QWidget*>(btArvutaKoikReadYle)})
        w->setEnabled(open);
    mnuMaaraSoetus->setEnabled(open);
    mnuKinnitusMahaKoikRead->setEnabled(open);
    mnuNullArvutKogus->setEnabled(open);
    // Taking the act back for changes needs both a confirmed act and an administrator, unlike the
    // commands above, which need an open act.
    mnuAktKinnitatusMaha->setEnabled(finished && akt.OnAdministraator());
    // A null INV_STATE means that no reading state is recorded: both labels are hidden and the
    // command reads "Alusta lugemist" instead of "Alusta lugemist uuesti".
    const bool stateSet = !akt.quInvPais().fieldByName(QStringLiteral("INV_STATE")).isNull();
    lbLugemine->setVisible(stateSet);
    lbInvState->setVisible(stateSet);
    lbInvState->setText(akt.quInvPais().fieldByName(QStringLiteral("INV_STATE")).displayText());
    mnuApiAlustaLugemist->setText(stateSet ? _("Alusta lugemist uuesti") : _("Alusta lugemist"));
    // Starting needs exactly the state Lopetatud, while the following commands use >=. Those tests
    // rely on the numeric order of InvLugemisSeis, so a value inserted into that enum changes
    // which commands are enabled.
    mnuApiAlustaLugemist->setEnabled(open && s == int(InvLugemisSeis::Lopetatud));
    mnuApiAlustakorduslugemist->setEnabled(open && s >= int(InvLugemisSeis::Esmane));
    mnuApiLopetaLugemine->setEnabled(open && s >= int(InvLugemisSeis::Esmane));
    pmApiLopetaLugemine->setEnabled(open && s >= int(InvLugemisSeis::Esmane));
    for (QAction* a : {mnuApiKanna, mnuApiLoetle, pmApiKanna, pmApiLoetle})
        a->setEnabled(open && s >= int(InvLugemisSeis::Esmane) && api);
    btKasiSkannerid->setEnabled(open && s >= int(InvLugemisSeis::Esmane) && api);
    const bool kordus = open && s >= int(InvLugemisSeis::Kordus);
    mnuKordusesse->setEnabled(kordus);
    mnuKordusesseKoik->setEnabled(kordus);
    mnuKordusMaha->setEnabled(kordus);
    mnuKordusMahaKoik->setEnabled(kordus);
    // A submenu's entry is hidden through its menuAction; setVisible on the QMenu itself would
    // open or close it as a window.
    mnuKordusesse->menuAction()->setVisible(kordus);
    mnuKordusMaha->menuAction()->setVisible(kordus);
    mnuSepKordus->setVisible(kordus);
    cbKordus->setVisible(kordus);
    // The reading state can change without the rows being opened again, so the after-open handler
    // alone would leave DO_REPEAT as it was. The model is given the rows again only when the
    // visibility really differs, not at every update.
    if (zq::db::QueryDataSet& rows = akt.quInvRead(); rows.isActive())
        if (zq::db::Field* f = rows.findField(QStringLiteral("DO_REPEAT")); f && f->isVisible() != kordus) {
            f->setVisible(kordus);
            model().setDataSet(&rows);
        }
    updateKokku();
    // Comes last, as the row buttons depend on the current row as well as on the act.
    UpdateRemoveButton();
}

// The active test comes first, so a closed query is not asked whether it is empty.
bool TfmInvAktMDITeine::hasRows() const {
    zq::db::QueryDataSet& rows = dmInvAktData().quInvRead();
    return rows.isActive() && !rows.isEmpty();
}

// Enables what depends on the current row. In an open act a live, unconfirmed row can be confirmed
// and recalculated but not unconfirmed; once it is confirmed, these three buttons swap over.
void TfmInvAktMDITeine::UpdateRemoveButton() {
    TfmInvAktMDI::UpdateRemoveButton();
    if (!btKinnitaRida)
        return;
    const int k = seis();
    const bool open = k == int(InvAktSeis::Pooleli);
    const bool cancelled = k == int(InvAktSeis::Tyhistatud);
    InvReaOlek o;
    // The row's state is read only if there is a row; without one, o keeps its defaults and the
    // row flag keeps the row buttons below disabled.
    if (hasRows())
        o = invReaOlek(dmInvAktData().quInvRead());
    const bool row = hasRows();
    btKinnitaRida->setEnabled(open && row && o.elav && !o.kinnitatud);
    btArvutaRidaYle->setEnabled(open && row && o.elav && !o.kinnitatud);
    btTyhistaRida->setEnabled(open && row && o.elav && o.kinnitatud);
    // A confirmed live row must have its confirmation taken off before it can be removed. A row
    // that is no longer live keeps the button, which then restores it.
    btKustutaArtikkel->setEnabled(open && !(row && o.elav && o.kinnitatud));
    // The stock acts of a row can be viewed in a confirmed act too, while deleting them needs the
    // act to be open.
    btNaitaLaoDok->setEnabled(!cancelled && row && o.akteeritud);
    btKustutaLaoDok->setEnabled(!cancelled && open && row && o.akteeritud);
    // Uses the state just set on btArvutaRidaYle, so this line has to stay below that setEnabled
    // call.
    const bool aktiivne = btArvutaRidaYle->isEnabled() && dmInvAktData().LugemisSeis() > 1;
    mnuKordusesseAktiivne->setEnabled(aktiivne);
    mnuKordusMahaAktiivne->setEnabled(aktiivne);
}

// Runs both from UpdateState and after each opening of the totals query. A closed or empty query
// clears the labels, so totals from an earlier state do not linger.
void TfmInvAktMDITeine::updateKokku() {
    if (!lbArvutatudKokku)
        return;
    zq::db::QueryDataSet& kokku = dmInvAktData().quReadKokku2();
    const bool on = kokku.isActive() && !kokku.isEmpty();
    lbArvutatudKokku->setText(on ? kokku.fieldByName(QStringLiteral("ARVUTATUD_SOETUS")).displayText()
                                 : QString());
    lbHinnatudKokku->setText(on ? kokku.fieldByName(QStringLiteral("MAARATUD_SOETUS")).displayText()
                                : QString());
}

// --- the filter ----------------------------------------------------------------

int TfmInvAktMDITeine::naitaMode() const {
    // checkedId gives -1 when no button is checked; max turns that into 0, the choice "(kõik)".
    return std::max(0, naitaGroup->checkedId());
}

// Collects the base's conditions, adds this kind's, and hands them over as one filter, so a
// condition left out here would be silently ignored by the search.
void TfmInvAktMDITeine::ApplyFilter() {
    InvReaFilter f = baasFilter();
    f.staatus = InvReaStaatus(naitaMode());
    f.kolblikKuni = edKolblikKuni->text().trimmed();
    f.suhtelineSailivus = edSuhtSailivus->text().trimmed();
    f.hindVale = cbHindVale->isChecked();
    // A check mark on a hidden box must not narrow the search, since the user could not see why
    // rows are missing. isHidden is asked, not isVisible, because isVisible is also false as long
    // as the window itself is not shown.
    f.korduslugemine = !cbKordus->isHidden() && cbKordus->isChecked();
    dmInvAktData().RakendaReaFilter(f);
    if (!dmInvAktData().quInvRead().isActive())
        dmInvAktData().quInvRead().open();
    // After a search the current row may be a different one or none, so the row buttons are set
    // again.
    UpdateRemoveButton();
}

// This kind's controls are set before the base is called, because the base's part ends in the
// search, which reads them. The other way round, the search would run with the old values.
void TfmInvAktMDITeine::SetFilter(const QString& kood, const QString& nimi, bool kogusPuudub, bool hindPuudub,
                                  bool kogusVale, int mode, const QString& kolblikKuni,
                                  const QString& suhtelineSailivus, bool hindVale) {
    // For an id without a button the group returns null and the earlier choice stays checked.
    if (QAbstractButton* b = naitaGroup->button(mode))
        b->setChecked(true);
    edKolblikKuni->setText(kolblikKuni);
    edSuhtSailivus->setText(suhtelineSailivus);
    cbHindVale->setChecked(hindVale);
    // Repeat reading has no argument here, so it is cleared; otherwise an earlier check mark would
    // go on narrowing the new search.
    cbKordus->setChecked(false);
    TfmInvAktMDI::SetFilter(kood, nimi, kogusPuudub, hindPuudub, kogusVale, mode, kolblikKuni,
                            suhtelineSailivus, hindVale);
}

// Changes only the status choice and searches again, keeping the other conditions, whereas
// SetFilter replaces them all. Mode 2, for example, checks "Kinnitatud" and leaves a typed item
// code in force.
void TfmInvAktMDITeine::SetShowMode(int mode) {
    if (QAbstractButton* b = naitaGroup->button(mode))
        b->setChecked(true);
    ApplyFilter();
}

// Resets every other condition, so the rows shown depend on the status and the missing price
// alone: naitaAinult(0, true) shows rows of any status that lack a price.
void TfmInvAktMDITeine::naitaAinult(int mode, bool hindPuudub) {
    SetFilter({}, {}, false, hindPuudub, false, mode, {}, {}, false);
}

bool TfmInvAktMDITeine::kysi(const QString& text) {
    return getUserDialogs().askOkCancel(text, windowTitle());
}

// Opens the menu only when no modifier key is held; with Ctrl or Shift down the request is
// dropped.
void TfmInvAktMDITeine::ReadDBGridMouseUp(const QPoint& pos) {
    if (QGuiApplication::keyboardModifiers() != Qt::NoModifier)
        return;
    // A scroll area such as QTableView reports the position relative to its viewport. Mapping it
    // from the grid itself would shift the menu by the size of the headers.
    pmAktiRead->popup(ReadDBGrid->viewport()->mapToGlobal(pos));
}

void TfmInvAktMDITeine::btKasiSkanneridClick() {
    // Opens at the button's top right corner, beside it rather than below.
    pmKasiSkannerid->popup(btKasiSkannerid->mapToGlobal(QPoint(btKasiSkannerid->width(), 0)));
}

} // namespace zq::stocktaking
