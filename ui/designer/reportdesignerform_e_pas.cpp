/*
 * Lets the user draw a print form: commands and property edits change one Report, which the design
 * surface shows and preparePreview turns into pages. An edit follows one path: pushUndo stores a
 * snapshot before the change, the report is altered, the surface is told, and changedByUser sets
 * the modified flag and refreshes the property grid and the actions. The surface and the grid join
 * that path through their signals. Undo and setReport write a snapshot back into the same Report
 * instead of swapping the object. Saving goes out through the TDesignerSaveTargets pointer, which
 * may be null.
 */
#include "ui/designer/reportdesignerform_e_pas.h"

#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ui/designer/designerpropertygrid.h"
#include "ui/designer/designsurface.h"
#include "ui/framework/slot_guard.h"
#include "ui/report/prepared.h"
#include "ui/report/preview.h"
#include "ui/report/printing.h"
#include "ui/report/report.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace zq::designer {

using namespace zq::report;
using zq::util::_;

// The row order is a contract: the band combo box is filled from this list, and its index is used
// to look the type up here again. Captions are stored untranslated and go through _() when the box
// is filled.
const std::vector<BandChoice>& bandChoices() {
    static const std::vector<BandChoice> choices = {
        {BandType::Title, false, "Tiitel"},
        {BandType::PageHeader, false, "Lehe päis"},
        {BandType::ColumnHeader, false, "Veergude päis"},
        {BandType::GroupHeader, true, "Grupi päis"},
        {BandType::Detail, false, "Andmeread"},
        {BandType::SubDetail, false, "Alamandmed"},
        {BandType::GroupFooter, false, "Grupi jalus"},
        {BandType::Summary, false, "Kokkuvõte"},
        {BandType::PageFooter, false, "Lehe jalus"},
        {BandType::Child, false, "Jätkuriba"},
    };
    return choices;
}

// m_report must exist before the body runs, because buildLayout hands the surface a reference to
// it. The build order matters too: buildLayout creates the menu bar, toolbars, surface and grid
// that the later steps use, and updateActions touches actions made by buildMenus. Null targets are
// allowed and hide the save commands.
TReportDesignerForm_e_pas::TReportDesignerForm_e_pas(QWidget* parent, TDesignerSaveTargets* targets,
                                                     DesignerSaveCommands commands)
    : QWidget(parent)
    , m_report(std::make_unique<Report>())
    , m_targets(targets)
    , m_saveCommands(commands) {
    setObjectName(QStringLiteral("ReportDesignerForm"));
    setWindowTitle(_("Dokumendi trükivorm"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_report->pageSetup().setPaperSize(PaperSize::A4);
    m_report->pageSetup().setOrientation(Orientation::Portrait);
    m_report->pageSetup().setMargins(10, 10, 10, 10);
    buildLayout();
    buildMenus();
    buildToolBars();
    showSelectionProperties();
    updateActions();
    resize(983, 640);
}

// Defined here because unique_ptr needs the complete Report type to delete it, and the header only
// forward-declares Report.
TReportDesignerForm_e_pas::~TReportDesignerForm_e_pas() = default;

// --- layout ------------------------------------------------------------------

void TReportDesignerForm_e_pas::buildLayout() {
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    MainMenu = new QMenuBar(this);
    top->setMenuBar(MainMenu);
    tbElemendid = new QToolBar(this);
    tbElemendid->setObjectName(QStringLiteral("tbElemendid"));
    tbRibad = new QToolBar(this);
    tbRibad->setObjectName(QStringLiteral("tbRibad"));
    auto* bars = new QHBoxLayout;
    bars->addWidget(tbElemendid);
    bars->addWidget(tbRibad);
    bars->addWidget(new QLabel(_("Nimi:"), this));
    edVormiNimi = new QLineEdit(this);
    edVormiNimi->setObjectName(QStringLiteral("edVormiNimi"));
    edVormiNimi->setMaxLength(100);
    bars->addWidget(edVormiNimi, 1);
    top->addLayout(bars);

    // A widget created with the splitter as parent becomes its next pane, so creation order sets
    // the columns: field list 0, scroll area 1, property grid 2. The stretch factor and sizes
    // below count on it: pane 1, with the surface, takes the extra width.
    auto* split = new QSplitter(Qt::Horizontal, this);
    fieldList = new TDesignerFieldList(split);
    surfaceScroll = new QScrollArea(split);
    surfaceScroll->setObjectName(QStringLiteral("sbKujundus"));
    surface = new TDesignSurface(*m_report);
    surface->setObjectName(QStringLiteral("KujundusPind"));
    surfaceScroll->setWidget(surface);
    surfaceScroll->setWidgetResizable(false);
    propertyGrid = new TDesignerPropertyGrid(split);
    split->setStretchFactor(1, 1);
    split->setSizes({160, 600, 220});
    top->addWidget(split, 1);

    // The snapshot must be taken while the report still holds the old state, so pushUndo hangs on
    // aboutToChange and not on changed.
    zq::ui::connectGuarded(surface, &TDesignSurface::aboutToChange, this,
                           &TReportDesignerForm_e_pas::pushUndo);
    zq::ui::connectGuarded(surface, &TDesignSurface::changed, this,
                           &TReportDesignerForm_e_pas::changedByUser);
    zq::ui::connectGuarded(surface, &TDesignSurface::selectionChanged, this,
                           &TReportDesignerForm_e_pas::showSelectionProperties);
    zq::ui::connectGuarded(propertyGrid, &TDesignerPropertyGrid::aboutToChange, this,
                           &TReportDesignerForm_e_pas::pushUndo);
    // The grid writes straight into the model through the setters given to showObject, so the
    // surface has to be told about the change here.
    zq::ui::connectGuarded(propertyGrid, &TDesignerPropertyGrid::propertyChanged, this, [this] {
        surface->modelChanged();
        changedByUser();
    });
    zq::ui::connectGuarded(fieldList, &TDesignerFieldList::fieldChosen, this,
                           [this](const QString& set, const QString& field) {
                               surface->setPending(PendingElement{ElementType::DBText, {}, set, field});
                           });
    // textEdited reports typing only, so setFormName can fill the box without marking the form as
    // modified. The name lives in this box and not in the report, so undo does not bring an old
    // one back.
    zq::ui::connectGuarded(edVormiNimi, &QLineEdit::textEdited, this, [this] { setModified(true); });
}

void TReportDesignerForm_e_pas::buildMenus() {
    mnuTrykivorm = MainMenu->addMenu(_("Trükivorm"));
    mnuFail = mnuTrykivorm->addMenu(_("&Fail"));
    actSalvesta = mnuFail->addAction(_("&Salvesta"));
    actSalvesta->setObjectName(QStringLiteral("actSalvesta"));
    actSalvesta->setShortcut(QKeySequence::Save);
    mnuSalvestaNimega = mnuFail->addMenu(_("Salvesta nimega"));
    actFaili = mnuSalvestaNimega->addAction(_("Faili"));
    actFaili->setObjectName(QStringLiteral("actFaili"));
    actYldisesse = mnuSalvestaNimega->addAction(_("Üldisesse andmebaasi"));
    actYldisesse->setObjectName(QStringLiteral("actYldisesse"));
    actFirma = mnuSalvestaNimega->addAction(_("Firma andmebaasi"));
    actFirma->setObjectName(QStringLiteral("actFirma"));
    actVaata = mnuFail->addAction(_("&Vaata"));
    actTryki = mnuFail->addAction(_("&Trüki"));
    mnuFail->addSeparator();
    actValja = mnuFail->addAction(_("Väl&ja"));
    zq::ui::connectGuarded(actSalvesta, &QAction::triggered, this, [this] { SaveToDefault(); });
    zq::ui::connectGuarded(actFaili, &QAction::triggered, this, [this] { SaveToFile(); });
    zq::ui::connectGuarded(actYldisesse, &QAction::triggered, this, [this] { SaveToCentralDb(); });
    zq::ui::connectGuarded(actFirma, &QAction::triggered, this, [this] { SaveToCompanyDb(); });
    zq::ui::connectGuarded(actVaata, &QAction::triggered, this, &TReportDesignerForm_e_pas::preview);
    zq::ui::connectGuarded(actTryki, &QAction::triggered, this, &TReportDesignerForm_e_pas::print);
    zq::ui::connectGuarded(actValja, &QAction::triggered, this, [this] { close(); });

    QMenu* edit = mnuTrykivorm->addMenu(_("&Redigeerida"));
    actUndo = edit->addAction(_("&Võta tagasi"));
    actUndo->setObjectName(QStringLiteral("actUndo"));
    actUndo->setShortcut(QKeySequence::Undo);
    actKustuta = edit->addAction(_("&Kustuta"));
    actTagaplaanile = edit->addAction(_("Tagaplaanile"));
    actEsiplaanile = edit->addAction(_("Esiplaanile"));
    zq::ui::connectGuarded(actUndo, &QAction::triggered, this, &TReportDesignerForm_e_pas::undo);
    zq::ui::connectGuarded(actKustuta, &QAction::triggered, this, [this] { surface->removeSelection(); });
    zq::ui::connectGuarded(actTagaplaanile, &QAction::triggered, this, [this] { bringSelection(false); });
    zq::ui::connectGuarded(actEsiplaanile, &QAction::triggered, this, [this] { bringSelection(true); });

    QMenu* view = mnuTrykivorm->addMenu(_("&Vaata"));
    for (int percent : {50, 100, 150, 200}) {
        QAction* a = view->addAction(QStringLiteral("%1 %").arg(percent));
        zq::ui::connectGuarded(a, &QAction::triggered, this,
                               [this, percent] { surface->setZoom(percent / 100.0); });
    }
    QMenu* report = mnuTrykivorm->addMenu(_("&Aruanne"));
    actAruandeValikud = report->addAction(_("&Valikud..."));
    // With no element selected and no current band, showSelectionProperties falls through to the
    // report itself, which is how its options are reached.
    zq::ui::connectGuarded(actAruandeValikud, &QAction::triggered, this, [this] {
        surface->clearSelection();
        surface->setCurrentBand(nullptr);
    });
}

void TReportDesignerForm_e_pas::buildToolBars() {
    const auto tool = [this](const QString& text, const char* name, auto&& fn) {
        QAction* a = tbElemendid->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        zq::ui::connectGuarded(a, &QAction::triggered, this, fn);
        return a;
    };
    actTekst = tool(_("Tekst"), "actTekst", [this] { placePending(ElementType::Label); });
    actAndmevali = tool(_("Andmeväli"), "actAndmevali", [this] {
        // In the field list a field is a child item and its dataset is the parent, so an item
        // without a parent names no field and is refused.
        const QTreeWidgetItem* item = fieldList->currentItem();
        if (!item || !item->parent())
            throw zq::util::EZQError(_("Vali andmeväli väljade loetelust."));
        surface->setPending(PendingElement{ElementType::DBText, {}, item->parent()->text(0), item->text(0)});
    });
    actAvaldis = tool(_("Avaldis"), "actAvaldis", [this] { placePending(ElementType::Expression); });
    actSysteemiandmed =
        tool(_("Süsteemiandmed"), "actSysteemiandmed", [this] { placePending(ElementType::SysData); });
    actJoon =
        tool(_("Joon"), "actJoon", [this] { placePending(ElementType::Shape, ShapeKind::HorizontalLine); });
    actKast = tool(_("Kast"), "actKast", [this] { placePending(ElementType::Shape, ShapeKind::Rectangle); });
    actPilt = tool(_("Pilt"), "actPilt", [this] { placePending(ElementType::Image); });
    // A barcode takes the field chosen in the field list (JOON_KOOD on labels);
    // without one its text or expression is set in the properties.
    actJoonkood = tool(_("Joonkood"), "actJoonkood", [this] {
        const QTreeWidgetItem* item = fieldList->currentItem();
        // A selected dataset row counts as no field here, but it is not refused as in
        // actAndmevali: both names stay empty.
        const bool field = item && item->parent();
        surface->setPending(PendingElement{ElementType::Barcode,
                                           {},
                                           field ? item->parent()->text(0) : QString(),
                                           field ? item->text(0) : QString()});
    });
    tbElemendid->addSeparator();
    SelectAllSpeedButton =
        tool(_("Vali kõik alamelemendid"), "SelectAllSpeedButton", [this] { SelectAllSpeedButtonClick(); });

    cbRibaTyyp = new QComboBox(this);
    cbRibaTyyp->setObjectName(QStringLiteral("cbRibaTyyp"));
    for (const BandChoice& c : bandChoices())
        cbRibaTyyp->addItem(_(c.caption));
    // Counting from 0, row 4 of bandChoices() is BandType::Detail, so reordering that list changes
    // the preset choice.
    cbRibaTyyp->setCurrentIndex(4);
    tbRibad->addWidget(cbRibaTyyp);
    const auto bandTool = [this](const QString& text, const char* name, auto&& fn) {
        QAction* a = tbRibad->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        zq::ui::connectGuarded(a, &QAction::triggered, this, fn);
        return a;
    };
    actLisaRiba = bandTool(_("Lisa riba"), "actLisaRiba", [this] {
        // currentIndex() is -1 when nothing is chosen, which must not be cast to size_t.
        const int i = cbRibaTyyp->currentIndex();
        if (i >= 0)
            addBand(bandChoices()[size_t(i)].type);
    });
    actEemaldaRiba = bandTool(_("Eemalda riba"), "actEemaldaRiba", [this] { removeCurrentBand(); });
    actRibaYles = bandTool(_("Riba üles"), "actRibaYles", [this] { moveCurrentBand(-1); });
    actRibaAlla = bandTool(_("Riba alla"), "actRibaAlla", [this] { moveCurrentBand(1); });
}

// --- model -------------------------------------------------------------------

void TReportDesignerForm_e_pas::setReport(std::unique_ptr<Report> report) {
    if (!report)
        return;
    // The surface shows the window's report: take the loaded one's layout.
    restoreReport(*m_report, captureReport(*report));
    // Older snapshots describe the former layout, and undoing into them would write it over the
    // loaded one.
    m_undo.clear();
    surface->clearSelection();
    surface->setCurrentBand(nullptr);
    surface->modelChanged();
    showSelectionProperties();
    // Comes after the surface calls, so that the form ends up unmodified even if they report a
    // change.
    setModified(false);
    updateActions();
}

void TReportDesignerForm_e_pas::setDataSets(std::vector<DesignerDataSet> sets) {
    m_dataSets = std::move(sets);
    fieldList->setDataSets(m_dataSets);
}

QString TReportDesignerForm_e_pas::formName() const {
    return edVormiNimi->text();
}

void TReportDesignerForm_e_pas::setFormName(const QString& name) {
    edVormiNimi->setText(name);
}

void TReportDesignerForm_e_pas::setModified(bool on) {
    if (m_modified == on)
        return;
    m_modified = on;
    Q_EMIT modifiedChanged(on);
}

ReportBand* TReportDesignerForm_e_pas::addBand(BandType type) {
    // Each kind has its own way in: a group header is made by addGroup with both arguments empty,
    // a child band is hung on the current band, and the rest go through addBand.
    pushUndo();
    ReportBand* band = nullptr;
    if (type == BandType::GroupHeader)
        band = m_report->addGroup(QString(), QString());
    else if (type == BandType::Child) {
        if (!surface->currentBand())
            throw zq::util::EZQError(_("Jätkuriba lisamiseks vali riba, mida see jätkab."));
        band = m_report->addChildBand(surface->currentBand());
    } else
        band = m_report->addBand(type);
    // The number starts at the band count after the insertion and rises until the name is free.
    // Say three Detail bands are numbered 1, 2 and 3: remove the first and add another, and the
    // count is 3 again. That name is taken, so the new band gets 4.
    int n = int(m_report->bands().size());
    while (m_report->bandByName(ReportBand::typeName(type) + QString::number(n)))
        ++n;
    band->setName(ReportBand::typeName(type) + QString::number(n));
    surface->modelChanged();
    // The grid shows the current band only while no element is selected, so the selection is
    // emptied first.
    surface->clearSelection();
    surface->setCurrentBand(band);
    changedByUser();
    return band;
}

void TReportDesignerForm_e_pas::removeCurrentBand() {
    ReportBand* band = surface->currentBand();
    if (!band)
        throw zq::util::EZQError(_("Vali riba, mida eemaldada."));
    pushUndo();
    m_report->removeBand(band);
    surface->modelChanged();
    surface->setCurrentBand(nullptr);
    changedByUser();
}

void TReportDesignerForm_e_pas::moveCurrentBand(int step) {
    ReportBand* band = surface->currentBand();
    if (!band)
        throw zq::util::EZQError(_("Vali riba, mida liigutada."));
    const auto& bands = m_report->bands();
    const auto it =
        std::find_if(bands.begin(), bands.end(), [band](const auto& b) { return b.get() == band; });
    // The target is checked before anything is recorded. With three bands, moving the one at 1 by
    // +1 gives 2 and goes ahead; moving the one at 2 gives 3 and is dropped without an undo step.
    const int index = int(it - bands.begin()) + step;
    if (index < 0 || index >= int(bands.size()))
        return;
    pushUndo();
    m_report->moveBand(band, index);
    surface->modelChanged();
    changedByUser();
}

void TReportDesignerForm_e_pas::SelectAllSpeedButtonClick() {
    surface->selectAllChildren();
}

void TReportDesignerForm_e_pas::placePending(ElementType type, ShapeKind shape) {
    surface->setPending(PendingElement{type, shape, {}, {}});
}

void TReportDesignerForm_e_pas::bringSelection(bool toFront) {
    const auto selection = surface->selection();
    if (selection.empty())
        return;
    pushUndo();
    // Drawing order is list order: take the elements out and put them back
    // at the end (front) or, through their band's snapshot, first.
    ReportSnapshot s = captureReport(*m_report);
    for (ReportElement* e : selection) {
        ReportBand* band = e->band();
        const auto& bands = m_report->bands();
        // The live report is only read here. Positions found in it serve as indexes into the
        // snapshot, which relies on captureReport keeping bands and elements in the same order.
        const size_t bi = size_t(
            std::find_if(bands.begin(), bands.end(), [band](const auto& b) { return b.get() == band; }) -
            bands.begin());
        const auto& els = band->elements();
        const size_t ei = size_t(
            std::find_if(els.begin(), els.end(), [e](const auto& x) { return x.get() == e; }) - els.begin());
        auto& list = s.bands[bi].elements;
        // Copied before erase, which would invalidate a reference into the list. For elements A,
        // B, C with B selected, erasing leaves A, C; to the front gives A, C, B and to the back
        // gives B, A, C.
        ElementSnapshot moved = list[ei];
        list.erase(list.begin() + long(ei));
        if (toFront)
            list.push_back(moved);
        else
            list.insert(list.begin(), moved);
    }
    restoreReport(*m_report, s);
    surface->modelChanged();
    surface->clearSelection();
    changedByUser();
}

void TReportDesignerForm_e_pas::pushUndo() {
    // Must run before the report is altered, since this snapshot is what undo() brings back. The
    // oldest steps fall off the front: with kUndoLevels at 3, a fourth push drops the first.
    m_undo.push_back(captureReport(*m_report));
    while (int(m_undo.size()) > kUndoLevels)
        m_undo.pop_front();
    updateActions();
}

void TReportDesignerForm_e_pas::undo() {
    if (m_undo.empty())
        return;
    // The newest step comes back first, and the state being left is not kept, so there is no redo.
    // Undoing counts as a user change: the form is marked modified even when the layout is back to
    // what was loaded.
    restoreReport(*m_report, m_undo.back());
    m_undo.pop_back();
    surface->modelChanged();
    surface->clearSelection();
    changedByUser();
}

void TReportDesignerForm_e_pas::changedByUser() {
    setModified(true);
    showSelectionProperties();
    updateActions();
}

void TReportDesignerForm_e_pas::updateActions() {
    actUndo->setEnabled(canUndo());
    // The save-as entries need both a target and the wider command set, while actSalvesta needs
    // just a target. The SaveTo methods test the same conditions again, so keep them in step.
    const bool saveAs = m_targets && m_saveCommands == DesignerSaveCommands::OwnStoreAndSaveAs;
    actSalvesta->setVisible(m_targets != nullptr);
    actFaili->setVisible(saveAs);
    actYldisesse->setVisible(saveAs);
    actFirma->setVisible(saveAs);
}

void TReportDesignerForm_e_pas::showSelectionProperties() {
    // Exactly one selected element wins; with none selected the current band is shown; several
    // elements, or neither element nor band, lead to the report. The callbacks given to the grid
    // hold bare pointers to the object shown, so the grid must get another object once that one is
    // replaced or removed.
    const auto& sel = surface->selection();
    if (sel.size() == 1) {
        ReportElement* e = sel.front();
        propertyGrid->showObject(
            e->name(), e->propertyNames(), [e](const QString& n) { return e->property(n); },
            [e](const QString& n, const QVariant& v) { return e->setProperty(n, v); });
        return;
    }
    if (ReportBand* b = surface->currentBand(); b && sel.empty()) {
        propertyGrid->showObject(
            b->name(), b->propertyNames(), [b](const QString& n) { return b->property(n); },
            [b](const QString& n, const QVariant& v) { return b->setProperty(n, v); });
        return;
    }
    Report* r = m_report.get();
    propertyGrid->showObject(
        _("Aruanne"), r->propertyNames(), [r](const QString& n) { return r->property(n); },
        [r](const QString& n, const QVariant& v) { return r->setProperty(n, v); });
}

// --- preview and saving ------------------------------------------------------

std::shared_ptr<PreparedReport> TReportDesignerForm_e_pas::preparePreview() {
    // The first dataset is the default master, and a case-insensitive match with m_masterDataSet
    // overrides it. There is no break, so the last of several matching names wins; a name that
    // matches none leaves the first. Without datasets master is null.
    ReportDataSource* master = m_dataSets.empty() ? nullptr : m_dataSets.front().source;
    for (const DesignerDataSet& s : m_dataSets)
        if (!m_masterDataSet.isEmpty() && s.name.compare(m_masterDataSet, Qt::CaseInsensitive) == 0)
            master = s.source;
    for (const DesignerDataSet& s : m_dataSets)
        if (s.source && s.source != master)
            m_report->addDataSource(s.source);
    // A source the report already has is kept. The master is put in only when there was none, and
    // only for the length of prepare().
    ReportDataSource* before = m_report->dataSource();
    if (!before)
        m_report->setDataSource(master);
    std::shared_ptr<PreparedReport> pages;
    try {
        pages = m_report->prepare();
    } catch (...) {
        // The datasets are lent for one run and must not stay attached to the edited report when
        // prepare() throws. The normal path below does the same clean-up, so change both together.
        m_report->setDataSource(before);
        for (const DesignerDataSet& s : m_dataSets)
            if (s.source)
                m_report->removeDataSource(s.source);
        throw;
    }
    m_report->setDataSource(before);
    for (const DesignerDataSet& s : m_dataSets)
        if (s.source)
            m_report->removeDataSource(s.source);
    return pages;
}

void TReportDesignerForm_e_pas::preview() {
    ReportPreview dialog(preparePreview(), this);
    dialog.setWindowTitle(_("Eelvaade"));
    dialog.exec();
}

void TReportDesignerForm_e_pas::print() {
    const auto pages = preparePreview();
    zq::report::printWithDialog(*pages, this);
}

void TReportDesignerForm_e_pas::SaveToDefault() {
    // Without targets this does nothing. The modified flag is not cleared here; that is left to
    // setModified().
    if (m_targets)
        m_targets->save();
}

void TReportDesignerForm_e_pas::SaveToFile() {
    // Repeats the condition from updateActions, so the command holds back even if it is called
    // while its action is hidden.
    if (m_targets && m_saveCommands == DesignerSaveCommands::OwnStoreAndSaveAs)
        m_targets->saveToFile();
}

void TReportDesignerForm_e_pas::SaveToCentralDb() {
    if (m_targets && m_saveCommands == DesignerSaveCommands::OwnStoreAndSaveAs)
        m_targets->saveToCentralDb();
}

void TReportDesignerForm_e_pas::SaveToCompanyDb() {
    if (m_targets && m_saveCommands == DesignerSaveCommands::OwnStoreAndSaveAs)
        m_targets->saveToCompanyDb();
}

void TReportDesignerForm_e_pas::closeEvent(QCloseEvent* e) {
    // Only changes that have somewhere to be saved lead to the question; without targets the
    // window closes at once and they are dropped.
    if (!m_modified || !m_targets) {
        e->accept();
        return;
    }
    // Starts as Cancel, so a question that fails before it is answered keeps the window open.
    zq::util::DialogAnswer answer = zq::util::DialogAnswer::Cancel;
    if (!zq::ui::runGuarded([&] {
            answer = zq::util::getUserDialogs().askYesNoCancel(_("Kas salvestame trükivormi muudatused?"),
                                                               _("Kinnita"));
        }) ||
        answer == zq::util::DialogAnswer::Cancel) {
        e->ignore();
        return;
    }
    // Yes closes the window only if the save went through; otherwise it stays open with its
    // changes. No skips the save and falls through to accept.
    if (answer == zq::util::DialogAnswer::Yes && !zq::ui::runGuarded([&] { SaveToDefault(); })) {
        e->ignore();
        return;
    }
    e->accept();
}

} // namespace zq::designer
