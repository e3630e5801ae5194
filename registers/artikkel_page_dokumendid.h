#pragma once

#include "registers/artikkel_page.h"
#include "registers/fmartwshopdoc.h"

class QPushButton;

namespace zq::maindata {
class TAttdFileOpener;
}

namespace zq::registers {

class TArtikkelCardHooks;

// "&Dokumendid/pildid": the item's documents, pictures and web links, with
// the base item's listed first (in italics, not changed here). A row is
// edited in "Artikli dokument veebipoes".
class TArtikkelDokumendidPage : public TArtikkelCardPage {
    Q_OBJECT
public:
    // hooks: the program's document window (TArtikkelCardHooks::EditDocument);
    // none: TfmArtWShopDoc. fileDialogs: where the page and its document
    // window ask for files; none: Qt's file dialogs.
    TArtikkelDokumendidPage(const TArtikkelPageModules& modules, zq::ledger::TdmLaduMainData& md,
                            zq::maindata::TAttdFileOpener& opener, TArtikkelCardHooks* hooks = nullptr,
                            TArtDocFileDialogs* fileDialogs = nullptr, QWidget* parent = nullptr);

    void pageShown() override;
    QString pageCaption() const override;

    // "Lisa" and "Muuda" open the document window; the navigator's own
    // insert and edit never run.
    void dbnArtWShopDocBeforeAction(zq::db::TNavigateBtn button, bool& doAction);
    void ArtWShopDocGridDblClick();
    // "Ava": the current document or link.
    void bOpenArtWShopDocClick();
    // "Lisa mitu": the chosen files not listed yet, each a row of its own.
    void btArtWShopDocLisaMituClick();
    // A row of another item (the base item) is drawn in italics.
    void ArtVarValuesGridDrawColumnCell(int row, QFont& font);

private:
    void editDocument(bool insert);
    zq::maindata::TAttdFileOpener& m_opener;
    TArtikkelCardHooks* m_hooks;
    TArtDocFileDialogs m_qtFileDialogs;
    TArtDocFileDialogs& m_fileDialogs;
    QTableView* ArtWShopDocGrid = nullptr;
    zq::db::THDBNavigator* dbnArtWShopDoc = nullptr;
    QPushButton* bOpenArtWShopDoc = nullptr;
    QPushButton* btArtWShopDocLisaMitu = nullptr;
};

} // namespace zq::registers
