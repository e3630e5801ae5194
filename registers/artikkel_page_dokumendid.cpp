/*
 * Shows the item's documents in a read-only grid and leads the navigator's insert and edit and a
 * double click on a row to editDocument. That offers the job to the card's hooks first and opens
 * its own window when they do not take it. Deleting stays with the navigator, while opening a
 * document and adding several files go to functions that get the data module's data and the page's
 * file dialogs. The grid and the navigator share one dataset, which pageShown opens.
 */
#include "registers/artikkel_page_dokumendid.h"

#include "core/db/dataset.h"
#include "core/db/datasource.h"
#include "core/db/querydataset.h"
#include "core/db/ui/hdbnavigator.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "registers/artiklid_search.h"
#include "ui/framework/slot_guard.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using zq::util::_;

namespace zq::registers {

// m_fileDialogs is a reference, bound to the caller's dialogs or to the page's own
// m_qtFileDialogs, which is declared before it and so exists by then. The opener, the hooks and a
// caller's dialogs are not owned here and must outlive the page.
TArtikkelDokumendidPage::TArtikkelDokumendidPage(const TArtikkelPageModules& modules,
                                                 zq::ledger::TdmLaduMainData& md,
                                                 zq::maindata::TAttdFileOpener& opener,
                                                 TArtikkelCardHooks* hooks, TArtDocFileDialogs* fileDialogs,
                                                 QWidget* parent)
    : TArtikkelCardPage(modules, md, parent)
    , m_opener(opener)
    , m_hooks(hooks)
    , m_fileDialogs(fileDialogs ? *fileDialogs : m_qtFileDialogs) {
    setObjectName(QStringLiteral("tsDokumendid"));
    zq::db::DataSet& ds = md.quArtWShopDoc();
    // Read-only means that no cell editor starts, which leaves the double click free to open the
    // document window.
    ArtWShopDocGrid =
        makeGrid(ds, QStringLiteral("ArtWShopDocGrid"),
                 {QStringLiteral("DESCRIPTION"), QStringLiteral("FILE_NAME"), QStringLiteral("FILE_PURPOSE"),
                  QStringLiteral("FILE_TYPE"), QStringLiteral("MIME_TYPE"), QStringLiteral("TITLE"),
                  QStringLiteral("ART_VAR_TYYP_NIMI"), QStringLiteral("ART_VAR_VAR_VALUE_0")},
                 true, {}, [this](int row, QFont& font) { ArtVarValuesGridDrawColumnCell(row, font); });
    dbnArtWShopDoc = makeNavigator(ds, QStringLiteral("dbnArtWShopDoc"),
                                   {{zq::db::TNavigateBtn::nbInsert, _("Lisa")},
                                    {zq::db::TNavigateBtn::nbDelete, _("Kustuta")},
                                    {zq::db::TNavigateBtn::nbEdit, _("Muuda")}});
    dbnArtWShopDoc->BeforeClickAction = [this](zq::db::THDBNavigator&, zq::db::TNavigateBtn b,
                                               bool& doAction) { dbnArtWShopDocBeforeAction(b, doAction); };
    auto* buttons = new QHBoxLayout;
    bOpenArtWShopDoc = new QPushButton(_("Ava"), this);
    bOpenArtWShopDoc->setObjectName(QStringLiteral("bOpenArtWShopDoc"));
    bOpenArtWShopDoc->setToolTip(_("Ava dokument"));
    btArtWShopDocLisaMitu = new QPushButton(_("Lisa mitu"), this);
    btArtWShopDocLisaMitu->setObjectName(QStringLiteral("btArtWShopDocLisaMitu"));
    buttons->addWidget(bOpenArtWShopDoc);
    buttons->addWidget(btArtWShopDocLisaMitu);
    buttons->addStretch();
    m_layout->addLayout(buttons);
    zq::ui::connectGuarded(bOpenArtWShopDoc, &QPushButton::clicked, this,
                           &TArtikkelDokumendidPage::bOpenArtWShopDocClick);
    zq::ui::connectGuarded(btArtWShopDocLisaMitu, &QPushButton::clicked, this,
                           &TArtikkelDokumendidPage::btArtWShopDocLisaMituClick);
    connect(ArtWShopDocGrid, &QTableView::doubleClicked, this,
            [this] { zq::ui::runGuarded([&] { ArtWShopDocGridDblClick(); }); });
}

QString TArtikkelDokumendidPage::pageCaption() const {
    return _("&Dokumendid/pildid");
}

void TArtikkelDokumendidPage::pageShown() {
    openOnce(m_md.quArtWShopDoc());
}

void TArtikkelDokumendidPage::editDocument(bool insert) {
    // True from the hook means that the document has been dealt with. On false, or without hooks,
    // the window below runs modally and this call returns when it closes.
    if (m_hooks && m_hooks->EditDocument(insert))
        return;
    TfmArtWShopDoc form(m_md, m_opener, this, insert, &m_fileDialogs);
    form.AfterConstruction();
    form.exec();
}

void TArtikkelDokumendidPage::dbnArtWShopDocBeforeAction(zq::db::TNavigateBtn button, bool& doAction) {
    // For delete, doAction stays as it came, so the navigator does that itself.
    if (button != zq::db::TNavigateBtn::nbInsert && button != zq::db::TNavigateBtn::nbEdit)
        return;
    // Cleared before the window opens, so the navigator's own action stays off even when the
    // window is cancelled.
    doAction = false;
    editDocument(button == zq::db::TNavigateBtn::nbInsert);
}

void TArtikkelDokumendidPage::ArtWShopDocGridDblClick() {
    zq::db::DataSet& ds = m_md.quArtWShopDoc();
    // A closed or empty list has no row to edit. Otherwise the click has already made its row
    // current through the grid's connection.
    if (ds.isActive() && !ds.isEmpty())
        editDocument(false);
}

void TArtikkelDokumendidPage::bOpenArtWShopDocClick() {
    openArtWShopDoc(m_md, m_opener, m_fileDialogs, this);
}

void TArtikkelDokumendidPage::btArtWShopDocLisaMituClick() {
    const QStringList files = m_fileDialogs.chooseFiles(this, m_md.GetArtWShopDocFolder());
    if (files.isEmpty())
        return;
    // Set only after the file dialog has closed. The cursor belongs to the whole program, so it is
    // put back on success and on failure alike, and the exception goes on to the guard that the
    // constructor put round this slot.
    zq::util::getUserDialogs().setScreenCursor(zq::util::CursorShape::HourGlass);
    try {
        m_md.AddArtWShopDocFiles(files);
    } catch (...) {
        zq::util::getUserDialogs().setScreenCursor(zq::util::CursorShape::Default);
        throw;
    }
    zq::util::getUserDialogs().setScreenCursor(zq::util::CursorShape::Default);
}

void TArtikkelDokumendidPage::ArtVarValuesGridDrawColumnCell(int row, QFont& font) {
    const zq::db::DataSet& items = m_md.quArtiklid();
    zq::db::DataSet& ds = m_md.quArtWShopDoc();
    if (!items.isActive())
        return;
    // The keys are compared as text, so their variant types need not match. With item 12 current,
    // a row with ART_ID 7 turns italic and one with 12 keeps its font. The font is only added to,
    // since this runs while cells are drawn.
    if (rowValue(ds, row, QStringLiteral("ART_ID")).toString() !=
        items.value(QStringLiteral("ART_ID")).toString())
        font.setItalic(true);
}

} // namespace zq::registers
